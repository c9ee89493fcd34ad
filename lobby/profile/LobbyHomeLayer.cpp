/*
 * Runs a window with two top tabs, profile and decorations, each with a sub-row of buttons that
 * slides like an accordion. onEnter builds the content layers, wires the buttons and then selects
 * the first tab through the same handlers that clicks use. A null sender marks such a call from
 * code, which plays no sound and does not animate. ApplyVisibility works out which layer shows
 * from the current top tab and profile sub-tab. The decorations layer is reached only through the
 * hooks in s_decorateTab.
 */
#include "lobby/profile/LobbyHomeLayer.h"

#include <string>

#include "backend/HttpMgr.h"
#include "backend/UserInfoModel.h"
#include "engine/2d/Label.h"
#include "engine/2d/actions/MoveActions.h"
#include "engine/ui/Button.h"
#include "framework/AudioMgr.h"
#include "lobby/profile/LobbyGameHistoryLayer.h"
#include "lobby/profile/LobbyPerson.h"
#include "lobby/shell/LobbyLog.h"
#include "scene/QZ_CommonRedPoint.h"

namespace {
const eng::Color3B kTopChosen(141, 47, 13);
const eng::Color3B kTopOther(84, 67, 168);
const eng::Color3B kSubChosen(255, 255, 255);
const eng::Color3B kSubOther(109, 91, 201);

eng::ui::Button* buttonOf(eng::Node* parent, const std::string& name)
{
    return parent ? dynamic_cast<eng::ui::Button*>(parent->getChildByName(name)) : nullptr;
}

// The sub-row under a top-tab button ("layoutBtns"/"node").
eng::Node* subRowOf(eng::Node* top)
{
    // Null is passed along at each step, so a missing button or holder simply yields no row.
    eng::Node* holder = top ? top->getChildByName("layoutBtns") : nullptr;
    return holder ? holder->getChildByName("node") : nullptr;
}

void behaviourLog(const char* name, int type, int value)
{
    HttpMgr::getInstance()->SendBehaviourLog(name, type, 999, value, 0, "", "", "", "", "", true);
}
} // namespace

// Shared by all windows. The create hook is read in onEnter, so it has to be set before a window
// is entered; the other two are looked up at each use. An empty hook is skipped.
LobbyHomeLayer::DecorateTab LobbyHomeLayer::s_decorateTab;

LobbyHomeLayer::LobbyHomeLayer() : BasePopView(true)
{
    init();
    loadCsb(kLayout);
}

LobbyHomeLayer* LobbyHomeLayer::create(int tab)
{
    auto* window = new LobbyHomeLayer();
    window->autorelease();
    // Only stored here; it is applied at the end of onEnter, once the buttons and layers exist.
    window->m_iInitialTab = tab;
    return window;
}

LobbyHomeLayer::~LobbyHomeLayer() = default;

void LobbyHomeLayer::FormatLog(const std::string& text) { LobbyFormatLog("views", GetLogClassName(), text); }

void LobbyHomeLayer::AddContent(eng::Node* layer, bool visible)
{
    // Accepting null lets onEnter pass the decorations layer on without checking whether a hook
    // made one.
    if (!layer || !m_pRootNode)
        return;
    layer->setVisible(visible);
    const eng::Size size = getContentSize();
    // Moves the layer back by half the window's size, which centres a layer of the same size on
    // the root's origin: a 1280 by 720 window gives (-640, -360).
    layer->setPosition(eng::Vec2(-size.width / 2, -size.height / 2));
    m_pRootNode->addChild(layer);
}

