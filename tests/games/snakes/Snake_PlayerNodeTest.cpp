/*
 * Checks the panel that shows one player during a game: name, money, coupon badge, turn ring,
 * automatic throw, emotes and chat bubbles. The helper panel() builds a panel for a seat, and the
 * tests then call it directly and step the host's clock to let timers and animations run. Seat 1
 * holds the own player and seat 0 the opponent, and several tests compare the two because only the
 * own panel may show certain marks or ask the game for something. Such requests appear in the call
 * list of the game double, in the order they were made.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/2d/Label.h"
#include "engine/2d/ProgressTimer.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "games/snakes/Snake_PlayerNode.h"
#include "scene/VexaUserIcon.h"
#include "support/Host.h"
#include "support/Recorders.h"
#include "tests/games/snakes/SnakeScreenFixture.h"

using ns_snake_chess::Snake_PlayerNode;

namespace {

class SnakePlayerNodeTest : public snaketest::SnakeScreenFixture {
protected:
    // The order matters to the tests: the panel is initialised with its seat first, then added to
    // the host, and gets its player last. Passing false for callback leaves the panel without a
    // game to call, which the delayed throw test needs.
    Snake_PlayerNode* panel(int seat, QZA_PlayerNode* player, bool callback = true)
    {
        Snake_PlayerNode* node = Snake_PlayerNode::create();
        node->initPlayerInfo(seat, seat == 1 ? 1 : 0, callback ? &game : nullptr, &snake);
        node->setPosition(eng::Vec2(seat == 1 ? 200 : 1080, 400));
        host.add(node, 2);
        node->SetPlayer(player);
        return node;
    }
    // Takes a path because Text_2 exists under both Image_goldbg and Image_rp, so the bare name
    // would be ambiguous. Both text classes are tried, and "?" marks a missing node or one of
    // another class.
    std::string text(Snake_PlayerNode* node, const std::string& path)
    {
        eng::Node* found = eng::test::find(node->GetLayout(), path);
        if (auto* label = dynamic_cast<eng::ui::Text*>(found))
            return label->getString();
        if (auto* bitmap = dynamic_cast<eng::ui::TextBMFont*>(found))
            return bitmap->getString();
        return "?";
    }
    // A missing node also counts as not shown, so a false result does not prove that the node
    // exists.
    bool shown(Snake_PlayerNode* node, const std::string& name) { return node->Find(name) && node->Find(name)->isVisible(); }
};

TEST_F(SnakePlayerNodeTest, APanelShowsItsPlayerAndTheColourOfItsSide)
{
    QZA_PlayerNode* me = seatOwn();
    me->lCoins = 1500;
    // This is 4294967338, too large for 32 bits. Taking the low half leaves 42, which is what the
    // badge is expected to show.
    me->lVouchers = (int64_t(1) << 32) + 42;
    QZA_PlayerNode* other = seatOther();
    Snake_PlayerNode* own = panel(1, me);
    Snake_PlayerNode* rival = panel(0, other);
    ASSERT_NE(own->GetHead(), nullptr);
    EXPECT_EQ(own->GetHead()->getName(), "pHead");
    EXPECT_EQ(own->GetHead()->getParent(), own->Find("img_bg"));
    EXPECT_EQ(text(own, "Text_nickname"), "Me");
    EXPECT_EQ(text(own, "Image_goldbg/Text_2"), "1.5K");
    EXPECT_EQ(text(own, "Image_rp/Text_2"), "42") << "the low 32 bits";
    EXPECT_TRUE(shown(own, "Image_rp"));
    EXPECT_TRUE(shown(own, "img_chess_red"));
    EXPECT_FALSE(shown(own, "img_chess_blue"));
    EXPECT_FALSE(shown(rival, "Image_rp")) << "the opponent never shows the coupon badge";
    EXPECT_FALSE(shown(rival, "img_chess_red"));
    EXPECT_TRUE(shown(rival, "img_chess_blue"));
    ASSERT_NE(own->GetRing(), nullptr);
    EXPECT_FALSE(own->GetRing()->isVisible());
    EXPECT_EQ(own->Find("sp_loading"), nullptr) << "the sprite became the ring";

    ASSERT_TRUE(host.tapNode("", own->Find("img_bg")));
    EXPECT_EQ(game.count("details:1"), 1);

    // Taking the player away must also remove the avatar, or the empty seat would keep showing the
    // last face.
    rival->SetPlayer(nullptr);
    EXPECT_EQ(rival->GetPlayer(), nullptr);
    EXPECT_EQ(rival->Find("img_bg")->getChildByName("pHead"), nullptr);

    // Changing the state does not redraw anything by itself, so UpdatePlayNode is called to apply
    // it to the badge.
    table->m_iTableState = QZA_TableInfo::TABLE_WATCHING;
    own->UpdatePlayNode();
    EXPECT_FALSE(shown(own, "Image_rp")) << "no badge while watching";
}

TEST_F(SnakePlayerNodeTest, TheTurnRingCountsDownAndOnlyTheOwnPanelPlaysOnForThePlayer)
{
    Snake_PlayerNode* own = panel(1, seatOwn());
    Snake_PlayerNode* rival = panel(0, seatOther());
    // Ten seconds are left of a turn of fifteen, so the ring starts at 10 / 15 * 100 = 66.67
    // percent.
    own->SetProgressTime(10, 15);
    EXPECT_NEAR(own->GetRing()->getPercentage(), 66.67f, 0.01f);
    EXPECT_TRUE(own->GetRing()->isVisible());
    EXPECT_EQ(text(own, "last_time"), "10");
    std::vector<std::string> figures;
    for (int second = 0; second < 11; ++second) {
        host.stepSeconds(1.0);
        figures.push_back(text(own, "last_time"));
    }
    // Ten steps lead from 10 down to 0, and the eleventh clears the figure. The 0 therefore stays
    // readable for a while before the text goes.
    EXPECT_EQ(figures, (std::vector<std::string>{"9", "8", "7", "6", "5", "4", "3", "2", "1", "0", ""}));
    EXPECT_NEAR(own->GetRing()->getPercentage(), 0, 0.01f);
    // Compares the whole list, so the order counts and a repeated request would fail: first the
    // throw, then the switch to auto play.
    EXPECT_EQ(game.calls, (std::vector<std::string>{"autoSend", "tuoguan:1"}));

    game.calls.clear();
    // A total of 0 cannot be divided by, so the ring starts full.
    rival->SetProgressTime(2, 0);
    EXPECT_FLOAT_EQ(rival->GetRing()->getPercentage(), 100);
    host.stepSeconds(2.5);
    EXPECT_TRUE(game.calls.empty()) << "the opponent's ring asks nothing";

    own->SetProgressTime(5, 10);
    own->StopProgress();
    EXPECT_FALSE(own->GetRing()->isVisible());
    EXPECT_EQ(text(own, "last_time"), "");
    // Six seconds is longer than the five the ring had left, so a timer that survived StopProgress
    // would have asked the game by now.
    host.stepSeconds(6);
    EXPECT_TRUE(game.calls.empty()) << "a stopped ring never runs out";
}

// The server's seconds come as an int: the largest one is shown as it is, not wrapped.
TEST_F(SnakePlayerNodeTest, ATurnOfTheLargestSecondsCountsFromThatNumber)
{
    Snake_PlayerNode* own = panel(1, seatOwn());
    // The figure must stay an integer all the way. A float would round 2147483647 up to
    // 2147483648, and adding even one second to the int would overflow. The zero total gives a
    // full ring, and the zero delay picks the ring over the delayed throw.
    own->SetSendCardTime(std::numeric_limits<int>::max(), 0, 0);
    EXPECT_EQ(text(own, "last_time"), "2147483647");
    EXPECT_FLOAT_EQ(own->GetRing()->getPercentage(), 100);
    host.stepSeconds(1.0);
    EXPECT_EQ(text(own, "last_time"), "2147483646");
}

TEST_F(SnakePlayerNodeTest, TheAutomaticThrowComesAfterItsDelayUnlessAutoPlayEnds)
{
    Snake_PlayerNode* own = panel(1, seatOwn());
    // The third argument is the delay of the throw in seconds. The checks at 2.9 and 3.1 seconds
    // close in on it from both sides.
    own->SetSendCardTime(10, 0, 3);
    EXPECT_FALSE(own->GetRing()->isVisible()) << "no ring for a delayed throw";
    host.stepSeconds(2.9);
    EXPECT_EQ(game.count("autoSend"), 0);
    host.stepSeconds(0.2);
    EXPECT_EQ(game.count("autoSend"), 1);
    host.stepSeconds(4);
    EXPECT_EQ(game.count("autoSend"), 1) << "once";

    own->SetSendCardTime(10, 0, 3);
    host.stepSeconds(1);
    own->ShowTuoGuan(0);
    // One second before the cancel and three after make four, past the delay of three. A timer
    // still alive would have raised the count to 2.
    host.stepSeconds(3);
    EXPECT_EQ(game.count("autoSend"), 1) << "ShowTuoGuan(0) cancelled it";

    own->SetSendCardTime(10, 0, 0);
    EXPECT_TRUE(own->GetRing()->isVisible()) << "no delay: the ring of the whole turn";
    EXPECT_FLOAT_EQ(own->GetRing()->getPercentage(), 100);

    eng::test::LogRecorder log;
    // Built without a game to call. When the delay ends the panel must log and return, not call
    // through a null pointer.
    Snake_PlayerNode* bare = panel(0, seatOther(), false);
    bare->SetSendCardTime(10, 0, 1);
    host.stepSeconds(1.5);
    EXPECT_TRUE(log.contains("SetSendCardTime without a game callback"));
}

TEST_F(SnakePlayerNodeTest, AutoPlayMarksOnlyTheOwnPanel)
{
    Snake_PlayerNode* own = panel(1, seatOwn());
    Snake_PlayerNode* rival = panel(0, seatOther());
    own->ShowTuoGuan(1);
    ASSERT_NE(own->GetTuoGuanMark(), nullptr);
    eng::Node* mark = own->GetTuoGuanMark();
    own->ShowTuoGuan(1);
    EXPECT_EQ(own->GetTuoGuanMark(), mark) << "one mark";
    rival->ShowTuoGuan(1);
    EXPECT_EQ(rival->GetTuoGuanMark(), nullptr);
    own->ShowTuoGuan(0);
    EXPECT_EQ(own->GetTuoGuanMark(), nullptr);
}

TEST_F(SnakePlayerNodeTest, MoneyAndCouponChangesRiseAndGo)
{
    Snake_PlayerNode* own = panel(1, seatOwn());
    // The first argument is the new balance and the second the change. The balance is written at
    // once, while the rising label depends on the change alone.
    own->UpdateMoney(2000, 0);
    EXPECT_EQ(text(own, "Image_goldbg/Text_2"), "2K");
    EXPECT_EQ(own->GetChangeLabel(), nullptr) << "no change, no rise";

    own->UpdateMoney(1700, -300);
    eng::Label* less = own->GetChangeLabel();
    ASSERT_NE(less, nullptr);
    EXPECT_EQ(less->getString(), "-300");
    // The sign picks the font file. The amount is shortened like the balance, so 1000 becomes +1K
    // while 300 stays in full.
    EXPECT_NE(less->getBitmapFontFile().find("PV_result_jf_less.fnt"), std::string::npos);
    EXPECT_EQ(less->getParent(), own);
    EXPECT_EQ(less->getPosition(), eng::Vec2(0, -60));
    // By now the label has climbed 100, from -60 to 40, and still exists. It is gone within 1.6
    // seconds of its start, so a longer step here would leave the pointer dangling.
    host.stepSeconds(0.15 + 1.2);
    EXPECT_NEAR(less->getPositionY(), 40, 0.5);

    own->UpdateMoney(2700, 1000);
    ASSERT_NE(own->GetChangeLabel(), nullptr);
    EXPECT_EQ(own->GetChangeLabel()->getString(), "+1K");
    EXPECT_NE(own->GetChangeLabel()->getBitmapFontFile().find("PV_result_jf_add.fnt"), std::string::npos);
    host.stepSeconds(1.6);
    EXPECT_EQ(own->GetChangeLabel(), nullptr) << "gone at the end of the rise";

    own->AddRpAction(7, 5);
    EXPECT_EQ(text(own, "Image_rp/Text_2"), "7");
    ASSERT_NE(own->GetChangeLabel(), nullptr);
    EXPECT_EQ(own->GetChangeLabel()->getParent(), own->Find("Image_rp"));
    // This label hangs on the badge and not on the panel, so its start is measured and only the
    // climb of 20 is checked.
    const float start = own->GetChangeLabel()->getPositionY();
    host.stepSeconds(1.35);
    ASSERT_NE(own->GetChangeLabel(), nullptr);
    EXPECT_NEAR(own->GetChangeLabel()->getPositionY() - start, 20, 0.5);
}

TEST_F(SnakePlayerNodeTest, EndMarksFollowTheChoiceAndTheStandUpToggle)
{
    Snake_PlayerNode* own = panel(1, seatOwn());
    auto* mark = dynamic_cast<eng::ui::ImageView*>(own->Find("Image_2"));
    ASSERT_NE(mark, nullptr);
    struct Case {
        int type;
        bool visible;
        const char* picture;
        bool toggle;
    };
    // The rows share one panel and one table, so their order matters. The first 3 turns the stand
    // up flag on and the second turns it off again. Type 5 shows the same picture as 3 but leaves
    // the flag as it was.
    const Case cases[] = {{1, true, "sal_game_icon_zt_fh.png", false}, {2, true, "sal_game_icon_zt_hz.png", false},
                          {3, true, "sal_game_icon_zt_zq.png", true},  {3, true, "sal_game_icon_zt_zq.png", false},
                          {5, true, "sal_game_icon_zt_zq.png", false}, {0, false, "", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        own->ShowGameEndAuto(c.type);
        EXPECT_EQ(mark->isVisible(), c.visible);
        // A hidden mark may keep an earlier picture, so its file is compared only while it is
        // visible.
        if (c.visible) {
            EXPECT_EQ(mark->getTextureFile(), c.picture);
        }
        EXPECT_EQ(table->m_bStandUpAfterGame, c.toggle);
    }
}

TEST_F(SnakePlayerNodeTest, FaceEmotesPlayTheirSkeletonAndIgnoreUnknownIds)
{
    Snake_PlayerNode* own = panel(1, seatOwn());
    // Ids 0 and 8 are the two ends of the accepted range. The calls with 9 and -1 below lie just
    // outside it and must add no child.
    EXPECT_STREQ(Snake_PlayerNode::FaceName(0), "eff_spine_a_ex_scorn");
    EXPECT_STREQ(Snake_PlayerNode::FaceName(8), "eff_spine_a_ex_time");
    const std::size_t before = own->getChildrenCount();
    own->ShowMyFaceAni(3, false, 0);
    ASSERT_EQ(own->getChildrenCount(), before + 1);
    EXPECT_EQ(own->getChildren().back()->getPosition(), eng::Vec2(0, 50));
    eng::test::LogRecorder log;
    own->ShowMyFaceAni(9, false, 0);
    own->ShowMyFaceAni(-1, false, 0);
    EXPECT_EQ(own->getChildrenCount(), before + 1);
    EXPECT_TRUE(log.contains("ShowMyFaceAni face [9]"));
    host.stepSeconds(3);
    EXPECT_EQ(own->getChildrenCount(), before) << "the emote removes itself";

    own->ShowLight();
    ASSERT_NE(own->Find("img_bg")->getChildByName("light"), nullptr);
    host.stepSeconds(2.1);
    EXPECT_EQ(own->Find("img_bg")->getChildByName("light"), nullptr);
}

TEST_F(SnakePlayerNodeTest, ChatBubblesTakeTheSideOfThePanel)
{
    Snake_PlayerNode* own = panel(1, seatOwn());
    Snake_PlayerNode* rival = panel(0, seatOther());
    own->ShowChat("hello");
    EXPECT_TRUE(shown(own, "img_ChatPao_l"));
    EXPECT_FALSE(shown(own, "img_ChatPao_r"));
    EXPECT_EQ(text(own, "img_ChatPao_l/txt_info"), "hello");
    const float width = eng::test::find(own->GetLayout(), "img_ChatPao_l/txt_info")->getContentSize().width;
    // The bubble follows its text with 60 added to the width. The text is measured here because
    // its width depends on the font.
    EXPECT_FLOAT_EQ(own->Find("img_ChatPao_l")->getContentSize().width, width + 60);
    rival->ShowChat("hi");
    EXPECT_TRUE(shown(rival, "img_ChatPao_r"));
    EXPECT_FALSE(shown(rival, "img_ChatPao_l"));
    host.stepSeconds(3.1);
    EXPECT_FALSE(shown(own, "img_ChatPao_l")) << "faded out and hidden";
}

} // namespace
