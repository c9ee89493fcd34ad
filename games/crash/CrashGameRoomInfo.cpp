/*
 * Holds the state of the crash room that its screens share: multipliers, history, bet choices and
 * the two bet slots. Reset clears the room, while OneGameReset clears only what belongs to one
 * round. SetBetConfig has to supply the bet amounts before SetRecommendBet can fill the slots,
 * from the stored choice or else from the player's coins. SaveBetInfoToLocal writes that choice in
 * the form ParseBetInfo reads.
 */
#include "games/crash/CrashGameRoomInfo.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "backend/UserInfoModel.h"
#include "engine/base/Log.h"
#include "framework/BaseFunc.h"
#include "framework/TKByteReader.h"
#include "games/betting_frame/BGameLobbyServices.h"
#include "games/betting_frame/QZB_RoomInfoSingleton.h"

namespace ns_crash_game {

CrashGameRoomInfo* g_pBandarTableInfo = nullptr;

namespace {
using Singleton = ns_bgame_qz_game::QZB_RoomInfoSingleton<CrashGameRoomInfo, g_pBandarTableInfo>;
}

namespace {

using ns_bgame_qz_game::BGameLobbyServices;

std::string StoredBetInfo()
{
    // The service is an optional hook; when it is not set, the result is the same as having
    // nothing stored.
    const auto& get = BGameLobbyServices::Get().getUserString;
    return get ? get(CrashGameRoomInfo::kBetInfoKey, std::string()) : std::string();
}

// "%d,%d;%d,%d" and nothing else.
bool ParseBetInfo(const std::string& text, int values[4])
{
    // %n is not counted in the result of sscanf, so four values mean success, and it records how
    // far the parse got. 1,200;2,300x stops at 11 of 12 characters and is refused.
    int used = 0;
    return std::sscanf(text.c_str(), "%d,%d;%d,%d%n", &values[0], &values[1], &values[2], &values[3], &used) == 4 &&
           static_cast<std::size_t>(used) == text.size();
}

} // namespace

CrashGameRoomInfo::CrashGameRoomInfo() { Reset(); }

CrashGameRoomInfo::~CrashGameRoomInfo() { Singleton::Forget(this); }

CrashGameRoomInfo* CrashGameRoomInfo::shareCGRoomInfo() { return Singleton::Share(); }

void CrashGameRoomInfo::Destroy_RoomInfo() { Singleton::Destroy(); }

void CrashGameRoomInfo::Reset()
{
    m_iCountdown = 0;
    m_llWaitingMoney = 0;
    m_fShownRatio = 100.0f;
    m_iTargetRatio = 0;
    m_iHighRatio1 = 0;
    m_iHighRatio2 = 0;
    m_vcHistory.clear();
    m_vcSlots.assign(kSlotCount, CrashBetSlot());
    QZB_RoomInfo::Reset(); // ends with OneGameReset, the crash one
    // With the list empty SetRecommendBet changes nothing until SetBetConfig has run again.
    m_vcBetList.clear();
}

void CrashGameRoomInfo::OneGameReset()
{
    QZB_RoomInfo::OneGameReset();
    m_fShownRatio = 100.0f;
    m_iTargetRatio = 0;
    m_iCountdown = 0;
    m_iFlightTime = 0;
    m_llWaitingMoney = 0;
    // Only the round's flags are cleared. The index, amount and cash-out ratio of a slot carry
    // over to the next round.
    for (CrashBetSlot& slot : m_vcSlots) {
        slot.bCashed = false;
        slot.bPlaced = false;
        slot.bSettled = false;
    }
}

void CrashGameRoomInfo::AddPlayerNodeToTable(const char* msg, int len, bool own)
{
    // The amounts are copied only when the record was accepted.
    if (AddOwnPlayerRecord(msg, len, own))
        CopyPlayerAmounts(msg);
}

void CrashGameRoomInfo::SetBetConfig(const std::string& betListText, const std::string& stepText)
{
    m_vcBetList.clear();
    for (const std::string& piece : BaseFunc::stringSplit(betListText, ","))
        m_vcBetList.push_back(std::atoll(piece.c_str()));
    for (const std::string& entry : BaseFunc::stringSplit(stepText, ";")) {
        const std::vector<std::string> parts = BaseFunc::stringSplit(entry, ",");
        if (parts.empty())
            continue;
        const int32_t key = std::atoi(parts[0].c_str());
        // An entry without a second part gets step 0: 200,5;300 gives 200 the step 5 and 300 the
        // step 0.
        const int32_t step = parts.size() > 1 ? std::atoi(parts[1].c_str()) : 0;
        m_mapRatioStep.emplace(key, step);
    }
}

int CrashGameRoomInfo::AffordableIndex(int64_t coins) const
{
    // Scans from the end, so with ascending amounts it finds the largest affordable one: for 10,
    // 50, 100 and 70 coins it returns 1. With 5 coins nothing fits and the result is still 0.
    for (int i = static_cast<int>(m_vcBetList.size()) - 1; i >= 0; --i)
        if (m_vcBetList[static_cast<std::size_t>(i)] <= coins)
            return i;
    return 0;
}

void CrashGameRoomInfo::ApplyStoredSlot(CrashBetSlot& slot, int index, int ratio)
{
    // Needs a non-empty list, or the subtraction wraps around. The cast below turns a negative
    // index into a huge one, so -1 ends up at the last amount just as a too large index does.
    const std::size_t last = m_vcBetList.size() - 1;
    slot.iIndex = static_cast<unsigned>(index) > last ? static_cast<int>(last) : index;
    slot.llAmount = m_vcBetList[static_cast<std::size_t>(slot.iIndex)];
    slot.iAutoRatio = std::min(std::max(ratio, kMinAutoRatio), kMaxAutoRatio);
}

void CrashGameRoomInfo::SetRecommendBet()
{
    if (m_vcBetList.empty() || m_vcSlots.size() < kSlotCount)
        return; // the slots keep what they hold (amount 0 at first)
    // A bet the server holds keeps the ratio the server cashes it out at.
    int32_t held[kSlotCount] = {};
    // Saved first because both branches below overwrite the ratios; 0 marks a slot with nothing to
    // restore.
    for (std::size_t i = 0; i < kSlotCount; ++i) {
        const CrashBetSlot& slot = m_vcSlots[i];
        held[i] = slot.bPlaced && slot.bAutoCashOut ? slot.iAutoRatio : 0;
    }
    const int64_t userCoins = UserInfoModel::getInstance()->m_lCoins;
    int stored[4] = {};
    const std::string text = StoredBetInfo();
    if (!text.empty() && ParseBetInfo(text, stored)) {
        ApplyStoredSlot(m_vcSlots[0], stored[0], stored[1]);
        ApplyStoredSlot(m_vcSlots[1], stored[2], stored[3]);
    } else {
        if (!text.empty())
            eng::log("SetRecommendBet: stored bet choice [%s] ignored", text.c_str());
        const int index = AffordableIndex(userCoins);
        for (CrashBetSlot& slot : m_vcSlots) {
            slot.iIndex = index;
            slot.llAmount = m_vcBetList[static_cast<std::size_t>(index)];
            slot.iAutoRatio = kDefaultAutoRatio;
        }
    }
    // The stored choice may cost more than the player now has at the table. Such a slot gets a new
    // index and amount but keeps its ratio.
    for (CrashBetSlot& slot : m_vcSlots) {
        if (slot.llAmount <= m_stSelf.m_llMoney)
            continue;
        slot.iIndex = AffordableIndex(userCoins);
        slot.llAmount = m_vcBetList[static_cast<std::size_t>(slot.iIndex)];
    }
    // Comes last, so that neither the stored nor the default ratio replaces one already in force.
    for (std::size_t i = 0; i < kSlotCount; ++i)
        if (held[i] > 0)
            m_vcSlots[i].iAutoRatio = held[i];
}

void CrashGameRoomInfo::SaveBetInfoToLocal()
{
    if (m_vcSlots.size() < kSlotCount)
        return;
    char text[128];
    // The format must match the one in ParseBetInfo, which refuses anything else. Four ints of at
    // most 11 characters and three separators make 47, well within the buffer.
    std::snprintf(text, sizeof text, "%d,%d;%d,%d", m_vcSlots[0].iIndex, m_vcSlots[0].iAutoRatio, m_vcSlots[1].iIndex,
                  m_vcSlots[1].iAutoRatio);
    if (BGameLobbyServices::Get().setUserString)
        BGameLobbyServices::Get().setUserString(kBetInfoKey, text);
}

} // namespace ns_crash_game
