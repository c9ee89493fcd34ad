#pragma once

#include <cstdint>
#include <string>

#include "backend/DataModelRecords.h"
#include "scene/BaseView.h"

namespace eng {
class EventCustom;
class Ref;
} // namespace eng

// What the room-list screens share: the decision taken on a tapped room, quick start, buy,
// help and back, and the coin display refreshed on "onLayerToLogicFixUserInfo".
class BaseRoomLayer : public BaseView {
public:
    static constexpr const char* kNotFoundText = "GameInfo or ServerInfo is Not Found";
    static constexpr const char* kPoorText = "Insufficient coins, please recharge or change to other rooms.";
    static constexpr const char* kRichText =
        "Your current assets are beyond the scope of this room, please play in a higher room.";
    static constexpr const char* kPickRoomSound = "sounds/lobby_general_pickroom.mp3";
    static constexpr float kBlockSeconds = 90;
    // A maximum at or above this shows the minimum with a plus sign.
    static constexpr long long kOpenEndedMax = 100000000000000LL;

    BaseRoomLayer(int gameId, bool keepLandscape);

    virtual void onBtnHelpClick(eng::Ref* sender);
    virtual void onBtnBackClick(eng::Ref* sender);
    virtual void onBtnBuyClick(eng::Ref* sender);
    virtual void onBtnQuickStartClick(eng::Ref* sender);
    virtual void onRoomItemClick(eng::Ref* sender, RoomInfo room);
    virtual void onUpdateUserInfo() {}
    virtual void onRecvRereshUserInfo(eng::EventCustom* event);

    int GetGameId() const { return m_iGameId; }

    // A coin field of a room record (at most its 20 characters); 0 when it holds no number.
    static long long RoomCoins(const char (&field)[20]);
    // The rooms of a game that have a server, in the data model's order.
    static std::vector<RoomInfo> RoomsWithServer(int gameId);
    static std::string CoinText(long long amount);

protected:
    // The recharge offer of a trigger; when nothing was bought the shop opens and "store_pop"
    // is logged with the given value.
    void OfferThenShop(int trigger, int storeValue);
    void OpenShop(int storeValue);
    // Runs fn on the next frame while this screen lives.
    void NextFrame(const std::function<void()>& fn);
    void ListenForUserInfo();

    int32_t m_iGameId = 0;
};
