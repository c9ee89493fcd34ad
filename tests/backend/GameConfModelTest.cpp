#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backend/GameConfModel.h"
#include "engine/files/Files.h"
#include "framework/BaseFunc.h"
#include "framework/TKConf.h"
#include "support/Host.h"
#include "support/TempDir.h"

namespace {

class GameConfModelTest : public ::testing::Test {
protected:
    GameConfModelTest()
    {
        ResetConfState();
        eng::Files::getInstance()->addSearchPath(packaged.path(), true);
    }
    ~GameConfModelTest() override
    {
        GameConfModel::destroyInstance();
        BaseFunc::destroyInstance();
        ResetConfState();
    }

    static GameConfModel* model() { return GameConfModel::getInstance(); }

    // A downloaded copy in the writable folder.
    void download(const std::string& name, const std::string& text)
    {
        eng::Files::getInstance()->writeStringToFile(text, host.writableFile(name));
    }
    // A file packaged with the app.
    void package(const std::string& name, const std::string& text)
    {
        eng::Files::getInstance()->writeStringToFile(text, packaged.file(name));
        eng::Files::getInstance()->purgeCachedEntries();
    }

    eng::test::Host host;
    eng::test::TempDir packaged;
};

TEST_F(GameConfModelTest, GameListEndsAtTheFirstGapAndTakesTheDefaults)
{
    download("game_info.conf", "[Base Info]\nversion = 3\n"
                               "[0]\ngame_id = 100\ngame_name = Vudu\nsort_weight = 5\ngame_type = 0\n"
                               "[1]\ngame_id = 1002\nsort_weight = 9\nopen_state = 0\ngame_type = 1\n"
                               "level_limit = 7\ndownload_dir = crash/\n"
                               "[3]\ngame_id = 104\n");
    model()->ReadGameConf();
    ASSERT_EQ(model()->m_vcGameInfo.size(), 2u);
    EXPECT_EQ(model()->m_vcGameInfo[0].iGameID, 100) << "open games first";
    EXPECT_EQ(model()->HaveGame(104), 0);

    const GameInfoClient vudu = model()->GetGameInfo(100);
    EXPECT_STREQ(vudu.szGameName, "Vudu");
    EXPECT_EQ(vudu.iOpenState, 1);
    EXPECT_EQ(vudu.iLevelLimit, 99);
    EXPECT_EQ(vudu.iDownloadRes, 0);
    EXPECT_STREQ(vudu.szDownloadDir, "");
    const GameInfoClient crash = model()->GetGameInfo(1002);
    EXPECT_EQ(crash.iGameType, 1);
    EXPECT_EQ(crash.iLevelLimit, 7);
    EXPECT_STREQ(crash.szDownloadDir, "crash/");

    const GameInfoClient none = model()->GetGameInfo(555);
    EXPECT_EQ(none.iGameID, 0);
    EXPECT_EQ(none.iOpenState, 1);
    EXPECT_EQ(none.iLevelLimit, 1);
    EXPECT_EQ(none.iGameType, 0);
}

TEST_F(GameConfModelTest, DownloadedCopyIsReadOnlyWhenItsVersionIsHigher)
{
    package("game_info.conf", "[Base Info]\nversion = 4\n[0]\ngame_id = 100\n");
    struct Case {
        int version;
        int expectedGame;
    } cases[] = {{3, 100}, {4, 100}, {5, 101}};
    for (const Case& c : cases) {
        ResetConfState();
        download("game_info.conf", "[Base Info]\nversion = " + std::to_string(c.version) + "\n[0]\ngame_id = 101\n");
        model()->ReadGameConf();
        ASSERT_EQ(model()->m_vcGameInfo.size(), 1u) << c.version;
        EXPECT_EQ(model()->m_vcGameInfo[0].iGameID, c.expectedGame) << c.version;
    }
}

TEST_F(GameConfModelTest, ShopListsSplitCoinItemsFromOffers)
{
    download("lobby_shop_0.conf", "[Base Info]\nversion = 2\n"
                                  "[0]\nitem_id = 1002\n"
                                  "[1]\nitem_id = 1007\ncharge_id = coins.small\nprice = 200\nnow_price = 99\n"
                                  "get_coin = 150000\nvip_exp = 10\n"
                                  "[2]\nitem_id = 1010\n"
                                  "[4]\nitem_id = 1011\n"
                                  "[100]\nitem_id = 1002\ncharge_id = gift.first\nfirst_charge_get_coin = 9\n"
                                  "[101]\nitem_id = 9002\n");
    model()->ReadShopConf();
    ASSERT_EQ(model()->m_vcCoinShopItems.size(), 2u);
    const ShopItemConf& small = model()->m_vcCoinShopItems[0];
    EXPECT_EQ(small.iItemID, 1007);
    EXPECT_STREQ(small.szChargeID, "coins.small");
    EXPECT_EQ(small.iPrice, 200);
    EXPECT_EQ(small.iNowPrice, 99);
    EXPECT_STREQ(small.szGetCoin, "150000");
    EXPECT_EQ(small.iVipExp, 10);
    EXPECT_EQ(small.iTipsIcon, 0);
    EXPECT_EQ(model()->m_vcCoinShopItems[1].iItemID, 1010);

    ASSERT_EQ(model()->m_vcGiftShopItems.size(), 2u);
    EXPECT_STREQ(model()->GetShopItem(1002).szFirstChargeGetCoin, "9");
    EXPECT_EQ(model()->GetShopItem(1007).iItemID, 0) << "only the offers are searched";
}

TEST_F(GameConfModelTest, PropCatalogueReadsPointsColoursAndDefaults)
{
    package("game_prop_0.conf", "[0]\nprop_id = 1\n");
    download("game_prop_0.conf", "[0]\nprop_id = 301\nprop_type = 1\nname = Gold frame\nsort = 2\n"
                                 "corner_offset_2 = 12,-3\n"
                                 "[1]\nprop_id = 402\nprop_type = 2\ntext_color = 10,20,30\nif_flippedX = 1\n"
                                 "prop_id_ori = 301\ncard_time = 86400\n");
    model()->ReadPropConf();
    ASSERT_EQ(model()->m_vcProps.size(), 2u) << "the writable copy wins whatever its version";
    const VexaPropConf frame = model()->GetPropInfoByID(301);
    EXPECT_EQ(frame.prop_type, 1);
    EXPECT_EQ(frame.name, "Gold frame");
    EXPECT_EQ(frame.desc, "");
    EXPECT_EQ(frame.corner_offset[2].x, 12);
    EXPECT_EQ(frame.corner_offset[2].y, -3);
    EXPECT_EQ(frame.corner_offset[0].x, 0);
    EXPECT_EQ(frame.text_color.r, 255);
    EXPECT_EQ(frame.text_color.g, 255);
    EXPECT_EQ(frame.text_color.b, 255);
    EXPECT_EQ(frame.text_color.a, 255);
    EXPECT_EQ(frame.if_flippedX, 0) << "the file's default";
    const VexaPropConf bubble = model()->GetPropInfoByID(402);
    EXPECT_EQ(bubble.text_color.r, 10);
    EXPECT_EQ(bubble.text_color.b, 30);
    EXPECT_EQ(bubble.text_color.a, 255);
    EXPECT_EQ(bubble.if_flippedX, 1);
    EXPECT_EQ(bubble.card_time, 86400);
    EXPECT_EQ(model()->GetPropsByType(2).size(), 1u);

    const VexaPropConf none = model()->GetPropInfoByID(9);
    EXPECT_EQ(none.prop_id, 0);
    EXPECT_EQ(none.prop_type, 100);
    EXPECT_EQ(none.if_flippedX, 1);
}

TEST_F(GameConfModelTest, MissingFilesGiveEmptyLists)
{
    model()->initInfo();
    EXPECT_TRUE(model()->m_vcGameInfo.empty());
    // The shop list and the prop catalogue are packaged with the app: without a download the
    // packaged ones are read.
    EXPECT_EQ(6u, model()->m_vcCoinShopItems.size());
    ASSERT_FALSE(model()->m_vcProps.empty());
    EXPECT_EQ(301, model()->m_vcProps.front().prop_id);
}

TEST_F(GameConfModelTest, VipLevelAndFeatureFlags)
{
    const int thresholds[] = {10, 20, 50, 100, 200, 400, 800, 1600};
    for (int level = 0; level < 8; ++level) {
        VipLevelConf conf;
        conf.iLevel = level;
        conf.iNeedExp = thresholds[level];
        model()->m_vcVipLevels.push_back(conf);
    }
    struct Case {
        int experience;
        int level;
    } cases[] = {{5000, 5}, {1600, 5}, {150, 3}, {100, 3}, {10, 0}, {3, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(model()->GetVip(c.experience), c.level) << c.experience;
    EXPECT_EQ(model()->GetVipConf(4).iNeedExp, 200);
    EXPECT_EQ(model()->GetVipConf(9).iNeedExp, 0);

    model()->m_uConfFlag = 0xFFFFFFFFu;
    EXPECT_EQ(model()->GetGameConfFlag(31), 1);
    EXPECT_EQ(model()->GetGameConfFlag(32), 0);
    EXPECT_EQ(model()->GetGameConfFlag(-1), 0);
    model()->SetGameConfFlag(3, false);
    model()->SetGameConfFlag(40, false);
    EXPECT_EQ(model()->m_uConfFlag, 0xFFFFFFF7u);
}

} // namespace
