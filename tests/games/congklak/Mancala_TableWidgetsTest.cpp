/*
 * Tests the widgets around the board: the top bar with its auto play cover, sit-down buttons and
 * chat bubbles, the seat badges, the word tips, the rules panel and the first-game guide. A shared
 * fixture gives them a host scene, the sheet frames and a known scene middle, and a recording
 * callback object stands in for the game frame. Tests show and hide widgets, tap through the host
 * or step its clock, then inspect the node tree. Several widgets are reached through shared
 * instances, so state is reset around each test.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/2d/ClippingNode.h"
#include "engine/2d/Label.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "framework/QZGameText.h"
#include "framework/TKConf.h"
#include "games/congklak/Mancala_GameTopLayer.h"
#include "games/congklak/Mancala_GameWordTips.h"
#include "games/congklak/Mancala_NewPlayerGuide.h"
#include "games/congklak/Mancala_RuleLayer.h"
#include "games/table_frame/QZIGameCallBack.h"
#include "scene/GameSceneBase.h"
#include "support/HostFixture.h"
#include "support/SheetFrames.h"

namespace {

using namespace ns_mancala;

// Turns the two requests under test, auto play and sitting down, into strings that can be compared
// in order. The other callbacks are empty because the interface asks for them.
class FrameCalls : public QZIGameCallBack {
public:
    // The char is promoted to int by to_string, so 0 is recorded as the digit 0 and not as a null
    // character.
    void CallBackSetTuoGuan(char on) override { calls.push_back("tuoguan:" + std::to_string(on)); }
    void CallBackSitDown(int kind, int seat) override
    {
        calls.push_back("sit:" + std::to_string(kind) + ":" + std::to_string(seat));
    }
    void CallBackGetAward(int, long long) override {}
    void CallBackCloseShop(int, int, int, int) override {}
    void CallBackSendQuickChat(int, int, const char*) override {}
    void CallbackGetDailyTaskReward(int) override {}
    std::vector<std::string> calls;
};

class CongklakWidgetsTest : public eng::test::HostFixture {
protected:
    CongklakWidgetsTest()
    {
        // The configuration state is shared by the whole process, so it is reset here and again in
        // the destructor; neither earlier nor later tests see a changed value.
        ResetConfState();
        GameSceneBase::m_ptSceneMid = eng::Vec2(640, 360);
        eng::test::addSheets({"CKK_baseui.plist", "CKK_rule.plist"});
    }
    ~CongklakWidgetsTest() override
    {
        // The tips object is shared and may still hang under a node of this host. This body runs
        // before the base destructor, so it goes while the host still exists.
        Mancala_GameWordTips::destroyInstance();
        ResetConfState();
    }
    static float lineHeight(float size)
    {
        // Measured at run time because font metrics differ between machines; the expected heights
        // are multiples of this value.
        return eng::Label::createWithSystemFont("Ag", "Arial", size)->getContentSize().height;
    }
    // Counts direct label children, as the tips panel uses a separate label for each line of text.
    static int lines(eng::Node* panel)
    {
        int n = 0;
        for (eng::Node* child : panel->getChildren())
            n += dynamic_cast<eng::Label*>(child) ? 1 : 0;
        return n;
    }
    FrameCalls frame;
};

TEST_F(CongklakWidgetsTest, TopBarCoverSitDownButtonsAndAnchors)
{
    Mancala_GameTopLayer* bar = Mancala_GameTopLayer::create();
    bar->initGameTopLayer(&frame);
    host.add(bar, Mancala_GameTopLayer::kStartZOrder);
    EXPECT_EQ(Mancala_GameTopLayer::sharedGameTopLayer(), bar);
    EXPECT_EQ(Mancala_GameTopLayer::GetPosition(0, 5), eng::Vec2(1070, 642));
    EXPECT_EQ(Mancala_GameTopLayer::GetPosition(1), eng::Vec2(120, 83));
    // A seat without a place on the table gives the zero vector.
    EXPECT_EQ(Mancala_GameTopLayer::GetPosition(7), eng::Vec2::ZERO);

    bar->ShowMyselfTuoGuan(true);
    eng::Node* cover = bar->GetCover();
    ASSERT_NE(cover, nullptr);
    // A repeated show must keep the same node. Counting the children by name as well catches a
    // second cover that GetCover would not return.
    bar->ShowMyselfTuoGuan(true);
    EXPECT_EQ(bar->GetCover(), cover);
    int covers = 0;
    for (eng::Node* child : bar->getChildren())
        covers += child->getName() == Mancala_GameTopLayer::kCoverName ? 1 : 0;
    EXPECT_EQ(covers, 1);
    EXPECT_EQ(bar->getLocalZOrder(), Mancala_GameTopLayer::kCoverZOrder);
    bar->ShowMyselfTuoGuan(false);
    EXPECT_EQ(bar->GetCover(), nullptr);
    // Hiding twice is allowed and leaves the bar at its resting order.
    bar->ShowMyselfTuoGuan(false);
    EXPECT_EQ(bar->getLocalZOrder(), Mancala_GameTopLayer::kRestZOrder);

    // Any touch asks the frame to end auto play; the frame decides.
    host.tap(eng::Vec2(640, 360));
    // One call in total also proves that showing and hiding the cover reported nothing to the
    // frame. The cover is already gone here, so the request does not depend on it.
    ASSERT_EQ(frame.calls.size(), 1u);
    EXPECT_EQ(frame.calls[0], "tuoguan:0");

    bar->ShowWaitIntoIcon(0, true);
    bar->ShowWaitIntoIcon(0, true);
    // Seats other than 0 and 1 are expected to be ignored.
    bar->ShowWaitIntoIcon(4, true);
    ASSERT_NE(bar->GetSitDownButton(0), nullptr);
    EXPECT_EQ(bar->GetSitDownButton(1), nullptr);
    EXPECT_EQ(bar->GetSitDownButton(0)->getPosition(), Mancala_GameTopLayer::GetPosition(0));
    frame.calls.clear();
    ASSERT_TRUE(host.click(bar->GetSitDownButton(0)));
    ASSERT_FALSE(frame.calls.empty());
    // Only the last call is compared, since the touch that presses the button may also record an
    // auto play request before it.
    EXPECT_EQ(frame.calls.back(), "sit:0:0");
    bar->ShowWaitIntoIcon(1, true);
    ASSERT_TRUE(host.click(bar->GetSitDownButton(1)));
    EXPECT_EQ(frame.calls.back(), "sit:0:1");
    bar->ShowWaitIntoIcon(0, false);
    EXPECT_EQ(bar->GetSitDownButton(0), nullptr);
    // Both the stored pointer and the child must be gone; a check of the getter alone would miss a
    // button left on screen.
    EXPECT_EQ(bar->getChildByName("btnSitDown0"), nullptr);
}

TEST_F(CongklakWidgetsTest, ChatBubblesOpenAwayFromTheirSeat)
{
    Mancala_GameTopLayer* bar = Mancala_GameTopLayer::create();
    host.add(bar);
    bar->ShowChatText(0, "hello there, a long line of chat", 0, 3.0f, true);
    eng::Node* first = bar->getChildByName("ChatTextNode_0");
    ASSERT_NE(first, nullptr);
    eng::Node* bubble = first->getChildByName("Bubble");
    eng::Node* text = first->getChildByName("Text");
    // The bubble is 20 wider than its text on either side, with a lower limit of 98.
    const float width = text->getContentSize().width + 40;
    EXPECT_NEAR(bubble->getContentSize().width, width, 0.5f);
    EXPECT_EQ(bubble->getScaleX(), -1) << "the opponent's bubble is mirrored";
    // The shift keeps one edge in place as the bubble grows. A width of 298 gives -(298 - 98) / 2
    // - 4 = -104, and for a bubble anchored at its middle the right edge is then -104 + 149 = 45,
    // the same as at width 98.
    EXPECT_NEAR(bubble->getPosition().x, (width - 98) * -0.5f - 4, 0.5f);
    EXPECT_EQ(first->getPosition(), Mancala_GameTopLayer::GetPosition(0) + eng::Vec2(-85, -10));
    EXPECT_EQ(text->getPosition(), bubble->getPosition() + eng::Vec2(0, 7));

    // A second text replaces the first at once; a one-character text is still 98 wide.
    bar->ShowChatText(0, "x", 0, 3.0f, false);
    eng::Node* second = bar->getChildByName("ChatTextNode_0");
    ASSERT_NE(second, nullptr);
    // The first node is still in the tree if the replacement waits for it to fade, so a different
    // pointer under the same name shows that it was removed at once.
    EXPECT_NE(second, first);
    EXPECT_NEAR(second->getChildByName("Bubble")->getContentSize().width, 98, 0.01f);

    bar->ShowChatText(1, "mine", 1, 3.0f, true);
    eng::Node* own = bar->getChildByName("ChatTextNode_1");
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->getChildByName("Bubble")->getScaleX(), 1);
    EXPECT_EQ(own->getPosition(), Mancala_GameTopLayer::GetPosition(1) + eng::Vec2(60, 68));
    // A little more than the three seconds asked for, so that the removal has run by the time of
    // the check.
    host.stepSeconds(3.1);
    EXPECT_EQ(bar->getChildByName("ChatTextNode_1"), nullptr) << "gone after its seconds";

    bar->ShowChatText(0, "", 0, 3.0f, true);
    EXPECT_EQ(bar->getChildByName("ChatTextNode_0"), nullptr) << "an empty text only removes";
}

TEST_F(CongklakWidgetsTest, SeatBadgesShowAndHideOncePerSeat)
{
    Mancala_GameInfoLayer* badges = Mancala_GameInfoLayer::create();
    host.add(badges);
    EXPECT_EQ(Mancala_GameInfoLayer::sharedGameInfoLayer(), badges);
    badges->ShowSeatIcon(0, true);
    badges->ShowSeatIcon(0, true);
    // Seat 2 has no badge, and the repeated call for seat 0 adds none, which leaves a single
    // child.
    badges->ShowSeatIcon(2, true);
    ASSERT_NE(badges->GetSeatIcon(0), nullptr);
    EXPECT_EQ(badges->getChildrenCount(), 1u);
    EXPECT_EQ(badges->GetSeatIcon(0)->getPosition(), Mancala_GameTopLayer::GetPosition(0));
    badges->ShowSeatIcon(0, false);
    EXPECT_EQ(badges->GetSeatIcon(0), nullptr);
    EXPECT_EQ(badges->getChildrenCount(), 0u);
}

TEST_F(CongklakWidgetsTest, WordTipsLinesPanelAndCountdown)
{
    // The tips are written at size 26, so the unit for the panel heights is measured at the same
    // size.
    const float h = lineHeight(26);
    TKGameLayer* owner = TKGameLayer::create();
    host.add(owner);
    Mancala_GameWordTips* tips = Mancala_GameWordTips::sharedGameWordTips();

    tips->ShowGameWordTips("one line", GAME_WORD_TIPS_NORMAL, owner, 2.0f, eng::Vec2::ZERO, 1000, nullptr);
    ASSERT_EQ(tips->getParent(), owner);
    EXPECT_EQ(tips->getPosition(), eng::Vec2(640, 360)) << "a zero position centres the tip";
    ASSERT_NE(tips->GetPanel(), nullptr);
    EXPECT_EQ(lines(tips->GetPanel()), 1);
    // One line takes 1.8 line heights and each further line adds 1.1. With a line height of 30
    // that is 54 for one line and 54 + 33 = 87 for two.
    EXPECT_NEAR(tips->GetPanel()->getContentSize().height, 1.8f * h, 0.01f);

    // The two characters !@ cut the text into lines and are not shown.
    tips->ShowGameWordTips("first!@second", GAME_WORD_TIPS_NORMAL, owner, 2.0f, eng::Vec2(0, 50), 1000, nullptr);
    EXPECT_EQ(tips->getPosition(), eng::Vec2(0, 50)) << "one non-zero coordinate is used as given";
    EXPECT_EQ(lines(tips->GetPanel()), 2);
    EXPECT_NEAR(tips->GetPanel()->getContentSize().height, 1.8f * h + 1.1f * h, 0.01f);

    std::string longText;
    // Built by measured width rather than by character count, so the text is long enough with
    // whatever font is installed. 1500 divided by 670 is more than two, hence at least three
    // lines.
    while (eng::Label::createWithSystemFont(longText, "Arial", 26)->getContentSize().width < 1500)
        longText += "seed ";
    tips->ShowGameWordTips(longText.c_str(), GAME_WORD_TIPS_NORMAL, owner, 2.0f, eng::Vec2::ZERO, 1000, nullptr);
    EXPECT_GE(lines(tips->GetPanel()), 3) << "wrapped at 670";

    // Two seconds: fading at the second tick, gone 0.2 s later; a new show restarts it.
    tips->ShowGameWordTips("again", GAME_WORD_TIPS_NORMAL, owner, 2.0f, eng::Vec2::ZERO, 1000, nullptr);
    host.stepSeconds(1.5);
    tips->ShowGameWordTips("restarted", GAME_WORD_TIPS_NORMAL, owner, 2.0f, eng::Vec2::ZERO, 1000, nullptr);
    // The same shared node is used again, so a restart must not leave the earlier tip beside it.
    EXPECT_EQ(owner->getChildrenCount(), 1u);
    // Three seconds have passed since the first show but 1.5 since the second. Without a restart
    // the tip would have gone at about 2.2 seconds.
    host.stepSeconds(1.5);
    EXPECT_EQ(tips->getParent(), owner) << "the countdown started again";
    // Now 2.4 seconds after the restart, past the 2.2 at which the tip is removed.
    host.stepSeconds(0.9);
    EXPECT_EQ(tips->getParent(), nullptr);

    // A parent off screen shows nothing; closing at once takes the tip away.
    TKGameLayer* offScreen = TKGameLayer::create();
    tips->ShowGameWordTips("hidden", GAME_WORD_TIPS_NORMAL, offScreen, 2.0f, eng::Vec2::ZERO, 1000, nullptr);
    EXPECT_EQ(tips->getParent(), nullptr);
    tips->ShowGameWordTips("shown", GAME_WORD_TIPS_ROBOT, owner, 2.0f, eng::Vec2::ZERO, 1000, nullptr);
    // False asks for closing without a fade, so the parent is already null with no time stepped.
    tips->CloseGameWordTips(false);
    EXPECT_EQ(tips->getParent(), nullptr);
}

TEST_F(CongklakWidgetsTest, RulesPanelOpensOnceAndClosesByATouchOutside)
{
    Mancala_RuleLayer* rules = Mancala_RuleLayer::create();
    host.add(rules, Mancala_RuleLayer::kZOrder);
    rules->ShowRuleLayer(true);
    eng::Node* panel = rules->GetPanel();
    ASSERT_NE(panel, nullptr);
    // A second open must neither rebuild the panel nor stack another one over it.
    rules->ShowRuleLayer(true);
    EXPECT_EQ(rules->GetPanel(), panel);
    EXPECT_EQ(rules->getChildrenCount(), 1u);
    // The middle of the panel is expected at x = 1064, 216 in from the right edge of the 1280 wide
    // window.
    EXPECT_EQ(panel->getPosition(), eng::Vec2(1280 - 216, 360)) << "a window narrower than 1680";
    EXPECT_EQ(panel->getContentSize(), eng::Size(516, 718));
    ASSERT_NE(rules->GetList(), nullptr);
    ASSERT_EQ(rules->GetList()->getItems().size(), 1u);
    eng::Node* item = rules->GetList()->getItems().at(0);
    EXPECT_EQ(item->getContentSize().height, 700);
    // Paragraphs follow each other from 15 below the item's top.
    float y = 685;
    for (int i = 0; i < Mancala_RuleLayer::kRuleTexts; ++i) {
        eng::Node* paragraph = item->getChildByName("Rule" + std::to_string(i));
        ASSERT_NE(paragraph, nullptr);
        EXPECT_NEAR(paragraph->getPosition().y, y, 0.01f);
        // Each paragraph hangs from the bottom of the one before: if the first is 60 high, the
        // second starts at 685 - 60 = 625. Reading the real heights keeps the check independent of
        // how the texts wrap.
        y -= paragraph->getContentSize().height;
    }

    // This point lies far to the left of the panel, which is 516 wide around x = 1064.
    host.tap(eng::Vec2(100, 100));
    EXPECT_EQ(rules->GetPanel(), nullptr);
    EXPECT_FALSE(rules->IsShown());
    rules->ShowRuleLayer(true);
    EXPECT_NE(rules->GetPanel(), nullptr) << "opened again with a new list";
    ASSERT_NE(rules->GetList(), nullptr);
    // Still one item, so the reopened panel does not collect the entries of the closed one.
    EXPECT_EQ(rules->GetList()->getItems().size(), 1u);
}

} // namespace

namespace {

// The first-game guide darkens the table and shows game text 48 in a bubble with its two pointers.
TEST_F(CongklakWidgetsTest, FirstGuideShowsTheHintBubbleAndPointersOverTheDarkenedTable)
{
    Mancala_NewPlayerGuide* guide = Mancala_NewPlayerGuide::create();
    host.add(guide, 115);
    auto* dark = dynamic_cast<eng::ClippingNode*>(guide->getChildByName("Darkening"));
    ASSERT_NE(dark, nullptr);
    // An inverted clipping node draws its content everywhere except under the stencil, which
    // leaves a clear opening in the darkening.
    EXPECT_TRUE(dark->isInverted());
    // A negative order draws the darkening behind the guide's other children, while the content at
    // 100 stays above it.
    EXPECT_EQ(dark->getLocalZOrder(), -1);
    ASSERT_EQ(dark->getChildrenCount(), 1u);
    EXPECT_EQ(dark->getChildren().at(0)->getOpacity(), 150);
    eng::Node* content = guide->getChildByName("Content");
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->getLocalZOrder(), 100);
    // The test has stepped no time yet, so this is the opacity the content starts with, nearly
    // transparent.
    EXPECT_EQ(content->getOpacity(), 20);

    auto* text = dynamic_cast<eng::Label*>(content->getChildByName("Hint"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "Your turn! Tap one of your holes\nto sow its seeds round the board");
    EXPECT_EQ(text->getColor(), eng::Color3B(84, 100, 4));
    EXPECT_EQ(text->getPosition(), eng::Vec2(640, 425));
    eng::Node* bubble = content->getChildByName("Bubble");
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->getPosition(), eng::Vec2(640, 425));
    // The size follows the measured text, 30 wider and 20 higher, so a longer or translated hint
    // still fits its bubble.
    EXPECT_EQ(bubble->getContentSize(), text->getContentSize() + eng::Size(30, 20));
    const struct {
        const char* name;
        eng::Vec2 at;
    } pictures[] = {{"BubbleTail", {320, 390}},
                    {"CKK_xsyd_zz2.png", {635, 292}},
                    {"CKK_xsyd_zz1.png", {127, 373}}};
    for (const auto& picture : pictures) {
        eng::Node* node = content->getChildByName(picture.name);
        ASSERT_NE(node, nullptr) << picture.name;
        EXPECT_EQ(node->getPosition(), picture.at) << picture.name;
    }
}

} // namespace
