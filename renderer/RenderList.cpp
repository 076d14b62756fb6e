#include "renderer/RenderList.h"

#include "engine/records/ContextRegistry.h"
#include "renderer/VisibilityContext.h"

namespace trelis {

namespace {
VisibilityContext* registeredVisibilityContext() {
    return ContextRegistry::registered(contextKey::vis);
}
} // namespace

RenderList::RenderList(std::int32_t priority) : priority_(priority) {
    addVisibilityListener(this);
}

RenderList::~RenderList() {
    disable();
}

void RenderList::addMember(VisibilityListener* member) {
    members_.append(member);
}

void RenderList::removeMember(VisibilityListener* member) {
    members_.remove(member);
}

void RenderList::activate() {
    if (VisibilityContext* const context = registeredVisibilityContext()) {
        context->group(priority_).addMember(this);
    }
}

void RenderList::deactivate() {
    if (VisibilityContext* const context = registeredVisibilityContext()) {
        context->group(priority_).removeMember(this);
    }
}

void RenderList::onVisible(VisibilityMember&) {
    if (!enabled_) {
        return;
    }
    for (VisibilityListener* member : members_.items()) {
        member->onVisible(*this);
    }
}

} // namespace trelis
