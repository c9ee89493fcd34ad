// The weekly-pass tab of the shop: the two cards, their replies (57, 64) and countdowns, and
// the countdown of the double-recharge offer.
#include <algorithm>
#include <climits>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "backend/GameConfModel.h"
#include "backend/HttpMgr.h"
#include "backend/UserInfoModel.h"
#include "engine/2d/Director.h"
#include "engine/2d/Label.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Ref.h"
#include "engine/events/EventDispatcher.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "framework/BaseFunc.h"
#include "framework/BaseLogic.h"
#include "framework/TKByteReader.h"
#include "lobby/LobbyServices.h"
#include "lobby/shell/LobbyLogic.h"
#include "lobby/shop/LobbyShopLayer.h"
#include "scene/SkeletonAnimationExtends.h"

namespace {
// This table and those below are indexed by card, 0 or 1, and each needs one entry per card.
const char* const kCardBg[2] = {"sprWekkBG1", "sprWekkBG2"};
const char* const kCardGlow[2] = {"bt_sg", "bt_sg2"};
const char* const kCardLoop[2] = {"zk", "zk2"};
const eng::Vec2 kCardLoopAt[2] = {eng::Vec2(202, 356), eng::Vec2(245, 348)};
const eng::Vec2 kVipExpAt[2] = {eng::Vec2(325, 51), eng::Vec2(365, 51)};
const float kCollectCaptionX[2] = {197, 236};
const float kCountdownCaptionX[2] = {100, 120};
const char* const kShadowOwned[2] = {"shop_wekly_shadow_05.png", "shop_wekly_shadow_02.png"};
const char* const kShadowCollected[2] = {"shop_wekly_shadow_06.png", "shop_wekly_shadow_03.png"};
const char* const kShadowForSale[2] = {"shop_wekly_shadow_04.png", "shop_wekly_shadow_01.png"};
const char* const kReadyFont = "images/lobby_font/common_btn_05.fnt";
const char* const kWaitFont = "images/lobby_font/common_btn_04.fnt";
constexpr int kDailyRewards = 7;
// Width of the coin field in the collect reply: from 8 it reaches exactly to the number at 28.
constexpr int kCoinsWidth = 20;

// The inverse of cardOf for cards 0 and 1; any card other than 0 maps to the second product.
int productOf(int card) { return card == 0 ? LobbyShopLayer::kWeekCardA : LobbyShopLayer::kWeekCardB; }

// The card of a product id; -1 for any other.
int cardOf(int product)
{
    if (product == LobbyShopLayer::kWeekCardA)
        return 0;
    return product == LobbyShopLayer::kWeekCardB ? 1 : -1;
}

// Returns a pointer into the live list, so changes through it stick, but it must not be used after
// the list is cleared, erased from or added to.
BuyProductInfo* recordOf(int product)
{
    for (BuyProductInfo& record : UserInfoModel::getInstance()->m_vcBuyProducts)
        if (record.iItemID == product)
            return &record;
    return nullptr;
}

// Removes every record of the product, so a duplicate cannot leave the card owned.
void removeRecord(int product)
{
    std::vector<BuyProductInfo>& list = UserInfoModel::getInstance()->m_vcBuyProducts;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [product](const BuyProductInfo& record) { return record.iItemID == product; }),
               list.end());
}

// The card's total: the coins at once and seven daily rewards, kept within 64 bits.
long long cardTotal(long long atOnce, long long daily)
{
    const long long most = LLONG_MAX;
    if (atOnce < 0 || daily < 0)
        return std::max(0LL, atOnce) + std::max(0LL, daily);
    // Tested by division, because 7 * daily could itself overflow. With 1000 at once and 500 a day
    // the result is 1000 + 3500 = 4500.
    if (daily > (most - atOnce) / kDailyRewards)
        return most;
    return atOnce + kDailyRewards * daily;
}

// An amount from the configuration's decimal text (out-of-range texts give the nearest bound).
long long amountOf(const char* digits) { return std::strtoll(digits, nullptr, 10); }

std::string shortAmount(long long amount) { return BaseFunc::GetMoneyString(amount, 0, false, ','); }

int serverNow() { return BaseFunc::getInstance()->GetCurrentServerTime(); }

