// The board's dice panel, the flying dice and every move of a piece: walks, the first move off
// the start spot, ladders, snakes, swaps, the flight to the finish, spikes, coupons and emotes.
#include <algorithm>
#include <cmath>
#include <string>

#include "backend/HttpReplyReader.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/2d/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "framework/TKDebugSetting.h"
#include "framework/AudioMgr.h"
#include "games/snakes/GameTool.h"
#include "games/snakes/Snake_ChessFace.h"
#include "games/snakes/Snake_ChessNode.h"
#include "games/snakes/Snake_ItemSnake.h"
#include "games/snakes/Snake_MapItems.h"
#include "games/snakes/Snake_MapLayer.h"
#include "games/snakes/Snake_TableInfo.h"
#include "scene/QZSpineCache.h"

namespace ns_snake_chess {

namespace {

Snake_TableInfo* Table() { return Snake_TableInfo::GetInstance(); }

// Heights of the dice panel: it slides up from the low one, overshoots to 67 and settles 5 lower
// at 62. Hiding runs the same way back through the high one.
constexpr float kPanelLow = -31.45f;
constexpr float kPanelHigh = 67.0f;
constexpr float kPanelRest = 62.0f;
constexpr float kArrowY = 240.83f;

// True for a table the user does not play at. RunTouziAni needs it because seat 1 is then not the
// local player.
bool Watching()
{
    const int state = Table()->m_iTableState;
    return state == QZA_TableInfo::TABLE_WATCHING || state == QZA_TableInfo::TABLE_MATCHED;
}

eng::FiniteTimeAction* Call(const std::function<void()>& fn) { return eng::CallFunc::create(fn); }

} // namespace

// There are sounds for steps 1 to 6; other numbers are silent. On a walk of eight squares the last
// two hops make no sound.
void Snake_MapLayer::PlayStepSound(int k)
{
    if (k < 1 || k > 6)
        return;
    AudioMgr::getInstance()->playEffect("sound/sal_chess" + std::to_string(k) + ".mp3", false);
}

void Snake_MapLayer::PlaySeziSound(int value) { PlayStepSound(value); }

// Sees the sequences tagged kMoveTag: walks, first moves and climbs. NextEvent waits on it, and
// those moves refuse to start a second time while it holds.
bool Snake_MapLayer::IsMoving(int seat) const
{
    Snake_ChessNode* piece = GetChessNode(seat);
    return piece && piece->getActionByTag(kMoveTag);
}

void Snake_MapLayer::SetChessDepth(int seat, bool above)
{
    if (Snake_ChessNode* piece = GetChessNode(seat))
        piece->setLocalZOrder(GetChessZOrder(seat, above));
}

// A piece about to move or show an emote is lifted one step above its row; on the start spot
// it keeps the start spot's depth.
int Snake_MapLayer::LiftedZOrder(int square) { return maprules::ChessZOrder(square, IsSquare(square)); }

eng::Vec2 Snake_MapLayer::SquareOrStart(int seat) const { return GetChessPosByPlayer(seat); }

// Sends one throw per press. The button is disabled at once and for one second, so a quick double
// tap does not ask for two throws.
void Snake_MapLayer::OnBtnSezi(eng::Ref*)
{
    if (!m_pBtnSezi)
        return;
    m_pBtnSezi->setEnabled(false);
    AudioMgr::getInstance()->playButton(0);
    eng::ui::Button* button = m_pBtnSezi;
    // Scheduled on the button itself, so the callback depends on the button it captures and not on
    // this layer.
    button->scheduleOnce([button](float) { button->setEnabled(true); }, 1.0f, "key");
    if (m_pView)
        m_pView->SendRandSezi();
}

// Brings the dice panel in over half a second. Position and opacity are set outright after
// stopping old actions, so a panel still sliding out starts again from the bottom and does not
// drift.
void Snake_MapLayer::ShowTouzi()
{
    if (Table()->GetCurTablePlayer() != 1)
        eng::log("ShowTouzi");
    if (!m_pSeziBg)
        return;
    m_pSeziBg->setVisible(true);
    m_pSeziBg->stopAllActions();
    if (m_pBtnSezi) {
        m_pBtnSezi->setVisible(true);
        // Stays disabled until the slide ends; the last step of the sequence enables it, so no
        // throw can be pressed on a moving panel.
        m_pBtnSezi->setEnabled(false);
    }
    // The chosen-value throws are a debug tool: out of sight without the debug setting.
    for (int i = 0; i < 6; ++i)
        if (eng::Node* test = m_pSeziBg->getChildByName("btn_sezi_" + std::to_string(i)))
            test->setVisible(TKDebugSetting::IsOn());
    m_pSeziBg->setPositionY(kPanelLow);
    m_pSeziBg->setOpacity(50);
    eng::ui::Button* button = m_pBtnSezi;
    m_pSeziBg->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::MoveTo::create(0.3f, eng::Vec2(m_pSeziBg->getPositionX(), kPanelHigh)),
                           eng::FadeIn::create(0.3f)),
        eng::MoveTo::create(0.2f, eng::Vec2(m_pSeziBg->getPositionX(), kPanelRest)), Call([button] {
            if (button)
                button->setEnabled(true);
        })));
    if (!m_pJianTou)
        return;
    // The arrow is a hint for the first showing; once the flag is set it is stopped and hidden.
    if (m_bShowJianTou) {
        m_pJianTou->stopAllActions();
        m_pJianTou->setVisible(false);
        return;
    }
    m_bShowJianTou = true;
    m_pJianTou->setVisible(true);
    m_pJianTou->setPositionY(kArrowY);
    m_pJianTou->stopAllActions();
    // The two moves of 25 up and 25 down cancel out, so the arrow returns to its start height
    // every 1.2 seconds however long it runs.
    m_pJianTou->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::MoveBy::create(0.6f, eng::Vec2(0, 25)), eng::MoveBy::create(0.6f, eng::Vec2(0, -25)))));
}

