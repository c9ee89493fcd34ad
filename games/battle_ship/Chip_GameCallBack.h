#pragma once

namespace ns_battle_ship {

// What the battle-ship layers report to the game view, which overrides the operations it serves;
// the rest do nothing. A layer keeps the pointer it is given and does not own it.
class Chip_GameCallBack {
public:
    virtual void CallBackAddNewRecord(void*) {}
    virtual void CallBackCleanRecord() {}
    virtual void CallBackSelfTimeOut(int, int) {}
    virtual void CallBackShowOpeningAnimation() {}
    virtual void CallBackSelectResult(int) {}
    virtual void CallBackDisableBtn() {}
    virtual void CallBackParentPtrToNull(int) {}
    virtual void CallBackMatchSuccessful() {}
    virtual void CallBackGameStart() {}
    virtual void CallBackLeaveGame() {}
    virtual void CallBackNewPlayerGuideEnd() {}
    virtual void CallBackHideHead() {}
    virtual void CallBackGameResult() {}
    virtual void CallBackSendMyFace(int) {}
    virtual void CallBackShowRule() {}
    virtual void CallBackSendQuickChat(int, const char*, int) {}
    virtual void CallBackShowPlayerDetails(int) {}
    virtual void CallBackSetTuoGuan(int) {}
    virtual void CallBackGameEndAuto(int) {}
    virtual void CallBackSitDown(int, int) {}
    virtual void CallBackQuitGame() {}

protected:
    ~Chip_GameCallBack() = default;
};

} // namespace ns_battle_ship
