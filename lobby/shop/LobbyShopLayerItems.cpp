// The coin items of the shop: amounts, double-recharge display, badges and prices.
#include <cstdio>
#include <cstdlib>

#include "backend/GameConfModel.h"
#include "backend/UserInfoModel.h"
#include "engine/2d/Label.h"
#include "engine/2d/actions/Actions.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "framework/BaseFunc.h"
#include "lobby/shop/LobbyShopLayer.h"
#include "scene/SkeletonAnimationExtends.h"

namespace {
const char* const kShopNumFont = "images/lobby_font/Vexa_shop_num1.fnt";
const char* const kLineNumFont = "images/lobby_font/Vexa_game_fnt_05.fnt";
// Seconds before the amounts of an item fade in, by item index. The second three repeat the steps
// of the first three 0.133 s later, so item 4 waits 0.267 s.
constexpr float kFadeDelays[] = {0, 0.133f, 0.267f, 0.133f, 0.267f, 0.4f};
// Must not exceed the number of entries in kFadeDelays, since it is the bound checked before that
// table is read.
constexpr int kDoubleItems = 6;
// The shadow shows when more than this many items were built, that is, from the sixth item on.
constexpr int kShadowFrom = 5;
// Distance from the x position of the currency sign to that of the price text.
constexpr float kNairaGap = 31;

// Name of an item's node in the layout, counted from zero: index 3 gives "imgItem_3".
std::string itemName(int index)
{
    char name[32];
    std::snprintf(name, sizeof(name), "imgItem_%d", index);
    return name;
}

// A coin amount of the configuration (decimal text) in the short money form.
std::string shortAmount(const char* digits) { return BaseFunc::GetMoneyString(std::strtoll(digits, nullptr, 10), 0, false, ','); }

// Can return null, so callers test the result before they name or attach it.
SkeletonAnimationExtends* shopAnimation()
{
    return SkeletonAnimationExtends::createWithBinaryFile(LobbyShopLayer::kShopSkeleton, LobbyShopLayer::kShopAtlas,
                                                          1);
}

// Falls back to a system font when the bitmap font gives no label, so the amount can still be
// shown as text.
eng::Label* amountLabel(const char* font, const std::string& text, float kerning, float scale)
{
    eng::Label* label = eng::Label::createWithBitmapFont(font, text);
    if (!label)
        label = eng::Label::createWithSystemFont(text, "arial", 32);
    label->setAdditionalKerning(kerning);
    label->setScale(scale);
    return label;
}

// The centre in the node's own coordinates, which is what a child's position needs; the node's own
// position and scale play no part.
eng::Vec2 centreOf(eng::Node* node)
{
    const eng::Size size = node->getContentSize();
    return eng::Vec2(size.width / 2, size.height / 2);
}

// Does nothing when the child is absent, so an item that had no double-offer animations can be
// refreshed too.
void dropChild(eng::Node* parent, const char* name)
{
    if (eng::Node* child = parent->getChildByName(name))
        child->removeFromParent();
}
} // namespace

// Walks the configuration and the layout side by side and builds items up to the shorter of the
// two: eight configured items and six nodes give six items. With no configuration it logs and
// leaves the nodes as they are.
void LobbyShopLayer::showShopItem()
{
    FormatLog("showShopItem");
    const std::vector<ShopItemConf>& items = GameConfModel::getInstance()->m_vcCoinShopItems;
    if (items.empty()) {
        char text[64];
        std::snprintf(text, sizeof(text), "Get Shop Item Error m_vItemInfoList[%d]", 0);
        FormatLog(text);
        return;
    }
    m_pImgShopItem = m_pImgCenter ? m_pImgCenter->getChildByName("imgShopItem") : nullptr;
    if (!m_pImgShopItem)
        return;
    m_pTxtDouble = dynamic_cast<eng::ui::Text*>(m_pImgShopItem->getChildByName("txtDouble"));
    const bool running = DoubleOfferRunning();
    UserInfoModel* user = UserInfoModel::getInstance();
    // Emptied before the loop because BuildItem appends; old entries would shift each new node
    // away from its configuration index.
    m_vcItemNode.clear();
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        eng::Node* item = m_pImgShopItem->getChildByName(itemName(i));
        // Stops at the first gap instead of skipping it, which keeps the position in m_vcItemNode
        // equal to the configuration index that RefreshShopItem relies on.
        if (!item)
            break;
        // The doubled display needs both a running offer and a player whose double recharge for
        // this item is not yet used.
        BuildItem(item, i, running && !user->HasDoubleRecharge(i));
    }
    if (eng::Node* shadow = m_pImgShopItem->getChildByName("imgShadow"))
        shadow->setVisible(static_cast<int>(m_vcItemNode.size()) > kShadowFrom);
}