void Snake_MapLayer::HideTouzi()
{
    if (!m_pSeziBg || !m_pSeziBg->isRunning())
        return;
    m_pSeziBg->stopAllActions();
    const float x = m_pSeziBg->getPositionX();
    m_pSeziBg->runAction(eng::Sequence::create(
        eng::DelayTime::create(0.2f), eng::MoveTo::create(0.1f, eng::Vec2(x, kPanelHigh)),
        eng::Spawn::create(eng::MoveTo::create(0.3f, eng::Vec2(x, kPanelLow)), eng::FadeOut::create(0.3f))));
}

// Takes away a dice that RunTouziAni left lying because it was called without remove, one second
// from now.
void Snake_MapLayer::RmoveTouzi()
{
    eng::log("RmoveTouzi()---------");
    if (eng::Node* dice = GetTouzi())
        dice->runAction(eng::Sequence::create(eng::DelayTime::create(1.0f), eng::RemoveSelf::create()));
}

// Throws the dice from the thrower's side to the middle of the board and hides the panel. A value
// outside 1 to 6 does nothing at all; as the type is unsigned, a negative number arrives as a huge
// one and is refused too.
void Snake_MapLayer::RunTouziAni(unsigned value, bool remove)
{
    if (value < 1 || value > 6)
        return;
    for (Snake_ChessNode* piece : m_pChessNode) {
        if (piece)
            piece->HideTips();
    }
    eng::log("Snake_MapLayer::RunTouziAni == [%d] [%d]", static_cast<int>(value), remove ? 1 : 0);
    eng::spine::SkeletonAnimation* dice =
        QZSpineCache::GetInstance()->getSpine("spine/sal_eff_game_touzi.atlas", "spine/sal_eff_game_touzi.skel");
    if (m_pJianTou)
        m_pJianTou->setVisible(false);
    AudioMgr::getInstance()->playEffect("sound/sal_dice_1.mp3", false);
    if (m_pBtnSezi)
        m_pBtnSezi->setVisible(false);
    const std::string frame = "gameui/sal_game_dice_icon_" + std::to_string(value) + ".png";
    // Gives the button the face just thrown, to be seen when the panel is next shown. If the frame
    // is not loaded, the old face stays.
    if (m_pBtnSezi && eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame))
        m_pBtnSezi->loadTextures(frame, frame, frame, eng::ui::Widget::TextureResType::PLIST);
    if (dice && m_pRootNode && m_pBaseNode) {
        dice->setName("m_pAniTouzi");
        dice->setTimeScale(1.5f);
        dice->setAnimation(0, "ds" + std::to_string(value), false);
        m_pBaseNode->addChild(dice, 100);
        const eng::Size size = m_pRootNode->getContentSize();
        const eng::Vec2 centre(size.width / 2, size.height / 2);
        const int seat = Table()->GetCurTablePlayer();
        eng::Vec2 start;
        eng::Vec2 first;
        float height = 150;
        // The local player's dice leaves from the button on the panel and flies higher, 250
        // against 150; any other throw starts at the position the view supplies.
        const bool local = seat == 1 && !Watching();
        if (!local) {
            start = m_pRootNode->convertToNodeSpace(m_pView ? m_pView->GetRPPosition() : eng::Vec2());
            // The dice first lands 50 to one side of the centre, then hops to the centre. With a
            // root 700 wide a local throw lands at x 400 and ends at 350.
            first = centre + eng::Vec2(seat == 1 ? -50.0f : 50.0f, 0);
        } else {
            eng::Vec2 world;
            if (m_pBtnSezi && m_pSeziBg)
                world = m_pSeziBg->convertToWorldSpace(m_pBtnSezi->getPosition());
            start = m_pRootNode->convertToNodeSpace(world);
            first = centre + eng::Vec2(50, 0);
            height = 250;
        }
        dice->setPosition(start);
        eng::Vector<eng::FiniteTimeAction*> steps;
        steps.pushBack(eng::JumpTo::create(0.2f, first, height, 1));
        steps.pushBack(eng::JumpTo::create(0.15f, centre, 30, 1));
        steps.pushBack(eng::DelayTime::create(1.0f));
        // The throw takes 0.2 + 0.15 + 1.0 = 1.35 seconds up to here. Without remove the dice then
        // stays on the board until someone takes it off.
        if (remove) {
            if (local)
                eng::log("cRemove == 1");
            steps.pushBack(eng::FadeOut::create(0));
            steps.pushBack(eng::RemoveSelf::create());
        }
        dice->runAction(eng::Sequence::create(steps));
    }
    // Runs even if no dice could be created, so the panel leaves after each valid throw.
    HideTouzi();
}

