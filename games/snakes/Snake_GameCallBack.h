/*
 * Gives the layers one interface for reporting to the view, with empty bodies so that an
 * implementer overrides just what it needs.
 */
#pragma once

namespace ns_snake_chess {

struct ChessPos {
    int x = 0;
    int y = 0;
};

// How the snakes layers talk back to the game view; every operation does nothing by default.
class Snake_GameCallBack {
public:
    virtual void CallBackCardEnd(ChessPos) {}
    virtual void CallBackCardStart(ChessPos, bool) {}
    virtual void CallBackUpgrade(char) {}
    virtual void CallBackAddNewRecord(void*) {}
    virtual void CallBackCleanRecord() {}
    // Shares its name with the one-argument form, so a class overriding one of them hides the
    // other from calls through that class.
    virtual void CallBackUpgrade(char, char) {}
    virtual void CallBackSelfTimeOut(int, int) {}
    virtual void CallBackSelectResult(int) {}
    virtual void CallBackDisableBtn() {}
    virtual void CallBackParentPtrToNull(int) {}
    virtual void CallBackMatchSuccessful() {}
    virtual void CallBackGameStart() {}
    virtual void CallBackLeaveGame() {}
    virtual void CallBackNewPlayerGuideEnd() {}
    virtual void CallBackHideHead() {}
    virtual void CallBackGameResult() {}

protected:
    // Protected and not virtual: outside code cannot delete a view through this interface, so a
    // pointer to it carries no ownership.
    ~Snake_GameCallBack() = default;
};

} // namespace ns_snake_chess
