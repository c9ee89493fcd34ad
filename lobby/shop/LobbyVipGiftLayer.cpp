/*
 * Shows a gift offer as a skeletal animation and hangs the coin amount, buy button, experience
 * badge and discount tag into named slots of the skeleton. onEnter loads the picture sheets,
 * starts the animation and loads the shop item before the Add methods run, since these read
 * m_stRechargeItem. If the skeleton can't be created, only the close button is added. CloseLayer
 * ends the offer, either at once or by shrinking the content into m_appearPos, and tells the lobby
 * before the layer is removed.
 */
#include "lobby/shop/LobbyVipGiftLayer.h"

#include "engine/2d/Director.h"
#include "engine/2d/Label.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/actions/Actions.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "scene/SkeletonAnimationExtends.h"

namespace {
constexpr const char* kGiftPlist = "images/lobby_gift.plist";
constexpr const char* kVipPlist = "images/lobby_vip.plist";

std::string ofLevel(const char* pattern, int level)
{
    char text[96];
    std::snprintf(text, sizeof(text), pattern, level);
    return text;
}

eng::Size winSize() { return eng::Director::getInstance()->getWinSize(); }
} // namespace

LobbyVipGiftLayer::LobbyVipGiftLayer(int level) : m_iGiftLevel(level)
{
    init();
    m_bAnimated = false;
    ShowSplash(true);
    m_closeCallback = nullptr;
    const eng::Size win = winSize();
    // A default that the opener may overwrite: a 1280 by 720 window gives (640, 360). It is read
    // only on close.
    m_appearPos = eng::Vec2(win.width / 2, win.height / 2);
}

LobbyVipGiftLayer* LobbyVipGiftLayer::create(int level)
{
    auto* layer = new LobbyVipGiftLayer(level);
    layer->autorelease();
    return layer;
}

std::string LobbyVipGiftLayer::SkeletonName(int level) { return ofLevel("lobby/eff_spine_a_gift_vip%d", level); }

std::string LobbyVipGiftLayer::CoinFontName(int level) { return ofLevel("images/lobby_font/VipGift_num%d.fnt", level); }

std::string LobbyVipGiftLayer::VipBackgroundName(int level) { return ofLevel("lobby_gift_vip_bg%d.png", level); }

void LobbyVipGiftLayer::onEnter()
{
    FormatLog("onEnter");
    BaseGiftLayer::onEnter(static_cast<ViewData*>(nullptr));
    // Both sheets are added before the Add methods ask for pictures by name.
    AddPlist(kGiftPlist);
    AddPlist(kVipPlist);
    if (!m_pContentNode)
        return;
    const std::string skeleton = SkeletonName(m_iGiftLevel);
    SkeletonAnimationExtends* gift =
        SkeletonAnimationExtends::createWithBinaryFile(skeleton + ".skel", skeleton + ".atlas", 1);
    if (gift) {
        gift->setName("vipGiftAni");
        m_pContentNode->addChild(gift);
        // The appear animation plays once; idle is queued behind it on the same track and loops
        // until the layer goes.
        gift->setAnimation(0, "appear", false);
        gift->addAnimation(0, "idle", true);
    }
    // Any level other than 1 sells the second item, though file names still use the level as
    // given: level 3 would ask for vip3 art and sell 9018.
    LoadShopItem(m_iGiftLevel == 1 ? kLevelOneItem : kLevelTwoItem);
    AddCloseButton();
    if (gift) {
        AddCoins(gift);
        AddBuyButton(gift);
        AddVipExp(gift);
        AddDiscount(gift);
    }
    AudioMgr::getInstance()->playEffect(kSaleSound);
}

// The button hangs on the content node and not on a skeleton slot, so the player can close the
// offer even when the animation is absent.
void LobbyVipGiftLayer::AddCloseButton()
{
    eng::ui::Button* close = GiftButton("common_close_02.png", "btnClose");
    close->setPressedActionEnabled(true);
    close->setPosition(eng::Vec2(330, 230));
    close->addClickEventListener([this](eng::Ref* sender) { onBtnCloseClick(sender); });
    m_pContentNode->addChild(close, kButtonZOrder);
}

void LobbyVipGiftLayer::AddCoins(SkeletonAnimationExtends* gift)
{
    const long long coins = CoinsOf(m_stRechargeItem.get_coin);
    eng::Label* text = GiftText(CoinFontName(m_iGiftLevel), BaseFunc::GetMoneyString(coins, 0, false), "txtCoin");
    gift->addSlotExAttachment("name3", text, true, false, true, false, false, false, false);
}

