/*
 * Exercises the offline game's dealer and robots without any layer on top. Tests set up the table
 * info, call the controller, and read the outcome from the custom events it dispatches, which the
 * fixture decodes from raw bytes into notices. Seat 0 is to move and seat 1 is the player; turns
 * pass downwards, so seat 3 follows seat 0. Since no game handler listens here, state that such a
 * handler would update, like the pending pick two, stays as the test left it. The controller and
 * the table info are singletons and are destroyed after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "backend/UserInfoModel.h"
#include "engine/2d/Director.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "games/vudu_classic/DevaDariviz_CardRule.h"
#include "games/vudu_classic/DevaDariviz_SingleGameContorl.h"
#include "games/vudu_classic/DevaDariviz_TableInfo.h"
#include "support/Host.h"

using ns_vudu_classic::DevaDariviz_SingleGameContorl;
using ns_vudu_classic::DevaDariviz_TableInfo;
using ns_vudu_classic::kOfflineDeck;

namespace {

// A byte is shape * 14 + number - 1: Card(2, 3) is 28 + 2 = 30, and Card(4, 14) is 69, just below
// the first VUDU byte, 70.
signed char Card(int shape, int number) { return static_cast<signed char>(shape * 14 + number - 1); }
constexpr signed char kVudu = 70;

// One offline notice as the driver receives it.
struct Notice {
    std::string name;
    int seat = 0;
    int next = 0;
    std::vector<signed char> cards; // drawn cards, or the played card
    int color = 0;
    int left = 0;
};

class OfflineDeckTest : public ::testing::Test {
protected:
    OfflineDeckTest()
    {
        // A fixed seed makes whatever draws on rand() repeat from run to run.
        std::srand(7);
        table->m_iSinglePlayerNum = 4;
        table->m_iMyServerPos = 1;
        for (int s = 0; s < 4; ++s) {
            table->m_PlayerNode[s].iUserID = 100 + s;
            table->m_PlayerNode[s].iServerPos = s;
            table->SetClientTablePlayer(s);
        }
        table->m_iNowPos = 0;
        for (const char* name : {DevaDariviz_SingleGameContorl::kGetCardEvent,
                                 DevaDariviz_SingleGameContorl::kSendCardEvent,
                                 DevaDariviz_SingleGameContorl::kResultEvent})
            dispatcher()->addCustomEventListener(name, [this](eng::EventCustom* event) { record(event); });
    }
    ~OfflineDeckTest() override
    {
        DevaDariviz_SingleGameContorl::DestroyInstance();
        QZA_TableInfo::DestroyInstance();
        UserInfoModel::destroyInstance();
    }

    eng::EventDispatcher* dispatcher() { return eng::Director::getInstance()->getEventDispatcher(); }

    // Copies the fields out while the event is being dispatched. Seat and next seat are ints at
    // offsets 12 and 16 in both layouts. A draw then has the pile count at 20, the cards from 21
    // and their number at 28; a play has the card at 20, the asked shape at 21 and the pile count
    // at 22. An event without data keeps the defaults and records only its name.
    void record(eng::EventCustom* event)
    {
        Notice notice;
        notice.name = event->getEventName();
        if (const auto* data = static_cast<const char*>(event->getUserData())) {
            std::memcpy(&notice.seat, data + 12, 4);
            std::memcpy(&notice.next, data + 16, 4);
            if (notice.name == DevaDariviz_SingleGameContorl::kGetCardEvent) {
                int count = 0;
                std::memcpy(&count, data + 28, 4);
                notice.cards.assign(data + 21, data + 21 + count);
                notice.left = static_cast<uint8_t>(data[20]);
            } else {
                notice.cards = {static_cast<signed char>(data[20])};
                // Read as unsigned, so a shape of -1, meaning none asked, appears as 255.
                notice.color = static_cast<uint8_t>(data[21]);
                notice.left = static_cast<uint8_t>(data[22]);
            }
        }
        notices.push_back(notice);
    }

    // A deck of known cards of the offline deck (two at least): presets only, nothing after them.
    void deck(const std::vector<signed char>& cards)
    {
        table->m_iPresetOn = 1;
        table->m_iPresetOnly = 1;
        table->m_vcPresetCards.assign(cards.begin(), cards.end());
        table->m_iSinglePlayerNum = 0; // wants 2 cards at least
        control->RefreshCard();
        // Restored because the order of turns depends on the number of players.
        table->m_iSinglePlayerNum = 4;
    }

    // Declared first, so the host exists before the singletons below are fetched and outlives the
    // other members.
    eng::test::Host host;
    DevaDariviz_TableInfo* table = DevaDariviz_TableInfo::sharedVuduCTableInfo();
    DevaDariviz_SingleGameContorl* control = DevaDariviz_SingleGameContorl::GetInstance();
    std::vector<Notice> notices;
};

} // namespace

TEST_F(OfflineDeckTest, AShuffledDeckHoldsEveryCardOnce)
{
    control->RefreshCard();
    std::vector<signed char> cards = control->GetCards();
    EXPECT_NE(cards, std::vector<signed char>(kOfflineDeck.begin(), kOfflineDeck.end()));
    // The deck table is in ascending order, so sorting the shuffled cards must give it back
    // exactly.
    std::sort(cards.begin(), cards.end());
    EXPECT_EQ(cards, std::vector<signed char>(kOfflineDeck.begin(), kOfflineDeck.end()));
}

TEST_F(OfflineDeckTest, PresetsFirst)
{
    table->m_iPresetOn = 1;
    table->m_iPresetOnly = 1;
    table->m_iSinglePlayerNum = 2;
    table->m_vcPresetCards = {70, 0};
    control->RefreshCard();
    // Two players need twelve cards, so the two presets are topped up in table order. The 0
    // already placed is not repeated, and 5 is absent because the table goes from 4 to 6.
    EXPECT_EQ(control->GetCards(), (std::vector<signed char>{70, 0, 1, 2, 3, 4, 6, 7, 14, 15, 16, 18}));

    // Presets that are no cards of the deck are skipped; the draws still count down from 54 less
    // the five entries, so the three last cards of the table never reach the deck.
    table->m_iPresetOnly = 0;
    table->m_vcPresetCards = {5, 70, 70, 99, 3};
    control->RefreshCard();
    std::vector<signed char> cards = control->GetCards();
    ASSERT_EQ(cards.size(), 2u + 49u);
    // Of the five entries only 70 and 3 are placed: 5 and 99 are not in the deck, and the second
    // 70 is a repeat.
    EXPECT_EQ(std::vector<signed char>(cards.begin(), cards.begin() + 2), (std::vector<signed char>{70, 3}));
    std::sort(cards.begin(), cards.end());
    EXPECT_EQ(cards, std::vector<signed char>(kOfflineDeck.begin(), kOfflineDeck.end() - 3));
}

TEST_F(OfflineDeckTest, DealingAndTurningTheFirstCard)
{
    control->RefreshCard();
    table->m_iSinglePlayerNum = 2;
    EXPECT_EQ(control->DealCardsToPlayer().size(), 5u);
    table->m_iSinglePlayerNum = 4;
    EXPECT_EQ(control->DealCardsToPlayer().size(), 4u);
    // 54 cards less the 5 and the 4 just dealt.
    EXPECT_EQ(control->GetLeftCardNum(), 45);

    // The turned card may be neither a VUDU (70) nor one with an effect: 0 is a number 1 and 7 a
    // number 8. So 30, a plain 3, is taken from the middle, and the others keep their order.
    deck({70, 0, 7, 30, 32});
    EXPECT_EQ(control->GetFirstSendCard(), 30);
    EXPECT_EQ(control->GetCards(), (std::vector<signed char>{70, 0, 7, 32}));
    deck({70, 0});
    // With only such cards there is none to turn: the result is -1 and the deck stays whole. Draws
    // then come from the front and give -1 once it is empty.
    EXPECT_EQ(control->GetFirstSendCard(), -1);
    EXPECT_EQ(control->GetLeftCardNum(), 2);
    EXPECT_EQ(control->SingleGetCardToPlayer(), 70);
    EXPECT_EQ(control->SingleGetCardToPlayer(), 0);
    EXPECT_EQ(control->SingleGetCardToPlayer(), -1);
}

TEST_F(OfflineDeckTest, NormalRobotKeepsItsVuduLongest)
{
    deck({1, 2, 3});
    table->m_iSingleMode = 2;
    table->m_cNowCard = Card(4, 3);
    // Neither ordinary card has shape 4 or number 3, so only the VUDU can be played. Of the two
    // left, Card(2, 5) scores lower than Card(3, 14), hence shape 2.
    std::vector<signed char> hand = {kVudu, Card(3, 14), Card(2, 5)};
    control->RobotSendCard(hand);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].cards, std::vector<signed char>{kVudu});
    EXPECT_EQ(notices[0].color, 2) << "the shape of its lowest-scoring card";
    EXPECT_EQ(hand, (std::vector<signed char>{Card(3, 14), Card(2, 5)}));

    // An ordinary card that fits goes first, the highest score of them.
    notices.clear();
    // All three ordinary cards share shape 4 with the top card, so the 10 wins on score and the
    // VUDU stays in hand.
    hand = {Card(4, 5), Card(4, 1), Card(4, 10), kVudu};
    control->RobotSendCard(hand);
    EXPECT_EQ(notices.at(0).cards, std::vector<signed char>{Card(4, 10)});
    EXPECT_EQ(notices[0].color, 255);
}

TEST_F(OfflineDeckTest, HardRobotAsksForTheShapeItHoldsMost)
{
    // Shape 3 is held twice and shape 0 once. The VUDU itself belongs to none of the five shapes
    // and does not count.
    EXPECT_EQ(control->ChooseVuduColor({kVudu, Card(3, 5), Card(3, 10), Card(0, 3)}), 3);
    EXPECT_EQ(control->ChooseVuduColor({kVudu, Card(0, 3), Card(1, 5)}), 0) << "a tie: the lower shape";
    // With no ordinary card to count, any shape from 0 to 4 will do.
    const int any = control->ChooseVuduColor({kVudu});
    EXPECT_TRUE(any >= 0 && any < 5);

    deck({1, 2, 3});
    table->m_iSingleMode = 3;
    table->m_cNowCard = Card(1, 4); // nothing ordinary fits
    std::vector<signed char> hand = {kVudu, Card(3, 5), Card(3, 10), Card(0, 3)};
    control->RobotSendCard(hand);
    EXPECT_EQ(notices.at(0).cards, std::vector<signed char>{kVudu});
    EXPECT_EQ(notices[0].color, 3);
}

TEST_F(OfflineDeckTest, UnderAPickTwoARobotWithoutATwoDrawsTwo)
{
    deck({Card(1, 3), Card(1, 5), Card(1, 7)});
    table->m_iSingleMode = 2;
    table->m_bPickTwo = true;
    table->m_cNowCard = Card(0, 2);
    // A VUDU does not answer a pick two, so this robot has to draw although it holds one.
    std::vector<signed char> hand = {kVudu, Card(3, 5)};
    control->RobotSendCard(hand);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].name, DevaDariviz_SingleGameContorl::kGetCardEvent);
    // The first two cards of the deck, in order, which leaves one of three in the pile.
    EXPECT_EQ(notices[0].cards, (std::vector<signed char>{Card(1, 3), Card(1, 5)}));
    EXPECT_EQ(notices[0].seat, 0);
    EXPECT_EQ(notices[0].next, 3);
    EXPECT_EQ(notices[0].left, 1);
    EXPECT_TRUE(table->m_bPickTwo) << "cleared by the notice's handler";
}

// Each case starts from seat 0, because nothing here advances the table's seat. A plain step leads
// to 3, a suspension one seat further to 2, and a card that grants another turn stays at 0.
TEST_F(OfflineDeckTest, WhoMovesAfterAPlay)
{
    deck({1, 2});
    table->m_cNowColor = -1;
    struct Case {
        signed char card;
        int next;
    } cases[] = {
        {Card(2, 8), 2},   // suspension: seat 3 is skipped
        {Card(2, 1), 0},   // hold on: again
        {Card(2, 14), 0},  // general market: again
        {Card(2, 2), 3},
        {kVudu, 3},
    };
    for (const Case& c : cases) {
        notices.clear();
        // The second card keeps the hand from running empty, which would end the game instead of
        // passing the turn.
        std::vector<signed char> hand = {c.card, Card(0, 3)};
        // The request carries the card at byte 12 and the asked shape at byte 13, where 0xFF
        // stands for none.
        char request[16] = {};
        request[12] = static_cast<char>(c.card);
        request[13] = static_cast<char>(0xFF);
        control->SendCardRq(request, hand);
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0].next, c.next) << int(c.card);
        EXPECT_EQ(hand, std::vector<signed char>{Card(0, 3)});
    }
    // The last card: nobody moves, the result follows.
    notices.clear();
    std::vector<signed char> hand = {Card(0, 3)};
    char request[16] = {};
    request[12] = Card(0, 3);
    control->SendCardRq(request, hand);
    ASSERT_EQ(notices.size(), 2u);
    // A next seat of -1 marks the end of play, and the result event follows within the same call.
    EXPECT_EQ(notices[0].next, -1);
    EXPECT_EQ(notices[1].name, DevaDariviz_SingleGameContorl::kResultEvent);
}

TEST_F(OfflineDeckTest, EasyRobotSometimesDrawsAnyway)
{
    table->m_iSingleMode = 1;
    table->m_cNowCard = Card(1, 3);
    int draws = 0;
    for (int i = 0; i < 200; ++i) {
        // Rebuilt on each pass, because a draw takes a card from the deck.
        deck({40, 41});
        notices.clear();
        std::vector<signed char> hand = {Card(1, 5), Card(1, 6)};
        control->RobotSendCard(hand);
        ASSERT_EQ(notices.size(), 1u);
        draws += notices[0].name == DevaDariviz_SingleGameContorl::kGetCardEvent;
    }
    // Half the turns with fewer than three cards, although both cards fit.
    EXPECT_GT(draws, 60);
    EXPECT_LT(draws, 140);
}
