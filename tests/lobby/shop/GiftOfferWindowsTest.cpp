/*
 * Drives the gift windows of the lobby shop against a scripted back end and checks what they show,
 * request, store and report. Most tests first put the offer state into the shared user model,
 * queue the replies, then open a window through the lobby's chain or through its creator slot. The
 * bankrupt gift sends request 49 when the stored next time has passed; while that time lies ahead,
 * it shows the stored offer. Purchases run through the fixture's steps in a fixed order: tap,
 * payOnPage, poll, closeReward. Replies must be queued before the step that triggers their
 * request, and host steps are what move timers and animations on.
 */
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "lobby/shop/Lobby100GiftLayer.h"
#include "lobby/shop/LobbyBankruptGiftLayer.h"
#include "lobby/shop/LobbyFirstRechargeLayer.h"
#include "lobby/shop/LobbyVipGiftLayer.h"
#include "scene/SkeletonAnimationExtends.h"
#include "tests/lobby/shop/GiftWindowFixture.h"

namespace {

using lobbytest::GiftWindowFixture;
namespace replies = lobbytest::replies;
using replies::i32;

UserInfoModel* user() { return UserInfoModel::getInstance(); }
// Bits of the bought-product word, m_iInfullFlag. Their order is not that of the packs: pack 0 is
// item 9022 (bit 24), pack 1 is 9023 (bit 25) and pack 2 is 9002 (bit 7).
constexpr int kBit9022 = 1 << 24;
constexpr int kBit9023 = 1 << 25;
constexpr int kBit9002 = 1 << 7;

// Reply 49 of result 0.
std::string offerState(int running, int expire, int next, int boughtWord)
{
    // Five 32-bit fields, 20 bytes in all, with the result code first. The order must match what
    // the window reads: running flag, end time, next fetch time, bought word.
    return i32(0) + i32(running) + i32(expire) + i32(next) + i32(boughtWord);
}

class GiftOfferWindowsTest : public GiftWindowFixture {
protected:
    GiftOfferWindowsTest()
    {
        // The arguments are id, list price, current price, coins and VIP points. The three packs
        // get different discounts, 50, 60 and 70 percent, so a pack that shows another one's data
        // fails the test.
        addItem(9022, 2000, 1000, 500000, 100);
        addItem(9023, 5000, 2000, 1500000, 200);
        addItem(9002, 10000, 3000, 5000000, 300);
        addItem(LobbyFirstRechargeLayer::kItem, 1000, 1000, 300000, 100, 900000);
        addItem(Lobby100GiftLayer::kItem, 500, 100, 100000, 10);
    }

    int now() { return BaseFunc::getInstance()->GetCurrentServerTime(); }
    // The bankrupt gift as the lobby's chain opens it (its offer ends in an hour).
    LobbyBankruptGiftLayer* bankruptFromChain(int nextTime)
    {
        // Both times must be in the user model before enterLobby, because the chain opens the
        // window during the step that follows. The result is null when no running bankrupt gift is
        // on the scene, so callers assert on it first.
        user()->m_iBankruptGiftExpireTime = now() + 3600;
        user()->m_iBankruptGiftNextTime = nextTime;
        enterLobby();
        host.stepSeconds(1);
        EXPECT_TRUE(log.contains("JudgeAutoLobbyEvent=6"));
        return onScene<LobbyBankruptGiftLayer>();
    }
    // A gift through its lobby slot, reporting its close into `closes`.
    eng::Node* openSlot(const std::function<eng::Node*(int, const LobbyServices::GiftClosed&)>& slot, int kind,
                        bool chained)
    {
        // The callback writes into the fixture, so a test that opens several windows clears
        // `closes` before each one.
        eng::Node* window = slot(kind, [this](bool bought) { closes.push_back(bought); });
        // The slots return a plain node, so the flag is set through a cast, and before the window
        // enters the scene. With `chained` true, closing the window may step the lobby's chain.
        if (auto* pop = dynamic_cast<BasePopView*>(window))
            pop->m_bNotifyLobbyOnClose = chained;
        scene()->addChild(window, BaseGiftLayer::kZOrder);
        // This extra reference keeps the window's memory valid after it has left the scene. The
        // tests go on to call getParent() on it and expect null.
        held.emplace_back(window);
        host.step();
        return window;
    }
    static eng::Node* pack(eng::Node* gift, int index)
    {
        return eng::test::find(eng::test::findOne(gift, "imgCenter"), "node" + std::to_string(index));
    }
    // An open pack needs both an enabled button and the untinted colour. A missing button makes
    // this false and packGrey false too, so the two are not plain opposites and the tests check
    // both.
    static bool packOpen(eng::Node* gift, int index)
    {
        auto* buy = dynamic_cast<eng::ui::Button*>(eng::test::findOne(pack(gift, index), "btnBuy"));
        return buy && buy->isTouchEnabled() && pack(gift, index)->getColor() == eng::Color3B(255, 255, 255);
    }
    static bool packGrey(eng::Node* gift, int index)
    {
        auto* buy = dynamic_cast<eng::ui::Button*>(eng::test::findOne(pack(gift, index), "btnBuy"));
        return buy && !buy->isTouchEnabled() && pack(gift, index)->getColor() == eng::Color3B(106, 106, 106);
    }
    bool tapPack(eng::Node* gift, int index)
    {
        return tap(pack(gift, index), "btnBuy");
    }
    // Gives the text of the countdown label. It is empty when no countdown was started, which
    // differs from "00:00:00" for one that has run out.
    static std::string countdown(eng::Node* gift)
    {
        return textOf(eng::test::findOne(gift, "imgTimeBG"), "labelTime");
    }

