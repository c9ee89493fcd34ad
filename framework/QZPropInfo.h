#pragma once

#include <cstdint>

// One reward item of the web API's reward lists: item id, amount and an extra value.
struct QZPropInfo {
    int32_t m_iPropId = 0;
    int64_t m_lPropNum = 0;
    int32_t m_iExtValue = 0;
};
