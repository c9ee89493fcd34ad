#pragma once

#include <string>

#include "framework/TKGameLayer.h"
#include "games/betting_frame/BGameRecords.h"
#include "games/betting_frame/IBGameCallBack.h"
#include "games/betting_frame/JXBBaseGameManage.h"

namespace ns_bgame_qz_game {

class QZB_GameView;

// The logic layer of a betting game: a child layer of the view, the game's network manager and
// its owner. Chooses the server, keeps the server time and routes the frame's messages to the
// view; each game derives it and routes its own messages after the frame's.
class QZB_GameLogic : public TKGameLayer, public JXBBaseGameManage, public IBGameCallBack {
public:
    enum : uint16_t {
        kGameInfo = 0xE001,
        kPlayerInfo = 0xE002,
        kAgainLogin = 0xE007,
        kChat = 0xE015,
        kLevelUp = 0xE017,
        kRefreshUser = 0xE018,
        kUserTask = 0xE01E,
        kBingoTask = 0xE021,
        kNetTest = 0xFF05,
        kBulletin = 0xFF30,
        kDailyTaskReward = 0xFFAC,
        kDailyTaskUpdate = 0xFFAD,
        kDailyTaskInfo = 0xFFAE,
    };
    enum : int { kNoOpenServer = 129 };
    static constexpr int kBulletinNameAt = 28;
    static constexpr int kBulletinNameSize = 32;
    static constexpr int kBulletinTextAt = 316;

    explicit QZB_GameLogic(QZB_GameView* view);
    ~QZB_GameLogic() override;
    const char* GetLogClassName() const override { return "QZB_GameLogic"; }

    virtual void InitBaseInfo(const B_GlobalInfo& info);
    void ConnectServer();
    virtual void BlockGetServerInfo();
    int GetCurServerTime() const;
    B_GlobalInfo& GetBaseInfo() { return m_stGlobalInfo; }
    QZB_GameView* GetView() const { return m_pView; }
    uint8_t GetGameVersion() const { return m_cGameVer; }

    // IBGameCallBack.
    void CallBackGameError(int type, int code, int code2, std::string text) override;
    void CallBackAuthenResult(int result, int a, int b, int c, int serverTime) override;
    void CallBackHandleMainSocketNetMsg(char* msg, int len) override;
    bool CallBackFirstHandleMainSocketNetMsg(char* msg, int len) override;
    void CallBackHandleAllSocketNetMsg(char* msg, int len) override;
    void CallBackHandleActiveMoney(int a, int b) override;
    void CallBackHandleActGameBaseTaskInfo(char* msg, int len) override;

    virtual void CallBackAuthenResOK(int kind);
    virtual void CallBackShowBullInfo(char* msg, int len);
    virtual void CallBackHandleNetWorkTestNotice(char* msg, int len, int kind);

    static uint16_t MessageId(const char* msg, int len);

protected:
    QZB_GameView* m_pView;
    B_GlobalInfo m_stGlobalInfo{};

private:
    bool ConnectLockedServer();
    bool AnyRoomServerOpen();
};

} // namespace ns_bgame_qz_game
