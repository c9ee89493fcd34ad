/*
 * Checks the values that outlive a single screen: GameViewBase's static m_GlobalInfo, the key and
 * value store, the settings file, and the login record that a launch text is turned into.
 * IniParaInfo copies a login record and the stored win count into m_GlobalInfo, so store entries
 * must be written before it is called. The launch path goes the other way round: ParseCommandLine
 * packs its words into a record written as hexadecimal text, and ShowGameFarmeBase takes such text
 * back in. Many cases sit at the edge of a field, where a number would overflow or a text has no
 * room for its terminator.
 */
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "framework/SoundManage.h"
#include "framework/TKCipher.h"
#include "scene/GameRecords.h"
#include "tests/scene/SceneFixture.h"

namespace {

class GameRecordsTest : public scenetest::SceneFixture {
protected:
    // Assigning the new scene drops the fixture's reference to the former one, so a pointer from
    // an earlier call must not be used after the next call. The release gives back the reference
    // that came with new.
    GameScene* newScene()
    {
        scene = eng::RefPtr<GameScene>(new GameScene());
        scene->release();
        return scene.get();
    }
    eng::RefPtr<GameScene> scene;
};

TEST_F(GameRecordsTest, AStoredWinCountAtTheLargestNumberStaysThere)
{
    // Stored before IniParaInfo, which loads it into m_iAllWinNum; the addition of 1 then has to
    // stop at the limit instead of wrapping to a negative count.
    TKLocalData::sharedLocalData()->setIntegerForKey("key_lobby_game_win_num", INT32_MAX);
    UserLoginData login{};
    GameViewBase::IniParaInfo(&login);
    GameViewBase::AddAllWinNum(1);
    EXPECT_EQ(INT32_MAX, GameViewBase::m_GlobalInfo.m_iAllWinNum);
    // The lower limit is held too, as the amount added may be negative.
    GameViewBase::m_GlobalInfo.m_iAllWinNum = INT32_MIN;
    GameViewBase::AddAllWinNum(-1);
    EXPECT_EQ(INT32_MIN, GameViewBase::m_GlobalInfo.m_iAllWinNum);
    GameViewBase::m_GlobalInfo.m_iAllWinNum = 12;
    GameViewBase::AddAllWinNum(3);
    EXPECT_EQ(15, GameViewBase::m_GlobalInfo.m_iAllWinNum);
}

TEST_F(GameRecordsTest, NewEntryClearsProxyAndKeepsTextsTerminated)
{
    GlobalInfo& info = GameViewBase::m_GlobalInfo;
    // Leftovers of an earlier entry. They live in a static record, so IniParaInfo has to clear
    // them itself or the next game would go on using the old proxy.
    info.m_bUseProxy = true;
    info.m_iProxyPort = 8080;
    std::strcpy(info.m_strProxyServer, "proxy.example");
    TKLocalData::sharedLocalData()->setIntegerForKey("key_lobby_game_win_num", 12);
    UserLoginData login{};
    login.iEnterGameID = 100;
    login.iUserID = 55;
    login.iImageIndex = 3;
    login.iMoney = 900;
    login.iYBNum = 4;
    login.iBankYBNum = 6;
    // The name fills its source field completely. The copy below still reads as a proper C string,
    // so the target needs a 17th byte and the copy must not rely on finding a zero.
    std::memcpy(login.szUserName, "abcdefghijklmnop", 16); // all 16 bytes, no zero
    std::memcpy(login.szUserToken, "TOKEN6789012345678901", 20);
    GameViewBase::IniParaInfo(&login);
    EXPECT_FALSE(info.m_bUseProxy);
    EXPECT_EQ(0, info.m_iProxyPort);
    EXPECT_STREQ("", info.m_strProxyServer);
    EXPECT_EQ(100, info.m_iEnterGameID);
    EXPECT_EQ(55, info.m_iUserID);
    // Both balances count: 4 held plus 6 in the bank.
    EXPECT_EQ(10, info.m_iSelfYB);
    EXPECT_EQ(12, info.m_iAllWinNum);
    EXPECT_STREQ("abcdefghijklmnop", info.szUserName);
    // The token is compared by length, since its 20 bytes carry no terminator within that span.
    EXPECT_EQ("TOKEN678901234567890", std::string(info.m_szUserToken, 20));
    EXPECT_STREQ("release", info.cUsection);
    EXPECT_TRUE(info.m_bOpenEffect);
    EXPECT_EQ(1, info.m_iSoundType);
}

TEST_F(GameRecordsTest, CountsThatAddUpBeyondTheFieldAreHeldAtItsLimits)
{
    struct Case {
        int32_t yb, bank, expected;
    };
    // Two sums leave the 32-bit range, one at each end, and are held there. The third mixes signs
    // and stays in range, so it must come out exact: the limit applies to the sum, not to one of
    // its parts.
    const Case cases[] = {{INT32_MAX, INT32_MAX, INT32_MAX}, {INT32_MIN, -1, INT32_MIN}, {INT32_MAX, -5, INT32_MAX - 5}};
    for (const Case& c : cases) {
        UserLoginData login{};
        login.iYBNum = c.yb;
        login.iBankYBNum = c.bank;
        GameViewBase::IniParaInfo(&login);
        EXPECT_EQ(c.expected, GameViewBase::m_GlobalInfo.m_iSelfYB) << c.yb << " + " << c.bank;
    }
}

TEST_F(GameRecordsTest, SettingsFileHoldsSevenNumbers)
{
    // Fills the settings first, so that the values not set below are defined when the file is
    // written.
    GameViewBase::ReadLocalSetting();
    GameViewBase::m_GlobalInfo.m_fOpenMusic = 0.35f;
    GameViewBase::m_GlobalInfo.m_bOpenSound = false;
    GameViewBase::WriteSettingInfo();
    std::ifstream in(host.writableFile("setting.conf"), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // Volumes are written as whole percents, 0.35 as 35, and switches as 1 or 0; the 0 in fourth
    // place is the sound switch turned off above. The order is the format, and no line break
    // follows the last number.
    EXPECT_EQ("35\n" + std::to_string(static_cast<int>(GameViewBase::m_GlobalInfo.m_fOpenSound * 100)) + "\n1\n0\n1\n1\n1",
              text.str());
}

TEST_F(GameRecordsTest, PropTipIsShownOncePerKey)
{
    // 0 means that the tip had not been shown yet, and the same call records it, so asking again
    // gives 1. Both numbers form the key: changing 7 to 8 starts afresh.
    EXPECT_EQ(0, GameViewBase::SetLobbyPropTips(2, 7));
    EXPECT_EQ(1, GameViewBase::SetLobbyPropTips(2, 7));
    EXPECT_EQ(0, GameViewBase::SetLobbyPropTips(2, 8));
    GameViewBase::SetLobbyShowGamePavilion();
    EXPECT_EQ(1, TKLocalData::sharedLocalData()->getIntegerForKey("key_lobby_show_net_room", 0));
}

TEST_F(GameRecordsTest, CommandLineFillsTheLaunchFields)
{
    GameScene* gameScene = newScene();
    // The qualified name calls the base version directly, past the override in GameScene.
    const std::string text =
        gameScene->GameSceneBase::ParseCommandLine("ravenmoor 100 4242 TOKEN6789012345678901 10.0.0.8 9100 extra");
    // Two hexadecimal digits for each byte: the 124-byte login record becomes 248 characters.
    EXPECT_EQ(248u, text.size());
    std::vector<char> bytes(124);
    int length = 0;
    HexStringToCharArray(text.c_str(), bytes.data(), &length, 248);
    UserLoginData login;
    std::memcpy(&login, bytes.data(), sizeof login);
    EXPECT_EQ(100, login.iEnterGameID);
    EXPECT_EQ(4242, login.iUserID);
    // The token given has 21 characters. Here 19 are kept and the 20th byte is zero, unlike a
    // token copied straight into the field, which may fill it to the end.
    EXPECT_EQ("TOKEN67890123456789", std::string(login.szUserToken, 19));
    EXPECT_EQ('\0', login.szUserToken[19]);
    // The override ignores its argument and returns the text kept from the first parse.
    EXPECT_EQ(text, gameScene->ParseCommandLine("ignored"));

    // A fresh scene is needed because the first one already holds a parsed record. Game number 0
    // yields the short answer "1" instead of a record.
    GameScene* other = newScene();
    EXPECT_EQ("1", other->GameSceneBase::ParseCommandLine("ravenmoor 0 1 t"));
}

TEST_F(GameRecordsTest, TestServerIsHonouredOnlyWithTheDebugSetting)
{
    GameScene* gameScene = newScene();
    gameScene->GameSceneBase::ParseCommandLine("ravenmoor 100 1 tok 10.0.0.8 9100");
    std::string address;
    int port = 0;
    // The launch text has already supplied the address, yet it is withheld until the debug setting
    // is on. No second parse is needed after that.
    EXPECT_FALSE(gameScene->GetTestServer(address, port));
    TKDebugSetting::SetOn(true);
    ASSERT_TRUE(gameScene->GetTestServer(address, port));
    EXPECT_EQ("10.0.0.8", address);
    EXPECT_EQ(9100, port);
    gameScene->SetTestServer("a-very-long-address-over-the-field", 0);
    EXPECT_FALSE(gameScene->GetTestServer(address, port));
}

TEST_F(GameRecordsTest, ShortLaunchTextKeepsTheRecordAndStillEntersItsGame)
{
    GameScene* gameScene = newScene();
    gameScene->GetUserLoginData().iEnterGameID = 104;
    gameScene->GetUserLoginData().iUserID = 8;
    eng::test::LogRecorder log;
    // Eight digits decode to 4 bytes, far short of the 124 a record takes, so the login set above
    // must stay untouched and game 104 is still entered from it.
    gameScene->ShowGameFarmeBase("0102ABCD");
    const UserLoginData login = gameScene->GetUserLoginData(); // packed: fields read by value
    EXPECT_EQ(104, int{login.iEnterGameID});
    EXPECT_EQ(8, int{login.iUserID});
    // The three numbers are the record size, the bytes decoded and the length of the text.
    EXPECT_TRUE(log.contains("ShowGameFarmeBase iLen: 124, 4 ,8"));
    EXPECT_TRUE(log.contains("ShowGameFarmeBase 3: 8, 104"));
    EXPECT_TRUE(log.contains("ShowGameFarmeBase 4:CallBackChangeGameID end 104"));
}

// A token field takes the token up to its zero or the field's end; the rest is zero.
TEST_F(GameRecordsTest, TokenFieldsTakeTheWholeTokenUpToTheirSize)
{
    const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn"; // 40 characters
    // The expected copy is the smaller of token length and field size. Where the two are equal, or
    // the token is longer, the field ends without a zero.
    const struct {
        std::size_t tokenLength;
        std::size_t fieldSize;
        std::size_t copied;
    } cases[] = {{26, 32, 26}, {32, 32, 32}, {40, 32, 32}, {32, 33, 32}, {26, 20, 20}, {0, 20, 0}};
    for (const auto& c : cases) {
        char field[40];
        // Filling with x shows that the zeros after the token are written by CopyTokenField. The
        // largest field is 33 of the 40 bytes, so the byte behind it can be checked as well.
        std::memset(field, 'x', sizeof field);
        // The letters go on past the given length with no zero between, so the copy has to stop by
        // count.
        CopyTokenField(field, c.fieldSize, letters.data(), c.tokenLength);
        const std::string text(field, c.fieldSize);
        EXPECT_EQ(text.substr(0, c.copied), letters.substr(0, c.copied)) << c.tokenLength << " in " << c.fieldSize;
        EXPECT_EQ(text.substr(c.copied), std::string(c.fieldSize - c.copied, '\0')) << c.tokenLength;
        EXPECT_EQ(field[c.fieldSize], 'x') << "nothing past the field";
    }
    char small[20];
    // An empty token may come with a null pointer; the field is still cleared to its full size.
    CopyTokenField(small, sizeof small, nullptr, 0);
    EXPECT_EQ(std::string(20, '\0'), std::string(small, 20));
}

} // namespace
