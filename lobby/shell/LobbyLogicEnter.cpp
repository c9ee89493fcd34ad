// Entering games: the lock, the dispatch by kind, the download check and the server choice.
#include <arpa/inet.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "backend/DataModel.h"
#include "backend/GameConfModel.h"
#include "backend/QZOsApiBase.h"
#include "backend/UserInfoModel.h"
#include "engine/2d/Director.h"
#include "engine/2d/Label.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/actions/Actions.h"
#include "engine/base/Clock.h"
#include "engine/events/EventCustom.h"
#include "framework/BaseFunc.h"
#include "framework/BaseLogic.h"
#include "framework/OsApiCommon.h"
#include "framework/QZGameBaseText.h"
#include "framework/TKConf.h"
#include "lobby/LobbyServices.h"
#include "lobby/shell/LobbyLayer.h"
#include "lobby/shell/LobbyLogic.h"
#include "lobby/shell/LobbyText.h"
#include "lobby/shell/LobbyToast.h"
#include "scene/BGameGlobalInfo.h"
#include "scene/BaseView.h"
#include "scene/GameSceneBase.h"
#include "scene/GameViewBase.h"
#include "scene/SceneServices.h"

namespace {
// Numbers of text lines. The days-left line is the one whose "%d" is filled in by withNumber.
constexpr int kGameTextDaysLeft = 595;
constexpr int kGameTextServerList = 596;
constexpr int kGameTextLocked = 600;
constexpr int kBaseTextNoView = 49;


// Puts the number in place of the first "%d" of a text line (the line is data, not a format).
std::string withNumber(const std::string& line, int number)
{
    // Works on a copy; a line without "%d" comes back unchanged apart from the length limit.
    std::string text = line;
    const std::size_t at = text.find("%d");
    if (at != std::string::npos)
        text.replace(at, 2, std::to_string(number));
    // Limits the result to 255 characters.
    return text.substr(0, 255);
}

// The value is already in network byte order, which is what s_addr holds, so no byte swap is made.
// INET_ADDRSTRLEN has room for the longest IPv4 text and its terminator.
std::string dotted(uint32_t networkOrder)
{
    in_addr address{};
    address.s_addr = networkOrder;
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &address, text, sizeof text);
    return text;
}

// Without a bridge the network counts as up, so entry is not refused for lack of an answer.
bool networkDown()
{
    OsApiCommon* bridge = OsApiCommon::shareOsApiCommon(nullptr);
    return bridge && bridge->GetNetStatusID() == 0;
}

// Text without leading digits gives 0, and a number too large for the type is held at its limit.
long long readMoney(const char* text) { return std::strtoll(text, nullptr, 10); }

GameSceneBase* scene() { return GameSceneBase::m_pGameScene; }
} // namespace

// Checks the lock, then hands over to the method for the game's kind. True means that the entry
// was handed over, not that it succeeded: the methods called report their own failures. False
// means a locked game or an unknown kind.
bool LobbyLogic::EnterGame(int gameID, int roomID, int centerID, int lockServerID, bool bNewbie, bool bOffline,
                           bool bAllowDownload)
{
    FormatLog("EnterGame=gameID[" + std::to_string(gameID) + "],roomID[" + std::to_string(roomID) + "]");
    // Cleared on each entry; quickMatch sets it again after its call returns.
    m_bQuickMatchEnter = false;
    const GameInfoClient game = GameConfModel::getInstance()->GetGameInfo(gameID);
    UserInfoModel* user = UserInfoModel::getInstance();
    const int regDays = user->GetRegDays();
    // Either condition opens the game: enough days since registration or a high enough level. With
    // a limit of 3 days, a user on day 1 below the level has 2 days left and sees the number; on
    // day 2 one day is left and the plain locked text appears.
    if (regDays < game.iRegDayLimit && user->m_fLevel < static_cast<float>(game.iLevelLimit)) {
        const int daysLeft = game.iRegDayLimit - regDays;
        if (daysLeft < 2)
            BaseLogic::getInstance()->ShowToast(QZGameBaseText::GetText(kGameTextLocked));
        else
            BaseLogic::getInstance()->ShowToast(withNumber(QZGameBaseText::GetText(kGameTextDaysLeft), daysLeft));
        return false;
    }
    // Only kind 0 uses the room, the lock server and the newbie, offline and download arguments.
    // Kind 1 takes the centre, and kind 2 needs nothing but the game.
    switch (game.iGameType) {
    case 1:
        EnterBGame(gameID, centerID, 0, false);
        return true;
    case 0:
        EnterAGame(gameID, roomID, centerID, lockServerID, bNewbie, bOffline, bAllowDownload);
        return true;
    case 2:
        EnterSingleGame(gameID, true);
        return true;
    default:
        return false;
    }
}

