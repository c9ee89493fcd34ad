/*
 * Runs the two boards of a match: board 1 is the own panel, board 0 the other one. The first
 * onEnter with a layout builds the cells, the bottom bar and the touch handling, and RecordBuilt
 * notes that state so that ResetBoards and Park can return to it without building again. Touches
 * are routed by the game state in the shared table info, to placing ships while setting up and to
 * aiming while attacking. Cell effects reach their square through GetCell, and timers are handed
 * to the view.
 */
#include "games/battle_ship/Chip_GameMap.h"

#include <algorithm>
#include <functional>

#include "engine/2d/Director.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouch.h"
#include "engine/events/Touch.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "framework/AudioMgr.h"
#include "games/battle_ship/Chip_Chess.h"
#include "games/battle_ship/Chip_MapCell.h"
#include "games/battle_ship/Chip_MapTitle.h"
#include "games/battle_ship/Chip_TableInfo.h"
#include "scene/QZSpineCache.h"

namespace ns_battle_ship {

namespace {

// The three marker positions of the own panel, shared by every board object.
eng::Vec2 g_Marker[3];

bool IsBoard(int board) { return board == 0 || board == 1; }

} // namespace

Chip_GameMap* Chip_GameMap::create()
{
    auto* map = new Chip_GameMap();
    if (!map->init()) {
        delete map;
        return nullptr;
    }
    map->autorelease();
    return map;
}

Chip_GameMap::Chip_GameMap() { BattleChip::InitAllDef(); }

// getChessPos takes a marker at (0, 0) as not read yet, so zeroing them makes its next call read
// the positions from the own panel again. This affects all boards, since the markers are shared.
void Chip_GameMap::ForgetMarkers()
{
    for (eng::Vec2& marker : g_Marker)
        marker = eng::Vec2();
}

Chip_TableInfo* Chip_GameMap::Table() const { return Chip_TableInfo::sharedChessTableInfo(); }

bool Chip_GameMap::init()
{
    if (!eng::Node::init())
        return false;
    // A missing layout does not make init fail. The map then exists without panels or cells, and
    // onEnter returns before it builds anything.
    m_pRoot = eng::LayoutLoader::createNode(kLayout);
    if (m_pRoot) {
        addChild(m_pRoot);
        // Debug buttons of the layout: never shown.
        for (const char* name : {"Button_1", "Button_2"})
            m_pRoot->removeChildByName(name);
    }
    return true;
}

// A null view is ignored and the old one stays. Cells that are not built yet get the view from
// BuildCells, so it can be set before or after the map enters the scene.
void Chip_GameMap::SetTarget(Chip_GameMapCallBack* view)
{
    if (!view)
        return;
    m_pView = view;
    // Built boards handed to another view: their cells ask the new one.
    for (Chip_MapCell* (&board)[kMapCells] : m_pMapCell)
        for (Chip_MapCell* cell : board) {
            if (!cell)
                continue;
            cell->SetTarget(view, this);
            // The overlay is a Chip_MapCell of its own with its own target, so it has to be told
            // separately.
            if (Chip_MapCell* overlay = cell->GetOverlay())
                overlay->SetTarget(view, this);
        }
}

void Chip_GameMap::onEnter()
{
    eng::Node::onEnter();
    // Node::onEnter has just resumed the nodes, so a map parked while off the scene must be paused
    // again here, after that call.
    if (m_bParked)
        HoldBoardsStill(true);
    // The node can enter the scene many times, but the boards are built once. Without a layout
    // m_bBuilt stays false, which also keeps ResetBoards from doing anything.
    if (m_bBuilt || !m_pRoot)
        return;
    m_bBuilt = true;
    // The panels must be known before BuildCells runs: both boards take their cell positions from
    // markers in the own panel.
    m_pTouchPanel = m_pRoot->getChildByName("Panel");
    m_pSelfPanel = m_pRoot->getChildByName("Panel_1");
    m_pOtherPanel = m_pRoot->getChildByName("Panel_0");
    BuildBottomBar();
    BuildCells(m_pSelfPanel, 1);
    BuildCells(m_pOtherPanel, 0);
    m_pEffects = eng::Node::create();
    addChild(m_pEffects, 20);
    // Must follow the last permanent child. Whatever is added to this node or to the two panels
    // after this call counts as added during play, and ResetBoards removes it.
    RecordBuilt();
    // Cells 1 and 2 are neighbours in a row, and cell 11 lies one row of ten after cell 1. The
    // differences keep their sign, so the height is negative when later rows lie lower; Chip_Chess
    // relies on that sign for its offsets.
    m_CellPitch = eng::Size(getChessPos(2).x - getChessPos(1).x, getChessPos(11).y - getChessPos(1).y);
    if (!m_pTouchPanel)
        return;
    m_pListener = eng::EventListenerTouchOneByOne::create();
    // The listener leaves touches to other listeners too, even those onTouchBegan accepts.
    m_pListener->setSwallowTouches(false);
    m_pListener->onTouchBegan = [this](eng::Touch* t, eng::Event* e) { return onTouchBegan(t, e); };
    m_pListener->onTouchMoved = [this](eng::Touch* t, eng::Event* e) { onTouchMoved(t, e); };
    m_pListener->onTouchEnded = [this](eng::Touch* t, eng::Event* e) { onTouchEnded(t, e); };
    m_pListener->onTouchCancelled = [this](eng::Touch* t, eng::Event* e) { onTouchCancelled(t, e); };
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_pListener,
                                                                                               m_pTouchPanel);
}

