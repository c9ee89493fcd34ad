#pragma once

#include <string>

#include "games/table_frame/IGameBaseCallBack.h"

// What the layers of a table game ask of their view (client seats unless named otherwise).
// The bodies here do nothing; the table-game view and the games override what they serve.
class QZIGameCallBack : public IGameBaseCallBack {
public:
    virtual void CallBackSendCard(char, char, char) {}
    virtual void CallBackSendCardEnd(int) {}
    virtual void CallBackAutoSendCard() {}
    virtual void CallBackSetTuoGuan(char) {}
    virtual void CallBackGameStart() {}
    virtual void CallBackQuitGame() {}
    virtual void CallBackChangeTable(int) {}
    virtual void CallBackStandUp() {}
    virtual void CallBackShowRule() {}
    virtual void CallBackShowAwardChange() {}
    virtual void CallBackGameEndAuto(int) {}
    virtual void CallBackSitDown(int, int) {}
    virtual void CallBackGetSendCard() {}
    // Whether the face prop was thrown.
    virtual bool CallBackSendFaceAni(int, int) { return false; }
    virtual void CallBackShowPlayerDetails(int) {}
    virtual void CallBackClosePlayerDetails() {}
    virtual void CallBackContinue() {}
    virtual void CallBackTimeOut(int, int) {}
    virtual void CallBackQuickGame(int) {}
    virtual void CallBackMoCard(char) {}
    virtual void CallBackAutoMoCard() {}
    virtual void CallBackCheckAndWind(int) {}
    virtual void CallBackRecordCard(char, char) {}
    virtual void CallBackDealCard(char, char, char) {}
    virtual void CallBackSendCardAniEnd(int, char) {}
    virtual void CallBackShowActiGuideLayer(std::string) {}
    virtual void CallBackSendPropToPlayer(int, int, int) {}
    virtual void CallBackSetGameSound(bool) {}
    virtual void CallBackSetGameFace(bool) {}
    virtual int GetPlayerUsePropID(int, int) { return 0; }
    virtual void CallBackShowSetLayer() {}
    virtual void CallbackClickChat() {}

protected:
    ~QZIGameCallBack() = default;
};
