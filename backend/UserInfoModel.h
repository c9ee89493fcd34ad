#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "backend/UserInfoRecords.h"
#include "framework/QZPropInfo.h"
#include "framework/VexaPropConf.h"

// The logged-in player as the client knows it. One instance at a time; destroyed when a new
// login starts, so nothing of a previous player survives.
class UserInfoModel {
public:
    static UserInfoModel* getInstance();
    static void destroyInstance();
    static bool hasInstance();

    // Flag words (bit 0 .. 31; other bits read 0 and write nothing).
    int GetFlagOne(int bit) const;
    void SetFlagOne(int bit, bool on);
    int GetFlagBind(int bit) const;
    void SetFlagBind(int bit, bool on);
    bool HasBuyProduct(RECHARGE_ITEM_FLAG bit) const;
    bool HasBuyProduct(RECHARGE_ID id) const;
    // The bit of the bought-item bits that a recharge id sets.
    static int RechargeBit(int rechargeId);
    bool HasDoubleRecharge(int bit) const;

    // Offers and awards.
    bool CanBuyBrankruptGift();
    bool IsShowingBrankruptGift();
    bool HasTimeSaleGift() { return IsShowingBrankruptGift(); }
    int GetSaleGiftLeftTime();
    bool HasSignInAward() const;
    bool HaveTurnTableAward() const;
    bool HasWeekCard() const;
    bool IfShowShopRedPoint();

    // Props.
    std::vector<VexaPropInfo> GetPropsByType(int type) const;
    VexaPropInfo GetPropInfoByID(int id) const;
    bool IsPropEquipped(int id) const;
    void AddEquippedProp(int id);
    void RemoveEquippedProp(int id);
    void AddProp(int id, int delta);
    void AddPropTime(int id, int seconds);
    void SetPropTime(int id, int expiry);
    bool IfHaveNewPropCard() const;
    void AddNewPropCard(int id);
    void RemoveNewPropCard(int id);

    // Mails (one file per mail, "game_mail/<user id>/<mail id>.dat" under the writable folder).
    // 1 when the reply of web message 39 held mails, else 0.
    int HandleMailMessage(const char* res, int len);
    bool AddUserMailInfo(const LobbyMailInfo& mail);
    void SaveMailInfoToLocal(const LobbyMailInfo& mail);
    void SetUserMailState(long long mailId, int state);
    // 0: every settled mail; a positive id: that mail.
    bool DeleteUserMailInfo(long long mailId);
    void ReadAllMailInfo();
    bool IfShowMailRedPoint() const;
    // The id of a mail: 1 to 19 ASCII digits that fit 64 bits, else 0 (refused).
    static long long ParseMailID(const char* text, std::size_t width);
    // "game_mail/<user id>/<mail id>.dat" of a valid id.
    std::string MailFilePath(long long mailId) const;

    // Bingo.
    void ResetBingoInfo();
    int HandleBingoTaskInfoMsg(const char* res, int len);
    void UpdateBingoTaskProgress(int taskId, const char* progress);
    void UpdateBingoTaskById(int id, int state);
    void UpdateBingoTaskByType(int kind, int state);
    bool IfShowBingoRedPoint() const;

    // Invite activity.
    bool IfShowInviteActRedPoint() const;
    bool IfAutoShowInviteActLayer() const;

    // Coin gifts; false (lists unchanged) for a reply too short for its count.
    bool HandleRecentMoneyInfo(const char* res, int len);
    bool HandleHistoryInfo(const char* res, int len);
    long long FindSendMoneyByUserId(int userId) const;

    // Days and daily tasks.
    int GetRegDays() const;
    int GetDailyTaskUnlockDays() const;
    VexaDailyTaskInfo GetDailyTask(int taskId) const;
    bool HasCompletedDailyTask(int gameId) const;

    // Statistics.
    void AddGameHistory(int gameId, bool won, long long coins);
    WebUserGameInfo GetUserGameInfoByGameID(int gameId) const;