// Notes two things: which children belong to the built boards, and how the nodes that change
// during play looked. It holds plain pointers to them, so built nodes must not be removed during
// play, or ResetBoards would touch dead ones.
void Chip_GameMap::RecordBuilt()
{
    for (eng::Node* parent : {static_cast<eng::Node*>(this), m_pSelfPanel, m_pOtherPanel})
        if (parent)
            for (eng::Node* child : parent->getChildren())
                m_vcBuiltChildren.push_back(child);
    // Sorted: a reset looks every child of the panels up among them.
    std::sort(m_vcBuiltChildren.begin(), m_vcBuiltChildren.end(), std::less<eng::Node*>());
    std::vector<eng::Node*> looks;
    for (eng::Node* panel : {m_pSelfPanel, m_pOtherPanel})
        if (panel)
            for (const char* name : {"panel_light", "panel_mask"})
                looks.push_back(panel->getChildByName(name));
    for (eng::ui::Button* button : {m_pBoom1, m_pBoom4, m_pBoom9})
        if (button) {
            looks.push_back(button->getChildByName("img_select"));
            looks.push_back(button->getChildByName("txt_num"));
            if (auto* text = dynamic_cast<eng::ui::Text*>(button->getChildByName("txt_num")))
                m_vcBuiltTexts.emplace_back(text, text->getString());
        }
    for (eng::Node** holders : {m_pBoom1Holders, m_pBoom4Holders, m_pBoom9Holders})
        for (int i = 0; i < 3; ++i)
            if (holders[i]) {
                // The select sprite is also among the holder's children, so it is recorded twice.
                // Both entries hold the same values, and restoring it twice changes nothing.
                looks.push_back(holders[i]->getChildByName("select"));
                for (eng::Node* child : holders[i]->getChildren())
                    looks.push_back(child);
            }
    looks.push_back(getChildByName("pBottomLayer"));
    // Lookups by name may have put null into the list; they are dropped here so that ResetBoards
    // can use the entries untested.
    for (eng::Node* node : looks)
        if (node)
            m_vcBuiltLooks.push_back({node, node->isVisible(), node->getOpacity(), node->getLocalZOrder()});
    if (m_pPurseNum)
        m_vcBuiltTexts.emplace_back(m_pPurseNum, m_pPurseNum->getString());
}

