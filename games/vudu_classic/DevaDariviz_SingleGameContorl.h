#pragma once

#include <vector>

namespace ns_vudu_classic {

// The server's part of an offline match: the deck, the deal, the first card, the robots'
// moves, and a notice shaped like the server's message for every draw and every play (named
// custom events whose data is a 32-byte record that lives while the event is dispatched).
class DevaDariviz_SingleGameContorl {
public:
    static constexpr const char* kGetCardEvent = "VuducSingleGetCard";
    static constexpr const char* kSendCardEvent = "VuducSingleSendCard";
    static constexpr const char* kResultEvent = "VuducSingleResult";
    static constexpr int kNoticeSize = 32;
    static constexpr int kRequestSize = 16;

    static DevaDariviz_SingleGameContorl* GetInstance();
    static void DestroyInstance();

    DevaDariviz_SingleGameContorl();
    virtual ~DevaDariviz_SingleGameContorl();
    DevaDariviz_SingleGameContorl(const DevaDariviz_SingleGameContorl&) = delete;
    DevaDariviz_SingleGameContorl& operator=(const DevaDariviz_SingleGameContorl&) = delete;

    // A new shuffled deck (the test presets of the table model first).
    void RefreshCard();
    // The hand of one seat: 5 cards with two players, else 4 (fewer when the deck runs out).
    std::vector<signed char> DealCardsToPlayer();
    // The first card from the front that is not special, taken out; -1 when there is none.
    signed char GetFirstSendCard();
    int GetLeftCardNum() const { return static_cast<int>(m_vcCards.size()); }
    // The top card, taken out; -1 from an empty deck.
    signed char SingleGetCardToPlayer();

    // The move of the robot whose hand is given, by the table model's robot level.
    void RobotSendCard(std::vector<signed char>& hand);
    void RobotEasyMode(std::vector<signed char>& hand);
    void RobotNormalMode(std::vector<signed char>& hand);
    void RobotHardMode(std::vector<signed char>& hand);
    // The player to move draws (two cards under a pending pick-two).
    void PlayerGetCard();
    // Plays the request's card (byte 12, shape byte 13) from the hand.
    void SendCardRq(const void* request, std::vector<signed char>& hand);
    // The shape a hard robot asks for after a VUDU: the one it holds most of.
    int ChooseVuduColor(const std::vector<signed char>& hand);

    const std::vector<signed char>& GetCards() const { return m_vcCards; }

private:
    void PlayBest(std::vector<signed char>& hand, bool chooseColor);
    void SendCard(signed char card, int color, std::vector<signed char>& hand);

    std::vector<signed char> m_vcCards; // the front is the top of the pile
};

extern DevaDariviz_SingleGameContorl* g_SingleGameContorl;

} // namespace ns_vudu_classic
