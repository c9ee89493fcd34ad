// The sheets, pictures, fonts and layouts that ship in res/, read through the engine as the
// windows read them: a window's sheet holds the frames it names at the size the window lays
// out, a picture loaded as a file has its size in its header, and a layout finds every sheet
// and frame it names.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/2d/BitmapFont.h"
#include "engine/2d/Image.h"
#include "engine/2d/Node.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/files/Files.h"
#include "engine/layout/LayoutLoader.h"
#include "support/Host.h"
#include "support/Recorders.h"
#include "support/SheetFrames.h"

namespace {

struct SheetFrames {
    const char* sheet;
    std::vector<const char*> frames;
    eng::Size size;
};

// Frames the windows name, in the sheet the window (or the lobby loading before it) adds.
const std::vector<SheetFrames> kSheetFrames = {
    // The VIP window: its progress bar (caps 14 and 11 wide), page dots, privilege pictures, pack picture.
    {"images/lobby_vip.plist", {"lobby_vip_jdt_vip2.png"}, {30, 26}},
    {"images/lobby_vip.plist", {"lobby_vip_jdt_vip1.png"}, {24, 20}},
    {"images/lobby_vip.plist", {"lobby_vip_point1.png", "lobby_vip_point2.png"}, {20, 20}},
    {"images/lobby_vip.plist",
     {"lobby_vip_privilege1.png", "lobby_vip_privilege2.png", "lobby_vip_privilege3.png", "lobby_vip_privilege4.png",
      "lobby_vip_privilege5.png"},
     {300, 400}},
    {"images/lobby_vip.plist", {"lobby_vip_dj_01.png"}, {200, 200}},
    {"images/lobby_vip.plist", {"common_sale_off_tips.png"}, {120, 120}},
    // The decorations tab: slots of 170 x 172, the 198 x 198 selection with caps (90, 70, 1, 1).
    {"images/lobby_vip.plist", {"lobby_decorate_icon_bg.png", "lobby_decorate_dk_1.png"}, {170, 172}},
    {"images/lobby_vip.plist", {"lobby_decoraters_choose.png"}, {182, 142}},
    // The daily-task card (248 x 410) and its bar, plates and dots.
    {"images/lobby_main.plist", {"lobby_daily_task_bg_common.png", "lobby_daily_task_bg_VIP.png"}, {248, 410}},
    {"images/lobby_main.plist", {"lobby_daily_task_bar_bg1.png", "lobby_daily_task_bar_bg2.png"}, {62, 22}},
    {"images/lobby_main.plist", {"lobby_daily_task_bar1.png", "lobby_daily_task_bar2.png"}, {22, 20}},
    {"images/lobby_main.plist", {"lobby_daily_task_icon_bg1.png", "lobby_daily_task_icon_bg2.png"}, {62, 62}},
    {"images/lobby_main.plist", {"lobby_daily_task_icon_num1.png", "lobby_daily_task_icon_num2.png"}, {36, 18}},
    {"images/lobby_main.plist",
     {"lobby_daily_task_point1.png", "lobby_daily_task_point2.png", "lobby_daily_task_point3.png"},
     {16, 16}},
    // The history icon (200 x 190) shown at 0.6 on a 122 x 114 page, through this stencil.
    {"images/lobby_main.plist", {"lobby_Jingtai_zhezhao.png"}, {200, 190}},
    // The sign-in window's coin piles.
    {"images/lobby_shop.plist",
     {"images/lobby_shop/icon_gold_01.png", "images/lobby_shop/icon_gold_02.png", "images/lobby_shop/icon_gold_03.png",
      "images/lobby_shop/icon_gold_04.png", "images/lobby_shop/icon_gold_05.png", "images/lobby_shop/icon_gold_06.png"},
     {80, 80}},
    // Sheets the app adds at start: the toast's bubble (caps 36), the download banner (caps 173 x 54).
    {"images/lobby_common.plist", {"common_tip_bg.png"}, {80, 80}},
    {"images/lobby_common.plist", {"common_download_tip_bg.png"}, {348, 54}},
    {"images/lobby_web.plist", {"vexa_web_dk.png", "vexa_web_dk_2.png"}, {1680, 100}},
    {"images/lobby_avatar_frame.plist", {"avatar_frame_302.png", "avatar_frame_vip_5.png"}, {149, 149}},
    {"images/chat_bubble.plist", {"Chat_bubble_502.png", "Chat_bubble_Vip05.png"}, {70, 64}},
    // The download badge's ring on a 212 x 200 mask.
    {"images/lobby_download.plist", {"common_download_progress_bg.png", "common_download_progress.png"}, {140, 140}},
    // The Vudu newbie guide's skip button, 80 in from the right edge.
    {"images/vudu_game.plist", {"Vudu_game_skip.png"}, {140, 60}},
    // The battle-ship match screen's avatar rings around a 230-point circle.
    {"battle_game_match.plist", {"battleship_mate_BU_txk.png", "battleship_mate_RD_txk.png"}, {240, 240}},
};

struct ShippedFile {
    const char* path;
    eng::Size size;
};

// Pictures the windows load as files.
const std::vector<ShippedFile> kPictures = {
    {"images/lobby_common/head_kefu.jpg", {149, 149}}, // the mail's system sender, like the other heads
    {"images/lobby_common/common_bg_S_new.png", {800, 520}},
    {"images/lobby_main/lobby_head_bg.png", {90, 90}},
    {"images/lobby_person/profile_jdt_2.png", {120, 120}},
    {"images/lobby_person/profile_zhanjiicon_zhezhao.png", {200, 190}},
    {"images/lobby_bg/KOL_bg.png", {900, 560}},
    {"battleship_game_bg.jpg", {720, 1680}}, // a portrait game
};

const char* const kFonts[] = {"images/lobby_font/common_btn_01.fnt", "images/lobby_font/lobby_xzjdt_btn_1.fnt",
                              "fnt/ZZ_game_sycs_num.fnt"};

class ShippedPicturesTest : public ::testing::Test {
protected:
    static eng::SpriteFrameCache* cache() { return eng::SpriteFrameCache::getInstance(); }

