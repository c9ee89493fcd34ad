/*
 * Plays the recharge wheel inside its turntable window against scripted backend answers and
 * stepped game time. A test sets the player's spins and kept slot with rechargeWheel, queues
 * answers by request type, opens the window and taps the spin button; 97 is the spin request and
 * 96 fetches a wheel. The answer changes the shared user model first, then the disc turns, the
 * prize pop-up closes and the landed slot or the whole wheel changes. Answers have to be queued
 * before the tap that asks for them, and the clock has to be stepped past an animation before its
 * end state can be checked.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backend/QZOsApiAndroid.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/ui/TextBMFont.h"
#include "framework/BaseLogicServices.h"
#include "lobby/shop/QZGooglePay.h"
#include "platform/CommonSdkFake.h"
#include "scene/SkeletonAnimationExtends.h"
#include "tests/lobby/activities/TurnTableFixture.h"

namespace {

using wheeltest::field;
using wheeltest::i32;
using wheeltest::rechargeSpin;
using wheeltest::rechargeWheelReply;
using wheeltest::tenSlots;

constexpr const char* kWin = "sounds/lobby_wheel_charge_win.mp3";
constexpr const char* kJackpot = "sounds/lobby_wheel_charge_jackpot.mp3";

class LobbyTurnTableRechargeTest : public wheeltest::TurnTableFixture {
protected:
    // Drops the billing singleton after a test, so the purchase test cannot leave its state to the
    // next one.
    ~LobbyTurnTableRechargeTest() override { QZGooglePay::destroyInstance(); }

    LobbyTurnTableRechargeItem* wheel() const { return window->GetRechargeItem(); }
    std::string spinText() const { return wheel()->GetSpinButtonText()->getString(); }
    // Brings the disc's rotation into 0 to 360, because a spin adds whole turns. fmod keeps the
    // sign of its input, hence the correction: 900 gives 180, and -180 gives -180 + 360 = 180.
    static float turnOf(eng::Node* disc)
    {
        const float turn = std::fmod(disc->getRotation(), 360.0f);
        return turn < 0 ? turn + 360 : turn;
    }
    // Compares the sprite's frame with the cached frame of that name by pointer. A null node or
    // one that is no sprite counts as not a jackpot.
    static bool isJackpotPicture(eng::Node* node)
    {
        auto* sprite = dynamic_cast<eng::Sprite*>(node);
        return sprite && sprite->getSpriteFrame() ==
                             eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(
                                 LobbyTurnTableItem::kJackpotPicture);
    }
    static std::string animationOf(eng::Node* node)
    {
        auto* skeleton = dynamic_cast<SkeletonAnimationExtends*>(node);
        return skeleton && skeleton->getCurrent(0) ? skeleton->getCurrent(0)->getAnimationName() : "<none>";
    }
    // Lands, then lets the prize pop-up close itself.
    void landAndCloseThePrize()
    {
        // An ASSERT that fails in here leaves this helper alone; the calling test goes on with its
        // next line.
        ASSERT_TRUE(landed());
        ASSERT_NE(nullptr, rewardShown());
        // Just over three seconds without a tap: the pop-up has to go away by its own timer.
        host.stepSeconds(3.05);
        ASSERT_EQ(nullptr, rewardShown());
    }
};

TEST_F(LobbyTurnTableRechargeTest, ASpinLandsOnTheSlotCountedFromTheFirstShownOneAndTurnsItIntoAJackpot)
{
    // Two spins, and slot 7 of the backend's wheel is the one shown first.
    rechargeWheel(2, 7);
    ASSERT_NE(nullptr, open());
    ASSERT_NE(nullptr, wheel());
    EXPECT_EQ("2 Spin Left", spinText());
    EXPECT_EQ("01:00:00", dynamic_cast<eng::ui::Text*>(eng::test::findOne(window.get(), "Text_2"))->getString());
    EXPECT_TRUE(eng::test::findOne(window.get(), "btnHelp")->isVisible());
    EXPECT_FALSE(eng::test::findOne(window.get(), "imgDailyTip")->isVisible());
    EXPECT_EQ(BaseFunc::GetMoneyString(123456789, 0, false, ','),
              dynamic_cast<eng::ui::TextBMFont*>(eng::test::findOne(window.get(), "fntJackpotNum"))->getString());
    EXPECT_EQ(BaseFunc::GetMoneyString(123456789, 1, false, ','),
              dynamic_cast<eng::ui::TextBMFont*>(eng::test::findOne(wheel(), "BitmapJackpotNum"))->getString());
    // Slot 0 is a jackpot slot, with its animation.
    ASSERT_TRUE(isJackpotPicture(slotPicture(wheel(), 0)));
    EXPECT_EQ("zp2_jackpot", animationOf(slotPicture(wheel(), 0)->getChildByName("zp2_jackpot")));
    EXPECT_FALSE(isJackpotPicture(slotPicture(wheel(), 5)));

    // Both answers are for type 97 and are used in order. The first pays 30 vouchers (prize type
    // 2), the second 700 coins (prize type 1); both name position 3.
    backEnd.queueAnswer(97, rechargeSpin(3, false, 2, "30"));
    backEnd.queueAnswer(97, rechargeSpin(3, false, 1, "700"));
    eng::test::LogRecorder log;
    eng::test::AudioRecorder audio;
    spinAndTakeReply(97);
    const std::vector<eng::test::WebApiBackEnd::Request> spins = requestsOfType(97);
    ASSERT_EQ(1u, spins.size());
    // The wheel id is the last four bytes of the record, after the first 148: 148 + 4 = 152.
    ASSERT_EQ(152u, spins[0].record.size());
    EXPECT_EQ(i32(wheeltest::kRechargeWheelId), spins[0].record.substr(148));
    // The backend counts positions from 1 on its own wheel, the window counts from 0 beginning at
    // the kept slot 7. Position 3 is index 2, and (2 - 7 + 10) % 10 = 5.
    EXPECT_EQ(5, wheel()->m_iTargetPos);
    EXPECT_TRUE(log.contains("pRes iPosition [3] m_ReqAwardInfo.iPosition [5] iLastPosition[7]"));
    EXPECT_EQ(1, user()->m_iRechargeSpinCount);
    EXPECT_EQ("1 Spin Left", spinText());
    EXPECT_EQ(30, user()->m_iVoucher);

    // A second tap while the wheel turns only clicks.
    host.stepSeconds(0.3);
    // Counted after the wait, so that the click of the first tap has already started and the
    // second tap accounts for exactly one more.
    const int clicks = played(audio, "sounds/lobby_wheel_charge_click.mp3");
    ASSERT_TRUE(host.click(wheel()->GetSpinButton()));
    host.stepSeconds(0.3); // queued sounds start one a tick
    EXPECT_EQ(clicks + 1, played(audio, "sounds/lobby_wheel_charge_click.mp3"));
    // Still one spin request: the second tap must not use up the remaining spin.
    EXPECT_EQ(1u, requestsOf(97));

    landAndCloseThePrize();
    // Ten slots of 36 degrees: slot 5 is reached at 360 - 180 = 180 degrees, whatever number of
    // full turns came before.
    EXPECT_NEAR(360 - 36 * 5, turnOf(wheel()->GetDisc()), 0.01);
    EXPECT_EQ(1, played(audio, kWin));
    EXPECT_EQ(0, played(audio, kJackpot));
    EXPECT_TRUE(log.contains("LobbyTurnTableRechargeItem OnTimer "));
    // The won slot turns into a jackpot slot while the button is off.
    EXPECT_FALSE(wheel()->GetSpinButton()->isTouchEnabled());
    // Type 0 marks a jackpot slot. The model already has it here, while the picture is checked
    // after a further 0.4 seconds.
    EXPECT_EQ(0, user()->m_vcRechargeRewardType[5]);
    host.stepSeconds(0.4);
    ASSERT_TRUE(isJackpotPicture(slotPicture(wheel(), 5)));
    // One prop in the slot shows that the pictures do not pile up when it changes.
    EXPECT_EQ(1, eng::test::findAll(wheel()->GetSlot(5), "prop").size());
    host.stepSeconds(0.7);
    // By now 1.1 seconds have passed since the pop-up closed: the new picture is fully opaque and
    // the button may be used again.
    EXPECT_EQ(255, slotPicture(wheel(), 5)->getOpacity());
    EXPECT_TRUE(wheel()->GetSpinButton()->isTouchEnabled());

    // Landing on it again plays the jackpot sound.
    spinAndTakeReply(97);
    // The kept slot is still 7 while the window is open, so position 3 again gives 5, which is now
    // a jackpot slot.
    EXPECT_EQ(5, wheel()->m_iTargetPos);
    // 10000 coins at the start plus the 700 won. The last spin is gone too, so the button shows a
    // price.
    EXPECT_EQ(10700, user()->m_lCoins);
    EXPECT_EQ("For ^500", spinText());
    landAndCloseThePrize();
    EXPECT_EQ(1, played(audio, kJackpot));
    EXPECT_NEAR(360 - 36 * 5, turnOf(wheel()->GetDisc()), 0.01);

    // Closing keeps the landed slot first and counts from it.
    const std::vector<int64_t> before = user()->m_vcRechargeRewardNum;
    ASSERT_TRUE(host.tapNode("imgCenter/btnClose", window->getRootNode()));
    // Slot 5 counted from slot 7 is (7 + 5) % 10 = 2 on the backend's wheel. The vectors rotate
    // with it, so that the old entry 5 becomes entry 0 and the next opening shows the same slot
    // first.
    EXPECT_EQ(2, user()->iLastPosition);
    EXPECT_EQ(before[5], user()->m_vcRechargeRewardNum[0]);
    EXPECT_EQ(0, user()->m_vcRechargeRewardType[0]);
    EXPECT_TRUE(window->m_bNotifyLobbyOnClose);
}

// A jackpot asked for before any landing writes its error line and changes no slot.
TEST_F(LobbyTurnTableRechargeTest, AJackpotWithoutALandedSlotOnlyLogs)
{
    eng::test::LogRecorder log;
    rechargeWheel(2, 7);
    ASSERT_NE(nullptr, open());
    ASSERT_NE(nullptr, wheel());
    const std::vector<int> before = UserInfoModel::getInstance()->m_vcRechargeRewardType;
    wheel()->SetJackpotImg();
    EXPECT_EQ(1, log.count("[Error] LobbyTurnTableRechargeItem SetJackpotImg -1"));
    // The count above matches one text. This loop also fails when some other line mentions
    // SetJackpotImg.
    for (const std::string& line : log.lines()) {
        if (line.find("SetJackpotImg") != std::string::npos) {
            EXPECT_EQ("[Error] LobbyTurnTableRechargeItem SetJackpotImg -1", line);
        }
    }
    EXPECT_EQ(before, UserInfoModel::getInstance()->m_vcRechargeRewardType);
}

TEST_F(LobbyTurnTableRechargeTest, AResetPrizeBringsNewSlotsWithTheResetAnimation)
{
    rechargeWheel(1, 0);
    ASSERT_NE(nullptr, open());
    // The second argument asks for a reset, so the wheel is fetched again with type 96 after the
    // prize. That answer brings no spins and amounts that start at 10.
    backEnd.queueAnswer(97, rechargeSpin(4, true, 1, "400"));
    backEnd.queueAnswer(96, rechargeWheelReply(0, 0, 999000, tenSlots(10)));
    spinAndTakeReply(97);
    // With the kept slot 0 nothing is shifted: position 4 is index 3.
    EXPECT_EQ(3, wheel()->m_iTargetPos);
    EXPECT_EQ(10400, user()->m_lCoins);
    landAndCloseThePrize();
    // Unlike a normal win, a slot won together with a reset does not turn into a jackpot, since
    // the wheel is about to be replaced.
    EXPECT_FALSE(isJackpotPicture(slotPicture(wheel(), 3)));
    // The flag falls when the reset animation starts, not when it ends: the button is still off in
    // the checks that follow.
    ASSERT_TRUE(host.pumpUntil([this] { return requestsOf(96) == 1 && !window->m_bPlayResetAni; }));
    EXPECT_EQ(-1, window->m_ReqAwardInfo.iPosition);

    // The new slots, the disc at 0 and the reset turns with the button off.
    EXPECT_EQ("For ^500", spinText());
    EXPECT_EQ("10", dynamic_cast<eng::ui::Text*>(wheel()->GetSlot(0)->getChildByName("RewardNum"))->getString());
    EXPECT_FALSE(wheel()->GetSpinButton()->isTouchEnabled());
    EXPECT_FALSE(isJackpotPicture(slotPicture(wheel(), 3)));
    host.stepSeconds(0.55);
    // The raw rotation is read here, as turnOf would hide the extra turn. About half a second in,
    // the disc is in its second turn, and the slots come in one after another: slot 0 is there,
    // slot 9 is not.
    EXPECT_GT(wheel()->GetDisc()->getRotation(), 360);
    EXPECT_LT(wheel()->GetDisc()->getRotation(), 480);
    EXPECT_TRUE(wheel()->GetSlot(0)->isVisible());
    EXPECT_FALSE(wheel()->GetSlot(9)->isVisible());
    host.stepSeconds(1.0);
    EXPECT_TRUE(wheel()->GetSlot(9)->isVisible());
    EXPECT_FALSE(wheel()->GetSpinButton()->isTouchEnabled());
    host.stepSeconds(0.5);
    // Exactly 0 and not a multiple of 360, so later landings start from a clean angle.
    EXPECT_FLOAT_EQ(0, wheel()->GetDisc()->getRotation());
    EXPECT_FLOAT_EQ(1, wheel()->GetDisc()->getScale());
    EXPECT_FLOAT_EQ(1, wheel()->GetSlot(9)->getScale());
    EXPECT_TRUE(wheel()->GetSpinButton()->isTouchEnabled());
    EXPECT_TRUE(eng::test::findOne(window.get(), "btnClose")->isVisible());
}

TEST_F(LobbyTurnTableRechargeTest, ASpinRefusedWith276ClearsTheSignInWheelAndCloses)
{
    rechargeWheel(1, 0);
    // Sign-in wheel data is filled in first; otherwise the checks that it was cleared would hold
    // without any work done.
    user()->m_vcSigninRewardType = {1, 1};
    user()->m_vcSigninRewardNum = {5, 5};
    user()->m_iSigninTurntableID = 9;
    ASSERT_NE(nullptr, open());
    // The message carries its own ending zero, and the toast adds the code to it.
    backEnd.queueResult(97, 276, std::string("activity over") + '\0');
    eng::test::CustomEventRecorder signIn({"EVENT_LOBBY_SIGNIN_TURNTABLE_UPDATE"});
    spinAndTakeReply(97);
    EXPECT_TRUE(closing());
    EXPECT_EQ("activity over Code[276]", lastToast());
    EXPECT_EQ(1, signIn.count("EVENT_LOBBY_SIGNIN_TURNTABLE_UPDATE"));
    EXPECT_TRUE(user()->m_vcSigninRewardType.empty());
    EXPECT_EQ(0, user()->m_iSigninTurntableID);
    EXPECT_EQ(0, user()->m_iTurntableEndTime);
    // A refused spin costs nothing: the spin and the coins are as they were before the tap.
    EXPECT_EQ(1, user()->m_iRechargeSpinCount);
    EXPECT_EQ(10000, user()->m_lCoins);
    EXPECT_FALSE(window->m_bNotifyLobbyOnClose);
}

TEST_F(LobbyTurnTableRechargeTest, TheEndOfTheCountdownClosesTheWindowOnlyWithNothingLeft)
{
    struct Case {
        int spins;
        bool closes;
    };
    const Case cases[] = {{1, false}, {0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spins);
        rechargeWheel(c.spins, 0);
        // Replaces the end time set by rechargeWheel, so that two seconds are left. After 1.05
        // seconds the text shows one, and two more seconds pass the end.
        user()->m_iTurntableEndTime = BaseFunc::getInstance()->GetCurrentServerTime() + 2;
        ASSERT_NE(nullptr, open());
        host.stepSeconds(1.05);
        EXPECT_EQ("00:00:01", dynamic_cast<eng::ui::Text*>(eng::test::findOne(window.get(), "Text_2"))->getString());
        EXPECT_FALSE(closing());
        host.stepSeconds(2);
        EXPECT_EQ(c.closes, closing());
        if (c.closes) {
            EXPECT_EQ("Update error, please try again.", lastToast());
            EXPECT_FALSE(window->m_bNotifyLobbyOnClose);
        } else {
            EXPECT_EQ("00:00:00",
                      dynamic_cast<eng::ui::Text*>(eng::test::findOne(window.get(), "Text_2"))->getString());
        }
        host.stepSeconds(1);
        // The round with a spin left keeps its window open, so it is removed by hand before the
        // next round opens another.
        window->removeFromParent();
        window = nullptr;
    }
}

TEST_F(LobbyTurnTableRechargeTest, WithoutSpinsTheButtonBuysSpinsOnceAndTheUpdateShowsThem)
{
    static_cast<QZOsApiAndroid*>(QZOsApiBase::shareOsApi())->StartEngineScheduler();
    // Selects the Google agent, so that the purchase runs through the billing fake below.
    BaseLogicServices::Get().getAgentID = [] { return BaseRechargeLayer::kGoogleAgent; };
    rechargeWheel(0, 0);
    ASSERT_NE(nullptr, open());
    EXPECT_EQ("For ^500", spinText());
    // The fake is reset before it gets its script, so answers from elsewhere cannot be used first.
    platform::FakeGoogleBilling::instance().reset();
    platform::FakeGoogleBilling::instance().script(platform::GoogleBillingAnswer::Data("GPA.9", "receipt", "sig"));
    backEnd.queueAnswer(15, i32(0) + field("G-WHEEL", 64));
    backEnd.queueResult(16, 0);
    // VIP experience 0 -> 50, one coins entry, no double-recharge bits.
    backEnd.queueAnswer(18, i32(0) + i32(50) + i32(0) + i32(1) + i32(1) + field("10000", 20) + i32(0));
    backEnd.queueAnswer(96, rechargeWheelReply(3, 0, 5000, tenSlots(20)));
    // A reset left pending: the purchase's update does not play it.
    window->m_bPlayResetAni = true;

    eng::test::AudioRecorder audio;
    ASSERT_TRUE(host.click(wheel()->GetSpinButton()));
    host.stepSeconds(0.3); // queued sounds start one a tick
    EXPECT_EQ(1, played(audio, "sounds/lobby_wheel_charge_click.mp3"));
    EXPECT_FALSE(wheel()->IsSpinning());
    EXPECT_TRUE(window->m_bRecharging);
    EXPECT_EQ(LobbyTurnTableMainWin::kSpinItem, window->m_stRechargeItem.item_id);
    // The purchase needs both game time and answers from the backend, so the loop alternates them:
    // up to 40 rounds of half a second, 20 seconds in all, with at most 100 ms of waiting per
    // round. It ends when the wheel request is sent; the next line waits until the answer is in
    // the model.
    for (int i = 0; i < 40 && requestsOf(96) == 0; ++i) {
        host.stepSeconds(0.5);
        host.pumpUntil([this] { return requestsOf(96) > 0; }, std::chrono::milliseconds(100));
    }
    ASSERT_TRUE(host.pumpUntil([this] { return user()->m_iRechargeSpinCount == 3; }));
    host.step(2);
    const std::vector<eng::test::WebApiBackEnd::Request> orders = requestsOfType(15);
    ASSERT_EQ(1u, orders.size());
    EXPECT_EQ(i32(LobbyTurnTableMainWin::kSpinItem), orders[0].record.substr(148, 4));
    // Buying spins does not start one: the player has to tap again.
    EXPECT_EQ(0u, requestsOf(97));
    EXPECT_FALSE(window->m_bRecharging);
    EXPECT_FALSE(window->m_bRefreshAfterRecharge);
    EXPECT_TRUE(window->m_bPlayResetAni);
    EXPECT_EQ("3 Spin Left", spinText());
    EXPECT_EQ("20", dynamic_cast<eng::ui::Text*>(wheel()->GetSlot(0)->getChildByName("RewardNum"))->getString());
    EXPECT_FLOAT_EQ(0, wheel()->GetDisc()->getRotation());
    EXPECT_TRUE(wheel()->GetSpinButton()->isTouchEnabled());
    EXPECT_EQ(50, user()->m_iVipExp);

    // Twelve more seconds give any timer left from the purchase a chance to fire. A repeated
    // report or wheel fetch would show in these counts.
    host.stepSeconds(12);
    EXPECT_EQ(1u, requestsOf(18));
    EXPECT_EQ(1u, requestsOf(96));
    EXPECT_EQ(3, user()->m_iRechargeSpinCount);
    EXPECT_FALSE(closing());
}

} // namespace