void LobbyHomeLayer::onEnter()
{
    FormatLog("onEnter");
    BasePopView::onEnter(static_cast<ViewData*>(nullptr));
    // onEnter runs again if the window is re-attached to a scene; m_pPerson being set stops a
    // second set of layers, listeners and dots from being added.
    if (!m_pRootNode || m_pPerson)
        return;
    m_pPerson = LobbyPerson::create();
    AddContent(m_pPerson, false);
    m_pHistory = LobbyGameHistoryLayer::create();
    AddContent(m_pHistory, true);
    m_pDecorate = s_decorateTab.create ? s_decorateTab.create() : nullptr;
    AddContent(m_pDecorate, false);

    eng::Node* column = m_pRootNode->getChildByName("nodeTab");
    eng::ui::Button* profile = buttonOf(column, "btnProfile");
    m_pDecorateButton = buttonOf(column, "btnDecorate");
    m_pProfileRow = subRowOf(profile);
    m_pDecorateRow = subRowOf(m_pDecorateButton);
    m_pProfileMarker = m_pProfileRow ? m_pProfileRow->getChildByName("sprSelect") : nullptr;
    m_pDecorateMarker = m_pDecorateRow ? m_pDecorateRow->getChildByName("sprSelect") : nullptr;
    const bool newCard = UserInfoModel::getInstance()->IfHaveNewPropCard();

    // The top tabs are wired in tab order, because OnClickTab takes a button's place in
    // m_vcTopButtons as its tab number.
    WireTopTab(profile, 0);
    for (int i = 0; i < 2; ++i)
        if (eng::ui::Button* sub = buttonOf(m_pProfileRow, "btn" + std::to_string(i))) {
            sub->setZoomScale(0);
            // The index is captured by value, so each listener keeps its own number after the loop
            // has moved on.
            sub->addClickEventListener([this, i](eng::Ref* sender) { OnClickTabProfile(sender, i); });
            m_vcProfileButtons.push_back(sub);
        }
    WireTopTab(m_pDecorateButton, 1);
    if (m_pDecorateButton) {
        QZ_CommonRedPoint* dot = QZ_CommonRedPoint::create(kNewCardRedPoint, newCard);
        dot->setPosition(eng::Vec2(174, 77));
        m_pDecorateButton->addChild(dot);
    }
    for (int i = 0; i < 3; ++i)
        if (eng::ui::Button* page = buttonOf(m_pDecorateRow, "btn" + std::to_string(i))) {
            page->setZoomScale(0);
            page->addClickEventListener([this, i](eng::Ref* sender) { OnClickTabDecorate(sender, i); });
            m_vcPageButtons.push_back(page);
        }
    // Buttons that are not found are left out of the list, so only a full set of three guarantees
    // that index 2 exists and is the prop-card page.
    if (m_vcPageButtons.size() == 3) {
        QZ_CommonRedPoint* dot = QZ_CommonRedPoint::create(kNewCardRedPoint, newCard);
        dot->setPosition(eng::Vec2(156, 48));
        m_vcPageButtons[2]->addChild(dot);
    }
    // This picks the page inside the decorations tab only; which top tab is shown is still decided
    // by m_iInitialTab below.
    if (newCard)
        OnClickTabDecorate(nullptr, 2);
    if (eng::ui::Button* close = buttonOf(m_pRootNode, "btnClose"))
        close->addClickEventListener([this](eng::Ref* sender) { OnClickClose(sender); });
    // Comes last because it uses the buttons, rows and layers collected above.
    OnClickTab(nullptr, m_iInitialTab);
}

void LobbyHomeLayer::WireTopTab(eng::ui::Button* top, int tab)
{
    if (!top)
        return;
    // A zoom scale of 0 keeps the button from growing while it is pressed.
    top->setZoomScale(0);
    if (eng::Node* selected = top->getChildByName("sprSelect"))
        selected->setLocalZOrder(-1);
    top->addClickEventListener([this, tab](eng::Ref* sender) { OnClickTab(sender, tab); });
    m_vcTopButtons.push_back(top);
}

void LobbyHomeLayer::onExit()
{
    FormatLog("onExit");
    BasePopView::onExit();
}

void LobbyHomeLayer::OnClickTab(eng::Ref* sender, int tab)
{
    if (sender)
        AudioMgr::getInstance()->playButton(0);
    // A click on the open tab still makes its sound, but saves nothing and restarts no slide.
    if (tab == m_iCurTab)
        return;
    if (sender && tab == 1)
        behaviourLog("decorate_pop", 35, 1);
    // Must run before m_iCurTab changes, since the test is about the tab being left.
    if (m_iCurTab == 0 && m_pPerson && m_pPerson->isSaveSexInfo())
        m_pPerson->SaveSexWin();
    m_iCurTab = tab;
    ApplyVisibility();
    for (std::size_t i = 0; i < m_vcTopButtons.size(); ++i) {
        const bool chosen = static_cast<int>(i) == tab;
        if (eng::Node* selected = m_vcTopButtons[i]->getChildByName("sprSelect"))
            selected->setVisible(chosen);
        m_vcTopButtons[i]->setTitleColor(chosen ? kTopChosen : kTopOther);
    }
    MoveAccordion(sender != nullptr);
}

