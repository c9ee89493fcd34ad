/*
 * Places, checks, turns, shuffles and drags the player's own ships on board 1. Each ship exists as
 * a BattleChip entry in the table's m_vcSelfChip and as a node in m_vcSelfChess, and the two must
 * agree. GenIntMap derives the ship cells of m_MapCellInfo from the entries, so it has to run
 * after entries change and before the next CheckLegitimate. A touch goes through PlaceBegan,
 * PlaceMoved and PlaceEnded, which either turns the ship through SetChipRotate or moves it itself.
 * Accepted changes are then passed to the view for sending.
 */
#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "engine/base/Random.h"

#include "engine/2d/actions/Actions.h"
#include "engine/base/Log.h"
#include "framework/AudioMgr.h"
#include "games/battle_ship/Chip_Chess.h"
#include "games/battle_ship/Chip_GameMap.h"
#include "games/battle_ship/Chip_MapCell.h"
#include "games/battle_ship/Chip_MapTitle.h"
#include "games/battle_ship/Chip_TableInfo.h"

namespace ns_battle_ship {

void Chip_GameMap::AddOneChip(const ChipInfo& chip) { AddOneChip(chip.iMapIndex, chip.iChipID, chip.iRotate); }

// Adds the entry, the node and the map cells together, or nothing at all: an index off the board,
// an unknown id, a placement that does not fit or a failed node each return before the fleet is
// touched.
void Chip_GameMap::AddOneChip(int firstIndex, int id, int rotation)
{
    const BattleChip* shape = BattleChip::FindChipByID(id);
    if (!IsMapCell(firstIndex) || !shape)
        return;
    if (!CheckLegitimate(*shape, firstIndex, rotation, 1))
        return;
    // The node first: a ship without a layout gets no fleet entry.
    Chip_Chess* chess = Chip_Chess::create(firstIndex, id);
    if (!chess) {
        eng::log("ERROR::AddOneChip no ship node for id[%d]", id);
        return;
    }
    // Works on a copy, so the shared shape found by id keeps its own position and rotation.
    BattleChip chip = *shape;
    chip.SetFirstIndex(firstIndex);
    chip.SetHorizontal(rotation);
    Table()->m_vcSelfChip.push_back(chip);
    chess->SetTarget(m_pView, this);
    if (m_pSelfPanel)
        m_pSelfPanel->addChild(chess, 2);
    chess->SetChipRotate(rotation);
    chess->SetChipPosition(firstIndex);
    m_vcSelfChess.push_back(chess);
    // Marks the new ship's cells at once, so the check for the next ship added sees them as taken.
    GenIntMap(1);
}

// Tests a placement without changing the ship or the board: each part must land on a usable cell,
// and the parts must not be torn apart by a board edge.
bool Chip_GameMap::CheckLegitimate(const BattleChip& chip, int firstIndex, int rotation, int board)
{
    if (board != 0 && board != 1) {
        eng::log("ERROR::CheckLegitimate iPlayer:%d", board);
        return false;
    }
    if (!IsMapCell(firstIndex)) {
        eng::log("ERROR::CheckLegitimate iFirstIndex:%d", firstIndex);
        return false;
    }
    BattleChip copy = chip;
    copy.SetFirstIndex(firstIndex);
    copy.SetHorizontal(rotation);
    const int parts = copy.GetBodyNum();
    if (parts == 0)
        return false;
    Chip_TableInfo* table = Table();
    int cells[kMapRows][kMapColumns] = {};
    for (int part = 1; part <= parts; ++part) {
        const int s = copy.GetMapPosByIndex(part);
        if (!IsMapCell(s))
            return false;
        const Chip_MapCellInfo& info = table->m_MapCellInfo[board][s];
        // A cell is usable when it is free (type 0) or holds this same ship (type 2 with its own
        // id). The second case lets a ship move or turn across cells it already covers; any other
        // type blocks it.
        if (info.cType == 2 ? info.cID != copy.GetType() : info.cType != 0)
            return false;
        ++cells[s / kMapColumns][s % kMapColumns];
    }
    // Indexes run on from one row to the next, so a ship crossing the edge can still have only
    // valid cells. With ten columns, cells 9 and 10 are neighbours by index but lie in columns 9
    // and 0, which this test refuses.
    return RowsAndColumnsUnbroken(cells);
}

// Rejects a shape with a hole inside a row or an unused column between used ones. Cells in several
// rows are fine as long as their columns join up.
bool Chip_GameMap::RowsAndColumnsUnbroken(const int (&table)[kMapRows][kMapColumns])
{
    bool usedColumn[kMapColumns] = {};
    for (int row = 0; row < kMapRows; ++row) {
        int count = 0;
        for (int c = 0; c < kMapColumns; ++c) {
            count += table[row][c];
            usedColumn[c] = usedColumn[c] || table[row][c] > 0;
        }
        // A row with fewer than two cells cannot have a gap inside it.
        if (count < 2)
            continue;
        for (int c = 0; c < kMapColumns - 1; ++c) {
            // Looks for a used cell followed by an empty one, then for another used cell further
            // on. With columns 0, 1 and 3 used, c stops at 1 and z finds 3, so the row is broken.
            if (!table[row][c] || table[row][c + 1])
                continue;
            for (int z = c + 2; z < kMapColumns; ++z)
                if (table[row][z]) {
                    eng::log("ERROR:: 同一行有空隙[%d]z[%d]", c, z);
                    return false;
                }
        }
    }
    // Walks the columns used in any row; each must directly follow the last one. This catches a
    // ship that wraps with a single cell in each row, which the row test passes over.
    int last = -1;
    for (int c = 0; c < kMapColumns; ++c) {
        if (!usedColumn[c])
            continue;
        if (last >= 0 && c != last + 1) {
            eng::log("ERROR:: 列有空隙i [%d]z[%d]", last, c);
            return false;
        }
        last = c;
    }
    return true;
}

bool Chip_GameMap::CheckLegitimate(int id, int firstIndex, int rotation, int board)
{
    // Uses the shape from the player's fleet, so an id not in the fleet counts as not fitting.
    BattleChip* chip = Table()->FindSelfChip(id);
    return chip && CheckLegitimate(*chip, firstIndex, rotation, board);
}

// Tries to turn a ship about one of its other parts when turning about its first cell fails.
// firstIndex is rewritten only on success; the last parameter is unused, as the check is made on
// board 1.
bool Chip_GameMap::CheckLegitimate2(int id, int& firstIndex, int& rotation, int)
{
    BattleChip* entry = Table()->FindSelfChip(id);
    if (!entry || entry->GetBodyNum() < 2)
        return false;
    BattleChip now = *entry;
    now.SetFirstIndex(firstIndex);
    // Takes the ship's present rotation to be one step before the wanted one, wrapping from 0 to
    // 3. This matches PlaceEnded, which turns by a single step.
    now.SetHorizontal(rotation == 0 ? 3 : rotation - 1);
    BattleChip turned = *entry;
    turned.SetHorizontal(rotation);
    // Starts at part 2 because SetChipRotate has already tried the first cell. Each round keeps
    // the cell where that part lies now and works out which first index would leave it there after
    // the turn.
    for (int part = 2; part <= now.GetBodyNum(); ++part) {
        const int s = now.GetMapPosByIndex(part);
        const int first = turned.GetFirstIndexByIndex(s, part);
        if (CheckLegitimate(*entry, first, rotation, 1)) {
            firstIndex = first;
            return true;
        }
    }
    return false;
}

// Rebuilds the ship cells from the fleet entries. Old ship cells are cleared first, so a moved
// ship leaves no trace, while cells of other types stay unless a ship now covers them.
void Chip_GameMap::GenIntMap(int board)
{
    if (board != 0 && board != 1)
        return;
    Chip_TableInfo* table = Table();
    for (Chip_MapCellInfo& info : table->m_MapCellInfo[board])
        if (info.cType == 2) {
            info.cType = 0;
            info.cID = 0;
        }
    for (const BattleChip& chip : table->m_vcSelfChip)
        for (int part = 1; part <= chip.GetBodyNum(); ++part) {
            const int s = chip.GetMapPosByIndex(part);
            if (!IsMapCell(s))
                continue;
            Chip_MapCellInfo& info = table->m_MapCellInfo[board][s];
            // Ship cells were just cleared, so a non-zero type means that another ship or some
            // other item is already here. It is logged and then overwritten.
            if (info.cType != 0)
                eng::log("ERROR:: GEN_INT_MAP: iMapPos[%d]  is Not NULL [%d]", s, info.cType);
            info.cType = 2;
            info.cOpen = 0;
            info.cID = static_cast<signed char>(chip.GetType());
        }
}

// Tries the turn in place first, then about another part. On success the entry, the node and the
// map cells are updated before the view sends the move; on failure the entry and the map stay as
// they were.
void Chip_GameMap::SetChipRotate(int id, int rotation)
{
    Chip_TableInfo* table = Table();
    int first = -1;
    bool turned = false;
    for (BattleChip& chip : table->m_vcSelfChip) {
        if (chip.GetType() != id)
            continue;
        int candidate = chip.GetFirstIndex();
        int rotate = rotation;
        if (CheckLegitimate(chip, candidate, rotation, 1)) {
            turned = true;
        } else if (CheckLegitimate2(id, candidate, rotate, 1)) {
            eng::log("success:::CheckLegitimate2------iFirst:%d, iRotate:%d", candidate, rotation);
            turned = true;
        }
        if (turned) {
            // Rotation and first index are set together, since a turn about another part usually
            // moves the first cell as well.
            chip.SetHorizontal(rotation);
            chip.SetFirstIndex(candidate);
            first = candidate;
            break;
        }
    }
    Chip_Chess* chess = FindSelfChess(id);
    if (!turned) {
        eng::log(" Chip_GameMap::SetChipRotate 检测是否能够旋转iRotate %d, bCanRotate: %d iMapID:%d", rotation, 0, -1);
        if (m_pView)
            if (eng::Node* tip = m_pView->CreateBoardTip(33, 1, 0)) {
                tip->setPosition(0, 140);
                addChild(tip);
                tip->runAction(eng::Sequence::create(eng::DelayTime::create(2), eng::ScaleTo::create(0.25f, 0.1f),
                                                     eng::RemoveSelf::create()));
            }
        // The node may have been dragged a little during the tap, so it is put back on its own
        // recorded square and rotation.
        if (chess) {
            chess->SetChipPosition(chess->GetMapIndex());
            chess->SetChipRotate(chess->GetRotate());
        }
        return;
    }
    eng::log(" Chip_GameMap::SetChipRotate 检测是否能够旋转iRotate %d, bCanRotate: %d iMapID:%d", rotation, 1, first);
    if (chess) {
        chess->SetChipPosition(first);
        chess->SetChipRotate(rotation);
    }
    GenIntMap(1);
    PrintChess("旋转棋子之后", 1);
    if (m_pView)
        m_pView->SendMoveChip(id, first, rotation);
}

// Random draws come first, then a full scan of cells and rotations, so false means that no
// placement passes the check on the board as it stands. On success only the ship is changed;
// marking its cells is left to the caller.
bool Chip_GameMap::FindRandomPlace(BattleChip& chip)
{
    for (int tries = 0; tries < kRandomDraws; ++tries) {
        const int s = eng::crand() % kMapCells;
        const int r = eng::crand() % 4;
        if (CheckLegitimate(chip, s, r, 1)) {
            eng::log("iRandIndex333333333333333:%d, iRandRotate:%d", s, r);
            chip.SetFirstIndex(s);
            chip.SetHorizontal(r);
            return true;
        }
        eng::log("i = [%d]", tries + 1);
    }
    // Bounded draws used up: the first (cell, rotation) that fits.
    for (int s = 0; s < kMapCells; ++s)
        for (int r = 0; r < 4; ++r)
            if (CheckLegitimate(chip, s, r, 1)) {
                chip.SetFirstIndex(s);
                chip.SetHorizontal(r);
                return true;
            }
    return false;
}

bool Chip_GameMap::RandAllChip()
{
    HideAllGuide();
    Chip_TableInfo* table = Table();
    if (table->m_iTurnPos != 1 || table->m_iGameState != CHIP_STATE_SETTING)
        return false;
    // The entries and cell records are saved so that a failed shuffle can restore both. The nodes
    // are not touched until a full layout has been found.
    const std::vector<BattleChip> previous = table->m_vcSelfChip;
    std::vector<Chip_MapCellInfo> records(std::begin(table->m_MapCellInfo[1]), std::end(table->m_MapCellInfo[1]));
    std::vector<BattleChip> layout = previous;
    table->m_vcSelfChip.clear();
    // The whole own board is free for the new layout, props included.
    for (Chip_MapCellInfo& info : table->m_MapCellInfo[1])
        info.cType = info.cID = 0;
    // Ships are placed one after another, and each is marked on the map before the next is drawn,
    // which keeps them from overlapping.
    for (BattleChip& chip : layout) {
        if (!FindRandomPlace(chip)) {
            eng::log("ERROR::RandAllChip ship id[%d] fits nowhere, the fleet stays", chip.GetType());
            table->m_vcSelfChip = previous;
            std::copy(records.begin(), records.end(), std::begin(table->m_MapCellInfo[1]));
            return false;
        }
        table->m_vcSelfChip.push_back(chip);
        GenIntMap(1);
    }
    for (Chip_Chess* chess : m_vcSelfChess)
        chess->removeFromParent();
    m_vcSelfChess.clear();
    // The trial entries must go before the ships are added again, because AddOneChip appends an
    // entry of its own; keeping them would put each ship in the fleet twice.
    table->m_vcSelfChip.clear();
    GenIntMap(1);
    for (const BattleChip& chip : layout)
        AddOneChip(chip.GetFirstIndex(), chip.GetType(), chip.GetRotate());
    if (m_pView)
        m_pView->SendAllChip();
    PrintChess("RandAllChip", 1);
    return true;
}

void Chip_GameMap::HideAllRoteteBtn()
{
    for (Chip_Chess* chess : m_vcSelfChess)
        chess->ShowRotateBtn(false);
}

// Takes the ships, prop icons, copy and title off the screen but leaves the fleet entries alone,
// so GenIntMap marks the same ship cells again from the table.
void Chip_GameMap::RemoveAllChess()
{
    for (Chip_Chess* chess : m_vcSelfChess)
        chess->removeFromParent();
    for (Chip_Chess* chess : m_vcOtherChess)
        chess->removeFromParent();
    for (eng::Node* icon : m_vcPropIcons) {
        eng::log("RemoveAllProp ");
        icon->removeFromParent();
    }
    m_vcSelfChess.clear();
    m_vcOtherChess.clear();
    m_vcPropIcons.clear();
    GenIntMap(1);
    if (m_pSelfPanel)
        m_pSelfPanel->removeChildByName("pCopyChip");
    // The selected ship may be one of those just removed; with null here, PlaceMoved and
    // PlaceEnded return early.
    m_pSelectChess = nullptr;
    if (m_pTitle) {
        m_pTitle->removeFromParent();
        m_pTitle = nullptr;
    }
    for (Chip_MapCell* cell : m_pMapCell[0])
        if (cell) {
            cell->ShowRed(false);
            cell->ShowGreen(false);
        }
    eng::log("RemoveAllChess()zzzzzzzzzzzz");
}

// Shows a blinking copy of a ship that joins neither the fleet nor m_vcSelfChess, so it takes up
// no cells. RemoveAllChess finds it by its name.
void Chip_GameMap::AddOneCopyChip(int firstIndex, int id, int rotation)
{
    if (!IsMapCell(firstIndex) || !BattleChip::FindChipByID(id) || !m_pSelfPanel)
        return;
    Chip_Chess* copy = Chip_Chess::create(firstIndex, id);
    if (!copy)
        return;
    copy->SetTarget(m_pView, this);
    copy->setName("pCopyChip");
    // Order 1 puts the copy beneath the real ships, which are added with order 2.
    m_pSelfPanel->addChild(copy, 1);
    copy->SetChipRotate(rotation);
    copy->SetChipPosition(firstIndex);
    copy->setOpacity(120);
    copy->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::FadeOut::create(0.5f), eng::FadeTo::create(0.5f, 120))));
}