    // One entry per reported close, true after a purchase and false otherwise. Comparing the whole
    // vector also catches a close that is reported twice.
    std::vector<bool> closes;
    std::vector<eng::RefPtr<eng::Node>> held;
};

TEST_F(GiftOfferWindowsTest, TheChainsBankruptGiftShowsTheStoredOfferWhileItIsCurrent)
{
    // Marks the middle pack as bought, so the loop below meets a grey pack between two open ones.
    user()->m_iInfullFlag = kBit9023;
    eng::test::CustomEventRecorder events({LobbyBankruptGiftLayer::kExpireEvent});
    LobbyBankruptGiftLayer* gift = bankruptFromChain(now() + 100);
    ASSERT_NE(nullptr, gift);
    EXPECT_EQ(LobbyLayer::kWindowZOrder, gift->getLocalZOrder());
    EXPECT_EQ(2, gift->m_iEntryKind);
    EXPECT_EQ(0u, requestsOf(49));
    EXPECT_FALSE(gift->IsRequestPending());
    EXPECT_EQ("01:00:00", countdown(gift));

    struct Pack {
        std::string discount, coins, price, vip;
        bool bought;
    };
    // Expected texts, worked out from the items of the constructor. Pack 1 costs 2000 instead of
    // 5000, which is 40 percent of the price, so its discount reads 60%.
    const std::vector<Pack> packs = {
        {"50%", "500,000", "@  1000", "+100", false},
        {"60%", "1,500,000", "@  2000", "+200", true},
        {"70%", "5,000,000", "@  3000", "+300", false},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Pack& p = packs[static_cast<std::size_t>(i)];
        EXPECT_EQ(p.discount, textOf(pack(gift, i), "txtDiscount"));
        EXPECT_EQ(p.coins, textOf(pack(gift, i), "txtCoin"));
        EXPECT_EQ(p.price, textOf(pack(gift, i), "txtPrice"));
        EXPECT_EQ(p.vip, textOf(pack(gift, i), "txtVip"));
        EXPECT_EQ(p.bought, packGrey(gift, i));
        EXPECT_EQ(!p.bought, packOpen(gift, i));
    }
    // Slightly more than a second, so that one full tick of the countdown has surely passed.
    host.stepSeconds(1.02);
    EXPECT_EQ("00:59:59", countdown(gift));
    EXPECT_EQ(0, events.count(LobbyBankruptGiftLayer::kExpireEvent));
}

TEST_F(GiftOfferWindowsTest, AnOutdatedOfferIsFetchedAndItsReplyStored)
{
    eng::test::CustomEventRecorder events({LobbyBankruptGiftLayer::kExpireEvent});
    // Read once, so that the reply and the stored times expected below share one base even though
    // the clock moves on while the reply is awaited.
    const int start = now();
    backEnd.queueAnswer(49, offerState(1, start + 7200, start + 600, kBit9022));
    LobbyBankruptGiftLayer* gift = bankruptFromChain(start - 1);
    ASSERT_NE(nullptr, gift);
    // The reply arrives asynchronously, so the host is pumped until the request is settled; the
    // further step lets the window show the result.
    ASSERT_TRUE(host.pumpUntil([gift] { return !gift->IsRequestPending(); }));
    host.step();
    ASSERT_EQ(1u, requestsOf(49));
    EXPECT_EQ(148u, backEnd.requests().back().record.size());
    EXPECT_EQ(start + 7200, user()->m_iBankruptGiftExpireTime);
    // The end of the offer is kept in two places, its own field and the sale map under item 9002.
    // Both have to change together.
    EXPECT_EQ(start + 7200, user()->m_mapSaleGiftExpireTime[9002]);
    EXPECT_EQ(start + 600, user()->m_iBankruptGiftNextTime);
    EXPECT_EQ(static_cast<uint32_t>(kBit9022), user()->m_iInfullFlag);
    EXPECT_TRUE(packGrey(gift, 0));
    EXPECT_TRUE(packOpen(gift, 1));
    // Storing a fetched offer posts the expire event as well, although the offer is running.
    // Listeners can't take the event as proof that the offer is over.
    EXPECT_EQ(1, events.count(LobbyBankruptGiftLayer::kExpireEvent));
    // Computed from the clock at this moment, since the time spent pumping for the reply is not
    // fixed.
    EXPECT_EQ(BaseFunc::secondsToTimeString(start + 7200 - now()), countdown(gift));
    EXPECT_TRUE(eng::test::findOne(gift, "imgTimeBG")->isVisible());
    EXPECT_TRUE(gift->isRunning());
}

TEST_F(GiftOfferWindowsTest, AnOfferReplyThatIsNotARunningOfferClosesTheWindow)
{
    struct Case {
        const char* name;
        std::function<void(eng::test::WebApiBackEnd&)> script;
        std::string toast;
        bool stored;
        const char* logLine;
    };
    const int start = now();
    // The first three replies leave the stored offer untouched and show a toast. The third has
    // three fields, 12 bytes, where five are needed. The last one is well formed but has running
    // 0: its times and bought word are stored, the window closes and no toast appears.
    const std::vector<Case> cases = {
        {"refused", [](eng::test::WebApiBackEnd& b) { b.queueResult(49, 5, std::string("Offer closed") + '\0'); },
         "Offer closed Code[5]", false, nullptr},
        {"transport failure", [](eng::test::WebApiBackEnd& b) { b.queueFailure(49); }, "Network error", false,
         nullptr},
        {"shorter than its fixed part",
         [start](eng::test::WebApiBackEnd& b) { b.queueAnswer(49, i32(0) + i32(1) + i32(start + 50)); },
         "Network error", false, "offer reply of 12 bytes, shorter than its fixed part"},
        {"no offer",
         [start](eng::test::WebApiBackEnd& b) { b.queueAnswer(49, offerState(0, start + 50, start + 60, 3)); },
         "", true, "no offer running"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        closes.clear();
        // Drops the toast of the previous case, so that the last case can expect an empty text.
        LobbyToast::destroyInstance();
        // Zeros serve two ends: a next time of 0 lies in the past and forces the fetch, and the
        // checks below can tell an untouched field from a stored one.
        user()->m_iBankruptGiftExpireTime = 0;
        user()->m_iBankruptGiftNextTime = 0;
        user()->m_iInfullFlag = 0;
        c.script(backEnd);
        auto* gift = static_cast<LobbyBankruptGiftLayer*>(
            openSlot(LobbyServices::Get().createLobbyBankruptGiftLayer, 3, false));
        ASSERT_TRUE(host.pumpUntil([gift] { return !gift->IsRequestPending(); }));
        host.step();
        EXPECT_EQ(c.toast, lastToast());
        // The close is reported before the window has left its parent; the removal is checked
        // after another 0.3 s.
        EXPECT_EQ(std::vector<bool>{false}, closes);
        EXPECT_EQ(c.stored ? start + 50 : 0, user()->m_iBankruptGiftExpireTime);
        EXPECT_EQ(c.stored ? start + 60 : 0, user()->m_iBankruptGiftNextTime);
        EXPECT_EQ(c.stored ? 3u : 0u, user()->m_iInfullFlag);
        if (c.logLine) {
            EXPECT_TRUE(log.contains(c.logLine));
        }
        host.stepSeconds(0.3);
        EXPECT_EQ(nullptr, gift->getParent());
    }
}

TEST_F(GiftOfferWindowsTest, ABuyTapWhileTheOfferIsFetchedWaitsForIt)
{
    const int start = now();
    // The label makes the back end hold this answer until release("offer"), which keeps the
    // request pending for as long as the test needs.
    backEnd.queueAnswer(49, offerState(1, start + 7200, start + 600, 0), "offer");
    auto* gift = static_cast<LobbyBankruptGiftLayer*>(
        openSlot(LobbyServices::Get().createLobbyBankruptGiftLayer, 3, false));
    ASSERT_TRUE(backEnd.waitUntilHeld("offer"));
    host.stepSeconds(0.5);
    // The tap is taken and the chosen item is remembered, but the purchase stays idle: no order
    // request (15) goes out and the screen is blocked with a notice.
    ASSERT_TRUE(tapPack(gift, 1));
    EXPECT_EQ("Please wait a moment...", lastToast());
    EXPECT_TRUE(log.contains("BlockUI=10.000000"));
    EXPECT_EQ(9023, gift->m_stRechargeItem.item_id);
    EXPECT_EQ(BaseRechargeLayer::Stage::Idle, gift->GetStage());
    EXPECT_EQ(0u, requestsOf(15));

    backEnd.release("offer");
    ASSERT_TRUE(host.pumpUntil([gift] { return !gift->IsRequestPending(); }));
    host.step();
    // The block must be gone once the offer has arrived, or the second tap would not reach the
    // button.
    EXPECT_FALSE(BaseFunc::getInstance()->IsBlocking());
    EXPECT_TRUE(tapPack(gift, 1));
    EXPECT_EQ(BaseRechargeLayer::Stage::ChoosingChannel, gift->GetStage()) << "the picker opens";
}

TEST_F(GiftOfferWindowsTest, OnlyTheLastOfTheThreePacksEndsTheOffer)
{
    struct Case {
        const char* name;
        int before;
        int pack;
        int after;
        bool ends;
    };
    // The offer ends when all three bits are set, whichever pack comes last. In the third case
    // bits 24 and 7 are set beforehand and pack 1 adds bit 25, which completes the set.
    const std::vector<Case> cases = {
        {"first of three", 0, 0, kBit9022, false},
        {"second of three", kBit9022, 2, kBit9022 | kBit9002, false},
        {"the last", kBit9022 | kBit9002, 1, kBit9022 | kBit9023 | kBit9002, true},
    };
    // The reply carries the new balance, not an increment. It grows per case, 110000, 210000,
    // 310000, so a balance left over from the case before can't pass.
    long long coins = 10000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        closes.clear();
        // Created inside the loop, so its counts start at zero for each case.
        eng::test::CustomEventRecorder events(
            {LobbyBankruptGiftLayer::kExpireEvent, BaseGiftLayer::kRechargeSuccessEvent});
        const int end = now() + 3600;
        user()->m_iBankruptGiftExpireTime = end;
        user()->m_mapSaleGiftExpireTime[9002] = end;
        user()->m_iBankruptGiftNextTime = now() + 600;
        user()->m_iInfullFlag = static_cast<uint32_t>(c.before);
        coins += 100000;
        backEnd.queueAnswer(18, replies::orderState(0, c.after, {coins}));
        auto* gift = static_cast<LobbyBankruptGiftLayer*>(
            openSlot(LobbyServices::Get().createLobbyBankruptGiftLayer, 3, false));
        ASSERT_TRUE(tapPack(gift, c.pack));
        payOnPage(gift);
        poll();
        EXPECT_EQ(coins, user()->m_lCoins);
        // An ended offer is marked by -1 in both places that hold its end; otherwise both keep the
        // end set above.
        EXPECT_EQ(c.ends ? -1 : end, user()->m_iBankruptGiftExpireTime);
        EXPECT_EQ(c.ends ? -1 : end, user()->m_mapSaleGiftExpireTime[9002]);
        EXPECT_EQ(c.ends ? 1 : 0, events.count(LobbyBankruptGiftLayer::kExpireEvent));
        EXPECT_EQ(1, events.count(BaseGiftLayer::kRechargeSuccessEvent));
        closeReward();
        EXPECT_EQ(std::vector<bool>{true}, closes);
        EXPECT_EQ(nullptr, gift->getParent());
    }
    // The purchase flow's own logs only: the bankrupt gift sends none of its own.
    EXPECT_EQ((std::vector<std::string>{"store_buy 5 999 9022 0", "store_buy 5 999 9002 0", "store_buy 5 999 9023 0"}),
              behaviourLogs(3));
}

TEST_F(GiftOfferWindowsTest, APurchaseReportsTrueOnlyWhenItsRewardClosesAndTheLevelUpFollows)
{
    struct Case {
        const char* name;
        std::function<eng::Node*(int, const LobbyServices::GiftClosed&)> slot;
        int kind;
        int item;
        std::vector<std::string> logs;
    };
    LobbyServices& slots = LobbyServices::Get();
    const std::vector<Case> cases = {
        {"one-coin gift", slots.createLobby100GiftLayer, 1, 9020,
         {"store_buy 5 999 9020 0", "buy_success 5 999 9020 51"}},
        {"first-recharge gift", slots.createLobbyFirstRechargeLayer, 4, 9021,
         {"store_buy 5 999 9021 0", "buy_success 5 999 9021 51", "newbiegift_result 17 999 1 4"}},
    };
    // Running total of the behaviour logs expected so far: 2 after the first case, 5 after the
    // second. The check below compares just the tail that belongs to the current case.
    std::size_t logCount = 0;
    long long coins = 10000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        closes.clear();
        // Points and both levels go back to 0, so each case climbs again. The reply's 120 points
        // lie between the thresholds 100 and 200, which gives level 1.
        user()->m_iVipExp = 0;
        user()->m_iVipLevel = user()->m_iLastVipLevel = 0;
        coins += 300000;
        backEnd.queueAnswer(18, replies::orderState(120, 1 << 8, {coins}));
        eng::Node* window = openSlot(c.slot, c.kind, true);
        auto* gift = static_cast<BaseGiftLayer*>(window);
        host.stepSeconds(1.5); // the buy buttons have faded in
        ASSERT_TRUE(tap(gift, c.item == 9020 ? "btnBuy" : "btnConfirm"));
        payOnPage(gift);
        poll();
        EXPECT_EQ(coins, user()->m_lCoins);
        EXPECT_EQ(1, user()->m_iVipLevel);
        // The balance is credited by now, but the close is not reported while the reward pop-up is
        // open. The level-up window waits for the same moment.
        EXPECT_TRUE(closes.empty());
        EXPECT_TRUE(gift->isRunning());
        EXPECT_EQ(nullptr, onScene<LobbyVipUpgradeLayer>()) << "the level-up waits for the reward";

        closeReward();
        EXPECT_EQ(std::vector<bool>{true}, closes);
        EXPECT_EQ(nullptr, gift->getParent());
        LobbyVipUpgradeLayer* upgrade = onScene<LobbyVipUpgradeLayer>();
        ASSERT_NE(nullptr, upgrade);
        EXPECT_EQ(1, upgrade->m_iNewVip);
        upgrade->removeFromParent();
        host.step();
        EXPECT_EQ(0, log.count("CallBackLobbyEvent=0")) << "a purchase does not step the chain";
        logCount += c.logs.size();
        const std::vector<std::string> sent = behaviourLogs(logCount);
        EXPECT_EQ(c.logs, std::vector<std::string>(sent.end() - static_cast<long>(c.logs.size()), sent.end()));
    }
}