void Chip_GameMap::DropAdded(eng::Node* parent)
{
    if (!parent)
        return;
    // Collected first and removed afterwards, because removing a child changes the list the loop
    // walks through. The search must use the same ordering as the sort in RecordBuilt.
    std::vector<eng::Node*> added;
    for (eng::Node* child : parent->getChildren())
        if (!std::binary_search(m_vcBuiltChildren.begin(), m_vcBuiltChildren.end(), child, std::less<eng::Node*>()))
            added.push_back(child);
    for (eng::Node* child : added)
        child->removeFromParent();
}

// Returns a built map to the state RecordBuilt saw: added nodes go, cells reset themselves, looks
// and texts are restored, and the selection and touch state is cleared. It does nothing before the
// build.
void Chip_GameMap::ResetBoards()
{
    if (!m_bBuilt)
        return;
    stopAllActions();
    for (eng::Node* parent : {static_cast<eng::Node*>(this), m_pSelfPanel, m_pOtherPanel})
        DropAdded(parent);
    if (m_pEffects)
        m_pEffects->removeAllChildren();
    for (auto& board : m_pMapCell)
        for (Chip_MapCell* cell : board)
            if (cell)
                cell->ResetCell();
    for (const BuiltLook& look : m_vcBuiltLooks) {
        // A panel light may be running the endless fade of ShowPanelLight. It is stopped before
        // the opacity is restored, or the fade would overwrite the value.
        look.node->stopAllActions();
        look.node->setVisible(look.visible);
        if (look.node->getOpacity() != look.opacity)
            look.node->setOpacity(look.opacity);
        look.node->setLocalZOrder(look.zOrder);
    }
    for (const auto& [text, string] : m_vcBuiltTexts)
        text->setString(string);
    m_vcSelfChess.clear();
    m_vcOtherChess.clear();
    m_vcPropIcons.clear();
    m_pSelectChess = nullptr;
    // DropAdded has removed a title that was added after the build. The pointer must go too, or
    // the next AddTitleStatusNode would call into a node that may be gone.
    m_pTitle = nullptr;
    m_iSelectIndex = -1;
    m_iNowLastMoveMapIndex = -1;
    m_iNowSelectBoomType = -1;
    m_TouchOffset = eng::Vec2();
    m_lTouchStart = 0;
}

// Takes the map out of use without destroying it, or brings it back. Repeating the current state
// does nothing, so a second Park(true) does not reset the boards again.
void Chip_GameMap::Park(bool park)
{
    if (park == m_bParked)
        return;
    // The reset comes before the pause: HoldBoardsStill skips the contents of the squares and
    // counts on their being back as built.
    if (park)
        ResetBoards();
    m_bParked = park;
    setVisible(!park);
    if (m_pListener)
        m_pListener->setEnabled(!park);
    // Off the scene every node is paused already, and entering it resumes them.
    if (isRunning())
        HoldBoardsStill(park);
}

// Pauses (or resumes) the node's schedules, actions and listeners and those of all its
// descendants, a widget's own renderers too: what leaving (entering) the scene does to them.
void Chip_GameMap::HoldStill(eng::Node* node, bool still)
{
    if (still)
        node->pause();
    else
        node->resume();
    for (eng::Node* child : node->getChildren())
        HoldStill(child, still);
    if (auto* widget = dynamic_cast<eng::ui::Widget*>(node))
        for (eng::Node* child : widget->getProtectedChildren())
            HoldStill(child, still);
}

