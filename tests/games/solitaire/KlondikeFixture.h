#pragma once

// The solitaire entered from the lobby, with the deck fixed through the C random seam.
#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "engine/2d/Director.h"
#include "engine/2d/GLView.h"
#include "engine/2d/Sprite.h"
#include "engine/audio/AudioLog.h"
#include "engine/base/Random.h"
#include "engine/files/Settings.h"
#include "engine/ui/Button.h"
#include "framework/AudioMgr.h"
#include "games/solitaire/Klong_AimCardArea.h"
#include "games/solitaire/Klong_AimCardAreaManager.h"
#include "games/solitaire/Klong_CardAni.h"
#include "games/solitaire/Klong_ChooseLayer.h"
#include "games/solitaire/Klong_ColManager.h"
#include "games/solitaire/Klong_DataManage.h"
#include "games/solitaire/Klong_Deal.h"
#include "games/solitaire/Klong_DealCardLayer.h"
#include "games/solitaire/Klong_GameOverLayer.h"
#include "games/solitaire/Klong_GameWinLayer.h"
#include "games/solitaire/Klong_HandleColCard.h"
#include "games/solitaire/Klong_LoginLayer.h"
#include "games/solitaire/Klong_MainGame.h"
#include "games/solitaire/Klong_MainScene.h"
#include "games/solitaire/Klong_OneCard.h"
#include "games/solitaire/Klong_PopLayer.h"
#include "games/solitaire/Klong_SettingLayer.h"
#include "tests/lobby/LobbyFixture.h"

namespace klongtest {

using namespace ns_klong;
using DM = Klong_DataManage;

inline int Card(int suit, int rank) { return Klong_OneCard::MakeOneCard(suit, rank); }

// The C generator answering a script (then 0); seeds are ignored.
struct ScriptedRandom {
    static std::deque<int>& values()
    {
        static std::deque<int> queue;
        return queue;
    }
    static int next()
    {
        if (values().empty())
            return 0;
        const int value = values().front();
        values().pop_front();
        return value;
    }
    static void seed(unsigned int) {}
    // The draws that make the shuffle turn the ordered deck into `deck`.
    static void scriptShuffle(const std::vector<int>& deck)
    {
        std::vector<int> work = Klong_Deal::OrderedDeck();
        for (int pass = 0; pass < 2; ++pass)
            for (std::size_t k = work.size(); k >= 1; --k)
                values().push_back(static_cast<int>(k - 1));
        for (std::size_t k = work.size(); k >= 1; --k) {
            const auto at = std::find(work.begin(), work.end(), deck[k - 1]);
            const std::size_t j = static_cast<std::size_t>(at - work.begin());
            values().push_back(static_cast<int>(j));
            std::swap(work[j], work[k - 1]);
        }
    }
};

// A deal won by moving every card to a foundation as soon as it fits: the stock turns the aces
// to sixes suit by suit, and every column holds sevens to kings, the lowest on top.
inline std::vector<int> WinnableDeck()
{
    const std::vector<std::vector<int>> columns = {{16}, {25, 3}, {20, 17, 6}, {13, 12, 5, 2},
                                                   {27, 10, 9, 7, 4}, {24, 23, 18, 15, 1, 0},
                                                   {26, 22, 21, 19, 14, 11, 8}};
    auto columnCard = [](int i) { return Card(1 + i % 4, 7 + i / 4); };
    std::vector<int> deck;
    for (int row = 0; row < 7; ++row)
        for (int column = row; column < 7; ++column)
            deck.push_back(columnCard(columns[column][row]));
    for (int turn = 23; turn >= 0; --turn)
        deck.push_back(Card(1 + turn % 4, 1 + turn / 4));
    return deck;
}

class KlondikeTest : public lobbytest::LobbyFixture {
protected:
    KlondikeTest()
    {
        Klong_MainScene::RegisterGameView();
        addGame(Klong_MainScene::kGameId, 2);
        lobby = startScene();
        // The app's sound front is up before any game, as in the app.
        AudioMgr::getInstance();
        host.step();
        ScriptedRandom::values().clear();
        eng::setCRandom(&ScriptedRandom::next, &ScriptedRandom::seed);
        eng::AudioLog::getInstance()->clear();
    }
    ~KlondikeTest() override
    {
        eng::setCRandom(nullptr, nullptr);
        ScriptedRandom::values().clear();
        DM::DestroyInstance();
    }

    static void store(const std::string& key, int value) { eng::Settings::getInstance()->setIntegerForKey(key, value); }
    static int stored(const std::string& key, int fallback = -99)
    {
        return eng::Settings::getInstance()->getIntegerForKey(key, fallback);
    }