// Arms the timer for the step after a throw, 0.1 seconds when fast and 0.5 otherwise. The value is
// just logged: the walk takes its length from its event. A current seat of -1 arms nothing.
void Snake_MapLayer::RandSezi(int value, bool fast)
{
    if (Table()->GetCurTablePlayer() == -1)
        return;
    eng::log("RandSezi---------------------iSezi:%d", value);
    SetTimer(E_MAP_TIME_JUMP_END, fast ? 0.1f : 0.5f, -1);
}

// The event's id is the signed number of squares. A piece on square 41 with id -3 walks back to
// 38; a piece still on the start spot, -1, goes to square 0 whatever the id says.
void Snake_MapLayer::RunWalk(const SnakeMapEvent& e)
{
    const int seat = Table()->GetCurTablePlayer();
    if (!Snake_TableInfo::IsSeat(seat)) {
        eng::log("ERROR::RunWalk seat [%d]", seat);
        GoOn("walk without a current seat");
        return;
    }
    const int p = Table()->GetPlayerCurPoint(seat);
    // A start square that disagrees with the table is logged but does not stop the walk, which
    // counts from the table's square.
    if (e.iStart != p)
        eng::log("iPlayer[%d]iClientPos[%d] iStartPos[%d]", seat, p, e.iStart);
    if (p != -1) {
        JumpToMapPos(seat, p + e.id, e.id > 0 ? 1 : -1);
        return;
    }
    // Written before the move starts, so the table has square 0 even if OnJumpStart cannot run and
    // goes straight on.
    Table()->SetPlayerPos(seat, 0);
    OnJumpStart(seat, 0);
}

