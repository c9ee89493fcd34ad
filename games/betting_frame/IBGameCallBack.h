#pragma once

#include <string>

namespace ns_bgame_qz_game {

// What the betting-game network manager reports to its owner.
class IBGameCallBack {
public:
    // Connection errors (type 0) and kick-outs (type 1).
    virtual void CallBackGameError(int type, int code, int code2, std::string text) = 0;
    virtual void CallBackAuthenResult(int result, int a, int b, int c, int serverTime) = 0;
    // A queued main-socket message that is not a system message, released.
    virtual void CallBackHandleMainSocketNetMsg(char* msg, int len) = 0;
    // A main-socket message just arrived: true means handled now, not queued.
    virtual bool CallBackFirstHandleMainSocketNetMsg(char* msg, int len) = 0;
    virtual void CallBackHandleAllSocketNetMsg(char* msg, int len) = 0;
    virtual void CallBackHandleActiveMoney(int a, int b) = 0;
    virtual void CallBackHandleActGameBaseTaskInfo(char* msg, int len) = 0;
    virtual void CallBackHandleActGameBaseTaskTips(int, char*) {}
    virtual void CallBackHandleActGameGetLiBao(char*, int) {}

protected:
    ~IBGameCallBack() = default;
};

} // namespace ns_bgame_qz_game
