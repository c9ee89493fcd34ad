#pragma once

#include "games/vudu_common/VuduAutoPlayCover.h"

namespace ns_vudu_plus {

// The dimmed cover shown while the server plays for the own seat; a tap anywhere ends it.
class VuduPlus_AutoLayer : public ns_vudu_common::VuduAutoPlayCover {
public:
    static constexpr const char* kName = "VuduPlus_AutoLayer";

    VuduPlus_AutoLayer();
    static VuduPlus_AutoLayer* create();

    const char* GetLogClassName() const override { return "VuduPlus_AutoLayer"; }
};

} // namespace ns_vudu_plus