// Fills one layout node from the configuration entry of the same index. The amount display depends
// on the offer; price, VIP points, click handling and the coin animation are the same in both
// cases.
void LobbyShopLayer::BuildItem(eng::Node* item, int index, bool doubled)
{
    // Lets the opacity of the item carry over to its children, so the whole item can be faded as
    // one.
    item->setCascadeOpacityEnabled(true);
    m_vcItemNode.push_back(item);
    char text[32];
    std::snprintf(text, sizeof(text), "ItemID=[%d]", GameConfModel::getInstance()->m_vcCoinShopItems[index].iItemID);
    FormatLog(text);
    if (auto* amount = dynamic_cast<eng::ui::TextBMFont*>(item->getChildByName("txtBMFNowCoinNum")))
        if (amount->getRenderer())
            amount->getRenderer()->setAdditionalKerning(-12);
    if (doubled)
        ShowDoubleAmounts(item, index);
    else
        ShowNormalAmount(item, index);
    ShowPrice(item, index);
    const ShopItemConf& conf = GameConfModel::getInstance()->m_vcCoinShopItems[index];
    if (eng::Node* vip = BaseFunc::CreateVipExpNode(conf.iVipExp, 2)) {
        vip->setPosition(eng::Vec2(220, 76));
        item->addChild(vip);
    }
    item->setVisible(true);
    item->setTag(index);
    if (auto* widget = dynamic_cast<eng::ui::Widget*>(item)) {
        widget->setTouchEnabled(true);
        // The index is captured by value, so each item reports its own index after the loop has
        // moved on.
        widget->addClickEventListener([this, index](eng::Ref* sender) { onItemClick(sender, index); });
    }
    if (SkeletonAnimationExtends* coins = shopAnimation()) {
        coins->setName("pAniCoins");
        coins->setPosition(centreOf(item) + eng::Vec2(0, -15));
        const std::string n = std::to_string(index + 1);
        // Animation names count from one: item 0 plays "jinbi1_2" once, and the queued "jinbi1"
        // then loops.
        coins->setAnimation(0, "jinbi" + n + "_2", false);
        coins->addAnimation(0, "jinbi" + n, true);
        item->addChild(coins);
    }
}

// Shows the plain and the first-charge amount through labels hung into the slots of an animation.
// The static amount text is filled but hidden, or it would show through. RefreshShopItem undoes
// this by removing the two animations by their names, so the names must match there.
void LobbyShopLayer::ShowDoubleAmounts(eng::Node* item, int index)
{
    const ShopItemConf& conf = GameConfModel::getInstance()->m_vcCoinShopItems[index];
    if (auto* amount = dynamic_cast<eng::ui::TextBMFont*>(item->getChildByName("txtBMFNowCoinNum"))) {
        amount->setString(shortAmount(conf.szFirstChargeGetCoin));
        amount->setVisible(false);
    }
    // Badge 1 belongs to the double offer; the badges of the normal display start at 2.
    SetTipBadge(item, "jiaobiao1_idle");
    const eng::Vec2 at = centreOf(item) + eng::Vec2(0, 77);
    if (SkeletonAnimationExtends* money = shopAnimation()) {
        money->setName("pAniMoney");
        money->setPosition(at);
        money->addSlotExAttachment("shuzi", amountLabel(kShopNumFont, shortAmount(conf.szGetCoin), -12, 0.7f), true,
                                   false, true, false, false, false, false);
        eng::Label* line = amountLabel(kLineNumFont, shortAmount(conf.szGetCoin), 0, 0.56f);
        line->setColor(eng::Color3B(202, 120, 233));
        line->setPositionY(line->getPositionY() + 4);
        money->addSlotExAttachment("shuzi2", line, true, false, true, false, false, false, false);
        // This slot carries the first-charge amount, while the two slots before it carry the plain
        // amount.
        money->addSlotExAttachment("shuzi_x",
                                   amountLabel(kShopNumFont, shortAmount(conf.szFirstChargeGetCoin), -12, 0.7f), true,
                                   false, true, false, false, false, false);
        money->setAnimation(0, "shuzi", false);
        money->setOpacity(0);
        // Items past the end of the delay table start without a delay instead of reading beyond
        // it.
        const float delay = index < kDoubleItems ? kFadeDelays[index] : 0.0f;
        // Relies on the opacity of 0 set just before: the amounts stay unseen through the delay
        // and then fade in.
        money->runAction(eng::Sequence::create(eng::DelayTime::create(delay),
                                               eng::EaseCubicActionOut::create(eng::FadeIn::create(0.533f))));
        item->addChild(money);
    }
    if (SkeletonAnimationExtends* line = shopAnimation()) {
        line->setName("pAniLine");
        line->setPosition(at);
        line->setAnimation(0, "shuzi2", false);
        item->addChild(line);
    }
}