// Moves a piece from the start spot to square 0 and then records end as its square. The caller
// passes 0, so picture and table agree. The sequence lasts about 0.93 seconds.
void Snake_MapLayer::OnJumpStart(int seat, int end)
{
    Snake_ChessNode* piece = GetChessNode(seat);
    // A second move on a running piece would pull it two ways, so the step is skipped and the
    // queue goes on.
    if (!piece || IsMoving(seat)) {
        GoOn("first move while the piece moves");
        return;
    }
    eng::log("启动跳跃OnJumpStart iPlayer:%d iEndPos:%d", seat, end);
    piece->OnJumpStart();
    auto* move = eng::Sequence::create(eng::DelayTime::create(1.0f / 6), eng::MoveTo::create(0.3f, GetPositionByPos(0)),
                                       eng::DelayTime::create(7.0f / 15), Call([this, seat, end] {
                                           PlayStepSound(1);
                                           Table()->SetPlayerPos(seat, end);
                                           SetChessDepth(seat, false);
                                           MoveChessEnd();
                                       }));
    move->setTag(kMoveTag);
    piece->runAction(move);
}

// Walks a piece square by square, building the whole walk as one tagged sequence. From 10 to 14
// the first hop goes to 11 and the loop adds 12, 13 and 14, 1.1 seconds in all. The direction must
// be 1 or -1 and point from the current square to the end: the loop steps by it, so 0 would never
// reach its limit.
void Snake_MapLayer::JumpToMapPos(int seat, int end, int dir)
{
    if (!Snake_TableInfo::IsSeat(seat)) {
        GoOn("walk of no seat");
        return;
    }
    // A walk past either end of the board stops on its last square: from 97 with five steps the
    // target 102 becomes 99, leaving two hops.
    end = std::clamp(end, 0, kSquares - 1);
    const int other = seat == 0 ? 1 : 0;
    Snake_ChessNode* piece = m_pChessNode[seat];
    if (!piece || !m_pChessNode[other]) {
        eng::log("ERROR::BackToMapPos------------------m_pChessNode[%d][%d]", piece ? 1 : 0, m_pChessNode[other] ? 1 : 0);
        GoOn("walk without both pieces");
        return;
    }
    if (IsMoving(seat)) {
        eng::log("ERROR::BackToMapPos------------------Action  999 is Exist");
        GoOn("walk while the piece moves");
        return;
    }
    Snake_TableInfo* table = Table();
    const int current = table->GetPlayerCurPoint(seat);
    const int otherSquare = table->GetPlayerCurPoint(other);
    bool spread = false;
    // Two pieces on one square may have been shrunk to fit, so the one that stays goes back to the
    // centre and to full size as the other leaves. Pieces on the start spot, -1, are left out.
    if (otherSquare != -1 && otherSquare == current) {
        spread = true;
        eng::Node* o = m_pChessNode[other];
        o->runAction(eng::Spawn::create(eng::MoveTo::create(0.1f, GetPositionByPos(otherSquare)),
                                        eng::ScaleTo::create(0.25f, 1)));
        o->setLocalZOrder(maprules::ChessZOrder(otherSquare, false));
    }
    if (current == end) {
        // No hop is needed, for instance on a forward walk from square 99, but the step must still
        // end here or the queue would stop.
        MoveChessEnd();
        return;
    }
    // Lifted for the length of the walk, so the moving piece is drawn above its row; the end
    // callback sets the normal depth of the new square.
    piece->setLocalZOrder(LiftedZOrder(current));
    eng::Vector<eng::FiniteTimeAction*> steps;
    if (spread) {
        const eng::Vec2 centre = current == -1 ? StartSpot(seat) : GetPositionByPos(current);
        piece->runAction(eng::Spawn::create(eng::MoveTo::create(0.2f, centre), eng::ScaleTo::create(0.2f, 1)));
        steps.pushBack(eng::DelayTime::create(0));
    }
    eng::log("GetTable()->GetPlayerCurPoint[%d] =[%d]iEndPos[%d] ", seat, current, end);
    piece->OnJumpBagin();
    const int first = std::clamp(current + dir, 0, kSquares - 1);
    steps.pushBack(eng::DelayTime::create(1.0f / 6));
    steps.pushBack(Call([this] { PlayStepSound(1); }));
    steps.pushBack(eng::MoveTo::create(7.0f / 30, GetPositionByPos(first)));
    int k = 2;
    // Multiplying by the direction lets one test serve both ways. Going back from 10 to 8 the
    // first hop takes 9; at 8 the product is 0 and adds a hop, at 7 it is -1 and ends the loop.
    for (int q = current + 2 * dir; (end - q) * dir >= 0; q += dir, ++k) {
        // Called once for each hop while the sequence is being built, not when the hop plays.
        piece->OnJumpMove();
        const int sound = k;
        steps.pushBack(eng::Spawn::create(Call([this, sound] { PlayStepSound(sound); }),
                                          eng::MoveTo::create(0.2f, GetPositionByPos(q))));
        steps.pushBack(eng::DelayTime::create(1.0f / 30));
    }
    piece->OnJumpMoreEnd();
    // The table keeps the old square until the piece has landed. It must be written before the
    // depth is set and before MoveChessEnd compares the squares of both pieces.
    steps.pushBack(Call([this, seat, end] {
        Table()->SetPlayerPos(seat, end);
        SetChessDepth(seat, false);
        MoveChessEnd();
    }));
    auto* move = eng::Sequence::create(steps);
    // Without the tag IsMoving would miss this walk, and NextEvent could start the next step in
    // the middle of it.
    move->setTag(kMoveTag);
    piece->runAction(move);
}