// Fills the login record and the shared GlobalInfo that the game view works from. It must run
// before a caller sets m_iGameType to 1, because it puts that field back to 0.
bool LobbyLogic::PrepareGlobalInfo(int gameID, int lockServerID, bool bNewbie, bool setLockAndNewbie)
{
    if (GameSceneBase* current = scene())
        current->GetUserLoginData().iEnterGameID = gameID;
    UserInfoModel* user = UserInfoModel::getInstance();
    // Zeroed first, so fields not set below hold 0 rather than leftover memory.
    UserLoginData login{};
    login.iEnterGameID = gameID;
    login.iUserID = user->m_iUserID;
    LobbyCopyText(login.szNickName, user->m_szNickName, 19);
    LobbyCopyText(login.szUserToken, user->m_szToken, 19);
    // Comes before the direct writes to m_GlobalInfo, so that those are the values that remain.
    GameViewBase::IniParaInfo(&login);
    GlobalInfo& info = GameViewBase::m_GlobalInfo;
    // The login record holds 19 characters of the token; the sockets authenticate with all of it.
    LobbyCopyText(info.m_szUserToken, user->m_szToken, sizeof user->m_szToken - 1);
    info.m_iGameType = 0;
    // When false, the lock server and the newbie mark of the shared record are left as they were;
    // EnterSingleGame asks for this.
    if (setLockAndNewbie) {
        info.m_iLockServerID = lockServerID;
        info.m_bNewbieGuide = bNewbie;
    }
    LobbyCopyText(info.m_szVersion, "v1.0.0", sizeof info.m_szVersion - 1);
    info.m_iVipType = user->m_iVipLevel;
    return true;
}

// Works on m_EnterGameInfo, so the caller has to load the game into it first. True tells the
// caller to stop, either because the download path was taken or because another download is busy.
// False lets the entry go on.
bool LobbyLogic::StartDownloadIfMissing(bool allowDownload, int roomID, int centerID)
{
    // Three things are needed for a download: the game has resources to fetch, they are not here
    // yet, and the caller permits it.
    if (m_EnterGameInfo.iDownloadRes != 1 || m_EnterGameInfo.iDownloaded != 0 || !allowDownload)
        return false;
    // One download at a time; the running one keeps its room and centre.
    const LobbyServices& services = LobbyServices::Get();
    // An unset hook counts as no download running.
    if (services.isGameDownloading && services.isGameDownloading()) {
        ShowToast("Other game is downloading,please wait!");
        return true;
    }
    // Stored before the window opens, because the download's log entries and
    // CallbackNoNeedDownload read them later, when the arguments of this call are gone.
    m_iDownloadRoomID = roomID;
    m_iDownloadCenterID = centerID;
    IntoDownloadGame();
    return true;
}

