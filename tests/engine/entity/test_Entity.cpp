/*
 * Checks the order in which an entity runs its own hooks and those of its components, how it
 * computes its world matrix, and when its last reference destroys it. The order tests compare the
 * whole log, clearing it first where the set-up calls would get in the way.
 */
#include "EventLog.h"

#include "platform/math/Matrix.h"

#include <gtest/gtest.h>

namespace {

// The entries count up from base: 1 gives 1 to 16, and -7 gives -7 to 8. Simple translations would
// commute and so hide a swapped product.
math::Matrix transformWithAllEntries(float base) {
    math::Matrix m;
    for (int i = 0; i < 16; ++i) {
        m.values[i] = base + static_cast<float>(i);
    }
    return m;
}

} // namespace

TEST(Entity, StartsInactiveWithIdentityTransformsAndNoParent) {
    EventLog log;
    LoggingEntity e(log);
    EXPECT_EQ(e.local(), math::matrixIdentity());
    EXPECT_EQ(e.world(), math::matrixIdentity());
    EXPECT_FALSE(e.isActive());
    EXPECT_FALSE(e.isDead());
    EXPECT_EQ(e.attachedTo(), nullptr);
    EXPECT_EQ(e.container(), nullptr);
    EXPECT_EQ(e.refCount(), 0);
    EXPECT_TRUE(e.components().empty());
}

TEST(Entity, ActivateEnablesComponentsInOrderThenRunsTheHookAndIsIdempotent) {
    EventLog log;
    LoggingEntity e(log);
    e.add("a");
    e.add("b");
    e.activate();
    e.activate();
    EXPECT_TRUE(e.isActive());
    EXPECT_EQ(log, (EventLog{"a.activate", "b.activate", "e.onActivate"}));
    EXPECT_TRUE(e.components()[0]->isActive());
    EXPECT_TRUE(e.components()[1]->isActive());
}

TEST(Entity, DeactivateRunsTheHookFirstAndAlsoWhenAlreadyInactive) {
    EventLog log;
    LoggingEntity e(log);
    e.add("a");
    e.add("b");
    e.activate();
    log.clear();

    e.deactivate();
    EXPECT_FALSE(e.isActive());
    EXPECT_EQ(log, (EventLog{"e.onDeactivate", "a.deactivate", "b.deactivate"}));

    log.clear();
    // The entity's hook runs again, but the components log nothing, because disabling an inactive
    // component has no effect.
    e.deactivate();
    EXPECT_FALSE(e.isActive());
    EXPECT_EQ(log, EventLog{"e.onDeactivate"});
}

TEST(Entity, WorldIsLocalTimesParentWorldAndLocalWithoutParent) {
    EventLog log;
    LoggingEntity parent(log, "p");
    LoggingEntity child(log, "c");
    const math::Matrix parentLocal = transformWithAllEntries(1.0f);
    const math::Matrix childLocal = transformWithAllEntries(-7.0f);
    parent.setLocal(parentLocal);
    child.setLocal(childLocal);

    // The parent goes first so that its world matrix is up to date when the child multiplies by
    // it.
    parent.update();
    EXPECT_EQ(parent.world(), parentLocal);

    child.setAttachedTo(&parent);
    child.update();
    // Both products differ for these matrices, so the order is what is tested.
    ASSERT_NE(math::matrixMultiply(childLocal, parentLocal),
              math::matrixMultiply(parentLocal, childLocal));
    EXPECT_EQ(child.world(), math::matrixMultiply(childLocal, parentLocal));
}

TEST(Entity, UpdateDrivesComponentsOnlyWhileActive) {
    EventLog log;
    LoggingEntity e(log);
    e.add("a");
    e.add("b");
    e.setLocal(math::matrixTranslation(1, 2, 3));

    // While inactive, the entity still computes its world matrix and runs onUpdate(); only the
    // components are left out.
    e.update();
    EXPECT_EQ(e.world(), math::matrixTranslation(1, 2, 3));
    EXPECT_EQ(log, EventLog{"e.onUpdate"});

    e.activate();
    log.clear();
    e.update();
    EXPECT_EQ(log, (EventLog{"a.update", "b.update", "e.onUpdate"}));
}

TEST(Entity, ReleaseOfTheLastReferenceDestroysTheEntityThenItsComponentsInListOrder) {
    EventLog log;
    // It has to come from new, since release() deletes it. The count starts at 0, so two addRef()
    // calls make it 2.
    auto* e = new LoggingEntity(log);
    e->add("a");
    e->add("b");
    e->add("c");
    e->addRef();
    e->addRef();
    e->release();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(e->refCount(), 1);
    e->release();
    // The destructor body of LoggingEntity runs before the base class lets go of the components,
    // hence "e.destroy" first.
    EXPECT_EQ(log, (EventLog{"e.destroy", "a.destroy", "b.destroy", "c.destroy"}));
}