// HoldStill of the boards. A square (or its overlay) back as built (ResetCell) runs nothing below
// it: only the square itself is held there, not the thousands of nodes of the squares' layouts.
void Chip_GameMap::HoldBoardsStill(bool still)
{
    if (still)
        pause();
    else
        resume();
    for (eng::Node* child : getChildren()) {
        // The two panels hang below m_pRoot, so just that branch is walked by hand down to the
        // squares; other children, such as the effects node, are held with all they contain.
        if (child != m_pRoot) {
            HoldStill(child, still);
            continue;
        }
        still ? child->pause() : child->resume();
        for (eng::Node* part : child->getChildren()) {
            if (part != m_pSelfPanel && part != m_pOtherPanel) {
                HoldStill(part, still);
                continue;
            }
            still ? part->pause() : part->resume();
            for (eng::Node* square : part->getChildren()) {
                if (dynamic_cast<Chip_MapCell*>(square))
                    still ? square->pause() : square->resume();
                else
                    HoldStill(square, still);
            }
        }
    }
}

// Without the bottom layout the method returns early and the button and purse pointers stay null,
// which is why their users test them.
void Chip_GameMap::BuildBottomBar()
{
    eng::Node* bottom = eng::LayoutLoader::createNode(kBottomLayout);
    if (!bottom)
        return;
    bottom->setName("pBottomLayer");
    addChild(bottom);
    bottom->setPosition(0, -631);
    m_pBoom1 = dynamic_cast<eng::ui::Button*>(bottom->getChildByName("btn_boom1"));
    m_pBoom4 = dynamic_cast<eng::ui::Button*>(bottom->getChildByName("btn_boom4"));
    m_pBoom9 = dynamic_cast<eng::ui::Button*>(bottom->getChildByName("btn_boom9"));
    if (auto* purse = dynamic_cast<eng::ui::Widget*>(bottom->getChildByName("sp_goldbg"))) {
        // From here on the widget is found as qiandai, no longer by its layout name.
        purse->setName("qiandai");
        if (eng::spine::SkeletonAnimation* light = QZSpineCache::GetInstance()->getSpine(Chip_MapCell::kEffect)) {
            const eng::Size size = purse->getContentSize();
            light->setPosition(size.width / 2 + 2, size.height / 2 + 32);
            purse->addChild(light);
            light->setAnimation(0, "jinbi_light", true);
        }
        m_pPurseNum = dynamic_cast<eng::ui::Text*>(purse->getChildByName("txt_num"));
        purse->addClickEventListener([this](eng::Ref* sender) {
            if (m_pView)
                m_pView->onTouchBtn(sender);
        });
    }
    BuildWeaponButton(m_pBoom4, "battleship_game_tools_03.png", eng::Vec2(58, 41), true, m_pBoom4Holders, m_pBoom4Icons);
    BuildWeaponButton(m_pBoom9, "battleship_game_tools_02.png", eng::Vec2(58, 42), false, m_pBoom9Holders, m_pBoom9Icons);
    // The icons of this button are not kept in a member; the array just fills the parameter, and
    // the holders keep the icons as children.
    eng::Node* plainIcons[3] = {};
    BuildWeaponButton(m_pBoom1, "battleship_game_tools_01.png", eng::Vec2(58, 42), true, m_pBoom1Holders, plainIcons);
    const std::pair<eng::ui::Button*, int> clicks[] = {{m_pBoom1, E_PROP_BOOM1}, {m_pBoom4, E_PROP_DAODAN4},
                                                       {m_pBoom9, E_PROP_LEIDA9}};
    for (const auto& [button, weapon] : clicks) {
        if (!button)
            continue;
        // Copied into a plain variable because a lambda cannot capture a structured binding before
        // C++20.
        const int prop = weapon;
        button->addClickEventListener([this, prop](eng::Ref*) {
            AudioMgr::getInstance()->playButton(0);
            SelectProp(prop);
        });
    }
}

