#pragma once

struct CM_ChatMsgInfo;

// What the chat client tells its listeners; every operation does nothing by default. Listeners
// are never deleted through this interface.
class IWorldChatCallBack {
public:
    virtual void CallBackPlayerTalk(CM_ChatMsgInfo& /*message*/) {}
    virtual void CallBackWorldChatEnd() {}
    virtual void CallBackPlayerInfoOK() {}
    virtual void CallBackPlayerOnline(int /*userId*/, int /*state*/, int /*gameId*/, int /*roomId*/) {}
    virtual void CallBackSendPropBull(char* /*message*/, int /*size*/) {}
    virtual void CallBackSendBull(char* /*message*/, int /*size*/, int /*kind*/) {}
    virtual void CallBackChangeChannel(int /*channel*/) {}
    virtual void CallBackRelationChange() {}

protected:
    ~IWorldChatCallBack() = default;
};
