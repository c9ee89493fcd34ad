#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backend/UserInfoModel.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "scene/QZSpineCache.h"

#include "tests/games/congklak/CongklakMatchFixture.h"

namespace {

using namespace congklaktest;

TEST_F(CongklakMatchTest, BoardIsSetUpFromTheServersCounts)
{
    ASSERT_NO_FATAL_FAILURE(sitDown());
    ASSERT_NO_FATAL_FAILURE(startMatch());
    EXPECT_EQ(model()->m_iTableState, QZA_TableInfo::TABLE_PLAYING);
    EXPECT_EQ(model()->m_iFirstMover, 1);
    EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, 0) << "no matching screen holds the start";
    EXPECT_EQ(game()->GetTableLayer()->GetCount(1, 3), 7);
    EXPECT_EQ(game()->GetTableLayer()->GetCount(0, 6), 7);
}

// The own turn: a tap on an own pit sends the pick; the step is checked, sown, and answered
// with 0xA016 every five seeds and at the end, then 0xA014.
TEST_F(CongklakMatchTest, OwnPickAndStepMatchTheServersBoard)
{
    ASSERT_NO_FATAL_FAILURE(sitDown());
    ASSERT_NO_FATAL_FAILURE(startMatch());
    ASSERT_TRUE(deliver(ck::turn(0, 15)));
    // The turn banner holds the next message and the pits for a second.
    EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, 1);
    EXPECT_FALSE(game()->GetTableLayer()->GetPitButton(2)->isEnabled());
    host.stepSeconds(1.1);
    EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, 0);
    eng::ui::Button* pit2 = game()->GetTableLayer()->GetPitButton(2);
    ASSERT_TRUE(pit2->isEnabled());
    // The seed and table layers listen one touch at a time, swallowing, yet claim none: the pit takes it.
    for (eng::Layer* layer : {static_cast<eng::Layer*>(game()->GetSelfCard()),
                              static_cast<eng::Layer*>(game()->GetTableLayer())}) {
        EXPECT_TRUE(layer->isTouchEnabled());
        EXPECT_EQ(eng::Touch::DispatchMode::ONE_BY_ONE, layer->getTouchMode());
        EXPECT_TRUE(layer->isSwallowsTouches());
    }
    ASSERT_TRUE(tapPit(2));
    ASSERT_TRUE(sentCount(ck::kPickReq, 1));
    EXPECT_EQ(sent(ck::kPickReq)[0].substr(4, 2), ck::pickReq(2).substr(4, 2));
    EXPECT_EQ(sent(ck::kPickReq)[0].substr(12), ck::pickReq(2).substr(12));
    EXPECT_FALSE(pit2->isEnabled());

    ASSERT_TRUE(deliver(ck::pick(0)));
    const ck::Board before = board;
    ASSERT_TRUE(deliver(ck::step({0, 0, 1, 2, 0}, before)));
    EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, 1);
    const ck::Board::Sowing sowing = board.sow(0, 0, 2);
    ASSERT_FALSE(sowing.capture);
    ASSERT_TRUE(stepEnds(1));
    EXPECT_EQ(sent(ck::kStepReq).size(), 2u);
    EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, 0);
    EXPECT_EQ(held().counts(0), board.counts(0));
    EXPECT_EQ(held().counts(1), board.counts(1));

    // The last seed fell on the opponent's pit 1 (8 seeds now): the server goes on from there.
    ASSERT_TRUE(deliver(ck::step({0, 0, 1, 1, 1}, board)));
    board.sow(0, 1, 1);
    ASSERT_TRUE(stepEnds(2));
    EXPECT_EQ(held().counts(0), board.counts(0));
    EXPECT_EQ(held().counts(1), board.counts(1));
    EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, 0);
}

