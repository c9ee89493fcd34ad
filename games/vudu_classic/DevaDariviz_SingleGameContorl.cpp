/*
 * Runs the dealer and the robots of an offline match. RefreshCard builds the pile, from which the
 * hands, the first card and the draws are taken off the front. A robot's move ends in either
 * SendCardRq or PlayerGetCard, and both describe the outcome in a 32-byte notice posted as a
 * custom event. Turn, top card, color and pick-two state are read from the shared table model and
 * not changed here, so the model has to be up to date before a move is asked for.
 */
#include "games/vudu_classic/DevaDariviz_SingleGameContorl.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/2d/Director.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "games/vudu_classic/DevaDariviz_CardRule.h"
#include "games/vudu_classic/DevaDariviz_TableInfo.h"

namespace ns_vudu_classic {

DevaDariviz_SingleGameContorl* g_SingleGameContorl = nullptr;

namespace {

using Rule = DevaDariviz_CardRule;

// Fills the color byte when the card is not a VUDU. It is stored as a char and read back through
// uint8_t, which gives 255 again.
constexpr uint8_t kNoColor = 255;

DevaDariviz_TableInfo* Table() { return DevaDariviz_TableInfo::sharedVuduCTableInfo(); }

int Rand(int k) { return std::rand() % k; }

void Post(const char* name, void* data)
{
    if (eng::EventDispatcher* dispatcher = eng::Director::getInstance()->getEventDispatcher())
        dispatcher->dispatchCustomEvent(name, data);
}

// Copies the bytes, so the record needs no int alignment; the value is in the machine's own byte
// order.
void PutInt(char* record, int offset, int value) { std::memcpy(record + offset, &value, 4); }

bool IsPlayable(signed char card)
{
    const DevaDariviz_TableInfo* table = Table();
    return Rule::CanSendCard(table->m_cNowCard, card, table->m_cNowColor, table->m_bPickTwo);
}

} // namespace

DevaDariviz_SingleGameContorl* DevaDariviz_SingleGameContorl::GetInstance()
{
    // The result of new is not lost: the constructor stores itself in g_SingleGameContorl.
    if (!g_SingleGameContorl)
        new DevaDariviz_SingleGameContorl();
    return g_SingleGameContorl;
}

void DevaDariviz_SingleGameContorl::DestroyInstance()
{
    // The destructor resets the global pointer, so a later GetInstance builds a fresh object;
    // deleting null does nothing.
    delete g_SingleGameContorl;
}

DevaDariviz_SingleGameContorl::DevaDariviz_SingleGameContorl()
{
    g_SingleGameContorl = this;
}

DevaDariviz_SingleGameContorl::~DevaDariviz_SingleGameContorl()
{
    // Only the registered object clears the pointer, so destroying an older instance does not
    // unregister a newer one.
    if (g_SingleGameContorl == this)
        g_SingleGameContorl = nullptr;
}

void DevaDariviz_SingleGameContorl::RefreshCard()
{
    m_vcCards.clear();
    std::vector<signed char> source(kOfflineDeck.begin(), kOfflineDeck.end());
    const DevaDariviz_TableInfo* table = Table();
    if (table->m_iPresetOn != 0) {
        // Presets go to the front in their own order. Each match is taken out of source, so an
        // entry that is not in the deck, or repeats a card more often than the deck holds it, is
        // skipped.
        for (int32_t preset : table->m_vcPresetCards) {
            auto it = std::find(source.begin(), source.end(), static_cast<signed char>(preset));
            if (it == source.end())
                continue;
            m_vcCards.push_back(*it);
            source.erase(it);
        }
        if (table->m_iPresetOnly == 1) {
            // The short pile covers the deal plus two cards: two players need 2 * 5 + 2 = 12, four
            // need 4 * 4 + 2 = 18. With three presets matched and two players, the next 9 cards
            // come from the remaining deck in its listed order, unshuffled.
            const std::size_t wanted =
                table->m_iSinglePlayerNum == 4 ? 18 : static_cast<std::size_t>(std::max(0, table->m_iSinglePlayerNum * 5 + 2));
            const std::size_t missing = wanted > m_vcCards.size() ? wanted - m_vcCards.size() : 0;
            m_vcCards.insert(m_vcCards.end(), source.begin(), source.begin() + std::min(missing, source.size()));
            return;
        }
    }
    // With presets the draws count down from 54 less the preset entries, so the last source
    // cards of skipped entries stay out of the deck.
    const int presets = table->m_iPresetOn != 0 ? static_cast<int>(table->m_vcPresetCards.size()) : 0;
    // Each preset entry removed at most one card, so k does not exceed the size of source, and
    // both shrink by one per round; that keeps r a valid index.
    for (int k = static_cast<int>(kOfflineDeck.size()) - presets; k >= 1; --k) {
        const auto r = static_cast<std::size_t>(Rand(k));
        m_vcCards.push_back(source[r]);
        source.erase(source.begin() + static_cast<std::ptrdiff_t>(r));
    }
}

std::vector<signed char> DevaDariviz_SingleGameContorl::DealCardsToPlayer()
{
    // Limiting the count to the pile size keeps the iterators below in range; a short pile gives a
    // short or empty hand.
    const std::size_t count = std::min<std::size_t>(Table()->m_iSinglePlayerNum <= 2 ? 5 : 4, m_vcCards.size());
    std::vector<signed char> hand(m_vcCards.begin(), m_vcCards.begin() + static_cast<std::ptrdiff_t>(count));
    m_vcCards.erase(m_vcCards.begin(), m_vcCards.begin() + static_cast<std::ptrdiff_t>(count));
    return hand;
}

signed char DevaDariviz_SingleGameContorl::GetFirstSendCard()
{
    // Special cards passed over on the way stay in the pile in their old order, so they are still
    // drawn next.
    auto it = std::find_if(m_vcCards.begin(), m_vcCards.end(), [](signed char card) { return !Rule::IsFuncCard(card); });
    if (it == m_vcCards.end())
        return kNoCard;
    const signed char card = *it;
    m_vcCards.erase(it);
    return card;
}

signed char DevaDariviz_SingleGameContorl::SingleGetCardToPlayer()
{
    if (m_vcCards.empty())
        return kNoCard;
    const signed char card = m_vcCards.front();
    m_vcCards.erase(m_vcCards.begin());
    return card;
}

// Levels 1 to 3 choose the style of play; with another value the robot makes no move and no event
// is posted.
void DevaDariviz_SingleGameContorl::RobotSendCard(std::vector<signed char>& hand)
{
    switch (Table()->m_iSingleMode) {
    case 1:
        RobotEasyMode(hand);
        break;
    case 2:
        RobotNormalMode(hand);
        break;
    case 3:
        RobotHardMode(hand);
        break;
    default:
        break;
    }
}

// Makes the robot sometimes draw although it could play, more often near the end of its hand. With
// one or two cards, 5 of the 10 values of d mean a draw, with three or four cards 3 of 10, and
// with five or more none. Otherwise it plays like the normal robot.
void DevaDariviz_SingleGameContorl::RobotEasyMode(std::vector<signed char>& hand)
{
    const int d = Rand(10);
    const std::size_t n = hand.size();
    const bool draws = n < 3 ? d <= 4 : (n < 5 && d <= 2);
    if (draws)
        PlayerGetCard();
    else
        RobotNormalMode(hand);
}

void DevaDariviz_SingleGameContorl::RobotNormalMode(std::vector<signed char>& hand)
{
    PlayBest(hand, false);
}

void DevaDariviz_SingleGameContorl::RobotHardMode(std::vector<signed char>& hand)
{
    PlayBest(hand, true);
}

// Highest-scoring ordinary card first, then a special card, a VUDU last; else a draw.
void DevaDariviz_SingleGameContorl::PlayBest(std::vector<signed char>& hand, bool chooseColor)
{
    // Sorts the caller's hand in place; the loops below take the first playable card, so this
    // order is what decides the choice.
    Rule::SortCardsByScore(hand);
    const DevaDariviz_TableInfo* table = Table();
    eng::log("SingleGame NowCard:%d NowColor:%d", table->m_cNowCard, table->m_cNowColor);
    std::vector<signed char> specials;
    for (signed char card : hand) {
        if (Rule::IsFuncCard(card)) {
            specials.push_back(card);
        } else if (IsPlayable(card)) {
            // SendCard erases from hand, the vector this loop walks, so the loop must be left
            // right after it.
            SendCard(card, kNoColor, hand);
            return;
        }
    }
    for (signed char card : specials) {
        if (!Rule::IsVuduCard(card) && IsPlayable(card)) {
            SendCard(card, kNoColor, hand);
            return;
        }
    }
    for (signed char card : specials) {
        if (!Rule::IsVuduCard(card) || !IsPlayable(card))
            continue;
        int color = 0;
        if (chooseColor) {
            color = ChooseVuduColor(hand);
        } else {
            // Without the careful choice the robot names the color of the last non-VUDU card in
            // the sorted hand, or a random one of five if it holds nothing but VUDU cards.
            auto last = std::find_if(hand.rbegin(), hand.rend(), [](signed char c) { return !Rule::IsVuduCard(c); });
            color = last != hand.rend() ? Rule::GetColor(*last) : Rand(5);
        }
        SendCard(card, color, hand);
        return;
    }
    // Reached only when no card in the hand is playable.
    PlayerGetCard();
}

int DevaDariviz_SingleGameContorl::ChooseVuduColor(const std::vector<signed char>& hand)
{
    int counts[5] = {};
    bool any = false;
    for (signed char card : hand) {
        const int color = Rule::GetColor(card);
        if (!Rule::IsVuduCard(card) && color >= 0 && color < 5) {
            ++counts[color];
            any = true;
        }
    }
    if (!any)
        return Rand(5);
    // max_element returns the first maximum, so a tie goes to the lower color: counts of 1, 2, 0,
    // 2, 0 give color 1.
    return static_cast<int>(std::max_element(std::begin(counts), std::end(counts)) - std::begin(counts));
}

void DevaDariviz_SingleGameContorl::SendCard(signed char card, int color, std::vector<signed char>& hand)
{
    char request[kRequestSize] = {};
    request[12] = static_cast<char>(card);
    request[13] = static_cast<char>(color);
    SendCardRq(request, hand);
}

// Draws for the seat to move and posts the result: mover at byte 12, next seat at 16, cards left
// at 20, drawn cards from 21 and their number at 28. The cards are not put into a hand here; a
// listener has to do that.
void DevaDariviz_SingleGameContorl::PlayerGetCard()
{
    DevaDariviz_TableInfo* table = Table();
    const int count = table->m_bPickTwo ? 2 : 1;
    char notice[kNoticeSize] = {};
    int drawn = 0;
    // A pick-two with one card left draws just that one. An empty pile still posts a notice, with
    // 0 cards, so the turn can move on.
    for (int i = 0; i < count && !m_vcCards.empty(); ++i)
        notice[21 + drawn++] = static_cast<char>(SingleGetCardToPlayer());
    PutInt(notice, 12, table->m_iNowPos);
    PutInt(notice, 16, table->GetNextPos(table->m_iNowPos));
    notice[20] = static_cast<char>(m_vcCards.size() & 0xFF);
    PutInt(notice, 28, drawn);
    Post(kGetCardEvent, notice);
}

// Takes the card out of the hand and posts the play, with the next seat worked out from the card.
// Whether the card may be played is not checked here; PlayBest tests that before it calls
// SendCard.
void DevaDariviz_SingleGameContorl::SendCardRq(const void* request, std::vector<signed char>& hand)
{
    const auto* bytes = static_cast<const signed char*>(request);
    const signed char card = bytes[12];
    const auto color = static_cast<uint8_t>(bytes[13]);
    DevaDariviz_TableInfo* table = Table();
    const int p = table->m_iNowPos;
    int next = table->GetNextPos(p);
    // Points 1 and 14 give the same seat another move, and point 8 passes over one seat. A VUDU
    // hands the turn to the plain next seat whatever its point.
    if (!Rule::IsVuduCard(card)) {
        const int point = Rule::GetPoint(card);
        if (point == 1 || point == 14)
            next = p;
        else if (point == 8)
            next = table->GetNextPos(next);
    }
    char notice[kNoticeSize] = {};
    PutInt(notice, 12, p);
    notice[20] = static_cast<char>(card);
    notice[21] = static_cast<char>(color);
    notice[22] = static_cast<char>(m_vcCards.size() & 0xFF);
    notice[23] = static_cast<char>(0xFF);
    auto it = std::find(hand.begin(), hand.end(), card);
    if (it != hand.end())
        hand.erase(it);
    // Must follow the erase: -1 instead of a seat tells the listener that this card emptied the
    // hand.
    PutInt(notice, 16, hand.empty() ? -1 : next);
    Post(kSendCardEvent, notice);
    // The result comes after the play notice, so listeners learn of the last card before the match
    // ends.
    if (hand.empty())
        Post(kResultEvent, nullptr);
}

} // namespace ns_vudu_classic