// The common end of walks, climbs, bites, flights and coupons. It shrinks pieces that share a
// square, puts both back to normal depth, arms the next step and may show the win. The table must
// already have the new square when this is called.
void Snake_MapLayer::MoveChessEnd()
{
    Snake_TableInfo* table = Table();
    eng::log("Snake_MapLayer::MoveChessEnd m_icurPlayer = [%d]m_vcWaitEvent.size[%d]", table->GetCurTablePlayer(),
             static_cast<int>(m_vcWaitEvent.size()));
    const int a = table->GetPlayerCurPoint(0);
    if (a != -1 && a == table->GetPlayerCurPoint(1) && IsCanScaleSmall())
        ScaleChessSmall();
    SetChessDepth(0, false);
    SetChessDepth(1, false);
    // The next step comes by timer, not by a direct call: a walk gets here from the last callback
    // of its tagged sequence, which IsMoving may still find on the piece.
    SetTimer(E_MAP_TIME_JUMP_END, 0.1f, -1);
    // Also true for an empty queue. Any other waiting event may still move the piece off the
    // finish square, so the win show is held back; emotes alone do not delay it.
    const bool onlyEmotes = std::all_of(m_vcWaitEvent.begin(), m_vcWaitEvent.end(),
                                        [](const SnakeMapEvent& e) { return e.cType == EVENT_EMOTE; });
    if (onlyEmotes)
        ShowPlayWin();
}

