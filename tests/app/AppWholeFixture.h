#pragma once

// The app whole, as a player meets it: the host's start (the application object, its one scene
// and every subsystem registered as the host program registers them), a guest login against the
// loopback back end and resource server, the lobby with the lobby's pack downloaded, its windows
// and its games. Every screen reached is looked at: what the log reports missing (files, frames,
// pictures, sheets, fonts, skeletons; sounds aside) and the texts that are wrong (empty, a
// placeholder, a format never filled in, a key) are gathered, to be listed all at once; between
// the looks every toast and message box that comes up, and the whole scene now and then, too.
#include <cxxabi.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <iterator>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "app/HostRunner.h"
#include "backend/QZOsApiBase.h"
#include "engine/2d/Director.h"
#include "engine/2d/Label.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouch.h"
#include "engine/events/TouchInput.h"
#include "engine/files/Files.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "engine/ui/TextField.h"
#include "framework/BaseFunc.h"
#include "framework/BaseLogic.h"
#include "framework/TKConf.h"
#include "framework/TKGameLayer.h"
#include "lobby/shell/LobbyLayer.h"
#include "lobby/shell/LobbyToast.h"
#include "lobby/shell/QZMessageBox.h"
#include "lobby/social/Lobby_ChatManage.h"
#include "login/LoginLayer.h"
#include "login/SilentGetResource.h"
#include "net/NetWebServices.h"
#include "net/QZImgDownLoader.h"
#include "net/TKFileDowndloader.h"
#include "net/TKHttpClient.h"
#include "net/TKWebClient.h"
#include "support/WebFrames.h"
#include "net/VexaGameImgDownLoadLogic.h"
#include "scene/AppDelegate.h"
#include "scene/GameSceneBase.h"
#include "scene/SceneServices.h"
#include "scene/VexaUserIcon.h"
#include "support/Checks.h"
#include "support/Host.h"
#include "support/ImageFixtures.h"
#include "support/Recorders.h"
#include "support/ResourceServer.h"
#include "support/WebApiBackEnd.h"
#include "tests/app/AppWholeReplies.h"
#include "tests/app/AppWholeTexts.h"
#include "tests/net/DownloadTestSupport.h"
#include "tests/scene/SceneFixture.h"

namespace appwhole {

using eng::test::ResourceServer;
using eng::test::WebApiBackEnd;

inline WebApiBackEnd::Keys BackEndKeys()
{
    WebApiBackEnd::Keys keys;
    keys.signSecret = BaseFunc::getSecretKey();
    NetWebKeys::Text("web_client", "sign_constant", keys.packetConstant);
    return keys;
}

inline std::string Packaged(const std::string& path) { return dltest::readFile(eng::test::Host::resDir() + path); }

// Texts a screen shows empty by design, by the screen (layer type) and the text's path: the
// shop's double-recharge countdown while there is no offer, the digit boxes of a one-time code
// before it is typed, bacca vudu's own bet on an area before a bet, the snakes seats' turn
// countdown between turns, and the prize or pot of the snakes, battle-ship and Congklak matching
// screens before the match is made.
inline bool MayBeEmpty(const std::string& layer, const std::string& path)
{
    static const std::regex anywhere("/txtDouble$|/nodeOTP/label[0-9]$");
    static const std::regex ownBet("/labelSelfBetNum$");
    static const std::regex turnTime("/last_time$");
    if (std::regex_search(path, anywhere))
        return true;
    return (layer == "ns_bacca_vudu::BaccaVuduTableBetLayer" && std::regex_search(path, ownBet)) ||
           (layer == "ns_snake_chess::SnakeChessGameView" && std::regex_search(path, turnTime)) ||
           (layer == "ns_snake_chess::Snake_SearchPlayer" && path == "/root/") ||
           (layer == "ns_battle_ship::Chip_MatchLayer" && path == "//") ||
           (layer == "ns_mancala::Mancala_SearchPlayer" && path == "/Root/txtPot");
}

class AppWholeTest : public ::testing::Test {
protected:
    AppWholeTest() : backEnd(BackEndKeys())
    {
        TKHttpClient::ResetNameResolution();
        ResetConfState();
        scenetest::resetSceneState();
        // The process-wide marks of a start of the app.
        std::fill(std::begin(LobbyLayer::m_iIFLobbyEventAuto), std::end(LobbyLayer::m_iIFLobbyEventAuto), 0);
        VexaUserIcon::m_iCheckLocalDir = 0;
        VexaGameImgDownLoadLogic::destroyInstance();
        QZImgDownLoader::destroyInstance();
        eng::Files::getInstance()->writeStringToFile(backEnd.serverConf(resources.baseUrl()),
                                                     host.writableFile("server.conf"));
        HostRunner::RegisterServices();
        app = std::make_unique<AppDelegate>();
        EXPECT_EQ(0, app->run());
        m_watch = std::make_unique<eng::test::EveryFrame>([this] { watchFrame(); });
    }
    // As the host program ends a run; then the engine and the process-wide state go, as for the
    // next start of the app.
    ~AppWholeTest() override
    {
        m_watch.reset();
        app.reset();
        HostRunner::ReleaseAppState();
        Lobby_ChatManage::destroyInstance();
        SceneServices::Reset();
        QZOsApiBase::destroyInstance();
        TKWebClient::destroyInstance();
        TKFileDowndloader::destroyInstance();
        host.reset();
        TKWebClient::destroyInstance();
        TKWebClient::ResetFailover();
        TKHttpClient::ResetNameResolution();
        NetWebServices::Reset();
        ResetConfState();
        scenetest::resetSceneState();
        VexaGameImgDownLoadLogic::destroyInstance();
        QZImgDownLoader::destroyInstance();
    }

