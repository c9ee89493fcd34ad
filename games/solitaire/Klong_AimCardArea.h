#pragma once

#include "games/solitaire/Klong_CardBase.h"

namespace ns_klong {

// One foundation: every card at (0, 0), so only the top card shows.
class Klong_AimCardArea : public Klong_CardBase {
public:
    static constexpr int kFullCount = 13;

    explicit Klong_AimCardArea(Klong_MainGame* game) : Klong_CardBase(game) {}
    static Klong_AimCardArea* create(Klong_MainGame* game);

    void onEnter() override;
    void RefreshPosition() override;
    bool IsFull() const { return Count() == kFullCount; }
};

} // namespace ns_klong
