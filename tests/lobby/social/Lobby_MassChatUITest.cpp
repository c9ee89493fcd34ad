/*
 * Opens a chat list in a test scene, feeds it messages and checks its rows, scroll position,
 * unread count and new-message button together. Messages come either from the stored vector, which
 * has to be filled before open(), or one at a time through OnReceiveNewMessage. The helpers work
 * through the list pointer that open() sets. The inner container's y tells the position: 0 shows
 * the newest row, and it falls towards older ones.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/2d/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "lobby/social/Lobby_ChatSliderItem.h"
#include "lobby/social/Lobby_MassChatUI.h"
#include "tests/lobby/social/ChatWindowFixture.h"

namespace {

using chattest::kOtherId;

// The received counter runs on across calls of receive(), so texts stay unique within a test and
// tell which rows were dropped: 100 and then 1 give m1 to m101.
class MassChatUITest : public chattest::ChatWindowFixture {
protected:
    Lobby_MassChatUI* open()
    {
        list = Lobby_MassChatUI::create(eng::Size(687, 546), 0, nullptr);
        scene()->addChild(list);
        return list;
    }
    eng::ui::ListView* view() const { return list->GetListView(); }
    std::vector<std::string> shownTexts() const
    {
        std::vector<std::string> texts;
        for (eng::ui::Widget* row : view()->getItems())
            if (auto* item = dynamic_cast<Lobby_ChatSliderItem*>(row->getChildByTag(Lobby_MassChatUI::kItemTag)))
                texts.push_back(item->GetMessage().strContent);
        return texts;
    }
    Lobby_ChatSliderItem* item(long index) const
    {
        return dynamic_cast<Lobby_ChatSliderItem*>(view()->getItem(index)->getChildByTag(Lobby_MassChatUI::kItemTag));
    }
    void receive(int count, const std::string& prefix = "m")
    {
        for (int i = 0; i < count; ++i) {
            CM_ChatMsgInfo message = text(prefix + std::to_string(++received));
            list->OnReceiveNewMessage(message);
        }
    }
    // The reader drags the list down by `points`, showing older rows.
    void scrollUp(float points)
    {
        // A negative y moves the inner container below 0, towards older rows; the 30 steps give a
        // bounce time to end before positions are read.
        host.scrollBy(view(), eng::Vec2(0, -points));
        host.step(30);
    }
    float innerY() const { return view()->getInnerContainerPosition().y; }

    Lobby_MassChatUI* list = nullptr;
    int received = 0;
};

TEST_F(MassChatUITest, TheStoredMessagesOrTheEmptyHintOpenTheList)
{
    open();
    ASSERT_NE(nullptr, list->GetEmptyHint());
    EXPECT_EQ(frame("lobby_chat_tips_1.png"), list->GetEmptyHint()->getSpriteFrame());
    EXPECT_TRUE(view()->getItems().empty());
    CM_ChatMsgInfo nothing = text(""); // no text and no emote
    list->OnReceiveNewMessage(nothing);
    EXPECT_NE(nullptr, list->GetEmptyHint());
    receive(1);
    EXPECT_EQ(nullptr, list->GetEmptyHint());
    EXPECT_EQ(nullptr, list->getChildByName("sprEmpty"));
    list->removeFromParent();

    chat()->m_vcChatMsgDate = {text("first"), emote(2), text("third")};
    open();
    EXPECT_EQ(nullptr, list->GetEmptyHint());
    EXPECT_EQ((std::vector<std::string>{"first", "", "third"}), shownTexts());
    // Heights depend on the row: 100 for text, 160 for the emote, whose text comes out empty
    // above.
    EXPECT_EQ(std::vector<int>({100, 160, 100}), list->GetRowHeights());
    EXPECT_EQ(160, item(1)->GetItemHeight());
}

TEST_F(MassChatUITest, AtTheBottomTheHundredAndFirstRowDropsTheOldest)
{
    open();
    // Exactly 100 rows still fit; message 101 pushes out m1, so m2 becomes the front. The row
    // heights must shrink along with the rows, or the two lists would no longer match by index.
    receive(100);
    EXPECT_EQ(100u, view()->getItems().size());
    receive(1);
    const std::vector<std::string> texts = shownTexts();
    ASSERT_EQ(100u, texts.size());
    EXPECT_EQ("m2", texts.front());
    EXPECT_EQ("m101", texts.back());
    EXPECT_EQ(100u, list->GetRowHeights().size());
    EXPECT_EQ(0, innerY()) << "the newest row in view";
    EXPECT_FALSE(list->GetNewMsgButton()->isVisible());
    EXPECT_EQ(0, list->GetUnreadCount());
}

TEST_F(MassChatUITest, ScrolledUpTheNewMessagesAreCountedAndTheButtonLeadsBack)
{
    open();
    // 14 rows of 100 make 1400 points against a view of 546, which leaves room to go up 300
    // without reaching the top.
    receive(14);
    scrollUp(300);
    ASSERT_FALSE(list->IsStickToBottom());
    const float seen = innerY();
    struct Case {
        int count;
        const char* text;
    };
    // Counts are running totals, so the loop sends the differences: 1, 1, 97, 1 and 30. The text
    // stays at 99+ from 100 on, while GetUnreadCount() keeps the true number.
    const std::vector<Case> cases = {{1, "1 new messages"}, {2, "2 new messages"}, {99, "99 new messages"},
                                     {100, "99+ new messages"}, {130, "99+ new messages"}};
    int arrived = 0;
    for (const Case& c : cases) {
        receive(c.count - arrived);
        arrived = c.count;
        SCOPED_TRACE(c.count);
        EXPECT_EQ(c.count, list->GetUnreadCount());
        EXPECT_TRUE(list->GetNewMsgButton()->isVisible());
        EXPECT_EQ(c.text, list->GetNewMsgText());
    }
    EXPECT_EQ(14u + 130u, view()->getItems().size()) << "no row is removed while scrolled up";
    // New rows go in below, so y has to fall by their height to keep the picture still: from -300
    // by 13000 to -13300.
    EXPECT_FLOAT_EQ(seen - 130 * 100, innerY()) << "the rows on screen stay where they were";

    host.step();
    EXPECT_TRUE(host.click(list->GetNewMsgButton()));
    EXPECT_TRUE(list->IsStickToBottom());
    EXPECT_FALSE(list->GetNewMsgButton()->isVisible());
    EXPECT_EQ(0, list->GetUnreadCount());
    EXPECT_EQ(0, innerY());
}

TEST_F(MassChatUITest, AMessageIsNotCountedWhileTheRowsAreShorterThanTheView)
{
    open();
    // Three rows, and later four, take 300 and 400 of the 546 points, so the new row is in view
    // although the drag has ended following, and nothing is left to count.
    receive(3);
    scrollUp(40);
    EXPECT_FALSE(list->IsStickToBottom());
    receive(1);
    EXPECT_FALSE(list->GetNewMsgButton()->isVisible());
    EXPECT_EQ(0, list->GetUnreadCount());
}

TEST_F(MassChatUITest, ScrollingDownLowersTheCountAndABounceAtTheBottomClearsIt)
{
    open();
    receive(10);
    scrollUp(1000);
    receive(5);
    ASSERT_EQ(5, list->GetUnreadCount());
    // Two of the five new rows (100 points each) stay below the view.
    host.scrollBy(view(), eng::Vec2(0, -250 - innerY()));
    // Subtracting innerY() turned the target -250 into a distance. There the lowest two rows are
    // wholly hidden and the third is half in view, which is enough to take it off the count.
    EXPECT_EQ(2, list->GetUnreadCount());
    EXPECT_EQ("2 new messages", list->GetNewMsgText());
    host.scrollBy(view(), eng::Vec2(0, 400)); // past the bottom, then it bounces back
    host.step(30);
    EXPECT_TRUE(list->IsStickToBottom());
    EXPECT_EQ(0, list->GetUnreadCount());
    EXPECT_FALSE(list->GetNewMsgButton()->isVisible());
}

TEST_F(MassChatUITest, TheOwnEchoJumpsToTheNewestAndAnAvatarTapStopsFollowing)
{
    open();
    receive(12);
    scrollUp(500);
    receive(2);
    ASSERT_EQ(2, list->GetUnreadCount());
    user()->m_iVipLevel = 3;
    // The outdated nickname shows where the row gets its data: the checks below expect the user's
    // current name, not the one in the message.
    CM_ChatMsgInfo echo = text("mine", user()->m_iUserID, "old name");
    echo.bLocalEcho = 1;
    list->OnReceiveNewMessage(echo);
    EXPECT_TRUE(list->IsStickToBottom());
    EXPECT_EQ(0, innerY());
    EXPECT_EQ(0, list->GetUnreadCount());
    Lobby_ChatSliderItem* own = item(static_cast<long>(view()->getItems().size()) - 1);
    EXPECT_EQ("Me", own->GetMessage().strNickName);
    EXPECT_EQ(3, own->GetMessage().iVipLevel);

    // Only others' rows of kind 0 answer an avatar tap.
    auto avatar = [](Lobby_ChatSliderItem* row) {
        return dynamic_cast<eng::ui::Widget*>(
            row->getChildByName(Lobby_ChatSliderItem::kContentName)->getChildByTag(Lobby_ChatSliderItem::kAvatarButtonTag));
    };
    own->OnBtnCallBackUserInfo(nullptr);
    EXPECT_TRUE(list->IsStickToBottom());
    Lobby_ChatSliderItem* other = item(static_cast<long>(view()->getItems().size()) - 2);
    host.step();
    const eng::Rect avatarRect = eng::test::worldRect(avatar(other));
    host.tap(eng::Vec2(avatarRect.getMidX(), avatarRect.getMidY()));
    EXPECT_FALSE(list->IsStickToBottom());
    EXPECT_EQ(other->GetMessage().strContent, list->GetSelectedMessage().strContent);
}

TEST_F(MassChatUITest, APullAtTheTopLoadsNothingWithoutMessageIds)
{
    // Six rows of 100 exceed the view's 546, so there is a top to jump to, 54 points up.
    chat()->m_vcChatMsgDate = {text("a"), text("b"), text("c"), text("d"), text("e"), text("f")};
    open();
    view()->jumpToTop();
    host.swipe(eng::Vec2(300, 300), eng::Vec2(300, 500), 10);
    host.step(30);
    EXPECT_FALSE(list->IsLoading());
    EXPECT_EQ(6u, view()->getItems().size());
    EXPECT_NE(Lobby_MassChatUI::kLoadingTag, view()->getItem(0)->getTag());
}

// A size that differs from the rows' inner size resizes the view and shows the newest row; the
// inner size itself changes nothing.
TEST_F(MassChatUITest, ChangingTheViewSizeLaysOutAndShowsTheNewest)
{
    open();
    receive(14);
    scrollUp(300);
    ASSERT_LT(innerY(), -100);
    list->ChangeViewSize(eng::Size(687, 546)); // the view's own size, not the inner one
    EXPECT_EQ(0, innerY());
    EXPECT_EQ(eng::Size(687, 546), view()->getContentSize());

    scrollUp(300);
    const float seen = innerY();
    // The inner size is 1400 high here, yet the view must stay at 546 and keep its place.
    list->ChangeViewSize(view()->getInnerContainerSize());
    EXPECT_FLOAT_EQ(seen, innerY());
    EXPECT_EQ(eng::Size(687, 546), view()->getContentSize());

    list->ChangeViewSize(eng::Size(687, 400));
    EXPECT_EQ(eng::Size(687, 400), view()->getContentSize());
    EXPECT_EQ(0, innerY());
}

} // namespace
