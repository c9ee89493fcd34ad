/*
 * Drives small on-screen widgets through a simulated host and checks what a player would see or
 * trigger: word tips, sticker faces, the score bar, the draw and resign dialogs and the award box.
 * A test configures a widget, attaches it to a layer or the host's scene, moves time on with step
 * or stepSeconds, then reads nodes, recorded calls or the log. The dialogs and the award box are
 * given their data before they enter the scene. The word tip is a shared instance and the texts of
 * game 103 sit in a shared store, so the fixture's destructor resets both after a test.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/2d/Label.h"
#include "engine/2d/ParticleSystem.h"
#include "engine/2d/ProgressTimer.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/base/Ref.h"
#include "engine/spine/AnimationState.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TextBMFont.h"
#include "framework/BaseGlobal.h"
#include "framework/QZGameBaseText.h"
#include "framework/QZGameText.h"
#include "framework/TKGameLayer.h"
#include "games/battle_ship/Chip_ChessFace.h"
#include "games/battle_ship/Chip_GameProgress.h"
#include "games/battle_ship/Chip_GameTip.h"
#include "games/battle_ship/Chip_GameWordTips.h"
#include "games/battle_ship/Chip_ResultAward.h"
#include "scene/SkeletonAnimationExtends.h"
#include "support/FileFixtures.h"
#include "support/Recorders.h"
#include "tests/games/battle_ship/ChipScreenFixture.h"

namespace chipscreens {
namespace {

using namespace ns_battle_ship;

// Measures with the engine's own label, so the expected box sizes follow the font metrics of the
// machine running the test instead of fixed pixel numbers.
float lineHeight(const std::string& text, float size)
{
    return eng::Label::createWithSystemFont(text, "Arial", size)->getContentSize().height;
}
float lineWidth(const std::string& text, float size)
{
    return eng::Label::createWithSystemFont(text, "Arial", size)->getContentSize().width;
}
// Reads the animation on track 0. A null skeleton or an idle track gives an empty string, so a
// comparison with a real name fails normally instead of crashing the test.
std::string playing(eng::spine::SkeletonAnimation* ani)
{
    eng::spine::TrackEntry* entry = ani ? ani->getCurrent(0) : nullptr;
    return entry ? entry->getAnimationName() : std::string();
}

// The view's answers to a dialog.
class AnsweringChip : public RecordingChip {
public:
    // Stores the answer as text, for example "select:3", so a test can compare the whole list and
    // also notice a missing or repeated answer.
    void CallBackSelectResult(int answer) override { calls.push_back("select:" + std::to_string(answer)); }
};

// Supplies the sprite frames, the texts of game 103 and a layer for the word tips to attach to.
// The layer sits in the host's scene, so its children receive frames and touches.
class ChipCallerWidgetsTest : public ChipScreenFixture {
protected:
    ChipCallerWidgetsTest()
    {
        eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("battle_game_ui2.plist");
        QZGameText::getInstance()->ReadGameText(103, 0);
        parent = TKGameLayer::create();
        host.add(parent, 5);
    }
    ~ChipCallerWidgetsTest() override
    {
        // A test may end with a tip still showing, as the modal one does with "next". Without this
        // call the shared tip would carry its parent and shield into the following test.
        tips()->CloseGameWordTips(false);
        QZGameText::getInstance()->ClearTextByGameID(103);
    }
    static Chip_GameWordTips* tips() { return Chip_GameWordTips::sharedGameWordTips(); }
    // Looks at direct children only and keeps their order, which lets the layout check treat index
    // i as line i of the tip.
    static std::vector<eng::Label*> labelsOf(eng::Node* node)
    {
        std::vector<eng::Label*> found;
        for (eng::Node* child : node->getChildren())
            if (auto* label = dynamic_cast<eng::Label*>(child))
                found.push_back(label);
        return found;
    }
    TKGameLayer* parent = nullptr;
};

// The marker "!@" splits the text into lines, and the widest line plus the margin of 120 sets the
// box width. The second case therefore measures "the longer line" and not the whole string.
TEST_F(ChipCallerWidgetsTest, WordTipBoxesAre120WiderThanTheirText)
{
    const float frameHeight = eng::SpriteFrameCache::getInstance()
                                  ->getSpriteFrameByName("battleship_game_prompt_bg_02.png")
                                  ->getOriginalSize()
                                  .height;
    struct Case {
        std::string text;
        std::string widest;
        GameWordTipsType type;
    };
    for (const Case& c : {Case{"Leave after this match", "Leave after this match", WORD_TIPS_TYPE0},
                          Case{"short!@the longer line", "the longer line", WORD_TIPS_TYPE0},
                          Case{"same look", "same look", WORD_TIPS_TYPE1}}) {
        SCOPED_TRACE(c.text);
        tips()->ShowGameWordTips(c.text.c_str(), c.type, parent, 2, eng::Vec2(), 120, nullptr, false);
        ASSERT_EQ(tips()->getParent(), parent);
        const float h = lineHeight(c.text, 28);
        const eng::Size box = tips()->GetBox()->getContentSize();
        EXPECT_NEAR(box.width, lineWidth(c.widest, 28) + 120, 1e-3);
        const std::vector<eng::Label*> lines = labelsOf(tips()->GetBox());
        // Half a line of padding above and below, one full line, and 1.05 lines for every further
        // one. With h = 40 and two lines this gives 40 + 40 + 42 = 122. The background frame's own
        // height is the lower limit for the box.
        const float g = 2 * 0.5f * h + h + 1.05f * h * float(lines.size() - 1);
        EXPECT_FLOAT_EQ(box.height, std::max(g, frameHeight));
        // When the frame is taller than the text needs, the spare height less 7.6 is shared out,
        // and half of it moves the lines down. With a frame of 150 and g = 122, d is 20.4 and the
        // first line sits 10.2 lower.
        const float d = frameHeight > g ? frameHeight - 7.6f - g : 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_NEAR(lines[i]->getPositionY(), box.height - 0.5f * h - 0.5f * d - 1.05f * h * float(i), 1e-3);
            EXPECT_EQ(lines[i]->getTextColor(), eng::Color4B(243, 248, 255, 255));
            EXPECT_EQ(lines[i]->getOpacity(), 200);
            EXPECT_FLOAT_EQ(lines[i]->getSystemFontSize(), 28) << "type 1 looks like type 0";
        }
        EXPECT_EQ(tips()->GetShield(), nullptr);
    }
    // Two seconds are asked for and 2.3 are run, which leaves room for the closing tick. Modal
    // tips behave differently, as the next test shows.
    tips()->ShowGameWordTips("gone", WORD_TIPS_TYPE0, parent, 2, eng::Vec2(), 120, nullptr, false);
    host.stepSeconds(2.3);
    EXPECT_EQ(tips()->getParent(), nullptr) << "a tip that is not modal closes after its seconds";
}

TEST_F(ChipCallerWidgetsTest, AModalTipStaysAndSwallowsTouchesUntilClosed)
{
    TKGameLayer* below = TKGameLayer::create();
    bool touched = false;
    // The button lies under the tip and serves as a probe: a touch that gets past the shield sets
    // the flag.
    eng::ui::Button* button = eng::ui::Button::create();
    button->setScale9Enabled(true);
    button->setContentSize(eng::Size(200, 200));
    button->setPosition(eng::Vec2(360, 640));
    button->addClickEventListener([&](eng::Ref*) { touched = true; });
    below->addChild(button);
    parent->addChild(below);
    tips()->ShowGameWordTips("Please wait", WORD_TIPS_TYPE0, parent, 2, eng::Vec2(), 120, nullptr, true);
    ASSERT_NE(tips()->GetShield(), nullptr);
    EXPECT_EQ(tips()->GetShield()->getContentSize(), eng::Size(1080, 1920));
    host.stepSeconds(3);
    EXPECT_EQ(tips()->getParent(), parent) << "still shown after 3 s";
    eng::test::LogRecorder log;
    host.tap(eng::Vec2(360, 640));
    EXPECT_FALSE(touched);
    EXPECT_TRUE(log.contains("Chip_GameWordTips::onClick"));
    tips()->CloseGameWordTips(false);
    EXPECT_EQ(tips()->getParent(), nullptr);
    // The same tap now reaches the button. This shows that the earlier silence came from the
    // shield and not from a badly placed button.
    host.tap(eng::Vec2(360, 640));
    EXPECT_TRUE(touched);

    // This layer is not attached to the scene. Showing a modal tip on it and then another on the
    // visible layer must move the shared instance over without stacking a second shield.
    TKGameLayer* offScreen = TKGameLayer::create();
    tips()->ShowGameWordTips("lost", WORD_TIPS_TYPE0, offScreen, 2, eng::Vec2(), 120, nullptr, true);
    tips()->ShowGameWordTips("next", WORD_TIPS_TYPE0, parent, 2, eng::Vec2(), 120, nullptr, true);
    EXPECT_EQ(eng::test::findAll(tips(), Chip_GameWordTips::kShieldName).size(), 1u) << "one shield";
}

// A modal tip counts on until its seconds reach 0 or less; a plain one closes below 0.005.
TEST_F(ChipCallerWidgetsTest, AModalTipCountsToZeroOrBelowBeforeItsClockStops)
{
    struct Case {
        bool modal;
        float afterOne, afterTwo, afterThree;
        bool shown; // after two seconds
    };
    for (const Case& c : {Case{true, 0.003f, -0.997f, -0.997f, true}, Case{false, 0.003f, 0.003f, 0.003f, false}}) {
        SCOPED_TRACE(c.modal ? "modal" : "plain");
        tips()->ShowGameWordTips("Please wait", WORD_TIPS_TYPE0, parent, 1.003f, eng::Vec2(), 120, nullptr, c.modal);
        // Slightly more than a second per step, so each of the three steps contains exactly one
        // tick: they end at 1.05, 2.10 and 3.15 s.
        host.stepSeconds(1.05);
        EXPECT_NEAR(tips()->GetSecondsLeft(), c.afterOne, 1e-4);
        host.stepSeconds(1.05);
        EXPECT_NEAR(tips()->GetSecondsLeft(), c.afterTwo, 1e-4) << "one more second counted";
        EXPECT_EQ(tips()->getParent() == parent, c.shown);
        host.stepSeconds(1.05);
        EXPECT_NEAR(tips()->GetSecondsLeft(), c.afterThree, 1e-4) << "the clock has stopped";
        EXPECT_EQ(tips()->getParent() == parent, c.shown) << "a modal tip stays until it is closed";
        // The plain tip has already closed by now, so this call must also cope with a tip that has
        // no parent. It gives the next case a fresh start.
        tips()->CloseGameWordTips(false);
    }
}

TEST_F(ChipCallerWidgetsTest, StickerFacesPickKingOrQueenAndTheirVoice)
{
    provideSounds({"reversi_capture_5_nv.mp3", "reversi_capture_5_nan.mp3", "reversi_capture_2_nan.mp3"});
    Chip_ChessFace* face = Chip_ChessFace::create();
    face->m_iSeat = 0;
    host.add(face);
    ASSERT_NE(face->GetFace(), nullptr);
    // The face exists as soon as the widget is in the scene but stays hidden until a valid row is
    // shown.
    EXPECT_FALSE(face->GetFace()->isVisible());
    struct Case {
        int index;
        bool male;
        std::string animation;
        std::string voice; // "" for none
    };
    // The same row 3 gives the queen or the king depending on the player, each with a voice of its
    // own. Row 7 shows that the queen's winning row borrows a file from the "nan" set.
    const Case cases[] = {{3, false, "queen_jusang", "reversi_capture_5_nv.mp3"},
                          {3, true, "king_jusang", "reversi_capture_5_nan.mp3"},
                          {7, false, "queen_deyi_win", "reversi_capture_2_nan.mp3"},
                          {8, true, "king_jusang_win", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.animation);
        // Emptying the seat first keeps the male player of an earlier case out of the next one.
        // The queen cases run with nobody seated again.
        unseat(0);
        if (c.male)
            seat(1, 2, "Rival");
        // A new recorder per case, so the count of one sound covers this ShowFace alone.
        eng::test::AudioRecorder audio;
        face->ShowFace(c.index);
        host.stepSeconds(0.2);
        EXPECT_TRUE(face->GetFace()->isVisible());
        EXPECT_EQ(playing(face->GetFace()), c.animation);
        EXPECT_EQ(playing(face->GetFrame(0)), "kuang1");
        EXPECT_EQ(playing(face->GetFrame(1)), "kuang2");
        const std::vector<std::string> played = sounds(audio);
        if (c.voice.empty()) {
            EXPECT_TRUE(played.empty()) << "the king's won rows have no voice";
        } else {
            ASSERT_EQ(played.size(), 1u);
            EXPECT_NE(played[0].find(c.voice), std::string::npos);
        }
    }
    eng::test::LogRecorder log;
    face->ShowFace(11);
    face->ShowFace(0);
    EXPECT_TRUE(log.contains("ShowFace index [11]"));
    // This name is left over from the last case of the table, which proves that neither call
    // replaced the animation. If the table's last row changes, this expectation must change with
    // it.
    EXPECT_EQ(playing(face->GetFace()), "king_jusang_win") << "rows outside 1..10 show nothing";
}

// The halves are the telling values: rounding to even would give 2 and -2, and adding 0.5 before
// truncating would give -2 for -2.5.
TEST_F(ChipCallerWidgetsTest, CheckNumRoundsHalvesAwayFromZero)
{
    EXPECT_EQ(CheckNum(2.5), 3);
    EXPECT_EQ(CheckNum(-2.5), -3);
    EXPECT_EQ(CheckNum(2.49), 2);
    EXPECT_EQ(CheckNum(0), 0);
}

TEST_F(ChipCallerWidgetsTest, TheProgressBarSharesTheTotalBetweenItsSides)
{
    Chip_GameProgress* bar = Chip_GameProgress::create();
    host.add(bar);
    ASSERT_NE(bar->GetBar(0), nullptr);
    ASSERT_NE(bar->GetNumber(1), nullptr);
    EXPECT_FALSE(bar->IsLeftBlue()) << "entering makes the left side red";
    EXPECT_EQ(bar->GetNumber(0)->getFntFile(), "fnt/reversi_game_num_jd_red.fnt");
    // The right bar is the left one mirrored, so its percentage grows from the right end towards
    // the middle.
    EXPECT_FLOAT_EQ(bar->GetBar(1)->getScaleX(), -1);
    host.stepSeconds(0.3);
    EXPECT_FLOAT_EQ(bar->GetBar(0)->getPercentage(), 50);
    EXPECT_EQ(bar->GetNumber(0)->getString(), "2");

    // Three against one is 3 / 4 = 75 % on the left and 25 % on the right. The bar glides there
    // from 50 %, so a reading after 0.1 s lies in between and one after 0.3 s is exact.
    bar->SetPercent(3, 1);
    host.stepSeconds(0.1);
    EXPECT_GT(bar->GetBar(0)->getPercentage(), 50);
    EXPECT_LT(bar->GetBar(0)->getPercentage(), 75);
    host.stepSeconds(0.2);
    EXPECT_FLOAT_EQ(bar->GetBar(0)->getPercentage(), 75);
    EXPECT_FLOAT_EQ(bar->GetBar(1)->getPercentage(), 25);
    // The numbers are read one frame after the bars have settled.
    host.step();
    EXPECT_EQ(bar->GetNumber(0)->getString(), "3");
    EXPECT_EQ(bar->GetNumber(1)->getString(), "1");
    const float w = bar->GetBar(0)->getContentSize().width;
    ASSERT_GT(w, 0);
    // The bar's origin is its centre, so the left end is at -w / 2. For w = 400 the front is at
    // -200 + 300 = 100, and the left number, centred in its part, is at (-200 + 100) / 2 = -50.
    // The right spark comes out at 200 - 100 = 100, so both sparks meet at the same point.
    const float front = -w / 2 + w * 0.75f;
    EXPECT_NEAR(bar->GetSpark(0)->getPositionX(), front, 1e-3);
    EXPECT_NEAR(bar->GetLight()->getPositionX(), front, 1e-3);
    EXPECT_NEAR(bar->GetNumber(0)->getPositionX(), (-w / 2 + front) / 2, 1e-3);
    EXPECT_NEAR(bar->GetSpark(1)->getPositionX(), w / 2 - w * 0.25f, 1e-3);

    bar->SetLeftBlue(true);
    EXPECT_EQ(bar->GetNumber(0)->getFntFile(), "fnt/reversi_game_num_jd_blue.fnt");
    EXPECT_FLOAT_EQ(bar->GetSpark(1)->getScaleX(), -1) << "the right spark is mirrored";
    // There is no total to share here, so both sides are expected to be empty. No frame runs
    // before the check, which rules out a glide like the one above.
    bar->SetPercent(0, 0);
    EXPECT_FLOAT_EQ(bar->GetBar(0)->getPercentage(), 0) << "at once";
    EXPECT_FLOAT_EQ(bar->GetBar(1)->getPercentage(), 0);
}

TEST_F(ChipCallerWidgetsTest, ADrawOfferIsRefusedWhenItsCountdownRunsOut)
{
    AnsweringChip answers;
    // The name carries printf conversions on purpose. If it were used as part of a format string,
    // they would be interpreted instead of printed.
    seat(1, 2, "%s%n-Rival-with-a-long-name");
    // A question line of its own: the shipped lines 21 and 22 are pages of the rules window.
    QZGameText::getInstance()->ClearTextByGameID(103);
    std::string table;
    for (int n = 1; n <= 20; ++n)
        table += "t" + std::to_string(n) + "\n";
    eng::test::writeText(host.writableFile("game_text_103.conf"), table + "%s offers a draw. Do you agree?\n");
    QZGameText::getInstance()->ReadText(host.writableFile("game_text_103.conf").c_str(), 103);
    Chip_GameTip* offer = Chip_GameTip::create();
    eng::RefPtr<Chip_GameTip> heldOffer(offer); // read after it leaves the scene
    offer->initGameResult(&answers, Chip_GameTip::DRAW_OFFERED, 10);
    host.add(offer);
    ASSERT_NE(offer->GetPanel(), nullptr);
    const std::string text = QZGameText::getInstance()->GetTextString(103, 21);
    ASSERT_NE(text.find("%s"), std::string::npos);
    // The name is cut to its first 12 characters before it goes into the question: "%s%n-Rival-w".
    EXPECT_EQ(offer->GetText(), Chip_GameTip::DrawOfferText(text, "%s%n-Rival-w"));
    EXPECT_NE(offer->GetText().find("%s%n-Rival-w offers"), std::string::npos) << "the name goes in literally";
    EXPECT_NE(eng::test::findOne(offer->GetPanel(), "tongYiQiuHeN"), nullptr);
    // With 10 s to answer, nothing may be reported at 9.5 s. At 10.1 s the offer has answered 3 by
    // itself and left the scene.
    host.stepSeconds(9.5);
    EXPECT_TRUE(answers.calls.empty());
    EXPECT_EQ(offer->getParent(), host.scene());
    host.stepSeconds(0.6);
    EXPECT_EQ(answers.calls, std::vector<std::string>{"select:3"});
    EXPECT_EQ(offer->getParent(), nullptr);
}

TEST_F(ChipCallerWidgetsTest, TheResignQuestionWaitsForAButton)
{
    AnsweringChip answers;
    Chip_GameTip* resign = Chip_GameTip::create();
    eng::RefPtr<Chip_GameTip> heldResign(resign); // read after it leaves the scene
    // The 5 s passed here have no effect for this kind: the dialog is still open after 8 s, unlike
    // a draw offer.
    resign->initGameResult(&answers, Chip_GameTip::RESIGN, 5);
    host.add(resign);
    EXPECT_EQ(resign->GetText(), QZGameText::getInstance()->GetTextString(103, 22));
    host.stepSeconds(8);
    EXPECT_EQ(resign->getParent(), host.scene()) << "a resign question stays open";
    auto* no = dynamic_cast<eng::ui::Button*>(eng::test::findOne(resign->GetPanel(), "renShuN"));
    auto* yes = dynamic_cast<eng::ui::Button*>(eng::test::findOne(resign->GetPanel(), "renShuY"));
    ASSERT_TRUE(no && yes);
    EXPECT_GT(no->getPositionX(), yes->getPositionX()) << "the refusing button on the right";
    EXPECT_TRUE(host.click(no));
    EXPECT_TRUE(answers.calls.empty()) << "refusing to resign reports nothing";
    EXPECT_EQ(resign->getParent(), nullptr);

    Chip_GameTip* again = Chip_GameTip::create();
    again->initGameResult(&answers, Chip_GameTip::RESIGN, 0);
    host.add(again);
    host.step();
    EXPECT_TRUE(host.click(dynamic_cast<eng::ui::Button*>(eng::test::findOne(again->GetPanel(), "renShuY"))));
    // The list was still empty after the refusal, so comparing it whole proves that the confirming
    // button reported 0 exactly once.
    EXPECT_EQ(answers.calls, std::vector<std::string>{"select:0"});

    eng::test::LogRecorder log;
    Chip_GameTip* other = Chip_GameTip::create();
    other->initGameResult(&answers, 3, 5);
    host.add(other);
    EXPECT_TRUE(log.contains("Chip_GameTip kind [3]"));
    EXPECT_EQ(other->GetPanel(), nullptr) << "kinds other than 0 and 2 show nothing";
}

TEST_F(ChipCallerWidgetsTest, TheAwardBoxBurstsIntoTheRewardsAndClosesOnlyAfterThreeSeconds)
{
    Chip_ResultAward* nothing = Chip_ResultAward::create();
    nothing->SetInfo(0, 0, 0.5f);
    host.add(nothing);
    EXPECT_EQ(nothing->getParent(), nullptr) << "0 and 0 removes itself";

    // The texts cover the ticket and coin labels. firstNumber is empty for the coin case because
    // that label is compared with the result of GetMonyString instead.
    struct Case {
        int coins, tickets;
        std::string cx;
        std::string firstNumber, secondNumber;
    };
    const Case cases[] = {{0, 5, "jiangli_cx_1", "5", ""}, {12000000, 3, "jiangli_cx_2", "", "3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cx);
        Chip_ResultAward* award = Chip_ResultAward::create();
        eng::RefPtr<Chip_ResultAward> held(award); // read after it leaves the scene
        award->SetInfo(c.coins, c.tickets, 0.5f);
        host.add(award, 10);
        ASSERT_NE(award->GetBox(), nullptr);
        EXPECT_FALSE(award->GetBox()->isVisible());
        host.stepSeconds(0.4);
        EXPECT_FALSE(award->GetBox()->isVisible()) << "hidden until the delay has passed";
        EXPECT_FALSE(award->GetBackground()->isVisible());
        host.stepSeconds(0.2);
        EXPECT_TRUE(award->GetBox()->isVisible());
        EXPECT_TRUE(award->GetBackground()->isVisible());
        EXPECT_EQ(award->GetBurst(), nullptr);
        // The recorder has to exist before the step in which the box's animation raises its event,
        // or the line would be missed.
        eng::test::LogRecorder log;
        host.stepSeconds(1.0);
        EXPECT_TRUE(log.contains("wolf event = baojiang"));
        ASSERT_NE(award->GetBurst(), nullptr);
        EXPECT_EQ(playing(award->GetBurst()), c.cx);
        const std::vector<eng::Node*> numbers = eng::test::findAll(award->GetBurst(), "number");
        if (c.coins == 0) {
            ASSERT_EQ(numbers.size(), 1u);
            EXPECT_NE(eng::test::findOne(award->GetBurst(), "JA_result_quan.png"), nullptr);
            EXPECT_EQ(dynamic_cast<eng::Label*>(numbers[0])->getString(), c.firstNumber);
            EXPECT_EQ(award->GetBurst()->getChildrenCount(), 2u) << "tickets alone take the first pair";
        } else {
            ASSERT_EQ(numbers.size(), 2u);
            EXPECT_EQ(dynamic_cast<eng::Label*>(numbers[0])->getString(), BaseGlobal::GetMonyString(12000000, 2, false));
            EXPECT_EQ(dynamic_cast<eng::Label*>(numbers[1])->getString(), c.secondNumber);
        }
        auto* cover = dynamic_cast<eng::ui::Button*>(award->getChildByName("cover"));
        ASSERT_NE(cover, nullptr);
        // About 1.6 s have passed since the award was added, so this click is ignored. The next
        // one comes at 3.1 s and closes it. The three seconds thus run from entering the scene and
        // not from the box appearing at 0.5 s, which would end at 3.5 s.
        host.click(cover);
        EXPECT_EQ(award->getParent(), host.scene()) << "no close in the first 3 s";
        host.stepSeconds(1.5);
        host.click(cover);
        EXPECT_EQ(award->getParent(), nullptr);
    }
    Chip_ResultAward* left = Chip_ResultAward::create();
    eng::RefPtr<Chip_ResultAward> heldLeft(left); // read after it leaves the scene
    // No delay and no click: the award has to leave by its own timer.
    left->SetInfo(100, 0, 0);
    host.add(left);
    host.stepSeconds(7.1);
    EXPECT_EQ(left->getParent(), nullptr) << "gone after 7 s at the latest";
}

} // namespace
} // namespace chipscreens