TEST_F(GiftOfferWindowsTest, ClosingReportsFalseAndTheChainGoesOnExceptForKindFive)
{
    struct Case {
        const char* name;
        std::function<eng::Node*(int, const LobbyServices::GiftClosed&)> slot;
        int kind;
        int chainSteps;
    };
    LobbyServices& slots = LobbyServices::Get();
    const std::vector<Case> cases = {
        {"one-coin gift", slots.createLobby100GiftLayer, 4, 1},
        {"first-recharge gift", slots.createLobbyFirstRechargeLayer, 3, 1},
        {"first-recharge gift of kind 5", slots.createLobbyFirstRechargeLayer, 5, 0},
        {"bankrupt gift", slots.createLobbyBankruptGiftLayer, 2, 1},
    };
    user()->m_iBankruptGiftExpireTime = now() + 3600;
    user()->m_iBankruptGiftNextTime = now() + 600;
    // The log is not cleared between cases, so the expected count adds up: 1, 2, 2, 3. Kind 5 adds
    // nothing even though its window is opened as chained.
    int steps = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        closes.clear();
        eng::Node* window = openSlot(c.slot, c.kind, true);
        host.stepSeconds(0.5);
        ASSERT_TRUE(tap(window, "btnClose"));
        EXPECT_EQ(std::vector<bool>{false}, closes);
        host.stepSeconds(0.3);
        EXPECT_EQ(nullptr, window->getParent());
        steps += c.chainSteps;
        EXPECT_EQ(steps, log.count("CallBackLobbyEvent=0"));
    }
}

