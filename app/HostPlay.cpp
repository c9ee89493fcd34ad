#include "app/HostPlay.h"

#include "app/HostReport.h"
#include "backend/UserInfoModel.h"
#include "engine/2d/Node.h"
#include "engine/events/TouchInput.h"
#include "framework/BaseFunc.h"
#include "games/vudu_classic/DevaDariviz_Card.h"
#include "games/vudu_classic/DevaDariviz_GameView.h"
#include "games/vudu_classic/DevaDariviz_NewbieGuideLayer.h"
#include "games/vudu_classic/DevaDariviz_SelfHandCard.h"
#include "games/vudu_classic/DevaDariviz_TableCardLayer.h"
#include "games/vudu_classic/DevaDariviz_SingleGameLayer.h"
#include "games/vudu_classic/DevaDariviz_TableInfo.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "lobby/shell/LobbyLayer.h"
#include "lobby/shell/QZMessageBox.h"
#include "login/LoginLayer.h"
#include "scene/GameSceneBase.h"
#include "scene/GameViewBase.h"

namespace {
// Frames given to a pop-up to finish appearing before it is tapped.
constexpr long kSettleFrames = 60;
// Frames between two moves of the player.
constexpr long kMoveFrames = 6;
constexpr int kOwnSeat = 1;
constexpr int kStageTurn = 5;

bool shownOnScreen(eng::Node* node)
{
    for (eng::Node* n = node; n; n = n->getParent()) {
        if (!n->isVisible())
            return false;
    }
    return true;
}

// The first node of that name below root that is on screen.
eng::Node* findShown(eng::Node* root, const std::string& name)
{
    if (!root)
        return nullptr;
    for (eng::Node* child : root->getChildren()) {
        if (child->getName() == name && shownOnScreen(child))
            return child;
        if (eng::Node* found = findShown(child, name))
            return found;
    }
    return nullptr;
}

bool guideShown(eng::Node* view)
{
    for (eng::Node* child : view->getChildren()) {
        if (dynamic_cast<ns_vudu_classic::DevaDariviz_NewbieGuideLayer*>(child))
            return true;
    }
    return false;
}

ns_vudu_classic::DevaDariviz_SingleGameLayer* modeChoice(eng::Node* view)
{
    for (eng::Node* child : view->getChildren()) {
        if (auto* layer = dynamic_cast<ns_vudu_classic::DevaDariviz_SingleGameLayer*>(child))
            return layer;
    }
    return nullptr;
}
} // namespace

bool HostPlay::step()
{
    ++m_frames;
    ++m_stageFrames;
    // A tap's answer (a closing box, a pop-up appearing) settles before the next look.
    if (m_quietFrames > 0) {
        --m_quietFrames;
        return true;
    }
    switch (m_stage) {
    case Stage::WaitLogin:
        waitLogin(dynamic_cast<LoginLayer*>(GameSceneBase::m_pLoginLayer));
        break;
    case Stage::LoggingIn:
        waitLoggedIn(dynamic_cast<LoginLayer*>(GameSceneBase::m_pLoginLayer));
        break;
    case Stage::WaitLobby:
        waitLobby();
        break;
    case Stage::InLobby:
        stayInLobby();
        break;
    case Stage::WaitTable:
        waitTable();
        break;
    case Stage::Playing:
        play();
        break;
    case Stage::Result:
        leaveResult();
        break;
    case Stage::Done:
        break;
    }
    return m_stage != Stage::Done;
}

void HostPlay::shown(const std::string& screen)
{
    m_screens.push_back(screen);
    HostReport("screen %s", screen.c_str());
}

void HostPlay::finish(const std::string& outcome, bool reached)
{
    m_outcome = outcome;
    m_reached = reached;
    m_stage = Stage::Done;
    std::string list;
    for (const std::string& screen : m_screens)
        list += (list.empty() ? "" : " > ") + screen;
    HostReport("screens shown: %s", list.c_str());
    HostReport("%s", outcome.c_str());
}

bool HostPlay::tap(eng::Node* node, const std::string& what, long settleFrames, const eng::Vec2* local)
{
    if (!node || !shownOnScreen(node)) {
        HostReport("'%s' is not on the screen", what.c_str());
        return false;
    }
    const eng::Size& size = node->getContentSize();
    const eng::Vec2 point = node->convertToWorldSpace(local ? *local : eng::Vec2(size.width / 2, size.height / 2));
    if (!what.empty())
        HostReport("tap %s", what.c_str());
    eng::TouchInput::tap(0, point);
    m_quietFrames = settleFrames;
    return true;
}