    // ---------------------------------------------------------------- frames

    static bool webIdle() { return eng::test::webIdle(); }
    // Frames of 1/60 s, the web replies of each let in first, until the condition holds.
    bool playUntil(const std::function<bool()>& done, int frames = 1200)
    {
        return eng::test::playWebFrames(host, done, frames, std::chrono::milliseconds(500));
    }
    void play(double seconds)
    {
        playUntil([] { return false; }, static_cast<int>(seconds * 60));
    }
    static bool blocked() { return BaseFunc::getInstance()->IsBlocking(); }
    // A window that waits for a download (a picture, a reply) blocks the screen meanwhile: the
    // frames go on, with real time for the transfers, until it lets go.
    bool waitWhileBlocked(int frames = 900)
    {
        for (int i = 0; i < frames && blocked(); ++i) {
            host.pumpUntil([] { return !blocked() && webIdle(); }, std::chrono::milliseconds(20));
            host.step();
        }
        return !blocked();
    }

    static LoginLayer* login() { return dynamic_cast<LoginLayer*>(GameSceneBase::m_pLoginLayer); }
    static LobbyLayer* lobby() { return dynamic_cast<LobbyLayer*>(GameSceneBase::m_pLobbyView); }
    static bool lobbyShown() { return lobby() && lobby()->isRunning() && !lobby()->GetMaskLayout()->isVisible(); }

    // ---------------------------------------------------------------- the servers

