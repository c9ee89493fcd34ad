/*
 * Runs the snakes board: it places the pieces, faces, prop icons, squares and map items under one
 * base node and takes each player's square from the shared Snake_TableInfo. init builds the fixed
 * nodes from the layout; SetData must hand over the host before onEnter, which needs it to place
 * the icon columns. Map events are checked and listed first, and DrawMap turns the list into
 * items. m_vcWaitEvent holds the steps of a move still to come, and while it has any, SetChessPos
 * does not spread pieces that meet on a square.
 */
#include "games/snakes/Snake_MapLayer.h"

#include <string>

#include "engine/2d/MotionStreak.h"
#include "engine/2d/ParticleSystem.h"
#include "engine/2d/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "framework/AudioMgr.h"
#include "framework/TKDebugSetting.h"
#include "games/snakes/GameTool.h"
#include "games/snakes/Snake_ChessFace.h"
#include "games/snakes/Snake_ChessNode.h"
#include "games/snakes/Snake_ItemSnake.h"
#include "games/snakes/Snake_MapItems.h"
#include "games/snakes/Snake_TableInfo.h"
#include "scene/GameSceneBase.h"
#include "scene/QZSpineCache.h"

namespace ns_snake_chess {

namespace {

// Above the items, which DrawMapWithEvent adds at 0 to 2; the faces start higher still.
constexpr int kChessZ = 3;
constexpr int kFaceZ = 31;

// The per-player arrays have two entries, so a seat must pass this before it is used as an index.
bool IsSeat(int seat) { return seat == 0 || seat == 1; }

Snake_TableInfo* Table() { return Snake_TableInfo::GetInstance(); }

} // namespace

Snake_MapLayer* Snake_MapLayer::create(eng::Node* root)
{
    auto* board = new Snake_MapLayer();
    if (!board->init(root)) {
        delete board;
        return nullptr;
    }
    board->autorelease();
    return board;
}

eng::Node* Snake_MapLayer::Find(const char* name) const { return FindIn(m_pRootNode, name); }

// A null parent counts as a missing child: the name is logged and null comes back, so lookups can
// be chained.
eng::Node* Snake_MapLayer::FindIn(eng::Node* parent, const char* name) const
{
    eng::Node* node = parent ? parent->getChildByName(name) : nullptr;
    if (!node)
        eng::log("ERROR::Snake_MapLayer layout node [%s] missing", name);
    return node;
}

// The order matters: the creators hang their nodes on m_pBaseNode, so it must exist first. Without
// a layout the board uses itself as root and can still be built; the lookups then log and give
// null.
bool Snake_MapLayer::init(eng::Node* root)
{
    if (!TKGameLayer::init())
        return false;
    m_pRootNode = root;
    if (!m_pRootNode) {
        eng::log("ERROR::Snake_MapLayer without its layout node");
        m_pRootNode = this;
    }
    // Left by an earlier board on the same layout; without this the pieces would be there twice.
    if (eng::Node* old = m_pRootNode->getChildByName(kBaseName))
        old->removeFromParent();
    m_pBaseNode = eng::Node::create();
    m_pBaseNode->setName(kBaseName);
    m_pRootNode->addChild(m_pBaseNode);
    CreatePieces();
    CreateSquares();
    CreateButtons();
    return true;
}

void Snake_MapLayer::CreatePieces()
{
    for (int i = 0; i < 2; ++i) {
        // Must be found before StartSpot(i) is asked for below, which gives (0, 0) while it is
        // null. The base node lies at its parent's origin, so layout positions fit its children
        // unchanged.
        m_pStartNode[i] = Find(("start_" + std::to_string(i)).c_str());
        m_pChessNode[i] = Snake_ChessNode::create();
        m_pChessNode[i]->SetPlayerPos(i);
        m_pBaseNode->addChild(m_pChessNode[i], kChessZ);
        m_pChessNode[i]->setPosition(StartSpot(i));
    }
    for (int i = 0; i < 2; ++i) {
        m_pChessFace[i] = Snake_ChessFace::create();
        m_pChessFace[i]->m_iSeat = i;
        m_pBaseNode->addChild(m_pChessFace[i], kFaceZ);
        m_pPropIconNode[i] = eng::Node::create();
        m_pBaseNode->addChild(m_pPropIconNode[i], 0, i);
    }
}

// Wires the debug buttons, paired with their handlers by index, and the dice panel with its
// children. A missing button is skipped; a missing panel ends the method, as the rest sits inside
// it.
void Snake_MapLayer::CreateButtons()
{
    static const char* const tests[] = {"btn_test", "btn_test1", "btn_test2", "btn_test3", "btn_test4", "btn_test5"};
    using Handler = void (Snake_MapLayer::*)();
    static const Handler handlers[] = {&Snake_MapLayer::test,  &Snake_MapLayer::test1, &Snake_MapLayer::test2,
                                       &Snake_MapLayer::test3, &Snake_MapLayer::test4, &Snake_MapLayer::test5};
    for (int i = 0; i < 6; ++i) {
        auto* button = dynamic_cast<eng::ui::Button*>(Find(tests[i]));
        if (!button)
            continue;
        const Handler handler = handlers[i];
        button->addClickEventListener([this, handler](eng::Ref*) {
            if (TKDebugSetting::IsOn())
                (this->*handler)();
        });
        button->setVisible(false);
    }
    m_pSeziBg = dynamic_cast<eng::ui::ImageView*>(Find("img_sezibg"));
    if (!m_pSeziBg)
        return;
    m_pSeziBg->setVisible(false);
    m_pBtnSezi = dynamic_cast<eng::ui::Button*>(FindIn(m_pSeziBg, "btn_sezi"));
    if (m_pBtnSezi)
        m_pBtnSezi->addClickEventListener([this](eng::Ref* sender) { OnBtnSezi(sender); });
    m_pJianTou = FindIn(m_pSeziBg, "img_jiantou");
    for (int i = 0; i < 6; ++i) {
        auto* button = dynamic_cast<eng::ui::Button*>(FindIn(m_pSeziBg, ("btn_sezi_" + std::to_string(i)).c_str()));
        if (!button)
            continue;
        // The tag is the value to throw: btn_sezi_0 sends 1 and btn_sezi_5 sends 6.
        button->setTag(i + 1);
        // Throws of a chosen value are a debug tool.
        button->addClickEventListener([this](eng::Ref* sender) {
            if (m_pView && TKDebugSetting::IsOn())
                m_pView->SendRandSezi(static_cast<eng::Node*>(sender)->getTag());
        });
    }
}

void Snake_MapLayer::CreateSquares()
{
    eng::Node* markers[3] = {Find("map_1"), Find("map_2"), Find("map_3")};
    if (!markers[0] || !markers[1] || !markers[2])
        return; // without the grid there are no squares to place
    // GetPositionByPos works from these three points, so the grid must be set before the loop.
    m_stGrid = {markers[0]->getPosition(), markers[1]->getPosition(), markers[2]->getPosition()};
    for (int i = 0; i < kSquares; ++i) {
        m_pMapPosNode[i] = eng::Node::create();
        m_pBaseNode->addChild(m_pMapPosNode[i]);
        m_pMapPosNode[i]->setPosition(GetPositionByPos(i));
    }
    m_pAniWin = QZSpineCache::GetInstance()->getSpine("spine/sal_eff_game_chess_start.atlas",
                                                      "spine/sal_eff_game_chess_start.skel");
    if (m_pAniWin) {
        m_pAniWin->setAnimation(0, "win_bg3", true);
        m_pMapPosNode[kSquares - 1]->addChild(m_pAniWin);
        m_pAniWin->setPosition(eng::Vec2(2, 5));
        m_pAniWin->setVisible(false);
    }
}

void Snake_MapLayer::SetData(Snake_BoardHost* view, int bgType)
{
    m_pView = view;
    m_iBgType = bgType;
}

void Snake_MapLayer::onEnter()
{
    TKGameLayer::onEnter();
    m_bShowJianTou = false;
    if (!m_pView || !m_pBaseNode)
        return;
    // Seat 0 is moved right and seat 1 left, both 80 up: players at (60, 50) and (900, 50) in the
    // base node's space give columns at (200, 130) and (760, 130).
    const eng::Vec2 offsets[2] = {{140, 80}, {-140, 80}};
    eng::Vec2 pos[2];
    for (int i = 0; i < 2; ++i) {
        pos[i] = m_pBaseNode->convertToNodeSpace(m_pView->GetPlayerPosition(i)) + offsets[i];
        eng::log("vcPos[%.2f]", pos[i].x);
        m_pPropIconNode[i]->setPosition(pos[i]);
    }
    eng::log("Snake_MapLayer::onEnter()-----pos[%.2f][%.2f] pos2[%.2f][%.2f]", pos[0].x, pos[0].y, pos[1].x,
             pos[1].y);
}

void Snake_MapLayer::SetTimer(int id, float seconds, int repeat)
{
    eng::log("***SetTimer::ID[%d]time[%0.2f]LocalTime[%lld]", id, seconds,
             static_cast<long long>(GameTool::GetNowTime_MilliSecond_Phone()));
    TKGameLayer::SetTimer(id, seconds, repeat);
}

Snake_TableInfo* Snake_MapLayer::GetTable() const { return Table(); }

void Snake_MapLayer::OnTimer(int id)
{
    if (id != E_MAP_lOG_TIME)
        eng::log("***OnTimer::ID[%d]LocalTime[%lld]", id,
                 static_cast<long long>(GameTool::GetNowTime_MilliSecond_Phone()));
    switch (id) {
    case E_MAP_TIME_JUMP_END:
        KillTimer(id);
        // The zero delay moves NextEvent out of this timer callback into a scheduler call of its
        // own.
        scheduleOnce([this](float) { NextEvent(); }, 0, "Snake_MapLayer_E_MAP_TIME_JUMP_END");
        break;
    case E_MAP_TIME_SORT_PROP:
        KillTimer(id);
        SortPlayerPropIcon(0);
        SortPlayerPropIcon(1);
        break;
    case E_MAP_lOG_TIME: eng::log("--E_MAP_lOG_TIME--"); break;
    default: break;
    }
}

void Snake_MapLayer::onExit()
{
    eng::Node::onExit();
    TakeDownCards();
    // The base node normally hangs on the layout root, not on this layer, so it would outlive the
    // layer if it were not removed here. onEnter and GetTouzi check for the null.
    if (m_pBaseNode) {
        m_pBaseNode->removeFromParent();
        m_pBaseNode = nullptr;
    }
}

eng::Vec2 Snake_MapLayer::StartSpot(int seat) const
{
    return IsSeat(seat) && m_pStartNode[seat] ? m_pStartNode[seat]->getPosition() : eng::Vec2();
}

eng::Vec2 Snake_MapLayer::GetPositionByPos(int square) const
{
    eng::Vec2 centre;
    if (!maprules::SquareCentre(m_stGrid, square, centre))
        eng::log("ERROR::Snake_MapLayer::GetPositionByPos square [%d] off the board", square);
    return centre;
}

// Square -1 means the piece has not entered the board and stands on its start spot.
eng::Vec2 Snake_MapLayer::GetChessPosByPlayer(int seat) const
{
    if (!IsSeat(seat))
        return eng::Vec2();
    const int square = Snake_TableInfo::GetInstance()->GetPlayerCurPoint(seat);
    return square == -1 ? StartSpot(seat) : GetPositionByPos(square);
}

int Snake_MapLayer::GetChessZOrder(int seat, bool above) const
{
    const int square = IsSeat(seat) ? Snake_TableInfo::GetInstance()->GetPlayerCurPoint(seat) : -1;
    return maprules::ChessZOrder(square, above);
}

eng::Node* Snake_MapLayer::GetMapPosNode(int square) const
{
    return square >= 0 && square < kSquares ? m_pMapPosNode[square] : nullptr;
}

Snake_ChessNode* Snake_MapLayer::GetChessNode(int seat) const { return IsSeat(seat) ? m_pChessNode[seat] : nullptr; }

eng::Node* Snake_MapLayer::GetPropIconNode(int seat) const { return IsSeat(seat) ? m_pPropIconNode[seat] : nullptr; }

Snake_ChessFace* Snake_MapLayer::GetChessFace(int seat) const { return IsSeat(seat) ? m_pChessFace[seat] : nullptr; }

// Looked up by name each time, so it is null whenever no dice node hangs on the board.
eng::Node* Snake_MapLayer::GetTouzi() const { return m_pBaseNode ? m_pBaseNode->getChildByName("m_pAniTouzi") : nullptr; }

eng::Vec2 Snake_MapLayer::SeatSpot(int seat) const { return GetChessPosByPlayer(seat); }

// Puts a piece on its player's square at once, without an animation. A piece at -1 goes back to
// its start spot and keeps its order and scale.
void Snake_MapLayer::SetChessPos(int seat)
{
    if (!IsSeat(seat) || !m_pChessNode[seat])
        return;
    Snake_TableInfo* table = Snake_TableInfo::GetInstance();
    const int square = table->GetPlayerCurPoint(seat);
    if (square == -1) {
        m_pChessNode[seat]->setPosition(StartSpot(seat));
        return;
    }
    m_pChessNode[seat]->setLocalZOrder(maprules::ChessZOrder(square, false));
    m_pChessNode[seat]->setPosition(GetPositionByPos(square));
    // Both pieces are spread and shrunk only when they share the square and no steps are waiting;
    // during a move a piece may just be passing through.
    if (square != table->GetPlayerCurPoint(1 - seat) || !m_vcWaitEvent.empty())
        return;
    for (int i = 0; i < 2; ++i) {
        m_pChessNode[i]->setPosition(maprules::SpreadPosition(GetPositionByPos(square), i));
        m_pChessNode[i]->setScale(maprules::kSharedScale);
    }
}

// Starts a player's turn. Tips and leftover steps go first, since other methods take a non-empty
// m_vcWaitEvent for a move in progress. Seat 1 is the own seat, and its sound, dice and OnDaiJi
// calls are left out in the watching and matched states.
void Snake_MapLayer::SetPlayerReady(int seat)
{
    for (Snake_ChessNode* piece : m_pChessNode) {
        if (piece)
            piece->HideTips();
    }
    for (const SnakeMapEvent& e : m_vcWaitEvent)
        eng::log("ERROR::m_vcWaitEvent type = [%d]  iPlayer[%d]iEndPos[%d]", e.cType, e.iStart, e.iEnd);
    m_vcWaitEvent.clear();
    if (!IsSeat(seat)) {
        eng::log("ERROR::Snake_MapLayer::SetPlayerReady seat [%d]", seat);
        return;
    }
    const int other = seat == 1 ? 0 : 1;
    Snake_TableInfo* table = Table();
    const bool ownTurn = table->m_iTableState != QZA_TableInfo::TABLE_WATCHING &&
                         table->m_iTableState != QZA_TableInfo::TABLE_MATCHED && seat == 1;
    if (ownTurn) {
        AudioMgr::getInstance()->playEffect("sound/sal_myself.mp3", false);
        ShowTouzi();
    }
    const int a = table->GetPlayerCurPoint(seat);
    const int b = table->GetPlayerCurPoint(other);
    // Two pieces at -1 do not share a place, since each has its own start spot: 12 and 12 give the
    // small scale, -1 and -1 the full one.
    const bool same = a == b && a != -1;
    eng::log("iPos1[%d]iPos2[%d] same[%d]", a, b, same ? 1 : 0);
    if (same) {
        for (Snake_ChessNode* piece : m_pChessNode) {
            if (piece)
                piece->setScale(maprules::kSharedScale);
        }
        return;
    }
    if (ownTurn && m_pChessNode[1]) {
        if (a == -1)
            m_pChessNode[1]->OnDaiJiKS(true);
        else
            m_pChessNode[1]->OnDaiJi(true);
    }
    if (m_pChessNode[seat])
        m_pChessNode[seat]->setScale(1);
    if (b == -1 && m_pChessNode[other])
        m_pChessNode[other]->setScale(1);
}

// A single waiting emote does not count as a move in progress; anything else that waits does.
bool Snake_MapLayer::IsCanScaleSmall() const
{
    return m_vcWaitEvent.empty() || (m_vcWaitEvent.size() == 1 && m_vcWaitEvent[0].cType == EVENT_EMOTE);
}

// The animated form of the last step of SetChessPos. It does not look at m_vcWaitEvent itself, so
// asking IsCanScaleSmall is up to the caller.
void Snake_MapLayer::ScaleChessSmall()
{
    Snake_TableInfo* table = Snake_TableInfo::GetInstance();
    const int square = table->GetPlayerCurPoint(0);
    if (square == -1 || square != table->GetPlayerCurPoint(1))
        return;
    for (int i = 0; i < 2; ++i) {
        m_pChessNode[i]->runAction(eng::Spawn::create(
            eng::MoveTo::create(0.1f, maprules::SpreadPosition(GetPositionByPos(square), i)),
            eng::ScaleTo::create(0.1f, maprules::kSharedScale)));
    }
}

void Snake_MapLayer::SetChessSkin(int skin0, int skin1)
{
    eng::log("SetChessSkin[%d][%d]", skin0, skin1);
    const int skins[2] = {skin0, skin1};
    for (int i = 0; i < 2; ++i) {
        if (m_pChessNode[i])
            m_pChessNode[i]->SetChessSkin(skins[i]);
    }
}

void Snake_MapLayer::ShowPlayerDun(int seat, bool show)
{
    if (!IsSeat(seat)) {
        eng::log("ERROR::Snake_MapLayer::ShowPlayerDun seat [%d]", seat);
        return;
    }
    if (!m_pChessNode[seat])
        return;
    if (show)
        m_pChessNode[seat]->ShowDun();
    else
        m_pChessNode[seat]->HideDun(0);
}

// SameItem ignores the id, so an event with the same squares and type but another id counts as
// listed.
bool Snake_MapLayer::IsListed(const SnakeMapEvent& e) const
{
    for (const SnakeMapEvent& listed : m_vcMapEvent) {
        if (listed.SameItem(e))
            return true;
    }
    return false;
}

namespace {

// The squares an item stands on lie on the board: its start, and for ladders and snakes its end.
bool OnBoard(const SnakeMapEvent& e)
{
    // Types 1 and 2, ladders and snakes, reach to a second square. For the others iEnd is not
    // checked, so a star on 19 passes with any end.
    const bool twoEnds = e.cType == 1 || e.cType == 2;
    if (IsSquare(e.iStart) && (!twoEnds || IsSquare(e.iEnd)))
        return true;
    eng::log("ERROR::Snake_MapLayer map event type [%d] squares [%d][%d] off the board, dropped", e.cType, e.iStart,
             e.iEnd);
    return false;
}

} // namespace

// Only lists the event; nothing shows until DrawMap. An event off the board or already listed is
// dropped, so a repeated one is not added twice.
void Snake_MapLayer::AddMapEvent(const SnakeMapEvent& e)
{
    if (!OnBoard(e) || IsListed(e))
        return;
    m_vcMapEvent.push_back(e);
    eng::log("----------------------Snake_MapLayer::AddMapEvent type = [%d][%s]id[%d]pos[%d][%d]", e.cType,
             GetEventName(e.cType).c_str(), e.id, e.iStart, e.iEnd);
}

void Snake_MapLayer::DrawMap()
{
    // A copy, so a change of the list during drawing cannot break the loop. Items already drawn
    // are not looked for: a second call draws the whole list again.
    const std::vector<SnakeMapEvent> events = m_vcMapEvent;
    for (const SnakeMapEvent& e : events)
        DrawMapWithEvent(e);
}

void Snake_MapLayer::AddMapEventAndDrawMap(const SnakeMapEvent& e)
{
    if (!OnBoard(e) || IsListed(e))
        return;
    m_vcMapEvent.push_back(e);
    DrawMapWithEvent(e);
}

void Snake_MapLayer::ClearMap()
{
    auto empty = [](auto& list) {
        for (eng::Node* item : list)
            item->removeAllChildren();
        list.clear();
    };
    empty(m_vcTizi);
    empty(m_vcSnake);
    empty(m_vcRp);
    m_vcWaitEvent.clear();
    for (int i = 0; i < 2; ++i) {
        Snake_ChessNode* piece = m_pChessNode[i];
        if (!piece)
            continue;
        piece->setPosition(StartSpot(i));
        piece->Reset();
        piece->stopAllActions();
        // Stopped actions leave a piece as it is at that moment, perhaps hidden and at a tenth of
        // its size inside a snake, so visibility and scale are set after stopAllActions.
        piece->setVisible(true);
        piece->setScale(1);
    }
    for (int i = 0; i < 2; ++i) {
        if (m_pChessFace[i])
            m_pChessFace[i]->setVisible(false);
    }
    ClearIconColumns();
    m_vcMapEvent.clear();
    if (m_pAniWin)
        m_pAniWin->setVisible(false);
    if (m_pJianTou) {
        m_pJianTou->setVisible(false);
        m_pJianTou->stopAllActions();
    }
    if (m_pSeziBg) {
        m_pSeziBg->stopAllActions();
        m_pSeziBg->setVisible(false);
    }
    HideTouzi();
    if (eng::Node* dice = GetTouzi())
        dice->removeFromParent();
    m_bShowJianTou = false;
}

void Snake_MapLayer::ClearIconColumns()
{
    for (eng::Node* column : m_pPropIconNode) {
        if (column)
            column->removeAllChildren();
    }
}

// Looks at start squares only, so a snake is found by its head, not its tail. The pointer goes
// into m_vcMapEvent and is good until that list changes.
const SnakeMapEvent* Snake_MapLayer::GetPosEvent(int square) const
{
    for (const SnakeMapEvent& e : m_vcMapEvent) {
        if (e.iStart == square)
            return &e;
    }
    return nullptr;
}

namespace {

// SetData must come before addChild: a snake draws itself in onEnter from the event and board
// stored there. The list keeps a plain pointer, while the base node holds the reference.
template <class Item>
Item* AddItem(eng::Node* base, std::vector<Item*>& list, const SnakeMapEvent& e, Snake_MapLayer* board, int z)
{
    Item* item = Item::create();
    item->SetData(e, board);
    list.push_back(item);
    base->addChild(item, z);
    return item;
}

} // namespace

void Snake_MapLayer::DrawMapWithEvent(const SnakeMapEvent& e)
{
    // An item needs its squares on the board; the head of a snake and a ladder's top too.
    const bool twoEnds = e.cType == 1 || e.cType == 2;
    if (e.iStart < 0 || e.iStart >= kSquares || (twoEnds && (e.iEnd < 0 || e.iEnd >= kSquares))) {
        eng::log("ERROR::Snake_MapLayer::DrawMapWithEvent type [%d] squares [%d][%d] off the board", e.cType, e.iStart,
                 e.iEnd);
        return;
    }
    // Ladders lie over snakes, and both over the flat items on 0. A type without a case draws
    // nothing.
    switch (e.cType) {
    case 1: AddItem(m_pBaseNode, m_vcTizi, e, this, 2); break;
    case 2: AddItem(m_pBaseNode, m_vcSnake, e, this, 1); break;
    case 3: AddItem(m_pBaseNode, m_vcRp, e, this, 0); break;
    case 6:
        // The star gets its skeleton in SetData, so it can change colour only after AddItem
        // returns.
        if (Snake_TableInfo::GetInstance()->IsCrazyGame())
            AddItem(m_pBaseNode, m_vcStar, e, this, 0)->SetColorful();
        else
            AddItem(m_pBaseNode, m_vcStar, e, this, 0);
        break;
    case 17: AddItem(m_pBaseNode, m_vcJianCi, e, this, 0); break;
    default: break;
    }
}

namespace {

// The values are cast to 8 bits, so they must lie between -128 and 127.
SnakeMapEvent MakeEvent(int start, int end, int id, int type)
{
    SnakeMapEvent e;
    e.iStart = static_cast<int8_t>(start);
    e.iEnd = static_cast<int8_t>(end);
    e.id = static_cast<int8_t>(id);
    e.cType = static_cast<int8_t>(type);
    return e;
}

} // namespace

void Snake_MapLayer::test()
{
    ClearMap();
    static const int snakes[][3] = {{40, 38, 1}, {41, 37, 2}, {42, 33, 3}, {43, 35, 4},  {44, 34, 5},  {45, 33, 6},
                                    {46, 32, 7}, {47, 31, 8}, {77, 63, 9}, {76, 64, 10}, {75, 65, 32}};
    for (const auto& s : snakes)
        AddMapEvent(MakeEvent(s[0], s[1], s[2], EVENT_SNAKE));
    DrawMap();
}

void Snake_MapLayer::test1()
{
    if (m_vcSnake.empty())
        return;
    // The modulus starts over after the last snake and also pulls the index back into range when
    // the list has become shorter.
    m_iTestSnake = (m_iTestSnake + 1) % static_cast<int>(m_vcSnake.size());
    m_vcSnake[m_iTestSnake]->RunSheTi(m_pChessNode[0], [] {}, 0.85f);
}

// Sets up an own turn with three steps ahead. SetPlayerReady empties m_vcWaitEvent, so the steps
// are added after it, and SetChessPos places the pieces while none are waiting.
void Snake_MapLayer::test3()
{
    Snake_TableInfo* table = Table();
    table->SetCurTablePlayer(1);
    SetPlayerReady(1);
    table->SetPlayerPos(1, 18);
    table->SetPlayerPos(0, -1);
    SetChessPos(1);
    SetChessPos(0);
    AddWaitEvent(MakeEvent(18, 19, 1, EVENT_WALK));
    AddWaitEvent(MakeEvent(19, 0, 0, EVENT_STAR));
    AddWaitEvent(MakeEvent(19, 0, 0, EVENT_PROP_SHIELD));
    RandSezi(1, true);
}

void Snake_MapLayer::test4()
{
    if (m_pView)
        m_pView->Test();
}

void Snake_MapLayer::test5()
{
    eng::Node* node = eng::Node::create();
    addChild(node);
    if (eng::MotionStreak* streak =
            eng::MotionStreak::create(4, 1, 31, eng::Color3B::WHITE, std::string("sal_game_ui_light.png"))) {
        streak->setBlendFunc(eng::BlendFunc::ADDITIVE);
        node->addChild(streak, -1);
    }
    for (const char* file : {"eff_spine_Marlowspire_zptwlizi _x.plist", "eff_spine_Marlowspire_zptwlizi.plist"}) {
        if (eng::ParticleSystem* particles = eng::ParticleSystem::create(file)) {
            particles->setBlendFunc(eng::BlendFunc::ADDITIVE);
            particles->setDuration(eng::ParticleSystem::DURATION_INFINITY);
            particles->setScale(0.85f);
            node->addChild(particles, -2);
        }
    }
    const eng::Vec2 s = node->getPosition();
    // The new node stands at (0, 0). With a scene middle of (640, 360) the control points are
    // (160, 288) and (544, 352.8).
    const eng::Vec2 d = GameSceneBase::m_ptSceneMid - s;
    eng::BezierConfig config;
    config.controlPoint_1 = s + eng::Vec2(0.25f * d.x, 0.45f * d.x);
    config.controlPoint_2 = s + eng::Vec2(0.85f * d.x, 0.98f * d.y);
    config.endPosition = GameSceneBase::m_ptSceneMid;
    node->runAction(eng::BezierTo::create(1, config));
}

} // namespace ns_snake_chess
