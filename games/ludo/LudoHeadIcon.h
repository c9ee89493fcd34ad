/*
 * Supplies the ludo head picture to the shared reel classes, so callers in this namespace need not
 * pass a style.
 */
#pragma once

#include "games/table_frame/HeadIconReel.h"

namespace ns_ludo {

// The matching screen's reel: every picture the same head silhouette.
inline HeadIconReelStyle LudoHeadIconStyle()
{
    HeadIconReelStyle style;
    style.picture = "ludo_VS_head.png";
    return style;
}

// Gives the shared create function a ludo default. The object returned is a plain
// ::HeadIconColumn, so members added here would not be in it.
class HeadIconColumn : public ::HeadIconColumn {
public:
    static ::HeadIconColumn* create(int spacing, int names)
    {
        return ::HeadIconColumn::create(spacing, names, LudoHeadIconStyle());
    }
};

class HeadIconScroller : public ::HeadIconScroller {
public:
    static ::HeadIconScroller* create(int columns, int width, int spacing, int gap, int names)
    {
        return ::HeadIconScroller::create(columns, width, spacing, gap, names, LudoHeadIconStyle());
    }
};

} // namespace ns_ludo
