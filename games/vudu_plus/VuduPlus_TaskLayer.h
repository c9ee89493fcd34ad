#pragma once

#include "games/vudu_common/VuduTaskBars.h"

namespace ns_vudu_plus {

using ns_vudu_common::OneTaskMsg;

// The task bars of a Vudu plus match: the match task and the long (or daily) task at the top
// right of the table, with their rewards, progress, done ticks and the daily collect button.
class VuduPlus_TaskLayer : public ns_vudu_common::VuduTaskBars {
public:
    // Reported when the entry animation of a new task has ended.
    static constexpr int kAniTaskShow = 16;
    // Reported when a reported done tick has ended.
    static constexpr int kAniTaskComplete = 17;

    VuduPlus_TaskLayer();
    static VuduPlus_TaskLayer* create();

    const char* GetLogClassName() const override { return "VuduPlus_TaskLayer"; }
};

} // namespace ns_vudu_plus