    // The VIP level of the VIP experience (configuration model).
    int GetVipLevelOfExp() const;

public:
    std::vector<QZPropInfo> m_vcSignInReward;
    int32_t m_iUserID = 0;
    // The 32-character token and the 64-character access code, each with room for its end.
    char m_szToken[33] = {};
    uint8_t m_bNewAccount = 0;
    char m_szAccessCode[65] = {};
    int64_t m_lCoins = 0;
    int32_t m_iLoginType = -1;
    char m_szNickName[32] = {};
    int32_t m_iSex = 0;
    int32_t m_iHeadIndex = 100;
    char m_szHeadUrl[200] = {};
    float m_fLevel = 0;
    int32_t m_iLoginValue = 0;
    int32_t m_iBackGameID = 0;
    int32_t m_iBackServerID = 0;
    int32_t m_iBackCenterServerID = 0;
    int32_t m_iVipExp = 0;
    int32_t m_iReliefLeft = 0;
    int32_t m_iVipType = 96;
    int32_t m_iLoginValues[2] = {};
    int32_t m_iRegTime = 0;
    uint32_t m_uFlagOne = 0;
    uint32_t m_iInfullFlag = 0;
    int32_t m_iAccountState = 0;
    int32_t m_iReliefAllowed = 0;
    char m_szOwnPhotoUrl[200] = {};
    int32_t m_iAllGameNum = 0;
    int32_t m_iBankruptGiftExpireTime = 0;
    int32_t m_iBankruptGiftNextTime = 0;
    int32_t m_iNextFeedbackTime = 0;
    int32_t m_iVoucher = 0;
    int32_t m_iWorldChatSwitch = 0;
    // Two 64-byte blocks of the login record, kept as they came for the features that read them.
    uint8_t m_abLoginBlocks[2][64] = {};
    int32_t m_iVipLevel = 0;
    int32_t m_iLastVipLevel = 0;
    int32_t m_iEquippedFrame = 0;
    int32_t m_iEquippedBubble = 0;
    char m_szStatus[128] = {};
    int32_t m_iReferrerID = 0;
    int32_t m_iNextLevelExp = 0;
    uint32_t m_uDoubleRechargeFlag = 0;
    int32_t m_iSignInState[7] = {1, 1, 1, 1, 1, 1, 1};
    int32_t m_iSignInDay = 1;
    int32_t m_iNextSignInTime = 0;
    int32_t m_iBingoValue = 0;
    int32_t m_iBingoSwitch = 0;
    bool m_bBingoFinalClaimable = false;
    std::vector<UserBingoTaskInfo> m_vcBingoGrid;
    std::vector<UserBingoTaskInfo> m_vcBingoLines;
    UserBingoTaskInfo m_stBingoFinal;
    int64_t m_lBingoFinalAmount = 0;
    int32_t m_iBingoFinalKind = 0;
    std::vector<std::string> m_vcBingoLastProgress;
    std::vector<LobbySendMoneyGoldInfo> m_vcGiftHistory;
    std::vector<LobbySendMoneyGoldInfo> m_vcRecentPartners;
    LobbySendMoneyGoldInfo m_stPendingGift;
    int64_t m_lSentToday = 0;
    int64_t m_lSendLimit = 0;
    int64_t m_lSendStep = 0;       // the amount moves in multiples of this
    int64_t m_lSendKeepMin = 0;    // coins the sender keeps after a gift and its fee
    int32_t m_iSendFeeOrigin = 0;  // undiscounted fee rate, 1/100 percent
    int32_t m_iSendFee = 0;
    int32_t m_iInviteValue = 0;
    int32_t m_iInviteSwitch = 0;
    int32_t m_iInviteGuideStep = 0;
    int32_t m_iReferrerTaskState = -1;
    char m_szInviteCode[16] = {};
    char m_szInviteCode2[16] = {};
    int32_t m_iInviteValues[4] = {};
    int32_t m_iInviteValue2 = 0;
    std::vector<InvitationActTaskClient> m_vcInviteTasks;
    InvitationActTaskClient m_stReferrerTask;
    std::vector<VexaPropInfo> m_vcProps;
    std::vector<int> m_vcEquippedProps;
    std::vector<int> m_vcNewPropCards;
    std::map<int, int32_t> m_mapSaleGiftExpireTime{{9002, 0}, {9021, 0}};
    int64_t m_lLatestMailID = 0;
    std::vector<LobbyMailInfo> m_vcMails;
    // The icon-changed flag: 1 from whoever changes the avatar until a view redraws it.
    int32_t m_iAvatarChanged = 0;
    uint32_t m_uBindFlag = 0;
    char m_szBindAccount[20] = {};
    std::vector<BuyProductInfo> m_vcBuyProducts;
    // The sign-in wheel: today's free spin used, the server time its countdown runs to (the
    // next opening), the id sent back with the free spin and the prizes of its slots.
    bool m_bSigninTurntableUsed = false;
    int32_t m_iTurntableEndTime = 0;
    int32_t m_iSigninTurntableID = 0;
    std::vector<int> m_vcSigninRewardType;
    std::vector<int64_t> m_vcSigninRewardNum;
    // The recharge wheel: spins left, the slot last landed on (-1 none; the lists start with it),
    // the jackpot, the prizes (item 0 a jackpot slot) and the id sent back with a spin.
    int32_t m_iRechargeSpinCount = 0;
    int32_t iLastPosition = -1;
    int64_t m_llTurntableJackpot = 0;
    std::vector<int> m_vcRechargeRewardType;
    std::vector<int64_t> m_vcRechargeRewardNum;
    int32_t m_iRechargeTurntableID = 0;
    std::vector<VexaDailyTaskInfo> m_vcDailyTasks;
    std::map<int, WebUserGameInfo> m_mapGameInfo;
    int32_t m_iVuduGuideDone = 0;

private:
    UserInfoModel() = default;
    static int ServerNow();
    UserBingoTaskInfo* FindBingoCell(int taskId);
    bool ReadGiftEntries(const char* res, int len, int countOffset, int firstOffset,
                         std::vector<LobbySendMoneyGoldInfo>& out);
};
