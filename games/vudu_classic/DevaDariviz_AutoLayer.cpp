/*
 * Builds the auto-play cover under its own name; create returns it autoreleased, so the caller
 * must add or retain it.
 */
#include "games/vudu_classic/DevaDariviz_AutoLayer.h"

namespace ns_vudu_classic {

DevaDariviz_AutoLayer::DevaDariviz_AutoLayer() : VuduAutoPlayCover(kName, false) {}

DevaDariviz_AutoLayer* DevaDariviz_AutoLayer::create()
{
    auto* layer = new DevaDariviz_AutoLayer();
    layer->autorelease();
    return layer;
}

} // namespace ns_vudu_classic
