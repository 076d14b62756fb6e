/*
 * Runs visibility groups and checks which members are stamped with which pass number, and which
 * listeners are told and in what order. A group's pass counter starts at -1 and goes up by one
 * with each run, so the first pass is 0. A context holds three groups and runs the current one. A
 * RenderList is itself a member of a group: once enabled it joins the group of its priority in the
 * registered context and passes the news on to its own listeners.
 */
#include "engine/records/ContextRegistry.h"
#include "renderer/RenderList.h"
#include "renderer/VisibilityContext.h"
#include "renderer/VisibilityListener.h"
#include "renderer/VisibilityMember.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using trelis::RenderList;
using trelis::VisibilityContext;
using trelis::VisibilityGroup;
using trelis::VisibilityMember;

// A member that notes, as "name@lastPass", every time a group marks it visible.
class NotedMember : public VisibilityMember, public trelis::VisibilityListener {
public:
    // Listens to itself, so a mark by the group comes back through onVisible. The notes are held
    // by reference, so the vector has to be declared before the members that write to it.
    NotedMember(std::vector<std::string>& notes, std::string name)
        : notes_(notes), name_(std::move(name)) {
        addVisibilityListener(this);
    }
    void onVisible(VisibilityMember& member) override {
        EXPECT_EQ(&member, this);
        // The pass is read during the call, so a note such as "a@0" also shows that the member was
        // stamped before its listeners were told.
        notes_.push_back(name_ + "@" + std::to_string(lastPass()));
    }

private:
    std::vector<std::string>& notes_;
    std::string name_;
};

TEST(VisibilityGroup, EachRunCountsAPassAndMarksEveryMemberInOrder) {
    std::vector<std::string> notes;
    NotedMember a(notes, "a");
    NotedMember b(notes, "b");
    VisibilityGroup group;
    group.addMember(&a);
    group.addMember(&b);

    group.run();
    group.run();

    // Two runs take the counter from -1 through 0 to 1.
    EXPECT_EQ(group.passCounter(), 1);
    EXPECT_EQ(a.lastPass(), 1);
    EXPECT_EQ(notes, (std::vector<std::string>{"a@0", "b@0", "a@1", "b@1"}));
}

TEST(VisibilityGroup, DisabledGroupStampsItsMembersOnePassBehindAndTellsNobody) {
    std::vector<std::string> notes;
    NotedMember a(notes, "a");
    VisibilityGroup group;
    group.addMember(&a);
    group.run();
    group.setEnabled(false);

    // The counter still moves while the group is disabled, from 0 to 2 over these two runs, but
    // the member gets the counter less one: 2 - 1 = 1. Its stamp therefore never equals the
    // current pass, and the only note is the one from the enabled run.
    group.run();
    group.run();

    EXPECT_EQ(group.passCounter(), 2);
    EXPECT_EQ(a.lastPass(), 1);
    EXPECT_EQ(notes, std::vector<std::string>{"a@0"});
}

TEST(VisibilityGroup, RemovingAMemberTakesEveryOccurrenceAndMovesTheLastIntoItsPlace) {
    std::vector<std::string> notes;
    NotedMember a(notes, "a");
    NotedMember b(notes, "b");
    NotedMember c(notes, "c");
    VisibilityGroup group;
    // The casts give the list one element type, pointers to the common base; a is in it twice.
    for (VisibilityMember* member :
         {static_cast<VisibilityMember*>(&a), static_cast<VisibilityMember*>(&b),
          static_cast<VisibilityMember*>(&a), static_cast<VisibilityMember*>(&c)}) {
        group.addMember(member);
    }

    group.removeMember(&a);

    // From {a, b, a, c}, the last element c fills the first place, giving {c, b, a}; the second a
    // is then last and simply drops off, leaving {c, b}.
    EXPECT_EQ(group.members(), (std::vector<VisibilityMember*>{&c, &b}));
}

