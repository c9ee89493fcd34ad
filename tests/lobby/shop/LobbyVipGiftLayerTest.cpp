/*
 * Opens the VIP gift window at its levels and checks what it sells, how it closes and how a
 * purchase ends. The fixture adds both packs to the shop first, then open() creates a window, sets
 * its appear position and close callback, and puts it on the scene. Each close lands in `closes`
 * as whether something was bought. The lobby log shows whether the chain of lobby windows was told
 * to go on. The last test opens the gift through the table games' service slot instead.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "lobby/shop/LobbyVipGiftLayer.h"
#include "scene/SkeletonAnimationExtends.h"
#include "tests/lobby/shop/GiftWindowFixture.h"

namespace {

using lobbytest::GiftWindowFixture;
namespace replies = lobbytest::replies;

UserInfoModel* user() { return UserInfoModel::getInstance(); }

class LobbyVipGiftLayerTest : public GiftWindowFixture {
protected:
    // Both packs must be in the shop before a window is created. The numbers are old price, price
    // now, coins and VIP points, and the window derives the discount from the prices: (1500 - 800)
    // / 1500 is 46.7, shown as 47%.
    LobbyVipGiftLayerTest()
    {
        addItem(LobbyVipGiftLayer::kLevelOneItem, 1500, 800, 2500000, 150);
        addItem(LobbyVipGiftLayer::kLevelTwoItem, 5000, 3000, 12000000, 300);
    }

    LobbyVipGiftLayer* open(int level, const eng::Vec2* appearPos = nullptr)
    {
        LobbyVipGiftLayer* gift = LobbyVipGiftLayer::create(level);
        // Without a position the window keeps its own default, the centre of the 1280 x 720
        // screen, which the closing test checks.
        if (appearPos)
            gift->m_appearPos = *appearPos;
        gift->SetCloseCallback([this](bool bought) { closes.push_back(bought); });
        // Windows are held here for the whole test, since the checks go on reading them after they
        // have left the scene.
        held.emplace_back(gift);
        scene()->addChild(gift, LobbyVipGiftLayer::kZOrder);
        host.step();
        return gift;
    }
    static std::string animationOf(eng::Node* node)
    {
        auto* skeleton = dynamic_cast<SkeletonAnimationExtends*>(node);
        return skeleton && skeleton->getCurrent(0) ? skeleton->getCurrent(0)->getAnimationName() : "<none>";
    }
    // Where a point of the window's content is on the screen.
    static eng::Vec2 onScreen(LobbyVipGiftLayer* gift, eng::Vec2 local)
    {
        return gift->GetContentNode()->convertToWorldSpace(local);
    }

    // One entry per call of the close callback, so the size shows how often it ran and the value
    // whether the window closed on a purchase.
    std::vector<bool> closes;
    std::vector<eng::RefPtr<LobbyVipGiftLayer>> held;
};

TEST_F(LobbyVipGiftLayerTest, EachLevelSellsItsPackUnderItsOwnNames)
{
    struct Case {
        int level;
        int item;
        std::string coins, oldPrice, nowPrice, vip, discount;
    };
    const std::vector<Case> cases = {
        {1, 9019, "2.5M", "1500", "800", "+150", "47%"},
        {2, 9018, "12M", "5000", "3000", "+300", "40%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        LobbyVipGiftLayer* gift = open(c.level);
        EXPECT_EQ(c.item, gift->m_stRechargeItem.item_id);
        eng::Node* ani = eng::test::findOne(gift, "vipGiftAni");
        ASSERT_NE(nullptr, ani);
        EXPECT_EQ("appear", animationOf(ani));
        host.stepSeconds(0.6);
        EXPECT_EQ("idle", animationOf(ani));

        // The plain cast relies on the check above: animationOf() can return "idle" for nothing
        // but this type.
        auto* skeleton = static_cast<SkeletonAnimationExtends*>(ani);
        for (const char* slot : {"name3", "btn", "shuzi", "zhekou"})
            EXPECT_EQ(1u, skeleton->GetSlotSubNodes().count(slot)) << slot;
        EXPECT_EQ(c.coins, textOf(gift, "txtCoin"));
        EXPECT_EQ(c.oldPrice, textOf(gift, "txtOldPrice"));
        EXPECT_EQ(c.nowPrice, textOf(gift, "txtNowPrice"));
        EXPECT_EQ(c.vip, textOf(gift, "txtVip"));
        EXPECT_EQ(c.discount, textOf(gift, "txtDiscount"));
        EXPECT_NE(nullptr, eng::test::findOne(gift, "imgNaira"));
        EXPECT_NE(nullptr, eng::test::findOne(gift, "imgVipIcon"));

        auto* line = dynamic_cast<eng::Sprite*>(eng::test::findOne(gift, "imgPriceLine"));
        ASSERT_NE(nullptr, line);
        const eng::Rect strike = eng::test::worldRect(line);
        EXPECT_NEAR(100, strike.size.width, 0.01);
        EXPECT_NEAR(3, strike.size.height, 0.01);
        EXPECT_EQ(eng::Color3B(7, 103, 7), line->getColor());
        auto* badge = dynamic_cast<eng::Sprite*>(eng::test::findOne(gift, "imgVipBg"));
        ASSERT_NE(nullptr, badge);
        EXPECT_TRUE(badge->getContentSize().width > 0) << "the level's picture is in the sheet";
        EXPECT_TRUE(eng::SpriteFrameCache::getInstance()->hasSpriteFrame(LobbyVipGiftLayer::VipBackgroundName(c.level)));
        gift->removeFromParent();
    }
    // Any level other than 1 sells the level-2 pack, under its own level's names.
    LobbyVipGiftLayer* other = open(3);
    // Item and names are chosen separately: level 3 sells item 9018, while its skeleton, font and
    // background names carry the 3.
    EXPECT_EQ(9018, other->m_stRechargeItem.item_id);
    EXPECT_EQ("lobby/eff_spine_a_gift_vip3", LobbyVipGiftLayer::SkeletonName(3));
    EXPECT_EQ("images/lobby_font/VipGift_num3.fnt", LobbyVipGiftLayer::CoinFontName(3));
    EXPECT_EQ("lobby_gift_vip_bg3.png", LobbyVipGiftLayer::VipBackgroundName(3));
    EXPECT_TRUE(log.contains("eff_spine_a_gift_vip3"));
    EXPECT_NE(nullptr, eng::test::findOne(other, "btnClose"));
}

TEST_F(LobbyVipGiftLayerTest, ClosingShrinksTowardTheAppearPosition)
{
    const eng::Vec2 shopButton(1100, 90);
    struct Case {
        const char* name;
        const eng::Vec2* appear;
        eng::Vec2 target;
    };
    const std::vector<Case> cases = {
        {"default: the centre", nullptr, eng::Vec2(640, 360)},
        {"the opener's point", &shopButton, shopButton},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        closes.clear();
        LobbyVipGiftLayer* gift = open(2, c.appear);
        EXPECT_FLOAT_EQ(c.target.x, gift->m_appearPos.x);
        EXPECT_FLOAT_EQ(c.target.y, gift->m_appearPos.y);
        // The content point that lies on the screen's corner at full size. Followed through the
        // animation, it shows both the scale and the point the window shrinks toward.
        const eng::Vec2 corner = gift->GetContentNode()->convertToNodeSpace(eng::Vec2(0, 0));
        ASSERT_TRUE(tap(gift, "btnClose"));
        // The callback runs on the tap, before the animation has moved.
        EXPECT_EQ(std::vector<bool>{false}, closes);
        ASSERT_NE(nullptr, gift->getChildByName("closeBlocker"));
        EXPECT_EQ(BaseView::kTopZOrder, gift->getChildByName("closeBlocker")->getLocalZOrder());

        // Half-way the screen's corner has come half the way to the target; the target stays put.
        host.stepSeconds(1.0 / 6);
        const float scale = gift->GetContentNode()->getScale();
        EXPECT_TRUE(scale > 0.3f && scale < 0.7f) << scale;
        const eng::Vec2 cornerNow = onScreen(gift, corner);
        // Under a scale s about the target, the corner (0, 0) moves to target * (1 - s). For the
        // target (1100, 90) and a scale of 0.5 that is (550, 45).
        EXPECT_NEAR(c.target.x * (1 - scale), cornerNow.x, 0.5);
        EXPECT_NEAR(c.target.y * (1 - scale), cornerNow.y, 0.5);
        const eng::Vec2 fixed = onScreen(gift, gift->GetContentNode()->convertToNodeSpace(c.target));
        EXPECT_NEAR(c.target.x, fixed.x, 0.5);
        EXPECT_NEAR(c.target.y, fixed.y, 0.5);
        EXPECT_TRUE(gift->isRunning());
        // Together with the first half this is about 0.353 s, just past the third of a second that
        // the animation takes.
        host.stepSeconds(1.0 / 6 + 0.02);
        EXPECT_FALSE(gift->isRunning());
        EXPECT_EQ(nullptr, gift->getParent());
        EXPECT_EQ(std::vector<bool>{false}, closes) << "the callback once";
    }
}

TEST_F(LobbyVipGiftLayerTest, TheChainGoesOnOnlyAfterTheCloseAnimationAndNotFromOffTheScreen)
{
    LobbyVipGiftLayer* gift = open(1);
    gift->m_bNotifyLobbyOnClose = true;
    ASSERT_TRUE(tap(gift, "btnClose"));
    // At 0.25 s the window is still shrinking, so the lobby has heard nothing; the 0.1 s below
    // carry it past the end.
    host.stepSeconds(0.25);
    EXPECT_EQ(0, log.count("CallBackLobbyEvent=0"));
    EXPECT_TRUE(gift->isRunning());
    host.stepSeconds(0.1);
    EXPECT_EQ(1, log.count("CallBackLobbyEvent=0"));
    EXPECT_FALSE(gift->isRunning());

    // Off the screen a close does nothing: no blocker, no callback, no chain step.
    gift->CloseLayer(true);
    gift->CloseLayer(false);
    host.stepSeconds(1);
    EXPECT_EQ(nullptr, gift->getChildByName("closeBlocker"));
    EXPECT_EQ(1, log.count("CallBackLobbyEvent=0"));
    EXPECT_EQ(std::vector<bool>{false}, closes);

    // A window not of the chain closes without a step.
    LobbyVipGiftLayer* plain = open(1);
    // Passing false skips the closing animation, so the parent is gone right after the call.
    plain->CloseLayer(false);
    EXPECT_EQ(nullptr, plain->getParent()) << "removed at once";
    host.step();
    EXPECT_EQ(1, log.count("CallBackLobbyEvent=0"));
}

TEST_F(LobbyVipGiftLayerTest, APurchaseOnThePageIsCreditedOnceAndTheWindowGoesWithItsReward)
{
    user()->m_iVipExp = 0;
    user()->m_iVipLevel = user()->m_iLastVipLevel = 0;
    eng::test::CustomEventRecorder events({BaseGiftLayer::kRechargeSuccessEvent, "onLayerToLogicFixUserInfo"});
    LobbyVipGiftLayer* gift = open(1);
    gift->m_bNotifyLobbyOnClose = true;
    backEnd.queueAnswer(18, replies::orderState(0, 0, {}));
    backEnd.queueAnswer(18, replies::orderState(150, 1 << 23, {9000, 2510000}));
    // The two queued replies serve the two polls. This one would answer a third and raise the
    // coins to 5000000, so the checks on 2510000 also show that polling has ended.
    backEnd.answer(18, replies::orderState(150, 1 << 23, {5000000}));
    ASSERT_TRUE(tap(gift, "btnBuy"));
    payOnPage(gift);
    poll();
    EXPECT_EQ(nullptr, onScene<LobbyShopGetRewardLayer>()) << "no coins above the user's yet";
    poll();

    // The first reply listed no coins and credited nothing. Of the 9000 and 2510000 in the second,
    // the larger amount becomes the user's total.
    EXPECT_EQ(2510000, user()->m_lCoins);
    EXPECT_EQ(1u << 23, user()->m_iInfullFlag);
    EXPECT_TRUE(gift->IsCredited());
    EXPECT_EQ(Stage::Idle, gift->GetStage());
    LobbyShopGetRewardLayer* reward = onScene<LobbyShopGetRewardLayer>();
    ASSERT_NE(nullptr, reward);
    EXPECT_EQ(BaseGiftLayer::kZOrder, reward->getLocalZOrder());
    EXPECT_EQ(2500000, reward->m_llRewardCoins);
    EXPECT_EQ(3, reward->m_iAniIndex);
    EXPECT_EQ(1, events.count(BaseGiftLayer::kRechargeSuccessEvent));
    EXPECT_EQ(1, events.count("onLayerToLogicFixUserInfo"));
    EXPECT_TRUE(closes.empty());
    EXPECT_TRUE(gift->isRunning()) << "the window waits for its reward";

    // A repeated tap and later polls credit nothing more.
    EXPECT_FALSE(tap(gift, "btnBuy")) << "the reward pop-up covers the window";
    // The covered button cannot be tapped, so its handler is called directly; the 12 s that follow
    // leave time for a stray order or poll to show up in the request counts.
    gift->onBtnConfirmClick(nullptr);
    host.stepSeconds(12);
    EXPECT_EQ(2510000, user()->m_lCoins);
    EXPECT_EQ(2u, requestsOf(18));
    EXPECT_EQ(1u, requestsOf(15));

    // The window goes when its reward does: the callback reports true, and the level-up from 0 to
    // 1 comes on the scene after it.
    closeReward();
    EXPECT_EQ(std::vector<bool>{true}, closes);
    EXPECT_EQ(nullptr, gift->getParent()) << "removed at once";
    EXPECT_EQ(0, log.count("CallBackLobbyEvent=0")) << "no chain step after a purchase";
    LobbyVipUpgradeLayer* upgrade = onScene<LobbyVipUpgradeLayer>();
    ASSERT_NE(nullptr, upgrade);
    EXPECT_EQ(0, upgrade->m_iOldVip);
    EXPECT_EQ(1, upgrade->m_iNewVip);
    const std::vector<std::string> logs = behaviourLogs(2);
    EXPECT_EQ((std::vector<std::string>{"store_buy 5 999 9019 0", "buy_success 5 999 9019 51"}), logs);
}

} // namespace

namespace {

// The table games reach the gift through a slot in GameLobbyServices and pass their own view, so
// the window must appear among that view's children and not on the scene.
TEST_F(LobbyVipGiftLayerTest, TheTableGamesOpenTheLevelTwoGiftOverTheirView)
{
    auto* view = new TKGameLayer(nullptr);
    view->init();
    scene()->addChild(view);
    view->release();
    ASSERT_TRUE(static_cast<bool>(GameLobbyServices::Get().openVipGift));
    GameLobbyServices::Get().openVipGift(view, 2);
    host.step();
    LobbyVipGiftLayer* gift = nullptr;
    // Keeps the first gift window found, whatever other children the view has.
    for (eng::Node* child : view->getChildren())
        gift = gift ? gift : dynamic_cast<LobbyVipGiftLayer*>(child);
    ASSERT_NE(nullptr, gift);
    EXPECT_EQ(LobbyVipGiftLayer::kZOrder, gift->getLocalZOrder());
    EXPECT_EQ(2, gift->m_iGiftLevel);
    EXPECT_EQ(9018, gift->m_stRechargeItem.item_id);
    EXPECT_FLOAT_EQ(640, gift->m_appearPos.x);
    EXPECT_FLOAT_EQ(360, gift->m_appearPos.y);
}

} // namespace
