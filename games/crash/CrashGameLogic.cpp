/*
 * Routes each socket message by its id to the matching handler of the view, after the base class
 * has had it. Messages on the main socket path and the ranking message on the other path come in
 * through separate callbacks.
 */
#include "games/crash/CrashGameLogic.h"

#include "games/crash/CrashGameView.h"
#include "games/crash/CrashMessages.h"

namespace ns_crash_game {

CrashGameLogic::CrashGameLogic(CrashGameView* view) : QZB_GameLogic(view), m_pCrashView(view) { m_cGameVer = 1; }

void CrashGameLogic::CallBackHandleMainSocketNetMsg(char* msg, int len)
{
    QZB_GameLogic::CallBackHandleMainSocketNetMsg(msg, len);
    if (!m_pCrashView)
        return;
    using Handler = void (CrashGameView::*)(char*, int);
    // The cases that set this pointer share the one raise and lower below; the others call the
    // view directly and return without touching the count.
    Handler held = nullptr;
    switch (MessageId(msg, len)) {
    case kStartBetNotice: held = &CrashGameView::HandleStartBetNotice; break;
    case kStopBetNotice: held = &CrashGameView::HandleStopBetNotice; break;
    case kGameResultNotice: held = &CrashGameView::HandleGameResultNotice; break;
    case kTableInfoNotice: held = &CrashGameView::HandleTableInfoNotice; break;
    case kGameStateNotice: held = &CrashGameView::HandleGameState; break;
    case kBetRes: m_pCrashView->HandleBetRes(msg, len); return;
    case kResultNotice: m_pCrashView->HandleResultNotice(msg, len); return;
    case kHistoryRatioInfo: m_pCrashView->HandleHistoryRatioInfo(msg, len); return;
    default: return;
    }
    // Raise and lower must stay paired: a return between them would leave the count up for good.
    ++m_iLockMainMsgCount;
    (m_pCrashView->*held)(msg, len);
    --m_iLockMainMsgCount;
}

void CrashGameLogic::CallBackHandleAllSocketNetMsg(char* msg, int len)
{
    QZB_GameLogic::CallBackHandleAllSocketNetMsg(msg, len);
    if (m_pCrashView && MessageId(msg, len) == kBetRankInfo)
        m_pCrashView->HandleBetRankInfo(msg, len);
}

} // namespace ns_crash_game