    void enterSolitaire()
    {
        ASSERT_TRUE(LobbyLogic::getInstance()->EnterGame(Klong_MainScene::kGameId, 0, 0, 0, false, false, true));
        host.step(2);
        ASSERT_NE(nullptr, g_pKLMainSceneInstance);
        ASSERT_NE(nullptr, chooser());
    }
    // Picks Klondike in the chooser and lets the deal run out.
    void enterKlondike()
    {
        ASSERT_TRUE(host.click(chooser()->GameButton(0)));
        ASSERT_NE(nullptr, table());
        host.stepSeconds(3.3);
        ASSERT_EQ(28, table()->CardAni()->Dealt());
        ASSERT_FALSE(table()->CardAni()->IsDealing());
    }
    // A shuffled deal of this deck on the next table (the fifth game on).
    void fixNextDeck(const std::vector<int>& deck)
    {
        store("klong_gameNum_1", 5);
        ScriptedRandom::scriptShuffle(deck);
    }

    static Klong_LoginLayer* login() { return g_pKLMainSceneInstance ? g_pKLMainSceneInstance->LoginLayer() : nullptr; }
    static Klong_ChooseLayer* chooser() { return login() ? login()->ChooseLayer() : nullptr; }
    static Klong_MainGame* table() { return login() ? login()->MainGame() : nullptr; }
    static Klong_HandleColCard* column(int i) { return table()->ColManager()->Column(i); }
    static Klong_AimCardArea* foundation(int i) { return table()->AimManager()->Area(i); }
    static Klong_DealCardLayer* waste() { return table()->DealLayer(); }

    // Until the table is no longer busy, then past the 150 ms debounce.
    void settle()
    {
        host.runUntil([] { return !table() || !table()->IsBusy(); }, 240);
        host.stepSeconds(0.2);
    }
    // A point on the visible strip of a card (its upper edge shows under the cards above).
    static eng::Vec2 onCard(eng::Node* card)
    {
        const eng::Size size = card->getContentSize();
        return card->convertToWorldSpace(eng::Vec2(size.width / 2, size.height - 12));
    }
    void tap(eng::Node* card)
    {
        host.tap(onCard(card));
        settle();
    }
    void drag(eng::Node* card, const eng::Vec2& to)
    {
        host.swipe(onCard(card), to, 8);
        settle();
    }
    static eng::Vec2 centre(eng::Node* node)
    {
        const eng::Size size = node->getContentSize();
        return node->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2));
    }
    void pressStock()
    {
        host.tap(centre(waste()->StockBack()));
        settle();
    }
    bool click(eng::ui::Button* button)
    {
        const bool hit = host.click(button);
        settle();
        return hit;
    }

    // Every value of the table: stock, waste, foundations and columns.
    static std::vector<int> allValues()
    {
        std::vector<int> values = table()->StockCards();
        for (int value : waste()->Values())
            values.push_back(value);
        for (int i = 0; i < 4; ++i)
            for (int value : foundation(i)->Values())
                values.push_back(value);
        for (int i = 0; i < 7; ++i)
            for (int value : column(i)->Values())
                values.push_back(value);
        std::sort(values.begin(), values.end());
        return values;
    }
    static bool isWholeDeck()
    {
        std::vector<int> expected = Klong_Deal::OrderedDeck();
        std::sort(expected.begin(), expected.end());
        return allValues() == expected;
    }
    // The table as text: every pile's values (face-down marked) for comparisons.
    static std::string snapshot()
    {
        std::string text = "stock:";
        for (int value : table()->StockCards())
            text += std::to_string(value) + ",";
        text += " waste:";
        for (int value : waste()->Values())
            text += std::to_string(value) + ",";
        for (int i = 0; i < 4; ++i) {
            text += " f" + std::to_string(i) + ":";
            for (int value : foundation(i)->Values())
                text += std::to_string(value) + ",";
        }
        for (int i = 0; i < 7; ++i) {
            text += " c" + std::to_string(i) + ":";
            for (const Klong_OneCard* card : column(i)->Cards())
                text += (card->IsCardBack() ? "#" : "") + std::to_string(card->GetCardValue()) + ",";
        }
        return text;
    }
    static int plays(const std::string& sound)
    {
        int count = 0;
        for (const eng::AudioLogEntry& entry : eng::AudioLog::getInstance()->entries())
            if (entry.file == "sound/" + sound + ".mp3" && entry.call != "stop")
                ++count;
        return count;
    }

    GameScene* lobby = nullptr;
};

} // namespace klongtest
