/*
 * Chooses which purchase offer to put in front of the player and opens its window.
 * showGiftRechargeLayer tries the offers in a fixed order and stops at the first window that
 * opens, while ShowTimeSaleGift and ShowAllGift walk through several windows by handing each one a
 * closing callback that calls the same method with the next index. Windows come from the creators
 * in LobbyServices, so an empty creator counts as an offer that was not shown. Two static times
 * limit how often the lobby trigger may bring up an offer.
 */
#include <string>
#include <vector>

#include "backend/UserInfoModel.h"
#include "framework/BaseFunc.h"
#include "lobby/LobbyServices.h"
#include "lobby/shell/LobbyLayer.h"
#include "lobby/shell/LobbyLogic.h"
#include "scene/BasePopView.h"
#include "scene/GameSceneBase.h"

int32_t LobbyLogic::s_iLastShowGiftTime = 0;
int32_t LobbyLogic::s_iLastShowWeekCardTime = 0;

namespace {
constexpr int kLobbyTrigger = 4;
constexpr int kShopTrigger = 3;
constexpr int kTimeSaleKind = 2;
constexpr int kLastBankruptIndex = 7;
constexpr int kOneCoinGift = 9020;
constexpr int kTimeSaleGift = 9002;
constexpr int kFirstRechargeGift = 9021;

using Bought = std::function<void(bool)>;

UserInfoModel* user() { return UserInfoModel::getInstance(); }
LobbyServices& slots() { return LobbyServices::Get(); }
int serverNow() { return BaseFunc::getInstance()->GetCurrentServerTime(); }
bool hasBit(int bit) { return user()->HasBuyProduct(static_cast<RECHARGE_ITEM_FLAG>(bit)); }

bool oneCoinGiftOpen() { return !user()->HasBuyProduct(static_cast<RECHARGE_ID>(kOneCoinGift)); }

// The time-sale offer runs: not every one of its products bought, and its end still ahead.
bool timeSaleActive(int now)
{
    // A product without an entry reads as end 0 and fails the test for 1 or more. The end second
    // itself is already over: with end 1000 the offer runs at 999 but not at 1000.
    const auto& expiry = user()->m_mapSaleGiftExpireTime;
    const auto it = expiry.find(kTimeSaleGift);
    const int end = it == expiry.end() ? 0 : it->second;
    return !(hasBit(7) && hasBit(24) && hasBit(25)) && end >= 1 && end > now;
}

bool firstRechargeOpen() { return !hasBit(17) && user()->m_iVipExp > 0; }

void report(const Bought& callback, bool bought)
{
    if (callback)
        callback(bought);
}
} // namespace

void LobbyLogic::setContinueGameJudgeStatus(int status)
{
    m_iContinueGameJudgeStatus = status;
    FormatLog("setContinueGameJudgeStatus=" + std::to_string(status));
}

int LobbyLogic::getContinueGameJudgeStatus()
{
    FormatLog("getContinueGameJudgeStatus=" + std::to_string(m_iContinueGameJudgeStatus));
    return m_iContinueGameJudgeStatus;
}

// A continueMark of 1 or 0 overwrites the window's m_bNotifyLobbyOnClose with true or false, and a
// negative one leaves the value the window chose itself. Without a parent the window goes onto the
// current game scene. Null means that nothing was opened.
eng::Node* LobbyLogic::OpenGiftWindow(const std::function<eng::Node*(int, const std::function<void(bool)>&)>& create,
                                      int kind, const std::function<void(bool)>& closed, int continueMark,
                                      eng::Node* parent)
{
    if (!create)
        return nullptr;
    // The creator and the callback are captured by reference, so OpenWindow has to run this lambda
    // before it returns.
    eng::Node* window = OpenWindow(parent ? parent : GameSceneBase::m_pGameScene, LobbyLayer::kWindowZOrder,
                                   [&create, kind, &closed] { return create(kind, closed); });
    auto* pop = dynamic_cast<BasePopView*>(window);
    if (pop && continueMark >= 0)
        pop->m_bNotifyLobbyOnClose = continueMark == 1;
    return window;
}