// The profile sub-tab is kept while the decorations tab is open, so coming back shows the same
// sub-page as before.
void LobbyHomeLayer::ApplyVisibility()
{
    if (m_pPerson)
        m_pPerson->setVisible(m_iCurTab == 0 && m_iProfileSub == 0);
    if (m_pHistory)
        m_pHistory->setVisible(m_iCurTab == 0 && m_iProfileSub == 1);
    if (m_pDecorate)
        m_pDecorate->setVisible(m_iCurTab == 1);
}

void LobbyHomeLayer::MoveAccordion(bool animated)
{
    // A slide still running on a row would go on moving it and spoil the new position, so it is
    // stopped first.
    if (m_pProfileRow)
        m_pProfileRow->stopAllActions();
    if (m_pDecorateRow)
        m_pDecorateRow->stopAllActions();
    const bool profile = m_iCurTab == 0;
    // Going from tab 0 to tab 1 raises the decorations button from -313 to -176, brings its row
    // from 460 to 226 and sends the profile row from 152 to 304.
    MoveNode(m_pDecorateButton, -8, profile ? -313 : -176, animated);
    MoveNode(m_pDecorateRow, 100, profile ? 460 : 226, animated);
    MoveNode(m_pProfileRow, 100, profile ? 152 : 304, animated);
}

void LobbyHomeLayer::MoveNode(eng::Node* node, float x, float y, bool animated)
{
    if (!node)
        return;
    // The unanimated branch serves the first selection from onEnter, which puts the nodes in place
    // at once.
    if (animated)
        node->runAction(eng::MoveTo::create(kSlideSeconds, eng::Vec2(x, y)));
    else
        node->setPosition(eng::Vec2(x, y));
}

// An index that matches no button leaves them all in the unchosen colour.
void LobbyHomeLayer::ColourSubButtons(const std::vector<eng::ui::Button*>& buttons, int chosen)
{
    for (std::size_t i = 0; i < buttons.size(); ++i)
        buttons[i]->setTitleColor(static_cast<int>(i) == chosen ? kSubChosen : kSubOther);
}

void LobbyHomeLayer::OnClickTabProfile(eng::Ref* sender, int index)
{
    if (sender)
        AudioMgr::getInstance()->playButton(0);
    m_iProfileSub = index;
    ColourSubButtons(m_vcProfileButtons, index);
    // The marker takes over only the button's height and keeps its own x; the range check covers
    // buttons the layout did not supply.
    if (m_pProfileMarker && index >= 0 && index < static_cast<int>(m_vcProfileButtons.size()))
        m_pProfileMarker->setPositionY(m_vcProfileButtons[index]->getPositionY());
    ApplyVisibility();
}

// Gives -1 when there is no layer or no currentPage hook. That equals none of the wired pages, so
// clicks then still recolour the buttons and move the marker.
int LobbyHomeLayer::DecoratePage() const
{
    return m_pDecorate && s_decorateTab.currentPage ? s_decorateTab.currentPage(m_pDecorate) : -1;
}

void LobbyHomeLayer::OnClickTabDecorate(eng::Ref* sender, int page)
{
    if (sender)
        AudioMgr::getInstance()->playButton(0);
    // The page is asked from the layer itself and not kept here, so there is no second copy to
    // fall out of step.
    if (page == DecoratePage())
        return;
    if (m_pDecorate && s_decorateTab.changePage)
        s_decorateTab.changePage(m_pDecorate, page);
    ColourSubButtons(m_vcPageButtons, page);
    if (m_pDecorateMarker && page >= 0 && page < static_cast<int>(m_vcPageButtons.size()))
        m_pDecorateMarker->setPositionY(m_vcPageButtons[page]->getPositionY());
}

void LobbyHomeLayer::OnClickClose(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    behaviourLog("userinfo_pop", 10, 0);
    // Asked whichever tab is open. When it holds, the click only calls SaveSexWin and the window
    // stays open; CloseLayer is reached by a click made once isSaveSexInfo is false. The log entry
    // above is sent in both cases.
    if (m_pPerson && m_pPerson->isSaveSexInfo()) {
        m_pPerson->SaveSexWin();
        return;
    }
    CloseLayer(false);
}