    // The start-up, the guest login of the player and the answers the lobby loading asks for.
    void answerGuestLogin()
    {
        backEnd.answer(1, ConfReply());
        backEnd.answerResult(2, 0);
        backEnd.answer(3, logintest::VersionReply(0));
        backEnd.answer(4, logintest::LoginReplyBytes(4, kUserId, "tok-321", "acc-321"));
        backEnd.answer(6, PlayerRecord(resources.url(kHeadPath)));
        AnswerLobby(backEnd, resources);
    }
    // The lobby's pack: the game list, a newer shop list and a zip of pictures, sheets and the
    // lobby character; and the player's avatar.
    void serveLobbyPack()
    {
        std::string shop = Packaged("lobby_shop_0.conf");
        shop.replace(shop.find("version = 1"), 11, "version = 2");
        const std::vector<dltest::ZipEntry> pictures = {
            {"login_bg.jpg", eng::test::jpegBytes(1680, 720)},
            {"lobby_bg.jpg", eng::test::jpegBytes(1680, 720)},
            {"lobby_bg_mask.png", eng::test::pngBytes(1680, 720)},
            {"room_bg.jpg", eng::test::jpegBytes(1680, 720)},
            {"lobby_vip_ewm.png", eng::test::pngBytes(200, 200)},
            {"images/lobby_avatar_frame.plist", Packaged("images/lobby_avatar_frame.plist")},
            {"images/lobby_avatar_frame.png", Packaged("images/lobby_avatar_frame.png")},
            {"images/chat_bubble.plist", Packaged("images/chat_bubble.plist")},
            {"images/chat_bubble.png", Packaged("images/chat_bubble.png")},
            {"eff_spine_a_character.skel", Packaged("lobby/eff_spine_a_character.skel")},
            {"eff_spine_a_character.atlas", Packaged("lobby/eff_spine_a_character.atlas")},
            {"eff_spine_a_character.png", Packaged("lobby/eff_spine_a_character.png")},
        };
        const std::string zip = dltest::zipBytes(host.writableFile("scratch/lobby.zip"), pictures);
        resources.servePack(lobbyFolder(), {{"game_info.conf", kGameInfo},
                                            {"lobby_shop_0.conf", shop},
                                            {"lobby_pictures.zip", zip}});
        resources.serveFile(kHeadPath, eng::test::pngBytes(149, 149));
    }
    static std::string lobbyFolder()
    {
        return "lobby/" + std::to_string(BaseLogic::getInstance()->GetAgentType()) + "/" +
               std::to_string(BaseFunc::getInstance()->getSysLangType());
    }

    // The host's start to the lobby: the login screen, its guest button, the lobby loading with
    // the lobby's pack, the lobby with its mask gone.
    bool loginToLobby()
    {
        answerGuestLogin();
        serveLobbyPack();
        if (!playUntil([] { return login() && login()->isRunning() && !login()->IsBusy(); }, 600))
            return false;
        play(0.5);
        checkScreen("the login screen");
        eng::Node* guest = shown(login(), "btnGuest0");
        if (!guest || !host.tapOn(guest))
            return false;
        const auto fetching = [] {
            return SilentGetResource::hasInstance() && SilentGetResource::GetInstance()->IsTransferring();
        };
        if (!playUntil(fetching))
            return false;
        // The pack comes in while the loading waits: its steps take time, the transfers none.
        if (!host.pumpUntil([] { return !SilentGetResource::GetInstance()->IsTransferring(); }))
            return false;
        checkScreen("the lobby loading");
        if (!playUntil([] { return lobby() && lobby()->isRunning(); }))
            return false;
        m_lobbyWindows = windows();
        if (!playUntil([] { return lobbyShown(); }))
            return false;
        play(3);
        checkScreen("the lobby's pop-ups");
        closePopUps("the lobby's pop-ups");
        play(1.5);
        checkScreen("the lobby");
        return true;
    }

    // ---------------------------------------------------------------- windows

