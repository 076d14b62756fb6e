#include "renderer/RenderList.h"

#include "engine/records/ContextRegistry.h"
#include "renderer/RenderContext.h"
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
    grid_.add(member);
    member->joinedList(*this);
}

void RenderList::removeMember(VisibilityListener* member) {
    members_.remove(member);
    grid_.remove(member);
    member->leftList(*this);
}

void RenderList::memberMoved(VisibilityListener* member) {
    grid_.moved(member);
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
    const RenderContext* const render = ContextRegistry::registered(contextKey::render);
    if (!render) {
        for (VisibilityListener* member : members_.items()) {
            member->onVisible(*this);
        }
        return;
    }
    if (render->rebindCount() != placedAtRebind_) {
        placedAtRebind_ = render->rebindCount();
        grid_.replaceAll();
    }
    grid_.forEachInView(render->camera().frustum(),
                        [this](VisibilityListener* member) { member->onVisible(*this); });
}

} // namespace trelis
