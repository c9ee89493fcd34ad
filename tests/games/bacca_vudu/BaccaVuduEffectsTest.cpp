// The banker's countdown and the effects layer's panels on the running screen.
#include "BaccaViewFixture.h"

#include "engine/2d/Label.h"
#include "engine/files/Files.h"
#include "games/bacca_vudu/BaccaVuduCards.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TextBMFont.h"
#include "framework/AudioMgr.h"
#include "support/FileFixtures.h"

using namespace baccaview;

namespace {

// Names both the file the music test writes to the writable folder and the track it plays. The two
// match only through the search path added before playMusic.
constexpr const char* kMusic = "audio/baccavudu_game_bgm.mp3";

// Gives "?" for a null node or one that is not a Text, so a wrong node fails the string comparison
// instead of crashing the test.
std::string Shown(eng::Node* node)
{
    auto* text = dynamic_cast<eng::ui::Text*>(node);
    return text ? text->getString() : "?";
}

} // namespace

// Sets each phase in the room first and then passes it to the banker with the seconds to count.
// The ticks come from direct OnTimer calls, so no time has to pass.
TEST_F(BaccaViewTest, TheBankersCountdownShowsTheWordDotsAndTime)
{
    ASSERT_NO_FATAL_FAILURE(enter());
    ns_bacca_vudu::BaccaVuduBanker* banker = view->GetBanker();
    room()->SetState(1);
    banker->ChangeState(1, 15);
    EXPECT_TRUE(banker->GetWordBoard()->isVisible());
    const std::string word = QZGameText::getInstance()->GetTextString(kGameId, 2);
    EXPECT_EQ(Shown(banker->GetWordLabel()), word + "...");
    EXPECT_EQ(Shown(banker->GetTimeLabel()), "15");
    EXPECT_EQ(banker->GetTimeLabel()->getPositionX(), 20.5f);
    EXPECT_TRUE(banker->GetHintBubble()->isVisible()); // the first betting phase
    // The label starts with three dots, so the first tick wraps round to one and the third is back
    // at three.
    const std::vector<std::string> dots = {".", "..", "..."};
    for (int tick = 0; tick < 3; ++tick) {
        banker->OnTimer(ns_bacca_vudu::BaccaVuduBanker::kCountdownTimer);
        EXPECT_EQ(Shown(banker->GetWordLabel()), word + dots[static_cast<std::size_t>(tick)]) << tick;
    }
    // Each tick also takes a second off: 15 less the three ticks above.
    EXPECT_EQ(Shown(banker->GetTimeLabel()), "12");
    banker->ChangeBetTipsState(2);
    EXPECT_FALSE(banker->GetHintBubble()->isVisible());
    room()->SetState(2);
    banker->ChangeState(2, 11);
    // The x depends on the number shown: 11 sits at 18.5, while 15 before it and 10 after the next
    // tick sit at 20.5.
    EXPECT_EQ(banker->GetTimeLabel()->getPositionX(), 18.5f);
    banker->OnTimer(ns_bacca_vudu::BaccaVuduBanker::kCountdownTimer);
    EXPECT_EQ(banker->GetTimeLabel()->getPositionX(), 20.5f);
    room()->SetState(1);
    banker->ChangeState(1, 0);
    banker->ChangeBetTipsState(1); // bets every round: no second bubble
    EXPECT_FALSE(banker->GetHintBubble()->isVisible());
    // The same call that left the bubble hidden a moment ago shows it once the room counts six
    // rounds without a bet.
    room()->m_iRoundsNoBet = 6;
    banker->ChangeBetTipsState(1);
    EXPECT_TRUE(banker->GetHintBubble()->isVisible());
    banker->ChangeState(0, 0);
    EXPECT_FALSE(banker->GetWordBoard()->isVisible());
}

TEST_F(BaccaViewTest, TheFloatingAmountAndTheWaitingPanel)
{
    ASSERT_NO_FATAL_FAILURE(enter());
    ns_bacca_vudu::BaccaVuduEffectLayer* effects = view->GetEffects();
    struct Case {
        int64_t amount;
        eng::Color4B colour;
        std::string text;
    };
    // Zero is the edge case: it gets the plus sign of a win but the colour of a loss. Thousands
    // are shortened, so 2500 reads "+2.5K".
    for (const Case& c : {Case{-500, {194, 255, 253, 255}, "-500"}, Case{0, {194, 255, 253, 255}, "+0"},
                          Case{2500, {255, 244, 120, 255}, "+2.5K"}}) {
        SCOPED_TRACE(c.amount);
        effects->ShowFloatMoney(c.amount, eng::Vec2(100, 100));
        auto* label = dynamic_cast<eng::Label*>(effects->getChildByName("FloatMoney"));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), c.text);
        EXPECT_EQ(label->getTextColor().r, c.colour.r);
        EXPECT_EQ(label->getTextColor().g, c.colour.g);
        ASSERT_EQ(1u, label->getChildrenCount()); // the coin, beside this amount
        EXPECT_EQ(label->getChildren().at(0)->getPositionX(), label->getContentSize().width + 20);
        EXPECT_EQ(label->getPosition(), effects->convertToNodeSpace(eng::Vec2(100, 100)));
        // The label must be gone before the next case, which looks it up by the same name and
        // could otherwise read this one.
        play(1.6);
        EXPECT_EQ(effects->getChildByName("FloatMoney"), nullptr);
    }
    // A second amount while the first floats floats beside it; both go.
    auto floating = [&] {
        // The list is built afresh on each call, in child order, so the older amount comes first.
        // The pointers own nothing and must not be used once the labels have floated away.
        std::vector<eng::Label*> labels;
        for (eng::Node* child : effects->getChildren())
            if (child->getName() == "FloatMoney")
                labels.push_back(dynamic_cast<eng::Label*>(child));
        return labels;
    };
    effects->ShowFloatMoney(300, eng::Vec2(100, 100));
    // Half a second is short enough for the first amount to be still on screen when the second is
    // added.
    play(0.5);
    effects->ShowFloatMoney(-40000, eng::Vec2(200, 100));
    const std::vector<eng::Label*> both = floating();
    ASSERT_EQ(2u, both.size());
    EXPECT_EQ(both[0]->getString(), "+300");
    // The first amount has risen 70 above its starting height by now, which keeps the two apart.
    EXPECT_EQ(both[0]->getPositionY(), effects->convertToNodeSpace(eng::Vec2(100, 100)).y + 70);
    EXPECT_EQ(both[1]->getString(), "-40K");
    play(1.6);
    EXPECT_TRUE(floating().empty());
    effects->ShowNextRound(1);
    ASSERT_NE(effects->GetNextRoundSeconds(), nullptr);
    EXPECT_EQ(effects->GetNextRoundSeconds()->getPositionX(), 155.0f);
    play(1.1);
    EXPECT_EQ(effects->GetNextRoundSecondsLeft(), 0);
    // Running well past zero shows that the count stays at 0 and does not go negative. The panel
    // itself stays up until ShowNextRound(0) hides it.
    play(2.0);
    EXPECT_EQ(effects->GetNextRoundSecondsLeft(), 0); // the timer stopped
    EXPECT_TRUE(effects->GetNextRoundPanel()->isVisible());
    effects->ShowNextRound(0);
    EXPECT_FALSE(effects->GetNextRoundPanel()->isVisible());
}