// Seconds from `now` to `target`, in 64 bits and kept within 0 and the 32-bit range.
int32_t secondsUntil(long long target, int now)
{
    // A target 30 seconds in the past gives -30 here and 0 after the clamp, so a countdown does
    // not start below zero.
    const long long left = target - now;
    return static_cast<int32_t>(std::max(0LL, std::min(left, static_cast<long long>(INT32_MAX))));
}

void postRedPoint(bool show)
{
    // Listeners get the address of this local, so they must read the id during the dispatch and
    // not keep the pointer.
    int id = LobbyShopLayer::kWeekCardRedPoint;
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        show ? "Event_Show_Redpoint" : "Event_Hide_Redpoint", &id);
}

// A coin amount of decimal digits within its field; false for anything else.
bool readCoins(TKByteReader& reader, std::size_t offset, long long& coins)
{
    // Reads one byte less than the field, leaving the last one for a terminating zero.
    const std::string text = reader.text(offset, kCoinsWidth - 1);
    // Eighteen digits at most stay below the 64-bit limit of about 9.2 * 10^18, so the conversion
    // further down cannot overflow. A 19-digit amount is refused even if it would fit.
    if (text.empty() || text.size() > 18)
        return false;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    coins = std::atoll(text.c_str());
    return true;
}

// The reply's text at 4 (the result's message) up to its zero or the end of the reply.
std::string messageOf(TKByteReader& reader)
{
    // Guards the subtraction below against a reply shorter than four bytes.
    if (!reader.has(4, 0))
        return std::string();
    return reader.text(4, reader.size() - 4);
}

// Gives null for a null parent, an absent child or a child of another type. Lookups can therefore
// be chained, with one test at the end.
template <typename T>
T* childOf(eng::Node* parent, const char* name)
{
    return parent ? dynamic_cast<T*>(parent->getChildByName(name)) : nullptr;
}

void setSpacing(eng::ui::TextBMFont* text, float kerning)
{
    if (text && text->getRenderer())
        text->getRenderer()->setAdditionalKerning(kerning);
}

void setShadow(eng::Node* bg, const char* frame)
{
    if (auto* shadow = childOf<eng::Sprite>(bg, "sprShadow"))
        shadow->setSpriteFrame(frame);
}

// A null result can go straight to replaceChild, which then just takes the old animation away.
SkeletonAnimationExtends* weekAnimation(const char* name, const char* animation, const eng::Vec2& at)
{
    auto* ani = SkeletonAnimationExtends::createWithBinaryFile(LobbyShopLayer::kWeekSkeleton,
                                                               LobbyShopLayer::kWeekAtlas, 1);
    if (!ani)
        return nullptr;
    ani->setName(name);
    ani->setPosition(at);
    ani->setAnimation(0, animation, true);
    return ani;
}

// Replaces the child named `name` of `parent` by `node` (which may be null).
void replaceChild(eng::Node* parent, const char* name, eng::Node* node)
{
    if (!parent)
        return;
    // The old child goes first, so drawing a card again does not pile up copies of its animations.
    if (eng::Node* old = parent->getChildByName(name))
        old->removeFromParent();
    if (node)
        parent->addChild(node);
}
} // namespace

// Draws both cards afresh from the bought-product list and can be called repeatedly. Replies and
// finished countdowns change the list first and then end here.
void LobbyShopLayer::initWeekCard()
{
    // All four timers stop before anything is drawn. A leftover one would count down the same slot
    // as a newly started timer and make the clock run at double speed.
    for (int timer : {kCollectTimerA, kCollectTimerB, kLastDayTimerA, kLastDayTimerB})
        KillTimer(timer);
    m_pNodeWeekCard = m_pImgCenter ? m_pImgCenter->getChildByName("nodeWeekCard") : nullptr;
    if (m_pNodeWeekCard) {
        for (int card = 0; card < 2; ++card) {
            eng::Node* bg = m_pNodeWeekCard->getChildByName(kCardBg[card]);
            replaceChild(bg, "pAni0", weekAnimation("pAni0", kCardLoop[card], kCardLoopAt[card]));
        }
        for (int card = 0; card < 2; ++card)
            BuildWeekCard(card);
    }
    PostWeekCardRedPoint();
}