// A turn kept because every opponent seed lies in its store shows the banner once more, then no
// more: the pits are enabled at once.
TEST_F(CongklakMatchTest, RepeatTurnBannerShowsOnce)
{
    ASSERT_NO_FATAL_FAILURE(sitDown());
    for (int p = 0; p < 7; ++p)
        board.at(1, p, 1) = 0;
    board.at(1, 7, 1) = 49;
    ASSERT_NO_FATAL_FAILURE(startMatch());
    const struct {
        bool banner;
        int counter;
    } turns[] = {{true, 0}, {true, 1}, {false, 2}, {false, 3}};
    for (const auto& t : turns) {
        ASSERT_TRUE(deliver(ck::turn(0)));
        EXPECT_EQ(game()->getChildByName(Mancala_GameView::kTurnBannerName) != nullptr, t.banner) << t.counter;
        EXPECT_EQ(model()->m_iRepeatTurn, t.counter);
        EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, t.banner ? 1 : 0);
        // Only the first banner of the turn holds the pits back; a repeat keeps them on.
        EXPECT_EQ(game()->GetTableLayer()->GetPitButton(0)->isEnabled(), !t.banner || t.counter > 0);
        host.stepSeconds(1.1);
        EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, 0);
        EXPECT_EQ(game()->getChildByName(Mancala_GameView::kTurnBannerName), nullptr);
        EXPECT_TRUE(game()->GetTableLayer()->GetPitButton(0)->isEnabled());
    }
    // The opponent's turn: its banner, and the own pits off.
    ASSERT_TRUE(deliver(ck::turn(1)));
    EXPECT_NE(game()->getChildByName(Mancala_GameView::kTurnBannerName), nullptr);
    EXPECT_FALSE(game()->GetTableLayer()->GetPitButton(0)->isEnabled());
    host.stepSeconds(1.1);
    EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, 0);
    EXPECT_FALSE(game()->GetTableLayer()->GetPitButton(0)->isEnabled());
}

// The first own turn on the device shows the guide; a touch ends it for good and frees the pits.
TEST_F(CongklakMatchTest, FirstGuideOncePerDeviceEndedByATouch)
{
    using ns_mancala::Mancala_NewPlayerGuide;
    eng::Settings::getInstance()->setBoolForKey(Mancala_NewPlayerGuide::kSettingKey, true);
    ASSERT_NO_FATAL_FAILURE(sitDown());
    ASSERT_NO_FATAL_FAILURE(startMatch());
    ASSERT_TRUE(deliver(ck::turn(0)));
    host.stepSeconds(1.1);
    Mancala_NewPlayerGuide* guide = Mancala_NewPlayerGuide::GetPlayerGuideInstance();
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->GetOwnPits()->GetAllCard().size(), 49u) << "the own seeds above the darkening";
    EXPECT_FALSE(game()->GetTableLayer()->GetPitButton(0)->isEnabled());
    host.tap(eng::Vec2(100, 100));
    host.step(2);
    EXPECT_EQ(Mancala_NewPlayerGuide::GetPlayerGuideInstance(), nullptr);
    EXPECT_FALSE(eng::Settings::getInstance()->getBoolForKey(Mancala_NewPlayerGuide::kSettingKey, true));
    EXPECT_TRUE(game()->GetTableLayer()->GetPitButton(0)->isEnabled());
    // The opponent's turn, then the own turn again: no guide.
    ASSERT_TRUE(deliver(ck::turn(1)));
    host.stepSeconds(1.1);
    ASSERT_TRUE(deliver(ck::turn(0)));
    host.stepSeconds(1.1);
    EXPECT_EQ(Mancala_NewPlayerGuide::GetPlayerGuideInstance(), nullptr);
    EXPECT_TRUE(game()->GetTableLayer()->GetPitButton(0)->isEnabled());
}

// Left alone, the guide ends after 5 s; a table-info answer while it is up removes it for good.
TEST_F(CongklakMatchTest, FirstGuideEndsByItselfOrByTheTableInfo)
{
    using ns_mancala::Mancala_NewPlayerGuide;
    eng::Settings::getInstance()->setBoolForKey(Mancala_NewPlayerGuide::kSettingKey, true);
    ASSERT_NO_FATAL_FAILURE(sitDown());
    ASSERT_NO_FATAL_FAILURE(startMatch());
    ASSERT_TRUE(deliver(ck::turn(0)));
    host.stepSeconds(1.1);
    ASSERT_NE(Mancala_NewPlayerGuide::GetPlayerGuideInstance(), nullptr);
    host.stepSeconds(4.8);
    EXPECT_NE(Mancala_NewPlayerGuide::GetPlayerGuideInstance(), nullptr);
    host.stepSeconds(0.3);
    EXPECT_EQ(Mancala_NewPlayerGuide::GetPlayerGuideInstance(), nullptr);
    EXPECT_TRUE(game()->GetTableLayer()->GetPitButton(0)->isEnabled());

    eng::Settings::getInstance()->setBoolForKey(Mancala_NewPlayerGuide::kSettingKey, true);
    ASSERT_TRUE(deliver(ck::turn(1)));
    host.stepSeconds(1.1);
    ASSERT_TRUE(deliver(ck::turn(0)));
    host.stepSeconds(1.1);
    ASSERT_NE(Mancala_NewPlayerGuide::GetPlayerGuideInstance(), nullptr);
    ASSERT_TRUE(deliver(ck::tableInfo(table::TableInfo(), kStake)));
    EXPECT_EQ(Mancala_NewPlayerGuide::GetPlayerGuideInstance(), nullptr);
    EXPECT_FALSE(eng::Settings::getInstance()->getBoolForKey(Mancala_NewPlayerGuide::kSettingKey, true));
}

