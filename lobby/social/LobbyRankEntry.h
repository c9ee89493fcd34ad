#pragma once

#include <string>

#include "backend/DataModelRecords.h"

namespace eng {
class Node;
}
class VexaUserIcon;

// The leaderboard's tab: the coin ranking or the VIP ranking.
enum LobbyRankType : int { LOBBY_RANK_COIN = 0, LOBBY_RANK_VIP = 1 };

// What the leaderboard windows read of a rank entry and of the user.
namespace LobbyRankEntry {

// The VIP level of the entry's VIP value text.
int VipLevel(const LobbyRankInfo& entry);
// The last of the entry's shown props whose prop type is the avatar frame; 0 when none.
int AvatarFrame(const LobbyRankInfo& entry);
std::string NickName(const LobbyRankInfo& entry);
std::string HeadUrl(const LobbyRankInfo& entry);
// The value text read as a number (coins, or the recharge amount of the VIP list).
long long Value(const LobbyRankInfo& entry);
bool IsUser(const LobbyRankInfo& entry);

// An avatar of the entry, with its VIP level and frame when `withVip`.
VexaUserIcon* EntryIcon(const LobbyRankInfo& entry, float side, bool withVip = true);
// An avatar of the logged-in user.
VexaUserIcon* UserIcon(float side);
// The user's own number on a tab: coins or total recharge.
long long UserValue(LobbyRankType tab);

// Scales a node down to `width` points when it is wider.
void FitWidth(eng::Node* node, float width);

} // namespace LobbyRankEntry
