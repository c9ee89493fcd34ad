/*
 * Checks which observers NotificationCenter calls for a post, in what order, and how adds and
 * removals made during a post behave. Callbacks append text to the fixture's shared log, and the
 * tests compare that log with the expected calls, clearing it between posts. The center is a
 * singleton, so the fixture destroys it after each test to keep registrations from reaching the
 * next one.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/NotificationCenter.h"

using eng::NotificationCenter;
using Log = std::vector<std::string>;

namespace {

class Observer : public eng::Ref {
public:
    explicit Observer(Log* log, std::string name) : m_log(log), m_name(std::move(name)) {}
    // Observer a writes "a:object" or "a:none", so the log shows who was called and whether the
    // post carried an object.
    void onNotice(eng::Ref* object) { m_log->push_back(m_name + (object ? ":object" : ":none")); }

private:
    Log* m_log;
    std::string m_name;
};

class NotificationCenterTest : public ::testing::Test {
protected:
    // Runs before the fixture's members are destroyed, so the center goes while a, b and c still
    // exist.
    void TearDown() override { NotificationCenter::destroyInstance(); }
    static NotificationCenter* center() { return NotificationCenter::getInstance(); }

    void observe(Observer& target, const std::string& name, eng::Ref* object = nullptr)
    {
        center()->addObserver(&target, ENG_CALLFUNCO_SELECTOR(Observer::onNotice), name, object);
    }

    Log log;
    Observer a{&log, "a"}, b{&log, "b"}, c{&log, "c"};
};

TEST_F(NotificationCenterTest, PostReachesObserversOfTheNameInAddOrder)
{
    observe(b, "enter_background");
    observe(a, "enter_background");
    observe(c, "enter_foreground");
    observe(b, "enter_background");   // a second add of the same pair is ignored
    center()->postNotification("enter_background");
    EXPECT_EQ(log, (Log{"b:none", "a:none"}));
    EXPECT_EQ(center()->getObserverCount(), 3u);
}

TEST_F(NotificationCenterTest, ObjectFiltersThePosts)
{
    Observer sender{&log, "sender"}, stranger{&log, "stranger"};
    observe(a, "n", &sender);
    observe(b, "n");
    center()->postNotification("n", &stranger);
    EXPECT_EQ(log, (Log{"b:object"}));
    log.clear();
    center()->postNotification("n", &sender);
    EXPECT_EQ(log, (Log{"a:object", "b:object"}));
    log.clear();
    center()->postNotification("n");
    // A post without an object also reaches a, although a was registered for sender.
    EXPECT_EQ(log, (Log{"a:none", "b:none"}));
}

TEST_F(NotificationCenterTest, RemovalsDuringAPostTakeEffectAtOnce)
{
    // The callback drops its own registration and that of c while the post is under way. c comes
    // later in the order and must already be skipped, while b between them is still called.
    center()->addObserver(&a, [&](eng::Ref*) {
        log.push_back("a");
        center()->removeObserver(&a, "n");
        center()->removeAllObservers(&c);
    }, "n", nullptr);
    observe(b, "n");
    observe(c, "n");
    center()->postNotification("n");
    EXPECT_EQ(log, (Log{"a", "b:none"}));
    log.clear();
    center()->postNotification("n");
    EXPECT_EQ(log, (Log{"b:none"}));
}

TEST_F(NotificationCenterTest, ObserversAddedDuringAPostWaitForTheNext)
{
    center()->addObserver(&a, [&](eng::Ref*) {
        log.push_back("a");
        // Runs again in the second post, where it is a repeated add and so leaves b with one call.
        observe(b, "n");
    }, "n", nullptr);
    center()->postNotification("n");
    EXPECT_EQ(log, (Log{"a"}));
    log.clear();
    center()->postNotification("n");
    EXPECT_EQ(log, (Log{"a", "b:none"}));
}

TEST_F(NotificationCenterTest, RemoveObserverIsPerNameAndRemoveAllCounts)
{
    observe(a, "x");
    observe(a, "y");
    observe(b, "x");
    center()->removeObserver(&a, "x");
    EXPECT_FALSE(center()->isObserving(&a, "x"));
    EXPECT_TRUE(center()->isObserving(&a, "y"));
    // Only "y" is left for a, since "x" was removed above, hence 1 and then 0.
    EXPECT_EQ(center()->removeAllObservers(&a), 1);
    EXPECT_EQ(center()->removeAllObservers(&a), 0);
    center()->postNotification("x");
    center()->postNotification("y");
    EXPECT_EQ(log, (Log{"b:none"}));
}

TEST_F(NotificationCenterTest, DestroyInstanceStartsFresh)
{
    observe(a, "n");
    NotificationCenter::destroyInstance();
    center()->postNotification("n");
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(center()->getObserverCount(), 0u);
}

} // namespace
