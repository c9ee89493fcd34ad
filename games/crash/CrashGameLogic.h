#pragma once

#include "games/betting_frame/QZB_GameLogic.h"

namespace ns_crash_game {

class CrashGameView;

// The crash game's logic: the frame's first, then the crash messages to the view, the round
// messages inside a raised hold.
class CrashGameLogic : public ns_bgame_qz_game::QZB_GameLogic {
public:
    explicit CrashGameLogic(CrashGameView* view);
    const char* GetLogClassName() const override { return "CrashGameLogic"; }

    void CallBackHandleMainSocketNetMsg(char* msg, int len) override;
    void CallBackHandleAllSocketNetMsg(char* msg, int len) override;

private:
    CrashGameView* m_pCrashView;
};

} // namespace ns_crash_game
