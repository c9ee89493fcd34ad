// The lucky-football view's bet widgets and the auto bet's steps.
#include <algorithm>
#include <climits>
#include <cstdlib>

#include "engine/2d/Director.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "games/lucky_football/LuckyFootballDoor.h"
#include "framework/AudioMgr.h"
#include "games/betting_frame/QZB_WidgetTools.h"
#include "games/lucky_football/LuckyFootballAuto.h"
#include "games/lucky_football/LuckyFootballBetBar.h"
#include "games/lucky_football/LuckyFootballDoorTables.h"
#include "games/lucky_football/LuckyFootballGameView.h"
#include "games/lucky_football/LuckyFootballGoldLayer.h"
#include "games/lucky_football/LuckyFootballHelp.h"
#include "games/lucky_football/LuckyFootballMenu.h"
#include "games/lucky_football/LuckyFootballRoomInfo.h"
#include "games/lucky_football/LuckyFootballSelect.h"

namespace ns_lucky_football {

namespace {

using ns_bgame_qz_game::FindAs;
using ns_bgame_qz_game::FindIn;

// Counted in chars of the std::string, so a multi-byte character takes up more than one; a shorter
// text is kept whole, since substr stops at its end.
constexpr std::size_t kMaxTimesTextLength = 4;
constexpr int kStopButtonZ = 5;
constexpr int kAutoLayerZ = 30;
constexpr int kHelpLayerZ = 100;
constexpr int kMenuZ = 2;

void Show(eng::Node* node, bool show)
{
    if (node)
        node->setVisible(show);
}

// The anchor of a name under root (root itself when there is none).
eng::Node* Anchor(eng::Node* root, const char* name)
{
    // A direct child is taken before whatever FindIn would give for the same name.
    if (eng::Node* anchor = root->getChildByName(name))
        return anchor;
    if (eng::Node* anchor = FindIn(root, name))
        return anchor;
    // Falling back to root keeps the result usable without a null check; the widget's position is
    // then relative to root.
    return root;
}

// Takes the pointer by reference so that the member itself becomes null, which is what
// AddBetWidgets tests before creating a widget. A widget without a parent is just dropped.
template <typename T>
void Forget(T*& widget)
{
    if (widget && widget->getParent())
        widget->removeFromParent();
    widget = nullptr;
}

} // namespace

eng::Node* LuckyFootballGameView::BarNode(const char* name) const { return FindIn(m_pBarRoot, name); }

// Can be called again: each widget is created only while its pointer is null, and one that exists
// stays under its old parent. Only m_pBarRoot follows the new root, and BarNode searches there
// from then on.
void LuckyFootballGameView::AddBetWidgets(eng::Node* root)
{
    if (!root)
        return;
    m_pBarRoot = root;
    const eng::Size window = eng::Director::getInstance()->getWinSize();
    if (!m_pBetBar) {
        m_pBetBar = LuckyFootballBetBar::create();
        m_pBetBar->setPosition(eng::Vec2(0, -40));
        Anchor(root, "imgCenterTop")->addChild(m_pBetBar);
    }
    eng::Node* rightTop = Anchor(root, "imgRightTop");
    if (!m_pMenu) {
        m_pMenu = LuckyFootballMenu::create(kGameId, this);
        m_pMenu->setPosition(eng::Vec2(-71, -57));
        rightTop->addChild(m_pMenu, kMenuZ);
        // The offset is the menu's own position negated, so the two add up to (0, 0) in the
        // anchor's space.
        m_pMenu->SetBGBtnOffest(eng::Vec2(71, 57));
    }
    if (!m_pGoldLayer) {
        m_pGoldLayer = LuckyFootballGoldLayer::create();
        // The x offset scales with the window: 250 at a width of 1680, 200 at 1344.
        m_pGoldLayer->setPosition(eng::Vec2(window.width * 250 / 1680, -48));
        Anchor(root, "imgLeftTop")->addChild(m_pGoldLayer);
    }
    if (!m_pSelectLayer) {
        m_pSelectLayer = LuckyFootballSelect::create();
        // Half the window width, capped at 840. A width of 1280 gives x = -(640 + 640) = -1280,
        // and 2000 gives -(1000 + 840) = -1840.
        const float c = window.width >= 1680 ? 840 : window.width / 2;
        m_pSelectLayer->setPosition(eng::Vec2(-(window.width / 2 + c), 7 - window.height));
        rightTop->addChild(m_pSelectLayer);
    }
    eng::Node* centerBottom = Anchor(root, "imgCenterBottom");
    if (!m_pAutoLayer) {
        m_pAutoLayer = LuckyFootballAuto::create();
        m_pAutoLayer->setPosition(eng::Vec2(150, 360));
        m_pAutoLayer->setVisible(false);
        centerBottom->addChild(m_pAutoLayer, kAutoLayerZ);
    }
    if (!m_pHelpLayer) {
        m_pHelpLayer = LuckyFootballHelp::create();
        m_pHelpLayer->setVisible(false);
        // Added to the view itself rather than to an anchor under root.
        addChild(m_pHelpLayer, kHelpLayerZ);
    }
}

void LuckyFootballGameView::InitAutoButtons()
{
    eng::Node* bottom = m_pImgCenterBottom;
    if (auto* autoBtn = FindAs<eng::ui::Button>(bottom, "btnAutoBet"))
        autoBtn->addClickEventListener([this](eng::Ref*) { OnClickAutoBtn(); });
    if (auto* stopBtn = FindAs<eng::ui::Button>(bottom, "btnStopAuto")) {
        stopBtn->addClickEventListener([this](eng::Ref*) { OnClickStopBet(); });
        stopBtn->setVisible(false);
        stopBtn->setLocalZOrder(kStopButtonZ);
    }
    // Has to be read before ShowStopNum first overwrites the node with a count; HandleAutoBet
    // shows this text again while m_bAutoMax is set.
    m_szMaxTimesText = ns_bgame_qz_game::NodeText(FindIn(bottom, "btnStopNum")).substr(0, kMaxTimesTextLength);
}

void LuckyFootballGameView::RemoveBetWidgets()
{
    Forget(m_pBetBar);
    Forget(m_pMenu);
    Forget(m_pGoldLayer);
    Forget(m_pSelectLayer);
    Forget(m_pAutoLayer);
    Forget(m_pHelpLayer);
}

// The argument is ignored, as UpdateMoneyNum takes no amount.
void LuckyFootballGameView::RefreshMoney(int)
{
    if (m_pGoldLayer)
        m_pGoldLayer->UpdateMoneyNum();
}

void LuckyFootballGameView::CallBackShowRule()
{
    if (!m_pHelpLayer)
        return;
    m_pHelpLayer->setVisible(true);
    m_pHelpLayer->ShowRuleLayer();
}

void LuckyFootballGameView::SetGameEndAuto(int)
{
    if (m_pMenu)
        m_pMenu->UpdateAutoExit();
}

void LuckyFootballGameView::SetSelectAble(bool enable)
{
    if (m_pSelectLayer)
        m_pSelectLayer->SetSelectBtnEnable(enable);
}

void LuckyFootballGameView::RefreshBetBar(int step)
{
    if (!m_pBetBar)
        return;
    m_pBetBar->SetBetMag();
    // A step of 0 or less leaves the bar's progress as it was, whereas ShowBarStep passes on any
    // step.
    if (step > 0)
        m_pBetBar->SetBetProgressIndex(step);
}

void LuckyFootballGameView::ShowBarStep(int step)
{
    if (m_pBetBar)
        m_pBetBar->SetBetProgressIndex(step);
}

void LuckyFootballGameView::OnRefreshDoorEvent()
{
    // The mode comes from the model, so m_iDoorMode must hold the new mode before this runs.
    SetShootDoorBtn(Model()->m_iDoorMode);
    if (m_pBetBar)
        m_pBetBar->SetBetMag();
    if (m_pDoor) {
        m_pDoor->SetFootballBtnShow(true, false, false);
        m_pDoor->SetTipAniTime();
    }
    ShowMaxPoint();
}

void LuckyFootballGameView::OnClickAutoBtn()
{
    AudioMgr::getInstance()->playButton(0);
    if (!m_pAutoLayer)
        return;
    m_pAutoLayer->UpdatePageView();
    m_pAutoLayer->setVisible(true);
}

void LuckyFootballGameView::ShowStopNum(const std::string& text)
{
    ns_bgame_qz_game::SetNodeText(BarNode("btnStopNum"), text);
}

void LuckyFootballGameView::StartAutoBet()
{
    LuckyFootballRoomInfo* room = Model();
    // With no times chosen the flag is taken back and the buttons stay as they are. A negative
    // count passes, and HandleAutoBet then goes on only if m_bAutoMax is set.
    if (room->m_AutoBetInfo.m_iTimes == 0) {
        room->m_bAutoBet = false;
        return;
    }
    Show(BarNode("btnAutoBet"), false);
    Show(BarNode("btnStopAuto"), true);
    Show(m_pStopBtnBG, true);
    Show(m_pAutoLayer, false);
    HandleAutoBet();
}

void LuckyFootballGameView::ShowAutoBetStopped()
{
    Show(BarNode("btnAutoBet"), true);
    Show(BarNode("btnStopAuto"), false);
    Show(m_pStopBtnBG, false);
}

// Sends nothing and leaves a shot under way alone: with m_bAutoBet down, the next ContinueAutoBet
// returns at once.
void LuckyFootballGameView::OnClickStopBet()
{
    AudioMgr::getInstance()->playButton(0);
    ShowAutoBetStopped();
    Model()->m_bAutoBet = false;
    Model()->m_bAutoMax = false;
}

void LuckyFootballGameView::StopAutoBetAtEnd()
{
    LuckyFootballRoomInfo* room = Model();
    // Both flags go down before SetAllBetBtnAble(true), which does nothing while the auto bet
    // runs.
    room->m_bAutoBet = false;
    room->m_bAutoMax = false;
    SetAllBetBtnAble(true);
    ShowAutoBetStopped();
    if (m_pDoor)
        m_pDoor->SetFootballBtnShow(true, true, true);
    SetCollectBtnState(false);
}

int LuckyFootballGameView::GetRandShootIndex(int mode)
{
    const int r = std::rand();
    // A draw of 40 gives spot 6 in the standard mode, 12 in the challenge mode and 7 in the
    // remaining case.
    return mode == kDoorStandard ? r % 17 : (mode == kDoorChallenge ? r % 14 : r % 11);
}

void LuckyFootballGameView::ContinueAutoBet(bool seriesOver)
{
    LuckyFootballRoomInfo* room = Model();
    if (!room->m_bAutoBet)
        return;
    // A count of 0 means the last series is still being played, as the count drops when a series
    // starts. Two times run 2, 1, 0, and the end of the second series makes it -1, on which
    // HandleAutoBet stops.
    if (seriesOver && room->m_AutoBetInfo.m_iTimes == 0)
        room->m_AutoBetInfo.m_iTimes = -1;
    HandleAutoBet();
}

void LuckyFootballGameView::HandleAutoBet()
{
    LuckyFootballRoomInfo* room = Model();
    // A reference, so each change to count is written straight into the model.
    int32_t& count = room->m_AutoBetInfo.m_iTimes;
    const int step = room->m_iProgressIndex;
    if (count < 0 && !room->m_bAutoMax) {
        StopAutoBetAtEnd();
        return;
    }
    if (room->m_bAutoMax) {
        // Without a limit the count may run far below zero; the test prevents signed overflow at
        // the lowest value.
        if (count > INT32_MIN)
            --count;
        ShowStopNum(m_szMaxTimesText);
    } else if (count > 0 && step == 0 && room->m_iWinMoney == 0) {
        // Reached only at step 0 with nothing won, so a series is counted at its first shot and
        // not again at later steps.
        --count;
        eng::log("football auto bet: %d", count);
        ShowStopNum(std::to_string(count));
    }
    SetAllBetBtnAble(false);
    if (m_pDoor)
        m_pDoor->SetFootballBtnShow(false, false, false);
    const std::vector<int32_t>& plan = room->m_vcShootPlan;
    int spot = -1;
    // With three rounds, steps 0 to 2 shoot at plan[0] to plan[2], and step 3 collects if anything
    // was won. A step past the end of the plan gives -1, which means a random spot.
    if (step < room->m_AutoBetInfo.m_iRounds) {
        spot = step >= 0 && static_cast<std::size_t>(step) < plan.size() ? plan[static_cast<std::size_t>(step)] : -1;
    } else if (room->m_iWinMoney >= 1) {
        OnClickCollect();
        // The collect ends the last series, so -1 makes the next call stop instead of shooting
        // again.
        if (count == 0)
            count = -1;
        // OnClickCollect returns nothing, so a request flag still down is read as a refusal.
        if (!m_bCollectReq) {
            eng::log("HandleAutoBet: the collect was refused, the auto bet stops");
            StopAutoBetAtEnd();
        }
        return;
    } else {
        spot = plan.empty() ? -1 : plan[0];
    }
    const DoorModeLayout* layout = LuckyFootballDoorTables::Layout(room->m_iDoorMode);
    // A plan made for a larger grid can name a spot this mode lacks; it is then drawn at random,
    // as it is when the mode has no layout.
    if (spot != -1 && (!layout || !LuckyFootballDoorTables::IsSpotInGrid(layout->columns, spot))) {
        eng::log("HandleAutoBet: plan spot %d outside the grid of mode %d, drawn at random", spot, room->m_iDoorMode);
        spot = -1;
    }
    if (spot == -1)
        spot = GetRandShootIndex(room->m_iDoorMode);
    spot = std::max(spot, 0);
    // The flag is read after the shot, so the stop is skipped if the auto bet has already ended by
    // then.
    if (!ShootAt(spot) && room->m_bAutoBet) {
        eng::log("HandleAutoBet: the shot was refused, the auto bet stops");
        StopAutoBetAtEnd();
    }
}

} // namespace ns_lucky_football
