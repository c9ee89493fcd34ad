/*
 * Turns a tap in a room list into one of four results: entering the room, a recharge offer, a box
 * offering a recharge or another room, or a toast. The player's balance is checked against the
 * coin fields of the tapped record, and a purchase sends the same tap through the whole check
 * again. Entering a room and quick start are put off by a frame through NextFrame. Offers answer
 * later through callbacks, so these hold a reference to the screen and look for its parent before
 * they act.
 */
#include "lobby/shell/BaseRoomLayer.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "backend/DataModel.h"
#include "backend/HttpMgr.h"
#include "backend/QZOsApiBase.h"
#include "framework/OsApiCommon.h"
#include "backend/UserInfoModel.h"
#include "engine/2d/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "framework/BaseLogic.h"
#include "lobby/shell/LobbyLayer.h"
#include "lobby/shell/LobbyLogic.h"
#include "lobby/shell/QZMessageBox.h"

namespace {
LobbyLogic* logic() { return LobbyLogic::getInstance(); }

void lobbyLog(const char* name, int category, int gameId, int value1, int value2)
{
    HttpMgr::getInstance()->SendBehaviourLog(name, category, gameId, value1, value2, "", "", "", "", "");
}
} // namespace

BaseRoomLayer::BaseRoomLayer(int gameId, bool keepLandscape) : BaseView(keepLandscape), m_iGameId(gameId)
{
    init();
}

long long BaseRoomLayer::RoomCoins(const char (&field)[20])
{
    // The field may use all 20 characters with no terminator, so it is copied into a zeroed buffer
    // of 21 whose last byte stays zero for strtoll. "5000" gives 5000, an empty field 0.
    char digits[21] = {};
    std::memcpy(digits, field, strnlen(field, sizeof field));
    return std::strtoll(digits, nullptr, 10);
}

std::vector<RoomInfo> BaseRoomLayer::RoomsWithServer(int gameId)
{
    DataModel* data = DataModel::getInstance();
    const std::vector<ServerInfoRes> servers = data->getServerInfoData();
    std::vector<RoomInfo> kept;
    for (const RoomInfo& room : data->getRoomInfoData()) {
        if (room.iGameId != gameId)
            continue;
        for (const ServerInfoRes& server : servers) {
            if (server.iGameId == room.iGameId && server.iRoomId == room.iRoomId) {
                eng::log("FindSame->iGameId=%d,iRoomId=%d", room.iGameId, room.iRoomId);
                kept.push_back(room);
                // One matching server is enough; stopping here keeps a room with several server
                // records from being listed twice.
                break;
            }
        }
    }
    eng::log("resultGameInfoList=%d", static_cast<int>(kept.size()));
    return kept;
}

std::string BaseRoomLayer::CoinText(long long amount) { return BaseFunc::GetMoneyString(amount, 0, false, ','); }

void BaseRoomLayer::NextFrame(const std::function<void()>& fn)
{
    // Even with a delay of 0 the function runs from the action system and not inside this call.
    // The action belongs to this node, so it is dropped if the node is cleaned up first.
    runAction(eng::Sequence::create(eng::DelayTime::create(0), eng::CallFunc::create(fn)));
}

void BaseRoomLayer::ListenForUserInfo()
{
    onAddLocalEventListener(LobbyLogic::kFixUserInfoEvent,
                            [this](eng::EventCustom* event) { onRecvRereshUserInfo(event); });
}

void BaseRoomLayer::onRecvRereshUserInfo(eng::EventCustom*) { onUpdateUserInfo(); }

void BaseRoomLayer::OpenShop(int storeValue)
{
    logic()->showLobbyShopLayer(this);
    lobbyLog("store_pop", 5, 999, storeValue, 0);
}

void BaseRoomLayer::OfferThenShop(int trigger, int storeValue)
{
    // The offer answers after this method has returned. The reference keeps the object valid until
    // then, and the parent check stops a screen that was already removed from opening the shop.
    eng::RefPtr<BaseRoomLayer> self(this);
    logic()->showGiftRechargeLayer(
        trigger,
        [self, storeValue](bool bought) {
            if (!bought && self->getParent())
                self->OpenShop(storeValue);
        },
        true, nullptr);
}