// Climbs a ladder in equal hops along the straight line between two squares, with the number of
// hops taken from its length. For a length of 300 and three hops the stops lie 100 and 200 along
// the line, then on the square, after 0.1 + 3 × 0.2 = 0.7 seconds.
void Snake_MapLayer::RunJumpTizi(const SnakeMapEvent& e)
{
    const int seat = Table()->GetCurTablePlayer();
    Snake_ChessNode* piece = GetChessNode(seat);
    if (!piece || IsMoving(seat) || !IsSquare(e.iStart) || !IsSquare(e.iEnd)) {
        GoOn("climb while the piece moves");
        return;
    }
    eng::log("RunJumpTizi");
    const eng::Vec2 from = GetPositionByPos(e.iStart);
    const eng::Vec2 to = GetPositionByPos(e.iEnd);
    const float a = GameTool::angle(from, to);
    const float d = std::hypot(to.x - from.x, to.y - from.y);
    const int hops = maprules::LadderHops(d);
    piece->OnJumpTiziStart();
    eng::Vector<eng::FiniteTimeAction*> steps;
    steps.pushBack(eng::DelayTime::create(0.1f));
    for (int k = 1; k <= hops; ++k) {
        piece->OnJumpTizi();
        // The last hop uses the square's own position and not the computed point, so rounding in
        // the angle cannot leave the piece beside the centre.
        const eng::Vec2 target =
            k < hops ? from + eng::Vec2(std::cos(a), std::sin(a)) * (static_cast<float>(k) * d / hops) : to;
        steps.pushBack(eng::Spawn::create(Call([this] { PlayStepSound(1); }), eng::MoveTo::create(0.2f, target)));
    }
    piece->OnJumpTiziEnd();
    const int end = e.iEnd;
    steps.pushBack(Call([this, seat, end] {
        Table()->SetPlayerPos(seat, end);
        SetChessDepth(seat, false);
        MoveChessEnd();
    }));
    auto* move = eng::Sequence::create(steps);
    move->setTag(kMoveTag);
    piece->runAction(move);
}

// Lets the snake that matches the event carry out the bite and records the lower square when it
// reports back. If no snake matches, there is no piece or the end is not a square, the table keeps
// the old square and the queue goes on.
void Snake_MapLayer::RunSnakeEatChess(const SnakeMapEvent& e)
{
    eng::log("Snake_MapLayer::RunSnakeEatChess");
    const int seat = Table()->GetCurTablePlayer();
    Snake_ChessNode* piece = GetChessNode(seat);
    Snake_ItemSnake* snake = nullptr;
    for (Snake_ItemSnake* s : m_vcSnake) {
        if (s->CheckSnakeNode(e)) {
            snake = s;
            break;
        }
    }
    if (!snake || !piece || !IsSquare(e.iEnd)) {
        GoOn("bite without its snake");
        return;
    }
    AudioMgr::getInstance()->playEffect("sound/sal_snake_eat.mp3", false);
    const int end = e.iEnd;
    // Seat and end are captured by value because the bite finishes long after this method and its
    // event are gone.
    snake->RunEat(piece, [this, seat, end] {
        eng::log("RunSnakeEatChess end");
        Table()->SetPlayerPos(seat, end);
        MoveChessEnd();
    });
}

