#pragma once

#include <string>

class QZA_TableInfo;

// The king and queen sticker faces the table games share: five moods, each with a "win" pose,
// and the number of each mood's voice file.
namespace stickermoods {

constexpr int kMoods = 5;

// "king_cry", "queen_deyi_win"...; "" outside 1..5.
std::string FaceName(int mood, bool queen, bool win);
// The voice file number of a mood (1, 2, 5, 3, 4 for moods 1..5); 0 outside 1..5.
int VoiceNumber(int mood);
// A king for a seated player whose sex byte is 0; a queen otherwise, also for an empty seat.
bool IsMale(QZA_TableInfo* table, int clientSeat);

} // namespace stickermoods
