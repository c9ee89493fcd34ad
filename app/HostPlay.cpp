/*
 * Plays the app by itself, one look at the screen per frame. step counts the frame, waits out the
 * pause left by the last tap and then runs the method of the current stage. Offline play goes from
 * waitLogin through waitTable to play; a guest login goes through waitLoggedIn to follow, which
 * works out the screen behind any pop-up, clears what is in front and then plays or leaves the
 * table. Touches go through tap, which sets the pause, and finish records the outcome. Screens are
 * looked up afresh through the static pointers of GameSceneBase.
 */
#include "app/HostPlay.h"

#include "app/HostReport.h"
#include "app/HostScreens.h"
#include "backend/UserInfoModel.h"
#include "engine/2d/Director.h"
#include "engine/2d/Node.h"
#include "engine/2d/Scene.h"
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
#include "lobby/shell/LobbyLayer.h"
#include "lobby/shell/QZMessageBox.h"
#include "login/LoginLayer.h"
#include "scene/BasePopView.h"
#include "scene/GameSceneBase.h"
#include "scene/GameViewBase.h"

namespace {
using host_screens::findFirstShown;
using host_screens::findShown;
using host_screens::shownOnScreen;

// Frames given to a pop-up to finish appearing before it is tapped.
constexpr long kSettleFrames = 60;
// Frames between two moves of the player.
constexpr long kMoveFrames = 6;
// Frames the table's menu takes to slide open.
constexpr long kMenuFrames = 30;
// Own seat in the table's client-side numbering; playTurn compares it with m_iNowPos and
// reportResult passes it to GetClientPlayer.
constexpr int kOwnSeat = 1;
constexpr int kStageTurn = 5;
// The controls that close a pop-up window, in the order they are tried. Confirm buttons are
// never among them: on some windows they buy or log out.
const std::vector<std::string> kCloseControls = {"btnClose", "btnBack", "btnCollect"};
// A message box's button: the right or the wide one, else its close button.
const std::vector<std::string> kBoxControls = {"btnRight", "btnBigConfirm", "btnClose"};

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

// GameSceneBase may still hold a view that is not running or is hidden; this turns such a pointer
// into nullptr, so callers can treat it as absent.
eng::Node* runningOnScreen(eng::Node* node) { return node && node->isRunning() && shownOnScreen(node) ? node : nullptr; }
} // namespace

// Expects one call per frame, because settle times and limits are counted in calls. The call in
// which finish runs already returns false.
bool HostPlay::step()
{
    ++m_frames;
    ++m_stageFrames;
    // The lobby's time on screen runs whatever is in front of it.
    if (m_stage == Stage::Following && m_base == Base::Lobby && runningOnScreen(GameSceneBase::m_pLobbyView) &&
        ++m_lobbyFrames >= kLobbyFrames) {
        // The increment is in the last operand of the condition, so only frames with the lobby as
        // the base and on screen count. With kLobbyFrames at 180 the run ends on the 180th such
        // frame, even during a pause or behind a pop-up.
        finish(m_playedFirstMatch ? "the first match ended; the lobby is shown" : "logged in; the lobby is shown", true);
        return false;
    }
    // A tap's answer (a closing box, a pop-up appearing) settles before the next look.
    if (m_quietFrames > 0) {
        // A tap with kMoveFrames (6) is followed by six steps that only count down; the seventh
        // looks at the screen again.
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
    case Stage::Following:
        follow();
        break;
    case Stage::WaitTable:
        waitTable();
        break;
    case Stage::Playing:
        play();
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
    // The point is given in the node's own space: a 200 by 80 button without a local point is
    // touched at (100, 40), converted to world space.
    const eng::Vec2 point = node->convertToWorldSpace(local ? *local : eng::Vec2(size.width / 2, size.height / 2));
    if (!what.empty())
        HostReport("tap %s", what.c_str());
    eng::TouchInput::tap(0, point);
    // Set only after a tap that went out; a failed one returned above without a pause, so the next
    // step looks again.
    m_quietFrames = settleFrames;
    return true;
}

// Returns true while the window still needs attention, which makes the caller stop for this step,
// and false once a passable window is given up. Identity and name together mark one window, so a
// new message in the same box starts again with no frames and no taps.
bool HostPlay::handleFront(const void* window, const std::string& name, eng::Node* control, const std::string& what,
                           bool passable)
{
    if (window != m_front || name != m_frontName) {
        m_front = window;
        m_frontName = name;
        m_frontFrames = 0;
        m_frontTaps = 0;
    }
    // The first 60 looks only wait. After that the count stays past the limit, so repeated taps
    // are spaced by the pause that tap sets.
    if (m_frontFrames++ < kSettleFrames)
        return true;
    if (m_frontTaps == 0)
        shown(name);
    // A message box may come back with the same words (a retry that fails again): it is
    // answered every time.
    if (control && (m_frontTaps < kTapsPerWindow || !passable)) {
        ++m_frontTaps;
        tap(control, what);
        return true;
    }
    if (control)
        HostReport("'%s' stays after %d taps", name.c_str(), m_frontTaps);
    else
        HostReport("'%s' shows no control that closes it", name.c_str());
    // Only a message box without a button on screen gets here, since one with a button is tapped
    // above without limit. True keeps the caller from acting after the end of the run.
    if (!passable) {
        finish("'" + name + "' stays on the screen");
        return true;
    }
    // Looked through from now on: what is behind it goes on.
    m_passed.push_back(window);
    return false;
}

bool HostPlay::closeMessageBox()
{
    QZMessageBox* box = host_screens::shownMessageBox();
    if (!box)
        return false;
    // The box is one object for every message; each message brings a layout of its own.
    const std::string name = "QZMessageBox \"" + host_screens::messageBoxText() + "\"";
    return handleFront(box->getRootNode(), name, findFirstShown(box, kBoxControls),
                       "the message box's button", false);
}

bool HostPlay::closeFrontPopUp()
{
    BasePopView* popUp = host_screens::frontPopUp(eng::Director::getInstance()->getRunningScene(), m_passed);
    if (!popUp)
        return false;
    const std::string name = popUp->GetLogClassName();
    eng::Node* control = findFirstShown(popUp, kCloseControls);
    return handleFront(popUp, name, control, (control ? control->getName() : std::string()) + " (close " + name + ")",
                       true);
}

void HostPlay::waitLogin(LoginLayer* login)
{
    // Asked before the checks on the login layer, because lobbyStarted can be true with no login
    // layer at all.
    if (m_goal == Goal::GuestLogin && lobbyStarted(login)) {
        // An automatic login got there first.
        m_stage = Stage::LoggingIn;
        return;
    }
    // closeMessageBox comes last, so a box is answered only while the login screen is up and idle;
    // as long as it returns true the login buttons are left alone.
    if (!login || !login->isRunning() || login->IsBusy() || closeMessageBox())
        return;
    shown(kLoginLayerName);
    m_base = Base::Login;
    m_baseName = kLoginLayerName;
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
        m_stage = Stage::Following;
        m_stageFrames = 0;
        return;
    }
    // No lobby yet: a missing login layer ends the run, and an idle one counts as a failed login.
    // While the layer is busy or BaseFunc blocks, the stage keeps waiting.
    if (!login)
        finish("the login screen went away");
    else if (m_stageFrames > 2 && !login->IsBusy() && !BaseFunc::getInstance()->IsBlocking())
        finish("the login did not succeed; the login screen is idle");
}