// Selects the first ship with either touch rectangle under the finger and remembers the square it
// came from. If none is hit, this call selects nothing.
void Chip_GameMap::PlaceBegan(const eng::Vec2& world)
{
    ShowZeroOwnCells();
    if (!m_pSelfPanel)
        return;
    const eng::Vec2 p = m_pSelfPanel->convertToNodeSpace(world);
    m_TouchOffset = eng::Vec2();
    for (Chip_Chess* chess : m_vcSelfChess) {
        if (!chess->GetTouchRect(1).containsPoint(p) && !chess->GetTouchRect(2).containsPoint(p))
            continue;
        m_pSelectChess = chess;
        m_iSelectIndex = chess->GetMapIndex();
        // Lifts the ship above the others while it is dragged; PlaceEnded puts it back to order 2.
        chess->setLocalZOrder(10);
        chess->ShowRotateBtn(true);
        // Keeps the grabbed point under the finger. Touching (210, 105) on a ship at (200, 100)
        // gives (10, 5), which PlaceMoved subtracts from each new touch position.
        m_TouchOffset = p - chess->getPosition();
        return;
    }
}

void Chip_GameMap::PlaceMoved(const eng::Vec2& world)
{
    if (!m_pSelectChess || !m_pSelfPanel)
        return;
    const eng::Vec2 old = m_pSelectChess->getPosition();
    // The ship is moved before the bounds test because its touch rectangles are read afterwards; a
    // refused step is undone by going back to the old position.
    m_pSelectChess->setPosition(m_pSelfPanel->convertToNodeSpace(world) - m_TouchOffset);
    const eng::Size size = m_pSelfPanel->getContentSize();
    // The allowed area is the panel widened by 30 units on each side, taken in world space.
    const eng::Vec2 low = m_pSelfPanel->convertToWorldSpace(eng::Vec2(-30, -30));
    const eng::Vec2 high = m_pSelfPanel->convertToWorldSpace(eng::Vec2(size.width + 30, size.height + 30));
    const eng::Rect bounds(low.x, low.y, high.x - low.x, high.y - low.y);
    const eng::Vec2 p1 = m_pSelectChess->GetTouchPosition(1);
    const eng::Vec2 p2 = m_pSelectChess->GetTouchPosition(2);
    const eng::Size s1 = m_pSelectChess->GetTouchSize(1);
    const eng::Size s2 = m_pSelectChess->GetTouchSize(2);
    const char* refused = !bounds.containsPoint(p1)                                   ? "出框1"
                          : !bounds.containsPoint(p2)                                 ? "出框2"
                          : !bounds.containsPoint(p1 + eng::Vec2(s1.width, s1.height)) ? "出框3"
                          : s2.width > 0 && s2.height > 0 && !bounds.containsPoint(p2 + eng::Vec2(s2.width, s2.height))
                              ? "出框4444"
                              : nullptr;
    if (refused) {
        eng::log("%s", refused);
        m_pSelectChess->setPosition(old);
        return;
    }
    const eng::Vec2 first = m_pSelfPanel->convertToNodeSpace(m_pSelectChess->GetFirstPos());
    Chip_MapCell* cell = CellUnder(1, first);
    ShowZeroOwnCells();
    // Off the cells, the last square reached is kept, so a drop there still uses that square.
    if (!cell)
        return;
    m_iNowLastMoveMapIndex = cell->getTag();
    PreviewAt(m_iNowLastMoveMapIndex);
}