// Newbie and offline games start on a local view at once; other entries go through the download
// check and then to a server.
void LobbyLogic::EnterAGame(int gameID, int roomID, int centerID, int lockServerID, bool bNewbie, bool bOffline,
                            bool bAllowDownload)
{
    // An offline game may start without a network. The screen is unblocked because a quick match
    // blocks it before coming here.
    if (networkDown() && !bOffline) {
        ShowToast("Network error");
        BaseFunc::getInstance()->unBlockUI();
        return;
    }
    PrepareGlobalInfo(gameID, lockServerID, bNewbie, true);
    // This branch returns before m_EnterGameInfo is replaced, so neither the download check nor
    // the server list plays a part in it.
    if (bNewbie || bOffline) {
        // Has to follow PrepareGlobalInfo, which sets the kind to 0.
        GameViewBase::m_GlobalInfo.m_iGameType = 1;
        if (GameSceneBase* current = scene()) {
            current->CreateGameView(gameID);
            current->ShowGameView();
        }
        return;
    }
    // Keeps the game's data for the download check and for the callbacks that continue after it.
    m_EnterGameInfo = GameConfModel::getInstance()->GetGameInfo(gameID);
    if (StartDownloadIfMissing(bAllowDownload, roomID, centerID))
        return;
    EnterGameServer(gameID, roomID);
}

// Starts a game that needs no server choice, so the network is not checked either.
// CallbackNoNeedDownload calls it with bAllowDownload false, which keeps it from going back into
// the download.
void LobbyLogic::EnterSingleGame(int gameID, bool bAllowDownload)
{
    PrepareGlobalInfo(gameID, 0, false, false);
    GameViewBase::m_GlobalInfo.m_iGameType = 1;
    m_EnterGameInfo = GameConfModel::getInstance()->GetGameInfo(gameID);
    // Passes the remembered room and centre back in, so a download started here leaves them
    // unchanged.
    if (StartDownloadIfMissing(bAllowDownload, m_iDownloadRoomID, m_iDownloadCenterID))
        return;
    GameSceneBase* current = scene();
    if (current)
        current->CreateGameView(gameID);
    // The view is tested after CreateGameView, as creation may leave none; showing is tried only
    // when there is one.
    if (current && GameSceneBase::m_pGameView)
        current->ShowGameView();
    else
        ShowToast(GameSceneBase::GetBaseText(kBaseTextNoView));
}

// Opens a game whose view is built by BGameViewFactory and gets its own info record instead of the
// shared GlobalInfo. CallbackNoNeedDownload sets bSkipDownloadCheck, and m_EnterGameInfo then
// keeps the game already loaded.
void LobbyLogic::EnterBGame(int gameID, int centerID, int lockServerID, bool bSkipDownloadCheck)
{
    if (networkDown()) {
        ShowToast("Network error");
        BaseFunc::getInstance()->unBlockUI();
        return;
    }
    if (!bSkipDownloadCheck) {
        m_EnterGameInfo = GameConfModel::getInstance()->GetGameInfo(gameID);
        // The room is stored as 0, since this kind is entered by centre alone.
        if (StartDownloadIfMissing(true, 0, centerID))
            return;
    }
    if (DataModel::getInstance()->getServerInfoData().empty()) {
        ReportServerListError();
        return;
    }
    BaseFunc::getInstance()->BlockUI(10);
    ns_bgame_qz_game::B_GlobalInfo info;
    FillBGameInfo(info, gameID, centerID, lockServerID);
    BaseView* view = BGameViewFactory::Create(gameID, info);
    GameSceneBase* current = scene();
    if (!view || !current) {
        // The view may exist while the scene does not. Nobody else would take it over then, so the
        // reference from Create is given up here.
        if (view)
            view->release();
        ShowToast(GameSceneBase::GetBaseText(kBaseTextNoView));
        return;
    }
    view->setVisible(false);
    // Added hidden. Its order of 299 puts it just below the download banner, which
    // CallbackDownloadSucc adds to the same scene at 300.
    current->addChild(view, 299);
    // The scene holds its own reference after addChild, so the one from Create is dropped.
    // Releasing before addChild could destroy the view.
    view->release();
}