// Fills three holders with an icon and a hidden selection mark and hands them to the button
// together. The offset counts back from the button's width and height: for a button 100 wide, an
// offset of 58 puts the icon at x = 42. A null button leaves both arrays untouched.
void Chip_GameMap::BuildWeaponButton(eng::ui::Button* button, const char* picture, const eng::Vec2& offset, bool sized,
                                     eng::Node** holders, eng::Node** icons)
{
    if (!button)
        return;
    const eng::Size size = button->getContentSize();
    for (int i = 0; i < 3; ++i) {
        holders[i] = eng::Node::create();
        auto* icon = eng::ui::ImageView::create();
        icon->loadTexture(picture, eng::ui::Widget::TextureResType::PLIST);
        icon->setPosition(size.width - offset.x, size.height - offset.y);
        if (sized) {
            // With the adaptation on, the widget would take the size of its picture, so it is
            // switched off before the fixed size is set. After the scale of 0.3 the icon measures
            // 19.8 by 21.
            icon->ignoreContentAdaptWithSize(false);
            icon->setContentSize(eng::Size(66, 70));
        }
        icon->setScale(0.3f);
        holders[i]->addChild(icon);
        icons[i] = icon;
        eng::Sprite* select = eng::Sprite::createWithSpriteFrameName("battleship_game_tools_selected.png");
        if (!select)
            select = eng::Sprite::create();
        select->setName("select");
        select->setVisible(false);
        select->setPosition(size.width - 55, size.height - 42);
        // The negative z-order draws the mark behind the icon in the same holder.
        holders[i]->addChild(select, -1);
    }
    button->AddExtraImgAboveBtn(holders[0], holders[1], holders[2]);
}

void Chip_GameMap::BuildCells(eng::Node* panel, int board)
{
    if (!panel)
        return;
    for (int i = 0; i < kMapCells; ++i) {
        Chip_MapCell* cell = Chip_MapCell::create();
        cell->SetTarget(m_pView, this);
        // The tag carries the cell's index on its board, the same number that getChessPos and
        // GetCell take.
        cell->setTag(i);
        cell->setPosition(getChessPos(i));
        panel->addChild(cell);
        cell->AddOneAni();
        m_pMapCell[board][i] = cell;
    }
}

// Position of a cell in panel coordinates, the same for both boards. Marker 2 is cell 0; markers 0
// and 1 lie nine columns apart, and markers 2 and 0 six rows apart. With markers 0, 1 and 2 at
// (30, 40), (570, 40) and (30, 400), index 23 is column 3, row 2: x = 30 + 540 / 9 * 3 = 210, y =
// 400 - 360 / 6 * 2 = 280.
eng::Vec2 Chip_GameMap::getChessPos(int mapIndex)
{
    // The panel is read again as long as one of the markers is zero. If all are zero and there is
    // no own panel, every index yields (0, 0).
    const bool unread = g_Marker[0] == eng::Vec2() || g_Marker[1] == eng::Vec2() || g_Marker[2] == eng::Vec2();
    if (unread && m_pSelfPanel) {
        for (int i = 0; i < 3; ++i)
            if (eng::Node* marker = m_pSelfPanel->getChildByName("Node_" + std::to_string(i)))
                g_Marker[i] = marker->getPosition();
    }
    const int column = mapIndex % kMapColumns;
    const int row = mapIndex / kMapColumns;
    return eng::Vec2(g_Marker[2].x + (g_Marker[1].x - g_Marker[0].x) / 9 * column,
                     g_Marker[2].y + (g_Marker[0].y - g_Marker[2].y) / 6 * row);
}

eng::Vec2 Chip_GameMap::getChessGlobalPos(int mapIndex, int board)
{
    // The local position does not depend on the board; the panel chosen here makes the difference.
    // Without that panel the local position is returned unchanged.
    eng::Node* panel = board == 1 ? m_pSelfPanel : m_pOtherPanel;
    const eng::Vec2 local = getChessPos(mapIndex);
    return panel ? panel->convertToWorldSpace(local) : local;
}

// Null for a board other than 0 or 1, for an index off the map, and for a cell not built yet, so
// callers need no range checks of their own but must test the result.
Chip_MapCell* Chip_GameMap::GetCell(int board, int mapIndex) const
{
    return IsBoard(board) && IsMapCell(mapIndex) ? m_pMapCell[board][mapIndex] : nullptr;
}

