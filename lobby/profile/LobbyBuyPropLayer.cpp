#include "lobby/profile/LobbyBuyPropLayer.h"

#include <limits>

#include "backend/BackendLobbyServices.h"
#include "backend/GameConfModel.h"
#include "backend/HttpMgr.h"
#include "backend/HttpReplyReader.h"
#include "backend/UserInfoModel.h"
#include "backend/WebRecord.h"
#include "engine/2d/Label.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "framework/BaseLogic.h"
#include "lobby/profile/LobbyPropRules.h"
#include "lobby/shell/LobbyLog.h"
#include "scene/VexaUserIcon.h"

namespace {
constexpr float kDaySeconds = 86400;

UserInfoModel* user() { return UserInfoModel::getInstance(); }

template <typename T>
T* childOf(eng::Node* parent, const char* name)
{
    return parent ? dynamic_cast<T*>(parent->getChildByName(name)) : nullptr;
}

void toast(const std::string& text) { BaseLogic::getInstance()->ShowToast(text); }
} // namespace

LobbyBuyPropLayer::LobbyBuyPropLayer() : BasePopView(true)
{
    init();
    loadCsb(kLayout);
    m_bNotifyLobbyOnClose = false;
    FindDayButtons();
}

LobbyBuyPropLayer* LobbyBuyPropLayer::create()
{
    auto* layer = new LobbyBuyPropLayer();
    layer->autorelease();
    return layer;
}

void LobbyBuyPropLayer::FormatLog(const std::string& text) { LobbyFormatLog("views", GetLogClassName(), text); }

void LobbyBuyPropLayer::FindDayButtons()
{
    for (int k = 0; k < kDayButtons; ++k) {
        const std::string name = "btn" + std::to_string(k);
        m_pBtnDay[k] = childOf<eng::ui::Button>(m_pImgCenter, name.c_str());
        if (m_pBtnDay[k])
            m_pBtnDay[k]->setPressedActionEnabled(false);
    }
}

void LobbyBuyPropLayer::onEnter()
{
    FormatLog("onEnter");
    BasePopView::onEnter(static_cast<ViewData*>(nullptr));
    if (auto* close = childOf<eng::ui::Button>(m_pImgCenter, "btnClose"))
        close->addClickEventListener([this](eng::Ref* sender) { onBtnClickClose(sender); });
    if (auto* buy = childOf<eng::ui::Button>(m_pImgCenter, "btnBuy"))
        buy->addClickEventListener([this](eng::Ref* sender) { onBtnClickConfirm(sender); });
}

void LobbyBuyPropLayer::onExit()
{
    FormatLog("onExit");
    BasePopView::onExit();
}

void LobbyBuyPropLayer::SetPropInfo(const VexaPropInfo& info)
{
    m_propInfo = info;
    HttpMgr::getInstance()->SendBehaviourLog("decorate_buy", 35, 999, info.iPropID, 0, "", "", "", "", "", true);
    ShowPreview();
    if (auto* name = childOf<eng::ui::Text>(m_pImgCenter, "txtName"))
        name->setString(info.stConf.name);
    m_vcCurrency.clear();
    m_vcPrice.clear();
    m_vcSeconds.clear();
    const std::vector<PropPriceOption> options = LobbyPropRules::ParsePriceOptions(info.strPriceInfo);
    for (int k = 0; k < kDayButtons; ++k) {
        if (static_cast<std::size_t>(k) < options.size()) {
            ShowOption(k, options[k].iCurrency, options[k].iPrice, options[k].iSeconds);
        } else if (m_pBtnDay[k]) {
            m_pBtnDay[k]->setVisible(false);
        }
    }
    OnClickBtnDay(nullptr, 0);
}

