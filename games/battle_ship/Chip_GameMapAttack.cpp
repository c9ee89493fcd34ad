/*
 * Aims and fires the selected weapon at the enemy board and plays attacks back on either board.
 * AimBegan, AimMoved and AimEnded share m_iNowSelectBoomType and m_iSelectIndex and lead to
 * MoveSelectEnemyMapEnd, which asks the view to send the shot; AutoSendCard goes there too, with a
 * random plain shot to fall back on. ShowBoomEnemy starts the flight, hands the results to the
 * method for one, four or nine squares, adds the sunk ships and returns the playback length in
 * seconds. Both halves consult the opened flags in the table's cell records. A box with a won
 * weapon needs a placeholder in m_pEffects before ShowBoomProp can claim it.
 */
#include <cstdlib>

#include "engine/base/Random.h"
#include <string>

#include "engine/2d/Sprite.h"
#include "engine/2d/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/Frame.h"
#include "engine/layout/Timeline.h"
#include "engine/spine/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/AudioMgr.h"
#include "games/battle_ship/Chip_Chess.h"
#include "games/battle_ship/Chip_GameMap.h"
#include "games/battle_ship/Chip_MapCell.h"
#include "games/battle_ship/Chip_TableInfo.h"
#include "scene/GameSceneBase.h"
#include "scene/QZSpineCache.h"
#include "scene/SkeletonAnimationExtends.h"

