/*
 * Draws one ship from its layout and keeps its place on the board in step with its cell index and
 * its quarter turns. SetChipRotate and SetChipPosition both end in the same placement code, which
 * asks the map set by SetTarget for the cell position and the cell pitch. A click on the rotation
 * button does not turn the ship here but asks the map to do it. The touch getters measure the
 * layout's two panels as they lie after turning, so their results hold until the ship is next
 * moved or turned.
 */
#include "games/battle_ship/Chip_Chess.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/files/Files.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Button.h"
#include "framework/AudioMgr.h"
#include "games/battle_ship/BattleChip.h"
#include "games/battle_ship/Chip_GameMap.h"

namespace ns_battle_ship {

Chip_Chess* Chip_Chess::create(int mapIndex, int id)
{
    auto* chess = new Chip_Chess(mapIndex, id);
    if (!chess->init()) {
        delete chess;
        return nullptr;
    }
    chess->autorelease();
    return chess;
}

Chip_Chess::Chip_Chess(int mapIndex, int id) : m_iMapIndex(mapIndex), m_iChipID(id) {}

// A missing or unreadable layout makes init fail, and create then deletes the object, so a ship
// handed out by create has a root node.
bool Chip_Chess::init()
{
    if (!eng::Node::init())
        return false;
    char file[64];
    std::snprintf(file, sizeof file, "battleChipNode_%d.csb", m_iChipID);
    if (!eng::Files::getInstance()->isFileExist(file)) {
        eng::log("ERROR:: Chip_Chess::init  not ID[%d]", m_iChipID);
        return false;
    }
    m_pRoot = eng::LayoutLoader::createNode(file);
    if (!m_pRoot) {
        eng::log("ERROR:: Chip_Chess::init  not ID[%d]", m_iChipID);
        return false;
    }
    addChild(m_pRoot, 1);
    setCascadeOpacityEnabled(true);
    // Opacity passes down one level at a time, so both this node and the layout root must cascade
    // for a fade of the ship to reach its pictures.
    m_pRoot->setCascadeOpacityEnabled(true);
    m_pPanel1 = m_pRoot->getChildByName("Panel_1");
    m_pPanel2 = m_pRoot->getChildByName("Panel_2");
    m_pRotateBtn = dynamic_cast<eng::ui::Button*>(m_pRoot->getChildByName("btn_rotate"));
    if (m_pRotateBtn)
        m_pRotateBtn->addClickEventListener([this](eng::Ref*) { OnRotateClick(); });
    return true;
}

void Chip_Chess::OnRotateClick()
{
    AudioMgr::getInstance()->playButton(0);
    // Quarter turns run 0, 1, 2, 3 and back to 0. m_iRotate is left alone here; the map is asked
    // to apply the new value.
    const int next = m_iRotate >= 3 ? 0 : m_iRotate + 1;
    if (m_pMap)
        m_pMap->SetChipRotate(m_iChipID, next);
    eng::log("设置船旋转， id[%d] Rotate[%d]", m_iChipID, next);
}

void Chip_Chess::onEnter()
{
    eng::Node::onEnter();
    ShowRotateBtn(false);
}

void Chip_Chess::SetTarget(Chip_GameMapCallBack* view, Chip_GameMap* map)
{
    // A null argument keeps the pointer already held, so one of the two can be replaced alone.
    if (view)
        m_pView = view;
    if (map)
        m_pMap = map;
}

void Chip_Chess::SetChipRotate(int rotation)
{
    // The clamp must come before SetChipPosition, which uses m_iRotate as an index into a table of
    // four rows. The position is set again because the offset from the cell depends on the turn.
    m_iRotate = std::min(3, std::max(0, rotation));
    SetChipPosition(m_iMapIndex);
}

void Chip_Chess::SetChipPosition(int mapIndex)
{
    // A rejected index leaves the ship where it was, with its old m_iMapIndex.
    if (!IsMapCell(mapIndex)) {
        eng::log("ERROR::Chip_Chess::SetChipPosition iMapIndex[%d]", mapIndex);
        return;
    }
    const eng::Vec2 p = m_pMap ? m_pMap->getChessPos(mapIndex) : eng::Vec2();
    const eng::Size pitch = m_pMap ? m_pMap->GetCellPitch() : eng::Size();
    const float dx = pitch.width / 2;
    const float dy = pitch.height / 2;
    // The node goes to a corner of the cell, half a pitch away on both axes, and the corner
    // changes with the turn. With a cell at (100, 200) and a pitch of (60, -60), turn 0 gives (70,
    // 230), turn 1 (130, 230) and turn 2 (130, 170).
    static const float kSigns[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    setRotation(90.0f * m_iRotate);
    setPosition(p.x + kSigns[m_iRotate][0] * dx, p.y + kSigns[m_iRotate][1] * dy);
    // Turned back by the same angle, so the button stays upright while the ship turns around it.
    if (m_pRotateBtn)
        m_pRotateBtn->setRotation(-90.0f * m_iRotate);
    m_iMapIndex = mapIndex;
}

eng::Node* Chip_Chess::Panel(int panel) const
{
    return panel == 1 ? m_pPanel1 : panel == 2 ? m_pPanel2 : nullptr;
}

bool Chip_Chess::PanelCorners(int panel, eng::Vec2& a, eng::Vec2& b) const
{
    eng::Node* node = Panel(panel);
    if (!node)
        return false;
    const eng::Size size = node->getContentSize();
    // The turns are multiples of 90 degrees, so two opposite corners describe the whole box. After
    // a turn, a need not be the lower left one; callers therefore take minimums and absolute
    // differences.
    a = node->convertToWorldSpace(eng::Vec2(0, 0));
    b = node->convertToWorldSpace(eng::Vec2(size.width, size.height));
    return true;
}

eng::Size Chip_Chess::GetTouchSize(int panel) const
{
    eng::Vec2 a;
    eng::Vec2 b;
    // A second panel of height 0 counts as no touch area. Panel(2) can be dereferenced here
    // because PanelCorners has already returned true for it.
    if (!PanelCorners(panel, a, b) || (panel == 2 && Panel(2)->getContentSize().height == 0))
        return eng::Size();
    return eng::Size(std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}

eng::Vec2 Chip_Chess::GetTouchPosition(int panel) const
{
    eng::Vec2 a;
    eng::Vec2 b;
    if (!PanelCorners(panel, a, b))
        return eng::Vec2();
    return eng::Vec2(std::min(a.x, b.x), std::min(a.y, b.y));
}

eng::Rect Chip_Chess::GetTouchRect(int panel) const
{
    if (!Panel(panel))
        return eng::Rect();
    eng::Vec2 origin = GetTouchPosition(panel);
    // GetTouchPosition answers in world coordinates; the origin is moved into the parent's space
    // so that it can be compared with points there.
    if (getParent())
        origin = getParent()->convertToNodeSpace(origin);
    const eng::Size size = GetTouchSize(panel);
    return eng::Rect(origin.x, origin.y, size.width, size.height);
}

// World position of the layout's touch_1 marker, or (0, 0) when the marker or the root is missing.
eng::Vec2 Chip_Chess::GetFirstPos() const
{
    eng::Node* first = m_pRoot ? m_pRoot->getChildByName("touch_1") : nullptr;
    return first ? m_pRoot->convertToWorldSpace(first->getPosition()) : eng::Vec2();
}

void Chip_Chess::ShowRotateBtn(bool show)
{
    if (m_pRotateBtn)
        m_pRotateBtn->setVisible(show);
}

bool Chip_Chess::GetRotateBtnShow() const { return m_pRotateBtn && m_pRotateBtn->isVisible(); }

eng::Vec2 Chip_Chess::GetRotateBtnPos() const
{
    if (!m_pRotateBtn || !m_pRotateBtn->getParent())
        return eng::Vec2();
    return m_pRotateBtn->getParent()->convertToWorldSpace(m_pRotateBtn->getPosition());
}

} // namespace ns_battle_ship
