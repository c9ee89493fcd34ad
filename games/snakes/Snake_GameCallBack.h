#pragma once

#include <cstdint>

namespace ns_snake_chess {

// A board point of the callback's unused card slots.
struct ChessPos {
    int32_t x = 0;
    int32_t y = 0;
};

// What the snakes layers ask of the snakes view besides the frame's callback; empty bodies
// for what the view does not serve.
class Snake_GameCallBack {
public:
    virtual void CallBackCardEnd(ChessPos) {}
    virtual void CallBackCardStart(ChessPos, bool) {}
    virtual void CallBackUpgrade(char) {}
    virtual void CallBackAddNewRecord(void*) {}
    virtual void CallBackCleanRecord() {}
    virtual void CallBackUpgrade(char, char) {}
    virtual void CallBackSelfTimeOut(int, int) {}
    virtual void CallBackSelectResult(int) {}
    virtual void CallBackDisableBtn() {}
    virtual void CallBackParentPtrToNull(int) {}
    // The search screen has finished its start sequence.
    virtual void CallBackMatchSuccessful() {}
    // Report ready.
    virtual void CallBackGameStart() {}
    // The search screen's exit button.
    virtual void CallBackLeaveGame() {}
    virtual void CallBackNewPlayerGuideEnd() {}
    // The search screen's avatars fly to the seat panels.
    virtual void CallBackHideHead() {}
    virtual void CallBackGameResult() {}

protected:
    ~Snake_GameCallBack() = default;
};

} // namespace ns_snake_chess
