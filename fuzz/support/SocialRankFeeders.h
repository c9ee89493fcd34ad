#pragma once

// Feeders of the leaderboard's and the send-coins window's replies (header only: the target
// links the lobby). Each takes the reply's bytes and hands them over as the web client would:
// 52 to the web API client with the leaderboard and the rank badge on the scene, 55, 68, 69
// and 70 to the web API client while the send-coins window waits for them.
// Beside the sanitizers: a list never holds more entries than the reply had whole records, the
// recent list never more than 20 after a gift; a refused or short reply changes no coins, no
// allowance and no list; a lookup never adds a row; a reply lifts the UI block unless it asks
// for more.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "backend/DataModel.h"
#include "backend/HttpMgr.h"
#include "backend/UserInfoModel.h"
#include "backend/WebRecord.h"
#include "engine/2d/Director.h"
#include "framework/BaseFunc.h"
#include "fuzz/support/FuzzSupport.h"
#include "fuzz/support/LobbyInput.h"
#include "lobby/social/LobbyRanklayer.h"
#include "lobby/social/LobbySendMainWin.h"
#include "lobby/social/LobbySmallRank.h"
#include "scene/GameScene.h"

namespace fuzz::social_rank {

constexpr float kFrame = 1.0f / 30;
constexpr long long kCoins = 100000;
constexpr int kOwnId = 4711;
constexpr std::size_t kRankRecord = 604;
constexpr std::size_t kGiftRecord = 28;

[[noreturn]] inline void fail(const char* what)
{
    std::fprintf(stderr, "social rank feeders: %s\n", what);
    std::abort();
}

inline void step(int frames)
{
    for (int i = 0; i < frames; ++i)
        eng::Director::getInstance()->mainLoop(kFrame);
}

inline int32_t i32At(const std::vector<char>& reply, std::size_t at)
{
    int32_t value = 0;
    if (reply.size() >= at + 4)
        std::memcpy(&value, reply.data() + at, 4);
    return value;
}

// Whole records of `size` bytes from `first`, at most `count`.
inline std::size_t wholeRecords(const std::vector<char>& reply, int32_t count, std::size_t first, std::size_t size)
{
    if (count <= 0 || reply.size() < first)
        return 0;
    return std::min<std::size_t>(static_cast<std::size_t>(count), (reply.size() - first) / size);
}

inline LobbySendMoneyGoldInfo partner(int id, int time)
{
    LobbySendMoneyGoldInfo row;
    row.iUserID = id;
    row.iTime = time;
    WebRecord::SetField(row.szAmount, "100");
    WebRecord::SetField(row.szNickName, "partner");
    return row;
}

// The player with a day's allowance, three recent partners and one history row.
inline void playerState()
{
    UserInfoModel* user = UserInfoModel::getInstance();
    user->m_iUserID = kOwnId;
    user->m_lCoins = kCoins;
    user->m_lSentToday = 1000;
    user->m_lSendLimit = 10000;
    user->m_lSendStep = 1000;
    user->m_lSendKeepMin = 500;
    user->m_iSendFee = 250;
    user->m_vcRecentPartners = {partner(21, 300), partner(22, 200), partner(23, 100)};
    user->m_vcGiftHistory = {partner(21, 300)};
    user->m_stPendingGift = partner(24, 0);
}

// What a reply may change of the sender: coins, the allowance and the lists.
struct Sender {
    long long coins, sent, limit, step;
    std::size_t recent, history;
    static Sender now()
    {
        const UserInfoModel* user = UserInfoModel::getInstance();
        return {user->m_lCoins, user->m_lSentToday, user->m_lSendLimit, user->m_lSendStep,
                user->m_vcRecentPartners.size(), user->m_vcGiftHistory.size()};
    }
    bool operator==(const Sender& o) const
    {
        return coins == o.coins && sent == o.sent && limit == o.limit && step == o.step && recent == o.recent &&
               history == o.history;
    }
};

// The send-coins window on the scene, held while the reply of `msgType` arrives at the web API
// client.
// A block the reply leaves up (a failed reply is silent) must end with its own count-down.
inline void toSendWindow(GameScene* scene, std::vector<char>& reply, int msgType)
{
    auto* window = new LobbySendMainWin();
    scene->addChild(window);
    step(1);
    BaseFunc::getInstance()->BlockUI(10);
    deliverReply(HttpMgr::getInstance(), reply, msgType);
    step(2);
    if (BaseFunc::getInstance()->IsBlocking())
        eng::Director::getInstance()->mainLoop(10.5f);
    if (BaseFunc::getInstance()->IsBlocking())
        fail("the UI block outlived its count-down");
    if (window->getParent())
        window->removeFromParent();
    window->release();
}

inline bool accepted(const std::vector<char>& reply) { return reply.size() >= 4 && i32At(reply, 0) == 0; }

inline void lookupReply(GameScene* scene, std::vector<char>& reply)
{
    playerState();
    const Sender before = Sender::now();
    toSendWindow(scene, reply, 55);
    const Sender after = Sender::now();
    if (after.recent != before.recent || after.history != before.history || after.coins != before.coins)
        fail("a lookup changed the lists or the coins");
}

inline void goldGiftReply(GameScene* scene, std::vector<char>& reply)
{
    playerState();
    const Sender before = Sender::now();
    const std::size_t rows = wholeRecords(reply, i32At(reply, 92), 96, kGiftRecord);
    const bool whole = reply.size() >= 96 && rows == static_cast<std::size_t>(std::max(0, i32At(reply, 92)));
    toSendWindow(scene, reply, 68);
    const Sender after = Sender::now();
    if (!(accepted(reply) && whole) && !(after == before))
        fail("a refused or short day list changed the sender");
    if (after.recent > rows && !(after == before))
        fail("more partners than the reply holds");
}

inline void sendMoneyReply(GameScene* scene, std::vector<char>& reply)
{
    playerState();
    const Sender before = Sender::now();
    toSendWindow(scene, reply, 69);
    if ((!accepted(reply) || reply.size() < 68) && !(Sender::now() == before))
        fail("a refused or short gift reply changed the sender");
    if (UserInfoModel::getInstance()->m_vcRecentPartners.size() > 20)
        fail("more than 20 recent partners after a gift");
}

inline void historyReply(GameScene* scene, std::vector<char>& reply)
{
    playerState();
    const Sender before = Sender::now();
    const std::size_t rows = wholeRecords(reply, i32At(reply, 4), 8, kGiftRecord);
    toSendWindow(scene, reply, 70);
    const Sender after = Sender::now();
    if (!accepted(reply) && !(after == before))
        fail("a refused history changed the sender");
    if (after.history != before.history && after.history > rows)
        fail("more history rows than the reply holds");
}

// The rank lists' reply, then the badge and both tabs of the leaderboard read them.
inline void rankReply(GameScene* scene, std::vector<char>& reply)
{
    UserInfoModel::getInstance()->m_iUserID = kOwnId;
    DataModel* data = DataModel::getInstance();
    LobbyRankInfo kept;
    kept.iUserID = 77;
    kept.iPlace = 1;
    WebRecord::SetField(kept.szRankValue, "5000");
    data->m_vcCoinRank = {kept};
    data->m_vcVipRank = {kept};
    const std::size_t records = wholeRecords(reply, i32At(reply, 4), 8, kRankRecord);
    deliverReply(HttpMgr::getInstance(), reply, 52);
    // The user may join a list at its end when he refreshes it.
    if (data->m_vcCoinRank.size() > std::max<std::size_t>(records, 1) + 1 ||
        data->m_vcVipRank.size() > std::max<std::size_t>(records, 1) + 1)
        fail("more rank entries than the reply holds");
    LobbySmallRank* badge = LobbySmallRank::create();
    badge->m_iVipList = 1;
    badge->retain();
    scene->addChild(badge);
    auto* window = new LobbyRanklayer(LOBBY_RANK_VIP);
    scene->addChild(window);
    step(2);
    window->onBtnCoinRankClick(nullptr);
    window->onBtnVIPRankClick(nullptr);
    step(20);
    for (eng::Node* node : {static_cast<eng::Node*>(badge), static_cast<eng::Node*>(window)}) {
        if (node->getParent())
            node->removeFromParent();
        node->release();
    }
}

} // namespace fuzz::social_rank

namespace fuzz {

// The feeders in the order of the seeds of make_seeds.py's social_rank_seeds: 55, 68, 69, 70
// into the send-coins window, 52 into the leaderboard.
inline constexpr LobbyFeeder kSocialRankFeeders[] = {
    social_rank::lookupReply, social_rank::goldGiftReply, social_rank::sendMoneyReply, social_rank::historyReply,
    social_rank::rankReply,
};

} // namespace fuzz