// Both child nodes must exist; ShowNowPlayerMap checks that before it calls. The mask (10) is
// drawn above the light (2).
void Chip_GameMap::ShowPanelLight(eng::Node* panel, bool light, bool mask)
{
    eng::Node* lightNode = panel->getChildByName("panel_light");
    eng::Node* maskNode = panel->getChildByName("panel_mask");
    maskNode->setVisible(mask);
    maskNode->setLocalZOrder(10);
    lightNode->setVisible(light);
    lightNode->setLocalZOrder(2);
    // Stopping the old fade first keeps repeated calls from stacking several endless fades on one
    // light.
    lightNode->stopAllActions();
    lightNode->setOpacity(255);
    // An unlit board's light waits opaque; lighting it again starts the fade from there.
    if (light)
        lightNode->runAction(eng::RepeatForever::create(
            eng::Sequence::create(eng::FadeOut::create(0.5f), eng::FadeIn::create(0.5f))));
}

void Chip_GameMap::ShowNowPlayerMap(int seat)
{
    if (!m_pSelfPanel || !m_pOtherPanel)
        return;
    // Both panels are checked before either is changed, so a missing node cannot leave one board
    // switched and the other not.
    for (eng::Node* panel : {m_pSelfPanel, m_pOtherPanel})
        if (!panel->getChildByName("panel_light") || !panel->getChildByName("panel_mask"))
            return;
    // The lit board is the one opposite the seat: seat 1 lights the other panel and masks the own
    // one, seat 0 does the reverse. A different seat number turns off both lights and both masks.
    ShowPanelLight(m_pOtherPanel, seat == 1, seat == 0);
    ShowPanelLight(m_pSelfPanel, seat == 0, seat == 1);
}

void Chip_GameMap::ShowMapCellNull(int board, int mapIndex)
{
    if (Chip_MapCell* cell = GetCell(board, mapIndex))
        cell->ShowHalfOpacity(0);
}

void Chip_GameMap::ShowMapCellFire(int board, int mapIndex)
{
    if (Chip_MapCell* cell = GetCell(board, mapIndex))
        cell->ShowBoom(0);
}

void Chip_GameMap::ShowMapWaring(int board, int mapIndex)
{
    if (Chip_MapCell* cell = GetCell(board, mapIndex))
        cell->ShowWaring(0);
}

void Chip_GameMap::ShowMapSNull(int board, int mapIndex)
{
    if (Chip_MapCell* cell = GetCell(board, mapIndex))
        cell->ShowSNull(0);
}

// Clears the red and green marks on both boards, while ClearSelectMap does so on board 0 alone.
void Chip_GameMap::ResetMapCell()
{
    for (auto& board : m_pMapCell)
        for (Chip_MapCell* cell : board)
            if (cell) {
                cell->ShowRed(false);
                cell->ShowGreen(false);
            }
}

void Chip_GameMap::ShowBottomBtn(bool show)
{
    if (eng::Node* bottom = getChildByName("pBottomLayer"))
        bottom->setVisible(show);
}

void Chip_GameMap::SetBaseNum(const std::string& text)
{
    eng::log("SetBaseNum->%s", text.c_str());
    if (m_pPurseNum)
        m_pPurseNum->setString(text);
}

// The map has no clock of its own: without a view, timers are neither started nor stopped.
void Chip_GameMap::SetTimer(int id, float seconds, int repeat)
{
    if (m_pView)
        m_pView->SetTimer(id, seconds, repeat);
}

void Chip_GameMap::KillTimer(int id)
{
    if (m_pView)
        m_pView->KillTimer(id);
}

void Chip_GameMap::KillAllTimer()
{
    if (m_pView)
        m_pView->KillAllTimer();
}

