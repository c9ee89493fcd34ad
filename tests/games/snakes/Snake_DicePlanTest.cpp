/*
 * Checks how a list of map events becomes a dice plan: the restriction on the dice, the two delays
 * and the events left for later. A table of event types is run through SnakeDicePlan::Of, with no
 * scene or clock.
 */
#include <gtest/gtest.h>

#include <vector>

#include "games/snakes/Snake_DicePlan.h"

using ns_snake_chess::SnakeDicePlan;
using ns_snake_chess::SnakeMapEvent;

namespace {

SnakeMapEvent Event(int type, int id = 0)
{
    SnakeMapEvent e;
    e.cType = static_cast<int8_t>(type);
    e.id = static_cast<int8_t>(id);
    return e;
}

// (22, 18) alone is no dice prop; (22, 18, walk) is one, and the walk alone is queued.
TEST(SnakeDicePlanTest, DicePropDelaysTheDiceAndTheMove)
{
    struct Case {
        std::vector<int> types;
        bool own;
        int restriction;
        double diceDelay;
        double moveDelay;
        std::size_t queued;
    } cases[] = {
        {{22, 18}, true, 0, 0.0, 1.0, 2},
        {{22, 18, 21}, true, 18, 1.0, 2.0, 1},
        {{22, 19, 21}, false, 19, 1.0, 2.35, 1},
        {{21}, false, 0, 0.0, 1.35, 1},
        {{}, true, 0, 0.0, 1.0, 0},
        {{22, 8, 21}, true, 0, 0.0, 1.0, 3},
    };
    for (const Case& c : cases) {
        std::vector<SnakeMapEvent> events;
        for (int type : c.types)
            events.push_back(Event(type, 3));
        const SnakeDicePlan plan = SnakeDicePlan::Of(events, c.own);
        EXPECT_EQ(plan.restriction, c.restriction) << c.types.size();
        EXPECT_DOUBLE_EQ(plan.diceDelay, c.diceDelay) << c.types.size();
        EXPECT_DOUBLE_EQ(plan.moveDelay, c.moveDelay) << c.types.size();
        ASSERT_EQ(plan.queued.size(), c.queued) << c.types.size();
        if (c.restriction) {
            // The prop's two events are consumed and the walk remains.
            EXPECT_EQ(plan.queued[0].cType, 21);
        }
    }
}

} // namespace
