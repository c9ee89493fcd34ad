#pragma once

#include <string>

// The time field of a purchase order: seconds since the epoch (a clock read in thousandths
// below 210,000,000; a value above 210,000,000,000 is divided by 10 until it fits), "%lld".
std::string RechargeTimeText(long long seconds);
// The same for the wall clock now.
std::string RechargeTimeTextNow();
