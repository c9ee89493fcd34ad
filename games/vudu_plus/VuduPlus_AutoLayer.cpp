#include "games/vudu_plus/VuduPlus_AutoLayer.h"

namespace ns_vudu_plus {

// Unlike the classic cover, this one enters with the pop-up's sound and fade.
VuduPlus_AutoLayer::VuduPlus_AutoLayer() : VuduAutoPlayCover(kName, true) { m_bAnimated = true; }

VuduPlus_AutoLayer* VuduPlus_AutoLayer::create()
{
    auto* layer = new VuduPlus_AutoLayer();
    layer->autorelease();
    return layer;
}

} // namespace ns_vudu_plus
