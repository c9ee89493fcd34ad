#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/events/EventDispatcher.h"
#include "engine/ui/Text.h"
#include "framework/BaseFunc.h"
#include "login/LobbyGameResourceBadge.h"
#include "support/GameTestServer.h"
#include "tests/login/ResourceTestSupport.h"

namespace {

using restest::HttpReply;
using restest::ResourceFixture;
using restest::ServedFile;

class LobbyGameResourceLayerTest : public ResourceFixture {
protected:
    LobbyGameResourceLayerTest()
    {
        GameSceneBase::g_szBaseText[3] = "Download failed, please try again.";
        eng::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            LobbyGameResourceLayer::kSuccessEvent,
            [this](eng::EventCustom* event) { succeeded.push_back(*static_cast<int*>(event->getUserData())); });
    }

    // A table game whose pack is downloaded from the folder "g<id>".
    static void addDownloadGame(int id, const char* size = "12.5", const char* second = "")
    {
        addGame(id, 0);
        GameInfoClient& game = GameConfModel::getInstance()->m_vcGameInfo.back();
        game.iDownloadRes = 1;
        std::snprintf(game.szDownloadDir, sizeof game.szDownloadDir, "g%d", id);
        std::snprintf(game.szDownloadSize, sizeof game.szDownloadSize, "%s", size);
        std::snprintf(game.szSecondDir, sizeof game.szSecondDir, "%s", second);
    }
    static std::vector<ServedFile> numberedFiles(int count)
    {
        std::vector<ServedFile> files;
        for (int i = 0; i < count; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "f%02d.txt", i);
            files.push_back({name, "content " + std::to_string(i)});
        }
        return files;
    }
    void storeLocally(const std::string& folder, const std::vector<ServedFile>& files)
    {
        for (const ServedFile& file : files)
            dltest::writeFile(writable() + folder + "/" + file.first, file.second);
    }

    static LobbyGameResourceLayer* downloadLayer()
    {
        return dynamic_cast<LobbyGameResourceLayer*>(scene()->getChildByName(LobbyGameResourceLayer::kNodeName));
    }
    static QZMessageBox* box() { return QZMessageBox::getInstance(); }
    static std::string boxText()
    {
        eng::Node* center = box()->getRootNode() ? box()->getRootNode()->getChildByName("imgCenter") : nullptr;
        auto* text = center ? dynamic_cast<eng::ui::Text*>(center->getChildByName("txtContent")) : nullptr;
        return text ? text->getString() : std::string();
    }
    bool layerGone()
    {
        return waitFor([] { return downloadLayer() == nullptr; });
    }
    bool boxShown()
    {
        return waitFor([] { return box()->isShowing(); });
    }
    void serveTableServer()
    {
        ASSERT_TRUE(tableServer.start());
        DataModel::getInstance()->setGameInfoData({lobbytest::Room(100, 1, 0, 99999, 10)});
        DataModel::getInstance()->setServerInfoData({lobbytest::Server(100, 1, tableServer.port())});
    }

    std::vector<int> succeeded;
    eng::test::GameTestServer tableServer;
};

