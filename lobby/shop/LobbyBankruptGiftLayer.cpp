/*
 * Runs a timed offer of several packs, each bought separately. onEnter draws the packs and the
 * countdown from the state held in UserInfoModel and asks the server when that state is not
 * current. OnOfferReply writes the answer back to the model before it redraws the packs, then
 * restarts the countdown or closes the window. A tap loads the pack's item and starts the
 * inherited purchase; OnPurchaseCredited ends the offer once all packs are bought.
 */
#include "lobby/shop/LobbyBankruptGiftLayer.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "backend/HttpMgr.h"
#include "backend/UserInfoModel.h"
#include "engine/2d/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "framework/BaseLogic.h"
#include "framework/TKByteReader.h"
#include "lobby/shell/LobbyLog.h"

namespace {
// Keys this offer in m_mapSaleGiftExpireTime, and is the item loaded on entry until a tap loads a
// pack's own.
constexpr int kBankruptItem = 9002;

UserInfoModel* user() { return UserInfoModel::getInstance(); }
int serverNow() { return BaseFunc::getInstance()->GetCurrentServerTime(); }
bool bought(int bit) { return user()->HasBuyProduct(static_cast<RECHARGE_ITEM_FLAG>(bit)); }

// Seconds left until `end`; 0 once it has passed.
int32_t secondsUntil(int32_t end)
{
    // Subtracting in 64 bits keeps a far negative end from overflowing. With end 1000, a server
    // time of 940 gives 60 and a time of 1060 gives -60, which is raised to 0.
    const long long left = static_cast<long long>(end) - serverNow();
    return static_cast<int32_t>(std::max<long long>(0, std::min<long long>(INT32_MAX, left)));
}

// Gives null for a null parent, an absent name or a child of another type, so lookups can be
// nested and tested once.
template <typename T>
T* child(eng::Node* parent, const char* name)
{
    return parent ? dynamic_cast<T*>(parent->getChildByName(name)) : nullptr;
}

// A text may be a bitmap font or a plain text in the layout; a name that matches neither is
// ignored.
void setText(eng::Node* parent, const char* name, const std::string& text)
{
    if (auto* bitmap = child<eng::ui::TextBMFont>(parent, name))
        bitmap->setString(text);
    else if (auto* plain = child<eng::ui::Text>(parent, name))
        plain->setString(text);
}
} // namespace

// Before C++17 a static constexpr array needs this definition outside the class once it is used by
// reference, as the loop over kPackBits does.
constexpr int LobbyBankruptGiftLayer::kPackItems[];
constexpr int LobbyBankruptGiftLayer::kPackBits[];

LobbyBankruptGiftLayer::LobbyBankruptGiftLayer(int kind) : m_iEntryKind(kind)
{
    init();
    loadCsb(kLayout);
    m_bAnimated = true;
}

LobbyBankruptGiftLayer* LobbyBankruptGiftLayer::create(int kind)
{
    auto* layer = new LobbyBankruptGiftLayer(kind);
    layer->autorelease();
    return layer;
}

void LobbyBankruptGiftLayer::FormatLog(const std::string& text) { LobbyFormatLog("views", GetLogClassName(), text); }

eng::Node* LobbyBankruptGiftLayer::Pack(int index) const
{
    return m_pImgCenter ? m_pImgCenter->getChildByName("node" + std::to_string(index)) : nullptr;
}

void LobbyBankruptGiftLayer::onEnter()
{
    FormatLog("onEnter");
    BaseGiftLayer::onEnter(static_cast<ViewData*>(nullptr));
    LoadShopItem(kBankruptItem);
    m_iLeftSeconds = 0;
    // An expiry of zero, below zero or in the past leaves m_iLeftSeconds at 0, for which
    // ShowCountdown clears the label and starts no timer.
    const int32_t expire = user()->m_iBankruptGiftExpireTime;
    if (expire > 0 && serverNow() < expire)
        m_iLeftSeconds = secondsUntil(expire);
    m_pTimeLabel = child<eng::ui::Text>(child<eng::Node>(m_pImgCenter, "imgTimeBG"), "labelTime");
    if (auto* close = child<eng::ui::Button>(m_pImgCenter, "btnClose")) {
        close->setLocalZOrder(kButtonZOrder);
        close->setPressedActionEnabled(true);
        close->addClickEventListener([this](eng::Ref* sender) { onBtnCloseClick(sender); });
    }
    for (int i = 0; i < kPackCount; ++i)
        BuildPack(i);
    ShowCountdown();
    // With an expiry set and a next time of 2000, entering at 1900 sends nothing and entering at
    // 2001 asks again. An expiry of -1, as set when all packs are bought, leads to a request on
    // each entry.
    if (expire > 0 && user()->m_iBankruptGiftNextTime >= serverNow())
        FormatLog("the offer state is current, no request");
    else
        SendOfferRequest();
    AudioMgr::getInstance()->playEffect(kSaleSound);
}

