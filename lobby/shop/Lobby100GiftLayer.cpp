/*
 * Builds a sale window for one shop item entirely in code, without a layout file. onEnter runs the
 * base entry, loads the sprite sheets and then the item, and hangs the picture, close button, coin
 * amount, discount badge and buy button on m_pContentNode. The three Add methods read
 * m_stRechargeItem, so the item has to be loaded before they run. Taps go to the handlers
 * inherited from the base classes.
 */
#include "lobby/shop/Lobby100GiftLayer.h"

#include "engine/2d/Label.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/actions/Actions.h"
#include "engine/ui/Button.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "lobby/shell/LobbyLog.h"

namespace {
constexpr const char* kCoinFont = "images/lobby_font/newvoyage_fnt_1.fnt";
constexpr const char* kPercentFont = "images/lobby_font/welcome_dazhe_btn_1.fnt";
constexpr const char* kPriceFont = "images/lobby_font/common_btn_sale.fnt";

// A null node is skipped, so a picture that could not be made leaves a gap. The parent is not
// checked and must exist; x and y are relative to it.
void place(eng::Node* parent, eng::Node* node, float x, float y)
{
    if (!node)
        return;
    node->setPosition(x, y);
    parent->addChild(node);
}
} // namespace

Lobby100GiftLayer::Lobby100GiftLayer(int kind) : m_iEntryKind(kind)
{
    init();
    m_bAnimated = true;
    ShowSplash(true);
}

// The layer is autoreleased, so the caller has to add it to a parent or retain it before the pool
// is next drained.
Lobby100GiftLayer* Lobby100GiftLayer::create(int kind)
{
    auto* layer = new Lobby100GiftLayer(kind);
    layer->autorelease();
    return layer;
}

void Lobby100GiftLayer::FormatLog(const std::string& text) { LobbyFormatLog("views", GetLogClassName(), text); }

void Lobby100GiftLayer::onEnter()
{
    FormatLog("onEnter");
    // The cast picks the base overload that takes a ViewData pointer, here without data.
    BaseGiftLayer::onEnter(static_cast<ViewData*>(nullptr));
    AddPlist("images/lobby_gift.plist");
    AddPlist("images/lobby_vip.plist");
    if (!m_pContentNode)
        return;
    place(m_pContentNode, GiftSprite(kBackground, "imgBg"), 0, 0);
    LoadShopItem(kItem);
    eng::ui::Button* close = GiftButton("common_close_02.png", "btnClose");
    close->setPressedActionEnabled(true);
    close->addClickEventListener([this](eng::Ref* sender) { onBtnCloseClick(sender); });
    close->setPosition(eng::Vec2(300, 200));
    m_pContentNode->addChild(close, kButtonZOrder);
    AddCoins();
    AddDiscount();
    AddBuyButton();
    AudioMgr::getInstance()->playEffect(kSaleSound);
}

void Lobby100GiftLayer::AddCoins()
{
    const std::string coins = BaseFunc::GetMoneyString(CoinsOf(m_stRechargeItem.get_coin), 1, false);
    place(m_pContentNode, GiftText(kCoinFont, coins, "txtCoin"), 0, 40);
}

void Lobby100GiftLayer::AddDiscount()
{
    eng::Node* badge = GiftSprite("lobby_gift_discount_bg.png", "imgDiscountBg");
    if (!badge) {
        badge = eng::Node::create();
        badge->setName("imgDiscountBg");
    }
    place(m_pContentNode, badge, -220, 150);
    const eng::Size size = badge->getContentSize();
    place(badge, GiftSprite("lobby_gift_off.png", "imgOff"), size.width / 2, size.height * 0.3f);
    const int percent = DiscountPercent(m_stRechargeItem.price, m_stRechargeItem.now_price);
    place(badge, GiftText(kPercentFont, std::to_string(percent) + "%", "txtDiscount"), size.width / 2,
          size.height * 0.6f);
}

void Lobby100GiftLayer::AddBuyButton()
{
    eng::ui::Button* buy = GiftButton("common_sale_btn.png", "btnBuy");
    buy->setScale9Enabled(true);
    buy->setPressedActionEnabled(true);
    buy->addClickEventListener([this](eng::Ref* sender) { onBtnConfirmClick(sender); });
    buy->setPosition(eng::Vec2(0, -160));
    m_pContentNode->addChild(buy, kButtonZOrder);
    // Labels are placed as fractions of the button's size: on a button 200 wide, "@" is at 30, the
    // old price at 70, the current price at 120 and the VIP node at 170.
    const eng::Size size = buy->getContentSize();
    place(buy, GiftText(kPriceFont, "@", "txtAt"), size.width * 0.15f, size.height * 0.5f);
    eng::Label* oldPrice = GiftText(kPriceFont, std::to_string(m_stRechargeItem.price), "txtOldPrice");
    place(buy, oldPrice, size.width * 0.35f, size.height * 0.5f);
    StrikeThrough(oldPrice);
    place(buy, GiftText(kPriceFont, std::to_string(m_stRechargeItem.now_price), "txtNowPrice"), size.width * 0.6f,
          size.height * 0.5f);
    if (eng::Node* exp = BaseFunc::CreateVipExpNode(m_stRechargeItem.vip_exp, 1)) {
        exp->setName("vipExp");
        place(buy, exp, size.width * 0.85f, size.height);
    }
    // Cascading makes the labels share the button's opacity; without it they would stand fully
    // visible on an invisible button. The button stays hidden for 4/3 s and fades in over 1/6 s,
    // so it is complete after 1.5 s.
    buy->setCascadeOpacityEnabled(true);
    buy->setOpacity(0);
    buy->runAction(eng::Sequence::create(eng::DelayTime::create(4.0f / 3.0f), eng::FadeIn::create(1.0f / 6.0f)));
}
