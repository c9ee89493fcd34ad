/*
 * Checks that the host's start-up code fills the function slots through which the folders call one
 * another. Points() pairs a service struct and its header with a function that reports which slots
 * are filled, and DeclaredSlots reads the struct's slots out of the header text, so table and
 * source can be compared in both directions. A test first runs RegisterServices, starts the scene
 * where that is needed, and only then asks for the filled state. The records are process-wide, so
 * the fixture resets shared state before and after a test. A scan of the source folders keeps the
 * table itself complete.
 */
#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <lua.hpp>

#include "app/HostRunner.h"
#include "engine/2d/Director.h"
#include "backend/BackendLobbyServices.h"
#include "framework/BaseFunc.h"
#include "framework/BaseFuncServices.h"
#include "framework/BaseLogicServices.h"
#include "framework/TKCommonLuaModule.h"
#include "framework/TKLayerServices.h"
#include "framework/TKUtilSeams.h"
#include "games/betting_frame/BGameLobbyServices.h"
#include "games/ludo/Ludo_ViewParts.h"
#include "games/table_frame/GameLobbyServices.h"
#include "lobby/LobbyServices.h"
#include "login/LoginLayer.h"
#include "net/NetWebServices.h"
#include "net/SingleFileQueueServices.h"
#include "net/TKFileDowndloader.h"
#include "net/TKWebClient.h"
#include "scene/GameScene.h"
#include "scene/SceneServices.h"
#include "support/HostFixture.h"

