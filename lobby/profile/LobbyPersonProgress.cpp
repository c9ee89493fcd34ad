/*
 * Turns levels and recharge totals into the text and ring percentage of a profile card row. Both
 * row builders work out a plain percentage and pass it through ShownPercent, so neither ring looks
 * quite empty or quite full.
 */
#include "lobby/profile/LobbyPersonProgress.h"

#include <algorithm>
#include <cmath>

#include "backend/GameConfModel.h"
#include "backend/HttpReplyReader.h"

namespace {
constexpr int kTopVip = 5;
constexpr int kFullRing = 100;
} // namespace

namespace LobbyPersonProgress {

// Two slopes meet in the middle: 0 gives 10, 50 gives 50, 51 gives 50.8 cut to 50, and 100 gives
// 90. The clamp catches input outside 0-100.
int ShownPercent(long long p)
{
    const double shown = p < 51 ? static_cast<double>(p) * 0.8 + 10 : static_cast<double>(p - 50) * 0.8 + 50;
    return static_cast<int>(std::clamp(shown, 10.0, 90.0));
}

// Level 7.25 with 200 experience has the fraction 0.25, so the text is "50/200" and 25 percent is
// shown as 30. A levelUpExp of zero or less means "MAX", yet the ring still follows the fraction.
Row LevelRow(float level, int levelUpExp)
{
    const double value = level;
    const double fraction = value - std::floor(value);
    Row row;
    if (levelUpExp <= 0) {
        row.text = "MAX";
    } else {
        auto done = SaturatingWhole<long long>(std::floor(fraction * levelUpExp));
        if (done >= levelUpExp)
            done = levelUpExp - 1;
        row.text = std::to_string(done) + "/" + std::to_string(levelUpExp);
    }
    row.percent = ShownPercent(SaturatingWhole<long long>(std::ceil(fraction * 100)));

    return row;
}

// Clamping to 0-4 before adding one keeps the result in 1-5: level 0 asks for row 1, levels 5 and
// above stay on row 5.
int NextVipRow(int vipLevel) { return std::min(std::max(vipLevel, 0), kTopVip - 1) + 1; }

Row VipRow(long long totalRecharge, int vipLevel)
{
    const int next = NextVipRow(vipLevel);
    const VipLevelConf conf = GameConfModel::getInstance()->GetVipConf(next);
    Row row;
    // A record carrying another level counts as missing; the row then reads "MAX" with the ring at
    // 90.
    if (conf.iLevel != next) {
        row.text = "MAX";
        row.percent = ShownPercent(kFullRing);
        row.missingLevel = true;
        return row;
    }
    const long long threshold = conf.iNeedExp;
    row.text = vipLevel >= kTopVip ? "MAX" : std::to_string(totalRecharge) + "/" + std::to_string(threshold);
    row.percent = ShownPercent(threshold > 0 ? totalRecharge * 100 / threshold : 0);
    return row;
}

} // namespace LobbyPersonProgress
