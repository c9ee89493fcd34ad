#pragma once

namespace ns_mancala {

// What the Congklak layers call back into the game view; a layer keeps the pointer, not owned.
// A row is a client seat: 1 the own row, 0 the opponent's.
class Mancala_GameCallBack {
public:
    virtual ~Mancala_GameCallBack() = default;
    virtual void CallBackSelectResult(int) {}
    virtual void CallBackDisableBtn() {}
    virtual void CallBackParentPtrToNull(int) = 0;
    virtual void CallBackMatchSuccessful() = 0;
    virtual void CallBackGameStart() = 0;
    virtual void CallBackLeaveGame() = 0;
    virtual void CallBackGuide(int) {}
    virtual void CallBackNewPlayerGuideEnd() = 0;
    virtual void CallBackHideHead() = 0;
    virtual void CallBackHeadMoveEnd() = 0;
    virtual void CallBackCatchCard(int pit) = 0;
    virtual void CallBackForceEndGame() = 0;
    virtual void CallBackPlayerNewStep() = 0;
    virtual void CallBackSendStepReq() = 0;
    virtual void CallBackGameAniError() = 0;
    virtual void CallBackKickout() = 0;
    virtual void CallBackRfreshCardNum(char row, char pit) = 0;
    virtual void CallBackRfFlyCardNum(char row, char count) = 0;
    virtual void CallBackAddToCatchLayer(int row, char pit) = 0;
    virtual void CallBackAddChessToCatchLayer(int row, char pit, char colour0Count, char colour1Count) = 0;
};

} // namespace ns_mancala
