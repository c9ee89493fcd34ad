/*
 * Binds the shared head-icon reel to this game's picture style, so that callers in this namespace
 * pass only the layout numbers.
 */
#pragma once

#include "games/table_frame/HeadIconReel.h"

namespace ns_mancala {

// The matching screen's reel: pictures "CKK_tx_move_%d.png" of their own sheet.
inline HeadIconReelStyle MancalaHeadIconStyle()
{
    HeadIconReelStyle style;
    style.sheet = "CKK_tx_move.plist";
    style.picture = "CKK_tx_move_%d.png";
    return style;
}

class HeadIconColumn : public ::HeadIconColumn {
public:
    // Hides the base create and returns the base type; the leading :: is needed because the plain
    // name means this class here.
    static ::HeadIconColumn* create(int spacing, int names)
    {
        return ::HeadIconColumn::create(spacing, names, MancalaHeadIconStyle());
    }
};

class HeadIconScroller : public ::HeadIconScroller {
public:
    static ::HeadIconScroller* create(int columns, int width, int spacing, int gap, int names)
    {
        return ::HeadIconScroller::create(columns, width, spacing, gap, names, MancalaHeadIconStyle());
    }
};

} // namespace ns_mancala
