#pragma once

// Where the spots of each goal size are drawn, for taps at them: on the goal of the screen and on
// a page of the auto-bet window.
#include <cstddef>
#include <vector>

#include "engine/base/Types.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "games/lucky_football/LuckyFootballDoor.h"
#include "support/Host.h"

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

// The door ready for a shot: the football shown with its spots.
inline bool DoorReady(const ns_lucky_football::LuckyFootballDoor* door)
{
    return door && door->GetFootballBtn()->isVisible() && !door->GetShootBtns().empty() &&
           door->GetShootBtns()[0]->isVisible();
}

// A person's shot: the football tapped, then the spot pressed and released where the goal of
// `mode` draws it. False when another node takes either tap or the spot has no button.
inline bool TapShot(eng::test::Host& host, ns_lucky_football::LuckyFootballDoor* door, int mode, int spot)
{
    if (!door || !host.tapOn(door->GetFootballBtn()))
        return false;
    host.stepSeconds(0.1);
    if (spot < 0 || static_cast<std::size_t>(spot) >= door->GetShootBtns().size())
        return false;
    const eng::Vec2 point = door->GetAllShootImg()->convertToWorldSpace(GoalSpot(mode, spot));
    return host.tapAt(point, door->GetShootBtns()[static_cast<std::size_t>(spot)]);
}

// A spot of a page of the auto-bet window in the page's goal picture (origin lower left).
inline eng::Vec2 PageSpot(int mode, int spot)
{
    const int columns = 6 - mode;
    return eng::Vec2(89.0f * static_cast<float>(spot % columns) + 54.0f,
                     179.0f - 68.0f * static_cast<float>(spot / columns));
}

} // namespace footballspots
