/*
 * Sets up and clears the Vudu plus match screen and answers the table frame's calls about seats,
 * chat, popups and timers. onEnter loads the sprite sheets and the layout, builds the guide mask
 * and, with the guide flag set, starts the scripted match. What the table knows sits in the shared
 * VuduPlus_TableInfo reached through Vudu(); the view itself holds pointers to its layers, which
 * are tested for null before use. OnTimer sorts timer ids between this class, the guide's script
 * and the frame. ResetAllGameInfo takes the layers off the view, so AddGameElement has to run
 * before they can be used again.
 */
#include "games/vudu_plus/VuduPlus_GameView.h"

#include <cstdio>
#include <cstring>

#include "backend/GameConfModel.h"
#include "backend/HttpMgr.h"
#include "backend/UserInfoModel.h"
#include "engine/2d/Director.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "framework/QZGameText.h"
#include "games/table_frame/DevaDariviz_SettingLayer.h"
#include "games/table_frame/QZA_FacePropLayer.h"
#include "games/table_frame/QZA_GameTopLayer.h"
#include "games/table_frame/QZChatData.h"
#include "games/table_frame/TableMessageReader.h"
#include "games/vudu_plus/VuduPlus_AutoLayer.h"
#include "games/vudu_plus/VuduPlus_CardRecordLayer.h"
#include "games/vudu_plus/VuduPlus_EffectLayer.h"
#include "games/vudu_plus/VuduPlus_PlayerDetail.h"
#include "games/vudu_plus/VuduPlus_PlayerInfo.h"
#include "games/vudu_plus/VuduPlus_ResultLayer.h"
#include "games/vudu_plus/VuduPlus_SelfHandCard.h"
#include "games/vudu_plus/VuduPlus_TableCardLayer.h"
#include "games/vudu_plus/VuduPlus_TaskLayer.h"
#include "scene/BaseView.h"
#include "scene/GameSceneBase.h"
#include "scene/SceneServices.h"
#include "scene/SkeletonAnimationExtends.h"