void HostPlay::showBase(Base base, const std::string& name, const std::string& viewName)
{
    // follow calls this on each look, so everything below happens once per change of screen.
    if (base == m_base)
        return;
    // Taken before m_base changes. Going from the lobby straight to the guide logs the game view
    // and then the guide; going from the table to the result names the result alone.
    const bool atTable = m_base == Base::Table || m_base == Base::Guide || m_base == Base::Result;
    // A game view is first shown as itself, whatever it opens with.
    if ((base == Base::Guide || base == Base::Result) && !atTable)
        shown(viewName);
    m_base = base;
    m_baseName = name;
    m_lastActive = m_frames;
    // The lobby's count starts from zero on each change, so a lobby left for a table does not keep
    // its earlier frames.
    m_lobbyFrames = 0;
    m_exitTaps = 0;
    m_menuOpen = false;
    if (base == Base::Guide || base == Base::Result)
        m_playedFirstMatch = true;
    if (base == Base::Result)
        onResult();
    else
        shown(name);
}

void HostPlay::onResult()
{
    HostReport("%d moves played", m_moves);
    shown(kResultLayerName);
    reportResult();
}

void HostPlay::follow()
{
    GameViewBase* view = GameSceneBase::m_pGameView;
    if (!runningOnScreen(view))
        view = nullptr;
    eng::Node* result = view ? view->getChildByName(kResultLayerName) : nullptr;
    const std::string viewName = view ? view->GetLogClassName() : "";
    // The result is tested first and the guide second, because both are children of the view and
    // the view alone would pass as a plain table. The lobby counts only when no game view is on
    // screen.
    if (view && result && shownOnScreen(result))
        showBase(Base::Result, kResultLayerName, viewName);
    else if (view && dynamic_cast<ns_vudu_classic::DevaDariviz_GameView*>(view) && guideShown(view))
        showBase(Base::Guide, kGuideLayerName, viewName);
    else if (view)
        showBase(Base::Table, viewName, viewName);
    else if (dynamic_cast<LobbyLayer*>(runningOnScreen(GameSceneBase::m_pLobbyView)))
        showBase(Base::Lobby, kLobbyLayerName);
    else if (runningOnScreen(GameSceneBase::m_pLoginLayer) && m_base != Base::Login) {
        // After a tap on the guest button the base is still Login, so a login layer that lingers
        // then does not count as coming back.
        showBase(Base::Login, kLoginLayerName);
        finish("back at the login screen");
        return;
    }

    // At most one window is handled to the end of a step, the message box first. That time counts
    // as activity, so a table is not left as idle while a pop-up is being handled.
    if (closeMessageBox() || closeFrontPopUp()) {
        m_lastActive = m_frames;
        return;
    }
    if (m_front && m_passed.empty()) {
        // The windows in front are gone: the screen behind them shows again.
        m_front = nullptr;
        if (m_base != Base::None && !m_screens.empty() && m_screens.back() != m_baseName)
            shown(m_baseName);
    }
    if (!view)
        return;
    if (m_base == Base::Result)
        leaveResult(result);
    else
        followTable(view);
}