namespace {

// Registration points whose owners are not built yet, with the subsystem that fills each. A later
// subsystem fills its own in its registration and takes them off this list.
const std::map<std::string, std::string> kWaiting = {};

// Filled by their own folder when it starts (BaseLogic, AudioMgr), not by the registration.
const std::set<std::string> kOwnStart = {"BaseFuncServices::getEnv", "BaseFuncServices::getVibrationSwitch"};
// Points filled when the app's scene starts (the scene's download queue, the web client and the
// resource downloader it starts), not by the registration.
const std::set<std::string> kSceneStart = {"SingleFileQueueServices", "TKLayerServices"};

// Table games by id, and the ids still waiting for their game folder.
const std::vector<int> kGameViews = {100, 101, 102, 103, 104, 105, 107, 108};
// Betting games by id whose views still wait for their game folder.
const std::vector<int> kBGameViewsWaiting = {};
// Betting games by id whose views are registered.
const std::vector<int> kBGameViews = {1000, 1001, 1002};

using Filled = std::map<std::string, bool>;
// Makes one table entry from a single spelling of the member: #name gives the text and the cast
// tells whether the slot holds a function. SLOT(s, openShop) becomes {"openShop", true} once that
// slot is filled. A member renamed in its struct stops the table from compiling, so an entry
// cannot live on under the old name.
#define SLOT(object, name) {#name, static_cast<bool>(object.name)}

// Each registration point: its struct, its header and what of it is filled.
struct Point {
    // The struct's plain name, spelled as in the header: DeclaredSlots searches for it and the
    // folder scan compares it with the names it finds.
    std::string name;
    // Path below the host's source folder; the first test joins the two before it reads the file.
    std::string header;
    // Looks at the record at the moment of the call, so a test must call it after the step that
    // fills the slots.
    std::function<Filled()> filled;
};

// Built on the first call and then shared. The entries hold functions instead of results, so a
// reset between tests leaves no old answers here. A new service struct needs its own entry, or the
// folder scan fails; a new slot needs a SLOT line, or the first test reports it as missing, unless
// the whole point is in kSceneStart and skipped there.
const std::vector<Point>& Points()
{
    static const std::vector<Point> points = {
    {"SceneServices", "scene/SceneServices.h", [] {
         const auto& s = SceneServices::Get();
         return Filled{
            SLOT(s, createLoginLayer), SLOT(s, createLobbyView), SLOT(s, createLoading),
            SLOT(s, lobbyDelayRefresh), SLOT(s, showMessage), SLOT(s, setMessageBoxCloseAnimated),
            SLOT(s, lobbyEvent), SLOT(s, cancelAllAsyncRequest),
            SLOT(s, installPlatformBridge), SLOT(s, lobbyController), SLOT(s, chatReadMsgUpdate),
            SLOT(s, sendWebRequest), SLOT(s, clearGameDownloadRecord), SLOT(s, checkAndStartSlientUpdate),
            SLOT(s, setAutoLoginStatus), SLOT(s, bulletinRequested), SLOT(s, sendLobbyBulletinReq),
            SLOT(s, uploadFirebaseToken), SLOT(s, readAllMailInfo), SLOT(s, lastMailId),
            SLOT(s, loadChatSensitiveText), SLOT(s, getGameConfFlag), SLOT(s, getFlagOne),
            SLOT(s, serverListEmpty), SLOT(s, getUserId), SLOT(s, takeSendLoginTime), SLOT(s, sendLoginTimeLog),
            SLOT(s, checkGameVuduNewbieGuide), SLOT(s, setUserLocalDefaultInfoInt), SLOT(s, enterAGame),
            SLOT(s, enterGame), SLOT(s, setReplaceSceneStatus), SLOT(s, getUserImageIndex),
            SLOT(s, bigPrizeBullCount), SLOT(s, frontBigPrizeBull), SLOT(s, popBigPrizeBull)};
     }},
    {"BackendLobbyServices", "backend/BackendLobbyServices.h", [] {
         const auto& s = BackendLobbyServices::Get();
         return Filled{
            SLOT(s, setUserLocalDefaultInfoString), SLOT(s, showLobbyReliefLayer),
            SLOT(s, handleSendGetLobbyBulletinReq), SLOT(s, uploadFirebaseToken), SLOT(s, sendGoogleData),
            SLOT(s, setGoogleDataRes), SLOT(s, showReward), SLOT(s, iniChatSocketAuthen),
            SLOT(s, sendToChatUpdateUserShowPropID)};
     }},
    {"GameLobbyServices", "games/table_frame/GameLobbyServices.h", [] {
         const auto& s = GameLobbyServices::Get();
         return Filled{
            SLOT(s, showGiftRechargeLayer), SLOT(s, judgeReliefMoneyStatus), SLOT(s, onLogout),
            SLOT(s, setBackFromGame), SLOT(s, showGameHelp), SLOT(s, showLudoHelp), SLOT(s, openShop),
            SLOT(s, openVipGift), SLOT(s, openDailyTask), SLOT(s, onRecvGetNewDailyTask), SLOT(s, openBingo),
            SLOT(s, closeBingo), SLOT(s, setExchangeEventAuto)};
     }},
    {"BGameLobbyServices", "games/betting_frame/BGameLobbyServices.h", [] {
         // The record sits in a namespace, but the entry's name leaves that out, because the
         // header search and the folder scan both work with the plain struct name.
         const auto& s = ns_bgame_qz_game::BGameLobbyServices::Get();
         return Filled{
            SLOT(s, bgameAuthen), SLOT(s, enterGameFailed), SLOT(s, ifCanGetRelief), SLOT(s, getUserInt),
            SLOT(s, setUserInt), SLOT(s, getUserString), SLOT(s, setUserString)};
     }},
    {"LobbyServices", "lobby/LobbyServices.h", [] {
         const auto& s = LobbyServices::Get();
         return Filled{
            SLOT(s, setUserLocalDefaultInfoInt), SLOT(s, openGameDownload), SLOT(s, isGameDownloading),
            SLOT(s, addDownloadNode), SLOT(s, isChatMainSocketConnect), SLOT(s, closeAllChatSockets),
            SLOT(s, clearChatData), SLOT(s, sendChatRefreshUserInfo), SLOT(s, sendToChatUpdateUser),
            SLOT(s, hasChatLogined), SLOT(s, sendChatMyselfOnline),
            SLOT(s, isTextSensitive), SLOT(s, resetMailRefreshTime), SLOT(s, createLobbyShopLayer),
            SLOT(s, createLobbyCDKeyLayer), SLOT(s, createQZ_BullListLayer), SLOT(s, createLobbyMailLayer),
            SLOT(s, createLobbyTaskGuide), SLOT(s, createLobbyBingoLayer), SLOT(s, createLobbyTurnTableMainWin),
            SLOT(s, createLobbyDailySignLayer), SLOT(s, createLobbyFeedbackMainLayer),
            SLOT(s, createLobbyFeedbackListLayer), SLOT(s, checkLobbyTaskGuide), SLOT(s, createLobbyPersonFixConfirm),
            SLOT(s, createLobbyAccMgr),
            SLOT(s, createLobbyAccSetPwd), SLOT(s, createLobbyPhoneLayer), SLOT(s, createLobbyRanklayer), SLOT(s, createLobbySendMainWin),
            SLOT(s, createLobbyMoreFun), SLOT(s, createLobbyGameHelp), SLOT(s, createLobbyRoomList),
            SLOT(s, createLobbyLudoRoomList), SLOT(s, createLobbySetting), SLOT(s, createLobbyHomeLayer),
            SLOT(s, createLobbyVipLayer), SLOT(s, createLobbyDailyTaskLayer), SLOT(s, createLobbyInviteActLayer),
            SLOT(s, createLobbyKOLInviteLayer), SLOT(s, createLobbySmallRank), SLOT(s, refreshLobbySmallRank),
            SLOT(s, createLobby_SmallChatLayer), SLOT(s, createLobby_ChatLayer), SLOT(s, ifHaveNewBullClue), SLOT(s, loadBullInfoListByCondition),
            SLOT(s, createLobby100GiftLayer), SLOT(s, createLobbyBankruptGiftLayer),
            SLOT(s, createLobbyFirstRechargeLayer), SLOT(s, createLobbyWeekCardGuideLayer),
            SLOT(s, ifShowPopBullListLayer)};
     }},
    {"BaseLogicServices", "framework/BaseLogicServices.h", [] {
         const auto& s = BaseLogicServices::Get();
         return Filled{
            SLOT(s, installPlatformBridge), SLOT(s, getAgentID), SLOT(s, createWebApiClient),
            SLOT(s, readBaseText), SLOT(s, showToast), SLOT(s, getUserInfo), SLOT(s, getGameKind),
            SLOT(s, findServer), SLOT(s, findRoom), SLOT(s, getRoomsOfGame)};
     }},
    {"BaseFuncServices", "framework/BaseFuncServices.h", [] {
         // This record is reached through an accessor of BaseFunc, not through a Get() of its own;
         // the folder scan accepts accessors whatever they are called.
         const auto& s = BaseFunc::getServices();
         return Filled{
            SLOT(s, getAPKVersion), SLOT(s, getOsVersion), SLOT(s, vibrator), SLOT(s, getEnv),
            SLOT(s, getVibrationSwitch), SLOT(s, getSceneNode), SLOT(s, getPropConf), SLOT(s, getUserPropInfo),
            SLOT(s, getUserVipLevel), SLOT(s, createBinarySkeleton)};
     }},
    {"NetWebServices", "net/NetWebServices.h", [] {
         const auto& s = NetWebServices::Get();
         return Filled{
            SLOT(s, getNetStatusID)};
     }},
    {"LudoViewParts", "games/ludo/Ludo_ViewParts.h", [] {
         const auto& s = ns_ludo::LudoViewParts::Get();
         return Filled{
            SLOT(s, board), SLOT(s, dice), SLOT(s, seat), SLOT(s, match), SLOT(s, top), SLOT(s, autoBar),
            SLOT(s, win), SLOT(s, result), SLOT(s, setting), SLOT(s, quit), SLOT(s, detail), SLOT(s, testPanel)};
     }},
    {"TKLayerServices", "framework/TKLayerServices.h", [] {
         const auto& s = TKLayerServices::Get();
         return Filled{
            SLOT(s, blockGetWebsiteContent), SLOT(s, asyncGetWebsiteContent), SLOT(s, webClientLayerDestroyed),
            SLOT(s, downloaderLayerDestroyed)};
     }},
    {"SingleFileQueueServices", "net/SingleFileQueueServices.h", [] {
         const auto& s = SingleFileQueueServices::Get();
         return Filled{
            SLOT(s, isRepeatFile), SLOT(s, addDownload), SLOT(s, layerDestroyed)};
     }},
    {"TKUtilSeams", "framework/TKUtilSeams.h", [] {
         const auto& s = GetTKUtilSeams();
         return Filled{
            SLOT(s, getSDResPath), SLOT(s, convertToPointedCode)};
     }},
    };
    return points;
}

// A file that cannot be opened gives an empty string and no error. DeclaredSlots then finds no
// struct and returns an empty set, which the first test reports together with the header's path.
std::string readFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The slots a struct declares at its own level (std::function members; nested records and
// function bodies are skipped).
std::set<std::string> DeclaredSlots(const std::string& header, const std::string& name)
{
    const std::string text = readFile(header);
    // The word and space in front keep LobbyServices from matching inside BackendLobbyServices,
    // and the space behind keeps it from matching a longer name that starts the same way. A header
    // therefore has to put a space after the struct's name.
    const std::size_t start = text.find("struct " + name + " ");
    std::string own;
    if (start == std::string::npos)
        return {};
    int depth = 0;
    // Copies only the text at depth 1. For "struct A { int x; struct B { int y; }; };" the result
    // holds "int x; struct B ;" and nothing of y, so slots of a nested record are not taken for
    // slots of the outer one.
    for (std::size_t i = text.find('{', start); i < text.size(); ++i) {
        const char c = text[i];
        if (c == '{') {
            ++depth;
            continue;
        }
        // The decrement runs at each closing brace, nested ones included; only the one that brings
        // the depth back to 0 ends the struct and the loop.
        if (c == '}' && --depth == 0)
            break;
        // After a nested block closes, the depth is already 1 again while c is still its brace, so
        // the brace is kept out by the second condition. A slot written with an empty brace
        // initializer is thus reduced to its name and semicolon.
        if (depth == 1 && c != '}')
            own += c;
    }
    std::set<std::string> slots;
    // The search goes on one character after the last hit, so it also stops at a std::function
    // that is a parameter of another. Such an inner hit is followed by a bracket or a parameter
    // name instead of a slot name and semicolon, and the checks below drop it.
    for (std::size_t at = own.find("std::function<"); at != std::string::npos; at = own.find("std::function<", at + 1)) {
        std::size_t end = at + std::string("std::function").size();
        // Starts on the opening angle bracket and counts nesting, so end stops at the bracket that
        // closes the whole type. With one function type inside another the count runs 1, 2, 1, 0.
        for (int angle = 0; end < own.size(); ++end) {
            if (own[end] == '<')
                ++angle;
            else if (own[end] == '>' && --angle == 0)
                break;
        }
        // The slot's name, then its semicolon.
        std::istringstream rest(own.substr(end + 1));
        // Hides the parameter of the same name: from here on it is the slot's name, not the
        // struct's.
        std::string name;
        rest >> name;
        // Accepts "name;" as well as "name ;". Anything else after the name, such as an equals
        // sign, means the text is not counted as a slot.
        if (!name.empty() && name.back() == ';')
            name.pop_back();
        else if (!(rest >> std::ws) || rest.peek() != ';')
            continue;
        // Rejects what is not a plain identifier. A method that returns a std::function reads as
        // "make()" once its semicolon is gone, and the parentheses rule it out.
        const bool word = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
        });
        if (word)
            slots.insert(name);
    }
    return slots;
}