TEST_F(CongklakMatchTest, StepWithoutPlayNeitherLocksNorChecks)
{
    ASSERT_NO_FATAL_FAILURE(sitDown());
    ASSERT_NO_FATAL_FAILURE(startMatch());
    ck::Board wrong = board;
    wrong.at(0, 0, 0) = 3;
    ASSERT_TRUE(deliver(ck::step({0, 0, 0, 2, 0}, wrong)));
    EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, 0);
    EXPECT_EQ(game()->IsShowingNetBox(), 0);
}

// A right count in a wrong colour fails the check: nothing is sown, the lock is released and the
// view closes its sockets to reconnect.
TEST_F(CongklakMatchTest, WrongColourFailsTheBoardCheck)
{
    ASSERT_NO_FATAL_FAILURE(sitDown());
    ASSERT_NO_FATAL_FAILURE(startMatch());
    ck::Board wrong = board;
    wrong.at(0, 4, 0) = 6;
    wrong.at(0, 4, 1) = 1;
    ASSERT_TRUE(deliver(ck::step({0, 0, 1, 2, 0}, wrong)));
    EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, 0);
    EXPECT_EQ(game()->IsShowingNetBox(), 1);
    host.step(120);
    EXPECT_TRUE(sent(ck::kStepReq).empty());
    EXPECT_EQ(held().counts(0), board.counts(0));
}

// Bad steps are dropped before the lock is raised.
TEST_F(CongklakMatchTest, BadStepsChangeNothing)
{
    ASSERT_NO_FATAL_FAILURE(sitDown());
    ASSERT_NO_FATAL_FAILURE(startMatch());
    const std::string valid = ck::step({0, 0, 1, 2, 0}, board);
    std::string badMover = valid;
    badMover[13] = 5;
    std::string badRow = valid;
    badRow[17] = static_cast<char>(-1);
    std::string badPit = valid;
    badPit[16] = 7;
    // Sowing never starts at the other player's store.
    const std::string otherStore = ck::step({1, 0, 1, 7, 1, 1, 0}, board);
    for (const std::string& msg : {valid.substr(0, 51), badMover, badRow, badPit, otherStore}) {
        ASSERT_TRUE(deliver(msg));
        EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, 0);
        EXPECT_EQ(held().counts(0), board.counts(0));
    }
    host.step(120);
    EXPECT_TRUE(sent(ck::kStepReq).empty());
}

TEST_F(CongklakMatchTest, ResultPaysTheStakeAndStandsUp)
{
    const struct {
        int outcome;
        long long coins; // after paying the stake at the start
    } cases[] = {{1, 10000 + kStake}, {0, 10000 - kStake}, {2, 10000}};
    ASSERT_NO_FATAL_FAILURE(sitDown());
    for (const auto& c : cases) {
        QZA_PlayerNode* own = model()->GetClientPlayer(1);
        ASSERT_NE(own, nullptr);
        own->lCoins = 10000;
        own->cReady = 1;
        const std::size_t leaves = sent(QZA_GameView::kLeaveTableReq).size();
        ASSERT_NO_FATAL_FAILURE(startMatch());
        EXPECT_EQ(own->lCoins, 10000 - kStake);
        ck::Result result;
        result.outcome = c.outcome;
        ASSERT_TRUE(deliver(ck::result(result)));
        EXPECT_EQ(own->lCoins, c.coins) << c.outcome;
        EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, 1);
        EXPECT_TRUE(model()->m_bResultShowing);
        ASSERT_TRUE(sentCount(QZA_GameView::kLeaveTableReq, leaves + 1));
        EXPECT_EQ(static_cast<uint8_t>(sent(QZA_GameView::kLeaveTableReq).back()[12]), 99);
        host.stepSeconds(1.3);
        EXPECT_EQ(model()->m_iTableState, QZA_TableInfo::TABLE_RESULT);
        // The result window's continue: the lock balanced, seated again.
        game()->CallBackContinue();
        EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, 0);
        EXPECT_FALSE(model()->m_bResultShowing);
        model()->m_iMyServerPos = 0;
        model()->SetClientTablePlayer(0);
        model()->SetClientTablePlayer(1);
    }
}