// Besides the red point, this sends the user-information refresh event, which postRedPoint alone
// does not.
void LobbyShopLayer::PostWeekCardRedPoint()
{
    postRedPoint(UserInfoModel::getInstance()->IfShowShopRedPoint());
    BaseLogic::getInstance()->DispatchRefreshUserinfoEvent();
}

// Sets the parts common to both states, with the collect button, its tip and the days label
// hidden, then lets ShowOwnedCard or ShowCardForSale switch on what the state needs. It also looks
// up the labels that ShowOwnedCard and the ticks write to, so it has to run before them.
void LobbyShopLayer::BuildWeekCard(int card)
{
    eng::Node* bg = m_pNodeWeekCard->getChildByName(kCardBg[card]);
    if (!bg)
        return;
    eng::Node* total = bg->getChildByName("sprTotal");
    replaceChild(total, "pAniLight", weekAnimation("pAniLight", kCardGlow[card], eng::Vec2(180, 32)));

    const ShopItemConf item = GameConfModel::getInstance()->GetShopItem(productOf(card));
    // For a card product, szGetCoin is the daily reward and szFirstChargeGetCoin the coins paid at
    // once.
    const long long daily = amountOf(item.szGetCoin);
    const long long atOnce = amountOf(item.szFirstChargeGetCoin);
    if (auto* reward = childOf<eng::ui::Text>(bg, "txtReward0"))
        reward->setString(shortAmount(daily));
    eng::Node* reward2 = bg->getChildByName("nodeReward2");
    if (auto* paid = childOf<eng::ui::Text>(reward2, "txtReward1"))
        paid->setString(shortAmount(atOnce));
    auto* totalText = childOf<eng::ui::TextBMFont>(total, "txt");
    if (totalText)
        totalText->setString(shortAmount(cardTotal(atOnce, daily)));
    setSpacing(childOf<eng::ui::TextBMFont>(bg, "txt0"), -11);
    setSpacing(totalText, -17);

    if (auto* buy = childOf<eng::ui::Button>(bg, "btnBuy")) {
        buy->setPressedActionEnabled(false);
        buy->addClickEventListener([this, card](eng::Ref* sender) { OnClickBuyWeekCard(sender, card); });
        // The button outlives a redraw, so the VIP node of the previous pass is removed by name
        // before a new one is added.
        replaceChild(buy, "vipExp", nullptr);
        if (eng::Node* vip = BaseFunc::CreateVipExpNode(item.iVipExp, 2)) {
            vip->setName("vipExp");
            vip->setPosition(kVipExpAt[card]);
            buy->addChild(vip);
        }
        if (auto* caption = childOf<eng::ui::TextBMFont>(buy, "txt"))
            caption->setString("@" + BaseFunc::GetMoneyString(item.iNowPrice, 1, false, ','));
    }
    auto* collect = childOf<eng::ui::Button>(bg, "btnCollect");
    if (collect) {
        collect->setVisible(false);
        collect->setPressedActionEnabled(false);
        collect->addClickEventListener([this, card](eng::Ref* sender) { OnClickCollectWeekCard(sender, card); });
    }
    // Null when the button or its text is absent; the later writers check for that.
    m_pTxtCollect[card] = childOf<eng::ui::TextBMFont>(collect, "txt");
    eng::Node* left = bg->getChildByName("sprLeft");
    if (left)
        left->setVisible(false);
    m_pTxtDays[card] = childOf<eng::ui::Text>(left, "txtDays");
    // Points into the bought-product list and stays valid here because nothing changes the list
    // until the card is drawn.
    const BuyProductInfo* record = recordOf(productOf(card));
    if (m_pTxtDays[card]) {
        char days[32];
        // A card without a record gets 0 days, but its label stays hidden. On the last day
        // ShowOwnedCard overwrites this text with a clock.
        std::snprintf(days, sizeof(days), "%d Days Left", record ? record->iDaysLeft : 0);
        m_pTxtDays[card]->setString(days);
    }
    if (eng::Node* tip = collect ? collect->getChildByName("txtTip") : nullptr)
        tip->setVisible(false);
    if (record)
        ShowOwnedCard(bg, card, *record);
    else
        ShowCardForSale(bg, card);
}