void LobbyVipGiftLayer::AddBuyButton(SkeletonAnimationExtends* gift)
{
    eng::ui::Button* buy = GiftButton("lobby_gift_btn2.png", "btnBuy");
    buy->setPressedActionEnabled(false);
    buy->addClickEventListener([this](eng::Ref* sender) { onBtnConfirmClick(sender); });
    // Children are placed by fractions of the button's size, so they keep their proportions if the
    // picture changes. At a width of 300 the currency picture is at x 54, the old price at 126 and
    // the current one at 216.
    const eng::Size size = buy->getContentSize();
    if (eng::Sprite* naira = GiftSprite("lobby_gift_naira.png", "imgNaira")) {
        naira->setPosition(size.width * 0.18f, size.height * 0.5f);
        buy->addChild(naira);
    }
    eng::Label* oldPrice =
        GiftText("images/lobby_font/VipGift_btn_02.fnt", std::to_string(m_stRechargeItem.price), "txtOldPrice");
    if (oldPrice) {
        oldPrice->setPosition(size.width * 0.42f, size.height * 0.5f);
        buy->addChild(oldPrice);
        StrikeThrough(oldPrice);
    }
    eng::Label* nowPrice =
        GiftText("images/lobby_font/VipGift_btn_01.fnt", std::to_string(m_stRechargeItem.now_price), "txtNowPrice");
    if (nowPrice) {
        nowPrice->setPosition(size.width * 0.72f, size.height * 0.5f);
        buy->addChild(nowPrice);
    }
    gift->addSlotExAttachment("btn", buy, true, false, true, false, false, false, false);
}

void LobbyVipGiftLayer::AddVipExp(SkeletonAnimationExtends* gift)
{
    eng::Node* badge = GiftSprite(VipBackgroundName(m_iGiftLevel), "imgVipBg");
    // An empty node stands in for a missing picture, so the icon and the experience text still
    // have a parent to put in the slot.
    if (!badge) {
        badge = eng::Node::create();
        badge->setName("imgVipBg");
    }
    const eng::Size size = badge->getContentSize();
    if (eng::Sprite* icon = GiftSprite("common_icon_vip.png", "imgVipIcon")) {
        icon->setScale(0.45f);
        icon->setPosition(size.width * 0.3f, size.height * 0.5f);
        badge->addChild(icon);
    }
    eng::Label* exp = eng::Label::createWithTTF("+" + std::to_string(m_stRechargeItem.vip_exp), "images/arialbd.ttf", 30);
    if (exp) {
        exp->setName("txtVip");
        exp->setTextColor(eng::Color4B(121, 14, 28, 255));
        exp->setPosition(size.width * 0.65f, size.height * 0.5f);
        badge->addChild(exp);
    }
    gift->addSlotExAttachment("shuzi", badge, true, false, true, false, false, false, false);
}

void LobbyVipGiftLayer::AddDiscount(SkeletonAnimationExtends* gift)
{
    eng::Node* tips = GiftSprite("common_sale_off_tips.png", "imgOffTips");
    if (!tips) {
        tips = eng::Node::create();
        tips->setName("imgOffTips");
    }
    // The scale also applies to the percent label added below, whose position is therefore worked
    // out from the unscaled content size.
    tips->setScale(0.8f);
    const int percent = DiscountPercent(m_stRechargeItem.price, m_stRechargeItem.now_price);
    if (eng::Label* off = GiftText("images/lobby_font/lobby_vip_off_num.fnt", std::to_string(percent) + "%",
                                   "txtDiscount")) {
        const eng::Size size = tips->getContentSize();
        off->setPosition(size.width / 2, size.height / 2);
        tips->addChild(off);
    }
    gift->addSlotExAttachment("zhekou", tips, true, false, true, false, false, false, false);
}

// Makes m_appearPos the pivot of the content node, so that scaling to zero in CloseLayer shrinks
// towards that point.
void LobbyVipGiftLayer::AimContentAtAppearPos()
{
    if (!m_pContentNode)
        return;
    // Must come before the size and anchor changes, which alter the node's own transform and with
    // it the converted point.
    const eng::Vec2 local = m_pContentNode->convertToNodeSpace(m_appearPos);
    const eng::Size win = winSize();
    m_pContentNode->setContentSize(win);
    // With this set, the anchor no longer shifts where the node is drawn and serves only as the
    // pivot.
    m_pContentNode->ignoreAnchorPointForPosition(true);
    // The anchor is a fraction of the content size, here the window: a local point (320, -180) in
    // 1280 by 720 gives (0.25, -0.25). Values outside 0 to 1 are fine; a zero-sized window skips
    // the division.
    if (win.width > 0 && win.height > 0)
        m_pContentNode->setAnchorPoint(eng::Vec2(local.x / win.width, local.y / win.height));
}

void LobbyVipGiftLayer::CloseLayer(bool animated)
{
    AimContentAtAppearPos();
    // A layer that isn't running is neither removed nor reported to the lobby.
    if (!isRunning())
        return;
    if (!animated || !m_pContentNode) {
        NotifyLobby();
        removeFromParent();
        return;
    }
    // A fully transparent layout on top takes touches while the closing animation plays.
    eng::ui::Layout* blocker = BaseFunc::createColorSprite(eng::Color4B(0, 0, 0, 0));
    blocker->setOpacity(0);
    blocker->setTouchEnabled(true);
    blocker->setName("closeBlocker");
    addChild(blocker, kTopZOrder);
    if (m_pSplash)
        m_pSplash->runAction(eng::FadeOut::create(kCloseTime));
    // The fade and the shrink run together for kCloseTime, and the callback follows when both are
    // done. Removal is its last step because it can free this layer.
    m_pContentNode->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::FadeOut::create(kCloseTime), eng::ScaleTo::create(kCloseTime, 0.0f)),
        eng::CallFunc::create([this] {
            NotifyLobby();
            removeFromParent();
        })));
}