void LobbyBankruptGiftLayer::BuildPack(int index)
{
    eng::Node* pack = Pack(index);
    if (!pack)
        return;
    const LobbyShopItemInfo item = ShopItemOf(kPackItems[index]);
    setText(pack, "txtDiscount", std::to_string(DiscountPercent(item.price, item.now_price)) + "%");
    setText(pack, "txtCoin", BaseFunc::GetMoneyString(CoinsOf(item.get_coin), 1, false));
    if (auto* buy = child<eng::ui::Button>(pack, "btnBuy")) {
        buy->setLocalZOrder(kButtonZOrder);
        buy->setPressedActionEnabled(true);
        buy->addClickEventListener([this, index](eng::Ref* sender) { OnClickBuy(sender, index); });
        setText(buy, "txtPrice", "@  " + std::to_string(item.now_price));
        setText(buy, "txtVip", "+" + std::to_string(item.vip_exp));
    }
    // An unbought pack keeps the look that the layout gave it.
    if (bought(kPackBits[index]))
        ShowPackBought(index, true);
}

void LobbyBankruptGiftLayer::ShowPackBought(int index, bool isBought)
{
    // Off the screen the layout is gone.
    eng::Node* pack = isRunning() ? Pack(index) : nullptr;
    if (!pack)
        return;
    // 106 of 255 darkens a bought pack to about 42 percent brightness; 255 restores its full
    // colours.
    const uint8_t tint = isBought ? 106 : 255;
    pack->setColor(eng::Color3B(tint, tint, tint));
    if (auto* buy = child<eng::ui::Button>(pack, "btnBuy")) {
        buy->setTouchEnabled(!isBought);
        buy->setEnabled(!isBought);
    }
}

void LobbyBankruptGiftLayer::onExit()
{
    BaseGiftLayer::onExit();
    // The label belongs to the layout, so the pointer must not outlast it. Code that runs later
    // tests it for null before writing.
    m_pTimeLabel = nullptr;
}

void LobbyBankruptGiftLayer::UpdateGiftNode()
{
    // Passes both states on, so a pack whose bit has been cleared becomes buyable again.
    for (int i = 0; i < kPackCount; ++i)
        ShowPackBought(i, bought(kPackBits[i]));
}

void LobbyBankruptGiftLayer::ShowCountdown()
{
    if (!m_pTimeLabel)
        return;
    if (m_iLeftSeconds < 1) {
        m_pTimeLabel->setString("");
        return;
    }
    // The time is written at once because the first tick comes a second later.
    m_pTimeLabel->setString(BaseFunc::secondsToTimeString(m_iLeftSeconds));
    SetTimer(kCountdownTimer, 1.0f, 0);
}

void LobbyBankruptGiftLayer::SendOfferRequest()
{
    // The timer is started before sending, so a failed send has to undo it and the pending mark
    // below. OnClickBuy turns taps away while a request is pending.
    StartRequestTimer(kRequestSeconds);
    std::vector<char> record(kHeadSize, 0);
    if (HttpMgr::getInstance()->SendAsyncRequest(kOfferMsg, record.data(), kHeadSize, this, true, 0) != 0) {
        // Nothing will answer: the offer stays as loaded and the packs can be bought.
        FormatLog("the offer request was not sent");
        KillTimer(kRequestTimerId);
        m_bRequestPending = false;
    }
}

void LobbyBankruptGiftLayer::OnClickBuy(eng::Ref*, int index)
{
    AudioMgr::getInstance()->playButton(0);
    FormatLog("OnClickBuy " + std::to_string(index));
    if (index < 0 || index >= kPackCount || m_bCredited)
        return;
    // This test must come before LoadShopItem, or a second tap would replace the item of the
    // attempt already under way.
    if (GetStage() != Stage::Idle) {
        FormatLog("OnClickBuy: an attempt is under way, dropped");
        return;
    }
    LoadShopItem(kPackItems[index]);
    // The tap is not remembered: the player has to tap again after the reply, which also lifts the
    // block on the UI.
    if (IsRequestPending()) {
        BaseLogic::getInstance()->ShowToast("Please wait a moment...");
        BaseFunc::getInstance()->BlockUI(kWaitBlockSeconds);
        return;
    }
    StartRecharge();
}