// Brings shared records, factories and script extensions back to their unfilled state. A filled
// slot left over from an earlier test would let a check pass although the registration no longer
// fills it. State that RegisterServices newly fills and a test relies on being empty belongs here
// too.
void ResetRegistrationPoints()
{
    SceneServices::Reset();
    LobbyServices::Reset();
    BaseLogicServices::Reset();
    // This record has no Reset of its own here, so a default-constructed one, with its slots
    // unset, takes its place.
    BaseFunc::setServices(BaseFuncServices());
    NetWebServices::Reset();
    ResetTKUtilSeams();
    TKLayerServices::Reset();
    SingleFileQueueServices::Reset();
    GameViewFactory::Clear();
    // Assigning through the reference replaces the contents of the shared record; code that holds
    // a reference to it sees the emptied slots.
    ns_ludo::LudoViewParts::Get() = ns_ludo::LudoViewParts();
    BGameViewFactory::Clear();
    LoginLayer::s_openPhoneWindow = nullptr;
    ResetTKCommonLuaExtensions();
}

// Gives a test a running host and a known starting point for registration. RegisterServices is
// left to the test bodies, since one of them looks at the state before it.
class RegistrationTest : public eng::test::HostFixture {
protected:
    // The base class is constructed first, so whatever it may have put into these records is
    // cleared as well.
    RegistrationTest() { ResetRegistrationPoints(); }
    // This body runs before the base class is destroyed, so the host still exists while the
    // objects that use it are taken down. The records are reset last, after the singletons that
    // may still call through them.
    ~RegistrationTest() override
    {
        // What a start of the scene made goes with the test: the app's singletons, and the
        // downloader and web client that run on this host's scheduler.
        HostRunner::ReleaseAppState();
        TKFileDowndloader::destroyInstance();
        TKWebClient::destroyInstance();
        TKWebClient::ResetFailover();
        ResetRegistrationPoints();
    }
};