namespace ns_battle_ship {

namespace {

// Neighbour directions of a cell (the missile's other three squares).
constexpr int kUpperLeft = 0, kUp = 1, kLeft = 3;

// Radar squares around the centre in reading order; result 4 is the centre's.
constexpr int kRadarOffsets[kResultCells] = {-11, -10, -9, -1, 0, 1, 9, 10, 11};
// Missile squares from the block's smallest square.
constexpr int kMissileOffsets[kAttackTargets] = {0, 1, 10, 11};

// A result in this range doubles as the weapon type: the playback methods pass it on unchanged to
// PropDestination and ShowBoomProp.
bool IsPropResult(int result) { return result >= 10 && result <= 12; }

// A square of a radar or missile that stays in the rows the offset names (no wrap).
bool SameBlock(int origin, int offset, int square)
{
    // The origin and the computed square must both be on the board, so an offset past the first or
    // last row ends here.
    if (!IsMapCell(origin) || !IsMapCell(square))
        return false;
    // Reduces an offset to its column step: -11 gives -1, -10 gives 0, -9 gives 1 and 9 gives -1.
    // From square 30, offset 9 leads to 39, whose column is 9 further right instead of 1 to the
    // left, so that square is refused as a wrap into the wrong row.
    const int dColumn = (offset % 10 + 10 + 1) % 10 - 1; // -1, 0 or 1
    return square % kMapColumns - origin % kMapColumns == dColumn;
}

// Lets callers pass the result of a child lookup directly; a null node is ignored.
void Hide(eng::Node* node)
{
    if (node)
        node->setVisible(false);
}

} // namespace

int Chip_GameMap::ClampAim(int weapon, int mapIndex)
{
    // An index off the board is returned unchanged, so callers still have to test the result with
    // IsMapCell.
    if (!IsMapCell(mapIndex))
        return mapIndex;
    int column = mapIndex % kMapColumns;
    int row = mapIndex / kMapColumns;
    // The radar aims at its centre, which needs a neighbour on each side. A touch on square 69 is
    // column 9, row 6, and becomes column 8, row 5, which is square 58.
    if (weapon == E_PROP_LEIDA9) {
        column = std::min(8, std::max(1, column));
        // The missile aims at the lower right square of its block, so just the first row and
        // column are out of reach: a touch on square 0 becomes 11, and the last row and column
        // need no limit.
        row = std::min(5, std::max(1, row));
    } else if (weapon == E_PROP_DAODAN4) {
        column = std::max(1, column);
        row = std::max(1, row);
    }
    return row * kMapColumns + column;
}

eng::ui::Button* Chip_GameMap::GetWeaponButton(int weapon) const
{
    switch (weapon) {
    case E_PROP_BOOM1: return m_pBoom1;
    case E_PROP_LEIDA9: return m_pBoom9;
    case E_PROP_DAODAN4: return m_pBoom4;
    default: return nullptr;
    }
}

// Selects a weapon for the local turn, or with -1 clears the selection. The old tip and the
// selection lights go in every case; the new choice is stored only in the attack state, on the
// local turn and with the weapon in stock. A weapon that fails one of these conditions gets its
// tip bubble instead, and the stored choice stays as it was.
void Chip_GameMap::SelectProp(int prop)
{
    removeChildByName("m_pNodeTip");
    Chip_TableInfo* table = Table();
    bool usable = true;
    // The plain shot has no stock, so the count is tested for the radar and the missile alone.
    if ((prop == E_PROP_LEIDA9 || prop == E_PROP_DAODAN4) && table->GetPropNum(prop) <= 0) {
        eng::log("选中的道具数量不足, pGameTable ->m_iPropNum[%d] = %d", prop, table->GetPropNum(prop));
        usable = false;
    }
    for (eng::ui::Button* button : {m_pBoom1, m_pBoom4, m_pBoom9})
        if (button)
            Hide(button->getChildByName("img_select"));
    for (eng::Node** holders : {m_pBoom1Holders, m_pBoom4Holders, m_pBoom9Holders})
        for (int i = 0; i < 3; ++i)
            if (holders[i])
                Hide(holders[i]->getChildByName("select"));
    // Seat 1 is the local player.
    if (table->m_iGameState == CHIP_STATE_ATTACK && usable && table->m_iTurnPos == 1) {
        eng::log("选中道具:%d", prop);
        m_iNowSelectBoomType = prop;
        // Marks of the previous weapon would cover the wrong squares for the new one.
        ClearAimMarks();
        // For -1 no holder group matches and holders stays null, which makes the loop below do
        // nothing.
        eng::Node** holders = prop == E_PROP_BOOM1    ? m_pBoom1Holders
                              : prop == E_PROP_DAODAN4 ? m_pBoom4Holders
                              : prop == E_PROP_LEIDA9  ? m_pBoom9Holders
                                                       : nullptr;
        if (prop == E_PROP_DAODAN4)
            ShowBoomGuide2(2);
        else if (prop == E_PROP_LEIDA9)
            ShowBoomGuide2(3);
        for (int i = 0; holders && i < 3; ++i) {
            eng::Node* select = holders[i] ? holders[i]->getChildByName("select") : nullptr;
            if (!select)
                continue;
            select->setVisible(true);
            // Selecting the same weapon again would otherwise stack a second blink on the light,
            // and a fade stopped halfway would leave it dim; hence the stop and the full opacity
            // before the new action.
            select->stopAllActions();
            select->setOpacity(255);
            select->runAction(eng::RepeatForever::create(
                eng::Sequence::create(eng::FadeOut::create(0.5f), eng::FadeIn::create(0.5f))));
        }
    } else if (IsWeapon(prop) && prop != -1) {
        ShowWeaponTip(prop);
    }
    eng::log("SelectProp::m_iGameState [%d]", table->m_iGameState);
}

void Chip_GameMap::ShowWeaponTip(int weapon)
{
    const int line = weapon == E_PROP_BOOM1 ? 25 : weapon == E_PROP_DAODAN4 ? 29 : 27;
    eng::Node* tip = m_pView ? m_pView->CreateBoardTip(line, 0, weapon) : nullptr;
    eng::ui::Button* button = GetWeaponButton(weapon);
    if (!tip)
        return;
    // SelectProp finds the tip by this name and removes it early when another weapon is chosen, so
    // at most the latest tip is shown.
    tip->setName("m_pNodeTip");
    addChild(tip, 10);
    // The button lives in another node's space, so its position goes through world space into the
    // map's, then 71 units up to sit above the button.
    if (button && button->getParent())
        tip->setPosition(convertToNodeSpace(button->getParent()->convertToWorldSpace(button->getPosition())) +
                         eng::Vec2(0, 71));
    tip->runAction(eng::Sequence::create(eng::DelayTime::create(4), eng::FadeOut::create(0.5f), eng::RemoveSelf::create()));
}

// Redraws the stock of the missile and the radar from the table. An empty stock dims the number
// and the three icons to 125; any other count restores full opacity.
void Chip_GameMap::UpdatePropNum()
{
    Chip_TableInfo* table = Table();
    eng::log("pGameTable[%d]m_iPropNum[%d][%d]", 0, table->GetPropNum(11), table->GetPropNum(12));
    const std::pair<eng::ui::Button*, int> weapons[] = {{m_pBoom4, E_PROP_DAODAN4}, {m_pBoom9, E_PROP_LEIDA9}};
    for (const auto& [button, weapon] : weapons) {
        const int count = table->GetPropNum(weapon);
        const uint8_t opacity = count == 0 ? 125 : 255;
        if (button)
            if (auto* text = dynamic_cast<eng::ui::Text*>(button->getChildByName("txt_num"))) {
                text->setString(std::to_string(count));
                text->setOpacity(opacity);
            }
        eng::Node** icons = weapon == E_PROP_DAODAN4 ? m_pBoom4Icons : m_pBoom9Icons;
        for (int i = 0; i < 3; ++i)
            if (icons[i])
                icons[i]->setOpacity(opacity);
    }
}

// Sets the aim marks of one board from a list of squares and clears the marks of all others. The
// list must hold kResultCells entries because each one is read; spare entries are -1, which
// matches no square. A listed square that is already opened is shown red instead of marked.
void Chip_GameMap::ShowMiaoZhun(const int* list, int board)
{
    if (board != 0 && board != 1)
        return;
    // The aim frame is looked up by the name that CreateAimFrame gives it and may be absent.
    eng::Node* frame = m_pOtherPanel ? m_pOtherPanel->getChildByName("SelectCellKuang") : nullptr;
    Chip_TableInfo* table = Table();
    for (int i = 0; i < kMapCells; ++i) {
        Chip_MapCell* cell = m_pMapCell[board][i];
        if (!cell)
            continue;
        cell->ShowRed(false);
        bool listed = false;
        for (int k = 0; k < kResultCells; ++k)
            listed = listed || list[k] == i;
        if (!listed) {
            cell->ShowMiaoZhun(false);
        } else if (table->m_MapCellInfo[board][i].cOpen == 1) {
            eng::log("i = [%d][%d]", i, board);
            cell->ShowRed(true);
            // Squares are visited in ascending order, so when a missile block mixes opened and
            // unopened squares, the last listed one visited decides whether the frame is visible.
            // That is the aim square, the highest index of the block.
            Hide(frame);
        } else {
            cell->ShowMiaoZhun(true);
            if (frame)
                frame->setVisible(true);
        }
    }
}

// Shows a list without any square, which clears the marks and the red squares of the enemy board;
// the aim frame is left alone.
void Chip_GameMap::ClearAimMarks()
{
    const int none[kResultCells] = {-1, -1, -1, -1, -1, -1, -1, -1, -1};
    ShowMiaoZhun(none, 0);
}

void Chip_GameMap::MarkAim(int weapon, int aim)
{
    // Entries a weapon does not fill stay -1. The radar marks just its centre here, as the plain
    // shot does; its frame outlines the rest.
    int list[kResultCells] = {-1, -1, -1, -1, -1, -1, -1, -1, -1};
    list[0] = aim;
    if (weapon == E_PROP_DAODAN4) {
        // The missile block grows up and left from the aim: aim 34 adds 24, 33 and 23.
        list[1] = CardRule::GetMoveIndex(aim, kUp);
        list[2] = CardRule::GetMoveIndex(aim, kLeft);
        list[3] = CardRule::GetMoveIndex(aim, kUpperLeft);
    }
    ShowMiaoZhun(list, 0);
}

// A square without a cell record reads as not opened. Callers that treat an unopened square as a
// target therefore have to bring the index onto the board first, as ClampAim does for aims.
bool Chip_GameMap::IsOpened(int board, int mapIndex)
{
    Chip_MapCellInfo* info = Table()->Cell(board, mapIndex);
    return info && info->cOpen == 1;
}

// Builds the outline for a weapon and hangs it on the enemy panel under the name by which AimMoved
// and ShowMiaoZhun find it again. Returns null if the layout or the panel is missing, and the
// caller then goes on without an outline.
eng::Node* Chip_GameMap::CreateAimFrame(int weapon, bool radarPanelVisible)
{
    const char* file = weapon == E_PROP_LEIDA9 ? "Chip_Map_Kuang9.csb"
                       : weapon == E_PROP_DAODAN4 ? "Chip_Map_Kuang4.csb"
                                                  : "Chip_Map_Kuang1.csb";
    eng::Node* frame = eng::LayoutLoader::createNode(file);
    if (!frame || !m_pOtherPanel)
        return nullptr;
    // The radar frame's inner panel stays hidden on a first touch and is shown when a drag has to
    // create the frame.
    if (weapon == E_PROP_LEIDA9 && !radarPanelVisible)
        Hide(frame->getChildByName("Panel_1"));
    frame->setName("SelectCellKuang");
    m_pOtherPanel->addChild(frame, 72);
    return frame;
}

// Starts an aim at a touched square: clears the old marks, stores the clamped aim in
// m_iSelectIndex and places a new frame there. Without a selected weapon nothing but the clearing
// happens.
void Chip_GameMap::ShowSelectMapCell(int mapIndex)
{
    for (Chip_MapCell* cell : m_pMapCell[0])
        if (cell)
            cell->ShowMiaoZhun(false);
    if (!IsWeapon(m_iNowSelectBoomType))
        return;
    const int aim = ClampAim(m_iNowSelectBoomType, mapIndex);
    // AutoSendCard later fires at this square if the player has not fired by then.
    m_iSelectIndex = aim;
    if (eng::Node* frame = CreateAimFrame(m_iNowSelectBoomType, false))
        frame->setPosition(getChessPos(aim));
    MarkAim(m_iNowSelectBoomType, aim);
}

// Returns false just for a touch on an opened square. A touch beside the squares returns true
// without an aim, and AimMoved can then create the frame once the finger moves.
bool Chip_GameMap::AimBegan(const eng::Vec2& world)
{
    if (!m_pOtherPanel)
        return true;
    Chip_MapCell* cell = CellUnder(0, m_pOtherPanel->convertToNodeSpace(world));
    if (!cell)
        return true;
    // A cell's tag is its map index.
    const int i = cell->getTag();
    // The touched square is tested here, before clamping; the clamped aim is tested when the shot
    // is fired.
    if (IsOpened(0, i)) {
        eng::log("点到了 已经 炸开过的点上了 i:%d", i);
        return false;
    }
    ShowSelectMapCell(i);
    return true;
}

// Follows the finger with the frame, the marks and m_iSelectIndex. The turn and state are checked
// on every move because the turn can pass while the finger is still down.
void Chip_GameMap::AimMoved(const eng::Vec2& world)
{
    Chip_TableInfo* table = Table();
    if (!IsWeapon(m_iNowSelectBoomType) || table->m_iTurnPos != 1 || table->m_iGameState != CHIP_STATE_ATTACK ||
        !m_pOtherPanel)
        return;
    eng::Node* frame = m_pOtherPanel->getChildByName("SelectCellKuang");
    if (!frame)
        frame = CreateAimFrame(m_iNowSelectBoomType, true);
    // Between or outside the squares the last aim is kept.
    Chip_MapCell* cell = CellUnder(0, m_pOtherPanel->convertToNodeSpace(world));
    if (!cell)
        return;
    const int aim = ClampAim(m_iNowSelectBoomType, cell->getTag());
    m_iSelectIndex = aim;
    if (frame)
        frame->setPosition(getChessPos(aim));
    MarkAim(m_iNowSelectBoomType, aim);
}

// Lifting the finger over a square fires at it; lifting it elsewhere cancels the aim and sends
// nothing.
void Chip_GameMap::AimEnded(const eng::Vec2& world)
{
    Chip_MapCell* cell = m_pOtherPanel ? CellUnder(0, m_pOtherPanel->convertToNodeSpace(world)) : nullptr;
    if (!cell) {
        eng::log("最终点击位置没有在 地图上");
        ClearAimMarks();
        ClearSelectMap();
        return;
    }
    MoveSelectEnemyMapEnd(cell->getTag());
}

// Fires the selected weapon at a square if the attack can still open something, and returns
// whether it did. The index is clamped again, which leaves an already clamped m_iSelectIndex
// unchanged. A refusal clears the marks and the selected square but keeps the weapon selected.
bool Chip_GameMap::MoveSelectEnemyMapEnd(int mapIndex)
{
    Chip_TableInfo* table = Table();
    if (table->m_iTurnPos != 1)
        return false;
    // Copied because SelectProp(-1) below resets m_iNowSelectBoomType, while the timer condition
    // after it still needs the weapon.
    const int weapon = m_iNowSelectBoomType;
    const int aim = ClampAim(weapon, mapIndex);
    bool send = false;
    if (!IsMapCell(aim)) {
        send = false;
    } else if (weapon == E_PROP_BOOM1 || weapon == E_PROP_LEIDA9) {
        // The radar opens just its centre, so like the plain shot it needs that one square
        // unopened.
        send = !IsOpened(0, aim);
        if (!send)
            eng::log("当前终点已经打开， 不能继续");
    } else if (weapon == E_PROP_DAODAN4) {
        // One unopened square of the four is enough for the missile. Clamping has kept the aim off
        // the first row and column, so the three neighbours are on the board.
        send = !IsOpened(0, aim);
        for (int direction : {kLeft, kUp, kUpperLeft})
            send = send || !IsOpened(0, CardRule::GetMoveIndex(aim, direction));
    }
    if (!send) {
        ClearAimMarks();
        eng::log("MapIndex:%d, BoomType:%d bCanSend:%d", aim, weapon, 0);
        ClearSelectMap();
        return false;
    }
    if (m_pView)
        m_pView->SendBoomChip(aim, weapon);
    SelectProp(-1);
    // The radar and the missile have a stock to redraw; the plain shot has none.
    if (weapon == E_PROP_LEIDA9 || weapon == E_PROP_DAODAN4)
        SetTimer(TIMER_PROP_NUM, 0.1f, -1);
    eng::log("MapIndex:%d, BoomType:%d bCanSend:%d", aim, weapon, 1);
    ClearSelectMap();
    return true;
}

bool Chip_GameMap::CheckMapIndex(int mapIndex)
{
    if (!IsMapCell(mapIndex))
        return false;
    const int weapon = m_iNowSelectBoomType;
    if (!IsWeapon(weapon)) {
        eng::log("m_iNowSelectBoomType :%d", weapon);
        return false;
    }
    // The radar's rows end at 5, so 11 and 58 are its first and last possible centres, and the
    // offsets from -11 to 11 stay within the board's index range.
    if (weapon == E_PROP_LEIDA9 && (mapIndex < 11 || mapIndex > 58)) {
        eng::log("点到了 已经 炸开过的点上了bCanBoom:%d", 0);
        return false;
    }
    // Starts true and turns false at the first unopened square the weapon would cover; if it stays
    // true there is nothing left to open.
    bool allOpened = true;
    if (weapon == E_PROP_BOOM1) {
        allOpened = IsOpened(0, mapIndex);
    } else if (weapon == E_PROP_DAODAN4) {
        // The offsets run up and left from the lower right square, as in MarkAim. Below 11 the
        // block would leave the board; the comparison comes first, so no negative index is looked
        // up, and the square ends up refused.
        for (int offset : {0, -1, -10, -11})
            allOpened = allOpened && (mapIndex < 11 || IsOpened(0, mapIndex + offset));
    } else {
        for (int offset : kRadarOffsets)
            allOpened = allOpened && IsOpened(0, mapIndex + offset);
    }
    if (allOpened) {
        eng::log("点到了 已经 炸开过的点上了bAllBoom:%d", 1);
        return false;
    }
    return true;
}

float Chip_GameMap::ShowFlyProp(const eng::Vec2& from, const eng::Vec2& to, int weapon, float delay)
{
    return m_pView ? m_pView->ShowFlyProp(from, to, weapon, delay) : 0.0f;
}

// Fires for the local player without a touch: first at the stored aim with the selected weapon,
// and if there is no aim or it is refused, a plain shot at a random unopened square. Outside the
// local attack turn it does nothing.
void Chip_GameMap::AutoSendCard()
{
    Chip_TableInfo* table = Table();
    if (table->m_iTurnPos != 1 || table->m_iGameState != CHIP_STATE_ATTACK)
        return;
    // With no aim stored, m_iSelectIndex is -1 and the first test fails before anything is sent.
    const bool sent = IsMapCell(m_iSelectIndex) && MoveSelectEnemyMapEnd(m_iSelectIndex);
    if (!sent) {
        std::vector<int> closed;
        for (int i = 0; i < kMapCells; ++i)
            if (table->m_MapCellInfo[0][i].cOpen != 1)
                closed.push_back(i);
        // With every square opened there is nothing to shoot at.
        if (!closed.empty() && m_pView)
            m_pView->SendBoomChip(closed[static_cast<std::size_t>(eng::crand()) % closed.size()], E_PROP_BOOM1);
        else if (closed.empty())
            eng::log("ERROR::AutoSendCard no unopened square");
    }
    // Ends a drag that is still running and clears the weapon, whichever way the shot was sent.
    CancelAllTouch(false);
    SelectProp(-1);
}

// Records a result in the table, from which IsOpened later refuses the square. An index without a
// cell record is ignored.
void Chip_GameMap::MarkOpened(int board, int mapIndex, int result)
{
    if (Chip_MapCellInfo* info = Table()->Cell(board, mapIndex)) {
        info->cOpen = 1;
        info->cType = static_cast<signed char>(result);
    }
}

// Reserves one hidden node for a weapon box. Its tag is the number of nodes already there, so the
// tags run 0, 1, 2 and so on, and ShowBoomProp uses them as search keys and as slot numbers.
void Chip_GameMap::AddPlaceholder()
{
    if (!m_pEffects)
        return;
    eng::Node* holder = eng::Node::create();
    holder->setVisible(false);
    m_pEffects->addChild(holder, 0, static_cast<int>(m_pEffects->getChildrenCount()));
}

// Takes away the weapon icon the opponent has just uncovered on the own board. AddOneProp tags the
// icon with kPropIconTag plus the square, so square 23 is found under 578.
void Chip_GameMap::RemoveOwnPropIcon(int mapIndex)
{
    if (!m_pSelfPanel)
        return;
    eng::Node* icon = m_pSelfPanel->getChildByTag(kPropIconTag + mapIndex);
    if (!icon)
        return;
    for (auto it = m_vcPropIcons.begin(); it != m_vcPropIcons.end(); ++it)
        if (*it == icon) {
            // The list holds plain pointers, so the entry must go before the icon is removed and
            // possibly freed.
            m_vcPropIcons.erase(it);
            break;
        }
    icon->removeFromParent();
}

// Where a won weapon flies, in world coordinates: to the matching weapon button for the local
// player, otherwise to the head of the attacking seat. The seat also serves when there is no
// matching button.
eng::Vec2 Chip_GameMap::PropDestination(int type, bool byLocal) const
{
    if (byLocal) {
        eng::ui::Button* button = type == E_PROP_DAODAN4 ? m_pBoom4 : type == E_PROP_LEIDA9 ? m_pBoom9 : nullptr;
        if (button && button->getParent())
            return button->getParent()->convertToWorldSpace(button->getPosition());
    }
    return m_pView ? m_pView->GetSeatPosition(Table()->getWalkPlayer()) : eng::Vec2();
}

// Plays a plain shot on one square and returns the seconds until it is over, counted from now.
// With a flight of 0.8, a miss takes 1.8, a hit 0.8 and a won weapon 3.8. The square is recorded
// as opened at once, while its effect waits for the flight to end.
float Chip_GameMap::ShowBoomOne(int board, int mapIndex, int result, float flight, bool byLocal, const eng::Vec2& target)
{
    Chip_MapCell* cell = GetCell(board, mapIndex);
    MarkOpened(board, mapIndex, result);
    if (cell)
        cell->ShowMiaoZhun(true);
    if (result == CELL_MISS) {
        if (cell)
            cell->ShowNoThing(flight);
        AudioMgr::getInstance()->playEffect("ship_water.mp3", false);
        return flight + 1;
    }
    if (result == CELL_HIT) {
        if (cell)
            cell->ShowBoom(flight);
        AudioMgr::getInstance()->playEffect("ship_goal.mp3", false);
        return flight;
    }
    if (IsPropResult(result)) {
        AudioMgr::getInstance()->playEffect("ship_water.mp3", false);
        // ShowBoomProp claims an existing placeholder, so this call has to come before it.
        AddPlaceholder();
        ShowBoomProp(target, PropDestination(result, byLocal), result, flight + 0.5f);
        SetTimer(TIMER_PROP_NUM, flight + 0.1f, -1);
        if (cell)
            cell->ShowNoThing(flight);
        // An attack by the opponent falls on the own board, where the weapon's icon was visible
        // until now.
        if (!byLocal)
            RemoveOwnPropIcon(mapIndex);
        return flight + 3;
    }
    return flight;
}

// Plays a missile. Here mapIndex is the upper left square, unlike in aiming: 23 covers 23, 24, 33
// and 34, and results follows that order. Squares opened earlier are skipped, and hit reports
// whether a newly opened one showed a ship part.
float Chip_GameMap::ShowBoomFour(int board, int mapIndex, const int* results, float flight, bool byLocal,
                                 const eng::Vec2& centre, bool& hit)
{
    // All boxes are reserved before the first one is played, because ShowBoomProp spaces and
    // scales them by the total number. This also has to precede the loop below, which marks
    // squares as opened and would make the IsOpened test fail.
    for (int i = 0; i < kAttackTargets; ++i) {
        const int s = mapIndex + kMissileOffsets[i];
        if (SameBlock(mapIndex, kMissileOffsets[i], s) && !IsOpened(board, s) && IsPropResult(results[i]))
            AddPlaceholder();
    }
    // The effects run side by side, so the longest one counts, not the sum: a miss and a won
    // weapon together add 3 seconds, not 4.
    float extra = 0;
    hit = false;
    for (int i = 0; i < kAttackTargets; ++i) {
        const int s = mapIndex + kMissileOffsets[i];
        if (!SameBlock(mapIndex, kMissileOffsets[i], s) || IsOpened(board, s))
            continue;
        Chip_MapCell* cell = GetCell(board, s);
        if (cell)
            cell->ShowMiaoZhun(true);
        eng::log("Boom4->>>>>>>>>>>i:%d iLocalIdx：%d iMapType :%d", i, s, results[i]);
        MarkOpened(board, s, results[i]);
        if (results[i] == CELL_MISS) {
            if (cell)
                cell->ShowNoThing(flight);
            extra = std::max(extra, 1.0f);
        } else if (results[i] == CELL_HIT) {
            if (cell)
                cell->ShowBoom(flight);
            extra = std::max(extra, 1.0f);
            hit = true;
        } else if (IsPropResult(results[i])) {
            const eng::Vec2 end = PropDestination(results[i], byLocal);
            eng::log("pos [%0.2f][%0.2f]  endpos[%0.2f][%0.2f]", centre.x, centre.y, end.x, end.y);
            ShowBoomProp(centre, end, results[i], flight + 0.5f);
            extra = std::max(extra, 3.0f);
            if (cell)
                cell->ShowNoThing(flight);
            if (!byLocal)
                RemoveOwnPropIcon(s);
        }
    }
    // One sound for the whole block; a single hit outweighs the misses.
    AudioMgr::getInstance()->playEffect(hit ? "ship_goal.mp3" : "ship_water.mp3", false);
    return flight + extra;
}

// Plays a radar. Just the centre square is opened, with result 4; the other eight are shown by
// RadarScan and stay unopened. The return value covers the flight, the centre's effect and 2 more
// seconds for the scan.
float Chip_GameMap::ShowBoomNine(int board, int mapIndex, const int* results, float flight, bool byLocal,
                                 const eng::Vec2& target, bool& hit)
{
    eng::Node* panel = GetPanel(board);
    eng::Node* frame = eng::LayoutLoader::createNode("Chip_Map_Kuang9.csb");
    int frames = 0;
    if (frame && panel) {
        Hide(frame->getChildByName("Panel_1"));
        frame->setPosition(getChessPos(mapIndex));
        frame->setVisible(false);
        panel->addChild(frame, 72);
        if (eng::Timeline* timeline = eng::LayoutLoader::createTimeline("Chip_Map_Kuang9.csb")) {
            frame->runAction(timeline);
            // This timeline serves to hold the first frame and to read the length; RadarScan
            // creates the one that plays.
            timeline->gotoFrameAndPause(0);
            frames = timeline->getDuration();
        }
    }
    float extra = 0;
    hit = false;
    // A centre opened earlier keeps its record and gets no new effect, yet the scan still runs.
    if (IsOpened(board, mapIndex)) {
        eng::log("雷达 扫过的格子 已经被打开 iLocalIdx:%d", mapIndex);
    } else {
        const int centre = results[4];
        Chip_MapCell* cell = GetCell(board, mapIndex);
        MarkOpened(board, mapIndex, centre);
        if (cell)
            cell->ShowMiaoZhun(true);
        if (centre == CELL_MISS || centre == CELL_HIT) {
            if (cell)
                centre == CELL_MISS ? cell->ShowNoThing(flight) : cell->ShowBoom(flight);
            AudioMgr::getInstance()->playEffect(centre == CELL_MISS ? "ship_water.mp3" : "ship_goal.mp3", false);
            extra = 1;
            hit = centre == CELL_HIT;
        } else if (IsPropResult(centre)) {
            AudioMgr::getInstance()->playEffect("ship_water.mp3", false);
            AddPlaceholder();
            ShowBoomProp(target, PropDestination(centre, byLocal), centre, flight + 0.5f);
            if (cell)
                cell->ShowNoThing(flight);
            if (!byLocal)
                RemoveOwnPropIcon(mapIndex);
            extra = 3;
        }
    }
    if (frame && panel) {
        // The scan starts after this method has returned, when the caller's array may be gone, so
        // the callback keeps its own copy.
        std::vector<int> kept(results, results + kResultCells);
        // The frame appears 0.6 seconds after the flight, scans and removes itself. The length is
        // turned into seconds at 60 frames each: 90 frames wait 1.5 seconds.
        frame->runAction(eng::Sequence::create(
            eng::DelayTime::create(flight + 0.6f), eng::Show::create(),
            eng::CallFunc::create([this, frame, board, mapIndex, kept] { RadarScan(frame, board, mapIndex, kept); }),
            eng::DelayTime::create(frames / 60.0f), eng::RemoveSelf::create()));
    }
    return flight + extra + 2;
}

// Plays the sweep and marks one square per frame event. The marks change how a square looks, not
// its opened flag, so it can still be fired at.
void Chip_GameMap::RadarScan(eng::Node* frame, int board, int mapIndex, std::vector<int> results)
{
    if (eng::Node* inner = frame->getChildByName("Panel_1"))
        inner->setVisible(true);
    eng::Timeline* timeline = eng::LayoutLoader::createTimeline("Chip_Map_Kuang9.csb");
    if (!timeline)
        return;
    frame->runAction(timeline);
    timeline->setFrameEventCallFunc([this, frame, board, mapIndex, results](eng::Frame* event) {
        const std::string& name = event->getEvent();
        if (name.size() != 5 || name.compare(0, 4, "key_") != 0 || name[4] < '1' || name[4] > '9')
            return;
        // The events key_1 to key_9 follow the reading order of kRadarOffsets: around centre 34,
        // key_1 is square 23, key_5 the centre itself and key_9 square 45.
        const int k = name[4] - '1';
        const int s = mapIndex + kRadarOffsets[k];
        if (!SameBlock(mapIndex, kRadarOffsets[k], s))
            return;
        Chip_MapCell* cell = GetCell(board, s);
        const int r = results[static_cast<std::size_t>(k)];
        const char* mark = nullptr;
        // Ship parts are marked on both boards, empty squares on the enemy board alone. A weapon
        // result draws nothing, so the scan does not give it away.
        if (r == CELL_HIT) {
            if (cell)
                cell->ShowWaring(0.1f);
            mark = "battleship_game_ship_searching_04.png";
        } else if ((r == CELL_MISS || r == CELL_EMPTY_MARK) && board == 0) {
            if (cell)
                cell->ShowSNull(0.1f);
            mark = "battleship_game_ship_missed.png";
        }
        if (!mark)
            return;
        eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(mark);
        if (!sprite)
            sprite = eng::Sprite::create();
        sprite->setName(mark);
        // The square's position belongs to the panel but the mark is a child of the frame, so it
        // is converted through world space. As a child it disappears together with the frame.
        sprite->setPosition(frame->convertToNodeSpace(GetPanel(board)->convertToWorldSpace(getChessPos(s))));
        frame->addChild(sprite, 3);
    });
    timeline->gotoFrameAndPlay(0, false);
}

// Plays one attack of either player and returns its length in seconds, or 0 for a square off the
// board. The results array must have nine readable entries whatever the weapon, because the log
// line reads them all.
float Chip_GameMap::ShowBoomEnemy(int weapon, int mapIndex, const int* results, const std::vector<ChipInfo>& sunk)
{
    if (!IsMapCell(mapIndex)) {
        eng::log("ERROR::ShowBoomEnemy::iMapIndex = %d", mapIndex);
        return 0;
    }
    // Leftover boxes would shift the tags that AddPlaceholder takes from the child count, so each
    // attack starts with an empty node.
    if (m_pEffects)
        m_pEffects->removeAllChildren();
    eng::log("ShowBoomEnemy::iMapInfo[%d][%d][%d][%d][%d][%d][%d][%d][%d]", results[0], results[1], results[2],
             results[3], results[4], results[5], results[6], results[7], results[8]);
    Chip_TableInfo* table = Table();
    eng::log("ShowBoomEnemy::iNowPlayer = %d", table->m_iTurnPos);
    const bool byLocal = table->getWalkPlayer() == 1;
    const int board = byLocal ? 0 : 1;
    const eng::Vec2 target = getChessGlobalPos(mapIndex, board);
    // Shots of the local player rise from 50 units below the screen, those of the opponent come
    // down from 50 above it: with the middle at y 360, from 770.
    const float startY = byLocal ? -50.0f : 2 * GameSceneBase::m_ptSceneMid.y + 50.0f;
    // The start takes its x from the target, so the weapon flies straight up or down.
    auto fly = [this, weapon, startY](const eng::Vec2& to) {
        return m_pView ? m_pView->ShowFlyProp(eng::Vec2(to.x, startY), to, weapon, 0) : 0.0f;
    };
    float length = 0;
    bool hit = false;
    std::vector<ChipInfo> drawn;
    // An id of 0 stands for no ship and is dropped.
    for (const ChipInfo& chip : sunk)
        if (chip.iChipID != 0)
            drawn.push_back(chip);
    if (weapon == E_PROP_BOOM1) {
        const float flight = fly(target);
        length = ShowBoomOne(board, mapIndex, results[0], flight, byLocal, target);
        hit = results[0] == CELL_HIT;
        if (hit)
            for (const ChipInfo& chip : drawn)
                ShowSinkChip(chip, flight);
    } else if (weapon == E_PROP_DAODAN4) {
        // The missile flies to the middle of its block, halfway between the upper left square and
        // the lower right one, 11 further on.
        const eng::Vec2 far = IsMapCell(mapIndex + 11) ? getChessGlobalPos(mapIndex + 11, board) : target;
        const eng::Vec2 centre = (target + far) * 0.5f;
        const float flight = fly(centre);
        length = ShowBoomFour(board, mapIndex, results, flight, byLocal, centre, hit);
        for (ChipInfo chip : drawn) {
            // The ship goes to the board under attack, whatever seat its record names.
            chip.iPlayer = board == 0 ? 0 : 1;
            ShowSinkChip(chip, flight);
        }
    } else if (weapon == E_PROP_LEIDA9) {
        const float flight = fly(target);
        length = ShowBoomNine(board, mapIndex, results, flight, byLocal, target, hit);
        for (const ChipInfo& chip : drawn)
            ShowSinkChip(chip, flight);
    }
    if (byLocal && hit)
        ShowBoomOtherChipGuide();
    return length;
}

// Shows a ship going down: explosions run along its squares, then the own ship fades to half or
// the enemy ship appears on its board.
void Chip_GameMap::ShowSinkChip(const ChipInfo& chip, float delay)
{
    if (!IsDrawableShip(chip, "ShowSinkChip"))
        return;
    Chip_TableInfo* table = Table();
    const int board = chip.iPlayer == 1 ? 1 : 0;
    if (const BattleChip* entry = table->FindSelfChip(chip.iChipID)) {
        // A copy, so that turning and placing it leaves the table's fleet untouched. The own
        // fleet's entry is used for both boards; its rotation and position are replaced by those
        // of the sunk ship.
        BattleChip placed = *entry;
        placed.SetHorizontal(chip.iRotate);
        placed.SetFirstIndex(chip.iMapIndex);
        float t = delay;
        for (int part = 1; part <= placed.GetBodyNum(); ++part) {
            // Each part explodes 2/15 of a second after the one before: with a delay of 0.9, three
            // parts go off at about 1.03, 1.17 and 1.3 seconds. Parts are numbered from 1.
            t += 2.0f / 15.0f;
            if (Chip_MapCell* cell = GetCell(board, placed.GetMapPosByIndex(part))) {
                cell->ShowLianJiBoom(t);
                cell->ShowHalfOpacity(t);
            }
        }
    }
    SetTimer(TIMER_SINK_SOUND, delay, -1);
    if (board == 1) {
        if (Chip_Chess* chess = FindSelfChess(chip.iChipID))
            chess->runAction(eng::FadeTo::create(2.5f, 125));
        return;
    }
    ChipInfo enemy = chip;
    enemy.iPlayer = 0;
    AddOneOtherChip(enemy, delay, true);
    SetTimer(TIMER_TITLE, 2, -1);
}

// Puts an enemy ship on its board and enters it both in m_vcOtherChess and in the table's
// m_vcOtherChip, which have to stay in step. Returns null, with nothing entered, for a bad square,
// id or rotation.
Chip_Chess* Chip_GameMap::AddOneOtherChip(const ChipInfo& chip, float delay, bool animate)
{
    if (!IsMapCell(chip.iMapIndex))
        return nullptr;
    eng::log("AddOneOtherChip------------ info id[%d]pos[%d]rotate[%d]", chip.iChipID, chip.iMapIndex, chip.iRotate);
    const BattleChip* shape = BattleChip::FindChipByID(chip.iChipID);
    if (!shape || !IsRotation(chip.iRotate))
        return nullptr;
    Chip_Chess* chess = Chip_Chess::create(chip.iMapIndex, chip.iChipID);
    if (!chess)
        return nullptr;
    chess->SetTarget(m_pView, this);
    // The negative order draws the ship beneath the panel's children of order 0 and above.
    if (m_pOtherPanel)
        m_pOtherPanel->addChild(chess, -1);
    // With animation the ship stays hidden until the delay is over and then fades to 125 within 2
    // seconds.
    if (animate) {
        chess->setVisible(false);
        chess->runAction(eng::Sequence::create(eng::DelayTime::create(delay), eng::Show::create(),
                                               eng::FadeTo::create(2, 125)));
    }
    chess->SetChipRotate(chip.iRotate);
    chess->SetChipPosition(chip.iMapIndex);
    m_vcOtherChess.push_back(chess);
    BattleChip enemy = *shape;
    enemy.SetHorizontal(chip.iRotate);
    enemy.SetFirstIndex(chip.iMapIndex);
    Table()->m_vcOtherChip.push_back(enemy);
    return chess;
}

// Shows the enemy ships that are not on the board yet. Ids already in m_vcOtherChess are skipped,
// which also covers an id listed twice, since the first one has been entered by then.
void Chip_GameMap::ShowAllOtherChip(const std::vector<ChipInfo>& chips)
{
    for (const ChipInfo& chip : chips) {
        bool shown = false;
        for (Chip_Chess* chess : m_vcOtherChess)
            shown = shown || chess->GetChipID() == chip.iChipID;
        if (shown || !IsDrawableShip(chip, "ShowAllOtherChip"))
            continue;
        Chip_Chess* chess = AddOneOtherChip(chip, 0, false);
        if (!chess)
            continue;
        // Raised from -1, and blinking three times at 1.2 seconds each, so 3.6 seconds in all.
        chess->setLocalZOrder(3);
        chess->runAction(eng::Repeat::create(
            eng::Sequence::create(eng::FadeOut::create(0.6f), eng::FadeIn::create(0.6f)), 3));
        // The lookup cannot be null here: AddOneOtherChip has just succeeded with the same id.
        BattleChip placed = *BattleChip::FindChipByID(chip.iChipID);
        placed.SetHorizontal(chip.iRotate);
        placed.SetFirstIndex(chip.iMapIndex);
        for (int part = 1; part <= placed.GetBodyNum(); ++part)
            if (Chip_MapCell* cell = GetCell(0, placed.GetMapPosByIndex(part)))
                cell->ShowZero(0);
    }
}

// Plays the box of a won weapon: it grows out of the square into a slot on the screen, opens, and
// flies to its new owner. Both points are world coordinates. AddPlaceholder must have been called
// once for each box beforehand, otherwise no holder is free and nothing is shown.
void Chip_GameMap::ShowBoomProp(const eng::Vec2& start, const eng::Vec2& end, int type, float delay)
{
    const int count = m_pEffects ? static_cast<int>(m_pEffects->getChildrenCount()) : 0;
    eng::log("ShowBoomProp = %d iCont:%d", type, count);
    eng::Node* holder = nullptr;
    // Takes the free placeholder with the lowest tag; the name bFind marks it as claimed, so the
    // next box gets the next one.
    for (int d = 0; m_pEffects && d < count && !holder; ++d) {
        eng::Node* candidate = m_pEffects->getChildByTag(d);
        if (candidate && candidate->getName() != "bFind")
            holder = candidate;
    }
    if (!holder) {
        eng::log("ERROR::pAniNode == NULL");
        return;
    }
    holder->setName("bFind");
    const int d = holder->getTag();
    eng::spine::SkeletonData* data = QZSpineCache::GetInstance()->getSkeletonData(Chip_MapCell::kEffect);
    // Boxes of one attack follow each other by a quarter of a second: with a delay of 1.3, the
    // third one (tag 2) starts at 1.8.
    const float wait = d * 0.25f + delay;
    SetTimer(TIMER_BOX_SOUND, wait, -1);
    const bool byLocal = Table()->getWalkPlayer() == 1;
    if (data) {
        SkeletonAnimationExtends* box = SkeletonAnimationExtends::createWithData(data);
        eng::Sprite* icon = eng::Sprite::createWithSpriteFrameName(type == E_PROP_DAODAN4 ? "battleship_game_tools_03.png"
                                                                                         : "battleship_game_tools_02.png");
        if (!icon)
            icon = eng::Sprite::create();
        box->addSlotExAttachment("battleship_eff_game_toolbox2", icon, true, true, true, true, true, true, false);
        icon->setVisible(false);
        box->addAnimation(0, "box", false, wait);
        box->setEventListener([this, holder, icon, end, type, byLocal](eng::spine::TrackEntry*, eng::spine::Event* event) {
            // The box leaves its slot. It moves from the effects node to the map, so the clearing
            // at the start of the next attack no longer removes it in flight.
            if (event->getName() == "fei") {
                const eng::Vec2 world = holder->getParent()->convertToWorldSpace(holder->getPosition());
                // Removing the holder drops its parent's reference, so it is retained until the
                // map has taken it over. The world position is read before that, while it still
                // has its old parent.
                holder->retain();
                holder->removeFromParent();
                addChild(holder, 15);
                holder->release();
                holder->setPosition(convertToNodeSpace(world));
                holder->runAction(eng::Sequence::create(
                    eng::Spawn::create(eng::MoveTo::create(0.4f, convertToNodeSpace(end)), eng::ScaleTo::create(0.4f, 0.3f)),
                    eng::CallFunc::create([this, byLocal] {
                        if (!byLocal && m_pView)
                            m_pView->ActionHead(0);
                    }),
                    eng::RemoveSelf::create()));
            } else if (event->getName() == "daoju") {
                // The weapon appears out of the box, and just now does the local stock go up, so
                // the number on the button changes with the picture.
                icon->setVisible(true);
                if (byLocal) {
                    Table()->AddPropNum(type, 1);
                    UpdatePropNum();
                }
            }
        });
        SkeletonAnimationExtends* light = SkeletonAnimationExtends::createWithData(data);
        light->addAnimation(0, "box_light", false, wait);
        holder->addChild(box);
        holder->addChild(light);
    }
    holder->setPosition(m_pEffects->convertToNodeSpace(start));
    holder->setVisible(false);
    holder->setScale(0.1f);
    const eng::Vec2 mid = GameSceneBase::m_ptSceneMid;
    // Spreads the boxes evenly across the width, 250 above the middle: with the middle at x 640,
    // three boxes stand at 320, 640 and 960.
    const eng::Vec2 slot = m_pEffects->convertToNodeSpace(
        eng::Vec2(2 * mid.x * (d + 1) / (count + 1), mid.y + 250));
    // More boxes are drawn smaller so that they fit side by side.
    const float scale = count == 2 ? 0.7f : count == 3 ? 0.65f : count == 4 ? 0.45f : 1.0f;
    holder->runAction(eng::Sequence::create(eng::DelayTime::create(wait), eng::Show::create(),
                                            eng::Spawn::create(eng::MoveTo::create(0.25f, slot),
                                                               eng::ScaleTo::create(0.25f, scale))));
}

// Misses and hits are recorded as opened and drawn. Warnings and empty marks are radar findings,
// so they are drawn without opening the square, and it can still be fired at. Weapon codes are
// taken for the own board alone, where they put the icon back.
void Chip_GameMap::ShowRejoinBoard(int board, const uint8_t (&codes)[kMapCells])
{
    if (board != 0 && board != 1)
        return;
    for (int cell = 0; cell < kMapCells; ++cell) {
        const int code = codes[cell];
        if (code == CELL_MISS || code == CELL_HIT) {
            MarkOpened(board, cell, code);
            code == CELL_MISS ? ShowMapCellNull(board, cell) : ShowMapCellFire(board, cell);
        } else if (code == CELL_WARNING) {
            ShowMapWaring(board, cell);
        } else if (code == CELL_EMPTY_MARK && board == 0) {
            ShowMapSNull(board, cell);
        } else if (IsPropResult(code) && board == 1) {
            AddOneProp(PropInfo{1, cell, code});
        }
    }
}

void Chip_GameMap::AddOneProp(const PropInfo& prop)
{
    if (!IsMapCell(prop.iMapIndex) || (prop.iPlayer != 0 && prop.iPlayer != 1))
        return;
    // The record is used without a null test, which relies on the check of square and seat above.
    Chip_MapCellInfo* info = Table()->Cell(prop.iPlayer, prop.iMapIndex);
    info->cType = 1;
    info->cID = static_cast<signed char>(prop.iPropID);
    // Other ids are kept in the cell record but have no icon.
    if (prop.iPropID != E_PROP_LEIDA9 && prop.iPropID != E_PROP_DAODAN4)
        return;
    eng::Sprite* icon = eng::Sprite::createWithSpriteFrameName(
        prop.iPropID == E_PROP_LEIDA9 ? "battleship_game_dj_leidadan.png" : "battleship_game_dj_daodan.png");
    if (!icon)
        icon = eng::Sprite::create();
    const eng::Vec2 centre = getChessPos(prop.iMapIndex);
    eng::log("道具位置 pos:%0.2f, %0.2f", centre.x, centre.y);
    icon->setPosition(centre);
    if (prop.iPlayer == 1 && m_pSelfPanel) {
        // The tag is what RemoveOwnPropIcon looks for when the opponent opens this square, and the
        // list entry is what it erases.
        m_pSelfPanel->addChild(icon, 5, kPropIconTag + prop.iMapIndex);
        m_vcPropIcons.push_back(icon);
    }
}

} // namespace ns_battle_ship
