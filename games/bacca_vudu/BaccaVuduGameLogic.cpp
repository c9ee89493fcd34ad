/*
 * Looks up the id of each network message and passes the game's own ones to the matching handler
 * of the view. The base class sees a message first, and an unlisted id goes no further. Table
 * messages run with the main message count raised, while bet replies come through the other
 * callback, without it.
 */
#include "games/bacca_vudu/BaccaVuduGameLogic.h"

#include "engine/base/Log.h"
#include "games/bacca_vudu/BaccaVuduGameView.h"

namespace ns_bacca_vudu {

BaccaVuduGameLogic::BaccaVuduGameLogic(BaccaVuduGameView* view) : QZB_GameLogic(view), m_pGameView(view)
{
    m_cGameVer = kGameVersion;
}

void BaccaVuduGameLogic::CallBackHandleMainSocketNetMsg(char* msg, int len)
{
    QZB_GameLogic::CallBackHandleMainSocketNetMsg(msg, len);
    const uint16_t id = MessageId(msg, len);
    eng::log(" BaccaVuduGameLogic::CallBackHandleMainSocketNetMsg   iMsgType[%x]", id);
    if (!m_pGameView)
        return;
    void (BaccaVuduGameView::*handler)(char*, int) = nullptr;
    switch (id) {
    case kStartBet: handler = &BaccaVuduGameView::HandleStartBetNotice; break;
    case kStopBet: handler = &BaccaVuduGameView::HandleStopBetNotice; break;
    case kGameResult: handler = &BaccaVuduGameView::HandleGameResultNotice; break;
    case kOtherBet: handler = &BaccaVuduGameView::HandleOtherBetNotice; break;
    case kTableInfo: handler = &BaccaVuduGameView::HandleTableInfoNotice; break;
    default: return;
    }
    // Raised and lowered around this one call; an early return between the two would leave the
    // count up for good.
    ++m_iLockMainMsgCount;
    (m_pGameView->*handler)(msg, len);
    --m_iLockMainMsgCount;
}

void BaccaVuduGameLogic::CallBackHandleAllSocketNetMsg(char* msg, int len)
{
    QZB_GameLogic::CallBackHandleAllSocketNetMsg(msg, len);
    if (m_pGameView && MessageId(msg, len) == kBetRes)
        m_pGameView->HandleBetRes(msg, len);
}

} // namespace ns_bacca_vudu