void BaseRoomLayer::onRoomItemClick(eng::Ref* sender, RoomInfo room)
{
    AudioMgr::getInstance()->playButton(2);
    BaseFunc* base = BaseFunc::getInstance();
    // Both the server record and a positive game id are required before any coin field is read.
    if (!DataModel::getInstance()->getServerInfo(room.iGameId, room.iRoomId) || room.iGameId < 1) {
        FormatLog(kNotFoundText);
        logic()->ShowToast(kNotFoundText, 0);
        base->unBlockUI();
        return;
    }
    const long long minCoins = RoomCoins(room.szMinMoney);
    const long long maxCoins = RoomCoins(room.szMaxMoney);
    const long long basePoint = room.iBasePoint;
    const long long coins = UserInfoModel::getInstance()->m_lCoins;

    // The balance must reach both the base point and the minimum. With a base point of 100 and a
    // minimum of 5000, 3000 coins end up in this branch, while exactly 5000 pass.
    if (coins < basePoint || coins < minCoins) {
        eng::RefPtr<BaseRoomLayer> self(this);
        // The tapped node is held as well, because the retry hands it to onRoomItemClick again.
        eng::RefPtr<eng::Ref> tapped(sender);
        // Bought something: the same room again; else the shop.
        auto retryOrShop = [self, tapped, room](bool bought) {
            if (!self->getParent())
                return;
            // The retry reads the balance afresh, so a purchase that is still too small leads back
            // to an offer.
            if (bought)
                self->onRoomItemClick(tapped.get(), room);
            else
                self->OpenShop(5);
        };
        bool affordable = false;
        // Looks for a room of the same game whose minimum the balance reaches. With 3000 coins and
        // minimums of 1000 and 5000, the first room fits and the box below can suggest a change;
        // with 500 coins no room fits and the recharge offer comes at once.
        for (const RoomInfo& other : DataModel::getInstance()->getRoomInfoData())
            if (other.iGameId == room.iGameId && RoomCoins(other.szMinMoney) <= coins) {
                affordable = true;
                break;
            }
        if (!affordable) {
            logic()->setContinueGameJudgeStatus(1);
            logic()->showGiftRechargeLayer(1, retryOrShop, true, nullptr);
            base->unBlockUI();
            lobbyLog("room_select", 13, 999, room.iRoomId, 1);
            return;
        }
        // The first callback opens the recharge offer, the second starts a quick match in place of
        // the tapped room.
        if (QZMessageBox* box = QZMessageBox::getInstance())
            box->showMessage(
                0, kPoorText, this,
                [retryOrShop](eng::Ref*) { LobbyLogic::getInstance()->showGiftRechargeLayer(0, retryOrShop, true, nullptr); },
                [self](eng::Ref*) {
                    if (self->getParent())
                        self->onBtnQuickStartClick(nullptr);
                },
                "TIP", "Change", "Recharge", QZMessageBox::kZOrder, QZMessageBox::Callback(), "Custom Service");
        return;
    }
    // The maximum is inclusive. The last value of the "room_select" log tells the results apart: 0
    // for entering, 1 when no room was affordable, 2 for a balance above the maximum.
    if (coins <= maxCoins) {
        base->BlockUI(kBlockSeconds);
        lobbyLog("room_select", 13, 999, room.iRoomId, 0);
        const std::string userId = std::to_string(UserInfoModel::getInstance()->m_iUserID);
        const std::string gameId = std::to_string(room.iGameId);
        QZOsApiBase::current()->AFTrackEvent("play_game", userId.c_str(), gameId.c_str(), "", "");
        // The ids are copied so that the delayed call depends neither on this screen nor on the
        // room record.
        const int game = room.iGameId, roomId = room.iRoomId;
        NextFrame([game, roomId] { LobbyLogic::getInstance()->EnterGame(game, roomId, 0, 0, false, false, false); });
        return;
    }
    logic()->ShowToast(kRichText, 0);
    base->unBlockUI();
    lobbyLog("room_select", 13, 999, room.iRoomId, 2);
}

void BaseRoomLayer::onBtnQuickStartClick(eng::Ref*)
{
    BaseFunc::getInstance()->BlockUI(kBlockSeconds);
    OsApiCommon* bridge = OsApiCommon::shareOsApiCommon(nullptr);
    // A missing bridge counts as status 0 and is treated like a lost network.
    const int net = bridge ? bridge->GetNetStatusID() : 0;
    FormatLog("onBtnQuickStartClick iNet == " + std::to_string(net));
    if (net == 0) {
        BaseLogic::getInstance()->ShowToast("Network error");
        BaseFunc::getInstance()->unBlockUI();
        return;
    }
    eng::RefPtr<BaseRoomLayer> self(this);
    NextFrame([self] {
        // A false result means that no match was started, and the player gets the recharge offer,
        // then the shop if nothing is bought.
        if (!LobbyLogic::getInstance()->quickMatchWithGameID(self->m_iGameId, 2))
            self->OfferThenShop(1, 5);
    });
}

void BaseRoomLayer::onBtnBuyClick(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    OfferThenShop(4, 3);
}

void BaseRoomLayer::onBtnHelpClick(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    lobbyLog("rules_pop", 11, 999, 2, 0);
    logic()->showLobbyGameHelpLayer(0);
}

void BaseRoomLayer::onBtnBackClick(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    if (LobbyLayer* lobby = logic()->m_pLobbyLayer) {
        lobby->DelayRefresh();
        if (!lobby->m_bAutoEventStarted)
            logic()->CallBackLobbyEvent(0, nullptr, nullptr, 0);
    }
    // Removal comes last, since it may release the last reference to this object.
    removeFromParent();
}