TEST_F(GiftOfferWindowsTest, AllGiftsGoOnToTheNextOfferWhenOneIsClosed)
{
    user()->m_iVipExp = 50;
    user()->m_mapSaleGiftExpireTime[9002] = now() + 3600;
    user()->m_iBankruptGiftExpireTime = now() + 3600;
    user()->m_iBankruptGiftNextTime = now() + 600;
    enterLobby();
    // With the chain's timer stopped, the windows found below come from ShowAllGift and not from
    // the lobby's own sequence.
    lobby->KillTimer(LobbyLayer::kChainTimer);
    ASSERT_TRUE(logic()->ShowAllGift(0, lobby));
    host.stepSeconds(0.5);
    Lobby100GiftLayer* first = nullptr;
    // These windows are children of the lobby, not of the scene, so onScene would not find them.
    // The first match is kept.
    for (eng::Node* child : lobby->getChildren())
        first = first ? first : dynamic_cast<Lobby100GiftLayer*>(child);
    ASSERT_NE(nullptr, first);
    ASSERT_TRUE(tap(first, "btnClose"));
    LobbyBankruptGiftLayer* next = nullptr;
    for (eng::Node* child : lobby->getChildren())
        next = next ? next : dynamic_cast<LobbyBankruptGiftLayer*>(child);
    ASSERT_NE(nullptr, next);
    EXPECT_EQ(3, next->m_iEntryKind);
}