namespace ns_vudu_plus {

namespace {


} // namespace

std::function<eng::Node*(VuduPlus_GameView*)> VuduPlus_GameView::s_createResultLayer;
std::function<eng::Node*()> VuduPlus_GameView::s_createRatePrompt;

void VuduPlus_GameView::RegisterGameView()
{
    RegisterView<VuduPlus_GameView>(kGameId);
    VuduPlus_ResultLayer::InstallInView();
}

VuduPlus_GameView::VuduPlus_GameView(GameSceneBase* scene, TKLoadingBase* loading)
    : MatchView(scene, loading, kGameId, Vudu())
{
}

VuduPlus_GameView::~VuduPlus_GameView() = default;

DevaDariviz_SettingLayer* VuduPlus_GameView::CreateSettingLayer() const { return VuduPlus_SettingLayer::create(); }

bool VuduPlus_GameView::IsGuide() const { return Vudu()->m_cNewbieGuide != 0; }

// Defined here because turning the widget into its base pointer needs the full VuduPlus_PlayerInfo
// type, which the header only declares.
ns_vudu_common::VuduSeatWidget* VuduPlus_GameView::SeatWidget(int seat) const
{
    return GetPlayerInfo(seat);
}

// Turns a seat number of the server into the seat on this screen, or -1. The parameter is
// unsigned, so one test covers both ends: a -1 in a message arrives as 4294967295, fails the
// comparison and gives -1 again.
int VuduPlus_GameView::ClientSeatOf(uint32_t serverSeat) const
{
    // Seats of four or more name nobody.
    return serverSeat < static_cast<uint32_t>(VuduPlus_TableInfo::kSeats)
               ? Vudu()->GetClientPosFormMyServerPos(static_cast<int>(serverSeat))
               : -1;
}

VUDUP_PLAYER_DIRECTION VuduPlus_GameView::Side(int seat) const
{
    return static_cast<VUDUP_PLAYER_DIRECTION>(Vudu()->GetDirection(seat));
}

// Without a table layer the result is the zero point, which a caller can't tell from a real
// position.
eng::Vec2 VuduPlus_GameView::PilePosition() const
{
    return m_pTableCardLayer ? m_pTableCardLayer->GetPileWorldPosition() : eng::Vec2::ZERO;
}

eng::Vec2 VuduPlus_GameView::CardBackPosition(int seat) const
{
    VuduPlus_PlayerInfo* widget = GetPlayerInfo(seat);
    return widget ? widget->GetCardBackPosition() : eng::Vec2::ZERO;
}

void VuduPlus_GameView::ReleaseLock()
{
    UnLockMainMsg();
}

// ---------------------------------------------------------------- life cycle

void VuduPlus_GameView::onEnter()
{
    EnterTable("VuduPlus_GameView",
               {"images/vudu_result_card.plist", "images/lobby_common.plist", "images/vudu_chat.plist",
                "images/VuduPlus_Record.plist", "images/vudu_result_win.plist", "images/vudu_result_lose.plist",
                "images/VuduPlus_Result.plist", "images/vudu_card.plist", "images/game_common_a_task.plist",
                "images/vudu_main.plist"});
    // The test buttons are looked up below m_pRoot, so they are handled only when the layout has
    // loaded. The mask hangs on the view itself and needs no layout.
    if (LoadLayout(kLayout))
        SetupTestButtons();
    SetupGuideMask();
    // Comes after SetupGuideMask because the guide shows the mask at once; with a null mask that
    // call would quietly do nothing.
    if (IsGuide())
        StartNewbieGuide();
}

void VuduPlus_GameView::SetupTestButtons()
{
    for (const char* name : {"btnTest", "btnTest2"}) {
        auto* button = m_pRoot->getChildByName<eng::ui::Button*>(name);
        if (!button)
            continue;
        // Debug tables only.
        if (!IsDebugTable()) {
            button->removeFromParent();
            continue;
        }
        // Captured by value, since the listener runs long after this loop has ended.
        const bool first = std::strcmp(name, "btnTest") == 0;
        button->addClickEventListener([this, first](eng::Ref*) {
            if (first) {
                Vudu()->m_cTestCard = 1;
                GetTestCard();
            } else if (m_pTaskLayer) {
                m_pTaskLayer->ShowLongTaskComplete(false);
            }
        });
    }
}

// Builds the hidden grey sheet that dims the table during the guide. At z 100 it covers the hand
// (10) and the effects (20) but stays below the guide layer (110). A step highlights a layer by
// lifting it above 100 for a while.
void VuduPlus_GameView::SetupGuideMask()
{
    const eng::Size window = eng::Director::getInstance()->getWinSize();
    m_pGuideMask = eng::ui::Button::create("game_common_signal_bg.png", "", "", eng::ui::Widget::TextureResType::PLIST);
    m_pGuideMask->setScale9Enabled(true);
    m_pGuideMask->setContentSize(window);
    m_pGuideMask->setPosition(eng::Vec2(window.width / 2, window.height / 2));
    m_pGuideMask->setName("guideMask");
    m_pGuideMask->setVisible(false);
    auto* shade = eng::ui::ImageView::create("game_common_signal_bg.png", eng::ui::Widget::TextureResType::PLIST);
    shade->setScale9Enabled(true);
    shade->setContentSize(window);
    // The same centre point serves inside the mask, because the mask is exactly as large as the
    // window.
    shade->setPosition(eng::Vec2(window.width / 2, window.height / 2));
    shade->setColor(eng::Color3B(127, 127, 127));
    m_pGuideMask->addChild(shade);
    addChild(m_pGuideMask, kGuideMaskZ);
}

void VuduPlus_GameView::onExit()
{
    QZA_GameView::onExit();
}

// Ids are tried in order: the two ids of this switch, the guide's ids, then the frame. A frame
// timer returns early, so its stopping is left to the frame.
void VuduPlus_GameView::OnTimer(int id)
{
    switch (id) {
    case kGuideEndTimer:
        EndNewbieGuide();
        break;
    case kResetTimer:
        ResetAllGameInfo();
        break;
    default:
        if (!OnGuideTimer(id)) {
            QZA_GameView::OnTimer(id);
            return;
        }
        break;
    }
    // The guide's first step and its waiting for the last button stop by themselves.
    if (id != kGuideTimer && id != kGuideFinishTimer)
        KillTimer(id);
}

// ResetAllGameInfo calls this right after the layers have left the view, when the old pointers
// must not be used any more.
void VuduPlus_GameView::InitGameElement()
{
    ForgetMatchLayers();
}

void VuduPlus_GameView::AddGameElement()
{
    AddGameLayers();
}

// Empties the whole table, layers included. Code that may be running inside one of these layers
// has to keep that layer alive first, as the guide's final step does with retain and autorelease.
void VuduPlus_GameView::ResetAllGameInfo()
{
    QZA_GameView::ResetAllGameInfo();
    RemoveSeatWidgets(true);
    // These popups are found by name because the view keeps no pointer to them, so their names
    // must stay the ones they were added under.
    for (const char* name : {kSelectName, VuduPlus_AutoLayer::kName, "btnSkip", kResultLayerName})
        RemoveChildNamed(name);
    for (eng::Node* layer : std::initializer_list<eng::Node*>{m_pSelfHandCard, m_pTableCardLayer, m_pEffectLayer,
                                                             m_pCardRecordLayer, m_pTaskLayer}) {
        if (layer)
            layer->removeFromParent();
    }
    // Must follow the loop: the loop works on copies of the pointers, and until this call the
    // members still point at removed layers that may already be freed.
    InitGameElement();
    RemoveDirectorAni();
    // An empty notice replaces the stored draw, so its cards can't turn up at the next table.
    m_PendingDraw = VuduPlusGameGetCardNotice();
}

void VuduPlus_GameView::OneGameResetGameInfo()
{
    QZA_GameView::OneGameResetGameInfo();
    // Set to zero outright instead of being counted down: an animation cut off by this reset no
    // longer releases its lock, and a leftover count would hold back the messages of the next
    // game.
    m_iLockMainMsgCount = 0;
    RemoveSeatWidgets(true);
    ResetGameLayers();
    m_bVuduPending = false;
    m_vcGoldCards.clear();
}

// ---------------------------------------------------------------- seats

void VuduPlus_GameView::AddPlayerToTable(int seat)
{
    QZA_GameView::AddPlayerToTable(seat);
    ShowSeatWidget(Vudu(), seat, !IsGuide());
}

void VuduPlus_GameView::SubPlayerToTable(int seat)
{
    QZA_GameView::SubPlayerToTable(seat);
    RemoveSeatWidget(seat);
}

void VuduPlus_GameView::PlayerTuoGuan(int seat, char on)
{
    ShowAutoPlay<VuduPlus_AutoLayer>(seat, on, VuduPlus_AutoLayer::kName, kAutoLayerZ);
}

// ---------------------------------------------------------------- callbacks of the layers

void VuduPlus_GameView::CallBackGameStart()
{
    SendReadyReq();
}

void VuduPlus_GameView::CallBackContinue()
{
    ContinueAtTable();
}

void VuduPlus_GameView::CallBackQuitGame()
{
    QuitTable(IsGuide());
}

void VuduPlus_GameView::CallBackShowPlayerDetails(int seat)
{
    const VuduPlus_TableInfo* table = Vudu();
    if (IsGuide() || table->m_iTableState == QZA_TableInfo::TABLE_RESULT || table->m_iGameState == VUDUP_STATE_OVER)
        return;
    // Runs before the seat is checked, so a call with seat -1 still closes what is open and then
    // shows nothing.
    CloseShowLayer();
    eng::log("CallBackShowPlayerDetails %d", seat);
    if (seat < 0 || seat >= 4)
        return;
    auto* detail = VuduPlus_PlayerDetail::create(seat);
    detail->initCallback(this);
    // The place depends on the seat's direction on the screen, not on its number.
    PlaceBesideSeat(detail, Vudu()->GetDirection(seat));
    addChild(detail, kPlayerDetailZ);
}

void VuduPlus_GameView::CallbackClickChat()
{
    HideCardRecord();
    CallBackClosePlayerDetails();
}

void VuduPlus_GameView::MarkCardSeen(signed char card)
{
    if (m_pCardRecordLayer)
        m_pCardRecordLayer->setCardNums(card, 0);
}

void VuduPlus_GameView::CallbackGetNewDailyTask(int taskId)
{
    QZA_GameView::CallbackGetNewDailyTask(taskId);
    if (m_pTaskLayer)
        m_pTaskLayer->UpdateDailyTask(taskId);
}

void VuduPlus_GameView::CloseShowLayer()
{
    CloseMatchLayers(VuduPlus_AutoLayer::kName);
}

// Needs the sender's widget. The sender's coins are refreshed first, so a missing target or prop
// layer costs only the flying effect.
void VuduPlus_GameView::PlayFaceAni(int prop, int fromSeat, int toSeat)
{
    VuduPlus_PlayerInfo* from = GetPlayerInfo(fromSeat);
    VuduPlus_PlayerInfo* to = GetPlayerInfo(toSeat);
    if (!from)
        return;
    if (QZA_PlayerNode* sender = Vudu()->GetClientPlayer(fromSeat))
        from->UpdateMoney(sender->lCoins, 0);
    if (m_pFacePropLayer && to)
        m_pFacePropLayer->PlayFaceEffect(from->getPosition(), to->getPosition(), prop);
}

void VuduPlus_GameView::ShowPlayerChatText(const char* text, int seat)
{
    // The cool-down starts even when no bubble can be shown, as it does not depend on the widget,
    // the player or the effect layer.
    if (seat == 1 && m_pTopLayer)
        m_pTopLayer->SetChatCoolDown();
    VuduPlus_PlayerInfo* widget = GetPlayerInfo(seat);
    QZA_PlayerNode* player = Vudu()->GetClientPlayer(seat);
    if (m_pEffectLayer && widget && player)
        m_pEffectLayer->PlayChatText(text, VuduPlus_PlayerInfo::GetPositionGaming(seat),
                                     static_cast<VUDUP_PLAYER_DIRECTION>(widget->GetScreenPosition()),
                                     player->cVipLevel, player->iChatBubble);
}

// ---------------------------------------------------------------- direction ring

void VuduPlus_GameView::SetTableOrderEffect(int direction)
{
    // The holder and the ring are made on first use. Later calls find the ring by its name and
    // only turn it, without playing its appearance again. If the skeleton can't be loaded the
    // holder stays empty, and the next call tries once more.
    if (!m_pDirectionHolder) {
        auto* holder = eng::ui::ImageView::create("images/null.png");
        const eng::Size window = eng::Director::getInstance()->getWinSize();
        holder->setPosition(eng::Vec2(window.width / 2, window.height / 2));
        addChild(holder, kDirectionZ);
        m_pDirectionHolder = holder;
    }
    if (!m_pDirectionHolder->getChildByName(kDirectionName)) {
        SkeletonAnimationExtends* ring = SkeletonAnimationExtends::createWithBinaryFile(
            "spine/eff_spine_a_direction.skel", "spine/eff_spine_a_direction.atlas", 1, false);
        if (ring) {
            ring->setName(kDirectionName);
            ring->setAnimation(0, "quan_appear", false);
            // Queued on the same track, so the endless idle loop begins when the appearance has
            // played out.
            ring->addAnimation(0, "quan_idle", true);
            m_pDirectionHolder->addChild(ring);
        }
    }
    m_pDirectionHolder->setVisible(true);
    // Mirrors the holder, not the ring: direction 1 gives a scale of -1 and the running animation
    // turns the other way without a restart.
    m_pDirectionHolder->setScaleX(direction == 1 ? -1.0f : 1.0f);
}

void VuduPlus_GameView::RemoveDirectorAni()
{
    if (!m_pDirectionHolder)
        return;
    if (eng::Node* ring = m_pDirectionHolder->getChildByName(kDirectionName))
        ring->removeFromParent();
    m_pDirectionHolder->removeFromParent();
    // Cleared so that the next SetTableOrderEffect builds a new holder instead of using the
    // removed one.
    m_pDirectionHolder = nullptr;
}

} // namespace ns_vudu_plus
