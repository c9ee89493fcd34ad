/*
 * Runs the VIP window against a VIP table, shop packs and server replies that the fixture sets up.
 * A test sets the user's level, recharge total and bought-pack flags before open(), then reads the
 * top bar, the five level pages and the behaviour logs. Page i belongs to VIP level i + 1 and
 * sells item 9007 + i. Locked packs, the shop button and the daily offer lead to the VIP gift
 * windows, whose closing may open another gift or the shop. The configuration, user and message
 * box are singletons, so several tests reset them between cases.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backend/QZOsApiAndroid.h"
#include "engine/2d/GLView.h"
#include "engine/2d/Label.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/ui/Button.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Text.h"
#include "lobby/shop/LobbyShopGetRewardLayer.h"
#include "lobby/shop/LobbyVipGiftLayer.h"
#include "lobby/shop/LobbyVipLayer.h"
#include "lobby/shop/LobbyVipQRCodeLayer.h"
#include "lobby/shop/LobbyVipUpgradeLayer.h"
#include "lobby/shop/QZGooglePay.h"
#include "platform/CommonSdkFake.h"
#include "scene/VexaProgressBar.h"
#include "support/ReplyBytes.h"
#include "support/SheetFrames.h"
#include "tests/lobby/LobbyPopupFixture.h"

namespace {

using platform::FakeGoogleBilling;
using platform::GoogleBillingAnswer;

UserInfoModel* user() { return UserInfoModel::getInstance(); }

using eng::test::i32;
using eng::test::field;

// The position of a pack in the user's bought flags; callers shift a 1 by it to mark the pack as
// bought.
int bitOf(int itemId) { return UserInfoModel::RechargeBit(itemId); }

// The last child of a kind that is on the screen; null when none.
template <typename T>
T* shownChild(eng::Node* parent)
{
    // There is no early return, so a later match replaces an earlier one. A child that has left
    // the running scene is passed over even when its type fits.
    T* shown = nullptr;
    for (eng::Node* child : parent->getChildren())
        if (auto* found = dynamic_cast<T*>(child))
            if (found->isRunning())
                shown = found;
    return shown;
}

// The VIP window opened through the lobby's slot on the app's scene, with a VIP table of six
// levels (a level every 1000 of recharge) and the five level packs in the shop.
class LobbyVipLayerTest : public lobbytest::LobbyPopupFixture {
protected:
    LobbyVipLayerTest()
    {
        QZGameBaseText::ReadGameBaseText(0);
        // This is static and outlives a window. It remembers the gift level offered last, so it
        // must start at 0 for the shop button's turns to begin with level 1.
        LobbyVipLayer::s_iLastVip = 0;
        GameConfModel* conf = GameConfModel::getInstance();
        // Levels 0 to 5 need 0 to 5000 points. The record of level n sits at index n until a test
        // erases one.
        for (int level = 0; level <= 5; ++level)
            conf->m_vcVipLevels.push_back(vipLevel(level, level * 1000));
        // Items 9007 to 9011 cost 1000 to 5000, are sold for 800 to 4000 and give 100,000 to
        // 500,000 coins, so each is 20% off.
        for (int i = 0; i < 5; ++i)
            conf->m_vcGiftShopItems.push_back(pack(9007 + i, 1000 * (i + 1), 800 * (i + 1), 100000 * (i + 1)));
        eng::test::addLobbySheets(); // the VIP badges
        // With the offer marked as made on the starting day, no gift window opens by itself over
        // the other tests' taps.
        offeredOn(kServerStart); // the tests of the daily offer start a new day
    }
    // Records when the daily gift was last shown. kServerStart - 86400 is the day before, and 0
    // lies far enough back to make any run a new day.
    static void offeredOn(int serverTime)
    {
        LobbyLogic::getInstance()->SetUserLocalDefaultInfoInt("UD_LOBBY_LAST_SHOW_VIP_GIFT", serverTime);
    }
    ~LobbyVipLayerTest() override { QZGooglePay::destroyInstance(); }

    static VipLevelConf vipLevel(int level, int need)
    {
        VipLevelConf vip;
        vip.iLevel = level;
        vip.iNeedExp = need;
        // A page shows this as its "+n" relief text, so page 0, for level 1, reads "+2".
        vip.iReserved = level + 1; // relief count
        return vip;
    }
    static ShopItemConf pack(int id, int price, int nowPrice, long long coins)
    {
        ShopItemConf item;
        item.iItemID = id;
        std::snprintf(item.szChargeID, sizeof(item.szChargeID), "vip_pack_%d", id);
        item.iPrice = price;
        item.iNowPrice = nowPrice;
        std::snprintf(item.szGetCoin, sizeof(item.szGetCoin), "%lld", coins);
        // The VIP points follow the full price, not the reduced one: item 9007 is sold for 800 and
        // gives 1000 points.
        item.iVipExp = price;
        return item;
    }

    // Goes through the slot in LobbyServices as the lobby does, then lets one frame pass so the
    // window is on the scene. The scene owns the window, and `window` merely points at the latest
    // one.
    LobbyVipLayer* open()
    {
        EXPECT_TRUE(static_cast<bool>(LobbyServices::Get().createLobbyVipLayer));
        eng::Node* made = LobbyServices::Get().createLobbyVipLayer();
        window = dynamic_cast<LobbyVipLayer*>(made);
        scene()->addChild(made, 300);
        host.step();
        return window;
    }

    eng::Node* node(const std::string& path) const { return eng::test::find(window->getRootNode(), path); }
    eng::Node* pageOf(int page) const { return window->GetPageView()->getPage(page); }
    eng::Node* pageNode(int page, const std::string& path) const { return eng::test::find(pageOf(page), path); }
    std::string text(const std::string& path) const
    {
        auto* shown = dynamic_cast<eng::ui::Text*>(node(path));
        return shown ? shown->getString() : "<none>";
    }
    std::string pageText(int page, const std::string& path) const
    {
        auto* shown = dynamic_cast<eng::ui::Text*>(pageNode(page, path));
        return shown ? shown->getString() : "<none>";
    }
    std::string pageLabel(int page, const std::string& path) const
    {
        auto* label = dynamic_cast<eng::Label*>(pageNode(page, path));
        return label ? label->getString() : "<none>";
    }
    // Compares the sprite's frame with the one the cache holds under that name, so it tells
    // pictures apart without reading names back from the sprite.
    static bool shows(eng::Node* node, const std::string& frame)
    {
        auto* sprite = dynamic_cast<eng::Sprite*>(node);
        return sprite && sprite->getSpriteFrame() == eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame);
    }
    // Which page dot shows the current-page picture; -1 when none or several.
    int litDot() const
    {
        // Stays -1 when no dot is lit, takes the index of the first lit dot, and turns to -2 at a
        // second one.
        int lit = -1;
        for (int i = 0; i < 5; ++i)
            if (shows(node("imgCenterBottom/pageDot" + std::to_string(i)), "lobby_vip_point1.png"))
                lit = lit == -1 ? i : -2;
        return lit;
    }
    void showPage(int page)
    {
        window->GetPageView()->setCurrentPageIndex(page);
        host.stepSeconds(0.1);
    }
    bool tapBuy(int page)
    {
        // The page has to be the shown one first, since the touch goes to the button's place on
        // the screen.
        showPage(page);
        return tapInPage(pageNode(page, "btnBuy"));
    }
    // A touch at the centre of a widget on a page; the host's hit search does not look into
    // the page view, the engine's touch dispatch does.
    bool tapInPage(eng::Node* widget)
    {
        if (!widget || !eng::test::isEffectivelyVisible(widget))
            return false;
        const eng::Rect area = eng::test::worldRect(widget);
        host.tap(eng::Vec2(area.getMidX(), area.getMidY()));
        // True means the touch was sent, not that the widget reacted; callers check the effect
        // themselves.
        return true;
    }
    // Frame and design size are set to the same numbers, so one unit stays one pixel and the
    // layout sees the width it is given.
    static void setWindowWidth(float width)
    {
        eng::GLView* view = eng::Director::getInstance()->getOpenGLView();
        view->setFrameSize(width, 720);
        view->setDesignResolutionSize(width, 720, eng::ResolutionPolicy::SHOW_ALL);
    }
    // Empty when no box is showing, and "<box>" when one shows without its text node, so a box can
    // never pass for none.
    static std::string box()
    {
        QZMessageBox* shown = QZMessageBox::s_pMessageBox;
        if (!shown || !shown->isShowing())
            return std::string();
        auto* body = dynamic_cast<eng::ui::Text*>(eng::test::findOne(shown, "txtContent"));
        return body ? body->getString() : "<box>";
    }
    std::string lastToast() const
    {
        return LobbyToast::getInstance()->GetLastText();
    }
    // Each log is a request of its own, so they may arrive in any order: both sides are sorted.
    static std::vector<std::string> matching(const std::vector<std::string>& logs, const std::string& prefix)
    {
        // The prefix must match from the start of the line: "VIP_ERROR" does not pick up a
        // "VIP_GIFT_ERROR" line.
        std::vector<std::string> found;
        for (const std::string& line : logs)
            if (line.compare(0, prefix.size(), prefix) == 0)
                found.push_back(line);
        return sorted(found);
    }
    static std::vector<std::string> sorted(std::vector<std::string> lines)
    {
        std::sort(lines.begin(), lines.end());
        return lines;
    }

    // The VIP gift windows open on the window, in opening order.
    std::vector<LobbyVipGiftLayer*> gifts() const
    {
        // A closed gift may still be among the children for a moment; it is left out because it no
        // longer runs.
        std::vector<LobbyVipGiftLayer*> open;
        for (eng::Node* child : window->getChildren())
            if (auto* gift = dynamic_cast<LobbyVipGiftLayer*>(child))
                if (gift->isRunning())
                    open.push_back(gift);
        return open;
    }
    std::vector<int> giftLevels() const
    {
        std::vector<int> levels;
        for (LobbyVipGiftLayer* gift : gifts())
            levels.push_back(gift->m_iGiftLevel);
        return levels;
    }
    // The wait after the click is longer than the third of a second a gift takes to shrink away,
    // so whatever follows the closing has started on return. A failed ASSERT here leaves this
    // helper but not the calling test.
    void closeGift(LobbyVipGiftLayer* gift)
    {
        host.stepSeconds(0.5);
        ASSERT_TRUE(host.click(dynamic_cast<eng::ui::Widget*>(eng::test::findOne(gift, "btnClose"))));
        host.stepSeconds(0.5);
    }
    // Closes without the animation. `window` is not cleared, so it must not be read afterwards
    // unless the test holds a reference or has called open() again.
    void closeWindow()
    {
        window->CloseLayer(false);
        host.step(2);
    }

    // Not an owner: the window lives as long as its parent keeps it. Tests that look at it after
    // closing hold a RefPtr of their own.
    LobbyVipLayer* window = nullptr;
};

// The tip gives the points missing to the next level and the bar the whole percent reached: at
// level 2 with 2500 of 3000 it is 500 and 83. At the top level the bar is full and the parts about
// a next level are hidden.
TEST_F(LobbyVipLayerTest, TheTopBarShowsTheRechargeStillNeededOrTheTopLevel)
{
    struct Case {
        const char* name;
        int level;
        int total;
        int topNeed;
        std::string tip;
        int progress;
        std::string label;
        bool nextShown;
    };
    const std::vector<Case> cases = {
        {"VIP 0", 0, 250, 5000, "Earn 750", 25, "250/1000", true},
        {"VIP 2", 2, 2500, 5000, "Earn 500", 83, "2500/3000", true},
        {"a percent beyond 32 bits", 4, 30000000, 50000000, "Earn 20,000,000", 60, "30000000/50000000", true},
        {"VIP 5", 5, 7000, 5000, "You have reached the top VIP level", 100, "7000/5000", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        user()->m_iVipLevel = c.level;
        user()->m_iVipExp = c.total;
        // Only the last level's requirement changes. It is set in each round, because the table is
        // shared and would otherwise keep the previous case's value.
        GameConfModel::getInstance()->m_vcVipLevels[5].iNeedExp = c.topNeed;
        open();
        ASSERT_NE(nullptr, window);
        EXPECT_EQ(c.tip, text("imgCenterTop/nodeTop/txtTip0"));
        auto* bar = dynamic_cast<VexaProgressBar*>(node("imgCenterTop/nodeTop/vipProgressBar"));
        ASSERT_NE(nullptr, bar);
        ASSERT_NE(nullptr, bar->GetLabel());
        // In the third case 30000000 * 100 is 3,000,000,000, above the largest 32-bit int of
        // 2,147,483,647, so the percentage needs a wider type to come out as 60.
        EXPECT_EQ(c.progress, bar->GetProgressValue());
        EXPECT_EQ(c.label, bar->GetLabel()->getString());
        for (const char* part : {"sprIconNext", "imgViExp", "txtTip1"})
            EXPECT_EQ(c.nextShown, node(std::string("imgCenterTop/nodeTop/") + part)->isVisible()) << part;
        if (c.nextShown) {
            EXPECT_EQ("to become VIP" + std::to_string(c.level + 1), text("imgCenterTop/nodeTop/txtTip1"));
            EXPECT_TRUE(shows(node("imgCenterTop/nodeTop/sprIconNext"),
                              "common_vip_icon_" + std::to_string(c.level + 1) + ".png"));
            const eng::Node* tip = node("imgCenterTop/nodeTop/txtTip0");
            // The icon has to follow the tip's measured width, as "Earn 750" and "Earn 20,000,000"
            // end at different places.
            EXPECT_FLOAT_EQ(tip->getPositionX() + tip->getContentSize().width + 36,
                            node("imgCenterTop/nodeTop/imgViExp")->getPositionX());
        }
        const std::string level = std::to_string(c.level);
        EXPECT_TRUE(shows(node("imgCenterTop/nodeTop/sprVipIcon"), "common_vip_icon_s_" + level + ".png"));
        EXPECT_TRUE(shows(node("imgCenterTop/nodeTop/sprVip_0"), "lobby_vip_privilege" + level + ".png"));
        window->CloseLayer(false);
        host.step(2);
    }
    EXPECT_TRUE(matching(behaviourLogs(0), "VIP_ERROR").empty());
}

TEST_F(LobbyVipLayerTest, AMissingNextLevelShowsItsZerosAndSendsNoReport)
{
    std::vector<VipLevelConf>& levels = GameConfModel::getInstance()->m_vcVipLevels;
    // The records behind it move up, so index 3 now holds level 4. Reading the table by index
    // would show level 4's "+5" on the page of level 3.
    levels.erase(levels.begin() + 3); // no record for level 3
    user()->m_iVipLevel = 2;
    user()->m_iVipExp = 2500;
    open();
    EXPECT_EQ("Earn 0", text("imgCenterTop/nodeTop/txtTip0"));
    for (const char* part : {"sprIconNext", "imgViExp", "txtTip1"})
        EXPECT_TRUE(node(std::string("imgCenterTop/nodeTop/") + part)->isVisible()) << part;
    EXPECT_EQ("to become VIP3", text("imgCenterTop/nodeTop/txtTip1"));
    auto* bar = dynamic_cast<VexaProgressBar*>(node("imgCenterTop/nodeTop/vipProgressBar"));
    ASSERT_NE(nullptr, bar);
    EXPECT_EQ(0, bar->GetProgressValue());
    EXPECT_EQ("2500/0", bar->GetLabel()->getString());
    EXPECT_EQ("+0", pageText(2, "imgPointAlms/txtAlmsTime")) << "the level's page shows zeros";
    EXPECT_EQ("+5", pageText(3, "imgPointAlms/txtAlmsTime")) << "records are read by level";
    // The event makes the window redraw, which reads the missing record once more; that must send
    // no report either.
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("EVENT_SHOP_RECHARGE_SUCCESS", nullptr);
    host.step();
    // Absence cannot be waited for directly. A marker is sent last and the loop collects logs
    // until it arrives, so the check for VIP_ERROR does not run before anything could have come
    // in.
    HttpMgr::getInstance()->SendBehaviourLog("marker", 1, 999, 0, 0, "", "", "", "", "", true);
    std::vector<std::string> logs;
    // Each round asks for one log more than it already has, and gives up after 50.
    for (int i = 0; i < 50 && matching(logs, "marker").empty(); ++i)
        logs = behaviourLogs(logs.size() + 1);
    ASSERT_FALSE(matching(logs, "marker").empty());
    EXPECT_TRUE(matching(logs, "VIP_ERROR").empty());
}

TEST_F(LobbyVipLayerTest, PagesShowEachLevelsPackAndPrivileges)
{
    std::vector<ShopItemConf>& items = GameConfModel::getInstance()->m_vcGiftShopItems;
    items[1].iPrice = 0;            // 9008 at price 0
    items.erase(items.begin() + 4); // 9011 not configured
    user()->m_iVipLevel = 2;
    // Marks the pack of page 2 as bought, while level 2 unlocks the first two pages.
    user()->m_iInfullFlag = 1u << bitOf(9009);
    open();
    auto* pages = window->GetPageView();
    ASSERT_EQ(5u, pages->getPageCount());
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ("page" + std::to_string(i + 1), pageOf(i)->getName()) << "the template is gone";
    // Level 2 opens on page 1, as pages count from 0.
    EXPECT_EQ(1, window->GetCurPage()) << "the user's own level";
    EXPECT_EQ(1, litDot());

    struct Row {
        std::string off, coins, alms, old, now;
        bool oldShown, enabled, bright;
        eng::Color4B color;
    };
    const eng::Color4B green(19, 115, 14, 255), grey(55, 55, 55, 255);
    // Pages 0 and 1 are unlocked, 2 is bought, 3 and 4 are above the user's level. The discount is
    // (1000 - 800) / 1000 = 20%, and a price of 0 shows as 100%. An unconfigured pack shows zeros,
    // but its relief text still comes from the VIP table.
    const Row rows[] = {
        {"20%", "100,000", "+2", "NGN 1000", "800", true, true, true, green},
        {"100%", "200,000", "+3", "NGN 0", "1600", true, true, true, green},
        {"20%", "300,000", "+4", "NGN 3000", "Purchased", false, false, false, grey},
        {"20%", "400,000", "+5", "NGN 4000", "3200", true, true, false, grey},
        {"100%", "0", "+6", "NGN 0", "0", true, true, false, grey},
    };
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const Row& row = rows[i];
        EXPECT_EQ(row.off, pageLabel(i, "sprSaleOff/txtSaleOff"));
        EXPECT_EQ(row.coins, pageLabel(i, "txtCoin"));
        EXPECT_EQ(row.alms, pageText(i, "imgPointAlms/txtAlmsTime"));
        EXPECT_EQ(row.now, pageText(i, "btnBuy/txtNow"));
        auto* buy = dynamic_cast<eng::ui::Button*>(pageNode(i, "btnBuy"));
        EXPECT_EQ(i + 1, buy->getTag());
        // A locked button looks grey but stays enabled, because its tap has to tell the user that
        // the level is too low. Only the bought pack's button is really off.
        EXPECT_EQ(row.enabled, buy->isEnabled());
        EXPECT_EQ(row.bright, buy->isBright());
        EXPECT_EQ(row.oldShown, pageNode(i, "btnBuy/txtOld")->isVisible());
        if (row.oldShown) {
            EXPECT_EQ(row.old, pageText(i, "btnBuy/txtOld"));
        }
        auto* now = dynamic_cast<eng::ui::Text*>(pageNode(i, "btnBuy/txtNow"));
        EXPECT_EQ(row.color, now->getTextColor());
        EXPECT_EQ(row.oldShown, pageNode(i, "nodeVipExp")->isVisible());
        const std::string badge = "common_vip_icon_" + std::to_string(i + 1) + ".png";
        EXPECT_TRUE(shows(pageNode(i, "imgPointSkin/imgFrame0/vipBadge"), badge));
        EXPECT_TRUE(pageNode(i, "imgPointServer")->isVisible());
        // The privileges grow with the level: the name row appears from the page of level 2 on,
        // and this one from level 3 on.
        EXPECT_EQ(i >= 2, pageNode(i, "imgPointVipAppear")->isVisible());
        EXPECT_EQ(i >= 1, pageNode(i, "imgPointName")->isVisible());
    }
    EXPECT_FLOAT_EQ(40, pageNode(2, "btnBuy/txtNow")->getPositionY());
    // Rows stack from the top by what each page shows.
    EXPECT_FLOAT_EQ(355, pageNode(0, "imgPointAlms")->getPositionY());
    // Page 3 shows more rows than page 0, so its rows reach further down.
    EXPECT_FLOAT_EQ(147, pageNode(3, "imgPointSkin")->getPositionY());
    EXPECT_FLOAT_EQ(303, pageNode(3, "imgPointName")->getPositionY());

    const std::vector<std::string> logs = behaviourLogs(2);
    EXPECT_EQ(std::vector<std::string>({"vip_pop 33 999 1 0"}), matching(logs, "vip_pop"));
    // The unconfigured pack is reported once with its item id, although five pages were filled.
    EXPECT_EQ(std::vector<std::string>({"VIP_GIFT_ERROR 1000 999 0 9011"}), matching(logs, "VIP_GIFT_ERROR"));

    // A bought or unconfigured pack buys nothing.
    for (int page : {2, 4}) {
        SCOPED_TRACE(page);
        tapBuy(page);
        host.step();
        EXPECT_EQ(BaseRechargeLayer::Stage::Idle, window->GetStage());
        EXPECT_EQ("", box());
    }
}

TEST_F(LobbyVipLayerTest, ALockedPackShowsTheBoxForTheFirstTwoLevelsAndAToastAbove)
{
    struct Case {
        int page;
        bool box;
    };
    // Pages 0 and 1 have a gift that raises the level, so their message is a box with a button;
    // the higher pages get a passing toast. Page 4 shows that the toast is not special to page 2.
    const Case cases[] = {{0, true}, {1, true}, {2, false}, {4, false}};
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        // Both are singletons that keep their last text, so they are dropped to stop one case from
        // reading the message of the case before.
        QZMessageBox::destroyInstance();
        LobbyToast::destroyInstance();
        ASSERT_TRUE(tapBuy(c.page));
        host.step();
        EXPECT_EQ(BaseRechargeLayer::Stage::Idle, window->GetStage());
        EXPECT_EQ(c.box ? "Your VIP level is too low for this pack" : "", box());
        EXPECT_EQ(c.box ? "" : "Your VIP level is too low for this pack", lastToast());
        if (c.box) {
            EXPECT_EQ(QZMessageBox::kZOrder, QZMessageBox::s_pMessageBox->getLocalZOrder());
        }
    }
}

TEST_F(LobbyVipLayerTest, ALevelPackIsBoughtCreditedOnceAndTheLevelUpFollowsTheReward)
{
    BaseLogicServices::Get().getAgentID = [] { return 10000019; };
    OsApiCommon::uninstall(&urls); // the Android bridge with its scripted billing
    static_cast<QZOsApiAndroid*>(QZOsApiBase::shareOsApi())->StartEngineScheduler();
    // Level 1 with 1200 points unlocks the first pack, and the purchase must lift the user to
    // level 2.
    user()->m_iVipLevel = user()->m_iLastVipLevel = 1;
    user()->m_iVipExp = 1200;
    user()->m_lCoins = 10000;
    const int bought = 1 << bitOf(9007);
    backEnd.queueAnswer(15, i32(0) + field("G-ORDER", 64));
    backEnd.answerResult(16, 0);
    // The new total is 1200 + 1000 = 2200, which leaves 3000 - 2200 = 800 for the tip. The coins
    // are 10000 + 100000 = 110000.
    backEnd.answer(18, i32(0) + i32(2200) + i32(bought) + i32(2) + i32(2) + field("5", 20) + i32(1) +
                           field("110000", 20) + i32(0));
    FakeGoogleBilling::instance().script(GoogleBillingAnswer::Data("GPA.9", "receipt", "signature"));
    int successes = 0;
    auto* listener =
        eng::EventListenerCustom::create("EVENT_SHOP_RECHARGE_SUCCESS", [&](eng::EventCustom*) { ++successes; });
    // Registered by priority and not on a node, so nothing removes it by itself. It refers to the
    // local counter and has to be taken off before the test returns.
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    open();

    ASSERT_TRUE(tapBuy(0));
    // Billing and the order requests answer in real time, so the test waits until the window has
    // reached the pause before its first poll.
    ASSERT_TRUE(host.pumpUntil([this] { return window->GetStage() == BaseRechargeLayer::Stage::PollDelay; }));
    host.stepSeconds(0.3);
    // Game time has to pass the poll delay and the reply then needs real time to arrive, so each
    // round gives both. It stops at the first change of the coins, or after four rounds.
    for (int i = 0; i < 4 && user()->m_lCoins == 10000; ++i) {
        host.stepSeconds(5);
        host.pumpUntil([] { return user()->m_lCoins != 10000; }, std::chrono::milliseconds(2000));
        host.step();
    }
    ASSERT_EQ(110000, user()->m_lCoins);
    // Long enough for several more polls if one were still due; the count below stays at one.
    host.stepSeconds(20);
    EXPECT_EQ(1u, requestsOf(18)) << "polling stops after the credit";
    EXPECT_EQ(1, successes);
    EXPECT_EQ(static_cast<uint32_t>(bought), user()->m_iInfullFlag);
    EXPECT_EQ(2, user()->m_iVipLevel);
    EXPECT_EQ("Purchased", pageText(0, "btnBuy/txtNow")) << "the window redrew on the event";
    EXPECT_EQ("Earn 800", text("imgCenterTop/nodeTop/txtTip0"));
    EXPECT_TRUE(window->isRunning()) << "the window stays open";

    LobbyShopGetRewardLayer* reward = shownChild<LobbyShopGetRewardLayer>(scene());
    ASSERT_NE(nullptr, reward);
    // The reward is read before and after it closes, so the test keeps a reference to it.
    eng::RefPtr<LobbyShopGetRewardLayer> held(reward);
    EXPECT_EQ(100000, reward->m_llRewardCoins);
    EXPECT_EQ(3, reward->m_iAniIndex);
    // The level has already changed here, but its window has to wait, or the two pop-ups would lie
    // on each other.
    EXPECT_EQ(nullptr, shownChild<LobbyVipUpgradeLayer>(window)) << "not before the reward closed";
    ASSERT_TRUE(host.click(reward->GetSplash()));
    host.step(3);
    EXPECT_EQ(nullptr, shownChild<LobbyShopGetRewardLayer>(scene()));
    LobbyVipUpgradeLayer* upgrade = shownChild<LobbyVipUpgradeLayer>(window);
    ASSERT_NE(nullptr, upgrade) << "the level-up shows on the window after the reward";
    EXPECT_EQ(1, upgrade->m_iOldVip);
    EXPECT_EQ(2, upgrade->m_iNewVip);
    EXPECT_EQ(300, upgrade->getLocalZOrder());

    const std::vector<std::string> logs = behaviourLogs(3);
    EXPECT_EQ(std::vector<std::string>({"buy_success 5 999 9007 51"}), matching(logs, "buy_success"));
    EXPECT_EQ(std::vector<std::string>({"store_buy 5 999 9007 0"}), matching(logs, "store_buy"));
    eng::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
}

// The widths 1449 and 1450 mark the switch: from 1450 on there are paging buttons and a smaller
// scale, and by 1680 the window is at full size.
TEST_F(LobbyVipLayerTest, TheWindowFitsTheScreenWidthAndPagingFollowsButtonsOrSwipes)
{
    struct Case {
        float width;
        float scale;
        bool buttons;
    };
    const Case cases[] = {
        {1280, 0.95f, false},
        {1449, 0.95f, false},
        {1450, 0.9f, true},
        {1680, 1.0f, true},
        {1920, 1.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        setWindowWidth(c.width);
        open();
        EXPECT_FLOAT_EQ(c.scale, window->GetFitScale());
        // The content reaches its fit scale only after the opening animation, so the scale is
        // compared half a second later.
        host.stepSeconds(0.5);
        EXPECT_FLOAT_EQ(c.scale, window->GetContentNode()->getScale());
        for (const char* anchor : {"imgLeftTop", "imgLeftMiddle"})
            EXPECT_FLOAT_EQ(c.scale, node(anchor)->getScale()) << anchor;
        EXPECT_EQ(c.buttons, node("imgCenter/btnLeft") != nullptr);
        EXPECT_EQ(c.buttons, node("imgCenter/btnRight") != nullptr);
        window->CloseLayer(false);
        host.step(2);
    }
    backEnd.waitForTrackingRequests(0);

    // Wide: the buttons scroll and show by the page.
    setWindowWidth(1600);
    open();
    host.stepSeconds(0.5);
    // The first page has nothing to its left, so that button is hidden until the page changes.
    EXPECT_FALSE(node("imgCenter/btnLeft")->isVisible());
    ASSERT_TRUE(host.tapNode("imgCenter/btnRight", window->getRootNode()));
    host.stepSeconds(0.5);
    EXPECT_EQ(1, window->GetCurPage());
    EXPECT_TRUE(node("imgCenter/btnLeft")->isVisible());
    EXPECT_EQ(1, litDot());
    EXPECT_TRUE(shows(node("imgCenter/sprCurVip"), "lobby_vip_privilege2.png"));
    window->CloseLayer(false);
    host.step(2);

    // Narrow: a swipe turns the page and the window follows it.
    setWindowWidth(1280);
    open();
    host.stepSeconds(0.5);
    EXPECT_EQ(0, litDot());
    host.turnPage(window->GetPageView(), 1);
    // turnPage() gives the page it ended on: two turns from page 0 reach 2.
    EXPECT_EQ(2, host.turnPage(window->GetPageView(), 1));
    host.stepSeconds(0.2);
    EXPECT_EQ(2, window->GetCurPage());
    EXPECT_EQ(2, litDot());
    EXPECT_TRUE(shows(node("imgCenter/sprCurVip"), "lobby_vip_privilege3.png"));
    host.turnPage(window->GetPageView(), -1);
    host.stepSeconds(0.2);
    EXPECT_EQ(1, window->GetCurPage());
    // The button logs its scroll and the page timer its new page; the swipes only the timer.
    const std::vector<std::string> logs = behaviourLogs(12);
    // The logs carry the page number plus one. The button gives two lines for page 1, and the
    // swipes to 1, 2 and back to 1 give 2, 3 and 2.
    EXPECT_EQ(sorted({"vip_change 33 999 2 0", "vip_change 33 999 2 0", "vip_change 33 999 2 0",
                      "vip_change 33 999 3 0", "vip_change 33 999 2 0"}),
              matching(logs, "vip_change"));
}

TEST_F(LobbyVipLayerTest, TheServiceButtonOpensTheQRCodeFromVipOne)
{
    for (int level : {0, 1}) {
        SCOPED_TRACE(level);
        user()->m_iVipLevel = level;
        open();
        showPage(0);
        // The button depends on the user's level and not on the page: on the same page 0 it is
        // hidden at level 0 and shown at level 1.
        EXPECT_EQ(level > 0, pageNode(0, "imgPointServer")->isVisible());
        if (level == 0) {
            window->CloseLayer(false);
            host.step(2);
            continue;
        }
        ASSERT_TRUE(tapInPage(pageNode(0, "imgPointServer/btnServer")));
        host.stepSeconds(0.5);
        LobbyVipQRCodeLayer* code = shownChild<LobbyVipQRCodeLayer>(window);
        ASSERT_NE(nullptr, code);
        ASSERT_TRUE(host.tapNode("imgCenter/Button_1", code->getRootNode()));
        host.stepSeconds(0.5);
        EXPECT_EQ(nullptr, shownChild<LobbyVipQRCodeLayer>(window));
    }
    // One line is expected, as only the round at level 1 opens the code.
    EXPECT_EQ(std::vector<std::string>({"cdkey_pop 8 999 0 0"}), matching(behaviourLogs(3), "cdkey_pop"));
}

TEST_F(LobbyVipLayerTest, TheCloseButtonLogsAndClosesTheWindow)
{
    open();
    // Held because the window is asked for its parent after it has closed.
    eng::RefPtr<LobbyVipLayer> held(window);
    EXPECT_EQ("LobbyVipLayer", window->getName());
    ASSERT_TRUE(host.tapNode("imgLeftTop/btnClose", window->getRootNode()));
    host.stepSeconds(0.5);
    EXPECT_EQ(nullptr, window->getParent());
    // Opening logs a 1 and closing a 0 in the same field.
    EXPECT_EQ(sorted({"vip_pop 33 999 1 0", "vip_pop 33 999 0 0"}),
              matching(behaviourLogs(2), "vip_pop"));
}

TEST_F(LobbyVipLayerTest, TheShopButtonAtVipTwoOpensTheShopOnTheWindowsParent)
{
    user()->m_iVipLevel = 2;
    // A node with the shop's name plays a shop that is already open. Opening the new one has to
    // take it off the scene, so that two shops never stack.
    eng::RefPtr<eng::Node> stale(eng::Node::create());
    stale->setName("LobbyShopLayer");
    scene()->addChild(stale.get());
    open();
    host.stepSeconds(1);
    // At level 2 there is no daily gift, so its timer must not be running and cannot cover the
    // button.
    EXPECT_FALSE(lobbytest::timerRunning(window, LobbyVipLayer::kGiftTimer));
    ASSERT_TRUE(host.tapNode("imgCenterTop/nodeTop/btnShop", window->getRootNode()));
    host.step();
    EXPECT_EQ(nullptr, stale->getParent()) << "the shop opened before is replaced";
    EXPECT_EQ(std::vector<std::string>({"LobbyShopLayer:0"}), opened());
    EXPECT_EQ(scene(), built.back()->getParent());
    EXPECT_TRUE(matching(behaviourLogs(1), "gift_pop").empty());
}

TEST_F(LobbyVipLayerTest, AtVipZeroANewDayOffersTheLevelOneGiftThenTheLevelTwoAndNothingMoreThatDay)
{
    offeredOn(kServerStart - 86400);
    open();
    // The offer comes by a timer: nothing yet after 0.25 s, and the gift is there by 0.35 s.
    host.stepSeconds(0.25);
    EXPECT_TRUE(gifts().empty());
    host.stepSeconds(0.1);
    ASSERT_EQ(std::vector<int>({1}), giftLevels());
    // The time is read right after the gift appeared, because the stored value must be the moment
    // of showing.
    const int shownAt = BaseFunc::getInstance()->GetCurrentServerTime();
    EXPECT_EQ(shownAt, eng::Settings::getInstance()->getIntegerForKey("UD_LOBBY_LAST_SHOW_VIP_GIFT_4711", 0));

    closeGift(gifts()[0]);
    ASSERT_EQ(std::vector<int>({2}), giftLevels()) << "the level-2 gift follows a closed level-1 gift";
    closeGift(gifts()[0]);
    host.stepSeconds(1);
    EXPECT_TRUE(gifts().empty());
    EXPECT_TRUE(opened().empty()) << "the daily offer opens no shop";
    closeWindow();

    // The same day: nothing by itself.
    advance(3600);
    open();
    host.stepSeconds(1);
    EXPECT_TRUE(gifts().empty());
    EXPECT_FALSE(lobbytest::timerRunning(window, LobbyVipLayer::kGiftTimer));
    closeWindow();
    EXPECT_EQ(sorted({"gift_pop 5 999 7 9019", "gift_pop 5 999 7 9018"}),
              matching(behaviourLogs(4), "gift_pop"));
}

TEST_F(LobbyVipLayerTest, TheDailyOfferFollowsTheLevelAndTheGiftsBought)
{
    struct Case {
        const char* name;
        int level;
        std::vector<int> bought;
        std::vector<int> gifts;
    };
    const std::vector<Case> cases = {
        {"VIP 0", 0, {}, {1}},
        {"VIP 0, level-1 gift bought", 0, {9019}, {2}},
        {"VIP 0, both bought", 0, {9019, 9018}, {}},
        {"VIP 1", 1, {}, {2}},
        {"VIP 1, level-2 gift bought", 1, {9018}, {}},
        {"VIP 2", 2, {}, {}},
        {"VIP 5", 5, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before stored its own showing time, so the date is set back each round;
        // otherwise the later cases would find today's offer already made.
        offeredOn(0);
        user()->m_iVipLevel = c.level;
        user()->m_iInfullFlag = 0;
        // Marks several packs at once by setting one bit for each.
        for (int item : c.bought)
            user()->m_iInfullFlag |= 1u << bitOf(item);
        open();
        // The timer is started only when there is a gift to offer, so its state already tells
        // before any time has passed.
        EXPECT_EQ(!c.gifts.empty(), lobbytest::timerRunning(window, LobbyVipLayer::kGiftTimer));
        host.stepSeconds(0.5);
        EXPECT_EQ(c.gifts, giftLevels());
        closeWindow();
    }
}

TEST_F(LobbyVipLayerTest, TheShopButtonBelowVipTwoOffersTheGiftsInTurnAndAClosedGiftOpensTheShop)
{
    open();
    host.stepSeconds(0.5);
    auto* shop = node("imgCenterTop/nodeTop/btnShop");
    // The button's place on the screen. The gift takes it as its appear position, so closing
    // shrinks back into the button.
    const eng::Vec2 shopAt = shop->getParent()->convertToWorldSpace(shop->getPosition());
    std::vector<int> offered;
    for (int tap = 0; tap < 3; ++tap) {
        SCOPED_TRACE(tap);
        ASSERT_TRUE(host.tapNode("imgCenterTop/nodeTop/btnShop", window->getRootNode()));
        host.step();
        ASSERT_EQ(1u, gifts().size());
        EXPECT_FLOAT_EQ(shopAt.x, gifts()[0]->m_appearPos.x);
        EXPECT_FLOAT_EQ(shopAt.y, gifts()[0]->m_appearPos.y);
        offered.push_back(gifts()[0]->m_iGiftLevel);
        // The level offered last is remembered in the window class, which is how the next tap
        // knows to offer the other one.
        EXPECT_EQ(offered.back(), LobbyVipLayer::s_iLastVip);
        closeGift(gifts()[0]);
        EXPECT_EQ(static_cast<std::size_t>(tap + 1), opened().size());
        EXPECT_EQ(scene(), built.back()->getParent()) << "the shop opens on the window's parent";
        // The opened shop is closed again, so that the next round's tap reaches the VIP window.
        built.back()->CloseLayer(false);
        host.step(2);
    }
    EXPECT_EQ(std::vector<int>({1, 2, 1}), offered);
    EXPECT_EQ(std::vector<std::string>(3, "LobbyShopLayer:0"), opened());
    EXPECT_EQ(sorted({"gift_pop 5 999 11 9019", "gift_pop 5 999 11 9018", "gift_pop 5 999 11 9019"}),
              matching(behaviourLogs(4), "gift_pop"));

    // With the level-2 gift bought the turn of level 2 offers nothing, and nothing opens.
    user()->m_iInfullFlag = 1u << bitOf(9018);
    ASSERT_TRUE(host.tapNode("imgCenterTop/nodeTop/btnShop", window->getRootNode()));
    host.step();
    EXPECT_TRUE(gifts().empty());
    EXPECT_EQ(3u, opened().size());
}

TEST_F(LobbyVipLayerTest, TheLockedPacksBoxOffersTheGiftOfTheShownPage)
{
    struct Case {
        int page;
        int gift;
        std::string log;
    };
    // The box offers the gift for the page's own level: page 0 leads to item 9019 and page 1 to
    // 9018.
    const Case cases[] = {{0, 1, "gift_pop 5 999 7 9019"}, {1, 2, "gift_pop 5 999 7 9018"}};
    open();
    std::vector<std::string> logs;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        ASSERT_TRUE(tapBuy(c.page));
        host.step();
        ASSERT_TRUE(host.tapNode("imgCenter/btnRight", QZMessageBox::s_pMessageBox->getRootNode()));
        host.step();
        EXPECT_EQ(std::vector<int>({c.gift}), giftLevels());
        logs.push_back(c.log);
        closeGift(gifts()[0]);
        // The daily offer goes on from a closed level-1 gift to level 2; a gift opened from the
        // box does not.
        EXPECT_TRUE(gifts().empty()) << "no follow-up";
    }
    EXPECT_TRUE(opened().empty());
    EXPECT_EQ(sorted(logs), matching(behaviourLogs(4), "gift_pop")); // with the page's "vip_change"
}

TEST_F(LobbyVipLayerTest, TheSmallRankShowsInVipModeWhenRanksAreOnAndRefreshesOnAPurchase)
{
    struct Case {
        const char* name;
        bool coinRanked, vipRanked, flag, slot;
        bool panel;
    };
    // The coin list decides, though the badge shows the VIP list.
    const Case cases[] = {
        {"ranks on", true, true, true, true, true},
        {"only the coin list", true, false, true, true, true},
        {"only the VIP list", false, true, true, true, false},
        {"no rank list", false, false, true, true, false},
        {"ranks off", true, true, false, true, false},
        {"no rank panel in this build", true, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataModel::getInstance()->m_vcCoinRank.assign(c.coinRanked ? 1 : 0, LobbyRankInfo());
        DataModel::getInstance()->m_vcVipRank.assign(c.vipRanked ? 1 : 0, LobbyRankInfo());
        GameConfModel::getInstance()->SetGameConfFlag(1, c.flag);
        std::vector<int> modes;
        std::vector<eng::Node*> refreshed;
        LobbyServices& services = LobbyServices::Get();
        // Emptied before each case, so that the last case really runs without a panel.
        services.createLobbySmallRank = nullptr;
        if (c.slot)
            services.createLobbySmallRank = [&modes](int mode) -> eng::Node* {
                // The mode is recorded to check that the window asks for the VIP kind, 1. Both
                // lambdas hold references to this round's lists.
                modes.push_back(mode);
                auto* panel = eng::Node::create();
                panel->setName("smallRank");
                return panel;
            };
        services.refreshLobbySmallRank = [&refreshed](eng::Node* rank) { refreshed.push_back(rank); };
        // Set to another value first, so the check after open() shows that the window itself
        // switched it.
        logic()->m_iRankType = 0;
        open();
        EXPECT_EQ(1, logic()->m_iRankType);
        eng::Node* panel = node("imgLeftMiddle/smallRank");
        ASSERT_EQ(c.panel, panel != nullptr);
        // A purchase must refresh the very panel that was made, once; without a panel the refresh
        // slot must not be called.
        eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("EVENT_SHOP_RECHARGE_SUCCESS", nullptr);
        if (c.panel) {
            EXPECT_EQ(std::vector<int>({1}), modes);
            EXPECT_FLOAT_EQ(80, panel->getPositionX());
            EXPECT_EQ(std::vector<eng::Node*>({panel}), refreshed);
        } else {
            EXPECT_TRUE(refreshed.empty());
        }
        // The window closes before the slots are emptied and before the lists they refer to go out
        // of scope.
        closeWindow();
        services.createLobbySmallRank = nullptr;
        services.refreshLobbySmallRank = nullptr;
    }
    DataModel::getInstance()->m_vcCoinRank.clear();
    DataModel::getInstance()->m_vcVipRank.clear();
}

TEST_F(LobbyVipLayerTest, TheLobbysVipButtonOpensTheWindowOnTheLobbyWhoseShopButtonOpensTheShopThere)
{
    user()->m_iVipLevel = 3;
    enterLobby();
    host.step();
    lobby->OnClickVip(nullptr);
    host.step();
    // This window was not made by open(), so the pointer is set by hand for node() and the other
    // helpers to work on it.
    window = shownChild<LobbyVipLayer>(lobby);
    ASSERT_NE(nullptr, window);
    EXPECT_EQ(LobbyLayer::kWindowZOrder, window->getLocalZOrder());
    EXPECT_EQ(window, lobby->getChildByName("LobbyVipLayer"));
    EXPECT_EQ(2, window->GetCurPage());
    host.stepSeconds(0.5);
    ASSERT_TRUE(host.tapNode("imgCenterTop/nodeTop/btnShop", window->getRootNode()));
    host.step();
    EXPECT_EQ(std::vector<std::string>({"LobbyShopLayer:0"}), opened());
    // The shop goes on the VIP window's parent, which is the lobby here and the scene in the tests
    // that use open().
    EXPECT_EQ(lobby, built.back()->getParent());
}

} // namespace
