#include "renderer/RenderList.h"

#include "engine/records/ContextRegistry.h"
#include "renderer/VisibilityContext.h"

#include <algorithm>

namespace trelis {

namespace {
VisibilityContext* registeredVisibilityContext()
{
    const ContextRegistry* const registry = ContextRegistry::pointer();
    return registry ? static_cast<VisibilityContext*>(registry->get(contextKey::vis)) : nullptr;
}
} // namespace

RenderList::RenderList(std::int32_t priority) : priority_(priority)
{
    addVisibilityListener(this);
}

RenderList::~RenderList()
{
    disable();
}

void RenderList::addMember(VisibilityListener* member)
{
    members_.push_back(member);
}

void RenderList::removeMember(VisibilityListener* member)
{
    std::erase(members_, member);
}

void RenderList::activate()
{
    if (VisibilityContext* const context = registeredVisibilityContext()) {
        context->group(priority_).addMember(this);
    }
}

void RenderList::deactivate()
{
    if (VisibilityContext* const context = registeredVisibilityContext()) {
        context->group(priority_).removeMember(this);
    }
}

void RenderList::onVisible(VisibilityMember&)
{
    if (!enabled_) {
        return;
    }
    for (std::size_t i = 0; i < members_.size(); ++i) {
        members_[i]->onVisible(*this);
    }
}

} // namespace trelis
