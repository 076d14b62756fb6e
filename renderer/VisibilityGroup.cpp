/*
 * Runs a visibility pass: numbers it, stamps the members and, while the group is enabled, tells
 * each one's listeners.
 */
#include "renderer/VisibilityGroup.h"

#include "renderer/VisibilityListener.h"
#include "renderer/VisibilityMember.h"

namespace trelis {

void VisibilityGroup::run() {
    ++passCounter_;
    const std::vector<VisibilityMember*>& listed = members_.items();
    // The size is read anew at each step, so a member appended by a listener is reached in the
    // same pass.
    for (std::size_t i = 0; i < listed.size(); ++i) {
        VisibilityMember& member = *listed[i];
        if (!enabled_) {
            // In pass 7 this stores 6, so the member does not carry the current pass number.
            member.setLastPass(passCounter_ - 1);
            continue;
        }
        member.setLastPass(passCounter_);
        for (VisibilityListener* listener : member.visibilityListeners()) {
            listener->onVisible(member);
        }
    }
}

void VisibilityGroup::addMember(VisibilityMember* member) {
    members_.append(member);
}

void VisibilityGroup::removeMember(VisibilityMember* member) {
    members_.remove(member);
}

} // namespace trelis
