/*
 * Sets up the Ludo screen and answers the table frame's hooks and the menu callbacks. The board,
 * dice, top bar, seats and windows come from the factories in LudoViewParts; a factory may be
 * unset or return null, so their pointers are checked before use. The widgets are children of this
 * node or of the seat holder, and the member pointers are cleared when their node is removed.
 * Windows are found again by child name. Client seat 1 is treated as the local player, and the
 * table data lives in the shared Ludo_TableInfo.
 */
#include "games/ludo/Ludo_GameView.h"

#include <algorithm>

#include "engine/2d/Director.h"
#include "engine/2d/GLView.h"
#include "engine/2d/Sprite.h"
#include "engine/ui/Button.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "framework/BaseLogic.h"
#include "framework/TKByteReader.h"
#include "framework/TKDebugSetting.h"
#include "games/ludo/Ludo_ViewParts.h"
#include "games/table_frame/GameLobbyServices.h"
#include "games/table_frame/QZAGameMenu.h"
#include "games/table_frame/QZA_FacePropLayer.h"
#include "games/table_frame/QZA_GameTopLayer.h"
#include "games/table_frame/QZA_NetworkStatusNode.h"
#include "games/table_frame/QZChatData.h"
#include "scene/BasePT.h"
#include "scene/BaseView.h"
#include "scene/GameSceneBase.h"
#include "scene/SceneServices.h"