// Draws an owned card in one of two states, ready to collect or waiting for the next collect time.
// Each state sets the button, font, caption position and shadow in full, because the nodes still
// carry whatever the previous state left on them.
void LobbyShopLayer::ShowOwnedCard(eng::Node* bg, int card, const BuyProductInfo& record)
{
    auto* collect = childOf<eng::ui::Button>(bg, "btnCollect");
    if (collect)
        collect->setVisible(true);
    if (eng::Node* left = bg->getChildByName("sprLeft"))
        left->setVisible(true);
    for (const char* name : {"btnBuy", "nodeReward2"})
        if (eng::Node* node = bg->getChildByName(name))
            node->setVisible(false);
    eng::ui::TextBMFont* caption = m_pTxtCollect[card];
    const int now = serverNow();
    // Collectable from the next-collect second on (a countdown that reached 0 has come to it).
    if (now >= record.iNextCollectTime || record.iCollected == 0) {
        if (collect) {
            collect->setEnabled(true);
            collect->setBright(true);
        }
        if (caption) {
            caption->setFntFile(kReadyFont);
            caption->setString("Collect");
            caption->setPositionX(kCollectCaptionX[card]);
        }
        setShadow(bg, kShadowOwned[card]);
        // No days left means this is the last collectable day, so the days label becomes a clock
        // running to midnight.
        if (record.iDaysLeft == 0) {
            // Midnight is the start of today plus 86400 seconds: at 22:00, which is 79200 seconds
            // into the day, 7200 remain. The sum is widened to 64 bits before the addition.
            m_iWeekCardCountdown[card] =
                secondsUntil(static_cast<long long>(BaseFunc::getInstance()->GetTodayZeroTime()) + 86400, now);
            if (m_pTxtDays[card])
                m_pTxtDays[card]->setString(BaseFunc::secondsToTimeString(m_iWeekCardCountdown[card]));
            SetTimer(card == 0 ? kLastDayTimerA : kLastDayTimerB, 1.0f, -1);
        }
        // Leaving here keeps a collectable card from also starting the collect timer, which would
        // share its countdown slot.
        return;
    }
    // Waiting state: the button stays visible but disabled, and its caption serves as the
    // countdown.
    if (collect) {
        collect->setEnabled(false);
        collect->setBright(false);
        if (eng::Node* tip = collect->getChildByName("txtTip"))
            tip->setVisible(true);
    }
    setShadow(bg, kShadowCollected[card]);
    // Greater than zero here, because the collectable case above already took every time at or
    // past the next collect time.
    m_iWeekCardCountdown[card] = secondsUntil(record.iNextCollectTime, now);
    if (caption) {
        caption->setFntFile(kWaitFont);
        caption->setPositionX(kCountdownCaptionX[card]);
        caption->setString(BaseFunc::secondsToTimeString(m_iWeekCardCountdown[card]));
    }
    SetTimer(card == 0 ? kCollectTimerA : kCollectTimerB, 1.0f, -1);
}

// Reverses what ShowOwnedCard sets, so a card whose pass has ended can be bought again without
// reloading the layout.
void LobbyShopLayer::ShowCardForSale(eng::Node* bg, int card)
{
    if (auto* collect = childOf<eng::ui::Button>(bg, "btnCollect")) {
        collect->setBright(true);
        // Disabled as well as hidden, so the collect button takes no clicks while the card is for
        // sale.
        collect->setEnabled(false);
        collect->setVisible(false);
    }
    for (const char* name : {"btnBuy", "nodeReward2"})
        if (eng::Node* node = bg->getChildByName(name))
            node->setVisible(true);
    if (eng::Node* left = bg->getChildByName("sprLeft"))
        left->setVisible(false);
    setShadow(bg, kShadowForSale[card]);
}

// ---------------------------------------------------------------- replies

void LobbyShopLayer::CallBackAsyncHttpRes(char* reply, int length, char* url, int msgType, int code)
{
    BaseRechargeLayer::CallBackAsyncHttpRes(reply, length, url, msgType, code);
    // A null reply or a negative length becomes size 0. The handlers convert the length to an
    // unsigned type, where a negative value would turn into a huge one.
    const int size = reply && length > 0 ? length : 0;
    if (msgType == kBoughtMsg)
        OnBoughtReply(reply, size, code);
    else if (msgType == kCollectMsg)
        OnCollectReply(reply, size, code);
}