    // The windows (layers) on the scene and on the lobby screen.
    static std::vector<eng::Node*> windows()
    {
        std::vector<eng::Node*> out;
        for (eng::Node* root : {static_cast<eng::Node*>(GameSceneBase::m_pGameScene),
                                static_cast<eng::Node*>(GameSceneBase::m_pLobbyView)})
            if (root)
                for (eng::Node* child : root->getChildren())
                    if (dynamic_cast<TKGameLayer*>(child) && child->isVisible() && child->isRunning() &&
                        !isBlocker(child))
                        out.push_back(child);
        return out;
    }
    static std::string typeName(eng::Node* node)
    {
        int status = 0;
        char* name = abi::__cxa_demangle(typeid(*node).name(), nullptr, nullptr, &status);
        const std::string text = status == 0 && name ? name : typeid(*node).name();
        std::free(name);
        return text;
    }
    static bool isBlocker(eng::Node* node) { return node == BaseFunc::getInstance()->GetBlockLayer(); }
    // The close button of a window that a tap reaches (the one of a pop-up on top of it first).
    static eng::Node* closeButtonOf(eng::Node* window)
    {
        eng::Node* first = nullptr;
        for (const char* name : {"btnClose", "closeBtn", "btnBack", "btnCancel", "btnReturn", "Button_1"})
            for (eng::Node* node : All(window, name)) {
                if (!eng::test::isEffectivelyVisible(node))
                    continue;
                const eng::Rect area = eng::test::worldRect(node);
                if (eng::test::topHit(eng::Vec2(area.getMidX(), area.getMidY())) == node)
                    return node;
                first = first ? first : node;
            }
        // A touch layer of the window's own may pass the tap on.
        return first;
    }
    static eng::Node* besidePanel(eng::Node* window)
    {
        eng::Node* mask = shown(window, "nodeMask");
        return mask ? mask : shown(window, "splash");
    }
    // Closes the windows that came after `before`, the newest first, by their close buttons.
    void closeWindowsSince(const std::vector<eng::Node*>& before, const std::string& what)
    {
        for (int round = 0; round < 8; ++round) {
            std::vector<eng::Node*> added;
            for (eng::Node* window : windows())
                if (std::find(before.begin(), before.end(), window) == before.end())
                    added.push_back(window);
            if (added.empty())
                return;
            eng::Node* close = closeButtonOf(added.back());
            if (close) {
                EXPECT_TRUE(tapOn(close, what));
            } else if (eng::Node* mask = besidePanel(added.back())) {
                // A panel that closes by a tap beside it (the leaderboards, the world chat).
                const eng::Size win = eng::Director::getInstance()->getWinSize();
                EXPECT_TRUE(host.tapAt(eng::Vec2(win.width - 40, win.height / 2), mask)) << what;
            } else {
                ADD_FAILURE() << what << ": no close button to tap on " << eng::test::dumpTree(added.back());
                return;
            }
            play(1);
            waitWhileBlocked();
        }
        ADD_FAILURE() << what << ": windows still open";
    }
    // The pop-ups the lobby opens by itself, closed as a person would.
    void closePopUps(const std::string& what)
    {
        closeWindowsSince(m_lobbyWindows, what);
    }
    // Taps the button, looks at what it opened (and at what `inside` does there), closes it.
    void openAndClose(eng::Node* button, const std::string& what, const std::function<void()>& inside = nullptr)
    {
        ASSERT_NE(nullptr, button) << what << ": its button is not shown";
        const std::vector<eng::Node*> before = windows();
        ASSERT_TRUE(host.tapOn(button)) << what;
        play(0.5);
        EXPECT_TRUE(waitWhileBlocked()) << what << ": the screen stays blocked";
        play(1);
        checkScreen(what);
        if (inside)
            inside();
        closeWindowsSince(before, what);
        checkScreen(what);
    }

    // Taps the node where it is drawn; a tap that another node takes fails, naming that node.
    bool tapOn(eng::Node* node, const std::string& what)
    {
        if (!node) {
            ADD_FAILURE() << what << ": not shown";
            return false;
        }
        if (host.tapOn(node))
            return true;
        ADD_FAILURE() << what << ": the tap on " << node->getName() << " went to " << takerAt(node);
        return false;
    }
    // The nodes whose touch listeners take a press at the node's middle (the press is cancelled).
    std::string takerAt(eng::Node* node)
    {
        const eng::Rect area = eng::test::worldRect(node);
        host.press(0, eng::Vec2(area.getMidX(), area.getMidY()));
        const eng::Touch* touch = eng::TouchInput::getTouch(0);
        std::string takers;
        std::function<void(eng::Node*)> walk = [&](eng::Node* at) {
            eng::EventDispatcher* dispatcher = eng::Director::getInstance()->getEventDispatcher();
            for (eng::EventListener* listener : dispatcher->getListenersForTarget(at)) {
                auto* oneByOne = dynamic_cast<eng::EventListenerTouchOneByOne*>(listener);
                if (!oneByOne || !touch || !oneByOne->hasClaimed(touch))
                    continue;
                std::string chain;
                for (eng::Node* up = at->getParent(); up; up = up->getParent())
                    chain += " < " + typeName(up);
                takers += typeName(at) + " '" + at->getName() + "'" + chain + "; ";
            }
            for (eng::Node* child : at->getChildren())
                walk(child);
            if (auto* widget = dynamic_cast<eng::ui::Widget*>(at))
                for (eng::Node* child : widget->getProtectedChildren())
                    walk(child);
        };
        walk(eng::Director::getInstance()->getRunningScene());
        host.cancel(0);
        host.step();
        return takers.empty() ? "nothing" : takers;
    }