void LobbyBankruptGiftLayer::CallBackAsyncHttpRes(char* reply, int length, char* url, int msgType, int code)
{
    // The base goes first because the purchase replies arrive through this same callback.
    BaseGiftLayer::CallBackAsyncHttpRes(reply, length, url, msgType, code);
    // A null reply or a negative length counts as 0 bytes, which OnOfferReply treats as
    // incomplete.
    if (msgType == kOfferMsg)
        OnOfferReply(reply, reply && length > 0 ? length : 0, code);
}

void LobbyBankruptGiftLayer::OnOfferReply(const char* reply, int length, int code)
{
    // Cleared before any check, so that no early return leaves the window waiting or the UI
    // blocked.
    m_bRequestPending = false;
    BaseFunc::getInstance()->unBlockUI();
    TKByteReader reader(reply, static_cast<std::size_t>(length));
    // A result code, and the offer fields after a result of 0.
    const bool complete = reader.has(0, 4) && (reader.i32(0) != 0 || reader.has(0, kOfferReplyFixed));
    if (code == 0 && !complete)
        FormatLog("offer reply of " + std::to_string(length) + " bytes, shorter than its fixed part");
    // A failed or short reply closes the window and leaves the user model untouched.
    if (code != 0 || !complete) {
        BaseLogic::getInstance()->ShowToast("Network error");
        onBtnCloseClick(nullptr);
        return;
    }
    const int result = reader.i32(0);
    if (result != 0) {
        // After a non-zero result the rest of the reply is message text. A reply of just 4 bytes
        // with result 7 shows " Code[7]".
        const std::string text = reader.text(4, reader.size() - 4);
        BaseLogic::getInstance()->ShowToast(text + " Code[" + std::to_string(result) + "]");
        onBtnCloseClick(nullptr);
        return;
    }
    UserInfoModel* player = user();
    // The reads run up to byte 20, so kOfferReplyFixed must not be smaller than that. The expiry
    // is kept in two places that have to agree.
    player->m_iBankruptGiftExpireTime = reader.i32(8);
    player->m_mapSaleGiftExpireTime[kBankruptItem] = reader.i32(8);
    player->m_iBankruptGiftNextTime = reader.i32(12);
    player->m_iInfullFlag = reader.u32(16);
    UpdateGiftNode();
    // Zero here means that no offer runs. The model has already taken the new values, so they
    // outlast the closing window.
    if (reader.i32(4) == 0) {
        FormatLog("no offer running");
        onBtnCloseClick(nullptr);
        return;
    }
    m_iLeftSeconds = secondsUntil(player->m_iBankruptGiftExpireTime);
    // Posted for a running offer too: the event tells listeners that the expiry changed, not just
    // that it ended. It must follow the writes to the model.
    PostExpire();
    if (m_pTimeLabel) {
        m_pTimeLabel->setString(BaseFunc::secondsToTimeString(m_iLeftSeconds));
        if (eng::Node* background = m_pTimeLabel->getParent())
            background->setVisible(true);
    }
    // onEnter may have started this timer already, so it is stopped first and begins a full second
    // from now.
    KillTimer(kCountdownTimer);
    SetTimer(kCountdownTimer, 1.0f, 0);
}

void LobbyBankruptGiftLayer::OnTimer(int id)
{
    BaseGiftLayer::OnTimer(id);
    if (id != kCountdownTimer)
        return;
    // Counts ticks without asking the server clock again. From 2, the ticks give 1 and then 0,
    // where the timer stops and the event is posted. If the reply left 0, the first tick gives -1,
    // shown as 0, and ends it the same way.
    --m_iLeftSeconds;
    if (m_pTimeLabel)
        m_pTimeLabel->setString(BaseFunc::secondsToTimeString(std::max(m_iLeftSeconds, 0)));
    if (m_iLeftSeconds <= 0) {
        KillTimer(kCountdownTimer);
        PostExpire();
    }
}

void LobbyBankruptGiftLayer::OnPurchaseCredited(const RefreshInfullRes&)
{
    // One unbought pack keeps the offer open. The bits must already include the purchase just
    // credited, or the last pack would not end it.
    for (int bit : kPackBits)
        if (!bought(bit))
            return;
    user()->m_iBankruptGiftExpireTime = -1;
    user()->m_mapSaleGiftExpireTime[kBankruptItem] = -1;
    PostExpire();
}

void LobbyBankruptGiftLayer::PostExpire()
{
    // The event carries no data, so listeners have to get the expiry from the user model.
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kExpireEvent, nullptr);
}