namespace ns_ludo {

void Ludo_GameView::RegisterGameView()
{
    // The part factories are filled in before a view can be created, since onEnter, the seats and
    // the windows take their widgets from them.
    LudoViewParts::FillDefaults();
    for (int gameId : {kTwoPlayers, kFourPlayers}) {
        GameViewFactory::Register(gameId, [](GameSceneBase* scene, int id) -> GameViewBase* {
            auto* view = new Ludo_GameView(scene, nullptr, id);
            view->init();
            return view;
        });
    }
}

Ludo_GameView::Ludo_GameView(GameSceneBase* scene, TKLoadingBase* loading, int gameId)
    : QZA_GameView(scene, loading), m_iGameId(gameId)
{
    AddPlist("images/ludo_touzi.plist");
    AddPlist("images/ludo_main.plist");
    const eng::Size window = eng::Director::getInstance()->getWinSize();
    // On a window wider than tall the scene is turned to portrait first. The design resolution
    // changes only if the portrait layout file could be read, because the design width and height
    // are taken from BasePT after that read.
    if (scene && window.width > window.height) {
        scene->ChangeDeviceOrientation(false);
        if (scene->ReadBasePT(false, kPortraitLayoutFile))
            eng::Director::getInstance()->getOpenGLView()->setDesignResolutionSize(
                static_cast<float>(BasePT::g_iDesignWidth), static_cast<float>(BasePT::g_iDesignHeight),
                eng::ResolutionPolicy::FIXED_WIDTH);
    }
    m_pLudoTable = Ludo_TableInfo::sharedLudoTableInfo();
    // The table record is shared between views, so it is reset before this game's values go in;
    // the other order would let the reset undo them. Ids other than 108 get two seats.
    m_pLudoTable->Reset();
    m_pLudoTable->SetTablePlayerMax(gameId == kFourPlayers ? 4 : 2);
    m_pLudoTable->m_iGameID = gameId;
}

// A finish entry still held when the view goes away is written here, so a player who leaves before
// the result keeps the record.
Ludo_GameView::~Ludo_GameView() { FlushPendingHistory(); }

void Ludo_GameView::onEnter()
{
    QZA_GameView::onEnter();
    QZChatData::GetInstance()->LoadLocalQuickText(BaseFunc::getInstance()->getSysLangType(), 0);
    LudoViewParts& parts = LudoViewParts::Get();
    // Test commands only in the test environment, with the debug setting on.
    if (BaseLogic::getInstance()->getEnv() == 0 && TKDebugSetting::IsOn() && parts.testPanel)
        if (eng::Node* panel = parts.testPanel(this))
            addChild(panel, kTestPanelZ);
    // A missing board is allowed: the message handlers then report the end of a move themselves,
    // so the match does not wait for an animation that cannot run.
    if (parts.board && (m_pMap = parts.board())) {
        addChild(m_pMap->AsNode(), kBoardZ);
        m_pMap->Init(this);
    }
    if (parts.dice && (m_pDice = parts.dice())) {
        addChild(m_pDice->AsNode(), kDiceZ);
        m_pDice->Init(this);
    }
    if (parts.top && (m_pTop = parts.top())) {
        addChild(m_pTop->AsNode(), kTopZ);
        m_pTop->AsNode()->setVisible(false);
    }
    m_pPlayerNode = eng::Node::create();
    const eng::Size window = eng::Director::getInstance()->getWinSize();
    // Seats are placed relative to this node. Its x follows the design width and its y the real
    // window height, so the seats stay vertically centred on taller screens.
    m_pPlayerNode->setPosition(eng::Vec2(BaseView::s_designSize.width / 2, window.height / 2));
    addChild(m_pPlayerNode, kSeatHolderZ);
    RestyleTopLayer();
}

void Ludo_GameView::onExit()
{
    QZA_GameView::onExit();
}

void Ludo_GameView::RestyleTopLayer()
{
    if (!m_pTopLayer)
        return;
    const eng::Size window = eng::Director::getInstance()->getWinSize();
    if (eng::ui::Button* chat = m_pTopLayer->GetChatBtn()) {
        // Measured from the window's centre: a 720 by 1280 window puts the button at (660, 116).
        chat->setPosition(eng::Vec2(window.width / 2 + 300, window.height / 2 - 524));
        chat->loadTextureNormal("ludo_zjm_btn.png", eng::ui::Widget::TextureResType::PLIST);
        // Drops the button's earlier children so that they do not show together with the Ludo icon
        // added next.
        chat->removeAllChildren();
        if (eng::Sprite* icon = eng::Sprite::createWithSpriteFrameName("ludo_zjm_btn03.png")) {
            icon->setPosition(eng::Vec2(45, 46));
            chat->addChild(icon);
        }
    }
    if (eng::Node* menu = m_pTopLayer->GetMenuBtn())
        menu->setPosition(eng::Vec2(-58, -50));
    if (eng::Node* net = m_pTopLayer->GetNetNode())
        net->setPosition(eng::Vec2(-154, -24));
}

int Ludo_GameView::SeatCount() const { return m_pLudoTable ? m_pLudoTable->m_iTablePlayerMax : 0; }

// Checks the seat both before and after the mapping, so a number from a message can be passed in
// unchecked. Callers take -1 as "drop this": in a two-seat game, server seat 2 gives -1.
int Ludo_GameView::ClientSeatOf(int serverSeat) const
{
    if (!m_pLudoTable || serverSeat < 0 || serverSeat >= SeatCount())
        return -1;
    const int c = m_pLudoTable->GetClientPosFormMyServerPos(serverSeat);
    return c >= 0 && c < SeatCount() ? c : -1;
}

LudoSeatPart* Ludo_GameView::GetSeat(int clientSeat) const
{
    // The bound is the size of the array, not the seats of this game. An unused seat in range
    // simply holds null, so callers need one null check for both cases.
    return clientSeat >= 0 && clientSeat < Ludo_TableInfo::kSeats ? m_pPlayerInfo[clientSeat] : nullptr;
}

void Ludo_GameView::RemoveNamed(const char* name)
{
    if (eng::Node* child = getChildByName(name))
        child->removeFromParent();
}

void Ludo_GameView::AddLayer(eng::Node* layer, int zOrder, const char* name)
{
    if (!layer)
        return;
    // The name is what RemoveNamed and the checks against opening a window twice look for; a layer
    // without it could not be closed by CloseShowLayer.
    layer->setName(name);
    addChild(layer, zOrder);
}

void Ludo_GameView::RemoveSeats()
{
    // Taken by reference so that the array slot itself is cleared. Once the node has left its
    // parent it may be gone, and a pointer kept here would dangle.
    for (LudoSeatPart*& seat : m_pPlayerInfo) {
        if (seat)
            seat->AsNode()->removeFromParent();
        seat = nullptr;
    }
}

void Ludo_GameView::RemoveMatch()
{
    if (m_pMatch)
        m_pMatch->AsNode()->removeFromParent();
    m_pMatch = nullptr;
}

void Ludo_GameView::ShowMatch()
{
    // The old matching screen goes first, so at most one exists. During play none is put up, as
    // the board is already in use.
    RemoveMatch();
    if (m_pLudoTable->m_iTableState == QZA_TableInfo::TABLE_PLAYING || !LudoViewParts::Get().match)
        return;
    m_pMatch = LudoViewParts::Get().match();
    if (!m_pMatch)
        return;
    addChild(m_pMatch->AsNode(), kMatchZ);
    m_pMatch->Init(this, this, m_iGameId);
}

// ---------------------------------------------------------------- frame hooks

void Ludo_GameView::AddPlayerToTable(int clientSeat)
{
    QZA_GameView::AddPlayerToTable(clientSeat);
    if (clientSeat < 0 || clientSeat >= Ludo_TableInfo::kSeats)
        return;
    QZA_PlayerNode* player = m_pLudoTable->GetClientPlayer(clientSeat);
    if (player) {
        LudoSeatPart* seat = m_pPlayerInfo[clientSeat];
        // The seat and its pieces are made once per occupant. When the same client seat is
        // announced again the existing widget is kept and only its player data is refreshed, so no
        // second set of pieces is created.
        if (!seat && LudoViewParts::Get().seat && (seat = LudoViewParts::Get().seat())) {
            m_pPlayerInfo[clientSeat] = seat;
            m_pPlayerNode->addChild(seat->AsNode());
            // Seat 1 counts as the own seat only if the user id matches too.
            const int self = clientSeat == 1 && player->iUserID == m_GlobalInfo.m_iUserID ? 1 : 0;
            seat->InitPlayerInfo(clientSeat, self, this, this);
            if (m_pMap)
                m_pMap->CreatePlayerPiece(clientSeat);
        }
        if (seat) {
            seat->SetPlayerInfo(player);
            seat->AsNode()->setVisible(false);
        }
    }
    if (m_pMatch)
        m_pMatch->PlayerEnter(clientSeat);
}

void Ludo_GameView::SubPlayerToTable(int clientSeat)
{
    QZA_GameView::SubPlayerToTable(clientSeat);
    if (LudoSeatPart* seat = GetSeat(clientSeat)) {
        seat->AsNode()->removeFromParent();
        // Clearing the slot lets the next AddPlayerToTable build a fresh widget for whoever sits
        // down here.
        m_pPlayerInfo[clientSeat] = nullptr;
    }
    if (m_pMap)
        m_pMap->PlayerLeave(clientSeat);
    if (m_pMatch)
        m_pMatch->PlayerLeave(clientSeat);
}

void Ludo_GameView::PlayerSitDownOK(char result)
{
    QZA_GameView::PlayerSitDownOK(result);
    ShowMatch();
}

void Ludo_GameView::GetGameInfoOK(char* msg, int length)
{
    TKByteReader reader(msg, length > 0 ? static_cast<std::size_t>(length) : 0);
    // The four times take bytes 36 to 51, so a message under 52 bytes is ignored whole and the
    // earlier times stay.
    if (!reader.has(36, 16))
        return;
    m_pLudoTable->m_iRollTime = reader.i32(36);
    m_pLudoTable->m_iMoveTime = reader.i32(40);
    m_pLudoTable->m_iAutoRollTime = reader.i32(44);
    m_pLudoTable->m_iAutoMoveTime = reader.i32(48);
}

void Ludo_GameView::CallBackGameStart() { SendReadyReq(); }

void Ludo_GameView::PlayBKMusic() { AudioMgr::getInstance()->playMusic(kMusic, true); }

void Ludo_GameView::CallBackChangeMusicState()
{
    AudioMgr* audio = AudioMgr::getInstance();
    if (audio->getMusicStatus()) {
        // Checked so that music already playing is not started from the beginning again.
        if (!audio->isMusicPlaying())
            PlayBKMusic();
    } else {
        audio->stopMusic(false);
    }
}

void Ludo_GameView::CallBackGameEnterForeGround()
{
    if (IfResetAllGameInfo())
        ClearMainMsgLock();
    QZA_GameView::CallBackGameEnterForeGround();
}

void Ludo_GameView::PlayerTuoGuan(int clientSeat, char on)
{
    // One bar at a time, and only for the local player. Switching auto play off does not remove it
    // here; that is done by CallBackSetTuoGuan(0), by the own finish, by the result and by the
    // resets.
    if (clientSeat == 1 && on == 1 && !getChildByName(kAutoName) && LudoViewParts::Get().autoBar)
        AddLayer(LudoViewParts::Get().autoBar(this), kAutoZ, kAutoName);
    if (LudoSeatPart* seat = GetSeat(clientSeat))
        seat->ShowTuoGuan(on);
}

void Ludo_GameView::CallBackSetTuoGuan(char on)
{
    QZA_GameView::CallBackSetTuoGuan(on);
    if (on == 0)
        RemoveNamed(kAutoName);
}

void Ludo_GameView::PlayFaceAni(int prop, int fromSeat, int toSeat)
{
    LudoSeatPart* from = GetSeat(fromSeat);
    LudoSeatPart* to = GetSeat(toSeat);
    if (!from || toSeat < 0 || toSeat >= Ludo_TableInfo::kSeats)
        return;
    // The sender's coins are refreshed from the table record even if the receiver has no seat
    // widget; in that case only the flying effect is left out.
    if (QZA_PlayerNode* sender = m_pLudoTable->GetClientPlayer(fromSeat))
        from->UpdateMoney(sender->lCoins, 0);
    if (m_pFacePropLayer && to) {
        eng::Node* a = from->AsNode();
        eng::Node* b = to->AsNode();
        // A seat's position is relative to the seat holder, while the effect layer is given world
        // points, so both ends are converted through their parent.
        const eng::Vec2 start = a->getParent() ? a->getParent()->convertToWorldSpace(a->getPosition()) : a->getPosition();
        const eng::Vec2 end = b->getParent() ? b->getParent()->convertToWorldSpace(b->getPosition()) : b->getPosition();
        m_pFacePropLayer->PlayFaceEffect(start, end, prop);
    }
}

void Ludo_GameView::ShowPlayerMyFace(int emote, int clientSeat)
{
    if (clientSeat == 1 && m_pTopLayer)
        m_pTopLayer->SetChatCoolDown();
    if (LudoSeatPart* seat = GetSeat(clientSeat))
        seat->ShowFaceAni(emote);
}

void Ludo_GameView::ShowPlayerChatText(const char* text, int clientSeat)
{
    if (clientSeat == 1 && m_pTopLayer)
        m_pTopLayer->SetChatCoolDown();
    LudoSeatPart* seat = GetSeat(clientSeat);
    QZA_PlayerNode* player = m_pLudoTable->GetClientPlayer(clientSeat);
    if (seat && player && text)
        seat->ShowChatText(text, player->cVipLevel, player->iChatBubble);
}

bool Ludo_GameView::CheckCanSendFaceProp(int prop)
{
    QZA_PlayerNode* own = OwnPlayer();
    if (!own)
        return false;
    for (const QZA_FacePropPrice& entry : m_pLudoTable->m_vcFacePropPrice)
        if (entry.iPropID == prop)
            return own->lCoins >= entry.iPrice;
    return false;
}

void Ludo_GameView::CloseShowLayer()
{
    QZA_GameView::CloseShowLayer();
    // The auto bar is not in this list, so it stays when windows close; callers that want it gone
    // remove it by name. Because the win and result windows are in it, this has to run before one
    // of them is added, not after.
    for (const char* name : {kSettingName, kRuleName, kQuitName, kWinName, kResultName, kDetailName})
        RemoveNamed(name);
    if (m_pTop)
        m_pTop->HideScore();
}

void Ludo_GameView::CallBackShowSetLayer()
{
    if (!getChildByName(kSettingName) && LudoViewParts::Get().setting)
        AddLayer(LudoViewParts::Get().setting(this), kSettingZ, kSettingName);
}

void Ludo_GameView::CallBackShowRule()
{
    if (GameLobbyServices::Get().showLudoHelp)
        GameLobbyServices::Get().showLudoHelp(this, kRuleName, kRuleZ);
}

void Ludo_GameView::CallBackShowPlayerDetails(int clientSeat)
{
    // The own seat opens no details, and neither does a tap while the result is showing.
    if (clientSeat == 1 || m_pLudoTable->m_iTableState == QZA_TableInfo::TABLE_RESULT)
        return;
    if (clientSeat < 0 || clientSeat >= SeatCount() || !LudoViewParts::Get().detail)
        return;
    CloseShowLayer();
    AddLayer(LudoViewParts::Get().detail(clientSeat, this), kDetailZ, kDetailName);
}

void Ludo_GameView::CallBackQuitGame()
{
    switch (m_pLudoTable->m_iTableState) {
    // HandlePlayerFinish sets this state after the own first place too, so a winner leaves without
    // the confirmation that a running game asks for.
    case QZA_TableInfo::TABLE_MATCHED:
        CallBackLeaveTable();
        break;
    case QZA_TableInfo::TABLE_PLAYING:
        if (!getChildByName(kQuitName) && LudoViewParts::Get().quit)
            AddLayer(LudoViewParts::Get().quit(this), kQuitZ, kQuitName);
        break;
    default:
        QZA_GameView::CallBackQuitGame();
        break;
    }
}

void Ludo_GameView::CallBackContinue()
{
    if (!IFContinueGame())
        return;
    // The old match is cleared before a new seat is asked for. A watcher gets the cleared table
    // but sends no request, and its state stays at watching.
    OneGameResetGameInfo();
    if (m_pLudoTable->m_iTableState == QZA_TableInfo::TABLE_WATCHING)
        return;
    m_pLudoTable->m_iTableState = QZA_TableInfo::TABLE_SEATED;
    SendSitReq(0, -1, 0);
}

// ---------------------------------------------------------------- resets

void Ludo_GameView::ResetMatchWidgets()
{
    // The lock may be held for an animation of a widget that is reset or removed below. Its report
    // might then not come, and messages would stay held back.
    ClearMainMsgLock();
    RemoveSeats();
    if (m_pMap)
        m_pMap->OneGameReset();
    if (m_pTop) {
        m_pTop->AsNode()->setVisible(false);
        m_pTop->OneGameReset();
    }
    RemoveNamed(kAutoName);
    RemoveMatch();
    CloseShowLayer();
    // The match ends here without a result, so a held finish entry is written now; HandleGameStart
    // would discard it.
    FlushPendingHistory();
}

void Ludo_GameView::ResetAllGameInfo()
{
    QZA_GameView::ResetAllGameInfo();
    ResetMatchWidgets();
}

void Ludo_GameView::OneGameResetGameInfo()
{
    QZA_GameView::OneGameResetGameInfo();
    // Emptied before the widgets are reset, because the reset clears the message lock and
    // leftovers of the old match could then be played on the new table.
    ClearQueuedMessages();
    ResetMatchWidgets();
}

} // namespace ns_ludo
