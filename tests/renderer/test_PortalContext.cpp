/*
 * Runs a portal context and compares what happens in a run with an expected list of notes. The
 * scene step and the noting listeners append to the same list, so one comparison covers both the
 * events and their order. A portal made by the fixture is known to the scene step at once, but it
 * takes part in a run only after the test has added it to the context and requested a render.
 */
#include "engine/records/FrameStep.h"
#include "renderer/Portal.h"
#include "renderer/PortalContext.h"
#include "renderer/PortalListener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using trelis::Portal;
using trelis::PortalContext;
using Notes = std::vector<std::string>;

// The scene steps: notes which portal is rendering when they run.
class NotedSceneSteps : public trelis::FrameStep {
public:
    explicit NotedSceneSteps(Notes& notes) : notes_(notes) {}
    void run() override {
        for (const auto& [name, portal] : portals) {
            if (portal->rendering()) {
                notes_.push_back("scene " + name);
            }
        }
    }
    std::vector<std::pair<std::string, const Portal*>> portals;

private:
    Notes& notes_;
};

class NotedPortalListener : public trelis::PortalListener {
public:
    NotedPortalListener(Notes& notes, std::string name) : notes_(notes), name_(std::move(name)) {}
    void beforePass(Portal& portal) override {
        // The rendering flag goes up only after the listeners' beforePass and is still up in
        // afterPass, so the scene step can find the current portal by it.
        EXPECT_FALSE(portal.rendering());
        notes_.push_back("before " + name_);
    }
    void afterPass(Portal& portal) override {
        EXPECT_TRUE(portal.rendering());
        notes_.push_back("after " + name_);
    }

private:
    Notes& notes_;
    std::string name_;
};

class PortalStep : public ::testing::Test {
protected:
    Portal& portal(const std::string& name) {
        // Held by pointer, so a portal keeps its address when the vector grows; the scene step and
        // the tests hold that address.
        portals_.push_back(std::make_unique<Portal>());
        scene.portals.emplace_back(name, portals_.back().get());
        return *portals_.back();
    }

    // The order of these members matters: scene binds to notes and context takes scene, so each
    // must be constructed before the next.
    Notes notes;
    NotedSceneSteps scene{notes};
    PortalContext context{scene};

private:
    std::vector<std::unique_ptr<Portal>> portals_;
};

TEST_F(PortalStep, PortalWithThreeRequestsRendersOnceAndIsLeftWithNonePending) {
    Portal& view = portal("view");
    NotedPortalListener first(notes, "first");
    NotedPortalListener second(notes, "second");
    view.addListener(&first);
    view.addListener(&second);
    context.addPortal(&view);
    for (int i = 0; i < 3; ++i) {
        view.requestRender();
    }

    context.run();

    EXPECT_EQ(notes, (Notes{"before first", "before second", "scene view", "after first",
                            "after second"}));
    EXPECT_EQ(view.pending(), 0);
    EXPECT_FALSE(view.rendering());
}

TEST_F(PortalStep, RendersOnlyThePortalsWithRequestsInListOrder) {
    Portal& a = portal("a");
    Portal& b = portal("b");
    Portal& c = portal("c");
    context.addPortal(&c);
    context.addPortal(&a);
    context.addPortal(&b);
    a.requestRender();
    c.requestRender();

    context.run();

    // The order is that of addPortal (c, a, b), not of creation or of the requests; b has no
    // request and is passed over.
    EXPECT_EQ(notes, (Notes{"scene c", "scene a"}));
}

// A request made during a pass (here by the second portal's listener for the
// first portal) is served by the next walk of the list in the same step.
class RequestingListener : public trelis::PortalListener {
public:
    explicit RequestingListener(Portal& target) : target_(target) {}
    void beforePass(Portal&) override {}
    void afterPass(Portal&) override {
        if (!requested_) {
            requested_ = true;
            target_.requestRender();
        }
    }

private:
    Portal& target_;
    bool requested_ = false;
};

TEST_F(PortalStep, WalksTheListAgainWhileAWalkFoundRequests) {
    Portal& first = portal("first");
    Portal& second = portal("second");
    RequestingListener requester(first);
    second.addListener(&requester);
    context.addPortal(&first);
    context.addPortal(&second);
    second.requestRender();

    context.run();

    // The first walk skips "first", which has no request yet, and renders "second", whose listener
    // then asks for "first". The second walk serves that request.
    EXPECT_EQ(notes, (Notes{"scene second", "scene first"}));
    EXPECT_EQ(first.pending(), 0);
}

TEST_F(PortalStep, RemovedPortalsAndListenersTakeNoPart) {
    Portal& view = portal("view");
    NotedPortalListener listener(notes, "listener");
    view.addListener(&listener);
    view.addListener(&listener);
    // One removal undoes both additions, so a duplicate is not kept. The same holds for the portal
    // below.
    view.removeListener(&listener);
    context.addPortal(&view);
    context.addPortal(&view);
    view.requestRender();

    context.removePortal(&view);
    context.run();
    EXPECT_TRUE(notes.empty());
    // The request outlives the removal and is served once the portal is added again.
    EXPECT_EQ(view.pending(), 1);

    context.addPortal(&view);
    context.run();
    EXPECT_EQ(notes, Notes{"scene view"});
}

} // namespace
