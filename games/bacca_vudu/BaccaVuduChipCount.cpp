/*
 * Splits an amount into counts for ten chip values and rounds amounts to the smallest chip.
 */
#include "games/bacca_vudu/BaccaVuduChipCount.h"

namespace ns_bacca_vudu {

namespace {

constexpr int64_t kCrowdWeights[10] = {1, 5, 10, 200, 50, 100, 100, 100, 500, 1000};
constexpr int64_t kCrowdWeightSum = 2066;
constexpr int64_t kCrowdMaxPerChip = 5;

// w * amount / 2066 without overflow for any amount.
int64_t CrowdShare(int64_t weight, int64_t amount)
{
    return amount / kCrowdWeightSum * weight + amount % kCrowdWeightSum * weight / kCrowdWeightSum;
}

} // namespace

// Chip 0 takes what the larger chips leave, and a rest smaller than chip 0 is dropped. Chips
// without a positive value are skipped.
ChipCounts CountChips(int64_t amount, int source, const ChipValues& values)
{
    ChipCounts counts{};
    if (values[0] <= 0 || amount <= 0)
        return counts;
    int64_t remaining = amount;
    for (int i = 9; i >= 1; --i) {
        const int64_t value = values[static_cast<std::size_t>(i)];
        if (value <= 0)
            continue;
        int64_t n = 0;
        if (source == kSourceOthers) {
            // The share is taken from the whole amount, not the rest: 20660 gives chip 9 a share
            // of 10000, which at value 1000 is 10 chips, cut to 5.
            const int64_t share = CrowdShare(kCrowdWeights[i], amount);
            if (share >= value)
                n = share / value < kCrowdMaxPerChip ? share / value : kCrowdMaxPerChip;
        } else {
            n = remaining / value;
        }
        if (n > remaining / value)
            n = remaining / value;
        counts[static_cast<std::size_t>(i)] = n;
        remaining -= n * value;
    }
    counts[0] = remaining / values[0];
    return counts;
}

int64_t RoundUpToChip(int64_t amount, int64_t chip0)
{
    if (chip0 <= 0 || amount % chip0 == 0)
        return amount;
    // With chip 0 at 100, 250 becomes 300, and -250 becomes -200 because the remainder is cut
    // toward zero.
    const int64_t down = amount - amount % chip0;
    int64_t up = 0;
    return __builtin_add_overflow(down, amount > 0 ? chip0 : 0, &up) ? amount : up;
}

} // namespace ns_bacca_vudu