// The host's registration fills every registration point of a built subsystem; what is still
// empty is listed above with the subsystem it waits for, and a listed point is still empty.
TEST_F(RegistrationTest, TheHostFillsEveryPointOfABuiltSubsystem)
{
    HostRunner::RegisterServices();

    // Full names of the slots that were checked; used at the end to catch entries of the waiting
    // list that match no slot.
    std::set<std::string> seen;
    for (const Point& point : Points()) {
        if (kSceneStart.count(point.name))
            continue;
        // Taken once after the registration. Comparing it with declared in both directions finds a
        // slot added to the struct but not to the table, and one listed in the table that the
        // header reader does not find.
        const Filled filled = point.filled();
        const std::set<std::string> declared = DeclaredSlots(eng::test::Host::sourceDir() + "/" + point.header, point.name);
        EXPECT_FALSE(declared.empty()) << point.header;
        for (const std::string& slot : declared)
            EXPECT_TRUE(filled.count(slot)) << point.name << "::" << slot << " is missing from this test's table";
        for (const auto& [slot, isFilled] : filled) {
            const std::string whole = point.name + "::" + slot;
            seen.insert(whole);
            EXPECT_TRUE(declared.count(slot)) << whole << " is no longer declared";
            // Skipped only after the declaration check, so these slots must still exist in their
            // struct even though nothing is said about their being filled.
            if (kOwnStart.count(whole))
                continue;
            // A waiting slot must be empty and any other must be filled. The list therefore cannot
            // keep a slot after its subsystem has started to fill it.
            if (kWaiting.count(whole))
                EXPECT_FALSE(isFilled) << whole << " is filled now: take it off the waiting list";
            else
                EXPECT_TRUE(isFilled) << whole << " is not filled by the registration";
        }
    }
    for (const auto& [whole, owner] : kWaiting)
        EXPECT_TRUE(seen.count(whole)) << whole << " (" << owner << ") is not a registration point";
    // Views are registered by game id in a factory and not through slots, so the table above does
    // not cover them and they are checked id by id.
    for (int gameId : kGameViews)
        EXPECT_TRUE(GameViewFactory::IsRegistered(gameId)) << "game view " << gameId;
    for (int gameId : kBGameViews)
        EXPECT_TRUE(BGameViewFactory::IsRegistered(gameId)) << "betting view " << gameId;
    for (int gameId : kBGameViewsWaiting)
        EXPECT_FALSE(BGameViewFactory::IsRegistered(gameId)) << "betting view " << gameId
                                                             << " is registered now: take it off the waiting list";
}