// Replaces an earlier title, so there is at most one. The new title gets its view and map before
// AddMiniChip is called on it.
void Chip_GameMap::AddTitleStatusNode()
{
    if (m_pTitle)
        m_pTitle->removeFromParent();
    m_pTitle = Chip_MapTitle::create();
    addChild(m_pTitle);
    m_pTitle->SetTarget(m_pView, this);
    m_pTitle->setPosition(eng::Vec2(0, 565));
    m_pTitle->AddMiniChip();
}

void Chip_GameMap::UpdateMiniChip()
{
    if (m_pTitle)
        m_pTitle->UpdateMiniChip();
}

// The handled timers are killed before their work is done, so they fire once even if they were set
// to repeat. Unknown ids are ignored and keep running.
void Chip_GameMap::OnTimer(int id)
{
    switch (id) {
    case TIMER_PROP_NUM:
        KillTimer(id);
        UpdatePropNum();
        break;
    case TIMER_TITLE:
        KillTimer(id);
        UpdateMiniChip();
        break;
    case TIMER_SINK_SOUND:
        KillTimer(id);
        AudioMgr::getInstance()->playEffect("ship_boom.mp3", false);
        break;
    case TIMER_BOX_SOUND:
        KillTimer(id);
        AudioMgr::getInstance()->playEffect("ship_box.mp3", false);
        break;
    default: break;
    }
}

// Logs the cID values of one board, a line for each row; row 2 starts at entry 20. The format
// string is written for exactly ten columns.
void Chip_GameMap::PrintChess(const char* label, int board)
{
    if (!IsBoard(board))
        return;
    eng::log("-----------------------------[%s]-----iPlayer[%d]------------------------------------", label, board);
    Chip_TableInfo* table = Table();
    for (int row = 0; row < kMapRows; ++row) {
        const Chip_MapCellInfo* c = &table->m_MapCellInfo[board][row * kMapColumns];
        eng::log("[%d][%d][%d][%d][%d][%d][%d][%d][%d][%d]", c[0].cID, c[1].cID, c[2].cID, c[3].cID, c[4].cID,
                 c[5].cID, c[6].cID, c[7].cID, c[8].cID, c[9].cID);
    }
}

Chip_Chess* Chip_GameMap::FindSelfChess(int id) const
{
    for (Chip_Chess* chess : m_vcSelfChess)
        if (chess->GetChipID() == id)
            return chess;
    return nullptr;
}

// Finds the visible cell that contains a point given in panel coordinates, or null. The board is
// used as an index unchecked, so it must be 0 or 1. Where cells overlap, the lowest index wins.
Chip_MapCell* Chip_GameMap::CellUnder(int board, const eng::Vec2& panelPoint) const
{
    for (int i = 0; i < kMapCells; ++i) {
        Chip_MapCell* cell = m_pMapCell[board][i];
        if (!cell || !cell->isVisible())
            continue;
        const eng::Size size = cell->GetCellSize();
        const eng::Vec2 centre = cell->getPosition() + cell->GetCellPanelPosition();
        // The rectangle is built around the centre: a cell of 60 by 60 centred at (100, 200)
        // starts at (70, 170).
        const eng::Rect rect(centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height);
        if (rect.containsPoint(panelPoint))
            return cell;
    }
    return nullptr;
}

void Chip_GameMap::ShowZeroOwnCells()
{
    for (Chip_MapCell* cell : m_pMapCell[1])
        if (cell)
            cell->ShowZero(0);
}

// While ships are being set, the selected one goes back to cell m_iSelectIndex, both on the screen
// and in the table's own record, so that the two agree. ClearSelectMap has to come last, because
// it sets that index to -1.
void Chip_GameMap::CancelAllTouch(bool)
{
    Chip_TableInfo* table = Table();
    if (table->m_iGameState == CHIP_STATE_ATTACK) {
        ClearAimMarks();
    } else if (table->m_iGameState == CHIP_STATE_SETTING && m_pSelectChess && IsMapCell(m_iSelectIndex)) {
        m_pSelectChess->SetChipPosition(m_iSelectIndex);
        if (BattleChip* chip = table->FindSelfChip(m_pSelectChess->GetChipID()))
            chip->SetFirstIndex(m_iSelectIndex);
    }
    ClearSelectMap();
}