bool LobbyLogic::showGiftRechargeLayer(int type, const std::function<void(bool)>& callback, bool, eng::Node* parent)
{
    UserInfoModel* player = user();
    FormatLog("LobbyLogic::showGiftRechargeLayer m_iInfullFlag = " + std::to_string(player->m_iInfullFlag) +
              ",  m_iAllGameNum = " + std::to_string(player->m_iAllGameNum));
    const int now = serverNow();
    // Just the lobby trigger uses up the lobby's interval; an offer opened from the shop or a room
    // leaves the time alone.
    const auto stamp = [type, now] {
        if (type == kLobbyTrigger)
            s_iLastShowGiftTime = now;
    };
    // With an interval of 900 and the last offer at 1000, a lobby call at 1899 still lands in this
    // branch and one at 1900 goes on to the full list of offers.
    if (type == kLobbyTrigger && now - s_iLastShowGiftTime < kOfferInterval) {
        // Within the limit only the week-card guide, at most once per 900 s. With no lobby screen
        // its time is taken all the same.
        const auto& create = slots().createLobbyWeekCardGuideLayer;
        if (now - s_iLastShowWeekCardTime >= kOfferInterval) {
            const auto closed = [callback] { report(callback, false); };
            if (!m_pLobbyLayer ||
                (create &&
                 OpenWindow(m_pLobbyLayer, LobbyLayer::kWindowZOrder, [&create, &closed] { return create(closed); }))) {
                s_iLastShowWeekCardTime = now;
                return true;
            }
        }
        report(callback, false);
        return false;
    }
    if (type != kShopTrigger && oneCoinGiftOpen() &&
        OpenGiftWindow(slots().createLobby100GiftLayer, type, [callback](bool bought) { report(callback, bought); },
                       0, parent)) {
        BehaviourLog("gift_pop", 5, type, kOneCoinGift);
        stamp();
        return true;
    }
    // ShowTimeSaleGift also calls back when it had nothing to show. That call is dropped here,
    // because the code below goes on to the next offer and would otherwise report a second time.
    const auto shown = [callback](bool bought, bool wasShown) {
        if (wasShown)
            report(callback, bought);
    };
    if (ShowTimeSaleGift(0, shown, type)) {
        stamp();
        return true;
    }
    if (firstRechargeOpen() && OpenGiftWindow(slots().createLobbyFirstRechargeLayer, type, callback,
                                              type == kShopTrigger ? 1 : 0, parent)) {
        stamp();
        BehaviourLog("gift_pop", 5, type, kFirstRechargeGift);
        return true;
    }
    report(callback, false);
    return false;
}

// The index counts the windows of one chain. While the time sale runs just index 0 opens;
// otherwise indexes 0 to 7 open as long as the bankrupt gift can be bought. The callback's second
// value tells whether the chain showed a window, hence index > 0.
bool LobbyLogic::ShowTimeSaleGift(int index, const std::function<void(bool, bool)>& callback, int type)
{
    const auto finish = [&callback](bool shown) {
        if (callback)
            callback(false, shown);
        return false;
    };
    if (timeSaleActive(serverNow())) {
        if (index != 0)
            return finish(true);
    } else if (index > kLastBankruptIndex || !user()->CanBuyBrankruptGift()) {
        return finish(index > 0);
    }
    // Everything is captured by value because the window outlives this call. Closing window 7
    // without buying asks for index 8, which is past the last one, so the caller gets (false,
    // true).
    const auto closed = [index, callback, type](bool bought) {
        if (bought) {
            if (callback)
                callback(true, true);
            return;
        }
        LobbyLogic::getInstance()->ShowTimeSaleGift(index + 1, callback, type);
    };
    if (!OpenGiftWindow(slots().createLobbyBankruptGiftLayer, kTimeSaleKind, closed, -1, nullptr))
        return finish(index > 0);
    BehaviourLog("gift_pop", 5, type, kTimeSaleGift);
    return true;
}

// The list is rebuilt on each call and the index picks from it. With all three offers open, 0 is
// the one-coin gift, 1 the time sale and 2 the first recharge; an index past the end stops the
// chain.
bool LobbyLogic::ShowAllGift(int index, TKGameLayer* parent)
{
    std::vector<int> offers;
    if (oneCoinGiftOpen())
        offers.push_back(kOneCoinGift);
    if (timeSaleActive(serverNow()))
        offers.push_back(kTimeSaleGift);
    if (firstRechargeOpen())
        offers.push_back(kFirstRechargeGift);
    if (index < 0 || index >= static_cast<int>(offers.size()))
        return false;

    const int product = offers[static_cast<std::size_t>(index)];
    // The next offer when nothing was bought; the parent holds the window that calls it.
    const auto next = [index, parent](bool bought) {
        if (!bought)
            LobbyLogic::getInstance()->ShowAllGift(index + 1, parent);
    };
    eng::Node* window = nullptr;
    // The first recharge is last in the list, so it gets an empty callback where the others get
    // the step to the next offer.
    if (product == kTimeSaleGift)
        window = OpenGiftWindow(slots().createLobbyBankruptGiftLayer, kShopTrigger, next, -1, parent);
    else if (product == kFirstRechargeGift)
        window = OpenGiftWindow(slots().createLobbyFirstRechargeLayer, kShopTrigger, Bought(), 0, parent);
    else
        window = OpenGiftWindow(slots().createLobby100GiftLayer, kShopTrigger, next, 0, parent);
    if (!window)
        return false;
    BehaviourLog("gift_pop", 5, kShopTrigger, product);
    return true;
}
