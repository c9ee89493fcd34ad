#include "games/snakes/Snake_MapLayer.h"

#include <string>

#include "engine/2d/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/spine/SkeletonAnimation.h"
#include "games/snakes/Snake_ChessNode.h"
#include "games/snakes/Snake_ItemSnake.h"
#include "games/snakes/Snake_MapItems.h"
#include "games/snakes/Snake_TableInfo.h"
#include "scene/QZSpineCache.h"

namespace ns_snake_chess {

namespace {

constexpr int kChessZ = 3;

bool IsSeat(int seat) { return seat == 0 || seat == 1; }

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

eng::Node* Snake_MapLayer::Find(const char* name) const
{
    eng::Node* node = m_pRootNode ? m_pRootNode->getChildByName(name) : nullptr;
    if (!node)
        eng::log("ERROR::Snake_MapLayer layout node [%s] missing", name);
    return node;
}

bool Snake_MapLayer::init(eng::Node* root)
{
    if (!TKGameLayer::init())
        return false;
    m_pRootNode = root;
    if (!m_pRootNode) {
        eng::log("ERROR::Snake_MapLayer without its layout node");
        m_pRootNode = this;
    }
    if (eng::Node* old = m_pRootNode->getChildByName(kBaseName))
        old->removeFromParent();
    m_pBaseNode = eng::Node::create();
    m_pBaseNode->setName(kBaseName);
    m_pRootNode->addChild(m_pBaseNode);
    CreatePieces();
    CreateSquares();
    return true;
}

void Snake_MapLayer::CreatePieces()
{
    for (int i = 0; i < 2; ++i) {
        m_pStartNode[i] = Find(("start_" + std::to_string(i)).c_str());
        m_pChessNode[i] = Snake_ChessNode::create();
        m_pChessNode[i]->SetPlayerPos(i);
        m_pBaseNode->addChild(m_pChessNode[i], kChessZ);
        m_pChessNode[i]->setPosition(StartSpot(i));
    }
}

void Snake_MapLayer::CreateSquares()
{
    eng::Node* markers[3] = {Find("map_1"), Find("map_2"), Find("map_3")};
    if (!markers[0] || !markers[1] || !markers[2])
        return; // without the grid there are no squares to place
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

void Snake_MapLayer::SetData(void* view, int bgType)
{
    m_pView = view;
    m_iBgType = bgType;
}

void Snake_MapLayer::onExit()
{
    eng::Node::onExit();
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
    if (square != table->GetPlayerCurPoint(1 - seat) || !m_vcWaitEvent.empty())
        return;
    for (int i = 0; i < 2; ++i) {
        m_pChessNode[i]->setPosition(maprules::SpreadPosition(GetPositionByPos(square), i));
        m_pChessNode[i]->setScale(maprules::kSharedScale);
    }
}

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

bool Snake_MapLayer::IsListed(const SnakeMapEvent& e) const
{
    for (const SnakeMapEvent& listed : m_vcMapEvent) {
        if (listed.SameItem(e))
            return true;
    }
    return false;
}

void Snake_MapLayer::AddMapEvent(const SnakeMapEvent& e)
{
    if (IsListed(e))
        return;
    m_vcMapEvent.push_back(e);
    eng::log("----------------------Snake_MapLayer::AddMapEvent type = [%d]id[%d]pos[%d][%d]", e.cType, e.id, e.iStart,
             e.iEnd);
}

void Snake_MapLayer::DrawMap()
{
    const std::vector<SnakeMapEvent> events = m_vcMapEvent;
    for (const SnakeMapEvent& e : events)
        DrawMapWithEvent(e);
}

void Snake_MapLayer::AddMapEventAndDrawMap(const SnakeMapEvent& e)
{
    if (IsListed(e))
        return;
    m_vcMapEvent.push_back(e);
    DrawMapWithEvent(e);
}

const SnakeMapEvent* Snake_MapLayer::GetPosEvent(int square) const
{
    for (const SnakeMapEvent& e : m_vcMapEvent) {
        if (e.iStart == square)
            return &e;
    }
    return nullptr;
}

namespace {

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
    switch (e.cType) {
    case 1: AddItem(m_pBaseNode, m_vcTizi, e, this, 2); break;
    case 2: AddItem(m_pBaseNode, m_vcSnake, e, this, 1); break;
    case 3: AddItem(m_pBaseNode, m_vcRp, e, this, 0); break;
    case 6:
        if (Snake_TableInfo::GetInstance()->IsCrazyGame())
            AddItem(m_pBaseNode, m_vcStar, e, this, 0)->SetColorful();
        else
            AddItem(m_pBaseNode, m_vcStar, e, this, 0);
        break;
    case 17: AddItem(m_pBaseNode, m_vcJianCi, e, this, 0); break;
    default: break;
    }
}

} // namespace ns_snake_chess
