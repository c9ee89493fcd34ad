#pragma once

#include <cstdint>
#include <vector>

#include "framework/TKGameLayer.h"
#include "scene/GameLogicLayer.h"

// One entry of a room list: a server with its room, ordered by the room's base point.
struct RoomItemInfo {
    int32_t iGameID = 0;
    int32_t iBasePoint = 0;
    HttpRoomTypeInfo* pRoomInfo = nullptr; // in the layer's rooms
    HttpServerInfo* pServerInfo = nullptr; // in the layer's servers
};

// Receiver of the game views' authentication and connection results (the process-wide
// instance, made on first use even when never shown), and the base of a room-list screen that
// enters a random open server of a room and drives the game view's connection.
class RoomListLayer : public TKGameLayer {
public:
    RoomListLayer();

    // With a layer: it becomes the instance. With null: the instance, made when there is none.
    static RoomListLayer* shareRoomListLayer(RoomListLayer* layer);
    static void Destory();

    // Hooks of the derived screens; the base does nothing.
    virtual void CallBackGameEnterBackGround() {}
    virtual void CallBackGameEnterForeGround() {}
    virtual void CallBackFirstVacResult(int, int) {}
    virtual void CallBackShowFirstBtn(bool) {}
    virtual void CallBackShowJiuJiBtn(bool) {}
    virtual void GameViewAuthenResult(int result, int serverId, int lockServerId, int gameId);
    virtual void ShowAuthenErrorMsg(int code);
    virtual void ShowGameView();
    virtual void CallBackAutoGame(eng::Ref*) {}
    // False when the server or its room is not in the lists.
    virtual bool EnterLockServer(int serverId, int lockServerId);
    // 0 entering; 2 no open server of the item's room; 1 coins at or above the room's maximum;
    // -1 below its minimum.
    virtual int onBtnEnterGame(RoomItemInfo* item, long long coins);
    virtual void CallBackReorderRoomItem(std::vector<RoomItemInfo>&, bool) {}
    virtual bool CallBackQuitRoomList() { return true; }
    virtual void CallBackAuthenResultOtherError(int) {}
    void CallBackAsyncHttpRes(char*, int, char*, int, int) override {}

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    const char* GetLogClassName() const override { return "RoomListLayer"; }

    void SetRoomItemInfo();
    void EnterGame(eng::Ref* sender);
    bool CheckRoomTime(const RoomItemInfo* item) const;
    void QuitToLogin(eng::Ref* sender);
    void QuitRoom(eng::Ref* sender);

    // The text that ShowAuthenErrorMsg shows for a code.
    static std::string AuthenErrorText(int code);

    const std::vector<RoomItemInfo>& GetRoomItems() const { return m_vcRoomItem; }
    const HttpRoomTypeInfo& GetEnterRoomInfo() const { return m_EnterRoomInfo; }

    bool m_bNextFrameShowView = false;
    bool m_bShowViewOnAuthen = true;

protected:
    uint32_t m_uEnterIP = 0; // network byte order
    int32_t m_iEnterPort = 0;
    uint32_t m_uEnterIP2 = 0;
    int32_t m_iEnterPort2 = 0;
    int32_t m_iEnterLockServerID = 0;
    HttpRoomTypeInfo m_EnterRoomInfo;
    std::vector<RoomItemInfo> m_vcRoomItem;
    std::vector<HttpServerInfo> m_vcServerInfo;
    std::vector<HttpRoomTypeInfo> m_vcRoomTypeInfo;

private:
    void LeaveRoomList();
    void CopyEnterServer(const HttpServerInfo& server);
    void StartEntering();
};
