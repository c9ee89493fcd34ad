#pragma once

#include "games/table_frame/IGameBaseCallBack.h"

namespace ns_bgame_qz_game {

// What the widgets and pop-ups of a betting game ask of its view. The bodies here do nothing;
// the betting view and the games override what they serve.
class QZBIGameCallBack : public IGameBaseCallBack {
public:
    virtual void CallBackRecordCard(char, char) {}
    virtual void CallBackGameStart() {}
    virtual void CallBackQuitGame() {}
    virtual void CallBackChangeTable(int) {}
    virtual void CallBackStandUp() {}
    virtual void CallBackShowRule() {}
    virtual void CallBackShowDanMu(int) {}
    virtual void CallBackFoceCloseDanMu() {}
    virtual void CallBackShowAwardChange() {}
    virtual void CallBackGameEndAuto(int) {}
    virtual void CallBackSitDown(int, int) {}
    virtual void CallBackGetSendCard() {}
    virtual void CallBackSendFaceAni(int, int) {}
    virtual void CallBackShowPlayerDetails(int, bool) {}
    virtual void CallBackContinue() {}
    virtual void CallBackTimeOut(int, int) {}
    virtual void CallBackQuickGame(int) {}
    virtual void CallbackShowSet() {}
    virtual void CallBackShowHistoryInfo() {}
    virtual void CallBackBetReq(int, long long) {}
    virtual void CallBackCollect(int) {}
    virtual void CallBackAuto(char) {}
    virtual void CallBackShowCardAniEnd() {}
    virtual void CallBackShowSpecialCardAni(int) {}
    virtual void CallBackShowChargeLayer() {}
    virtual void CallBackShowSimpleTips(char*, int, int) {}
    virtual void OnResultLayerClose() {}
    virtual void CallBackIfCanSendQuickChat(int&, char*) {}
    virtual void OpenDailyTaskLayer() {}
    virtual void CallBackBankruptr() {}
};

} // namespace ns_bgame_qz_game
