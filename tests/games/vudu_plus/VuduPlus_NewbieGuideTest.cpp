/*
 * Plays the card game's beginner guide through real taps, from its first panel to the login at a
 * table, and checks the guide's layer on its own. In the full runs, startGuide brings up a
 * scripted server and a scene in guide mode, the tests step frames and tap, and expectRealTable
 * follows the move to the server. These runs share the static GameViewBase::m_GlobalInfo and the
 * model, whose m_iGuideStep goes up to 14, so startGuide has to come before the other helpers. The
 * layer tests need no server and set the guide step by hand.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/2d/Label.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "framework/QZGameText.h"
#include "games/vudu_plus/VuduPlus_Card.h"
#include "games/vudu_plus/VuduPlus_CardRecordLayer.h"
#include "games/vudu_plus/VuduPlus_EffectLayer.h"
#include "games/vudu_plus/VuduPlus_NewbieGuideLayer.h"
#include "VuduPlusFixture.h"
#include "VuduPlusMatchFixture.h"

using ns_vudu_plus::VuduPlus_GameView;
using ns_vudu_plus::VuduPlus_NewbieGuideLayer;

namespace {

using vuduplusmatch::kOwnId;
using vuduplusmatch::VuduPlusMatchFixture;

// Expected texts are looked up by number in the game's own text table, so the tests check which
// text is shown and do not depend on its wording.
std::string GuideText(int n) { return QZGameText::getInstance()->GetTextString(VuduPlus_GameView::kGameId, n); }

// The guide as the lobby opens it: a device game in guide mode, no server yet; the scripted
// server is the room's one server for the move to a real table.
class VuduPlusNewbieGuideTest : public VuduPlusMatchFixture {
protected:
    // The hook is set in the constructor because the guide stores its mark while it starts, before
    // a test could step in. It holds the fixture's this pointer, so it may only be called while
    // the fixture lives.
    VuduPlusNewbieGuideTest()
    {
        SceneServices::Get().setUserLocalDefaultInfoInt = [this](const char* key, int value) {
            stored.emplace_back(key, value);
        };
    }

    // The order matters. The server gets its login answer before it starts, its port can be listed
    // only once it runs, and the guide flags have to be set before CreateGameView, which decides
    // by them what to build. The ASSERTs end only this helper, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    void startGuide()
    {
        eng::test::AuthenAnswer answer;
        answer.result = 0;
        answer.userId = kOwnId;
        server.setAuthenAnswer(answer);
        ASSERT_TRUE(server.start());
        vuduplusmatch::listVuduPlusServer(server.port());
        GameScene* scene = GameScene::create();
        eng::Director::getInstance()->replaceScene(scene);
        host.step();
        scene->GetUserLoginData().iEnterGameID = VuduPlus_GameView::kGameId;
        GlobalInfo& info = GameViewBase::m_GlobalInfo;
        // User id 0 and game type 1 are the guide's values. expectRealTable later finds kOwnId and
        // 0 in their place, which shows that the view changed them itself.
        info.m_iUserID = 0;
        info.m_iGameType = 1;
        info.m_bNewbieGuide = true;
        info.m_iEnterGameID = VuduPlus_GameView::kGameId;
        scene->CreateGameView(VuduPlus_GameView::kGameId);
        scene->ShowGameView();
        ASSERT_NE(view(), nullptr);
        guide = view()->GetNewbieGuideLayer();
        ASSERT_NE(guide.get(), nullptr);
    }

    // The player may move only when client seat 1 has the turn, the state says so and no message
    // lock is held. The hand layer is checked too because it is gone once the guide clears its
    // table, and playable() and tapOwnCard() use it without asking.
    static bool ownTurnSettled()
    {
        return model()->m_iNowPos == 1 && model()->m_iGameState == ns_vudu_plus::VUDUP_STATE_MY_TURN &&
               GameViewBase::m_iLockMainMsgCount == 0 && view()->GetHandLayer() != nullptr;
    }
    // Collects the cards the hand marks as playable. An empty list is a real answer, as at step 9,
    // where no card fits.
    static std::vector<signed char> playable()
    {
        std::vector<signed char> cards;
        for (ns_vudu_plus::VuduPlus_Card* card : view()->GetHandLayer()->GetCards()) {
            if (card->GetCanSend())
                cards.push_back(card->GetCard());
        }
        return cards;
    }
    // The card number goes into the node's name as digits, such as card_84, since to_string takes
    // a signed char as an int. The point lies 12 from the button's left edge at half its height
    // and is converted to world space, because the tap is given there and not in the button's own
    // coordinates.
    void tapOwnCard(signed char card)
    {
        eng::Node* widget = view()->GetHandLayer()->GetHandNode()->getChildByName("card_" + std::to_string(card));
        ASSERT_NE(widget, nullptr) << static_cast<int>(card);
        eng::Node* button = widget->getChildByName("btnCard");
        ASSERT_NE(button, nullptr);
        host.tap(button->convertToWorldSpace(eng::Vec2(12, button->getContentSize().height / 2)));
    }
    // One write of 1 is enough, wherever it stands among the stored settings; writes of other keys
    // or values do not count against it.
    bool storedGuideDone() const
    {
        for (const auto& entry : stored) {
            if (entry.first == "GameVuduPlusNewbieGuide" && entry.second == 1)
                return true;
        }
        return false;
    }
    // The last panel is up and waits for its button.
    bool atFinalPanel()
    {
        // Step 14 alone is not enough, since the step is reached while the last own card still
        // waits for its shape. Only the visible button shows that the panel can be left.
        return host.runUntil([&] { return model()->m_iGuideStep == 14 && guide->GetCenterButton()->isVisible(); }, 600);
    }
    // After the button: the guide ends and the view logs in at the scripted server.
    void expectRealTable()
    {
        ASSERT_TRUE(host.click(guide->GetCenterButton()));
        EXPECT_TRUE(guide->IsFinished());
        EXPECT_FALSE(guide->GetMask()->isVisible());
        // The click only marks the guide as finished. The view leaves guide mode some frames
        // later, so the checks below have to wait for the flag to drop.
        ASSERT_TRUE(host.runUntil([] { return !GameViewBase::m_GlobalInfo.m_bNewbieGuide; }, 300));
        EXPECT_EQ(GameViewBase::m_GlobalInfo.m_iGameType, 0u);
        EXPECT_EQ(GameViewBase::m_GlobalInfo.m_iUserID, kOwnId);
        EXPECT_EQ(view()->GetNewbieGuideLayer(), nullptr);
        EXPECT_EQ(view()->getChildByName(VuduPlus_GameView::kSkipName), nullptr);
        EXPECT_EQ(model()->m_cNewbieGuide, 0);
        EXPECT_NE(view()->GetHandLayer(), nullptr) << "the game layers are back for the real table";
        EXPECT_TRUE(view()->GetBasePointText()->getParent()->isVisible());
        for (int seat = 0; seat < 4; ++seat)
            EXPECT_EQ(view()->GetPlayerInfo(seat), nullptr) << seat;
        host.stepSeconds(0.5);
        ASSERT_TRUE(server.main().waitForFrames(1, 5.0));
        // The first message must be the login request, so nothing from the guide may have been
        // sent to the server ahead of it.
        EXPECT_EQ(eng::test::gameMessageId(server.mainMessages()[0]), eng::test::GameTestServer::kAuthenReq);
    }

    // Every setting written through the hook, in call order and with repeats. The key is copied
    // into a string, so it outlives the call.
    std::vector<std::pair<std::string, int>> stored;
    // Holds a reference of its own, so the layer can still be asked about its state after the view
    // has let go of it.
    eng::RefPtr<VuduPlus_NewbieGuideLayer> guide;
};

} // namespace

// The guide played by taps from the first panel to the real table: one card fits at each own
// turn, the draw at step 9 comes by itself, the VUDU's shape is the triangle, and every raise of
// the message lock is released before the player moves.
TEST_F(VuduPlusNewbieGuideTest, PlayedByTapsItEndsAtARealTable)
{
    ASSERT_NO_FATAL_FAILURE(startGuide());
    // The mark is already there when the guide has just opened, before a card is played, so a
    // guide broken off halfway counts as done too.
    EXPECT_TRUE(storedGuideDone());
    auto* skip = view()->getChildByName(VuduPlus_GameView::kSkipName);
    ASSERT_NE(skip, nullptr);
    EXPECT_EQ(skip->getLocalZOrder(), VuduPlus_GameView::kGuideLayerZ);
    EXPECT_EQ(guide->getLocalZOrder(), VuduPlus_GameView::kGuideLayerZ);
    EXPECT_FALSE(view()->GetBasePointText()->getParent()->isVisible());
    ASSERT_NE(view()->GetCardRecordLayer(), nullptr);
    EXPECT_FALSE(view()->GetCardRecordLayer()->isVisible()) << "the guide hides the card record";
    EXPECT_TRUE(view()->GetGuideMask()->isVisible());
    EXPECT_TRUE(guide->GetCenterPanel()->isVisible());
    EXPECT_EQ(guide->GetCenterText(1)->getString(), GuideText(2));
    EXPECT_EQ(guide->GetCenterText(2)->getString(), GuideText(3));
    EXPECT_EQ(guide->GetCenterText(3)->getString(), GuideText(6));
    EXPECT_FALSE(guide->GetCenterButton()->isVisible());
    EXPECT_EQ(model()->m_iTableState, QZA_TableInfo::TABLE_PLAYING);
    EXPECT_EQ(model()->m_iMyServerPos, 1);
    for (int seat = 0; seat < 4; ++seat) {
        ASSERT_NE(view()->GetPlayerInfo(seat), nullptr) << seat;
        const QZA_PlayerNode* player = model()->GetClientPlayer(seat);
        ASSERT_NE(player, nullptr) << seat;
        // The three robots share the id 101, so a player other than the own one can be told apart
        // by seat but not by id.
        EXPECT_EQ(player->iUserID, seat == 1 ? kOwnId : 101) << seat;
        if (seat != 1) {
            EXPECT_STREQ(player->szNickName, "Robot");
        }
    }

    // 2.9 s is just below the panel's 3 s, so a panel that closes early is caught.
    host.stepSeconds(2.9);
    EXPECT_EQ(model()->m_iGuideStep, 0) << "the first panel stays 3 s";
    std::vector<std::pair<int, signed char>> moves;
    bool drew = false;
    bool chose = false;
    // The shape each fed play of another seat leaves on the table, by the step it leads to.
    std::map<int, int> shapes;
    bool allClearSeen = false;
    // The button is hidden on the first panel and appears on the last, which makes it the end mark
    // of the whole run. The limit of 30000 frames only stops a guide that hangs; the checks after
    // the loop then fail.
    for (int frame = 0; frame < 30000 && !guide->GetCenterButton()->isVisible(); ++frame) {
        const int step = model()->m_iGuideStep;
        if (step == 1) {
            eng::Node* bomb = view()->GetCardRecordLayer()->GetMarker(84);
            EXPECT_TRUE(bomb && bomb->isVisible()) << "the guide's deal leaves the record alone";
        }
        // Only the first frame seen at each of these steps is recorded, through the count() test,
        // so a shape that changes later within the step does not replace the one the play left.
        if ((step == 4 || step == 5 || step == 7 || step == 8 || step == 9 || step == 12 || step == 13) &&
            !shapes.count(step))
            shapes[step] = model()->m_cNowColor;
        // Input is tried on every sixth frame only, which leaves the game frames to react in
        // between. The chose flag prevents a second tap while the selector is still on its way
        // out.
        if (frame % 6 == 0 && view()->getChildByName(VuduPlus_GameView::kSelectName) && !chose) {
            EXPECT_EQ(model()->m_iGuideStep, 14) << "the shape is asked after the last own card";
            ASSERT_TRUE(host.tapNode(std::string(VuduPlus_GameView::kSelectName) + "/btnColor_4", view()));
            chose = true;
        }
        if (frame % 6 == 0 && ownTurnSettled()) {
            const std::vector<signed char> cards = playable();
            if (model()->m_iGuideStep == 9) {
                // At step 9 the loop taps nothing, so reaching step 10 proves that the draw
                // happened without the player.
                EXPECT_TRUE(cards.empty()) << "nothing answers the pick-two stack";
            } else if (!cards.empty()) {
                EXPECT_EQ(cards.size(), 1u) << "step " << model()->m_iGuideStep;
                // The tallies count over the whole run, so a lock raised at an earlier step and
                // never released still shows here, even if the current lock count has been set
                // back to 0.
                const GameViewBase::LockTally& tally = GameViewBase::GetLockTally();
                EXPECT_EQ(tally.raised, tally.released) << "step " << model()->m_iGuideStep;
                moves.emplace_back(model()->m_iGuideStep, cards[0]);
                ASSERT_NO_FATAL_FAILURE(tapOwnCard(cards[0]));
            }
        }
        if (model()->m_iGuideStep == 10)
            drew = true;
        // The all-clear node exists only for a while, so it is looked for on every frame and the
        // guide's parts are checked at its first sight.
        if (!allClearSeen && view()->GetEffectLayer() &&
            view()->GetEffectLayer()->getChildByName(ns_vudu_plus::VuduPlus_EffectLayer::kAllClearNode)) {
            allClearSeen = true;
            EXPECT_FALSE(guide->GetRole()->isVisible()) << "the all-clear hides the guide's bubble";
            EXPECT_FALSE(guide->GetMask()->isVisible());
            EXPECT_FALSE(guide->GetCenterPanel()->isVisible());
        }
        host.step();
    }
    // The all-clear is the guide's own end of the match.
    EXPECT_EQ(moves, (std::vector<std::pair<int, signed char>>{{1, 84}, {5, 6}, {13, 71}}));
    EXPECT_TRUE(drew);
    EXPECT_TRUE(allClearSeen);
    EXPECT_TRUE(chose) << "the own VUDU with cards left asks for its shape";
    // These are plays of the other seats, which name no shape. An own choice of shape comes only
    // after step 13, so it cannot appear in this map.
    EXPECT_EQ(shapes, (std::map<int, int>{{4, 0}, {5, 0}, {7, 0}, {8, 0}, {9, 0}, {12, 0}, {13, 0}}))
        << "a fed play that names no shape carries 0";
    ASSERT_TRUE(atFinalPanel());
    EXPECT_TRUE(guide->GetMask()->isVisible());
    EXPECT_TRUE(guide->GetCenterPanel()->isVisible());
    EXPECT_EQ(guide->GetCenterText(1)->getString(), GuideText(20));
    EXPECT_EQ(guide->GetCenterText(2)->getString(), GuideText(9));
    EXPECT_EQ(guide->GetCenterText(3)->getString(), GuideText(21));
    ASSERT_NE(guide->GetCenterButtonLabel(), nullptr);
    EXPECT_EQ(guide->GetCenterButtonLabel()->getString(), GuideText(17));
    EXPECT_EQ(view()->GetHandLayer(), nullptr) << "the guide's table is cleared";
    EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, 0);

    // The panel waits for the button however long it takes.
    host.stepSeconds(3);
    // Three more seconds must not move the step or end guide mode, so no timer may press on behind
    // the panel.
    EXPECT_EQ(model()->m_iGuideStep, 14);
    EXPECT_TRUE(GameViewBase::m_GlobalInfo.m_bNewbieGuide);
    ASSERT_NO_FATAL_FAILURE(expectRealTable());
}

// The skip at the first own turn: the last panel at once, the table cleared, the panel waiting
// for its button (the check repeats every 0.5 s), then the move to the real table.
TEST_F(VuduPlusNewbieGuideTest, SkippingAtTheFirstTurnShowsTheLastPanel)
{
    ASSERT_NO_FATAL_FAILURE(startGuide());
    // Waits for a moment when a move is possible, so the skip breaks into a running script with a
    // hand on the table.
    ASSERT_TRUE(host.runUntil([] { return model()->m_iGuideStep == 1 && ownTurnSettled(); }, 600));
    for (int seat : {0, 2, 3}) {
        EXPECT_FALSE(view()->GetPlayerInfo(seat)->GetMoneyBg()->isVisible()) << "no money in the guide, seat " << seat;
    }
    EXPECT_EQ(view()->GetHandLayer()->getLocalZOrder(), 110) << "the hand stands above the mask";
    EXPECT_TRUE(guide->GetRole()->isVisible());
    EXPECT_EQ(guide->GetDesc(0)->getString(), GuideText(4));
    EXPECT_EQ(guide->GetDesc(1)->getString(), GuideText(5));

    auto* skip = dynamic_cast<eng::ui::Widget*>(view()->getChildByName(VuduPlus_GameView::kSkipName));
    ASSERT_NE(skip, nullptr);
    ASSERT_TRUE(host.click(skip));
    // The script jumps from step 1 straight to 14. The skip button is removed along with the
    // table, so it cannot be used twice, and a lock the broken-off script held must be given back.
    EXPECT_EQ(model()->m_iGuideStep, 14);
    EXPECT_EQ(view()->GetHandLayer(), nullptr);
    EXPECT_EQ(view()->getChildByName(VuduPlus_GameView::kSkipName), nullptr);
    EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, 0);
    EXPECT_FALSE(guide->GetRole()->isVisible());
    EXPECT_TRUE(guide->GetCenterPanel()->isVisible());
    EXPECT_TRUE(guide->GetCenterButton()->isVisible());
    EXPECT_EQ(guide->GetCenterText(1)->getString(), GuideText(20));
    EXPECT_EQ(guide->GetCenterText(1)->getTextColor(), eng::Color4B(59, 94, 207, 255));
    EXPECT_NE(guide->GetCenterButton()->getChildByName(VuduPlus_NewbieGuideLayer::kPointingHandName), nullptr);

    // Five seconds give any delayed step of the script time to run. One that was not cancelled
    // would change the step or bring the hand layer back.
    host.stepSeconds(5);
    EXPECT_EQ(model()->m_iGuideStep, 14) << "no timer of the script runs on";
    EXPECT_TRUE(GameViewBase::m_GlobalInfo.m_bNewbieGuide);
    EXPECT_EQ(view()->GetHandLayer(), nullptr);
    ASSERT_NO_FATAL_FAILURE(expectRealTable());
}

namespace {

// Opens the guide layer without a game view or server, so its parts can be checked without the
// script's timing. The step the layer acts on comes from the fixture's info.
class VuduPlusNewbieGuideLayerTest : public vuduplus::VuduPlusFixture {
protected:
    VuduPlus_NewbieGuideLayer* open()
    {
        auto* layer = VuduPlus_NewbieGuideLayer::create();
        host.add(layer, 110);
        host.step();
        return layer;
    }
};

} // namespace

// What each mode of the centre layer shows: bubble, mask, centre panel.
TEST_F(VuduPlusNewbieGuideLayerTest, CenterModesShowTheirParts)
{
    VuduPlus_NewbieGuideLayer* layer = open();
    ASSERT_NE(layer->GetRole(), nullptr);
    ASSERT_NE(layer->GetDesc(2), nullptr);
    EXPECT_FALSE(layer->GetRole()->isVisible());
    EXPECT_FALSE(layer->GetMask()->isVisible());
    EXPECT_FALSE(layer->GetCenterPanel()->isVisible());
    EXPECT_EQ(layer->GetMask()->getLocalZOrder(), -1);
    struct Case {
        int mode;
        bool bubble, mask, panel;
    };
    // The order 1, 2, 0 makes each mode hide what the one before it showed: the bubble mode has to
    // clear mask and panel, and mode 0 has to clear the bubble.
    for (const Case& c : {Case{1, false, true, true}, Case{2, true, false, false}, Case{0, false, false, false}}) {
        layer->ShowCenterLayer(c.mode);
        EXPECT_EQ(layer->GetRole()->isVisible(), c.bubble) << c.mode;
        EXPECT_EQ(layer->GetMask()->isVisible(), c.mask) << c.mode;
        EXPECT_EQ(layer->GetCenterPanel()->isVisible(), c.panel) << c.mode;
    }
}

// The bubble slides in from x 586 and fades in over 0.2 s; the pair form hides the third line,
// the highlighted form sets the middle word in bold.
TEST_F(VuduPlusNewbieGuideLayerTest, TheBubbleSlidesInWithItsLines)
{
    VuduPlus_NewbieGuideLayer* layer = open();
    // The three-line form comes first so that the pair form after it has a visible third line to
    // hide.
    layer->showStepOneAni("one", "two", "three");
    EXPECT_TRUE(layer->GetDesc(2)->isVisible());
    EXPECT_EQ(layer->GetDesc(2)->getPosition(), eng::Vec2(187, 0));
    layer->showStepOneAni2("first", "second");
    EXPECT_TRUE(layer->GetRole()->isVisible());
    // No frame has passed since the call, so the start values, opacity 0 and x 586, must be set by
    // the call itself; otherwise the bubble would flash at its old place.
    EXPECT_EQ(layer->GetRole()->getOpacity(), 0);
    EXPECT_FLOAT_EQ(layer->GetRole()->getPositionX(), 586);
    EXPECT_EQ(layer->GetDesc(0)->getString(), "first");
    EXPECT_EQ(layer->GetDesc(0)->getPosition(), eng::Vec2(187, 40));
    EXPECT_EQ(layer->GetDesc(1)->getPosition(), eng::Vec2(187, 5));
    EXPECT_FALSE(layer->GetDesc(2)->isVisible());
    host.stepSeconds(0.3);
    EXPECT_FLOAT_EQ(layer->GetRole()->getPositionX(), 0);
    EXPECT_EQ(layer->GetRole()->getOpacity(), 255);

    layer->showStepOneAni3("Play", "VUDU", "now");
    EXPECT_EQ(layer->GetDesc(1)->getFontName(), VuduPlus_NewbieGuideLayer::kBoldFont);
    EXPECT_EQ(layer->GetDesc(1)->getTextColor(), eng::Color4B(59, 94, 207, 255));
    EXPECT_EQ(layer->GetDesc(0)->getTextColor(), eng::Color4B(48, 46, 140, 255));
    // In this form the first two texts share one line, at x 110 and 230 with y 40, while the pair
    // form puts them below each other at y 40 and 5. The third text has to be shown again after
    // the pair form hid it.
    EXPECT_EQ(layer->GetDesc(0)->getPosition(), eng::Vec2(110, 40));
    EXPECT_EQ(layer->GetDesc(1)->getPosition(), eng::Vec2(230, 40));
    EXPECT_TRUE(layer->GetDesc(2)->isVisible());
}

// The centre button finishes the guide only at its last step; before, it hands back to the bubble.
TEST_F(VuduPlusNewbieGuideLayerTest, TheCenterButtonFinishesOnlyAtTheLastStep)
{
    VuduPlus_NewbieGuideLayer* layer = open();
    // The two setters are opposites: two lines come with a button and without the third line,
    // three lines come without a button. Each has to undo the other's choice, as they are called
    // on the same layer.
    layer->SetCenterText("a", "b");
    EXPECT_TRUE(layer->GetCenterButton()->isVisible());
    EXPECT_FALSE(layer->GetCenterText(3)->isVisible());
    layer->SetCenterText2("a", "b", "c");
    EXPECT_FALSE(layer->GetCenterButton()->isVisible());
    EXPECT_TRUE(layer->GetCenterText(3)->isVisible());
    layer->SetCenterBtnTxt("Go");
    layer->ShowCenterLayer(VuduPlus_NewbieGuideLayer::kShowCenter);
    // Step 5 stands for a point before the end. The click there must only swap the panel for the
    // bubble, leaving IsFinished false so that the script can go on.
    info->m_iGuideStep = 5;
    host.step();
    ASSERT_TRUE(host.click(layer->GetCenterButton()));
    EXPECT_FALSE(layer->IsFinished());
    EXPECT_TRUE(layer->GetRole()->isVisible());
    EXPECT_FALSE(layer->GetMask()->isVisible());

    // The first click closed the panel, so it has to be shown again before the same button can be
    // tried at step 14.
    layer->ShowCenterLayer(VuduPlus_NewbieGuideLayer::kShowCenter);
    info->m_iGuideStep = 14;
    host.step();
    ASSERT_TRUE(host.click(layer->GetCenterButton()));
    EXPECT_TRUE(layer->IsFinished());
    EXPECT_FALSE(layer->GetRole()->isVisible());
    EXPECT_FALSE(layer->GetCenterPanel()->isVisible());
}