// The script module's net part (downloads, web client, name resolution, unzip) is added by the
// host's registration: one register_all_tkcommon call then binds all of it.
TEST_F(RegistrationTest, TheHostAddsTheNetPartOfTheScriptModule)
{
    // Binds the module into a new Lua state and reports whether all four names are there. Each
    // call has its own state, so the second answer owes nothing to the first.
    const auto bound = [] {
        lua_State* L = luaL_newstate();
        luaL_openlibs(L);
        register_all_tkcommon(L);
        // If the tkcommon table itself is absent, indexing it raises a Lua error; luaL_dostring
        // then returns non-zero and the result is false instead of a crash. The returned value is
        // read before lua_close frees the state.
        const bool all = luaL_dostring(L, "return tkcommon.TKWebClient ~= nil and tkcommon.TKFileDowndloader ~= nil"
                                          " and tkcommon.TKHttpClient_AddDNSInfo ~= nil and tkcommon.TKUnZip_UnZip ~= nil") == 0 &&
                         lua_toboolean(L, -1);
        lua_close(L);
        return all;
    };
    // Holds because the fixture's constructor has reset the extensions. Without this check the
    // test could not tell the registration's work from names that are bound anyway.
    EXPECT_FALSE(bound()) << "before the registration";
    HostRunner::RegisterServices();
    EXPECT_TRUE(bound());
}