TEST_F(GiftOfferWindowsTest, DiscountsCountAPriceOfZeroAsNoQuotient)
{
    struct Case {
        int price, nowPrice, percent;
    };
    // A list price of 0 counts as 100 percent off, and a current price above the list price gives
    // 0, not a negative number. For 3 and 1 the result is 67. In the last pair, 100 times the
    // price exceeds 32 bits, so the calculation needs a wider type.
    const std::vector<Case> cases = {
        {0, 0, 100}, {0, 500, 100}, {1000, 500, 50}, {3, 1, 67}, {999, 1000, 0}, {2000000000, 2000000000, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.percent, BaseGiftLayer::DiscountPercent(c.price, c.nowPrice)) << c.price << "/" << c.nowPrice;
    // The first-recharge share: first-charge coins over the pack's coins, in whole percent.
    struct Share {
        long long first, coins, percent;
    };
    // The share is cut, not rounded: 1 of 3 gives 33. Zero coins give 0. A result too large for
    // the type stays at LLONG_MAX, yet LLONG_MAX over itself must still give 100, so capping the
    // product before the division would be wrong.
    const std::vector<Share> shares = {
        {900000, 300000, 300}, {5, 0, 0}, {1, 3, 33}, {LLONG_MAX, 1, LLONG_MAX}, {LLONG_MAX, LLONG_MAX, 100},
    };
    for (const Share& c : shares)
        EXPECT_EQ(c.percent, LobbyFirstRechargeLayer::PercentOf(c.first, c.coins)) << c.first << "/" << c.coins;

    // Items missing from the configuration show zeros and all off.
    GameConfModel::getInstance()->m_vcGiftShopItems.clear();
    user()->m_iBankruptGiftExpireTime = now() + 3600;
    user()->m_iBankruptGiftNextTime = now() + 600;
    eng::Node* bankrupt = openSlot(LobbyServices::Get().createLobbyBankruptGiftLayer, 3, false);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ("100%", textOf(pack(bankrupt, i), "txtDiscount"));
        EXPECT_EQ("@  0", textOf(pack(bankrupt, i), "txtPrice"));
        EXPECT_EQ("0", textOf(pack(bankrupt, i), "txtCoin"));
    }
    eng::Node* oneCoin = openSlot(LobbyServices::Get().createLobby100GiftLayer, 0, false);
    EXPECT_EQ("100%", textOf(oneCoin, "txtDiscount"));
    EXPECT_EQ("0", textOf(oneCoin, "txtNowPrice"));
    eng::Node* vip = LobbyVipGiftLayer::create(1);
    scene()->addChild(vip);
    host.step();
    EXPECT_EQ("100%", textOf(vip, "txtDiscount"));
    EXPECT_EQ("0", textOf(vip, "txtCoin"));
    eng::Node* first = openSlot(LobbyServices::Get().createLobbyFirstRechargeLayer, 0, false);
    // Here missing data reads 0%, unlike the discounts above, because the share of zero coins is
    // defined as 0.
    EXPECT_EQ("0%", textOf(first, "txt_zhekou"));
}

