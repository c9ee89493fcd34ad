// Layout documents: the node tree, its timeline and the sheets it names.
#include <string>

#include "engine/2d/Node.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/Timeline.h"
#include "fuzz/support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::setUp();
    const std::string name = "interfaces/FuzzLayer.csb";
    fuzz::writeInput(name, data, size);
    eng::LayoutLoader::destroyInstance();
    eng::LayoutLoader::getLayoutSheets(name);
    eng::Node* root = eng::LayoutLoader::createNode(name);
    eng::Timeline* timeline = eng::LayoutLoader::createTimeline(name);
    if (root && timeline) {
        root->runAction(timeline);
        timeline->gotoFrameAndPlay(0, true);
        timeline->step(1.0f / 60.0f);
        timeline->step(0.5f);
        // The looping timeline would keep its node, and with it the tree, for good.
        root->stopAllActions();
    }
    fuzz::endInput();
    return 0;
}