// What the registration leaves to the app's start is filled once its scene has started.
TEST_F(RegistrationTest, TheScenesStartFillsTheDownloadQueueAndTheWebServices)
{
    // The order is the app's own: services first, then the scene, then steps of the host so that
    // the scene can start before the slots are read.
    HostRunner::RegisterServices();
    eng::Director::getInstance()->replaceScene(GameScene::create());
    host.step(2);
    for (const Point& point : Points()) {
        if (!kSceneStart.count(point.name))
            continue;
        // filled() returns its map by value; the range-for keeps that temporary alive until the
        // loop ends.
        for (const auto& [slot, isFilled] : point.filled())
            EXPECT_TRUE(isFilled) << point.name << "::" << slot << " is not filled when the scene starts";
    }
}

// Every service record of every folder is a point of this test: a struct with function slots of
// its own that some function hands out by reference (a static Get() or an accessor like it).
TEST_F(RegistrationTest, EveryServiceRecordOfEveryFolderIsChecked)
{
    // Folders searched with their subfolders. One that does not exist makes the directory iterator
    // throw, which fails the test.
    const std::vector<std::string> folders = {"framework", "net", "scene", "backend", "login", "lobby", "games",
                                              "app"};
    // Needs a colon or brace after the name, so it finds definitions and passes over forward
    // declarations.
    const std::regex structName(R"(struct\s+(\w+)\s*[:{])");
    // Captures the type in front of the ampersand of a function without parameters. "static
    // LobbyServices& Get();" gives LobbyServices; the optional qualifier also admits definitions
    // written outside the class.
    const std::regex accessor(R"((\w+)\s*&\s*(?:\w+::)?\w+\s*\(\s*\)\s*(?:const\s*)?[;{])");
    std::map<std::string, std::string> withSlots; // struct -> its header
    std::set<std::string> handedOut;
    for (const std::string& folder : folders) {
        const auto root = std::filesystem::path(eng::test::Host::sourceDir()) / folder;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            if (entry.path().extension() != ".h")
                continue;
            const std::string header = entry.path().string();
            const std::string text = readFile(header);
            // Only structs with slots at their own level are kept. If two headers define the same
            // name, the one visited later stays as the header, which affects nothing but the
            // failure message.
            for (std::sregex_iterator it(text.begin(), text.end(), structName), end; it != end; ++it)
                if (!DeclaredSlots(header, (*it)[1]).empty())
                    withSlots[(*it)[1]] = header;
            // Gathered over all folders before any comparison, since an accessor may stand in a
            // different header from the struct it returns.
            for (std::sregex_iterator it(text.begin(), text.end(), accessor), end; it != end; ++it)
                handedOut.insert((*it)[1]);
        }
    }
    std::set<std::string> listed;
    for (const Point& point : Points())
        listed.insert(point.name);
    std::set<std::string> records;
    for (const auto& [name, header] : withSlots) {
        // A struct with slots that nobody hands out by reference is ordinary data, such as a set
        // of callbacks passed along, and needs no entry.
        if (!handedOut.count(name))
            continue;
        records.insert(name);
        EXPECT_TRUE(listed.count(name)) << name << " (" << header << ") is a service record this test does not check";
    }
    // The opposite direction: an entry whose struct or accessor is gone, or no longer matches the
    // patterns, is reported too.
    for (const std::string& name : listed)
        EXPECT_TRUE(records.count(name)) << name << " is checked here but was not found as a service record";
}

// The login screen's own point (a class member of the higher login folder) is filled too.
TEST_F(RegistrationTest, TheLoginScreensPhoneWindowIsFilled)
{
    // This slot is a static member of LoginLayer and not part of a service struct, so neither the
    // table nor the folder scan reaches it. The fixture has set it to null, so a value found here
    // comes from the registration.
    HostRunner::RegisterServices();
    EXPECT_TRUE(static_cast<bool>(LoginLayer::s_openPhoneWindow));
}

} // namespace
