#pragma once

// What a game's layers ask of their view; shared with the betting-game frame. The bodies
// here do nothing; each frame implements the operations it serves.
class IGameBaseCallBack {
public:
    virtual void CallBackGameAni(int, int) {}
    virtual void CallBackGetAward(int kind, long long amount) = 0;
    virtual void CallBackRefreshMoney(long long) {}
    virtual void CallBackRefreshUserInfo() {}
    virtual void CallBackShowFriendInfo(int) {}
    virtual void CallBackGetFriendMoney(int, int, int) {}
    virtual void CallBackAutoGame(int) {}
    virtual void CallBackShare(int, char*) {}
    virtual void CallBackShareOther(int, int, int, int) {}
    virtual void CallBackCloseShop(int, int, int, int) = 0;
    virtual void CallBackSendMyFace(int) {}
    virtual void CallBackSendChatText(const char*) {}
    virtual void CallBackSendQuickChat(int, int index, const char* text) = 0;
    virtual void CallBackCommEvent(int, int, int, int, long long, long long) {}
    virtual void CallBackGetPropAward(int, long long, int, long long) {}
    virtual void CallBackChangeMusicState() {}
    virtual void CallbackGetDailyTaskReward(int taskId) = 0;

protected:
    ~IGameBaseCallBack() = default;
};