bool HostPlay::closeMessageBox()
{
    QZMessageBox* box = QZMessageBox::s_pMessageBox;
    if (!box || !box->isShowing() || !box->isRunning())
        return false;
    if (m_boxFrames++ < kSettleFrames)
        return true;
    m_boxFrames = 0;
    auto* text = dynamic_cast<eng::ui::Text*>(findShown(box->getRootNode(), "txtContent"));
    shown("QZMessageBox \"" + (text ? text->getString() : std::string()) + "\"");
    eng::Node* button = findShown(box->getRootNode(), "btnRight");
    if (!button)
        button = findShown(box->getRootNode(), "btnClose");
    if (!tap(button, "the message box's button"))
        box->removeFromParent();
    return true;
}

void HostPlay::waitLogin(LoginLayer* login)
{
    if (m_goal == Goal::GuestLogin && lobbyStarted(login)) {
        // An automatic login got there first.
        m_stage = Stage::LoggingIn;
        return;
    }
    if (!login || !login->isRunning() || login->IsBusy() || closeMessageBox())
        return;
    shown("LoginLayer");
    if (m_goal == Goal::StopAtLogin) {
        finish("stopped at the login screen", true);
        return;
    }
    eng::Node* root = login->getRootNode();
    if (m_goal == Goal::GuestLogin) {
        if (!tap(findShown(root, "btnGuest0"), "btnGuest0 (guest login)"))
            finish("the guest button is missing");
        else
            m_stage = Stage::LoggingIn;
        m_stageFrames = 0;
        return;
    }
    if (!tap(findShown(root, "btnStartGame"), "btnStartGame (offline play)")) {
        finish("the offline-play button is missing");
        return;
    }
    m_stage = Stage::WaitTable;
    m_stageFrames = 0;
}

bool HostPlay::lobbyStarted(LoginLayer* login)
{
    // The login screen asked for the lobby loading, or the scene already shows it.
    return (login && login->HasAskedForLobby()) || GameSceneBase::m_pLobbyFarmeBase || GameSceneBase::m_pLobbyView;
}

void HostPlay::waitLoggedIn(LoginLayer* login)
{
    if (lobbyStarted(login)) {
        const UserInfoModel* user = UserInfoModel::getInstance();
        HostReport("logged in as '%s' (user %d, %lld coins)", user->m_szNickName, user->m_iUserID,
                 static_cast<long long>(user->m_lCoins));
        m_stage = Stage::WaitLobby;
        m_stageFrames = 0;
        return;
    }
    if (!login)
        finish("the login screen went away");
    else if (m_stageFrames > 2 && !login->IsBusy() && !BaseFunc::getInstance()->IsBlocking())
        finish("the login did not succeed; the login screen is idle");
}

void HostPlay::waitLobby()
{
    auto* lobby = dynamic_cast<LobbyLayer*>(GameSceneBase::m_pLobbyView);
    if (lobby && lobby->isRunning()) {
        shown(kLobbyLayerName);
        m_stage = Stage::InLobby;
        m_stageFrames = 0;
        return;
    }
    // A new account is taken from the login straight into its first match.
    GameViewBase* view = GameSceneBase::m_pGameView;
    if (m_playedFirstMatch || !view || !view->isRunning())
        return;
    shown(kGameViewName);
    m_inFirstMatch = true;
    m_stage = Stage::Playing;
    m_stageFrames = 0;
}

void HostPlay::stayInLobby()
{
    auto* lobby = dynamic_cast<LobbyLayer*>(GameSceneBase::m_pLobbyView);
    if (!lobby || !lobby->isRunning()) {
        finish("the lobby went away");
        return;
    }
    // The lobby's own pop-ups are closed as a person would.
    if (closeMessageBox() || m_stageFrames < kLobbyFrames)
        return;
    finish(m_playedFirstMatch ? "the first match ended; the lobby is shown" : "logged in; the lobby is shown", true);
}

void HostPlay::waitTable()
{
    GameViewBase* view = GameSceneBase::m_pGameView;
    if (!view || !view->isRunning())
        return;
    auto* choice = modeChoice(view);
    if (!choice || m_stageFrames < kSettleFrames)
        return;
    if (m_screens.empty() || m_screens.back() != kGameViewName) {
        shown(kGameViewName);
        shown("DevaDariviz_SingleGameLayer");
    }
    if (!tap(findShown(choice->getRootNode(), "btnStart"), "btnStart (start the match)")) {
        finish("the start button of the offline match is missing");
        return;
    }
    m_stage = Stage::Playing;
    m_stageFrames = 0;
}

