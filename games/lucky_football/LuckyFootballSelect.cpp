/*
 * Lets the player pick one of three goal sizes in a drop-down panel. A mode button first updates
 * picture and marker through ShowDoor; ChooseMode then writes the room model, posts the refresh
 * event and stores the choice. The widgets are looked up in onEnter and their pointers dropped in
 * onExit, so between the two the other methods have to cope with null pointers. The enabled flag
 * outlives that cycle and is applied to the newly loaded button.
 */
#include "games/lucky_football/LuckyFootballSelect.h"

#include <algorithm>

#include "engine/2d/Director.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "framework/BaseLogic.h"
#include "games/betting_frame/BGameLobbyServices.h"
#include "games/betting_frame/QZB_WidgetTools.h"
#include "games/lucky_football/LuckyFootballGameView.h"
#include "games/lucky_football/LuckyFootballRoomInfo.h"

namespace ns_lucky_football {

namespace {

using ns_bgame_qz_game::FindAs;
using ns_bgame_qz_game::FindIn;
using Res = eng::ui::Widget::TextureResType;

// The position in this array equals the mode number: 0 Standard, 1 Challenge, 2 Hard.
constexpr const char* kMarkers[] = {"sprStandard", "sprChallenge", "sprHard"};

void Post(const char* event) { eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event); }

} // namespace

LuckyFootballSelect::LuckyFootballSelect() { loadCsb(kLayout); }

LuckyFootballSelect* LuckyFootballSelect::create()
{
    auto* chooser = new LuckyFootballSelect();
    chooser->init();
    chooser->autorelease();
    return chooser;
}

void LuckyFootballSelect::onEnter()
{
    if (!m_pRootNode)
        loadCsb(kLayout); // the layout went with the last exit
    BaseView::onEnter();
    if (m_bBuilt)
        return;
    // Set before the look-ups, so a layout without an anchor is not tried again until onExit
    // clears the flag.
    m_bBuilt = true;
    eng::Node* anchor = m_pImgCenterTop ? static_cast<eng::Node*>(m_pImgCenterTop) : m_pRootNode;
    if (!anchor)
        return;
    m_pSelectBtn = FindAs<eng::ui::Button>(anchor, "btnSelect");
    if (m_pSelectBtn) {
        m_pSelectBtn->setScale9Enabled(true);
        // Size adaptation is switched off before the size is set, so that 66 x 69 holds instead of
        // the texture's own size.
        m_pSelectBtn->ignoreContentAdaptWithSize(false);
        m_pSelectBtn->setContentSize(eng::Size(66, 69));
        m_pSelectBtn->addClickEventListener([this](eng::Ref*) { OnBtnSelect(); });
    }
    m_pSelectBG = FindAs<eng::ui::ImageView>(anchor, "imgSelectBG");
    if (m_pSelectBG) {
        m_pSelectBG->setVisible(false);
        // The panel shrinks on windows narrower than 1680 and is never enlarged: a width of 840
        // gives 0.5, 1920 gives 1.
        m_pSelectBG->setScale(std::min(eng::Director::getInstance()->getWinSize().width / 1680.0f, 1.0f));
    }
    m_pDoorImg = FindAs<eng::ui::ImageView>(m_pSelectBG, "imgDoor");
    // Each row ties a widget name to the member that receives the button and to its click method,
    // so one loop wires all three.
    const struct {
        const char* name;
        eng::ui::Button** member;
        void (LuckyFootballSelect::*click)();
    } modes[] = {{"btnStandard", &m_pStandardBtn, &LuckyFootballSelect::OnBtnStandard},
                 {"btnChallenge", &m_pChallengeBtn, &LuckyFootballSelect::OnBtnChallenge},
                 {"btnHard", &m_pHardBtn, &LuckyFootballSelect::OnBtnHard}};
    for (const auto& mode : modes) {
        *mode.member = FindAs<eng::ui::Button>(m_pSelectBG, mode.name);
        if (*mode.member) {
            // The method pointer is copied into the listener because the table is a local that is
            // gone when the click comes.
            auto click = mode.click;
            (*mode.member)->addClickEventListener([this, click](eng::Ref*) { (this->*click)(); });
        }
    }
    for (const char* marker : kMarkers)
        if (eng::Node* node = FindIn(m_pSelectBG, marker))
            node->setVisible(marker == kMarkers[0]);
    m_pCloseBtn = FindAs<eng::ui::Button>(anchor, "btnClose");
    if (m_pCloseBtn) {
        m_pCloseBtn->setVisible(false);
        m_pCloseBtn->addClickEventListener([this](eng::Ref*) { OnCloseSelecBG(); });
    }
    // SetSelectBtnEnable may have run while no button existed; the new button gets the dimmed look
    // now.
    if (!m_bSelectEnable)
        SetSelectBtnEnable(false);
}

