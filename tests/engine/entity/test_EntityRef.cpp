/*
 * Follows an entity's reference count as its holders are copied, moved, assigned and reset, with
 * the log showing when it is destroyed.
 */
#include "EventLog.h"

#include "engine/entity/EntityRef.h"

#include <gtest/gtest.h>

#include <utility>

TEST(EntityRef, HoldsOneReferencePerHolderAndTheLastOneDestroys) {
    EventLog log;
    auto* raw = new LoggingEntity(log);
    {
        trelis::EntityRef<LoggingEntity> first(raw);
        EXPECT_EQ(raw->refCount(), 1);
        trelis::EntityRef<LoggingEntity> copy = first;
        EXPECT_EQ(raw->refCount(), 2);
        // A move hands the reference over: the count stays at 2 and the source is left empty.
        trelis::EntityRef<LoggingEntity> moved = std::move(copy);
        EXPECT_FALSE(copy);
        EXPECT_EQ(moved.get(), raw);
        EXPECT_EQ(raw->refCount(), 2);
        first.reset();
        EXPECT_FALSE(first);
        EXPECT_EQ(raw->refCount(), 1);
        // With one reference left, releasing before adding would destroy the entity during this
        // self-assignment.
        moved = moved;
        EXPECT_EQ(raw->refCount(), 1);
        EXPECT_TRUE(log.empty());
    }
    EXPECT_EQ(log, EventLog{"e.destroy"});
}

TEST(EntityRef, MadeEntityIsHeldOnceByWhatMakesItAndGoesWithTheLastHolder) {
    EventLog log;
    trelis::EntityRef<LoggingEntity> made = trelis::makeEntity<LoggingEntity>(log);
    // An extra reference left over from creation would keep the entity alive after both resets.
    EXPECT_EQ(made->refCount(), 1);
    trelis::EntityRef<LoggingEntity> other = made;
    made.reset();
    EXPECT_TRUE(log.empty());
    other.reset();
    EXPECT_EQ(log, EventLog{"e.destroy"});
}