void HostPlay::play()
{
    auto* view = dynamic_cast<ns_vudu_classic::DevaDariviz_GameView*>(GameSceneBase::m_pGameView);
    if (!view) {
        finish("the game view went away");
        return;
    }
    if (m_inFirstMatch) {
        if (closeMessageBox())
            return;
        followFirstMatch(view);
    } else if (m_stageFrames == 1) {
        const auto* table = ns_vudu_classic::DevaDariviz_TableInfo::sharedVuduCTableInfo();
        HostReport("offline match against the robots: %d players, robot level %d", table->m_iSinglePlayerNum,
                 table->m_iSingleMode);
    }
    if (view->getChildByName(kResultLayerName))
        onResult();
    else
        playTurn(view);
}

void HostPlay::followFirstMatch(eng::Node* view)
{
    const bool guide = guideShown(view);
    if (guide && !m_inGuide)
        shown(kGuideLayerName);
    else if (!guide && m_inGuide)
        shown(kGameViewName); // the guide is over: the table of the game server
    m_inGuide = guide;
}

void HostPlay::onResult()
{
    HostReport("%d moves played", m_moves);
    shown(kResultLayerName);
    reportResult();
    if (!m_inFirstMatch) {
        finish("the offline match ended on its result screen", true);
        return;
    }
    m_stage = Stage::Result;
    m_stageFrames = 0;
}

void HostPlay::leaveResult()
{
    GameViewBase* view = GameSceneBase::m_pGameView;
    eng::Node* result = view ? view->getChildByName(kResultLayerName) : nullptr;
    if (!result) {
        finish("the result screen went away");
        return;
    }
    if (closeMessageBox() || m_stageFrames < kSettleFrames)
        return;
    if (!tap(findShown(result, "btnExit"), "btnExit (leave the table)")) {
        finish("the exit button of the result screen is missing");
        return;
    }
    m_playedFirstMatch = true;
    m_inFirstMatch = false;
    m_stage = Stage::WaitLobby;
    m_stageFrames = 0;
}

void HostPlay::playTurn(ns_vudu_classic::DevaDariviz_GameView* view)
{
    // The player's moves are made the way the robots make theirs: the first card that fits, the
    // first shape of a VUDU, else a card from the pile (offline the view offers no auto-play
    // switch; in the guide one card fits at each step, or none where the pile is the move).
    if (eng::Node* colours = view->getChildByName("SelectColorLayer")) {
        if (tap(findShown(colours, "btnColor_0"), "", kMoveFrames))
            ++m_moves;
        return;
    }
    const auto* table = ns_vudu_classic::DevaDariviz_TableInfo::sharedVuduCTableInfo();
    if (table->m_iNowPos != kOwnSeat || table->m_iGameStage != kStageTurn || GameViewBase::m_iLockMainMsgCount != 0)
        return;
    if (view->GetHandLayer()) {
        for (ns_vudu_classic::DevaDariviz_Card* card : view->GetHandLayer()->GetCards()) {
            eng::Node* button = card && card->m_bCanSend ? card->getChildByName("btnCard") : nullptr;
            if (!button)
                continue;
            // The visible edge of a card that the next one overlaps.
            const eng::Vec2 edge(12, button->getContentSize().height / 2);
            if (tap(button, "", kMoveFrames, &edge))
                ++m_moves;
            return;
        }
    }
    if (view->GetTableCardLayer() && tap(view->GetTableCardLayer()->GetPile(), "", kMoveFrames))
        ++m_moves;
}

void HostPlay::reportResult()
{
    auto* table = ns_vudu_classic::DevaDariviz_TableInfo::sharedVuduCTableInfo();
    const QZA_PlayerNode* own = table->GetClientPlayer(kOwnSeat);
    for (const ns_vudu_classic::VuduResultItem& item : table->m_vcResult) {
        const bool mine = own && own->iServerPos == static_cast<int>(item.uSeat);
        HostReport("result seat %u%s rank %d score %d", item.uSeat, mine ? " (the player)" : "", item.iRank,
                 item.iScore);
        if (mine)
            m_playerRank = item.iRank;
    }
}
