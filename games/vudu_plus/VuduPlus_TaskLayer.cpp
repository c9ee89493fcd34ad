/*
 * Fixes the shared task bars to one constant style that carries this layer's two animation codes,
 * and hands out autoreleased layers that need a parent to keep them.
 */
#include "games/vudu_plus/VuduPlus_TaskLayer.h"

namespace ns_vudu_plus {

namespace {

constexpr ns_vudu_common::VuduTaskBars::Style kStyle{0, -100, VuduPlus_TaskLayer::kAniTaskShow,
                                                     VuduPlus_TaskLayer::kAniTaskComplete, 3};

} // namespace

VuduPlus_TaskLayer::VuduPlus_TaskLayer() : VuduTaskBars(kStyle) {}

VuduPlus_TaskLayer* VuduPlus_TaskLayer::create()
{
    auto* layer = new VuduPlus_TaskLayer();
    layer->autorelease();
    return layer;
}

} // namespace ns_vudu_plus