// Replaces the whole bought-product list. The result and the length are checked before the list is
// cleared, so a failed or too short reply leaves the previous records in place.
void LobbyShopLayer::OnBoughtReply(const char* reply, int length, int code)
{
    if (code != 0)
        return;
    TKByteReader reader(reply, static_cast<std::size_t>(length));
    // Just the result is required at this point, since an error reply may be shorter than the
    // fixed part and still carry a message.
    if (!reader.has(0, 4)) {
        FormatLog("bought products of " + std::to_string(length) + " bytes without a result, dropped");
        return;
    }
    if (reader.i32(0) != 0) {
        BaseLogic::getInstance()->ShowToast(messageOf(reader));
        return;
    }
    if (!reader.has(0, kBoughtFixed)) {
        FormatLog("bought products of " + std::to_string(length) + " bytes, shorter than its 8, dropped");
        return;
    }
    const int sent = reader.i32(4);
    // Number of whole records that really arrived. A reply of 100 bytes has room for (100 - 8) /
    // 36 = 2, so a sent count of 5 is cut to 2 and the 20 bytes left over are ignored.
    const std::size_t room = (reader.size() - kBoughtFixed) / kBoughtRecordSize;
    // A negative count is treated as zero before the conversion to an unsigned type.
    const std::size_t count = sent > 0 ? std::min(static_cast<std::size_t>(sent), room) : 0;
    std::vector<BuyProductInfo>& list = UserInfoModel::getInstance()->m_vcBuyProducts;
    list.clear();
    for (std::size_t i = 0; i < count; ++i) {
        BuyProductInfo record;
        // Copied instead of read through a cast pointer, because the reply buffer need not be
        // aligned for the struct.
        std::memcpy(&record, reply + kBoughtFixed + i * kBoughtRecordSize, kBoughtRecordSize);
        list.push_back(record);
    }
    if (list.empty())
        PostWeekCardRedPoint();
    else
        postRedPoint(UserInfoModel::getInstance()->IfShowShopRedPoint());
    // Comes last, so the cards and their timers are set from the new records.
    initWeekCard();
}

// Checks a collect reply in steps, from transport code to result to fields, and passes it to
// ApplyCollect once product and amount are both valid. No coins are credited on any of the earlier
// exits.
void LobbyShopLayer::OnCollectReply(const char* reply, int length, int code)
{
    // Done before the first early return, so a failed or malformed reply also releases the blocked
    // interface.
    BaseFunc::getInstance()->unBlockUI();
    if (code != 0)
        return;
    TKByteReader reader(reply, static_cast<std::size_t>(length));
    if (!reader.has(0, 4)) {
        FormatLog("collect reply of " + std::to_string(length) + " bytes without a result, dropped");
        return;
    }
    if (reader.i32(0) != 0) {
        // When the server refuses the collect, the bought list is requested again, so the cards
        // can be redrawn from the server's state.
        HttpMgr::getInstance()->SendGetBuyProductInfo(this);
        BaseLogic::getInstance()->ShowToast(messageOf(reader));
        return;
    }
    long long coins = 0;
    // The length is tested before the product id is read; a short reply gives -1, the same as an
    // unknown product.
    const int card = reader.has(0, kCollectFixed) ? cardOf(reader.i32(4)) : -1;
    // The order matters: the coin field is read after the length and the card have passed, and a
    // failure in any part drops the whole reply.
    if (!reader.has(0, kCollectFixed) || card < 0 || !readCoins(reader, 8, coins)) {
        FormatLog("collect reply of " + std::to_string(length) + " bytes is not a weekly-pass reward, dropped");
        return;
    }
    ApplyCollect(card, coins, reader.i32(28), reader.i32(32));
}