TEST_F(GiftOfferWindowsTest, TheFirstRechargeGiftShowsBothAmountsOnItsAnimations)
{
    eng::Node* gift = openSlot(LobbyServices::Get().createLobbyFirstRechargeLayer, 0, false);
    for (const char* slot : {"txt_shuzi_a", "txt_shuzi_a2"})
        EXPECT_EQ("900,000", textOf(gift, slot)) << slot;
    for (const char* slot : {"txt_shuzi_b", "txt_shuzi_b2"})
        EXPECT_EQ("300,000", textOf(gift, slot)) << slot;
    EXPECT_EQ("300%", textOf(gift, "txt_zhekou"));
    const auto animation = [gift](const char* name) {
        auto* skeleton = dynamic_cast<SkeletonAnimationExtends*>(eng::test::findOne(gift, name));
        return skeleton && skeleton->getCurrent(0) ? skeleton->getCurrent(0)->getAnimationName() : "<none>";
    };
    EXPECT_EQ("in", animation("firstRechargeAni"));
    EXPECT_EQ("in_up", animation("firstRechargeUpAni"));
    EXPECT_EQ("in", animation("firstRechargeLightAni"));
    eng::Node* confirm = eng::test::findOne(gift, "btnConfirm");
    ASSERT_NE(nullptr, confirm);
    EXPECT_NE(nullptr, eng::test::findOne(confirm, "vipExp"));
    // The button starts out invisible and is fully shown 1.6 s later, when the main and upper
    // animations have gone from their entry to their waiting loop.
    EXPECT_EQ(0, confirm->getOpacity());
    host.stepSeconds(1.6);
    EXPECT_EQ("wait", animation("firstRechargeAni"));
    EXPECT_EQ("wait_up", animation("firstRechargeUpAni"));
    EXPECT_EQ(255, confirm->getOpacity());
    host.stepSeconds(3.6);
    EXPECT_GT(confirm->getScale(), 1.0f) << "the button beats after 3.5 s";
    EXPECT_EQ(255, eng::test::findOne(gift, "sprBG")->getOpacity());
}

} // namespace