void LuckyFootballSelect::onExit()
{
    BaseView::onExit(); // removes the layout: the next entry loads and builds it again
    ForgetLayout();
    // The widgets went with the layout, so the pointers must not survive it. SetSelectBtnEnable
    // and ShowPanel then just record their flags until the next entry.
    m_pSelectBtn = m_pStandardBtn = m_pChallengeBtn = m_pHardBtn = m_pCloseBtn = nullptr;
    m_pSelectBG = m_pDoorImg = nullptr;
    m_bSelectOpen = false;
    m_bBuilt = false;
}

// The close button follows the panel's visibility, so it can be clicked only while there is a
// panel to close.
void LuckyFootballSelect::ShowPanel(bool open)
{
    m_bSelectOpen = open;
    if (m_pSelectBG)
        m_pSelectBG->setVisible(open);
    if (m_pCloseBtn)
        m_pCloseBtn->setVisible(open);
}

void LuckyFootballSelect::OnBtnSelect()
{
    // Disabling dims the button through setBright but leaves its listener in place, so a click
    // still arrives and can be answered with the toast.
    if (!m_bSelectEnable) {
        BaseLogic::getInstance()->ShowToast(kRefusedText);
        return;
    }
    // A second click closes the panel again. The marker update and the event that closes the auto
    // layer follow in both directions.
    ShowPanel(!m_bSelectOpen);
    SetBtnChoose();
    Post("EVENT_LF_CLOSE_AUTO_LAYER");
}

void LuckyFootballSelect::ShowDoor(const char* picture, const char* marker)
{
    // Recorded even when the image widget is absent, so GetDoorPicture reports the last requested
    // picture.
    m_szDoorPicture = picture;
    if (m_pDoorImg)
        m_pDoorImg->loadTexture(picture, Res::PLIST);
    for (const char* name : kMarkers)
        if (eng::Node* node = FindIn(m_pSelectBG, name))
            node->setVisible(std::string(name) == marker);
}

void LuckyFootballSelect::ChooseMode(int mode)
{
    // The model is written before the event goes out, so a handler that reads m_iDoorMode finds
    // the new mode.
    LuckyFootballRoomInfo::shareLFRoomInfo()->m_iDoorMode = mode;
    Post("EVENT_LF_REFRESH_DOOR");
    // The store function is optional; without it the mode lasts only as long as the room model
    // keeps it.
    if (const auto& store = ns_bgame_qz_game::BGameLobbyServices::Get().setUserInt)
        store(LuckyFootballGameView::kModeKey, mode);
}

void LuckyFootballSelect::OnBtnStandard()
{
    ShowDoor("Soccer_door_scope_L.png", kMarkers[0]);
    ChooseMode(kDoorStandard);
}

void LuckyFootballSelect::OnBtnChallenge()
{
    SetChallenge();
    ChooseMode(kDoorChallenge);
}

void LuckyFootballSelect::OnBtnHard()
{
    SetHard();
    ChooseMode(kDoorHard);
}

// Posts the refresh even if no other mode was chosen. The mode buttons do not call ShowPanel, so
// the panel stays open after a choice until this method or OnBtnSelect hides it.
void LuckyFootballSelect::OnCloseSelecBG()
{
    ShowPanel(false);
    Post("EVENT_LF_REFRESH_DOOR");
}

void LuckyFootballSelect::SetSelectBtnEnable(bool enable)
{
    if (m_pSelectBtn)
        m_pSelectBtn->setBright(enable);
    m_bSelectEnable = enable;
}

// For modes 1 and 2 this updates picture and marker without ChooseMode, so opening the panel
// neither posts a refresh nor stores the mode again.
void LuckyFootballSelect::SetBtnChoose()
{
    const int mode = LuckyFootballRoomInfo::shareLFRoomInfo()->m_iDoorMode;
    if (mode == kDoorChallenge)
        SetChallenge();
    else if (mode == kDoorHard)
        SetHard();
}

void LuckyFootballSelect::SetChallenge() { ShowDoor("Soccer_door_scope_M.png", kMarkers[1]); }

void LuckyFootballSelect::SetHard() { ShowDoor("Soccer_door_scope_S.png", kMarkers[2]); }

} // namespace ns_lucky_football