    // ---------------------------------------------------------------- looks

    // The first shown node of the name under root; "parent/name" looks under the first shown
    // node of that name.
    static eng::Node* shown(eng::Node* root, const std::string& name)
    {
        const std::size_t slash = name.find('/');
        if (slash != std::string::npos)
            return shown(shown(root, name.substr(0, slash)), name.substr(slash + 1));
        if (!root)
            return nullptr;
        for (eng::Node* node : All(root, name))
            if (eng::test::isEffectivelyVisible(node))
                return node;
        return nullptr;
    }
    // The nodes of the name under root, also inside widgets' own parts (a list's items).
    static std::vector<eng::Node*> All(eng::Node* root, const std::string& name)
    {
        std::vector<eng::Node*> out;
        std::function<void(eng::Node*)> walk = [&](eng::Node* node) {
            for (eng::Node* child : node->getChildren()) {
                if (child->getName() == name)
                    out.push_back(child);
                walk(child);
            }
            if (auto* widget = dynamic_cast<eng::ui::Widget*>(node))
                for (eng::Node* child : widget->getProtectedChildren())
                    walk(child);
        };
        walk(root);
        return out;
    }
    // What the log reports missing since the last look, and the texts on the running scene.
    void checkScreen(const std::string& where)
    {
        const std::vector<std::string> lines = log.lines();
        for (std::size_t i = m_logSeen; i < lines.size(); ++i)
            if (IsMissingReport(lines[i]))
                m_problems.insert(where + ": " + lines[i]);
        m_logSeen = lines.size();
        m_where = where;
        checkTexts(eng::Director::getInstance()->getRunningScene(), where, "", "");
    }
    static bool IsMissingReport(const std::string& line)
    {
        static const std::regex missing("not found|missing picture|cannot find|cannot load|has no picture|"
                                        "cannot read|is Lost|not a PNG or JPEG");
        static const std::regex sound("\\.(mp3|ogg|wav)\"");
        return std::regex_search(line, missing) && !std::regex_search(line, sound);
    }
    void noteText(const std::string& text, const std::string& where, const std::string& path, bool emptyAllowed)
    {
        if (m_counting)
            ++m_textsSeen;
        if (!text.empty())
            m_shownTexts.insert(text);
        const std::string fault = TextFault(text);
        if (!fault.empty() && !((emptyAllowed || m_between) && text.empty()))
            m_problems.insert(where + ": text \"" + text + "\" (" + fault + ") at " + path);
    }
    // Labels, text widgets, bitmap-font texts and rich texts; a widget's own renderers (the label
    // of a text widget, a button's title, an input's text, a rich text's runs) are looked at
    // through the widget. Paths count from the nearest layer.
    void checkTexts(eng::Node* node, const std::string& where, const std::string& layer, const std::string& path)
    {
        if (!node || !node->isVisible())
            return;
        const bool isLayer = dynamic_cast<TKGameLayer*>(node) != nullptr;
        const std::string own = isLayer ? typeName(node) : layer;
        const std::string here = isLayer ? std::string() : path + "/" + node->getName();
        const std::string shownAt = own + here;
        const bool mayBeEmpty = MayBeEmpty(own, here);
        if (auto* text = dynamic_cast<eng::ui::Text*>(node))
            noteText(text->getString(), where, shownAt, mayBeEmpty);
        else if (auto* font = dynamic_cast<eng::ui::TextBMFont*>(node))
            noteText(font->getString(), where, shownAt, mayBeEmpty);
        else if (auto* label = dynamic_cast<eng::Label*>(node))
            noteText(label->getString(), where, shownAt, mayBeEmpty);
        else if (auto* rich = dynamic_cast<eng::ui::RichText*>(node))
            noteText(RichString(rich), where, shownAt, mayBeEmpty);
        for (eng::Node* child : node->getChildren())
            checkTexts(child, where, own, here);
        auto* widget = dynamic_cast<eng::ui::Widget*>(node);
        if (!widget || dynamic_cast<eng::ui::Text*>(node) || dynamic_cast<eng::ui::TextBMFont*>(node) ||
            dynamic_cast<eng::ui::RichText*>(node))
            return;
        const bool titled = dynamic_cast<eng::ui::Button*>(node) || dynamic_cast<eng::ui::TextField*>(node) ||
                            dynamic_cast<eng::ui::EditBox*>(node);
        for (eng::Node* child : widget->getProtectedChildren()) {
            auto* title = dynamic_cast<eng::Label*>(child);
            if (titled && title) {
                // A picture button has no title, an input box may be empty, a step-down button
                // beside its step-up one shows a minus.
                static const std::regex stepDown("/(reduce[A-Za-z]*Btn|btnReduce[A-Za-z]*)$");
                const std::string& caption = title->getString();
                if (title->isVisible() && !caption.empty() && !(caption == "-" && std::regex_search(here, stepDown)))
                    noteText(caption, where, shownAt, true);
                continue;
            }
            checkTexts(child, where, own, here);
        }
    }
    static std::string RichString(eng::ui::RichText* rich)
    {
        std::string out;
        for (eng::ui::RichElement* element : rich->getElements())
            if (auto* text = dynamic_cast<eng::ui::RichElementText*>(element))
                out += text->getText();
        return out;
    }