// Builds the whole record from the user's data and the arguments; serverID receives the centre
// number that EnterBGame was given.
void LobbyLogic::FillBGameInfo(ns_bgame_qz_game::B_GlobalInfo& info, int gameID, int serverID, int lockServerID)
{
    // Clears the record first, so unset fields are 0. The text copies below stop one short of each
    // array and leave the last zero as terminator.
    std::memset(&info, 0, sizeof info);
    const UserInfoModel* user = UserInfoModel::getInstance();
    info.m_iUserID = user->m_iUserID;
    LobbyCopyText(info.m_szUserToken, user->m_szToken, sizeof info.m_szUserToken - 1);
    info.m_iSelfImageIndex = user->m_iHeadIndex;
    info.m_iLockServerID = lockServerID;
    info.m_iServerID = serverID;
    info.m_llSelfMoney = user->m_lCoins;
    info.m_llSelfYB = user->m_iVoucher;
    info.m_iEnterGameID = gameID;
    GetConfValue(info.cUsection, sizeof info.cUsection, "use_section", "agent.txt", "agent_info", "release");
    LobbyCopyText(info.szUserName, user->m_szNickName, sizeof info.szUserName - 1);
}

void LobbyLogic::ReportServerListError()
{
    BehaviourLog("loading_error", 1, 999, 0, 0);
    ShowToast(QZGameBaseText::GetText(kGameTextServerList));
}

// Picks the server to connect to. A room below 1 means "choose by the user's coins". For a given
// room, false means that the model does not know it or that no server belongs to it, and out is
// then untouched.
bool LobbyLogic::ChooseServer(int gameID, int roomID, ServerInfoRes& out)
{
    DataModel* data = DataModel::getInstance();
    if (roomID < 1) {
        // No fitting room gives the all-zero server: the view's connect to it fails and the
        // view reports the failure as for any server that cannot be reached.
        out = data->FindServerInfoWithLowestBasepoint(gameID, UserInfoModel::getInstance()->m_lCoins);
        return true;
    }
    const RoomInfo* room = data->getRoomInfo(gameID, roomID);
    if (!room)
        return false;
    std::vector<ServerInfoRes> candidates;
    // The model lists servers by game, so those of other rooms are sorted out here.
    for (const ServerInfoRes& server : data->getServerInfoDataWithGameID(gameID))
        if (server.iRoomId == room->iRoomId)
            candidates.push_back(server);
    if (candidates.empty())
        return false;
    // A random pick spreads the players over the room's servers: with 3 candidates a random value
    // of 7 gives index 1. The empty check above is what keeps the remainder from dividing by zero.
    out = candidates[static_cast<std::size_t>(rand()) % candidates.size()];
    return true;
}

// Last step of entering a kind 0 game, reached directly or after the download. It writes the
// chosen addresses into the shared GlobalInfo, creates the view and starts the socket login, in
// that order. The user's data must already be there from PrepareGlobalInfo.
void LobbyLogic::EnterGameServer(int gameID, int roomID)
{
    // An empty list is reported before a choice is tried.
    if (DataModel::getInstance()->getServerInfoData().empty()) {
        ReportServerListError();
        return;
    }
    FormatLog("EnterGameServer [" + std::to_string(gameID) + "]  [" + std::to_string(roomID) + "]");
    ServerInfoRes server;
    if (!ChooseServer(gameID, roomID, server)) {
        // A given room without a server: the loading error path instead of a division by zero,
        // and the screen takes taps again.
        ReportServerListError();
        BaseFunc::getInstance()->unBlockUI();
        return;
    }
    FormatLog("EnterGameServer center ID [" + std::to_string(server.iCenterServerId) + "]");
    GlobalInfo& info = GameViewBase::m_GlobalInfo;
    // A dotted IPv4 text has at most 15 characters, so the limit of 19 cuts nothing.
    LobbyCopyText(info.m_szServerIP, dotted(server.iServerIP).c_str(), 19);
    info.m_iServerPort = static_cast<uint16_t>(server.iServerPort);
    LobbyCopyText(info.m_szServerIP2, dotted(server.iServerIP2).c_str(), 19);
    info.m_iServerPort2 = static_cast<uint16_t>(server.iServerPort2);
    GameSceneBase* current = scene();
    std::string testAddress;
    int testPort = 0;
    // A test server replaces the first address and port only; the second pair stays with the
    // chosen server. This has to happen before the view is created and the login starts.
    if (current && current->GetTestServer(testAddress, testPort)) {
        LobbyCopyText(info.m_szServerIP, testAddress.c_str(), 19);
        info.m_iServerPort = static_cast<uint16_t>(testPort);
        FormatLog("Enter room, use test. IP:" + testAddress + ", Port:" + std::to_string(testPort));
    }
    if (current)
        current->CreateGameView(gameID);
    // Looks at the shared view pointer rather than at the scene, so a missing scene and a failed
    // creation are both judged by whether a view exists.
    if (GameViewBase* view = GameSceneBase::m_pGameView) {
        BaseFunc::getInstance()->BlockUI(10);
        // Clearing comes before the login, so it cannot wipe anything the new connection brings
        // in.
        view->ClearDataBeforeEnter();
        view->IniMainSocketAuthen();
    } else {
        ShowToast(GameSceneBase::GetBaseText(kBaseTextNoView));
    }
}