// Colours the cells the ship would cover if dropped now: red where another ship lies, green
// elsewhere. It only guides the eye; CheckLegitimate decides when the ship is dropped.
void Chip_GameMap::PreviewAt(int firstIndex)
{
    Chip_TableInfo* table = Table();
    BattleChip* entry = table->FindSelfChip(m_pSelectChess->GetChipID());
    if (!entry)
        return;
    // Works on a copy, so the fleet entry keeps its old place until the drop is accepted.
    BattleChip chip = *entry;
    chip.SetFirstIndex(firstIndex);
    const int firstColumn = firstIndex % kMapColumns;
    for (int part = 1; part <= chip.GetBodyNum(); ++part) {
        const int s = chip.GetMapPosByIndex(part);
        // Leaves out parts that run over into another row at the board's edge. With ten columns, a
        // first cell in column 8 and a part in column 0 are 8 apart, so that part is not coloured.
        if (!IsMapCell(s) || std::abs(s % kMapColumns - firstColumn) > 5)
            continue;
        const Chip_MapCellInfo& info = table->m_MapCellInfo[1][s];
        if (info.cType != 2 || info.cID == chip.GetType())
            m_pMapCell[1][s]->ShowGreen(true);
        else
            m_pMapCell[1][s]->ShowRed(true);
    }
}