TEST_F(LobbyGameResourceLayerTest, AMissingPackIsAskedForWithItsSizeDownloadedAndThenTheGameIsEntered)
{
    addDownloadGame(100);
    const std::vector<ServedFile> files = numberedFiles(30);
    serveFolder("/g100", files);
    storeLocally("g100", std::vector<ServedFile>(files.begin() + 3, files.end()));

    ASSERT_TRUE(logic()->EnterGame(100, 0, 0, 0, false, false, true));
    LobbyGameResourceLayer* layer = downloadLayer();
    ASSERT_NE(nullptr, layer) << "the window sits on the scene without a game button";
    EXPECT_TRUE(LobbyGameResourceLayer::s_bIsDownloading);
    EXPECT_TRUE(BaseFunc::getInstance()->IsBlocking());

    ASSERT_TRUE(boxShown());
    EXPECT_EQ("1.25MB data will be used for downloading. Continue or not?", boxText());
    EXPECT_FALSE(BaseFunc::getInstance()->IsBlocking()) << "the list took the overlay down";
    EXPECT_FALSE(layer->GetBadge()->IsShown()) << "the badge waits for the first percentage";
    EXPECT_EQ(1u, resources.requestCount());

    box()->onBtnRight(nullptr); // Confirm
    EXPECT_EQ(100, logic()->m_iAutoEnterGameID);
    ASSERT_TRUE(waitFor([&] { return !succeeded.empty(); }));
    EXPECT_EQ(std::vector<int>{100}, succeeded);
    EXPECT_TRUE(layer->GetBadge()->IsShown());
    for (const ServedFile& file : files)
        EXPECT_EQ(file.second, dltest::readFile(writable() + "g100/" + file.first)) << file.first;
    EXPECT_EQ(4u, resources.requestCount()) << "the list and the three missing files";
    EXPECT_EQ(1, logic()->m_EnterGameInfo.iDownloaded) << "the lobby controller heard of it";
    EXPECT_NE(nullptr, scene()->getChildByName("download_tip"));

    ASSERT_TRUE(layerGone());
    EXPECT_EQ(0, logic()->m_iAutoEnterGameID);
    EXPECT_FALSE(LobbyGameResourceLayer::s_bIsDownloading);
    EXPECT_EQ((std::vector<std::string>{"room_select 13 100 0 3", "download_confirm_pop 13 999 100 0",
                                        "download_begin 13 999 100 0", "download_confirm 13 999 100 1",
                                        "download_finish 13 999 100 0", "room_select 13 100 0 0"}),
              behaviourLogs(6));

    // Tapped again: the pack is complete, so the layer hands over and the game is entered.
    serveTableServer();
    ASSERT_TRUE(logic()->EnterGame(100, 0, 0, 0, false, false, true));
    ASSERT_TRUE(waitFor([] { return GameSceneBase::m_pGameView != nullptr; }));
    EXPECT_FALSE(box()->isShowing()) << "no question";
    EXPECT_TRUE(layerGone());
    EXPECT_FALSE(LobbyGameResourceLayer::s_bIsDownloading);
    EXPECT_EQ(5u, resources.requestCount()) << "only the list again";
}

TEST_F(LobbyGameResourceLayerTest, TheSecondFolderComesFirstAndTheGameFolderFollowsWithoutANewQuestion)
{
    addDownloadGame(100, "4", "common");
    serveFolder("/common", {{"c1.txt", "C1"}, {"c2.txt", "C2"}});
    serveFolder("/g100", {{"g.txt", "G"}});

    ASSERT_TRUE(logic()->EnterGame(100, 0, 0, 0, false, false, true));
    ASSERT_TRUE(boxShown());
    EXPECT_EQ("4.00MB data will be used for downloading. Continue or not?", boxText());
    box()->onBtnRight(nullptr);
    ASSERT_TRUE(waitFor([&] { return !succeeded.empty(); }));
    EXPECT_EQ("C2", dltest::readFile(writable() + "common/c2.txt"));
    EXPECT_EQ("G", dltest::readFile(writable() + "g100/g.txt"));
    EXPECT_EQ((std::vector<std::string>{"/common/files.dat", "/common/c1.txt", "/common/c2.txt", "/g100/files.dat",
                                        "/g100/g.txt"}),
              requestedTargets());
    const std::vector<std::string> logs = behaviourLogs(5);
    EXPECT_EQ(1, std::count(logs.begin(), logs.end(), "download_confirm_pop 13 999 100 0"));
    EXPECT_EQ(1, std::count(logs.begin(), logs.end(), "download_begin 13 999 100 1")) << "the second pass starts at once";
}

TEST_F(LobbyGameResourceLayerTest, DownloadedConfListsAddSearchPathsInOrderOnceAndNeverOutsideTheirFolder)
{
    addDownloadGame(100);
    const std::string resDir = "[com_dir]\nrf_1 = res\nrf_2 = res/ui\nrf_3 = ../../outside\nrf_4 = /etc\n"
                               "rf_5 = res\n[word_0_dir]\nrf_1 = res/word0\n[word_1_dir]\nrf_1 = res/word1\n";
    serveFolder("/g100", {{"res_dir.conf", resDir}, {"res/a.png", "png"}});
    // The folders shipped inside the app: a packaged list found through the search paths.
    eng::Files::getInstance()->addSearchPath(writable() + "pkg/");
    dltest::writeFile(writable() + "pkg/g100/res_inner_dir.conf", "[com_dir]\nrf_1 = inner\nrf_2 = ../../../x\n");
    const std::vector<std::string> before = searchPaths();
    logic()->m_iAutoEnterGameID = 100; // a confirmed download: no question

    ASSERT_TRUE(logic()->EnterGame(100, 0, 0, 0, false, false, true));
    ASSERT_TRUE(waitFor([&] { return !succeeded.empty(); }));
    EXPECT_FALSE(box()->isShowing());
    const std::string local = writable() + "g100/";
    std::vector<std::string> expected = {before[0], local + "res/", local + "res/ui/", local + "res/word0/",
                                         eng::Files::getInstance()->getDefaultResourceRootPath() + "g100/inner/"};
    expected.insert(expected.end(), before.begin() + 1, before.end());
    EXPECT_EQ(expected, searchPaths());
}