// The lobby's mask is taken off whether or not a window could be opened, since OpenDownloadWindow
// gives no result.
void LobbyLogic::IntoDownloadGame()
{
    FormatLog("IntoDownloadGame");
    OpenDownloadWindow();
    if (m_pLobbyLayer)
        m_pLobbyLayer->ShowMaskLayout(false);
}

void LobbyLogic::OpenDownloadWindow()
{
    // Without a game number and a download directory there is nothing to fetch.
    if (m_EnterGameInfo.iGameID <= 0 || m_EnterGameInfo.szDownloadDir[0] == '\0')
        return;
    // An entry may arrive here with the screen blocked, and the download window needs taps.
    BaseFunc::getInstance()->unBlockUI();
    LobbyServices& services = LobbyServices::Get();
    // One download at a time.
    if (services.isGameDownloading && services.isGameDownloading()) {
        ShowToast("Other game is downloading,please wait!");
        return;
    }
    // The hook may be unset or may refuse the game. In both cases no start time is taken and no
    // log entry is made.
    if (!services.openGameDownload || !services.openGameDownload(m_EnterGameInfo)) {
        FormatLog("IntoDownloadGame: no download window");
        return;
    }
    // CallbackDownloadSucc subtracts this to get the duration of the download.
    m_iDownloadStartTime = static_cast<int64_t>(eng::Clock::getInstance().nowTimeT());
    BehaviourLog("room_select", 13, m_EnterGameInfo.iGameID, m_iDownloadRoomID, 3);
}

// ---------------------------------------------------------------- callbacks

void LobbyLogic::CallbackNoNeedDownload()
{
    // Copied out because the entry methods below may load m_EnterGameInfo afresh.
    const int gameID = m_EnterGameInfo.iGameID;
    if (m_pLobbyLayer)
        m_pLobbyLayer->RemoveDownloadNode(gameID);
    // A game with a room list shows it and lets the user choose. A quick match has already chosen
    // its room, so it goes straight on.
    if (m_EnterGameInfo.iShowRoomList == 1 && !m_bQuickMatchEnter) {
        showLobbyRoomListLayer(gameID);
        return;
    }
    m_iAutoEnterGameID = 0;
    // Each branch skips the download check: by argument for kinds 2 and 1, and by going directly
    // to EnterGameServer for the rest. The centre and room are those stored by
    // StartDownloadIfMissing.
    if (m_EnterGameInfo.iGameType == 2)
        EnterSingleGame(gameID, false);
    else if (m_EnterGameInfo.iGameType == 1)
        EnterBGame(gameID, m_iDownloadCenterID, 0, true);
    else
        EnterGameServer(gameID, m_iDownloadRoomID);
}