void LobbyBuyPropLayer::ShowPreview()
{
    eng::Node* holder = childOf<eng::Node>(m_pImgCenter, "nodeProp");
    if (!holder)
        return;
    holder->removeAllChildren();
    const int propId = m_propInfo.iPropID;
    if (m_propInfo.stConf.prop_type == VEXA_PROP_CHAT_BUBBLE) {
        const std::string frame = "Chat_bubble_" + std::to_string(propId) + ".png";
        if (eng::Scale9Sprite* bubble = eng::Scale9Sprite::createWithSpriteFrameName(frame, eng::Rect(40, 40, 1, 1))) {
            bubble->setPreferredSize(eng::Size(180, 80));
            BaseFunc::AddChatBubbleCorner(bubble, propId, user()->m_iVipLevel, true);
            bubble->setName("sprBubble");
            holder->addChild(bubble);
        }
        if (eng::Label* sample = eng::Label::createWithTTF("hello~", "images/arialbd.ttf", 36)) {
            sample->setTextColor(m_propInfo.stConf.text_color);
            sample->setName("txtSample");
            holder->addChild(sample);
        }
    } else if (m_propInfo.stConf.prop_type == VEXA_PROP_AVATAR_FRAME) {
        UserInfoModel* player = user();
        VexaUserIcon* icon = VexaUserIcon::create();
        icon->initUserIcon(player->m_iUserID, player->m_szHeadUrl, player->m_iHeadIndex, eng::Size(136, 136),
                           player->m_iVipLevel, propId);
        icon->setName("userIcon");
        holder->addChild(icon);
    }
}

void LobbyBuyPropLayer::ShowOption(int index, int32_t currency, int32_t price, int32_t seconds)
{
    eng::ui::Button* button = m_pBtnDay[index];
    m_vcPrice.push_back(price);
    m_vcSeconds.push_back(seconds);
    m_vcCurrency.push_back(currency);
    if (!button)
        return;
    button->setVisible(true);
    button->addClickEventListener([this, index](eng::Ref* sender) { OnClickBtnDay(sender, index); });
    const int days = static_cast<int>(seconds / kDaySeconds);
    if (auto* dayText = childOf<eng::ui::Text>(button, "Text_2")) {
        dayText->setString(BaseFunc::GetMoneyString(days, 3));
        if (days >= 2)
            dayText->setPositionX(59);
        else if (days >= 1)
            dayText->setPositionX(61);
    }
    if (days >= 2)
        if (auto* day = childOf<eng::Sprite>(button, "sprDay"))
            day->setSpriteFrame("lobby_decorate_days.png");
    auto* priceText = childOf<eng::ui::Text>(button, "txtPrice");
    if (priceText)
        priceText->setString(BaseFunc::GetMoneyString(price, 0));
    auto* icon = childOf<eng::Sprite>(button, "sprIcon");
    if (!icon)
        return;
    if (currency == LobbyPropRules::kVoucherCurrency) {
        icon->setSpriteFrame("common_icon_exchange.png");
        icon->setScale(0.42f);
    } else if (currency == LobbyPropRules::kCoinCurrency) {
        icon->setSpriteFrame("common_icon_coin01.png");
        icon->setScale(0.85f);
    }
    const float priceWidth = priceText ? priceText->getContentSize().width : 0;
    icon->setPositionX(79 - (priceWidth + 20) / 2);
    if (priceText)
        priceText->setPositionX(icon->getPositionX() + 20);
}

void LobbyBuyPropLayer::OnClickBtnDay(eng::Ref* sender, int index)
{
    if (sender)
        AudioMgr::getInstance()->playButton();
    m_iSelectIndex = index;
    for (int k = 0; k < kDayButtons; ++k)
        if (auto* select = childOf<eng::Node>(m_pBtnDay[k], "sprSelect"))
            select->setVisible(k == index);
}

void LobbyBuyPropLayer::onBtnClickConfirm(eng::Ref*)
{
    AudioMgr::getInstance()->playButton();
    FormatLog("onBtnClickConfirm");
    const std::size_t index = static_cast<std::size_t>(m_iSelectIndex);
    if (index >= m_vcPrice.size()) {
        FormatLog("no price option to buy with");
        return;
    }
    PropPriceOption option;
    option.iCurrency = m_vcCurrency[index];
    option.iPrice = m_vcPrice[index];
    option.iSeconds = m_vcSeconds[index];
    UserInfoModel* player = user();
    const LobbyPropRules::BuyCheck check = LobbyPropRules::CheckBalance(
        option, player->m_lCoins, player->m_iVoucher, GameConfModel::getInstance()->m_iReliefLimit);
    if (check != LobbyPropRules::BuyCheck::Ok) {
        toast(LobbyPropRules::BuyCheckText(check));
        return;
    }
    SendBuy();
}