void Chip_GameMap::PlaceEnded()
{
    ShowZeroOwnCells();
    Chip_Chess* chess = m_pSelectChess;
    if (!chess)
        return;
    Chip_TableInfo* table = Table();
    chess->setLocalZOrder(2);
    eng::log("m_iNowLastMoveMapIndex = [%d]", m_iNowLastMoveMapIndex);
    const long long elapsed = CardRule::GetNowTime_MilliSecond_Phone() - m_lTouchStart;
    eng::log("time_cont = [%lld]", elapsed);
    bool changed = false;
    // Duration alone separates a tap from a drag. A quick touch that shifted the ship still counts
    // as a turn, and SetChipRotate puts the node back on a proper square either way.
    if (elapsed <= kTapMilliseconds) {
        AudioMgr::getInstance()->playButton(0);
        // Rotations cycle through 0, 1, 2, 3 and back to 0.
        const int next = chess->GetRotate() >= 3 ? 0 : chess->GetRotate() + 1;
        SetChipRotate(chess->GetChipID(), next);
        eng::log("onTouchEnd 设置旋转 iLocalRotate:%d", next);
        changed = true;
    } else if (m_iNowLastMoveMapIndex != -1) {
        const int id = chess->GetChipID();
        const bool fits = CheckLegitimate(id, m_iNowLastMoveMapIndex, chess->GetRotate(), 1);
        eng::log("onTouchEnded 检测是否能够移动旋转bCanMove[%d]", fits ? 1 : 0);
        BattleChip* entry = table->FindSelfChip(id);
        if (fits && entry) {
            chess->SetChipPosition(m_iNowLastMoveMapIndex);
            chess->ShowRotateBtn(true);
            entry->SetFirstIndex(m_iNowLastMoveMapIndex);
            if (m_pView)
                m_pView->SendMoveChip(id, m_iNowLastMoveMapIndex, chess->GetRotate());
            ShowSelfGuide(2);
        } else {
            // The node returns to its recorded square and the entry to the square noted in
            // PlaceBegan, so both agree again before the map is rebuilt.
            chess->SetChipPosition(chess->GetMapIndex());
            if (entry)
                entry->SetFirstIndex(m_iSelectIndex);
        }
        changed = true;
    } else {
        // A drag that never reached a square: the ship goes back where it lay.
        chess->SetChipPosition(chess->GetMapIndex());
    }
    // The rebuild comes after the entry has its final place. Setting the last square back to -1
    // keeps the next drag from dropping a ship on a square left over from this one.
    if (changed) {
        GenIntMap(1);
        PrintChess("移动之后", 1);
        m_iNowLastMoveMapIndex = -1;
    }
    m_iSelectIndex = -1;
    m_pSelectChess = nullptr;
    ClearSelectMap();
}

} // namespace ns_battle_ship