// Uses a snake as a ladder, moving the piece against the direction in which the snake bites.
void Snake_MapLayer::RunSheTi(const SnakeMapEvent& e)
{
    eng::log("runSheTi::stEvent[%d][%d]", e.iStart, e.iEnd);
    const int seat = Table()->GetCurTablePlayer();
    Snake_ChessNode* piece = GetChessNode(seat);
    if (!piece || !IsSquare(e.iEnd))
        return;
    for (Snake_ItemSnake* s : m_vcSnake) {
        const SnakeMapEvent& own = s->GetEventInfo();
        // The ends are compared crosswise: a snake whose own event leads from 62 to 18 serves a
        // climb from 18 to 62. The first match is used.
        if (own.iEnd != e.iStart || own.iStart != e.iEnd)
            continue;
        const int end = e.iEnd;
        s->RunSheTi(piece, [this, seat, end, piece] {
            // Recorded before the short hop, because SetChessPos at its end is given just the seat
            // and not the square.
            Table()->SetPlayerPos(seat, end);
            piece->runAction(eng::Sequence::create(eng::JumpTo::create(0.1f, GetPositionByPos(end), 20, 1),
                                                   Call([this, seat] { SetChessPos(seat); })));
        }, 0.85f);
        return;
    }
}

// Swaps the two pieces: the current seat goes to iEnd, the other to iStart, where -1 stands for
// the start spot. An id of 0 means no swap. Whatever happens, the timer is armed at the end, so a
// refused swap does not hold up the queue.
void Snake_MapLayer::RunChangeChessPos(const SnakeMapEvent& e)
{
    const int seat = Table()->GetCurTablePlayer();
    const int other = seat == 1 ? 0 : 1;
    if (!Snake_TableInfo::IsSeat(seat)) {
        eng::log("ERROR::RunChangeChessPos == -1");
    } else {
        eng::log("RunChangeChessPos iNeedChange[%d]iPlayer[%d]iOther[%d]pChess[%d][%d]", e.id, seat, other,
                 m_pChessNode[seat] ? 1 : 0, m_pChessNode[other] ? 1 : 0);
        const bool squaresOk = (e.iEnd == -1 || IsSquare(e.iEnd)) && (e.iStart == -1 || IsSquare(e.iStart));
        if (e.id == 0 || !m_pChessNode[seat] || !m_pChessNode[other] || !squaresOk) {
            eng::log("RunChangeChessPos2222222 KillTimer");
        } else {
            eng::log("RunChangeChessPos Bagin");
            const int start = e.iStart;
            const int end = e.iEnd;
            const eng::Vec2 mine = end == -1 ? StartSpot(seat) : GetPositionByPos(end);
            const eng::Vec2 theirs = start == -1 ? StartSpot(seat) : GetPositionByPos(start);
            Snake_ChessNode* o = m_pChessNode[other];
            m_pChessNode[seat]->runAction(
                eng::Sequence::create(eng::MoveTo::create(0.5f, mine), Call([this, seat, other, start, end, o] {
                                          // Both squares are written before either piece is
                                          // placed, so neither SetChessPos works with a
                                          // half-finished swap.
                                          Table()->SetPlayerPos(seat, end);
                                          Table()->SetPlayerPos(other, start);
                                          // The other piece's slide also lasts 0.5 seconds and may
                                          // have a last frame to go; stopped here, it cannot
                                          // override the position set next.
                                          o->stopAllActions();
                                          SetChessPos(0);
                                          SetChessPos(1);
                                          eng::log("RunChangeChessPos  Ending");
                                      })));
            o->runAction(eng::MoveTo::create(0.5f, theirs));
            eng::log("RunChangeChessPos KillTimer");
        }
    }
    SetTimer(E_MAP_TIME_JUMP_END, 0.5f, -1);
}

// Flies the current piece to the finish square; the event's own squares are not used.
void Snake_MapLayer::RunFlyEnd(const SnakeMapEvent&)
{
    const int seat = Table()->GetCurTablePlayer();
    Snake_ChessNode* piece = GetChessNode(seat);
    eng::log("RunFlyEnd KillTimer");
    if (!piece) {
        GoOn("flight without a piece");
        return;
    }
    piece->ShowFlyAni(0);
    piece->runAction(eng::Sequence::create(eng::JumpTo::create(0.5f, GetPositionByPos(kFinishSquare), 150, 1),
                                           Call([this, seat, piece] {
                                               // Must come before MoveChessEnd, whose win check
                                               // reads the square from the table and would
                                               // otherwise still find the old one.
                                               Table()->SetPlayerPos(seat, kFinishSquare);
                                               MoveChessEnd();
                                               piece->HideFly(0);
                                           })));
}

