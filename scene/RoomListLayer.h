#pragma once

#include "framework/TKGameLayer.h"

// Receiver of the game views' authentication and connection results; exists off screen only.
// A success shows the game view, a failure the matching message with the sockets closed.
class RoomListLayer : public TKGameLayer {
public:
    RoomListLayer();

    // With a layer: it becomes the instance. With null: the instance, made when there is none.
    static RoomListLayer* shareRoomListLayer(RoomListLayer* layer);
    static void Destory();

    virtual void GameViewAuthenResult(int result, int serverId, int lockServerId, int gameId);
    virtual void ShowAuthenErrorMsg(int code);
    virtual void ShowGameView();
    virtual bool EnterLockServer(int serverId, int lockServerId);
    virtual bool CallBackQuitRoomList() { return true; }
    void CallBackAsyncHttpRes(char*, int, char*, int, int) override {}
    void update(float dt) override;
    const char* GetLogClassName() const override { return "RoomListLayer"; }

    // The text that ShowAuthenErrorMsg shows for a code.
    static std::string AuthenErrorText(int code);

    bool m_bNextFrameShowView = false;
    bool m_bShowViewOnAuthen = true;

private:
    void LeaveRoomList();
};