TEST_F(BaccaViewTest, TheBigWinAmountRollsUpInSeventySteps)
{
    ASSERT_NO_FATAL_FAILURE(enter());
    ns_bacca_vudu::BaccaVuduEffectLayer* effects = view->GetEffects();
    effects->ShowWinResult(1000000);
    // A lead-in of 1/6 s, 70 steps at 30 a second (about 2.33 s) and 0.2 s of margin make 2.7 s in
    // all.
    play(1.0 / 6 + 70.0 / 30 + 0.2);
    EXPECT_EQ(effects->GetWinStep(), 70);
    // The last step must land on the exact amount, with no remainder lost in dividing it by 70.
    EXPECT_EQ(effects->GetWinLabel()->getString(), "1,000,000");
    ASSERT_TRUE(host.tapOn(effects->GetMask())); // the amount is complete: the tap closes
    EXPECT_EQ(effects->GetMask(), nullptr);
    EXPECT_EQ(effects->getChildByName("WinAni"), nullptr);
}

TEST_F(BaccaViewTest, ClearingTheBigWinResumesPausedMusicWithOrWithoutAPanel)
{
    ASSERT_NO_FATAL_FAILURE(enter());
    ASSERT_TRUE(eng::test::writeText(host.writableFile(kMusic), "ID3"));
    eng::Files::getInstance()->addSearchPath(host.writablePath());
    AudioMgr* audio = AudioMgr::getInstance();
    audio->playMusic(kMusic, true);
    // Playback need not start within the playMusic call, so the test waits for it; otherwise the
    // pause checked below would prove nothing.
    ASSERT_TRUE(host.runUntil([&] { return audio->isMusicPlaying(); }, 30));
    ns_bacca_vudu::BaccaVuduEffectLayer* effects = view->GetEffects();

    // The panel pauses the music; closing it resumes it.
    effects->ShowWinResult(500);
    EXPECT_FALSE(audio->isMusicPlaying());
    effects->ClearWinAni();
    EXPECT_TRUE(audio->isMusicPlaying());

    // Music paused by something else comes back at the next reset too.
    audio->pauseMusic();
    // Without this check, a pause that did nothing would let the next expectation pass although
    // nothing was resumed.
    ASSERT_FALSE(audio->isMusicPlaying());
    effects->ClearWinAni();
    EXPECT_TRUE(audio->isMusicPlaying());

    // With the music switched off nothing resumes.
    audio->pauseMusic();
    audio->SetMusicState(0);
    effects->ClearWinAni();
    EXPECT_FALSE(audio->isMusicPlaying());
    // The audio manager is a shared instance, so the music is switched on again for whatever runs
    // after this test.
    audio->SetMusicState(1);
}

// The fifth card's turn: it grows to 0.468 while moving left, then narrows to nothing keeping that
// height, shows its face and settles back at 0.39.
TEST_F(BaccaViewTest, ATurnedCardKeepsItsGrownHeightWhileItNarrows)
{
    ASSERT_NO_FATAL_FAILURE(enter());
    auto* card = ns_bacca_vudu::BaccaVuduCardNode::create(5);
    view->addChild(card);
    ASSERT_FLOAT_EQ(card->getScaleY(), 0.39f);
    card->PlayFlipAni(0, false);
    play(1.0 / 6);
    // The grown scale is 0.39 times 1.2.
    EXPECT_NEAR(card->getScaleY(), 0.468f, 1e-4);
    // One thirtieth of a second into the narrowing, the width has begun to shrink while the height
    // must not have moved.
    play(1.0 / 30);
    EXPECT_NEAR(card->getScaleY(), 0.468f, 1e-4);
    EXPECT_LT(card->getScaleX(), 0.468f);
    play(0.4);
    EXPECT_TRUE(card->FaceShown());
    EXPECT_NEAR(card->getScaleX(), 0.39f, 1e-4);
    EXPECT_NEAR(card->getScaleY(), 0.39f, 1e-4);
}