namespace {

TEST_F(GiftOfferWindowsTest, TheCountdownRunsOutWithoutClosingAndAPastEndWaitsForTheReply)
{
    eng::test::CustomEventRecorder events({LobbyBankruptGiftLayer::kExpireEvent});
    user()->m_iBankruptGiftExpireTime = now() + 2;
    user()->m_iBankruptGiftNextTime = now() + 600;
    auto* gift = static_cast<LobbyBankruptGiftLayer*>(
        openSlot(LobbyServices::Get().createLobbyBankruptGiftLayer, 3, false));
    EXPECT_EQ("00:00:02", countdown(gift));
    // Just past the two seconds of the offer, so the last tick has run. It shows zero, posts the
    // event once and stops its own timer.
    host.stepSeconds(2.05);
    EXPECT_EQ("00:00:00", countdown(gift));
    EXPECT_EQ(1, events.count(LobbyBankruptGiftLayer::kExpireEvent));
    EXPECT_FALSE(lobbytest::timerRunning(gift, LobbyBankruptGiftLayer::kCountdownTimer));
    // More time must bring no second event and must not close the window.
    host.stepSeconds(3);
    EXPECT_EQ(1, events.count(LobbyBankruptGiftLayer::kExpireEvent));
    EXPECT_TRUE(gift->isRunning()) << "the window stays open";
    gift->removeFromParent();

    // An end already past: no countdown until the reply brings a running offer.
    const int start = now();
    user()->m_iBankruptGiftExpireTime = start - 10;
    user()->m_iBankruptGiftNextTime = start - 5;
    backEnd.queueAnswer(49, offerState(1, start + 90, start + 60, 0), "offer");
    gift = static_cast<LobbyBankruptGiftLayer*>(openSlot(LobbyServices::Get().createLobbyBankruptGiftLayer, 3, false));
    // An end already past when the window opens starts no timer and leaves the label empty. The
    // fetched offer then starts the countdown.
    EXPECT_EQ("", countdown(gift));
    EXPECT_FALSE(lobbytest::timerRunning(gift, LobbyBankruptGiftLayer::kCountdownTimer));
    ASSERT_TRUE(backEnd.waitUntilHeld("offer"));
    backEnd.release("offer");
    ASSERT_TRUE(host.pumpUntil([gift] { return !gift->IsRequestPending(); }));
    host.step();
    EXPECT_EQ(BaseFunc::secondsToTimeString(start + 90 - now()), countdown(gift));
    EXPECT_TRUE(lobbytest::timerRunning(gift, LobbyBankruptGiftLayer::kCountdownTimer));
}

TEST_F(GiftOfferWindowsTest, AReplyWhoseRunningOfferEndedLongAgoCountsFromZeroAndEndsOnce)
{
    eng::test::CustomEventRecorder events({LobbyBankruptGiftLayer::kExpireEvent});
    user()->m_iBankruptGiftExpireTime = now() - 10;
    user()->m_iBankruptGiftNextTime = now() - 5;
    // The smallest 32-bit value as end time, in an offer still flagged as running. Subtracting the
    // current time from it would leave the 32-bit range, so the remaining time has to be held at
    // zero.
    backEnd.queueAnswer(49, offerState(1, INT32_MIN, now() + 60, 0), "offer");
    auto* gift = static_cast<LobbyBankruptGiftLayer*>(openSlot(LobbyServices::Get().createLobbyBankruptGiftLayer, 3, false));
    ASSERT_TRUE(backEnd.waitUntilHeld("offer"));
    backEnd.release("offer");
    ASSERT_TRUE(host.pumpUntil([gift] { return !gift->IsRequestPending(); }));
    host.step();
    EXPECT_EQ("00:00:00", countdown(gift));
    // Taken after the reply was handled, so an event posted by the reply is not counted. Exactly
    // one more is expected, from the countdown.
    const int posted = events.count(LobbyBankruptGiftLayer::kExpireEvent);
    host.stepSeconds(3);
    EXPECT_EQ("00:00:00", countdown(gift));
    EXPECT_EQ(posted + 1, events.count(LobbyBankruptGiftLayer::kExpireEvent)) << "the countdown ends on its first tick";
    EXPECT_FALSE(lobbytest::timerRunning(gift, LobbyBankruptGiftLayer::kCountdownTimer));
}

TEST_F(GiftOfferWindowsTest, ARewardClosedAfterItsGiftLeftReachesNothing)
{
    user()->m_iVipExp = 0;
    user()->m_iVipLevel = user()->m_iLastVipLevel = 0;
    backEnd.queueAnswer(18, replies::orderState(120, 1 << 8, {400000}));
    auto* gift = static_cast<BaseGiftLayer*>(openSlot(LobbyServices::Get().createLobby100GiftLayer, 0, true));
    host.stepSeconds(1.5);
    ASSERT_TRUE(tap(gift, "btnBuy"));
    payOnPage(gift);
    poll();
    ASSERT_TRUE(gift->IsCredited());
    // The gift leaves while its reward is still open on the scene. The reward has to close cleanly
    // without a report, a level-up window or a chain step. The coins stay, since they were
    // credited when the order state was read.
    gift->removeFromParent();
    closeReward();
    EXPECT_EQ(nullptr, onScene<LobbyShopGetRewardLayer>());
    EXPECT_TRUE(closes.empty());
    EXPECT_EQ(nullptr, onScene<LobbyVipUpgradeLayer>());
    EXPECT_EQ(0, log.count("CallBackLobbyEvent=0"));
    EXPECT_EQ(400000, user()->m_lCoins) << "credited once all the same";
}

} // namespace