// Uses up the spike on the event's square: the piece shows it, and the drawn item and its map
// record are removed. It goes on by calling NextEvent itself after half a second, without
// MoveChessEnd or the step timer.
void Snake_MapLayer::RunCaiJianCi(const SnakeMapEvent& e)
{
    if (Snake_ChessNode* piece = GetChessNode(Table()->GetCurTablePlayer()))
        piece->ShowJianCi();
    scheduleOnce([this](float) { NextEvent(); }, 0.5f, "RunCaiJianCi");
    for (auto it = m_vcJianCi.begin(); it != m_vcJianCi.end();) {
        if ((*it)->GetEventInfo().iStart == e.iStart) {
            (*it)->removeFromParent();
            // Erasing invalidates the iterator, so the loop goes on from the one that erase
            // returns and advances only in the other branch.
            it = m_vcJianCi.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = m_vcMapEvent.begin(); it != m_vcMapEvent.end(); ++it) {
        if (it->cType == EVENT_SPIKE && it->iStart == e.iStart) {
            // The loop has to stop here, as the iterator is no longer valid after the erase.
            m_vcMapEvent.erase(it);
            break;
        }
    }
}

// Credits a coupon and flies it to the view. The amount is the event's id; it is added first, so
// it counts even when the flight is skipped. The sum saturates, so a huge amount stops at the
// limit and does not wrap round.
void Snake_MapLayer::RunRpAction(const SnakeMapEvent& e)
{
    if (QZA_PlayerNode* player = Table()->GetClientPlayer(Table()->GetCurTablePlayer()))
        player->lVouchers = SaturatingAdd<int64_t>(player->lVouchers, e.id);

    for (auto it = m_vcRp.begin(); it != m_vcRp.end(); ++it) {
        if ((*it)->CheckPoint(e)) {
            (*it)->runAction(eng::Sequence::create(eng::FadeOut::create(0), eng::RemoveSelf::create()));
            m_vcRp.erase(it);
            break;
        }
    }
    if (!m_pView || e.id < 1 || !IsSquare(e.iStart)) {
        GoOn("coupon without a flight");
        return;
    }
    // Turned into world coordinates because the view does not share the base node's space.
    const eng::Vec2 from = m_pBaseNode->convertToWorldSpace(GetPositionByPos(e.iStart));
    // MoveChessEnd waits for the flight's callback, so the next step does not start under a coupon
    // still in the air.
    m_pView->FlyRpAction(e, from, [this] { MoveChessEnd(); });
}

// Shows an emote at the current piece for two seconds. The wait is armed even without a piece or a
// face, so an emote that cannot be shown costs time but does not stop the queue.
void Snake_MapLayer::RunFaceAction(const SnakeMapEvent& e)
{
    const int seat = Table()->GetCurTablePlayer();
    Snake_ChessNode* piece = GetChessNode(seat);
    if (piece)
        piece->setLocalZOrder(LiftedZOrder(Table()->GetPlayerCurPoint(seat)));
    Snake_ChessFace* face = GetChessFace(seat);
    if (piece && face) {
        face->setVisible(true);
        // The second argument is true on squares 80 to 99, the last fifth of the board.
        face->ShowFace(e.id, Table()->GetPlayerCurPoint(seat) >= 80);
        face->setPosition(piece->getPosition());
    }
    SetTimer(E_MAP_TIME_JUMP_END, 2.0f, -1);
}

// Passes light but not remove, unlike the calls in DisMapEvent, which ask for both.
void Snake_MapLayer::RunSizeBuff(int seat, int prop) { SubPlayerPropIcon(seat, prop, true, false); }

} // namespace ns_snake_chess