    // ---------------------------------------------------------------- what comes and goes

    // Every frame the toasts up and the message box when it shows; every tenth the whole scene,
    // with the pop-ups, tips and seat panels that come and go between two looks of a test. A
    // screen still waiting for its server's data between looks shows empty texts: there only
    // what a text is (a mark, a stand-in, a format, a key) counts; the looks see what stays empty.
    void watchFrame()
    {
        m_counting = false;
        const std::string after = "after " + m_where;
        if (LobbyToast* toast = LobbyToast::m_sharedLobbyToast)
            if (eng::Node* root = toast->GetRootNode())
                for (eng::Node* bubble : root->getChildren())
                    if (auto* text = dynamic_cast<eng::Label*>(bubble->getChildByName("txtDesc"))) {
                        if (m_toastsSeen.insert({bubble, text->getString()}).second)
                            m_toasts.push_back(text->getString());
                        checkTexts(bubble, after + ", a toast", "LobbyToast", "");
                    }
        QZMessageBox* box = QZMessageBox::s_pMessageBox;
        if (box && box->isShowing() && box->isRunning()) {
            checkTexts(box, after + ", a message box", "", "");
            ++m_boxFrames;
        }
        if (++m_frame % 10 == 0) {
            m_between = true;
            checkTexts(eng::Director::getInstance()->getRunningScene(), after, "", "");
            m_between = false;
        }
        m_counting = true;
    }
    // The lines of the game text files that came on screen; printed, and held to at least `least`.
    void expectGameTextLines(std::size_t least)
    {
        const GameTextLines lines(eng::test::Host::resDir());
        const std::set<std::string> shown = lines.shown(m_shownTexts);
        std::string list;
        for (const std::string& line : shown)
            list += " " + line;
        std::cout << "game text lines on screen: " << shown.size() << " of " << lines.size() << ":" << list
                  << "\ntoasts: " << m_toasts.size() << ", message box frames: " << m_boxFrames << std::endl;
        EXPECT_GE(shown.size(), least) << "game text lines on screen:" << list;
    }

    std::string problems() const
    {
        std::string out;
        for (const std::string& problem : m_problems)
            out += "  " + problem + "\n";
        return out;
    }

    static constexpr const char* kHeadPath = "/heads/321.png";

    eng::test::Host host;
    eng::test::LogRecorder log;
    WebApiBackEnd backEnd;
    ResourceServer resources;
    std::unique_ptr<AppDelegate> app;
    std::vector<eng::Node*> m_lobbyWindows;
    std::size_t m_logSeen = 0;
    int m_textsSeen = 0;
    std::set<std::string> m_problems;
    // Every text seen, by a look or between looks.
    std::set<std::string> m_shownTexts;
    std::string m_where = "the start";
    bool m_counting = true;
    bool m_between = false;
    int m_frame = 0;
    std::vector<std::string> m_toasts;
    std::set<std::pair<eng::Node*, std::string>> m_toastsSeen;
    int m_boxFrames = 0;
    std::unique_ptr<eng::test::EveryFrame> m_watch;
};

} // namespace appwhole
