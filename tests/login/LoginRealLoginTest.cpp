#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backend/GameConfModel.h"
#include "backend/UserInfoModel.h"
#include "engine/base/Clock.h"
#include "framework/BaseFunc.h"
#include "tests/login/LoginFixture.h"

namespace {

using logintest::LoginFixture;
using logintest::PlayerRecord;
using logintest::putI32;
using logintest::putText;

class LoginRealLoginTest : public LoginFixture {
protected:
    void startIdle()
    {
        answerStartUp();
        startLogin();
        ASSERT_TRUE(until(3));
    }
    // The real login answered with `record`; true once its reply was handled.
    bool realLogin(const std::string& record)
    {
        backEnd.answer(LoginLayer::kRealLoginMsg, record);
        const std::size_t before = backEnd.requests().size();
        login()->SendRealLoginReq();
        return until(before + 1);
    }
    static std::string fullRecord(int flagOne)
    {
        std::string record = PlayerRecord(flagOne);
        putI32(record, 276, 100);
        putI32(record, 280, 12);
        putI32(record, 284, 30);
        putI32(record, 536, 1800000900);
        putText(record, 544, "1,100;2,2000000000000;bad");
        putI32(record, 672, 4);
        putText(record, 676, "0,1,0,1,0,1,0,1,1");
        putI32(record, 708, 99);
        putI32(record, 732, 1);
        for (int i = 0; i < 128; ++i)
            record[736 + i] = static_cast<char>(0x80 + i); // the two blocks, bytes as they are
        putText(record, 864, "11,22");
        putText(record, 928, "9021#500|77#3|#9|8");
        putI32(record, 1056, 1);
        putText(record, 1060, "a|15|c");
        return record;
    }
    std::vector<int> resolutionReports() const
    {
        std::vector<int> values;
        for (const logintest::Behaviour& item : behaviours("resolution"))
            values.push_back(item.value);
        return values;
    }
};

TEST_F(LoginRealLoginTest, ThePlayerRecordFillsTheUserModel)
{
    startIdle();
    eng::Settings::getInstance()->deleteValueForKey(LoginLayer::kRegTime);
    ASSERT_TRUE(realLogin(fullRecord(0x3)));
    UserInfoModel* user = UserInfoModel::getInstance();
    EXPECT_STREQ(user->m_szNickName, "Ravenna");
    EXPECT_EQ(user->m_iSex, 1);
    EXPECT_EQ(user->m_iHeadIndex, 7);
    EXPECT_FLOAT_EQ(user->m_fLevel, 12.5f);
    EXPECT_EQ(user->m_iBackGameID, 100);
    EXPECT_EQ(user->m_iBackServerID, 12);
    EXPECT_EQ(user->m_iBackCenterServerID, 30);
    EXPECT_EQ(user->m_iVoucher, 42);
    EXPECT_EQ(user->m_iWorldChatSwitch, 1);
    for (int i = 0; i < 128; ++i)
        ASSERT_EQ(user->m_abLoginBlocks[i / 64][i % 64], 0x80 + i) << i;
    EXPECT_STREQ(user->m_szOwnPhotoUrl, "http://img.example/me.png");
    EXPECT_EQ(BaseFunc::getInstance()->m_iServerTime, 1800000000);

    ASSERT_EQ(user->m_vcSignInReward.size(), 2u);
    EXPECT_EQ(user->m_vcSignInReward[1].m_lPropNum, 2000000000000LL);
    const std::vector<int> states(user->m_iSignInState, user->m_iSignInState + 7);
    EXPECT_EQ(states, (std::vector<int>{0, 1, 0, 1, 0, 1, 0})) << "only the first seven";
    EXPECT_EQ(user->m_iSignInDay, 4);
    EXPECT_EQ(user->m_iNextSignInTime, 99);

    EXPECT_EQ(user->m_vcEquippedProps, (std::vector<int>{11, 22}));
    EXPECT_EQ(user->m_mapSaleGiftExpireTime.at(9002), 1800000500);
    EXPECT_EQ(user->m_mapSaleGiftExpireTime.at(9021), 500);
    EXPECT_EQ(user->m_mapSaleGiftExpireTime.at(77), 3);
    EXPECT_EQ(user->m_mapSaleGiftExpireTime.size(), 3u) << "pairs without a key are skipped";
    EXPECT_EQ(user->m_iInviteValue2, 15);

    EXPECT_EQ(user->m_bNewAccount, 1);
    EXPECT_EQ(eng::Settings::getInstance()->getIntegerForKey(LoginLayer::kRegTime, 0),
              static_cast<int>(eng::Clock::getInstance().nowSeconds()));
    EXPECT_EQ(loginBridge.tracked, (std::vector<std::string>{"register_account", "login_game", "next_day_login"}));
    EXPECT_EQ(resolutionReports(), (std::vector<int>{1280}));
    EXPECT_EQ(eng::Settings::getInstance()->getIntegerForKey(LoginLayer::kResolutionTimes, 0), 1);
    EXPECT_EQ(loadings, (std::vector<int>{9999}));
    EXPECT_FALSE(blocking());
}

// Numbers of the record's texts beyond their range are held at its ends; a level that is no
// number ("nan", "inf", past a million) is 0, so every later conversion of it stays defined.
TEST_F(LoginRealLoginTest, RecordNumbersBeyondTheirRangeAreHeld)
{
    const struct {
        const char* level;
        float expected;
    } levels[] = {{"nan", 0.0f}, {"inf", 0.0f}, {"-inf", 0.0f}, {"1e39", 0.0f}, {"9e30", 0.0f}, {"99.5", 99.5f}};
    startIdle();
    for (const auto& c : levels) {
        SCOPED_TRACE(c.level);
        std::string record = fullRecord(0);
        putText(record, 264, std::string(c.level) + std::string(8 - std::string(c.level).size(), '\0'));
        putText(record, 864, "99999999999,-99999999999");
        putText(record, 928, "99999999999#-99999999999");
        putText(record, 1060, "a|99999999999");
        putText(record, 712, "99999999999");
        ASSERT_TRUE(realLogin(record));
        UserInfoModel* user = UserInfoModel::getInstance();
        EXPECT_FLOAT_EQ(user->m_fLevel, c.expected);
        EXPECT_EQ(user->m_iVoucher, INT32_MAX);

        EXPECT_EQ(user->m_vcEquippedProps, (std::vector<int>{INT32_MAX, INT32_MIN}));
        EXPECT_EQ(user->m_mapSaleGiftExpireTime.at(INT32_MAX), INT32_MIN);
        EXPECT_EQ(user->m_iInviteValue2, INT32_MAX);
    }
}

TEST_F(LoginRealLoginTest, AnAccountFromAnotherDeviceIsMarkedAndTheFifthReportIsTheLast)
{
    startIdle();
    eng::Settings::getInstance()->setIntegerForKey(LoginLayer::kResolutionTimes, 4);
    ASSERT_TRUE(realLogin(PlayerRecord(0)));
    EXPECT_EQ(eng::Settings::getInstance()->getIntegerForKey(LoginLayer::kRegTime, 0), -1);
    EXPECT_EQ(loginBridge.tracked, (std::vector<std::string>{"login_game", "next_day_login"}));
    EXPECT_EQ(UserInfoModel::getInstance()->m_bNewAccount, 0);
    EXPECT_EQ(resolutionReports().size(), 1u);

    ASSERT_TRUE(realLogin(PlayerRecord(0)));
    EXPECT_EQ(resolutionReports().size(), 1u) << "no sixth report";
    EXPECT_EQ(eng::Settings::getInstance()->getIntegerForKey(LoginLayer::kResolutionTimes, 0), 5);
}

TEST_F(LoginRealLoginTest, WithoutTheSignInFeatureItsFieldsStayAsTheyWere)
{
    startIdle();
    GameConfModel::getInstance()->m_uConfFlag = 0;
    ASSERT_TRUE(realLogin(fullRecord(0)));
    UserInfoModel* user = UserInfoModel::getInstance();
    EXPECT_TRUE(user->m_vcSignInReward.empty());
    EXPECT_EQ(user->m_iSignInState[0], 1);
    EXPECT_EQ(user->m_iSignInDay, 1);
    EXPECT_EQ(user->m_iNextSignInTime, 0);
    EXPECT_EQ(user->m_vcEquippedProps, (std::vector<int>{11, 22})) << "the rest is read";
}

TEST_F(LoginRealLoginTest, ARecordShorterThanItsFieldsIsRefused)
{
    startIdle();
    ASSERT_TRUE(realLogin(PlayerRecord(1).substr(0, 900)));
    EXPECT_TRUE(loadings.empty());
    EXPECT_STREQ(UserInfoModel::getInstance()->m_szNickName, "");
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back(), "Network error, please try again.Code[-1]");
    EXPECT_FALSE(login()->IsBusy());
    EXPECT_FALSE(blocking());
    EXPECT_TRUE(loginBridge.tracked.empty());
}

TEST_F(LoginRealLoginTest, ARefusedRealLoginShowsTheServerTextAndEndsIdle)
{
    startIdle();
    backEnd.answerResult(LoginLayer::kRealLoginMsg, 55, std::string("closed\0", 7));
    const std::size_t before = backEnd.requests().size();
    login()->SendRealLoginReq();
    ASSERT_TRUE(until(before + 1));
    EXPECT_EQ(lobbytest::LobbyFixture::lastToast(), "closed Code[55]");
    EXPECT_FALSE(login()->IsBusy());
    EXPECT_TRUE(loadings.empty());
}

// Without a lobby loading registered the player stays on the screen, which takes taps again.
TEST_F(LoginRealLoginTest, WithoutTheLobbyLoadingTheScreenStays)
{
    startIdle();
    SceneServices::Get().createLoading = nullptr;
    ASSERT_TRUE(realLogin(PlayerRecord(0)));
    host.step(5);
    EXPECT_EQ(login(), GameSceneBase::m_pLoginLayer);
    ASSERT_NE(login(), nullptr);
    EXPECT_FALSE(login()->IsBusy());
    EXPECT_STREQ(UserInfoModel::getInstance()->m_szNickName, "Ravenna");
}

} // namespace
