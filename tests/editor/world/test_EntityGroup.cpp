/*
 * Checks how an EntityGroup passes activation, updates, deactivation and its transform on to its
 * children, and how it drops dead ones. The entities write their hooks into a shared log, whose
 * order is what the tests compare. The log is declared before the group so that it outlives the
 * entities that write to it.
 */
#include "editor/world/EntityGroup.h"

#include "tests/engine/entity/EventLog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using testing::ElementsAre;
using trelis::EntityGroup;

namespace {

class LoggingGroup : public EntityGroup {
public:
    explicit LoggingGroup(EventLog& log) : log_(log) {}

protected:
    void onUpdate() override { log_.push_back("group.onUpdate"); }
    void onActivate() override { log_.push_back("group.onActivate"); }
    void onDeactivate() override { log_.push_back("group.onDeactivate"); }

private:
    EventLog& log_;
};

} // namespace

TEST(EntityGroup, DrivesItselfBeforeItsChildrenAndDeactivatesThemFirst) {
    EventLog log;
    LoggingGroup group(log);
    // No variable holds the children, so the group's own reference keeps them alive for the checks
    // below.
    group.addChild(*trelis::makeEntity<LoggingEntity>(log, "a"));
    group.addChild(*trelis::makeEntity<LoggingEntity>(log, "b"));

    group.activate();
    group.update();
    group.deactivate();
    // Only deactivation puts the group last; the children keep the order they were added in
    // throughout.
    EXPECT_THAT(log, ElementsAre("group.onActivate", "a.onActivate", "b.onActivate",
                                 "group.onUpdate", "a.onUpdate", "b.onUpdate", "a.onDeactivate",
                                 "b.onDeactivate", "group.onDeactivate"));
    EXPECT_FALSE(group.children()[0]->isActive());
    EXPECT_FALSE(group.isActive());
}

TEST(EntityGroup, ChildrenFollowTheGroupTransform) {
    EventLog log;
    EntityGroup group;
    auto* child = new LoggingEntity(log, "a");
    child->setAttachedTo(&group);
    child->setLocal(math::matrixTranslation(1, 0, 0));
    group.addChild(*child);
    // Moved after the child was added, so the update has to place the group before the child: (1,
    // 0, 0) plus (0, 2, 0) gives (1, 2, 0).
    group.setLocal(math::matrixTranslation(0, 2, 0));
    group.update();
    EXPECT_EQ(child->world(), math::matrixTranslation(1, 2, 0));
}

// A dead child leaves the list at the next update: the last child takes its place and is still
// updated in that same pass; the dropped reference destroys a child nobody else holds.
TEST(EntityGroup, UpdateDropsDeadChildrenByMovingTheLastIntoTheirPlace) {
    EventLog log;
    EntityGroup group;
    auto* a = new LoggingEntity(log, "a");
    auto* b = new LoggingEntity(log, "b");
    auto* c = new LoggingEntity(log, "c");
    auto* d = new LoggingEntity(log, "d");
    for (auto* child : {a, b, c, d}) {
        group.addChild(*child);
    }
    // This second reference lets d outlive its removal, which is why the log has no "d.destroy".
    trelis::EntityRef<trelis::Entity> keepD(d);
    a->setDead(true);
    d->setDead(true);

    group.update();
    // From a, b, c, d, the dead a is replaced by d; d is dead too, so c replaces it and is
    // updated, then b.
    EXPECT_THAT(log, ElementsAre("a.destroy", "c.onUpdate", "b.onUpdate"));
    ASSERT_EQ(group.children().size(), 2u);
    EXPECT_EQ(group.children()[0].get(), c);
    EXPECT_EQ(group.children()[1].get(), b);
    EXPECT_EQ(d->refCount(), 1);
}
