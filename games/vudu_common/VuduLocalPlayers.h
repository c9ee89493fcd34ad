#pragma once

#include <string>
#include <vector>

namespace ns_vudu_common {

// A player message 0xE002 of a table without server (offline match, guide), for the frame's
// AddPlayerNodeToTable.
std::vector<char> LocalPlayerRecord(int userId, int seat, int headType, const std::string& nickname,
                                    const std::string& head, int vip, const std::string& props);
// The own player's record at a server seat, from the user model.
std::vector<char> OwnPlayerRecord(int seat, int vip, const std::string& props);

} // namespace ns_vudu_common