void LobbyLogic::CallbackDownloadSucc(eng::EventCustom* event)
{
    // The event carries a pointer to the number of the finished game. Without it the duration is
    // still logged, but no game is marked and no banner is shown.
    const int* gameID = event ? static_cast<const int*>(event->getUserData()) : nullptr;
    // Another game may have been tapped (and refused as busy) while this one downloaded.
    if (gameID && *gameID == m_EnterGameInfo.iGameID)
        m_EnterGameInfo.iDownloaded = 1;
    m_iAutoEnterGameID = 0;
    // Whole seconds: a start at 1000 and an end at 1042 are logged as "42".
    const long long seconds =
        static_cast<long long>(eng::Clock::getInstance().nowTimeT()) - static_cast<long long>(m_iDownloadStartTime);
    BehaviourLog("room_select", 13, m_EnterGameInfo.iGameID, m_iDownloadRoomID, 0, std::to_string(seconds).c_str());
    GameSceneBase* current = scene();
    if (!current || !gameID)
        return;
    // A second download may finish while the first banner is still on screen; the old one goes so
    // that they do not overlap.
    if (eng::Node* old = current->getChildByName("download_tip"))
        old->removeFromParent();
    const GameInfoClient game = GameConfModel::getInstance()->GetGameInfo(*gameID);
    // The name may fill its array with no terminator, so the length is bounded by the array size.
    const std::string name(game.szGameName, strnlen(game.szGameName, sizeof game.szGameName));
    eng::Node* banner = eng::Node::create();
    banner->setName("download_tip");
    // The inset names a column one unit wide at x 173. Only that column stretches when the picture
    // is widened to 880, so the ends keep their shape.
    eng::Scale9Sprite* background =
        eng::Scale9Sprite::createWithSpriteFrameName("common_download_tip_bg.png", eng::Rect(173, 0, 1, 54));
    // Without the picture the banner still appears, as text alone.
    if (background) {
        background->setContentSize(eng::Size(880, 54));
        banner->addChild(background);
    }
    std::string text = "\"" + name + "\" is downloaded. Come and play!";
    // If the font file cannot be used, the system font takes its place, so that there is a label
    // to colour and add.
    eng::Label* label = eng::Label::createWithTTF(text.substr(0, 127), "images/arialbd.ttf", 28);
    if (!label)
        label = eng::Label::createWithSystemFont(text.substr(0, 127), "", 28);
    label->setTextColor(eng::Color4B(219, 207, 255, 255));
    label->setName("txtTip");
    banner->addChild(label);
    banner->setPosition(eng::Director::getInstance()->getWinSize().width / 2, 780);
    current->addChild(banner, 300);
    // Slides down from 780 to 693 in one second, waits three, slides back in one more and then
    // removes itself: five seconds in all.
    banner->runAction(eng::Sequence::create(eng::MoveBy::create(1, eng::Vec2(0, -87)), eng::DelayTime::create(3),
                                            eng::MoveBy::create(1, eng::Vec2(0, 87)), eng::RemoveSelf::create(true)));
}

// Ends the blocking begun in EnterBGame, for success and failure alike. After a failure the lobby
// stays; after success it is taken down.
void LobbyLogic::CallbackBGameAuthen(int result)
{
    BaseFunc::getInstance()->unBlockUI();
    if (result != 0)
        return;
    if (LobbyLayer* lobby = m_pLobbyLayer) {
        // The member is cleared before the layer is removed, so code that runs during the removal
        // finds no lobby instead of one that is going away.
        m_pLobbyLayer = nullptr;
        lobby->setVisible(false);
        lobby->removeFromParent();
    }
    // quickMatch reads this entry as the game to try first.
    SetUserLocalDefaultInfoInt("LastGameSelectNew", m_iAuthenGameID);
}

// Leaves the way back to the lobby layer, if there is one.
void LobbyLogic::CallbackEnterGameFailed()
{
    FormatLog("CallbackEnterGameFailed");
    if (m_pLobbyLayer)
        m_pLobbyLayer->CallbackQuitGame(true);
}

// ---------------------------------------------------------------- quick match