void HostPlay::followTable(eng::Node* view)
{
    auto* vudu = dynamic_cast<ns_vudu_classic::DevaDariviz_GameView*>(view);
    // Kept to see whether playTurn made a move, since a move counts as activity whatever the table
    // state says.
    const int moves = m_moves;
    if (vudu)
        playTurn(vudu);
    const auto* table = ns_vudu_classic::DevaDariviz_TableInfo::sharedVuduCTableInfo();
    const bool playing = m_base == Base::Guide || (vudu && table->m_iTableState == QZA_TableInfo::TABLE_PLAYING);
    if (playing || m_moves != moves)
        m_lastActive = m_frames;
    else if (m_frames - m_lastActive >= kIdleTableFrames || m_menuOpen)
        leaveTable(view);
}

// Needs two looks: the first opens the menu and the second, after kMenuFrames of pause, taps the
// exit. m_menuOpen brings followTable back here without a second idle wait. If the menu cannot be
// tapped it stays false, and another kIdleTableFrames pass before the next try.
void HostPlay::leaveTable(eng::Node* view)
{
    eng::Node* menu = findShown(view, "btnMenu");
    if (!m_menuOpen) {
        HostReport("no match at the table for %ld frames", m_frames - m_lastActive);
        m_lastActive = m_frames;
        m_menuOpen = tap(menu, "btnMenu (the table's menu)", kMenuFrames);
        return;
    }
    m_menuOpen = false;
    m_lastActive = m_frames;
    tap(menu ? findShown(menu->getParent(), "btnExit") : nullptr, "btnExit (leave the table)");
}

void HostPlay::leaveResult(eng::Node* result)
{
    // m_lastActive was set when the result came up, or by the last pop-up or exit tap, so each of
    // these is followed by a settle time.
    if (m_frames - m_lastActive < kSettleFrames)
        return;
    if (m_exitTaps >= kTapsPerWindow) {
        finish("the result screen stays after " + std::to_string(m_exitTaps) + " taps on its exit");
        return;
    }
    if (!tap(findShown(result, "btnExit"), "btnExit (leave the table)")) {
        finish("the exit button of the result screen is missing");
        return;
    }
    ++m_exitTaps;
    m_lastActive = m_frames;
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
    if (m_stageFrames == 1) {
        const auto* table = ns_vudu_classic::DevaDariviz_TableInfo::sharedVuduCTableInfo();
        HostReport("offline match against the robots: %d players, robot level %d", table->m_iSinglePlayerNum,
                 table->m_iSingleMode);
    }
    if (!view->getChildByName(kResultLayerName)) {
        playTurn(view);
        return;
    }
    // Comes before finish so that the result layer is already in m_screens when finish prints the
    // list.
    onResult();
    finish("the offline match ended on its result screen", true);
}

void HostPlay::playTurn(ns_vudu_classic::DevaDariviz_GameView* view)
{
    // The player's moves are made the way the robots make theirs: the first card that fits, the
    // first shape of a VUDU, else a card from the pile (offline the view offers no auto-play
    // switch; in the guide one card fits at each step, or none where the pile is the move).
    if (eng::Node* colours = view->getChildByName("SelectColorLayer")) {
        // An open colour choice is answered before the turn is looked at, and nothing else is
        // played while it is up.
        if (tap(findShown(colours, "btnColor_0"), "", kMoveFrames))
            ++m_moves;
        return;
    }
    const auto* table = ns_vudu_classic::DevaDariviz_TableInfo::sharedVuduCTableInfo();
    if (table->m_iNowPos != kOwnSeat || table->m_iGameStage != kStageTurn || GameViewBase::m_iLockMainMsgCount != 0)
        return;
    if (view->GetHandLayer()) {
        // Takes the first card that has m_bCanSend set and a btnCard child. The return below ends
        // the look even if the tap fails, so the pile is reached only when no such card is in the
        // hand.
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
        // Results carry server seats, so the own player's iServerPos is compared and not kOwnSeat.
        // Without a match m_playerRank keeps its value.
        const bool mine = own && own->iServerPos == static_cast<int>(item.uSeat);
        HostReport("result seat %u%s rank %d score %d", item.uSeat, mine ? " (the player)" : "", item.iRank,
                 item.iScore);
        if (mine)
            m_playerRank = item.iRank;
    }
}