void LobbyBuyPropLayer::SendBuy()
{
    const std::size_t index = static_cast<std::size_t>(m_iSelectIndex);
    BaseFunc::getInstance()->BlockUI(10);
    std::vector<char> record(kBuyRecordSize, 0);
    WebRecord::PutI32(record.data(), 148, m_propInfo.iPropID);
    WebRecord::PutI32(record.data(), 152, 1);
    WebRecord::PutI32(record.data(), 156, m_vcCurrency[index]);
    WebRecord::PutI32(record.data(), 160, m_vcSeconds[index]);
    WebRecord::PutText(record.data(), 164, std::to_string(m_vcPrice[index]), 19);
    HttpMgr::getInstance()->SendBuyProp(record.data(), this);
}

void LobbyBuyPropLayer::onBtnClickClose(eng::Ref*)
{
    AudioMgr::getInstance()->playButton();
    FormatLog("onBtnClickClose");
    CloseLayer(true);
}

void LobbyBuyPropLayer::FailAndClose(int code)
{
    toast("Network error code[" + std::to_string(code) + "]");
    CloseLayer(true);
}

void LobbyBuyPropLayer::CallBackAsyncHttpRes(char* reply, int length, char* url, int msgType, int code)
{
    BasePopView::CallBackAsyncHttpRes(reply, length, url, msgType, code);
    if (msgType != kBuyMsg)
        return;
    BaseFunc::getInstance()->unBlockUI();
    if (code != 0) {
        FailAndClose(code);
        return;
    }
    HttpReplyReader reader(reply, length);
    if (!reader.has(0, 4) || reader.i32(0) != 0) {
        CloseLayer(true);
        return;
    }
    int64_t coins = 0;
    int64_t vouchers = 0;
    const bool whole = reader.has(0, kBuyReplySize) &&
                       LobbyPropRules::ParseCount(reader.textAt(16, 20), std::numeric_limits<int64_t>::max(), coins) &&
                       LobbyPropRules::ParseCount(reader.textAt(36, 20), std::numeric_limits<int32_t>::max(), vouchers);
    if (!whole) {
        FormatLog("buy reply of " + std::to_string(length) + " bytes without its fields or balances, dropped");
        FailAndClose(BaseView::kShortReplyCode);
        return;
    }
    OnBuyDone(reader.i32(4), reader.i32(8), reader.i32(12), coins, static_cast<int32_t>(vouchers));
}

void LobbyBuyPropLayer::OnBuyDone(int propId, int expiry, int count, int64_t coins, int32_t vouchers)
{
    UserInfoModel* player = user();
    for (VexaPropInfo& prop : player->m_vcProps) {
        if (prop.iPropID == propId) {
            prop.iExpireTime = expiry;
            prop.iCount = std::max(1, count);
        }
    }
    player->m_lCoins = coins;
    player->m_iVoucher = vouchers;
    HttpMgr::PostEvent("EVENT_GET_NEW_PROP");
    BackendLobbyServices::RewardPopUp reward;
    reward.kind = 4;
    reward.zOrder = kRewardZOrder;
    QZPropInfo item;
    item.m_iPropId = propId;
    item.m_lPropNum = 1;
    item.m_iExtValue = expiry < 1 ? 0 : static_cast<int32_t>(std::max<int64_t>(
                                            0, static_cast<int64_t>(expiry) - BaseFunc::getInstance()->GetCurrentServerTime()));
    reward.items.push_back(item);
    BackendLobbyServices::ShowReward(getParent(), reward);
    BaseLogic::getInstance()->DispatchRefreshUserinfoEvent();
    CloseLayer(true);
}