// Credits the coins, shows the reward, then updates the card's record. The redraw comes last
// because it picks the card's state from that record.
void LobbyShopLayer::ApplyCollect(int card, long long coins, int lastDay, int nextTime)
{
    UserInfoModel* user = UserInfoModel::getInstance();
    // Compares with the room left instead of adding first, since signed overflow is undefined. The
    // test for a positive balance keeps the subtraction itself from overflowing. A balance that
    // would pass the limit stays at the limit.
    const bool overflows = user->m_lCoins > 0 && coins > LLONG_MAX - user->m_lCoins;
    user->m_lCoins = overflows ? LLONG_MAX : user->m_lCoins + coins;
    BackendLobbyServices::RewardPopUp reward;
    reward.kind = 0;
    reward.coins = coins;
    reward.option = 3;
    // Holds a reference to the layer, so the callback still has a valid object if the shop is
    // closed before the reward popup.
    eng::RefPtr<LobbyShopLayer> shop(this);
    reward.closed = [shop, coins] {
        // The layer may still exist but have left the scene; the coin effect is then skipped.
        if (shop->isRunning())
            LobbyLogic::getInstance()->showExplodeCoinEffect(coins, false, 2, eng::Vec2(), eng::Vec2());
    };
    if (LobbyServices::Get().showReward)
        LobbyServices::Get().showReward(this, reward);
    // After the final reward the record goes away and the card returns to sale. Otherwise it is
    // marked collected with its next time, which puts the card into the waiting state.
    if (lastDay == 1) {
        removeRecord(productOf(card));
    } else if (BuyProductInfo* record = recordOf(productOf(card))) {
        record->iCollected = 1;
        record->iNextCollectTime = nextTime;
    }
    // Sent after the record has changed, so the red point reflects the list without the reward
    // just taken.
    PostWeekCardRedPoint();
    initWeekCard();
}

// ---------------------------------------------------------------- timers

void LobbyShopLayer::OnTimer(int id)
{
    BaseRechargeLayer::OnTimer(id);
    switch (id) {
    case kCollectTimerA:
    case kCollectTimerB:
        TickCollect(id - kCollectTimerA);
        break;
    case kLastDayTimerA:
    case kLastDayTimerB:
        TickLastDay(id - kLastDayTimerA);
        break;
    case kDoubleTimer:
        TickDouble();
        break;
    default:
        break;
    }
}

// One second of the wait for the next collect. At zero it takes a day off the local record and
// redraws, without asking the server. A record with 1 day left drops to 0, and once the card is
// collectable the redraw shows it with the midnight clock.
void LobbyShopLayer::TickCollect(int card)
{
    const int left = --m_iWeekCardCountdown[card];
    // The shown value is held at zero, so a late tick does not print a negative time.
    if (m_pTxtCollect[card])
        m_pTxtCollect[card]->setString(BaseFunc::secondsToTimeString(std::max(left, 0)));
    if (left > 0)
        return;
    // Days left never go below the last day (a server's 0 or negative count stays as it is).
    BuyProductInfo* record = recordOf(productOf(card));
    if (record && record->iDaysLeft > 0)
        record->iDaysLeft -= 1;
    KillTimer(card == 0 ? kCollectTimerA : kCollectTimerB);
    initWeekCard();
}

// One second of the last day. At midnight the reward not collected is lost: the record is removed
// and the redraw offers the card for sale.
void LobbyShopLayer::TickLastDay(int card)
{
    const int left = --m_iWeekCardCountdown[card];
    if (m_pTxtDays[card])
        m_pTxtDays[card]->setString(BaseFunc::secondsToTimeString(std::max(left, 0)));
    if (left > 0)
        return;
    removeRecord(productOf(card));
    KillTimer(card == 0 ? kLastDayTimerA : kLastDayTimerB);
    initWeekCard();
}

// One second of the double offer. At its end the timer stops, the caption is emptied and the items
// go back to their normal amounts in place, without building the item list again.
void LobbyShopLayer::TickDouble()
{
    const int left = --m_iDoubleCountdown;
    if (m_pTxtDouble)
        m_pTxtDouble->setString("double:" + BaseFunc::secondsToTimeString(std::max(left, 0)));
    if (left > 0)
        return;
    KillTimer(kDoubleTimer);
    if (m_pTxtDouble)
        m_pTxtDouble->setString("");
    // Covers indices 0 to 5; with four items built, RefreshShopItem returns at once for 4 and 5.
    for (int i = 0; i < 6; ++i)
        RefreshShopItem(i);
}
