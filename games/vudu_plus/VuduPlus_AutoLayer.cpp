#include "games/vudu_plus/VuduPlus_AutoLayer.h"

namespace ns_vudu_plus {

VuduPlus_AutoLayer::VuduPlus_AutoLayer() : VuduAutoPlayCover(kName, true) {}

VuduPlus_AutoLayer* VuduPlus_AutoLayer::create()
{
    auto* layer = new VuduPlus_AutoLayer();
    layer->autorelease();
    return layer;
}

} // namespace ns_vudu_plus
