#pragma once

#include "engine/2d/Node.h"

namespace eng {
class Sprite;
}

namespace ns_klong {

// One Klondike card on the table: value suit << 4 | rank, face or back shown.
class Klong_OneCard : public eng::Node {
public:
    static constexpr int kCardWidth = 100;
    static constexpr int kCardHeight = 148;

    static Klong_OneCard* create(int value, bool faceDown);
    // The value of a card, or -1 when the suit is outside 1..4 or the rank outside 1..13.
    static int MakeOneCard(int suit, int rank);
    static void GetCardVals(int value, int& suit, int& rank);
    static int SuitOf(int value) { return static_cast<signed char>(value) >> 4; }
    static int RankOf(int value) { return static_cast<signed char>(value) & 15; }

    void setCardFront();
    void setCardBack();
    // Re-points the face at another value (for a reused node).
    void SetCardImgInfo(int value);
    eng::Size GetCardSize() const;
    int GetBackCardType() const { return SuitOf(m_iCardValue); }
    int GetBackCardValue() const { return RankOf(m_iCardValue); }

    int GetCardValue() const { return m_iCardValue; }
    // Only the stored value changes (a face-down card's face is built when it turns up).
    void SetCardValue(int value) { m_iCardValue = value; }
    bool IsCardBack() const { return m_bCardBack; }
    int GetCardColor() const { return m_iCardColor; }

private:
    Klong_OneCard(int value, bool faceDown);
    void SetBackground(const char* frame);
    void BuildFace();

    int m_iCardColor = 0;
    int m_iCardValue = 0;
    eng::Sprite* m_pCardBg = nullptr;
    bool m_bCardBack = false;
};

} // namespace ns_klong
