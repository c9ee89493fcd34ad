/*
 * Declares the TriCard record and the functions that build, turn and animate it. The record is
 * passive: the functions look after its sprites and facing, while the card layer fills in where it
 * lies. Sprite pointers stay null until that part is first needed.
 */
#pragma once

#include <functional>

#include "engine/base/Types.h"

namespace eng {
class Node;
class Sprite;
} // namespace eng

namespace ns_klong {

// One TriPeaks card: its value, where it lies and the score it earned.
struct TriCard {
    int m_iValue = 0;
    int m_iSuit = 0;
    // 1 to 13, from the low four bits of m_iValue.
    int m_iRank = 0;
    bool m_bBack = false;
    eng::Node* m_pNode = nullptr;
    eng::Sprite* m_pBackSpr = nullptr;
    eng::Sprite* m_pFaceSpr = nullptr;
    eng::Sprite* m_pTypeSpr = nullptr;
    eng::Sprite* m_pNumSpr = nullptr;
    eng::Sprite* m_pShowSpr = nullptr;
    // Where the card last rested or started a saved move from.
    eng::Vec2 m_ptSavePos;
    int m_iZOrder = 0;
    // The deal sets this and m_iArea to 1 for cards laid on the peaks.
    int m_iFrom = 0;
    int m_iArea = 0;
    // Slot index plus one, so 0 means not on the peaks yet.
    int m_iPos = 0;
    int m_iRow = 0;
    // Slot numbers of the two cards lying over this one; bottom-row numbers exceed 34 and match no
    // card.
    int m_iCoverPos1 = 0;
    int m_iCoverPos2 = 0;
    bool m_bAniming = false;
    bool m_bTips = false;
    int m_iBaseScore = 0;
    int m_iComboScore = 0;
    int m_iTotalScore = 0;
};

// Building, turning and moving TriPeaks cards; no state is kept.
namespace Klong_TriCard {

using Call = std::function<void()>;

TriCard* CreateCard(int value, bool faceUp);
void CreateCardSpr(TriCard* card);
void SetCardState(TriCard* card, int faceUp);
void SetCardImgPos(eng::Sprite* face, eng::Sprite* suitMark, eng::Sprite* rankMark, eng::Sprite* picture);
// The inverse of the split in CreateCard: suit 2 and rank 11 give 43. rank must fit in four bits.
inline int GetValue(int suit, int rank) { return suit << 4 | rank; }

void AnimDealCard(TriCard* card, const eng::Vec2& target, const Call& midCall, const Call& endCall, bool fast);
void AnimDealCardMove(TriCard* card, float dx, const Call& endCall, bool fast);
void AnimPlayTurnCard(TriCard* card, const Call& midCall, float scale, const Call& endCall, bool fast);
void AnimPlayCard(TriCard* card, const eng::Vec2& target, float scale, const Call& midCall, const Call& endCall,
                  bool fast);
void AnimShowNum(eng::Sprite* sprite, const Call& endCall);

} // namespace Klong_TriCard

} // namespace ns_klong
