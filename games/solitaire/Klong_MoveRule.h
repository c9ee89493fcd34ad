#pragma once

#include "framework/TKGameLayer.h"

namespace ns_klong {

class Klong_OneCard;

// The Klondike move rules (no state): a layer made on first use, never shown, kept for the process.
class Klong_MoveRule : public TKGameLayer {
public:
    static Klong_MoveRule* GetInstance();

    bool IfCanBeMovedToCol(const Klong_OneCard* card, const Klong_OneCard* target) const;
    bool IfCanBeMovedToAimCardArea(const Klong_OneCard* card, const Klong_OneCard* top) const;
    bool IfCardIsA(const Klong_OneCard* card) const;
    bool IfCardIsK(const Klong_OneCard* card) const;
    bool IfCanBeMovedToColValue(int value, int target) const;
    bool IfCanBeMovedToAimCardAreaValue(int value, int top) const;
    bool IfCardIsAValue(int value) const;
    bool IfCardIsKValue(int value) const;

private:
    Klong_MoveRule() : TKGameLayer(nullptr) {}
};

} // namespace ns_klong
