#pragma once

#include "games/table_frame/HeadIconReel.h"

namespace ns_battle_ship {

// The match screen's reel: the numbered avatar pictures of one sheet, each scaled to a slot.
inline HeadIconReelStyle ChipHeadIconStyle()
{
    HeadIconReelStyle style;
    style.sheet = "reversi_ludo_tx_move.plist";
    style.picture = "reversi_tx_move_%d.png";
    style.scaleToSpacing = true;
    return style;
}

// A column needs at least three pictures to wrap through.
class HeadIconColumn : public ::HeadIconColumn {
public:
    static constexpr int kMinFrames = 3;
    static ::HeadIconColumn* create(int size, int count)
    {
        return count < kMinFrames ? nullptr : ::HeadIconColumn::create(size, count, ChipHeadIconStyle());
    }
};

class HeadIconScroller : public ::HeadIconScroller {
public:
    static ::HeadIconScroller* create(int count, int width, int size, int gap, int frames)
    {
        if (frames < HeadIconColumn::kMinFrames)
            return nullptr;
        return ::HeadIconScroller::create(count, width, size, gap, frames, ChipHeadIconStyle());
    }
};

} // namespace ns_battle_ship