    // The layouts under res/, as the code names them.
    static std::vector<std::string> Layouts()
    {
        namespace fs = std::filesystem;
        std::vector<std::string> out;
        const fs::path root = eng::test::Host::resDir();
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root))
            if (entry.is_regular_file() && entry.path().extension() == ".csb")
                out.push_back(fs::relative(entry.path(), root).generic_string());
        std::sort(out.begin(), out.end());
        return out;
    }

    eng::test::Host host;
};

TEST_F(ShippedPicturesTest, TheWindowsSheetsHoldTheirFramesAtTheirSizes)
{
    for (const SheetFrames& row : kSheetFrames) {
        SCOPED_TRACE(row.sheet);
        eng::SpriteFrameCache::destroyInstance();
        ASSERT_TRUE(eng::Files::getInstance()->isFileExist(row.sheet));
        cache()->addSpriteFramesWithFile(row.sheet);
        ASSERT_TRUE(cache()->isSpriteFramesWithFileLoaded(row.sheet)) << "its picture loads";
        for (const char* name : row.frames) {
            SCOPED_TRACE(name);
            const eng::SpriteFrame* frame = cache()->getSpriteFrameByName(name);
            ASSERT_NE(frame, nullptr);
            EXPECT_EQ(frame->getOriginalSize().width, row.size.width);
            EXPECT_EQ(frame->getOriginalSize().height, row.size.height);
        }
    }
}

TEST_F(ShippedPicturesTest, PicturesLoadedAsFilesHaveTheirSizes)
{
    for (const ShippedFile& row : kPictures) {
        SCOPED_TRACE(row.path);
        eng::Image* image = new eng::Image();
        ASSERT_TRUE(image->initWithImageFile(row.path));
        EXPECT_EQ(image->getWidth(), static_cast<int>(row.size.width));
        EXPECT_EQ(image->getHeight(), static_cast<int>(row.size.height));
        image->release();
    }
    for (const char* font : kFonts) {
        SCOPED_TRACE(font);
        eng::BitmapFont* loaded = eng::BitmapFont::create(font);
        ASSERT_NE(loaded, nullptr);
        for (const std::string& page : loaded->getPageFiles())
            EXPECT_TRUE(eng::Files::getInstance()->isFileExist(
                std::filesystem::path(font).parent_path().append(page).generic_string()));
    }
}

// Every shipped layout, over the sheets the lobby loading adds, loads without a missing sheet,
// frame or picture.
TEST_F(ShippedPicturesTest, EveryLayoutFindsItsSheetsAndFrames)
{
    eng::test::addLobbySheets();
    for (const std::string& layout : Layouts()) {
        SCOPED_TRACE(layout);
        eng::test::LogRecorder log;
        eng::Node* root = eng::LayoutLoader::createNode(layout);
        ASSERT_NE(root, nullptr);
        std::string problems;
        for (const std::string& line : log.lines())
            for (const char* sign : {"not found", "missing", "cannot load"})
                if (line.find(sign) != std::string::npos)
                    problems += "\n" + line;
        EXPECT_TRUE(problems.empty()) << problems;
    }
}

} // namespace
