#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Value.h"
#include "framework/BaseFunc.h"
#include "login/LobbyLuaGameResourceLayer.h"
#include "scene/GameScene.h"
#include "tests/login/ResourceTestSupport.h"

namespace {

using restest::HttpReply;
using restest::ResourceFixture;

class LobbyLuaGameResourceLayerTest : public ResourceFixture {
protected:
    LobbyLuaGameResourceLayerTest() { GameSceneBase::g_szBaseText[3] = "Download failed"; }
    ~LobbyLuaGameResourceLayerTest() override { GameSceneBase::m_GlobalGameInfo.iLanguage = 0; }

    LobbyLuaGameResourceLayer* start(const std::string& name, const std::string& folder)
    {
        LobbyLuaGameResourceLayer* layer = LobbyLuaGameResourceLayer::create();
        layer->SetIntoLuaGameName(name);
        layer->setGetingInfo(HttpMgr::s_szHttpResUrl, folder, false, 0, "", 55);
        layer->setName("luaDownload");
        scene()->addChild(layer);
        layer->BeginGetting();
        return layer;
    }
    static QZMessageBox* box() { return QZMessageBox::getInstance(); }
    static bool onScene() { return scene()->getChildByName("luaDownload") != nullptr; }
    static std::string luaMainPath()
    {
        const eng::Value value = GameScene::getLuaValue(LobbyLuaGameResourceLayer::kLuaMainPath, false);
        return value.isNull() ? std::string() : value.asString();
    }
};

TEST_F(LobbyLuaGameResourceLayerTest, ACompletedDownloadHandsTheLocalFolderToTheScriptsWithItsSearchPaths)
{
    GameSceneBase::m_GlobalGameInfo.iLanguage = 2;
    serveFolder("/luagame", {{"res/a.txt", "a"}, {"word0/w.txt", "w0"}, {"word2/w.txt", "w2"},
                             {"sound0/s.txt", "s0"}, {"sound2/s.txt", "s2"}, {"other/o.txt", "o"}});
    GameScene::setLuaValue(LobbyLuaGameResourceLayer::kLuaMainPath, eng::Value(std::string("stale")));
    const std::vector<std::string> before = searchPaths();

    LobbyLuaGameResourceLayer* layer = start("Luagame", "luagame");
    layer->setAddResSearchPath("extra");
    layer->setAddResSearchPath("extra");
    EXPECT_EQ("", luaMainPath()) << "cleared on entering";
    EXPECT_NE(nullptr, layer->GetBadge());
    ASSERT_TRUE(waitFor([] { return !onScene(); }));
    EXPECT_FALSE(box()->isShowing()) << "no question before the download";

    const std::string local = writable() + "luagame";
    EXPECT_EQ(local, luaMainPath()) << "the local folder, not the server address";
    EXPECT_EQ("s2", dltest::readFile(local + "/sound2/s.txt"));
    const std::string lua = eng::Files::getInstance()->getDefaultResourceRootPath() + "luaSrc/luagame/res/";
    std::vector<std::string> expected = {before[0],        local + "/res/",   local + "/other/",
                                         local + "/sound2/", local + "/word2/", local + "/extra/", lua,
                                         lua + "word2/",   lua + "comm_sound/", lua + "sound2/"};
    expected.insert(expected.end(), before.begin() + 1, before.end());
    EXPECT_EQ(expected, searchPaths());
}

TEST_F(LobbyLuaGameResourceLayerTest, WithoutAGameNameNothingIsHandedOverAndAFailureShowsTheBox)
{
    serveFolder("/plain", {{"p.txt", "p"}});
    start("", "plain");
    ASSERT_TRUE(waitFor([] { return !onScene(); }));
    EXPECT_EQ("", luaMainPath());

    resources.on("/broken/files.dat", HttpReply::text(404, ""));
    start("Broken", "broken");
    ASSERT_TRUE(waitFor([] { return box()->isShowing(); }));
    EXPECT_TRUE(onScene());
    EXPECT_TRUE(BaseFunc::getInstance()->IsBlocking()) << "the overlay waits for its time";
    EXPECT_EQ((std::vector<std::string>{"/plain/files.dat", "/plain/p.txt", "/broken/files.dat"}), requestedTargets())
        << "no retry";
    // The box stands above the overlay.
    ASSERT_TRUE(host.click(dynamic_cast<eng::ui::Widget*>(eng::test::findOne(box(), "btnRight"))));
    EXPECT_FALSE(onScene());
    EXPECT_EQ("", luaMainPath());
}

} // namespace
