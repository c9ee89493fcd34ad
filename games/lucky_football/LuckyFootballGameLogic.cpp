/*
 * Hands the table notice and the bet result to the game view and logs the game start, after the
 * base class has seen the message.
 */
#include "games/lucky_football/LuckyFootballGameLogic.h"

#include "engine/base/Log.h"
#include "games/lucky_football/LuckyFootballGameView.h"

namespace ns_lucky_football {

LuckyFootballGameLogic::LuckyFootballGameLogic(LuckyFootballGameView* view) : QZB_GameLogic(view), m_pGameView(view)
{
    m_cGameVer = kGameVersion;
}

void LuckyFootballGameLogic::CallBackHandleMainSocketNetMsg(char* msg, int len)
{
    QZB_GameLogic::CallBackHandleMainSocketNetMsg(msg, len);
    const uint16_t id = MessageId(msg, len);
    eng::log(" LuckyFootballGameLogic::CallBackHandleMainSocketNetMsg   iMsgType[%x]", id);
    if (id != kTableNotice && id != kBetRes && id != kGameStart)
        return;
    // Raised after the id check, so that each raise meets its own lowering below, with or without
    // a view. The hold that HandleBetRes takes for its animations outlasts this one.
    ++m_iLockMainMsgCount;
    if (id == kTableNotice && m_pGameView)
        m_pGameView->HandleTableInfoNotice(msg, len);
    else if (id == kBetRes && m_pGameView)
        m_pGameView->HandleBetRes(msg, len);
    else if (id == kGameStart)
        eng::log("Game Start");
    --m_iLockMainMsgCount;
}

void LuckyFootballGameLogic::CallBackHandleAllSocketNetMsg(char* msg, int len)
{
    QZB_GameLogic::CallBackHandleAllSocketNetMsg(msg, len);
    eng::log("CallBackHandleAllSocketNetMsg Type %d", MessageId(msg, len));
}

} // namespace ns_lucky_football
