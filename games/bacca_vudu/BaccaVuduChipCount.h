#pragma once

#include <array>
#include <cstdint>

namespace ns_bacca_vudu {

// Where flying chips start: the other players, the banker (1 and 3) or the player.
enum ChipSource : int { kSourceOthers = 0, kSourceBanker = 1, kSourceSelf = 2, kSourceBanker2 = 3 };

using ChipValues = std::array<int64_t, 10>;
using ChipCounts = std::array<int64_t, 10>;

// The chips an amount is shown as: exact change from the largest chip down for the banker and
// the player, a sample by weight for the crowd. All zero when chip 0 is not positive.
ChipCounts CountChips(int64_t amount, int source, const ChipValues& values);
// At most this many chips are made for one amount.
constexpr int kMaxChipsPerAmount = 21;
// An amount rounded up to a multiple of chip 0 (unchanged when chip 0 is not positive or the
// rounding would overflow).
int64_t RoundUpToChip(int64_t amount, int64_t chip0);

} // namespace ns_bacca_vudu
