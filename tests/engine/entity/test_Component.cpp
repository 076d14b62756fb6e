/*
 * Takes one component through repeated enable() and disable() calls and compares the hooks it
 * logged.
 */
#include "EventLog.h"

#include <gtest/gtest.h>

TEST(Component, EnableAndDisableRunTheHooksOnlyOnAChangeOfState) {
    EventLog log;
    {
        // The inner scope destroys the component before the log is compared.
        LoggingComponent c(log, "c");
        c.disable();
        EXPECT_FALSE(c.isActive());
        c.enable();
        c.enable();
        EXPECT_TRUE(c.isActive());
        c.disable();
        c.disable();
        EXPECT_FALSE(c.isActive());
    }
    EXPECT_EQ(log, (EventLog{"c.activate", "c.deactivate", "c.destroy"}));
}
