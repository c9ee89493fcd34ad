/*
 * Draws the board, keeps the pieces and plays their moves, captures and effects. Pieces are held
 * in m_pPieces by board corner and number, and those on a shared square also in m_vcMapPieces,
 * where the order of arrival decides the layout. A move takes the piece off its square, runs a
 * chain of jumps, stores the new step, lists the piece again and tells m_pCallBack.
 * m_mapPendingEnd holds that last report while the animation runs, so a move cut short can still
 * be reported. Seats passed in are client seats, except the captured and emote seats of a move,
 * which are server seats.
 */
#include "games/ludo/Ludo_Map.h"

#include <algorithm>
#include <cstdlib>

#include "engine/2d/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/2d/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/spine/Animation.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "games/ludo/Ludo_CallBack.h"
#include "games/ludo/Ludo_Piece.h"
#include "games/ludo/Ludo_TableInfo.h"
#include "scene/SkeletonAnimationExtends.h"

namespace ns_ludo {

const char* const g_vcCurrAnimName[kBoardCorners] = {"green_g", "blue_g", "yellow_g", "red_g"};
const char* const g_vcDieEmojiName[3] = {"eff_spine_a_ex_angry", "eff_spine_a_ex_sad", "eff_spine_a_ex_shock"};

namespace {

const char* const kLayout = "csb/Ludo_Map.csb";
const char* const kSkeleton = "spine/eff_spine_a_ludo_game.skel";
const char* const kAtlas = "spine/eff_spine_a_ludo_game.atlas";
const char* const kCrownName = "ANIM_FIRST";
constexpr int kLocalSeat = 1;
constexpr int kMovingDepth = 9999;
constexpr float kLayoutTime = 1.0f / 6;
constexpr float kRunBackTime = 0.03f;
constexpr float kFinishDrop = 15;

SkeletonAnimationExtends* BoardSkeleton(bool removeWhenDone = false)
{
    return SkeletonAnimationExtends::createWithBinaryFile(kSkeleton, kAtlas, 1, removeWhenDone);
}

void PlaySound(const char* file) { AudioMgr::getInstance()->playEffect(file); }

Ludo_TableInfo* Table() { return Ludo_TableInfo::sharedLudoTableInfo(); }

} // namespace

// The map is autoreleased, so the caller has to add it to a parent or retain it to keep it.
Ludo_Map* Ludo_Map::create()
{
    auto* map = new Ludo_Map();
    map->autorelease();
    return map;
}

Ludo_Map::Ludo_Map() : m_vcMapPieces(kMapSize)
{
    init();
    loadCsb(kLayout);
    m_pBoard = m_pImgCenter;
    if (!m_pBoard) {
        // Without its layout the board still plays, on a plain node in the middle.
        m_pBoard = eng::Node::create();
        m_pBoard->setPosition(eng::Vec2(s_designSize.width / 2, s_designSize.height / 2));
        addChild(m_pBoard);
    }
    // Board points count from the middle of the board picture, its children from its corner.
    m_pCenter = eng::Node::create();
    m_pCenter->setPosition(eng::Vec2(m_pBoard->getContentSize().width / 2, m_pBoard->getContentSize().height / 2));
    m_pBoard->addChild(m_pCenter);
}

Ludo_Map::~Ludo_Map() = default;

void Ludo_Map::onEnter()
{
    BaseView::onEnter(ViewData());
    // A node can enter the scene more than once. The guard keeps a second entry from raising the
    // board another 36 units and building a second set of effects.
    if (m_bBuilt)
        return;
    m_bBuilt = true;
    setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    m_pBoard->setPositionY(m_pBoard->getPositionY() + 36);
    BuildEffects();
}

void Ludo_Map::BuildEffects()
{
    // An effect that cannot be created leaves a null slot, which GetCurrAnim and GetLeaveMark hand
    // on, so their callers must test for it.
    for (int u = 0; u < kBoardCorners; ++u) {
        if ((m_pCurrAnim[u] = BoardSkeleton())) {
            m_pCurrAnim[u]->setPosition(g_vcCornerTipPos[u]);
            m_pCurrAnim[u]->setAnimation(0, g_vcCurrAnimName[u], true);
            m_pCurrAnim[u]->setVisible(false);
            m_pCenter->addChild(m_pCurrAnim[u]);
        }
        if ((m_pLeaveMark[u] = eng::Sprite::createWithSpriteFrameName("ludo_zjm_run.png"))) {
            m_pLeaveMark[u]->setPosition(g_vcCornerTipPos[u]);
            m_pLeaveMark[u]->setVisible(false);
            m_pCenter->addChild(m_pLeaveMark[u], 999);
        }
    }
    for (int square : g_setSafeIndex) {
        SkeletonAnimationExtends* glow = BoardSkeleton();
        if (!glow)
            continue;
        glow->setPosition(g_vcMapPos[square]);
        glow->setAnimation(0, "diguang", false);
        glow->setVisible(false);
        if (square == 0 || square == 22 || square == 26 || square == 48)
            glow->setRotation(90);
        m_pCenter->addChild(glow);
        m_mapGlow[square] = glow;
    }
}

void Ludo_Map::onExit() { BaseView::onExit(); }

// The corner depends on the table's seat count as well as on the seat, so m_iTablePlayerMax must
// be set before pieces are created and stay the same while they are on the board.
int Ludo_Map::UIPosOf(int clientSeat) const { return Ludo_Tools::GetUIPos(clientSeat, Table()->m_iTablePlayerMax); }

Ludo_Piece* Ludo_Map::PieceOf(int clientSeat, int piece) const { return GetPiece(UIPosOf(clientSeat), piece); }

Ludo_Piece* Ludo_Map::GetPiece(int uiPos, int piece) const
{
    return Ludo_Tools::IsUIPos(uiPos) && Ludo_Tools::IsPiece(piece) ? m_pPieces[uiPos][piece] : nullptr;
}

// Returns the live list, which changes as pieces come and go, so copy it before moving pieces in a
// loop. An index off the map gives a shared empty list.
const std::vector<Ludo_Piece*>& Ludo_Map::GetMapPieces(int mapIndex) const
{
    static const std::vector<Ludo_Piece*> kNone;
    return mapIndex >= 0 && mapIndex < kMapSize ? m_vcMapPieces[mapIndex] : kNone;
}

SkeletonAnimationExtends* Ludo_Map::GetCurrAnim(int uiPos) const
{
    return Ludo_Tools::IsUIPos(uiPos) ? m_pCurrAnim[uiPos] : nullptr;
}

eng::Sprite* Ludo_Map::GetLeaveMark(int uiPos) const
{
    return Ludo_Tools::IsUIPos(uiPos) ? m_pLeaveMark[uiPos] : nullptr;
}

SkeletonAnimationExtends* Ludo_Map::GetGlow(int mapIndex) const
{
    auto it = m_mapGlow.find(mapIndex);
    return it == m_mapGlow.end() ? nullptr : it->second;
}

// Fills the empty slots of one corner, so a repeated call keeps the pieces already there. It ends
// by hiding every piece on the board, those of other seats included, until SetPieceVisible(true).
void Ludo_Map::CreatePlayerPiece(int clientSeat)
{
    const int u = UIPosOf(clientSeat);
    if (!Ludo_Tools::IsUIPos(u)) {
        eng::log("Ludo_Map::CreatePlayerPiece bad seat %d", clientSeat);
        return;
    }
    for (int piece = 0; piece < kPiecesPerSeat; ++piece) {
        if (m_pPieces[u][piece])
            continue;
        Ludo_Piece* node = Ludo_Piece::create();
        m_pCenter->addChild(node);
        node->Init(piece, u);
        // The slot must be filled before SetPiecePosition, which finds the piece through m_pPieces
        // and does nothing for an empty slot.
        m_pPieces[u][piece] = node;
        SetPiecePosition(clientSeat, piece, kStepBase);
        if (clientSeat == kLocalSeat) {
            node->addClickEventListener([this](eng::Ref* sender) { OnClickSelectPiece(sender); });
            node->setTouchEnabled(true);
            node->setSwallowTouches(true);
        }
    }
    SetPieceVisible(false);
}

// Picks the finish spot from the number of this corner's pieces already home: with two home it is
// index 2, the third spot, lowered by 15. With all home no spot is left and a point just below the
// board's middle is used. uiPos is used as an index unchecked, so callers must validate it.
eng::Vec2 Ludo_Map::NextEndPos(int uiPos) const
{
    int home = 0;
    for (Ludo_Piece* piece : m_pPieces[uiPos])
        home += piece && piece->GetStep() == kStepHome ? 1 : 0;
    if (home >= kPiecesPerSeat)
        return eng::Vec2(0, -kFinishDrop);
    const eng::Vec2& spot = g_vcEndPos[uiPos][home];
    return eng::Vec2(spot.x, spot.y - kFinishDrop);
}

eng::Vec2 Ludo_Map::GetEndPos(int clientSeat)
{
    const int u = UIPosOf(clientSeat);
    return Ludo_Tools::IsUIPos(u) ? NextEndPos(u) : eng::Vec2::ZERO;
}

void Ludo_Map::SetPiecePosition(int clientSeat, int piece, int step)
{
    Ludo_Piece* node = PieceOf(clientSeat, piece);
    if (!node || !Ludo_Tools::IsStep(step)) {
        if (!Ludo_Tools::IsStep(step))
            eng::log("Ludo_Map::SetPiecePosition bad step %d", step);
        return;
    }
    // A piece placed again (a second reconnection) leaves the square it stood on.
    RemoveMapPiece(node);
    const int u = node->GetUIPos();
    if (step == kStepHome) {
        node->setScale(Ludo_Piece::kSmallScale);
        node->setPosition(NextEndPos(u));
    } else {
        node->setScale(1);
        node->setPosition(Ludo_Tools::GetMapPosition(u, step, piece));
    }
    node->SetPiecePos(step, false);
    node->setLocalZOrder(node->RestDepth());
    AddMapPiece(node);
}

void Ludo_Map::OnClickSelectPiece(eng::Ref* sender)
{
    auto* piece = dynamic_cast<Ludo_Piece*>(sender);
    if (piece && m_pCallBack)
        m_pCallBack->CallBackSelectPiece(piece->GetPieceIdx());
}

void Ludo_Map::SetPieceVisible(bool visible)
{
    for (auto& corner : m_pPieces)
        for (Ludo_Piece* piece : corner)
            if (piece)
                piece->setVisible(visible);
}

void Ludo_Map::PlayerLeave(int clientSeat)
{
    const int u = UIPosOf(clientSeat);
    if (!Ludo_Tools::IsUIPos(u))
        return;
    // Each piece leaves the square lists before it is removed, since they hold bare pointers that
    // LayOutSquare follows.
    for (Ludo_Piece*& piece : m_pPieces[u]) {
        if (!piece)
            continue;
        RemoveMapPiece(piece);
        auto pending = m_mapPendingEnd.find(piece);
        if (pending != m_mapPendingEnd.end()) {
            // The animation dies with the piece; its end is still reported.
            ReportNextFrame(pending->second);
            m_mapPendingEnd.erase(pending);
        }
        piece->removeFromParentAndCleanup(true);
        piece = nullptr;
    }
}

void Ludo_Map::AddMapPiece(Ludo_Piece* piece)
{
    const int index = Ludo_Tools::GetMapIndex(piece->GetUIPos(), piece->GetStep());
    if (index < 0)
        return;
    m_vcMapPieces[index].push_back(piece);
    PlayMapGridAnim(piece);
}

// Searches every square instead of using the piece's step, so it works even when the step no
// longer matches the list. Only a square that lost the piece is laid out again.
void Ludo_Map::RemoveMapPiece(Ludo_Piece* piece)
{
    for (int index = 0; index < kMapSize; ++index) {
        std::vector<Ludo_Piece*>& list = m_vcMapPieces[index];
        const auto before = list.size();
        list.erase(std::remove(list.begin(), list.end(), piece), list.end());
        if (list.size() != before)
            LayOutSquare(index);
    }
}

void Ludo_Map::PlayMapGridAnim(Ludo_Piece* piece)
{
    LayOutSquare(Ludo_Tools::GetMapIndex(piece->GetUIPos(), piece->GetStep()));
}

// Rebuilds the look of one square from its list. With one colour every piece is shown, a lone one
// big, several small in slots 0, 1, 2 by arrival. With several colours, say pieces from corners 0,
// 1 and 0 in that order, slot 0 shows the first piece with the number 2, slot 1 shows the piece of
// corner 1, and the third piece stays hidden. An index off the map is ignored, which
// PlayMapGridAnim relies on.
void Ludo_Map::LayOutSquare(int mapIndex)
{
    if (mapIndex < 0 || mapIndex >= kMapSize)
        return;
    const std::vector<Ludo_Piece*>& list = m_vcMapPieces[mapIndex];
    // The map below sorts by corner, so the order of arrival is kept apart in this list.
    std::vector<int> order;
    std::map<int, std::vector<Ludo_Piece*>> groups;
    for (Ludo_Piece* piece : list) {
        piece->setVisible(false);
        std::vector<Ludo_Piece*>& group = groups[piece->GetUIPos()];
        if (group.empty())
            order.push_back(piece->GetUIPos());
        group.push_back(piece);
    }
    if (SkeletonAnimationExtends* glow = GetGlow(mapIndex))
        glow->setVisible(!list.empty());
    if (order.size() == 1) {
        const std::vector<Ludo_Piece*>& group = groups[order[0]];
        for (std::size_t i = 0; i < group.size(); ++i) {
            group[i]->setVisible(true);
            if (group.size() == 1)
                group[i]->ScaleToBig(kLayoutTime);
            else
                group[i]->ScaleToSmall(static_cast<int>(i), kLayoutTime);
            group[i]->SetNum(1);
        }
        return;
    }
    // Several colours (a safe square, or a capture about to run back): one slot per colour in
    // the order they came, its first piece shown with the colour's count.
    for (std::size_t slot = 0; slot < order.size(); ++slot) {
        const std::vector<Ludo_Piece*>& group = groups[order[slot]];
        for (std::size_t i = 0; i < group.size(); ++i) {
            group[i]->ScaleToSmall(static_cast<int>(slot), kLayoutTime);
            group[i]->setVisible(i == 0);
            group[i]->SetNum(i == 0 ? static_cast<int>(group.size()) : 1);
        }
    }
}

void Ludo_Map::PieceMoveBegin(Ludo_Piece* piece)
{
    // A piece sent off again while still in motion: the earlier animation stops here and its
    // end is still reported once.
    auto pending = m_mapPendingEnd.find(piece);
    if (pending != m_mapPendingEnd.end()) {
        piece->stopAllActions();
        ReportNextFrame(pending->second);
        m_mapPendingEnd.erase(pending);
    }
    // The piece may be small, hidden in a stack or carrying the stack's count, so size, number and
    // visibility are reset before it travels.
    piece->ScaleToBig(0);
    piece->SetNum(1);
    piece->setLocalZOrder(kMovingDepth);
    piece->setVisible(true);
    // Until PieceMoveEnd the piece is on no square's list, so a layout during the jump cannot hide
    // or shrink it.
    RemoveMapPiece(piece);
}

// The caller must already have stored the new step with SetPiecePos, because the square to join is
// derived from it.
void Ludo_Map::PieceMoveEnd(Ludo_Piece* piece)
{
    piece->setLocalZOrder(piece->RestDepth());
    AddMapPiece(piece);
}

// Chooses the jump for one step: animation name, travel time, then the time of the whole step. The
// order of the tests settles overlaps: reaching home comes first, and a piece leaving its base
// uses jump1 even when it captures on that first square.
LudoJump Ludo_Map::JumpOf(int h, int target, bool capture)
{
    if (h == kStepHome)
        return {"jump5", 0.5f, 1.57f};
    if (h - 1 == kStepBase)
        return {"jump1", 0.2333333f, 0.57f};
    if (h == target && capture)
        return {"jump4", 0.3333333f, 0.5f};
    if (h == target && Ludo_Tools::IsSafe(target) == 1)
        return {"jump3", 0.2666667f, 0.5f};
    return {"jump2", 0.2f, 0.2f};
}

eng::FiniteTimeAction* Ludo_Map::MoveStep(Ludo_Piece* piece, int clientSeat, int h, int target, bool capture,
                                          eng::Vec2 endPos)
{
    const LudoJump jump = JumpOf(h, target, capture);
    const int u = piece->GetUIPos();
    // Runs when this step's turn comes, so sound and animation keep pace with the squares. The
    // home step also starts the shake, whose first 0.5 seconds match the travel time of jump5, so
    // the board trembles as the piece lands.
    auto* jumpNow = eng::CallFunc::create([this, piece, jump, h] {
        piece->SetPieceAnimation(jump.name, false);
        PlaySound(h == 0 ? "sounds/game_ludo_depart.mp3" : "sounds/game_ludo_move.mp3");
        if (h == kStepHome)
            PlayShakeAnim();
    });
    std::vector<eng::FiniteTimeAction*> travel{eng::MoveTo::create(jump.moveTime,
                                                                   Ludo_Tools::GetMapPosition(u, h, piece->GetPieceIdx()))};
    if (h == target) {
        // The moving piece is not listed yet, so an empty list means no other piece stands here
        // and the glow has to be started. A negative square has no glow, and testing the glow
        // first keeps that value from being used as an index.
        const int square = Ludo_Tools::GetMapIndex(u, h);
        travel.push_back(eng::CallFunc::create([this, square] {
            SkeletonAnimationExtends* glow = GetGlow(square);
            if (glow && Ludo_Tools::IsSafe(square) == 1 && m_vcMapPieces[square].empty()) {
                glow->setVisible(true);
                glow->setAnimation(0, "diguang", false);
            }
        }));
    }
    if (h == kStepHome) {
        travel.push_back(eng::CallFunc::create([this, clientSeat] {
            PlaySound("sounds/game_ludo_arrive.mp3");
            PlayEndAnim(clientSeat);
        }));
        travel.push_back(eng::DelayTime::create(jump.stepTime - jump.moveTime));
        // The piece shrinks to nothing, is put on its finish spot unseen and grows there to the
        // small resting size.
        travel.push_back(eng::ScaleTo::create(kLayoutTime, 0));
        travel.push_back(eng::Place::create(endPos));
        travel.push_back(eng::ScaleTo::create(kLayoutTime, Ludo_Piece::kSmallScale));
    }
    // Spawn lasts as long as its longest part, so the pause follows the landing. For jump1 that is
    // 0.2333333 seconds of travel and 0.3366667 of pause, 0.57 in all, while jump2 has no pause.
    return eng::Sequence::create(eng::Spawn::create(jumpNow, eng::Sequence::createWithList(travel)),
                                 eng::DelayTime::create(jump.stepTime - jump.moveTime));
}

// Plays a move square by square; the step stored in the piece changes only at the end, in EndMove.
// A captured piece is not moved here: its server seat and number go to CallBackPlayMoveAnimEnd,
// and PlayDieAction is the method that runs it back. A negative capturedServerSeat means no
// capture.
void Ludo_Map::PlayMoveAction(int clientSeat, int piece, int target, int capturedServerSeat, int capturedPiece,
                              int emoteServerSeat)
{
    StopPieceIdleAnim(clientSeat);
    Ludo_Piece* node = PieceOf(clientSeat, piece);
    if (!node || !Ludo_Tools::IsStep(target)) {
        eng::log("Ludo_Map::PlayMoveAction nothing to move: seat %d piece %d target %d", clientSeat, piece, target);
        ReportNextFrame([this, capturedServerSeat, capturedPiece] {
            if (m_pCallBack)
                m_pCallBack->CallBackPlayMoveAnimEnd(capturedServerSeat, capturedPiece);
        });
        return;
    }
    PieceMoveBegin(node);
    const bool capture = capturedServerSeat >= 0;
    // Worked out before this piece counts as home, so it is the spot after those already taken.
    const eng::Vec2 endPos = NextEndPos(node->GetUIPos());
    std::vector<eng::FiniteTimeAction*> steps;
    // From step 3 to target 6 this builds jumps to 4, 5 and 6. A target at or behind the present
    // step builds none.
    for (int h = node->GetStep() + 1; h <= target; ++h)
        steps.push_back(MoveStep(node, clientSeat, h, target, capture, endPos));
    if (steps.empty()) {
        // No square to jump to: the move ends at once.
        EndMove(node, target, capturedServerSeat, capturedPiece, emoteServerSeat);
        return;
    }
    auto end = [this, node, target, capturedServerSeat, capturedPiece, emoteServerSeat] {
        EndMove(node, target, capturedServerSeat, capturedPiece, emoteServerSeat);
    };
    // Kept in case the animation is cut short: PieceMoveBegin and PlayerLeave then send this
    // report in place of the one in EndMove.
    m_mapPendingEnd[node] = [this, capturedServerSeat, capturedPiece] {
        if (m_pCallBack)
            m_pCallBack->CallBackPlayMoveAnimEnd(capturedServerSeat, capturedPiece);
    };
    steps.push_back(eng::CallFunc::create(end));
    node->runAction(eng::Sequence::createWithList(steps));
}

void Ludo_Map::EndMove(Ludo_Piece* piece, int target, int capturedServerSeat, int capturedPiece, int emoteServerSeat)
{
    // Erased first, because an entry left behind would make the piece's next PieceMoveBegin report
    // this finished move a second time.
    m_mapPendingEnd.erase(piece);
    piece->SetPiecePos(target, true);
    PieceMoveEnd(piece);
    if (Ludo_Tools::IsSafe(Ludo_Tools::GetMapIndex(piece->GetUIPos(), target)) == 1)
        PlaySound("sounds/game_ludo_safe.mp3");
    if (capturedServerSeat >= 0 && capturedPiece >= 0) {
        PlaySound("sounds/game_ludo_eat.mp3");
        Ludo_TableInfo* table = Table();
        if (table->IsServerSeat(emoteServerSeat))
            PlayDieEmojiAppear(table->GetClientPosFormMyServerPos(emoteServerSeat), 2);
    }
    // Called last, when step, list and depth are settled, as the receiver may act on the board at
    // once.
    if (m_pCallBack)
        m_pCallBack->CallBackPlayMoveAnimEnd(capturedServerSeat, capturedPiece);
}

// Runs a captured piece back along its path to the base. Only the picture moves at first; the
// stored step stays that of the capture until EndDie.
void Ludo_Map::PlayDieAction(int clientSeat, int piece)
{
    Ludo_Piece* node = PieceOf(clientSeat, piece);
    if (!node) {
        eng::log("Ludo_Map::PlayDieAction nothing to capture: seat %d piece %d", clientSeat, piece);
        ReportNextFrame([this] {
            if (m_pCallBack)
                m_pCallBack->CallBackPlayDieAnimEnd();
        });
        return;
    }
    PieceMoveBegin(node);
    std::vector<eng::FiniteTimeAction*> moves;
    // The base itself is included, so a piece three steps past it makes three moves.
    for (int k = node->GetStep() - 1; k >= kStepBase; --k)
        moves.push_back(eng::MoveTo::create(kRunBackTime, Ludo_Tools::GetMapPosition(node->GetUIPos(), k, piece)));
    if (moves.empty()) {
        // Already in its base: nothing to run back.
        EndDie(node, clientSeat);
        return;
    }
    m_mapPendingEnd[node] = [this] {
        if (m_pCallBack)
            m_pCallBack->CallBackPlayDieAnimEnd();
    };
    moves.push_back(eng::CallFunc::create([this, node, clientSeat] { EndDie(node, clientSeat); }));
    node->runAction(eng::Sequence::createWithList(moves));
}

void Ludo_Map::EndDie(Ludo_Piece* piece, int clientSeat)
{
    // Same order as in EndMove: drop the pending report, store the step, rejoin the board, then
    // call back.
    m_mapPendingEnd.erase(piece);
    piece->SetPiecePos(kStepBase, false);
    PieceMoveEnd(piece);
    PlayDieEmojiAppear(clientSeat, 1);
    if (m_pCallBack)
        m_pCallBack->CallBackPlayDieAnimEnd();
}

// The action runs on the map and not on the piece, so it survives the piece being removed or its
// actions being stopped.
void Ludo_Map::ReportNextFrame(const std::function<void()>& report)
{
    runAction(eng::Sequence::create(eng::DelayTime::create(0), eng::CallFunc::create(report)));
}

// Pops an emote up at a seat's corner: kind 2 is the scorn emote, other kinds pick one of the
// three in g_vcDieEmojiName at random. The skeleton's hit event later calls PlayDieEmojiDisappear.
void Ludo_Map::PlayDieEmojiAppear(int clientSeat, int kind)
{
    const int u = UIPosOf(clientSeat);
    if (!Ludo_Tools::IsUIPos(u))
        return;
    const float x = g_vcCornerTipPos[u].x;
    const float y = g_vcCornerTipPos[u].y - 20;
    eng::Node* holder = eng::Sprite::createWithSpriteFrameName("ludo_zjm_emoji.png");
    if (!holder)
        holder = eng::Node::create();
    holder->setName(kind == 2 ? "ANIM_EMOJI_KILL" : "ANIM_EMOJI_DIE");
    // Anchored at the bottom middle, so stretching and squashing keep its foot in place.
    holder->setAnchorPoint(eng::Vec2(0.5f, 0));
    holder->setPosition(eng::Vec2(x, y - 33.5f));
    m_pCenter->addChild(holder, 9999);
    const std::string emote = kind == 2 ? "eff_spine_a_ex_scorn" : g_vcDieEmojiName[std::rand() % 3];
    if (auto* skeleton = SkeletonAnimationExtends::createWithBinaryFile("spine/" + emote + ".skel",
                                                                        "spine/" + emote + ".atlas", 1)) {
        skeleton->setName(emote);
        skeleton->setPosition(eng::Vec2(73, 88));
        holder->addChild(skeleton, 9999);
        skeleton->setAnimation(0, "animation", false);
        skeleton->setEventListener([this, clientSeat, kind](eng::spine::TrackEntry*, eng::spine::Event* event) {
            if (event && event->getName() == "hit")
                PlayDieEmojiDisappear(clientSeat, kind);
        });
    }
    // Movement and scaling run side by side in matching beats of 0.2, 0.1 and 0.1333333 seconds: 8
    // above the mark while stretched, 2 below it while squashed, then at rest in normal size.
    holder->runAction(eng::Spawn::create(
        eng::Sequence::create(eng::EaseIn::create(eng::MoveTo::create(0.2f, eng::Vec2(x, y + 8)), 2),
                              eng::EaseInOut::create(eng::MoveTo::create(0.1f, eng::Vec2(x, y - 2))),
                              eng::EaseInOut::create(eng::MoveTo::create(0.1333333f, eng::Vec2(x, y)))),
        eng::Sequence::create(eng::EaseIn::create(eng::ScaleTo::create(0.2f, 0.8f, 1.2f), 2),
                              eng::EaseInOut::create(eng::ScaleTo::create(0.1f, 1.08f, 0.92f)),
                              eng::EaseInOut::create(eng::ScaleTo::create(0.1333333f, 1, 1)))));
}

void Ludo_Map::PlayDieEmojiDisappear(int, int kind)
{
    eng::Node* holder = m_pCenter->getChildByName(kind == 2 ? "ANIM_EMOJI_KILL" : "ANIM_EMOJI_DIE");
    if (!holder)
        return;
    holder->runAction(eng::Sequence::create(eng::EaseInOut::create(eng::ScaleTo::create(0.1f, 0.8f, 1.2f)),
                                            eng::ScaleTo::create(0.1333333f, 0, 0), eng::RemoveSelf::create(true)));
}

void Ludo_Map::PlayStartAnim()
{
    for (int u = 0; u < kBoardCorners; ++u) {
        for (Ludo_Piece* piece : m_pPieces[u]) {
            if (!piece)
                continue;
            // Raised by 183 and lowered by the same amount with a relative move, each piece lands
            // where it was placed. Corners 0 and 3 wait 1/15 second and so land after the other
            // two.
            piece->setPositionY(piece->getPositionY() + 183);
            std::vector<eng::FiniteTimeAction*> drop;
            if (u == 0 || u == 3)
                drop.push_back(eng::DelayTime::create(1.0f / 15));
            drop.push_back(eng::MoveBy::create(0.2333333f, eng::Vec2(0, -183)));
            drop.push_back(eng::ScaleTo::create(0.1f, 1.1f, 0.9f));
            drop.push_back(eng::ScaleTo::create(0.1f, 1));
            piece->runAction(eng::Sequence::createWithList(drop));
        }
    }
}

// Swells the whole map for 0.5 seconds, then shakes it for six beats of 1/30 second, 0.2 in all.
// The shake uses absolute positions and ends at (0, 0), so the map has to rest there.
void Ludo_Map::PlayShakeAnim()
{
    const float tick = 1.0f / 30;
    runAction(eng::Spawn::create(
        eng::Sequence::create(eng::EaseOut::create(eng::ScaleTo::create(0.5f, 1.2f), 2),
                              eng::EaseInOut::create(eng::ScaleTo::create(1.0f / 15, 1))),
        eng::Sequence::create(eng::DelayTime::create(0.5f), eng::MoveTo::create(tick, eng::Vec2(-2, 2)),
                              eng::MoveTo::create(tick, eng::Vec2(2, -4)), eng::MoveTo::create(tick, eng::Vec2(-8, 8)),
                              eng::MoveTo::create(tick, eng::Vec2(0, -6)), eng::MoveTo::create(tick, eng::Vec2(6, 8)),
                              eng::MoveTo::create(tick, eng::Vec2(0, 0)))));
    BaseFunc::getInstance()->startVibrator(500);
}

void Ludo_Map::PlayEndAnim(int clientSeat)
{
    static const float kRotation[kBoardCorners] = {180, -90, 0, 90};
    const int u = UIPosOf(clientSeat);
    if (!Ludo_Tools::IsUIPos(u))
        return;
    if (SkeletonAnimationExtends* effect = BoardSkeleton(true)) {
        effect->setName("ANIM_END");
        effect->setPosition(g_vcEndAnimPos[u]);
        effect->setRotation(kRotation[u]);
        m_pCenter->addChild(effect);
        effect->setAnimation(0, "end_tx", false);
    }
}

void Ludo_Map::PlayWinAnim(int clientSeat)
{
    const int u = UIPosOf(clientSeat);
    // The crown is found by name, so a second call, for whichever seat, does nothing until
    // OneGameReset removes the first.
    if (!Ludo_Tools::IsUIPos(u) || m_pCenter->getChildByName(kCrownName))
        return;
    auto* crown = SkeletonAnimationExtends::createWithBinaryFile("spine/eff_spine_a_ludo_game_first.skel",
                                                                 "spine/eff_spine_a_ludo_game_first.atlas", 1);
    if (!crown)
        return;
    crown->setName(kCrownName);
    crown->setPosition(g_vcWinAnimPos[u]);
    m_pCenter->addChild(crown);
    crown->setAnimation(0, "appear", false);
    crown->addAnimation(0, "idle", true, 0);
}

// The effect has been looping since BuildEffects, so turning it on or off only shows or hides it.
void Ludo_Map::PlayCurrAnim(int clientSeat, bool on)
{
    if (SkeletonAnimationExtends* effect = GetCurrAnim(UIPosOf(clientSeat)))
        effect->setVisible(on);
}

// Marks the pieces the current roll can move. The roll is read from the table, so it must be
// stored there before this call; below 1 nothing is marked.
void Ludo_Map::PlayPieceIdleAnim(int clientSeat)
{
    const int dice = Table()->m_iDiceNum;
    const int u = UIPosOf(clientSeat);
    if (dice < 1 || !Ludo_Tools::IsUIPos(u))
        return;
    for (Ludo_Piece* piece : m_pPieces[u])
        if (piece && Ludo_Tools::IsCanMove(piece->GetStep(), dice))
            piece->PlayIdleAnim(true);
}

void Ludo_Map::StopPieceIdleAnim(int clientSeat)
{
    const int u = UIPosOf(clientSeat);
    if (!Ludo_Tools::IsUIPos(u))
        return;
    // Stops every piece of the seat without asking which could move, so the result does not depend
    // on the dice now on the table.
    for (Ludo_Piece* piece : m_pPieces[u])
        if (piece)
            piece->PlayIdleAnim(false);
}

// A negative place means the player left; other places change nothing. The mark then stays until
// OneGameReset.
void Ludo_Map::ShowLeave(int clientSeat, int finishPlace)
{
    eng::Sprite* mark = GetLeaveMark(UIPosOf(clientSeat));
    if (mark && finishPlace < 0)
        mark->setVisible(true);
}

// Clears the board for another game. Pieces are removed and must be made again with
// CreatePlayerPiece, while glows, turn effects and leave marks are only hidden and used again.
void Ludo_Map::OneGameReset()
{
    for (auto& corner : m_pPieces) {
        for (Ludo_Piece*& piece : corner) {
            if (piece)
                piece->removeFromParentAndCleanup(true);
            piece = nullptr;
        }
    }
    // Unlike in PlayerLeave, pending ends are dropped here without being reported.
    m_mapPendingEnd.clear();
    for (int u = 0; u < kBoardCorners; ++u) {
        if (m_pLeaveMark[u])
            m_pLeaveMark[u]->setVisible(false);
        if (m_pCurrAnim[u])
            m_pCurrAnim[u]->setVisible(false);
    }
    if (eng::Node* crown = m_pCenter->getChildByName(kCrownName))
        crown->removeFromParentAndCleanup(true);
    for (auto& glow : m_mapGlow)
        glow.second->setVisible(false);
    // These lists still point at the pieces removed above, so they must be emptied before a square
    // is laid out again.
    for (std::vector<Ludo_Piece*>& list : m_vcMapPieces)
        list.clear();
}

} // namespace ns_ludo
