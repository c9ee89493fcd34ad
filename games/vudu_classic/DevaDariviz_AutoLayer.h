#pragma once

#include "games/vudu_common/VuduAutoPlayCover.h"

namespace ns_vudu_classic {

// The mask shown while the own seat plays automatically; a click anywhere ends it.
class DevaDariviz_AutoLayer : public ns_vudu_common::VuduAutoPlayCover {
public:
    static constexpr const char* kName = "DevaDariviz_AutoLayer";

    DevaDariviz_AutoLayer();
    static DevaDariviz_AutoLayer* create();

    const char* GetLogClassName() const override { return "DevaDariviz_AutoLayer"; }
};

} // namespace ns_vudu_classic
