#pragma once

#include "games/table_frame/HeadIconReel.h"

namespace ns_snake_chess {

// The search screen's reel: the three sprites of "ScrollHeadNode.csb", cycling through the
// numbered avatar pictures of the snakes sheet at the size the layout gives them.
inline HeadIconReelStyle SnakeHeadIconStyle()
{
    HeadIconReelStyle style;
    style.sheet = "scrollHead/scrollHead.plist";
    style.picture = "scrollHead/tx_move_%d.png";
    style.layout = "ScrollHeadNode.csb";
    return style;
}

// A column needs at least three pictures to wrap through.
class HeadIconColumn : public ::HeadIconColumn {
public:
    static constexpr int kMinFrames = 3;
    static ::HeadIconColumn* create(int size, int count)
    {
        return count < kMinFrames ? nullptr : ::HeadIconColumn::create(size, count, SnakeHeadIconStyle());
    }
};

class HeadIconScroller : public ::HeadIconScroller {
public:
    static ::HeadIconScroller* create(int count, int width, int size, int gap, int frames)
    {
        if (frames < HeadIconColumn::kMinFrames)
            return nullptr;
        return ::HeadIconScroller::create(count, width, size, gap, frames, SnakeHeadIconStyle());
    }
};

} // namespace ns_snake_chess
