#include "renderer/VisibilityGroup.h"

#include "renderer/VisibilityListener.h"
#include "renderer/VisibilityMember.h"

namespace trelis {

void VisibilityGroup::run()
{
    ++passCounter_;
    for (std::size_t i = 0; i < members_.size(); ++i) {
        VisibilityMember& member = *members_[i];
        if (!enabled_) {
            member.setLastPass(passCounter_ - 1);
            continue;
        }
        member.setLastPass(passCounter_);
        for (VisibilityListener* listener : member.visibilityListeners()) {
            listener->onVisible(member);
        }
    }
}

void VisibilityGroup::addMember(VisibilityMember* member)
{
    members_.push_back(member);
}

void VisibilityGroup::removeMember(VisibilityMember* member)
{
    for (std::size_t i = 0; i < members_.size();) {
        if (members_[i] == member) {
            members_[i] = members_.back();
            members_.pop_back();
        } else {
            ++i;
        }
    }
}

} // namespace trelis