TEST_F(LobbyGameResourceLayerTest, AFailedListShowsTheErrorBoxWhoseButtonRemovesTheLayer)
{
    addDownloadGame(100);
    resources.on("/g100/files.dat", HttpReply::text(404, ""));
    ASSERT_TRUE(logic()->EnterGame(100, 0, 0, 0, false, false, true));
    ASSERT_TRUE(boxShown());
    EXPECT_EQ("Download failed, please try again.", boxText());
    EXPECT_EQ(MESSAGE_TYPE_ONE_BUTTON, box()->GetMessageType());
    EXPECT_TRUE(BaseFunc::getInstance()->IsBlocking()) << "the overlay waits for its time";
    EXPECT_EQ(1u, resources.requestCount()) << "no retry";
    ASSERT_NE(nullptr, downloadLayer());

    // The box stands above the overlay.
    ASSERT_TRUE(host.click(dynamic_cast<eng::ui::Widget*>(eng::test::findOne(box(), "btnRight"))));
    EXPECT_EQ(nullptr, downloadLayer());
    host.stepSeconds(101);
    EXPECT_FALSE(BaseFunc::getInstance()->IsBlocking());
    EXPECT_FALSE(LobbyGameResourceLayer::s_bIsDownloading);
    EXPECT_EQ(0, logic()->m_iAutoEnterGameID);
    const std::vector<std::string> logs = behaviourLogs(2);
    EXPECT_EQ("download_error 13 999 100 1", logs.back());
}

TEST_F(LobbyGameResourceLayerTest, TheBadgeCancelsADownloadAndOnlyOneRunsAtATime)
{
    addDownloadGame(100);
    addDownloadGame(101);
    HttpReply held = HttpReply::text(200, dltest::line("a.txt", "A"));
    held.gate = "list";
    resources.on("/g100/files.dat", held);
    ASSERT_TRUE(logic()->EnterGame(100, 0, 0, 0, false, false, true));
    ASSERT_TRUE(waitFor([&] { return resources.waitingAt("list") > 0; }));

    // The player gives up through the badge while the list is on its way.
    logic()->m_iAutoEnterGameID = 100;
    downloadLayer()->GetBadge()->onBtnCancel(nullptr);
    EXPECT_EQ(nullptr, downloadLayer());
    EXPECT_FALSE(LobbyGameResourceLayer::s_bIsDownloading);
    EXPECT_EQ(0, logic()->m_iAutoEnterGameID);
    const std::vector<std::string> logs = behaviourLogs(3);
    ASSERT_EQ(3u, logs.size());
    EXPECT_EQ("room_select 13 100 0 4", logs[1]);
    EXPECT_EQ("download_confirm 13 999 100 0", logs[2]);
    resources.release("list");
    host.step(10);
    EXPECT_FALSE(box()->isShowing()) << "a cancelled layer hears nothing more";

    // Tapped again it asks; meanwhile another game must wait.
    ASSERT_TRUE(logic()->EnterGame(100, 0, 0, 0, false, false, true));
    ASSERT_TRUE(boxShown());
    ASSERT_TRUE(logic()->EnterGame(101, 0, 0, 0, false, false, true));
    EXPECT_EQ(LobbyGameResourceLayer::kBusyToast, lastToast());
    EXPECT_EQ(1u, eng::test::findAll(scene(), LobbyGameResourceLayer::kNodeName).size());

    box()->onBtnLeft(nullptr); // Cancel
    EXPECT_EQ(nullptr, downloadLayer());
    EXPECT_EQ("download_confirm 13 999 100 0", behaviourLogs(6).back());
}

} // namespace
