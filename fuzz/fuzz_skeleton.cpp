// Skeleton documents: reading, then posing the skeleton by every animation read.
#include <memory>
#include <string>

#include "engine/spine/Animation.h"
#include "engine/spine/Skeleton.h"
#include "engine/spine/SkeletonData.h"
#include "engine/spine/SkeletonReader.h"
#include "fuzz/support/FuzzSupport.h"

// The whole input is taken as the document, and no result is checked here, so an input fails only
// by crashing or stopping the run.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    eng::spine::JsonReader reader(0.5f);
    std::unique_ptr<eng::spine::SkeletonData> skeletonData(reader.readSkeletonData(fuzz::text(data, size), "fuzz"));
    if (!skeletonData)
        return 0;
    eng::spine::Skeleton skeleton(*skeletonData);
    for (const auto& animation : skeletonData->getAnimations()) {
        // For an animation lasting 0.1, 0.25 lies past its end and the last step goes back in
        // time.
        for (float time : {0.0f, 0.25f, animation->getDuration()}) {
            animation->apply(skeleton, time);
            skeleton.updateWorldTransform();
        }
        // Keeps the last pose of one animation from carrying over into the next.
        skeleton.setToSetupPose();
    }
    return 0;
}
