// The board's wait queue: one map event after another, each starting the next step itself, and
// the move-end record once the queue runs empty.
#include <string>

#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/2d/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/spine/SkeletonAnimation.h"
#include "framework/AudioMgr.h"
#include "games/snakes/GameTool.h"
#include "games/snakes/Snake_ChessNode.h"
#include "games/snakes/Snake_MapItems.h"
#include "games/snakes/Snake_MapLayer.h"
#include "games/snakes/Snake_TableInfo.h"
#include "scene/GameSceneBase.h"
#include "scene/GameViewBase.h"
#include "scene/QZSpineCache.h"
#include "scene/SkeletonAnimationExtends.h"

namespace ns_snake_chess {

namespace {

Snake_TableInfo* Table() { return Snake_TableInfo::GetInstance(); }

long long Now() { return static_cast<long long>(GameTool::GetNowTime_MilliSecond_Phone()); }

// Indexed directly by event type, with an empty name at 0. The order must follow the event enum,
// or the log lines would name the wrong event.
const char* const kEventNames[] = {
    "",           "走梯子",   "被蛇吃",   "RP券",     "表情",   "蛇梯",       "星星",     "生成蛇梯",
    "再掷骰子一次", "互换色子", "前进",     "后退",     "金身",   "偷懒",       "空卡",     "工人爬梯子",
    "快速冲刺",   "尖刺",     "色子135",  "色子246",  "飞到终点", "正常走棋", "触发道具",
};

} // namespace

std::string Snake_MapLayer::GetEventName(int type)
{
    // The range test keeps the lookup inside the table; a type outside it, say 99, gives the text
    // for unknown followed by its number, "未知99".
    if (type >= EVENT_LADDER && type <= EVENT_TRIGGER)
        return kEventNames[type];
    return "未知" + std::to_string(type);
}

// The way out for a step that cannot play. It arms the same timer as MoveChessEnd, so the queue
// still moves on and the move-end record is still reached. Going through the timer also keeps
// several unplayable records in a row from nesting NextEvent calls. The reason is used for the log
// alone.
void Snake_MapLayer::GoOn(const char* why)
{
    eng::log("Snake_MapLayer::GoOn [%s]", why);
    SetTimer(E_MAP_TIME_JUMP_END, kGoOnDelay, -1);
}

void Snake_MapLayer::AddWaitEvent(const SnakeMapEvent& e)
{
    eng::log("----------------------Snake_MapLayer::AddWaitEvent type = [%d][%s]id[%d]pos[%d][%d]", e.cType,
             GetEventName(e.cType).c_str(), e.id, e.iStart, e.iEnd);
    m_vcWaitEvent.push_back(e);
}

// Plays one queued step per call. With walk, trigger and shield queued, the first call starts the
// walk, the second takes trigger and shield together and passes the shield to DisMapEvent, and a
// third finds the queue empty and sends the move end.
void Snake_MapLayer::NextEvent()
{
    // A move still running ends with its own next step.
    for (int seat = 0; seat < 2; ++seat) {
        // Returning leaves the queue untouched, so a call that comes too early loses no record.
        if (IsMoving(seat)) {
            eng::log("Snake_MapLayer::NextEvent waits for the move of seat [%d]", seat);
            return;
        }
    }
    if (m_vcWaitEvent.empty()) {
        eng::log("NextEvent------END time[%lld]", Now());
        KillTimer(E_MAP_lOG_TIME);
        SendMoveEnd();
        return;
    }
    // Copied, not referenced: the erase on the next line would leave a reference pointing at the
    // following record.
    const SnakeMapEvent h = m_vcWaitEvent.front();
    m_vcWaitEvent.erase(m_vcWaitEvent.begin());
    eng::log("NextEvent::pEvent  EventType[%d][%s]time[%lld]", h.cType, GetEventName(h.cType).c_str(), Now());
    switch (h.cType) {
    case EVENT_LADDER: RunJumpTizi(h); break;
    case EVENT_SNAKE: RunSnakeEatChess(h); break;
    case EVENT_COUPON: RunRpAction(h); break;
    case EVENT_EMOTE: RunFaceAction(h); break;
    case EVENT_STAR: {
        // The star record supplies just the square to clear; what the star turned into is in the
        // record behind it, which is taken off here too so that it is not played as a step of its
        // own.
        RemoveStar(h.iStart);
        if (m_vcWaitEvent.empty()) {
            GoOn("star without its prop");
            break;
        }
        const SnakeMapEvent e = m_vcWaitEvent.front();
        m_vcWaitEvent.erase(m_vcWaitEvent.begin());
        const int seat = Table()->GetCurTablePlayer();
        eng::Node* piece = GetChessNode(seat);
        // The card starts 60 units above the piece. Without a piece it starts above the seat's
        // square or start spot.
        RunStarToProp(e, (piece ? piece->getPosition() : SquareOrStart(seat)) + eng::Vec2(0, 60));
        break;
    }
    case EVENT_WALK: RunWalk(h); break;
    // A trigger carries no action itself: the next record is the prop, and its type selects the
    // case in DisMapEvent.
    case EVENT_TRIGGER: {
        if (m_vcWaitEvent.empty()) {
            GoOn("trigger without its prop");
            break;
        }
        const SnakeMapEvent e = m_vcWaitEvent.front();
        m_vcWaitEvent.erase(m_vcWaitEvent.begin());
        DisMapEvent(e);
        break;
    }
    default:
        eng::log("ERROR----------------------------------cEventType[%d]", h.cType);
        // An unknown type is dropped after the log line, and the timer keeps the rest of the queue
        // playing.
        GoOn("head type without a handler");
        break;
    }
}

// Carries out a prop that was triggered, for the current seat. It is called with the record behind
// a trigger, which NextEvent has already taken off the queue.
void Snake_MapLayer::DisMapEvent(const SnakeMapEvent& e)
{
    eng::log("DisMapEvent type[%d]id[%d]iStart[%d]iEnd[%d]", e.cType, e.id, e.iStart, e.iEnd);
    const int seat = Table()->GetCurTablePlayer();
    switch (e.cType) {
    case EVENT_PROP_LADDER:
        RunSheTi(e);
        // The prop is used under the create type, while the icon taken off the column is the one
        // of the ladder type.
        UseStarProp(seat, EVENT_PROP_CREATE);
        SubPlayerPropIcon(seat, EVENT_PROP_LADDER, true, true);
        break;
    case EVENT_PROP_DICE_AGAIN:
    case EVENT_PROP_FORWARD:
    case EVENT_PROP_BACKWARD:
    case EVENT_PROP_SPRINT:
    case EVENT_PROP_DICE_ODD:
    case EVENT_PROP_DICE_EVEN:
    case EVENT_PROP_SHIELD: UseStarProp(seat, e.cType); break;
    case EVENT_PROP_SWAP: RunChangeChessPos(e); break;
    case EVENT_PROP_LAZY:
        SubPlayerPropIcon(seat, EVENT_PROP_LAZY, true, true);
        if (Snake_ChessNode* piece = GetChessNode(seat)) {
            piece->ShowZZZ();
            eng::log("UseStarProp::ShowZZZ KillTimer");
            // Leaves the sleeping sign two seconds on screen before the next step.
            SetTimer(E_MAP_TIME_JUMP_END, 2.0f, -1);
        } else {
            GoOn("lazy without a piece");
        }
        break;
    case EVENT_PROP_WORKER:
        UseStarProp(seat, EVENT_PROP_WORKER);
        SubPlayerPropIcon(seat, EVENT_PROP_WORKER, true, true);
        break;
    case EVENT_SPIKE: RunCaiJianCi(e); break;
    case EVENT_PROP_FLY: RunFlyEnd(e); break;
    case EVENT_PROP_CREATE: GoOn("snake-ladder prop without an action"); break;
    default:
        eng::log("ERROR::DisMapEvent-------------------------type[%d]-", e.cType);
        GoOn("triggered type without an action");
        break;
    }
}

// Reports the end of the move with the server's position of the current player, not the client
// seat. Without a view or a current player nothing is sent.
void Snake_MapLayer::SendMoveEnd()
{
    // Stands before the checks so that the message lock is released even when no record can be
    // sent.
    GameViewBase::UnLockMainMsg();
    if (!m_pView)
        return;
    QZA_PlayerNode* player = Table()->GetClientPlayer(Table()->GetCurTablePlayer());
    if (!player)
        return;
    m_pView->SendBoardMsg(MoveEndRequest(player->iServerPos), kMsgMoveEnd);
}

// Plays the win show if the current seat's piece stands on the finish square and does nothing
// otherwise, so MoveChessEnd can call it after any move.
void Snake_MapLayer::ShowPlayWin()
{
    const int seat = Table()->GetCurTablePlayer();
    if (!Snake_TableInfo::IsSeat(seat) || Table()->GetPlayerCurPoint(seat) != kFinishSquare)
        return;
    AudioMgr::getInstance()->playEffect("sound/Ludo_win.mp3", false);
    if (Snake_ChessNode* piece = GetChessNode(seat))
        piece->OnShowWin();
    if (!m_pAniWin)
        return;
    m_pAniWin->setVisible(true);
    static const char* const glows[] = {"win_bg3", "win_bg2", "win_bg4"};
    // Background types 1, 2 and 3 choose win_bg3, win_bg2 and win_bg4. For another type the node
    // is shown but its animation stays as it was.
    if (m_iBgType >= 1 && m_iBgType <= 3)
        m_pAniWin->setAnimation(0, glows[m_iBgType - 1], true);
}

void Snake_MapLayer::CreazyGame()
{
    for (Snake_ItemStar* star : m_vcStar)
        star->SetColorful();
}

// Runs until EndLogTime, or until NextEvent finds the queue empty and kills it.
void Snake_MapLayer::LogTime() { SetTimer(E_MAP_lOG_TIME, 0.5f, -1); }

void Snake_MapLayer::EndLogTime() { KillTimer(E_MAP_lOG_TIME); }

namespace {

// Names for one result: the intro plays once and the loop follows it, both with the title sprite
// put into the slot. The overlay plays on a second skeleton on top of the intro.
struct ResultNames {
    const char* intro;
    const char* title;
    const char* slot;
    const char* overlay;
    const char* loop;
};

// The result number is the index: 0 takes the lose title, 1 the win title, 2 the pingju title.
const ResultNames kResultNames[] = {
    {"sb_1", "Zaz_result_lose_title.png", "sb_title_zi_1", "sb_top", "sb_loop_1"},
    {"sl_1", "Zaz_result_win_title.png", "sl_title_zi_1", "sl_top", "sl_loop_1"},
    {"pj_1", "Zaz_result_pingju_title.png", "pj_title_zi_1", "pj_top", "pj_loop_1"},
};

constexpr const char* kResultJson = "spine/sal_eff_spine_gjtq_js.json";
constexpr const char* kResultAtlas = "spine/sal_eff_spine_gjtq_js.atlas";

void AttachTitle(SkeletonAnimationExtends* ani, const ResultNames& names)
{
    // Without the frame in the cache the animation plays on with no title of its own.
    if (!eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(names.title))
        return;
    eng::Sprite* title = eng::Sprite::createWithSpriteFrameName(names.title);
    ani->addSlotExAttachment(names.slot, title, true, true, true, true, true, true, false);
}

} // namespace

// Shows the result in two stages: the intro with its overlay now, the loop from PlayAni later. The
// nodes go under the root node's parent, so they are not children of this layer. A result outside
// 0 to 2 or a missing parent leaves everything as it was.
void Snake_MapLayer::CreateSpineAni(int result)
{
    if (result < 0 || result > 2)
        return;
    eng::Node* parent = m_pRootNode ? m_pRootNode->getParent() : nullptr;
    if (!parent)
        return;
    m_iResultType = result;
    const ResultNames& names = kResultNames[result];
    SkeletonAnimationExtends* ani = SkeletonAnimationExtends::createWithJsonFile(kResultJson, kResultAtlas, 1);
    if (!ani)
        return;
    m_pAniResult = ani;
    parent->addChild(ani);
    ani->setPosition(GameSceneBase::m_ptSceneMid);
    ani->addAnimation(0, names.intro, false, 0);
    AttachTitle(ani, names);
    if (eng::spine::SkeletonAnimation* overlay = QZSpineCache::GetInstance()->getSpine(kResultAtlas, kResultJson)) {
        parent->addChild(overlay);
        overlay->setPosition(GameSceneBase::m_ptSceneMid);
        overlay->addAnimation(0, names.overlay, false, 0);
        overlay->update(0);
    }
    // The wait equals the length of the intro, so the loop takes over as the intro ends.
    scheduleOnce([this](float dt) { PlayAni(dt); }, QZSpineCache::getSpineAniDuration(ani, names.intro),
                 "Snake_MapLayer_PlayAni");
}

void Snake_MapLayer::PlayAni(float)
{
    eng::Node* parent = m_pRootNode ? m_pRootNode->getParent() : nullptr;
    // The intro is removed before the parent is tested, so it goes even if no loop can follow, and
    // the pointer is cleared with it.
    if (m_pAniResult) {
        m_pAniResult->removeFromParent();
        m_pAniResult = nullptr;
    }
    if (!parent)
        return;
    const ResultNames& names = kResultNames[m_iResultType];
    SkeletonAnimationExtends* ani = SkeletonAnimationExtends::createWithJsonFile(kResultJson, kResultAtlas, 1);
    if (!ani)
        return;
    parent->addChild(ani);
    ani->setPosition(GameSceneBase::m_ptSceneMid);
    ani->addAnimation(0, names.loop, true, 0);
    AttachTitle(ani, names);
    ani->update(0);
}

} // namespace ns_snake_chess