namespace {

TEST_F(GiftOfferWindowsTest, AnUnansweredOfferRequestTimesOutAndLeavesTheOfferAsLoaded)
{
    user()->m_iBankruptGiftExpireTime = now() + 3600;
    user()->m_iBankruptGiftNextTime = now() - 1;
    // The held answer says that no offer is running. If it were handled, it would close the
    // window, so the open window below shows that the timeout alone took effect.
    backEnd.queueAnswer(49, offerState(0, 0, 0, 0), "never");
    auto* gift = static_cast<LobbyBankruptGiftLayer*>(
        openSlot(LobbyServices::Get().createLobbyBankruptGiftLayer, 3, false));
    ASSERT_TRUE(backEnd.waitUntilHeld("never"));
    host.stepSeconds(5.1);
    EXPECT_EQ("Request time out", lastToast());
    EXPECT_FALSE(gift->IsRequestPending());
    EXPECT_TRUE(gift->isRunning());
    EXPECT_TRUE(closes.empty());
    EXPECT_EQ(BaseFunc::secondsToTimeString(user()->m_iBankruptGiftExpireTime - now()), countdown(gift));
    // After the timeout the stored offer can still be bought, and the tap goes straight on to the
    // channel picker.
    ASSERT_TRUE(tapPack(gift, 0));
    EXPECT_EQ(BaseRechargeLayer::Stage::ChoosingChannel, gift->GetStage());
    // Let go after the last check, so its content can't influence the results above.
    backEnd.release("never");
}

} // namespace
