/*
 * Runs a lobby menu that opens and closes by animation and passes its entries on to LobbyLogic.
 * The constructor loads the layout, onEnter wires the buttons and places the entries, and PlayMenu
 * plays the animation and records the state in m_bMenuShown. The menu button toggles that state,
 * ForceShowMenu opens the menu, and a touch on the click area closes it. The timeline is created
 * once, by onEnter or PlayMenu, and released in the destructor.
 */
#include "lobby/shell/LobbyMoreFun.h"

#include <string>

#include "backend/GameConfModel.h"
#include "backend/HttpMgr.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/Timeline.h"
#include "engine/ui/Button.h"
#include "framework/AudioMgr.h"
#include "lobby/shell/LobbyLogic.h"

namespace {
eng::Node* childOf(eng::Node* parent, const char* name) { return parent ? parent->getChildByName(name) : nullptr; }

eng::ui::Button* buttonOf(eng::Node* parent, const char* name)
{
    return dynamic_cast<eng::ui::Button*>(childOf(parent, name));
}

LobbyLogic* logic() { return LobbyLogic::getInstance(); }
} // namespace

LobbyMoreFun::LobbyMoreFun() : BaseView(true)
{
    init();
    loadCsb(kLayout);
}

LobbyMoreFun::~LobbyMoreFun()
{
    if (m_pTimeline)
        m_pTimeline->release();
}

void LobbyMoreFun::onEnter()
{
    BaseView::onEnter(ViewData());
    if (!m_pRootNode)
        return;
    m_pRootNode->setPosition(0, 0);
    if (auto* menu = buttonOf(m_pRootNode, "btnMenu")) {
        menu->setPropagateTouchEvents(false);
        menu->setCoolTime(500);
        menu->addClickEventListener([this](eng::Ref* sender) { ShowMenu(sender); });
    }
    LayOutEntries();
    if (auto* click = dynamic_cast<eng::ui::Widget*>(childOf(m_pRootNode, "NodeClick"))) {
        // The touch that closes the menu still reaches whatever lies beneath this node.
        click->setSwallowTouches(false);
        click->addTouchEventListener(
            [this](eng::Ref* sender, eng::ui::Widget::TouchEventType type) { OnTouch(sender, type); });
    }
    if (!m_pTimeline) {
        m_pTimeline = eng::LayoutLoader::createTimeline(kLayout);
        if (m_pTimeline) {
            // The pointer is kept in a member beyond this call, so it needs its own reference; the
            // destructor gives it back.
            m_pTimeline->retain();
            m_pRootNode->runAction(m_pTimeline);
        }
    }
}

void LobbyMoreFun::onExit() { BaseView::onExit(); }

void LobbyMoreFun::LayOutEntries()
{
    eng::Node* panel = childOf(childOf(m_pRootNode, "NodeClip"), "imgBG");
    if (!panel)
        return;
    const bool redeem = GameConfModel::getInstance()->GetGameConfFlag(0) != 0;
    const int entries = redeem ? 5 : 4;
    panel->setContentSize(eng::Size(66, kEntryStep * static_cast<float>(entries) + 77));
    const struct {
        const char* name;
        void (LobbyMoreFun::*handler)(eng::Ref*);
    } buttons[] = {
        {"btnExit", &LobbyMoreFun::onBtnExitClick},       {"btnHelp", &LobbyMoreFun::onBtnHelpClick},
        {"btnCDKey", &LobbyMoreFun::OnClickCD},           {"btnAccount", &LobbyMoreFun::onBtnAccountClick},
        {"btnSetting", &LobbyMoreFun::onBtnSettingClick},
    };
    // y moves on only for shown entries, so a hidden btnCDKey leaves no gap: btnAccount then sits
    // at 38 + 2 * kEntryStep instead of 38 + 3 * kEntryStep.
    float y = 38;
    for (const auto& entry : buttons) {
        eng::ui::Button* button = buttonOf(panel, entry.name);
        const bool shown = redeem || entry.handler != &LobbyMoreFun::OnClickCD;
        if (!button)
            continue;
        button->setVisible(shown);
        // Copied to a local so the lambda captures the value; the buttons array is gone once this
        // method returns.
        const auto handler = entry.handler;
        button->addClickEventListener([this, handler](eng::Ref* sender) { (this->*handler)(sender); });
        if (!shown)
            continue;
        button->setPositionY(y);
        y += kEntryStep;
    }
    for (int i = 0;; ++i) {
        eng::Node* line = childOf(panel, ("line" + std::to_string(i)).c_str());
        if (!line)
            break;
        // One line between neighbours: five entries show line0 to line3, four show line0 to line2.
        // The loop ends at the first missing number, so the names must run without a gap.
        line->setVisible(i <= entries - 2);
    }
}

void LobbyMoreFun::PlayMenu(bool open)
{
    // Covers a call that comes before onEnter has created the timeline.
    if (!m_pTimeline && m_pRootNode) {
        m_pTimeline = eng::LayoutLoader::createTimeline(kLayout);
        if (m_pTimeline) {
            m_pTimeline->retain();
            m_pRootNode->runAction(m_pTimeline);
        }
    }
    if (m_pTimeline)
        m_pTimeline->play(open ? "appear" : "disappear", false);
    // Set even when there is no timeline, so the toggle in ShowMenu keeps alternating.
    m_bMenuShown = open;
}

void LobbyMoreFun::ShowMenu(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    PlayMenu(!m_bMenuShown);
}

void LobbyMoreFun::ForceShowMenu() { PlayMenu(true); }

void LobbyMoreFun::OnTouch(eng::Ref*, eng::ui::Widget::TouchEventType type)
{
    // Acts only when a touch begins on an open menu; otherwise each touch would replay the closing
    // animation.
    if (type == eng::ui::Widget::TouchEventType::BEGAN && m_bMenuShown)
        PlayMenu(false);
}

void LobbyMoreFun::onBtnExitClick(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    // Resets the state without playing the closing animation, unlike the other entries.
    m_bMenuShown = false;
    logic()->onLogout();
}

void LobbyMoreFun::onBtnHelpClick(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    logic()->showLobbyGameHelpLayer(0);
    HttpMgr::getInstance()->SendBehaviourLog("rules_pop", 11, 999, 1, 0, "", "", "", "", "", true);
    PlayMenu(false);
}

void LobbyMoreFun::OnClickCD(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(1);
    logic()->showLobbyCDKeyLayer();
    PlayMenu(false);
}

void LobbyMoreFun::onBtnAccountClick(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    logic()->showLobbyAccMgrLayer();
    PlayMenu(false);
}

void LobbyMoreFun::onBtnSettingClick(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    logic()->showLobbySettingLayer();
    PlayMenu(false);
}
