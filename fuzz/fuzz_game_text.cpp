// Game text tables.
#include <string>

#include "framework/QZGameText.h"
#include "fuzz/support/FuzzSupport.h"

// Loads the input as the text table of game 900, cleared before and after so that runs do not mix.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::setUp();
    fuzz::writeInput("game_text_900_0.conf", data, size);
    QZGameText* texts = QZGameText::getInstance();
    texts->ClearTextByGameID(900);
    texts->ReadGameText(900, 0);
    // Starts at -1 to ask for an index below the table too.
    for (int n = -1; n < 6; ++n) {
        texts->GetTextString(900, n);
        texts->GetTextConstChar(900, n);
        texts->GetTextChar(900, n);
    }
    texts->ClearTextByGameID(900);
    return 0;
}