TEST_F(CongklakMatchTest, StakeAndResultOnTheLargestBalancesHoldAtTheEndsOfTheirType)
{
    const struct {
        const char* what;
        int outcome;
        int64_t coins;
        int64_t started; // after paying the stake
        int64_t ended;
    } cases[] = {
        {"a win on the largest balance", 1, INT64_MAX, INT64_MAX - kStake, INT64_MAX},
        {"a draw on the largest balance", 2, INT64_MAX, INT64_MAX - kStake, INT64_MAX},
        {"a loss on the smallest balance", 0, INT64_MIN + 1, INT64_MIN, INT64_MIN},
    };
    ASSERT_NO_FATAL_FAILURE(sitDown());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QZA_PlayerNode* own = model()->GetClientPlayer(1);
        ASSERT_NE(own, nullptr);
        own->lCoins = c.coins;
        own->cReady = 1;
        ASSERT_NO_FATAL_FAILURE(startMatch());
        EXPECT_EQ(own->lCoins, c.started);
        ck::Result result;
        result.outcome = c.outcome;
        ASSERT_TRUE(deliver(ck::result(result)));
        EXPECT_EQ(own->lCoins, c.ended);
        EXPECT_EQ(UserInfoModel::getInstance()->m_lCoins, std::max<int64_t>(c.ended, 0));
        host.stepSeconds(1.3);
        game()->CallBackContinue();
        model()->m_iMyServerPos = 0;
        model()->SetClientTablePlayer(0);
        model()->SetClientTablePlayer(1);
    }
}

// A dropped connection comes back with the board of the re-login message.
TEST_F(CongklakMatchTest, RejoinRestoresTheBoard)
{
    ASSERT_NO_FATAL_FAILURE(sitDown());
    ASSERT_NO_FATAL_FAILURE(startMatch());
    ck::Board now;
    now.at(0, 0, 0) = 3;
    now.at(0, 7, 1) = 2;
    now.at(1, 7, 0) = 4;
    now.at(1, 5, 1) = 1;
    ASSERT_TRUE(deliver(ck::relogin(3, 3, 0, 2, now)));
    EXPECT_EQ(held().counts(0), now.counts(0));
    EXPECT_EQ(held().counts(1), now.counts(1));
    EXPECT_EQ(game()->GetSelfCard()->getState(), ns_mancala::SELF_STATE_OWN_TURN);
    EXPECT_EQ(game()->GetCatchLayer()->GetStepReq(), 2);
    // A re-login part that is cut short is refused whole.
    ck::Board other;
    other.at(0, 1, 0) = 9;
    std::string cut = ck::relogin(3, 3, 0, 2, other);
    cut.resize(cut.size() - 1);
    ASSERT_TRUE(deliver(cut));
    EXPECT_EQ(held().counts(0), now.counts(0));
}

// Bursts of the bag button's match effect still under the button.
std::size_t BagBursts(eng::ui::Button* bag)
{
    const eng::spine::SkeletonData* burst =
        QZSpineCache::GetInstance()->getSkeletonData("Ckk_eff_spine_gjtq_jbd.atlas", "Ckk_eff_spine_gjtq_jbd.json");
    std::size_t count = 0;
    for (eng::Node* child : bag->getChildren()) {
        auto* skeleton = dynamic_cast<eng::spine::SkeletonAnimation*>(child);
        // The bag's own loop shares the skeleton.
        const eng::spine::TrackEntry* track = skeleton ? skeleton->getCurrent(0) : nullptr;
        count += skeleton && skeleton->getSkeletonData() == burst && !(track && track->getLoop()) ? 1 : 0;
    }
    return count;
}

// Each match's burst on the bag button plays once and leaves the button.
TEST_F(CongklakMatchTest, BagBurstLeavesOnceItHasPlayed)
{
    ASSERT_NO_FATAL_FAILURE(sitDown());
    ASSERT_NO_FATAL_FAILURE(startMatch());
    eng::ui::Button* bag = game()->GetBagButton();
    ASSERT_NE(bag, nullptr);
    host.stepSeconds(3);
    EXPECT_EQ(BagBursts(bag), 0u) << "the first match's burst has played";
    for (int match = 0; match < 3; ++match) {
        game()->CallBackMatchSuccessful();
        ASSERT_EQ(BagBursts(bag), 1u);
        host.stepSeconds(3);
        EXPECT_EQ(BagBursts(bag), 0u) << "match " << match;
    }
}

TEST_F(CongklakMatchTest, AutoPlayPicksAnOwnPitWithSeeds)
{
    ASSERT_NO_FATAL_FAILURE(sitDown());
    ASSERT_NO_FATAL_FAILURE(startMatch());
    game()->CallBackAutoSendCard();
    ASSERT_TRUE(sentCount(ck::kPickReq, 1));
    const int pit = sent(ck::kPickReq)[0][12];
    EXPECT_GE(pit, 0);
    EXPECT_LE(pit, 6);
    // Without own seeds in pits 0-6 nothing is sent.
    game()->GetSelfCard()->RemoveAllCard();
    game()->CallBackAutoSendCard();
    host.pumpUntil([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_EQ(sent(ck::kPickReq).size(), 1u);
}

} // namespace
