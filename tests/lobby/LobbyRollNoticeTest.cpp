/*
 * Checks the bar that rolls server notices across the lobby one at a time, each followed by its
 * own pause. Notices come in through a faked server reply or are written straight into DataModel
 * before the bar opens, and simulated time then moves the label. Expected times are worked out
 * from the label's measured width, so it must be read while the text in question is showing.
 */
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/2d/Label.h"
#include "lobby/shell/LobbyRollNotice.h"
#include "tests/lobby/LobbyShellWindowFixture.h"

namespace {

using lobbytest::LobbyShellWindowFixture;

// Copies the four bytes in the machine's own order. Zero bytes inside are kept, because the string
// carries its length.
std::string i32(int32_t value)
{
    std::string bytes(4, '\0');
    std::memcpy(&bytes[0], &value, 4);
    return bytes;
}

// The roll-notice reply: result, count, then pause, text length and text per notice.
std::string rollReply(const std::vector<LobbyRollMessage>& notices)
{
    // One notice with pause 2 and text "Hi" makes 18 bytes: result 0, count 1, pause 2 and length
    // 2 at four bytes each, then the two letters.
    std::string reply = i32(0) + i32(static_cast<int32_t>(notices.size()));
    for (const LobbyRollMessage& notice : notices)
        reply += i32(notice.iDelay) + i32(static_cast<int32_t>(notice.strText.size())) + notice.strText;
    return reply;
}

class LobbyRollNoticeTest : public LobbyShellWindowFixture {
protected:
    LobbyRollNotice* open()
    {
        // The lobby holds the only reference once open() has released its own, so the returned
        // pointer is good just as long as the bar stays a child.
        auto* bar = new LobbyRollNotice();
        bar->setPosition(640, 680);
        lobby->addChild(bar);
        bar->release();
        return bar;
    }
    static void setNotices(const std::vector<LobbyRollMessage>& notices)
    {
        DataModel::getInstance()->m_vcRollMessages = notices;
    }
    static void postEvent()
    {
        eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(LobbyRollNotice::kRollNoticeEvent);
    }
};

TEST_F(LobbyRollNoticeTest, AnEmptyBarStaysHiddenUntilTheServerSendsNotices)
{
    LobbyRollNotice* bar = open();
    host.step();
    EXPECT_FALSE(bar->isVisible());
    EXPECT_FALSE(bar->IsRolling());

    backEnd.answer(38, rollReply({{2, "Welcome to the tables"}, {0, "Second"}}));
    ASSERT_EQ(0, HttpMgr::getInstance()->GetRollNotice());
    // The reply arrives asynchronously, so the host is pumped until the bar starts.
    ASSERT_TRUE(host.pumpUntil([&] { return bar->IsRolling(); }));
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ("Welcome to the tables", bar->GetLabel()->getString());
    EXPECT_FLOAT_EQ(521, bar->GetLabel()->getPositionX());
    EXPECT_EQ(1, bar->GetNextIndex());
}

TEST_F(LobbyRollNoticeTest, ANoticeCrossesAtItsSpeedThenTheBarHidesForItsPause)
{
    const std::string text(50, 'x');
    setNotices({{3, text}});
    LobbyRollNotice* bar = open();
    const float width = bar->GetLabel()->getContentSize().width;
    ASSERT_GT(width, 0);
    // A crossing takes 4 s plus 1 s per 100 units of width. A 300-wide text needs 7 s to travel
    // 820 units, from 521 to -299.
    const double crossing = width / 100.0 + 4;
    host.stepSeconds(crossing - 0.1);
    EXPECT_TRUE(bar->isVisible());
    host.stepSeconds(0.15);
    EXPECT_FALSE(bar->isVisible()) << "paused";
    EXPECT_NEAR(521 - 520 - width, bar->GetLabel()->getPositionX(), 0.01) << "moved by 520 + its width";
    EXPECT_TRUE(bar->IsRolling());

    // The last step ended 0.05 s into the 3 s pause. This one reaches 2.85 s, still hidden, and
    // the next 3.05 s, when the label has already moved a little; hence the tolerance of 20.
    host.stepSeconds(2.8);
    EXPECT_FALSE(bar->isVisible());
    host.stepSeconds(0.2);
    EXPECT_TRUE(bar->isVisible()) << "the only notice again";
    EXPECT_EQ(text, bar->GetLabel()->getString());
    EXPECT_NEAR(521, bar->GetLabel()->getPositionX(), 20) << "from the right edge again";
}

TEST_F(LobbyRollNoticeTest, TheEventDoesNothingWhileANoticeRolls)
{
    setNotices({{0, "First"}, {0, "Second"}});
    LobbyRollNotice* bar = open();
    host.stepSeconds(1);
    const float x = bar->GetLabel()->getPositionX();
    postEvent();
    // The index is already 1, so a restart or a skip by the event would change the text or the
    // index.
    EXPECT_EQ("First", bar->GetLabel()->getString());
    EXPECT_EQ(1, bar->GetNextIndex());
    host.step();
    EXPECT_LT(bar->GetLabel()->getPositionX(), x) << "still moving on";
}

TEST_F(LobbyRollNoticeTest, AShorterListRestartsAtItsFirstNotice)
{
    setNotices({{0, "First"}, {0, "Second"}});
    LobbyRollNotice* bar = open();
    const double first = bar->GetLabel()->getContentSize().width / 100.0 + 4;
    host.stepSeconds(first + 0.1);
    EXPECT_EQ("Second", bar->GetLabel()->getString());
    EXPECT_EQ(2, bar->GetNextIndex());

    // Replaced while "Second" is rolling with the next index at 2. That lies past the end of a
    // one-entry list, so the bar begins again at entry 0 and the index becomes 1.
    setNotices({{0, "Only"}});
    const double second = bar->GetLabel()->getContentSize().width / 100.0 + 4;
    host.stepSeconds(second + 0.1);
    EXPECT_EQ("Only", bar->GetLabel()->getString());
    EXPECT_EQ(1, bar->GetNextIndex());
    EXPECT_TRUE(bar->isVisible());
}

TEST_F(LobbyRollNoticeTest, LeavingTheSceneDropsTheListener)
{
    setNotices({});
    LobbyRollNotice* bar = open();
    EXPECT_EQ(1u, bar->GetListenerCount());
    // Removal destroys the bar, so `bar` must not be used from here on. A listener left behind
    // would be called on a dead object by the event below; the test passes by getting through it.
    bar->removeFromParent();
    setNotices({{0, "Late"}});
    postEvent();
    host.step();
}

} // namespace