bool LobbyLogic::FindQuickRoom(int gameID, long long coins, int& roomID)
{
    // Fills roomID only when it returns true; otherwise the caller's value stays.
    std::vector<RoomInfo> rooms = DataModel::getInstance()->getRoomInfoDataWithGameID(gameID);
    // Highest base point first, so the first room that fits is the dearest one open to the user.
    // The stable sort keeps the model's order among equal rooms.
    std::stable_sort(rooms.begin(), rooms.end(),
                     [](const RoomInfo& a, const RoomInfo& b) { return a.iBasePoint > b.iBasePoint; });
    for (const RoomInfo& room : rooms) {
        if (room.iGameId != gameID)
            continue;
        // Both limits are inclusive. With 5000 coins, a room for 10000 and up is passed over, and
        // the next one, for 2000 to 20000, is taken.
        if (readMoney(room.szMinMoney) <= coins && coins <= readMoney(room.szMaxMoney)) {
            roomID = room.iRoomId;
            return true;
        }
    }
    return false;
}

// The screen is blocked before EnterGame, so the entry paths find it blocked. The return value
// says that an entry was tried; what EnterGame answered is not passed on.
bool LobbyLogic::StartQuickMatch(int gameID, int roomID, bool allowDownload)
{
    const std::string user = std::to_string(UserInfoModel::getInstance()->m_iUserID);
    const std::string game = std::to_string(gameID);
    QZOsApiBase::current()->AFTrackEvent("play_game", user.c_str(), game.c_str(), "", "");
    BaseFunc::getInstance()->BlockUI(5);
    BehaviourLog("lobby_quickstart", 2, 999, gameID, roomID);
    EnterGame(gameID, roomID, 0, 0, false, false, allowDownload);
    return true;
}

// Tries the game last entered, then kVuduClassicId. A game counts only if a room fits the user's
// coins and the model has a server for that room.
bool LobbyLogic::quickMatch(int source)
{
    FormatLog("quickMatch source= " + std::to_string(source));
    DataModel* data = DataModel::getInstance();
    if (data->getRoomInfoData().empty()) {
        LobbyToast::getInstance()->show("Not Found Suitable Game[3]", 0);
        FormatLog("Not Found Suitable ServerInfo[3]");
        BaseFunc::getInstance()->unBlockUI();
        return false;
    }
    const long long coins = UserInfoModel::getInstance()->m_lCoins;
    // The default 0 means that no game is stored, and the first attempt is then skipped.
    const int preferred = GetUserLocalDefaultInfoInt("LastGameSelectNew", 0);
    int game = 0;
    int room = 0;
    // If the room is found but has no server, room holds a value while game stays 0. The next
    // attempt overwrites it, or the method ends without using it.
    if (preferred > 0 && FindQuickRoom(preferred, coins, room) && data->getServerInfo(preferred, room))
        game = preferred;
    if (!game && FindQuickRoom(kVuduClassicId, coins, room) && data->getServerInfo(kVuduClassicId, room))
        game = kVuduClassicId;
    if (!game) {
        BaseFunc::getInstance()->unBlockUI();
        return false;
    }
    StartQuickMatch(game, room, true);
    // Has to come after StartQuickMatch, because EnterGame clears the mark. CallbackNoNeedDownload
    // reads it to pass over the room list.
    m_bQuickMatchEnter = true;
    return true;
}

// Quick match for one given game, with no second choice. Downloads are not allowed here, and the
// quick match mark stays cleared by EnterGame.
bool LobbyLogic::quickMatchWithGameID(int gameID, int source)
{
    FormatLog("quickMatchWithGameID source=" + std::to_string(source) + ",gameID=" + std::to_string(gameID));
    DataModel* data = DataModel::getInstance();
    if (data->getServerInfoDataWithGameID(gameID).empty()) {
        ShowToast("Not Found Suitable Game[6]");
        FormatLog("Not Found Suitable ServerInfo[6]");
        BaseFunc::getInstance()->unBlockUI();
        return false;
    }
    int room = 0;
    if (FindQuickRoom(gameID, UserInfoModel::getInstance()->m_lCoins, room) && data->getServerInfo(gameID, room))
        return StartQuickMatch(gameID, room, false);
    BaseFunc::getInstance()->unBlockUI();
    return false;
}
