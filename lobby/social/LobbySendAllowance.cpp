/*
 * Works out the daily allowance, the fee and the balance check from the user model at each call
 * and keeps no state, so a change in the model shows in the next result.
 */
#include "lobby/social/LobbySendAllowance.h"

#include <cstdio>

#include "backend/HttpReplyReader.h"
#include "backend/UserInfoModel.h"

namespace LobbySendAllowance {

namespace {
UserInfoModel* user() { return UserInfoModel::getInstance(); }
} // namespace

long long Available()
{
    // With a limit of 1000 and 1200 already sent the difference is −200, which is returned as 0.
    const long long left = SaturatingAdd<long long>(user()->m_lSendLimit, -user()->m_lSentToday);
    return left > 0 ? left : 0;
}

long long Step() { return user()->m_lSendStep; }

// With 300 left and a step of 500 no whole step fits, so the day counts as used up.
bool UsedUp()
{
    const long long available = Available();
    return Step() <= 0 || available <= 0 || available < Step();
}

// Split at 10000 so that only a result past the type's end is held there, never the product.
long long FeeOf(long long amount)
{
    // For 12345 at rate 250 the whole part gives 1 × 250 = 250 and the rest 2345 × 250 / 10000 =
    // 58, so the fee is 308, rounded down.
    const long long rate = user()->m_iSendFee > 0 ? user()->m_iSendFee : 0;
    const long long whole = SaturatingMul<long long>(amount / 10000, rate);
    return SaturatingAdd<long long>(whole, amount % 10000 * rate / 10000);
}

std::string RateText(int rate, int decimals)
{
    char text[32];
    if (rate % 100 == 0)
        std::snprintf(text, sizeof text, "%.0f%%", rate / 100.0);
    else
        std::snprintf(text, sizeof text, "%.*f%%", decimals, rate / 100.0);
    return text;
}

// With 1000 coins, 800 sent and a fee of 40, 160 are left; a minimum of 160 still passes and 161
// does not.
bool KeepsMinimum(long long amount, long long fee)
{
    const long long spent = SaturatingAdd<long long>(amount, fee);
    const long long left = SaturatingAdd<long long>(user()->m_lCoins, -spent);
    return left >= user()->m_lSendKeepMin;
}

} // namespace LobbySendAllowance
