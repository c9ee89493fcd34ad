/*
 * Maps moods 1 to 5 to sticker names and voice numbers, and tells whether a seated player is male.
 */
#include "games/table_frame/StickerMoods.h"

#include "games/table_frame/QZA_TableInfo.h"

namespace stickermoods {

namespace {
const char* const kNames[kMoods] = {"cry", "deyi", "jusang", "kaixin", "wuyu"};
// Voices do not follow the mood order: mood 3 has voice 5.
const int kVoices[kMoods] = {1, 2, 5, 3, 4};
bool valid(int mood) { return mood >= 1 && mood <= kMoods; }
} // namespace

std::string FaceName(int mood, bool queen, bool win)
{
    if (!valid(mood))
        return std::string();
    // Mood 3 with queen and win gives "queen_jusang_win".
    return std::string(queen ? "queen_" : "king_") + kNames[mood - 1] + (win ? "_win" : "");
}

int VoiceNumber(int mood) { return valid(mood) ? kVoices[mood - 1] : 0; }

bool IsMale(QZA_TableInfo* table, int clientSeat)
{
    const QZA_PlayerNode* player = table ? table->GetClientPlayer(clientSeat) : nullptr;
    // False also covers a missing table or an empty seat, so it does not mean female.
    return player && player->cSex == 0;
}

} // namespace stickermoods