void Chip_GameMap::ClearSelectMap()
{
    eng::log("ClearSelectMap----------");
    m_iSelectIndex = -1;
    // Several frames may carry this name, so the search repeats until none is left.
    if (m_pOtherPanel)
        while (eng::Node* frame = m_pOtherPanel->getChildByName("SelectCellKuang"))
            frame->removeFromParent();
    for (Chip_MapCell* cell : m_pMapCell[0])
        if (cell) {
            cell->ShowRed(false);
            cell->ShowGreen(false);
        }
}

// Returning false means that no move, end or cancel follows for this touch. The tip is removed
// before the table state is checked, so it goes away even when the touch is then refused.
bool Chip_GameMap::onTouchBegan(eng::Touch* touch, eng::Event*)
{
    // Touches with another id are refused, so a second finger cannot disturb a ship or an aim in
    // progress.
    if (touch->getId() != 0)
        return false;
    removeChildByName("m_pNodeTip");
    Chip_TableInfo* table = Table();
    if (table->m_iTableState == QZA_TableInfo::TABLE_WATCHING || table->m_iTableState == QZA_TableInfo::TABLE_MATCHED)
        return false;
    HideAllGuide();
    if (!m_pTouchPanel)
        return false;
    const eng::Vec2 origin = m_pTouchPanel->convertToWorldSpace(eng::Vec2());
    const eng::Size size = m_pTouchPanel->getContentSize();
    // The accepted area starts at the panel's origin and is twice as high as the panel: with a
    // height of 500 it reaches up to 1000.
    if (!eng::Rect(origin.x, origin.y, size.width, size.height * 2).containsPoint(touch->getLocation()))
        return false;
    if (table->m_iTurnPos != 1)
        return false;
    // Forgets the cell of the previous touch and notes the start time before either handler below
    // begins its work.
    m_iNowLastMoveMapIndex = -1;
    m_lTouchStart = CardRule::GetNowTime_MilliSecond_Phone();
    HideAllRoteteBtn();
    if (table->m_iGameState == CHIP_STATE_SETTING)
        PlaceBegan(touch->getLocation());
    else if (table->m_iGameState == CHIP_STATE_ATTACK)
        return AimBegan(touch->getLocation());
    return true;
}

void Chip_GameMap::onTouchMoved(eng::Touch* touch, eng::Event*)
{
    if (touch->getId() != 0)
        return;
    // The state is read anew at each event, not remembered from the start of the touch, so a touch
    // that began while setting ends as an aim if the attack has started meanwhile.
    const int state = Table()->m_iGameState;
    if (state == CHIP_STATE_SETTING)
        PlaceMoved(touch->getLocation());
    else if (state == CHIP_STATE_ATTACK)
        AimMoved(touch->getLocation());
}

void Chip_GameMap::onTouchEnded(eng::Touch* touch, eng::Event*)
{
    if (touch->getId() != 0) {
        eng::log("onTouchEnded::touch ::getID[%d]", touch->getId());
        return;
    }
    const int state = Table()->m_iGameState;
    if (state == CHIP_STATE_ATTACK)
        AimEnded(touch->getLocation());
    else if (state == CHIP_STATE_SETTING)
        PlaceEnded();
}

void Chip_GameMap::onTouchCancelled(eng::Touch* touch, eng::Event*)
{
    if (touch->getId() != 0)
        return;
    const int state = Table()->m_iGameState;
    if (state == CHIP_STATE_ATTACK) {
        CancelAllTouch(false);
    } else if (state == CHIP_STATE_SETTING) {
        // The selected ship is let go last, because CancelAllTouch needs it to put the ship back
        // on its cell.
        ShowZeroOwnCells();
        CancelAllTouch(false);
        m_pSelectChess = nullptr;
    }
}

} // namespace ns_battle_ship