TEST(VisibilityContext, HasGroupsZeroToTwoAndRunsTheCurrentOne) {
    VisibilityContext context;
    VisibilityGroup& zero = context.group(0);
    EXPECT_EQ(&context.current(), &zero);
    EXPECT_NE(&context.group(1), &zero);
    EXPECT_NE(&context.group(2), &context.group(1));
    EXPECT_EQ(&context.group(1), &context.group(1));

    // Only the group made current moves on to pass 0; group 0, current until now, keeps its
    // initial -1.
    context.setCurrent(context.group(2));
    context.run();

    EXPECT_EQ(context.group(2).passCounter(), 0);
    EXPECT_EQ(zero.passCounter(), -1);
}

class RegisteredVisibility : public ::testing::Test {
protected:
    RegisteredVisibility() {
        // A RenderList is not handed a context, so this one is registered before a test enables a
        // list.
        trelis::ContextRegistry::instance().set(trelis::contextKey::vis, &context);
    }
    // Runs before the context member is destroyed, so the registry does not outlive the object it
    // points to, and the next test starts with a fresh one.
    ~RegisteredVisibility() override { trelis::ContextRegistry::destroy(); }

    VisibilityContext context;
};

class NotedListener : public trelis::VisibilityListener {
public:
    NotedListener(std::vector<std::string>& notes, std::string name)
        : notes_(notes), name_(std::move(name)) {}
    void onVisible(VisibilityMember&) override { notes_.push_back(name_); }

private:
    std::vector<std::string>& notes_;
    std::string name_;
};

TEST_F(RegisteredVisibility, ActiveRenderListJoinsTheGroupOfItsPriorityAndTellsItsMembers) {
    std::vector<std::string> notes;
    NotedListener first(notes, "first");
    NotedListener second(notes, "second");
    RenderList list(1);
    list.addMember(&first);
    list.addMember(&second);

    list.enable();
    context.setCurrent(context.group(1));
    context.run();

    EXPECT_EQ(context.group(1).members(), std::vector<VisibilityMember*>{&list});
    EXPECT_EQ(list.lastPass(), 0);
    EXPECT_EQ(notes, (std::vector<std::string>{"first", "second"}));

    // Leaving takes effect at once, without another run.
    list.disable();
    EXPECT_TRUE(context.group(1).members().empty());
}

TEST_F(RegisteredVisibility, RenderListWithItsFlagClearedIsStampedButTellsNobody) {
    std::vector<std::string> notes;
    NotedListener member(notes, "member");
    RenderList list;
    list.addMember(&member);
    // Added twice, removed once and added again, the member is in the list a single time, because
    // the removal takes both entries. A leftover entry would show as a second note below.
    list.addMember(&member);
    list.removeMember(&member);
    list.addMember(&member);
    list.enable();

    // setEnabled only switches the telling: the list stays in its group, so the second run reaches
    // the member without another enable(). The two runs are passes 0 and 1, hence the stamp of 1
    // and the single note.
    list.setEnabled(false);
    context.run();
    list.setEnabled(true);
    context.run();

    EXPECT_EQ(list.lastPass(), 1);
    EXPECT_EQ(notes, std::vector<std::string>{"member"});
}

TEST_F(RegisteredVisibility,
       RemovingARenderListMemberTakesEveryOccurrenceAndKeepsTheOthersInOrder) {
    std::vector<std::string> notes;
    NotedListener a(notes, "a");
    NotedListener b(notes, "b");
    NotedListener c(notes, "c");
    RenderList list;
    for (trelis::VisibilityListener* member :
         std::vector<trelis::VisibilityListener*>{&a, &b, &a, &c}) {
        list.addMember(member);
    }
    list.enable();

    // Both entries of a go, so adding it again puts it once at the end; with b removed as well, c
    // and then a are left, and are told in that order.
    list.removeMember(&a);
    list.addMember(&a);
    list.removeMember(&b);
    context.run();

    EXPECT_EQ(list.members(), (std::vector<trelis::VisibilityListener*>{&c, &a}));
    EXPECT_EQ(notes, (std::vector<std::string>{"c", "a"}));
}

TEST_F(RegisteredVisibility, RenderListDestroyedWhileActiveLeavesItsGroup) {
    {
        // The list goes out of scope still enabled. Its group holds a plain pointer to it, which
        // would dangle on the next run if destruction did not take it out.
        RenderList list;
        list.enable();
        ASSERT_EQ(context.group(0).members().size(), 1u);
    }
    EXPECT_TRUE(context.group(0).members().empty());
}

} // namespace
