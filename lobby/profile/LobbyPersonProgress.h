#pragma once

#include <string>

// The level and VIP rows of the profile card: the progress text and the ring's percentage.
namespace LobbyPersonProgress {

struct Row {
    std::string text;
    int percent = 10;
    // The VIP configuration lacks the next level's record.
    bool missingLevel = false;
};

// A progress of p percent as the ring shows it: between 10 and 90.
int ShownPercent(long long p);
// The player level (whole part the level, fraction the progress) with a level's experience.
Row LevelRow(float level, int levelUpExp);
// The VIP row from the total recharge and the VIP level, with the next level's threshold.
Row VipRow(long long totalRecharge, int vipLevel);
// The configuration row of the next VIP level.
int NextVipRow(int vipLevel);

} // namespace LobbyPersonProgress
