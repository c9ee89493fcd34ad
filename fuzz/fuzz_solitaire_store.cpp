// Any bytes as the stored settings file "settings.plist": the store reloads it, then the
// solitaire's chooser is shown and a Klondike table entered and dealt. Checks beside the
// sanitizers: every shown best score is a number of 0 or more, and the dealt table holds the 52
// cards once each.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/2d/Director.h"
#include "engine/2d/Label.h"
#include "engine/2d/Scene.h"
#include "engine/files/Settings.h"
#include "fuzz/support/FuzzSupport.h"
#include "fuzz/support/SolitaireFuzz.h"
#include "games/solitaire/Klong_AimCardArea.h"
#include "games/solitaire/Klong_AimCardAreaManager.h"
#include "games/solitaire/Klong_ChooseLayer.h"
#include "games/solitaire/Klong_ColManager.h"
#include "games/solitaire/Klong_Deal.h"
#include "games/solitaire/Klong_DealCardLayer.h"
#include "games/solitaire/Klong_HandleColCard.h"
#include "games/solitaire/Klong_MainGame.h"

namespace {

using namespace ns_klong;

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "fuzz_solitaire_store: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::setUp();
    eng::Settings* settings = eng::Settings::getInstance();
    fuzz::writeInput(eng::Settings::FILE_NAME, data, size);
    settings->setInMemory(false);
    settings->reload();
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    Klong_ChooseLayer* chooser = Klong_ChooseLayer::create();
    scene->addChild(chooser);
    chooser->RefreshInfo();
    for (const eng::Label* label : chooser->ScoreLabels()) {
        const std::string text = label->getString();
        if (text.empty() || text[0] == '-' || text.find_first_not_of("0123456789") != std::string::npos)
            fail("a best score that is not a number of 0 or more");
    }
    chooser->removeFromParent();
    Klong_MainGame* game = Klong_MainGame::create();
    game->retain();
    scene->addChild(game);
    solitairefuzz::hiddenFrames(100);
    solitairefuzz::drawn();
    std::vector<int> values = game->StockCards();
    for (int i = 0; i < 7; ++i)
        for (int value : game->ColManager()->Column(i)->Values())
            values.push_back(value);
    std::sort(values.begin(), values.end());
    std::vector<int> deck = Klong_Deal::OrderedDeck();
    std::sort(deck.begin(), deck.end());
    if (values != deck)
        fail("the deal does not hold the 52 cards once each");
    game->removeFromParent();
    game->release();
    settings->setInMemory(true);
    fuzz::endInput();
    return 0;
}
