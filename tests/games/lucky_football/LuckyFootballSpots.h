#pragma once

// Where the spots of each goal size are drawn, for taps at them: on the goal of the screen and on
// a page of the auto-bet window.
#include <cstddef>
#include <vector>

#include "engine/base/Types.h"

namespace footballspots {

// The centres of a goal's columns (left to right) and rows (top to bottom) in the image that
// holds its spot buttons, by mode.
struct SpotGrid {
    std::vector<float> xs;
    std::vector<float> ys;
};
inline const SpotGrid& GoalGrid(int mode)
{
    static const SpotGrid grids[] = {
        {{-351, -211, -71, 69, 209, 349}, {297, 180, 63}},
        {{-302.5f, -152.5f, -2.5f, 147.5f, 297.5f}, {283, 173, 63}},
        {{-221, -74, 73, 220}, {268, 162, 56}},
    };
    return grids[mode];
}

// A spot of the goal in the image that holds the spot buttons (mode 0 to 2).
inline eng::Vec2 GoalSpot(int mode, int spot)
{
    const SpotGrid& grid = GoalGrid(mode);
    const std::size_t columns = grid.xs.size();
    const std::size_t at = static_cast<std::size_t>(spot);
    return eng::Vec2(grid.xs[at % columns], grid.ys[at / columns]);
}

// A spot of a page of the auto-bet window in the page's goal picture (origin lower left).
inline eng::Vec2 PageSpot(int mode, int spot)
{
    const int columns = 6 - mode;
    return eng::Vec2(89.0f * static_cast<float>(spot % columns) + 54.0f,
                     179.0f - 68.0f * static_cast<float>(spot / columns));
}

} // namespace footballspots
