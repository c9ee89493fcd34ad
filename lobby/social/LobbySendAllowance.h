#pragma once

#include <string>

// The day's allowance of the send-coins window, as the user model holds it.
namespace LobbySendAllowance {

// Daily limit − sent today, never below 0.
long long Available();
// The step of the amount.
long long Step();
// Nothing more may be given today: nothing left, less than one step, or no usable step.
bool UsedUp();
// amount × fee rate / 10000, exact; only a fee past the type's end is held there. A rate below 0
// counts as 0.
long long FeeOf(long long amount);
// A rate in 1/100 percent as shown: whole percents without decimals, else `decimals`.
std::string RateText(int rate, int decimals);
// Coins − amount − fee stays at or above the minimum balance.
bool KeepsMinimum(long long amount, long long fee);

} // namespace LobbySendAllowance