// Also serves as the way back from the doubled display, which is why it sets the text visible
// again and replaces the badge.
void LobbyShopLayer::ShowNormalAmount(eng::Node* item, int index)
{
    const ShopItemConf& conf = GameConfModel::getInstance()->m_vcCoinShopItems[index];
    // The icon number is moved up by one, past the offer's badge: icon 2 gives "jiaobiao3_idle".
    // Zero or less passes an empty name, which removes the badge.
    SetTipBadge(item, conf.iTipsIcon > 0 ? "jiaobiao" + std::to_string(conf.iTipsIcon + 1) + "_idle" : "");
    if (auto* amount = dynamic_cast<eng::ui::TextBMFont*>(item->getChildByName("txtBMFNowCoinNum"))) {
        amount->setString(shortAmount(conf.szGetCoin));
        amount->setVisible(true);
    }
}

// The badge looping `animation`; none when empty.
void LobbyShopLayer::SetTipBadge(eng::Node* item, const std::string& animation)
{
    auto* badge = dynamic_cast<SkeletonAnimationExtends*>(item->getChildByName("pAniTip"));
    if (animation.empty()) {
        if (badge)
            badge->removeFromParent();
        return;
    }
    // An existing badge is reused, so going from the offer to the normal display changes its
    // animation and does not stack a second one.
    if (!badge) {
        badge = shopAnimation();
        if (!badge)
            return;
        badge->setName("pAniTip");
        badge->setPosition(eng::Vec2(25, 230));
        item->addChild(badge);
    }
    badge->setAnimation(0, animation, true);
}

// Centres the currency sign and the price as a pair around x = 0. A price 89 wide puts the sign at
// -(89 + 31) / 2 = -60 and the price at -29; with both anchored at their left edge, the pair spans
// -60 to 60.
void LobbyShopLayer::ShowPrice(eng::Node* item, int index)
{
    eng::Node* priceBg = item->getChildByName("imgPriceBg");
    eng::Node* box = priceBg ? priceBg->getChildByName("imgPBg") : nullptr;
    if (!box)
        return;
    auto* price = dynamic_cast<eng::ui::TextBMFont*>(box->getChildByName("txtBMFPrice"));
    eng::Node* naira = box->getChildByName("imgNaira");
    if (!price)
        return;
    const std::string digits = std::to_string(GameConfModel::getInstance()->m_vcCoinShopItems[index].iNowPrice);
    price->setString(BaseFunc::getInstance()->InsertSeparator(digits.c_str(), ","));
    if (price->getRenderer())
        price->getRenderer()->setAdditionalKerning(-1);
    // Measured after the text and its kerning are set, as both change the width. The content size
    // leaves out the node's own scale, hence the factor.
    const float width = price->getContentSize().width * price->getScaleX();
    const float nairaX = -(width + kNairaGap) / 2;
    if (naira)
        naira->setPositionX(nairaX);
    price->setPositionX(nairaX + kNairaGap);
}

// Ends the doubled display of one item. Indices outside the built nodes or the configuration are
// ignored, which lets TickDouble pass fixed indices whatever the number of items.
void LobbyShopLayer::RefreshShopItem(int index)
{
    const std::vector<ShopItemConf>& items = GameConfModel::getInstance()->m_vcCoinShopItems;
    if (index < 0 || index >= static_cast<int>(m_vcItemNode.size()) || index >= static_cast<int>(items.size()))
        return;
    eng::Node* item = m_vcItemNode[static_cast<std::size_t>(index)];
    dropChild(item, "pAniMoney");
    dropChild(item, "pAniLine");
    ShowNormalAmount(item, index);
}
