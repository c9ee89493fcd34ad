#pragma once

#include <functional>
#include <string>

#include "framework/VexaPropConf.h"

namespace eng {
class Node;
namespace spine {
class SkeletonAnimation;
}
} // namespace eng

// What BaseFunc asks of the OS bridge and of the app-logic and sound helpers. Each slot is
// empty until its owner fills it: versions read as "", nothing vibrates, the environment is
// unknown (-1) and the vibration switch is off.
struct BaseFuncServices {
    // OS bridge: the app's version text, the Android version text, vibrate for milliseconds.
    std::function<std::string()> getAPKVersion;
    std::function<std::string()> getOsVersion;
    std::function<void(int)> vibrator;
    // App logic: 1 release, 0 test.
    std::function<int()> getEnv;
    // Sound settings: the player's vibration switch (1 on).
    std::function<int()> getVibrationSwitch;
    // Scene base: the node the blocking overlay goes on. Empty: the engine's running scene.
    std::function<eng::Node*()> getSceneNode;
    // Configuration model: a prop's catalogue record. Empty: the default record.
    std::function<VexaPropConf(int propId)> getPropConf;
    // User model: the player's record of a prop, and the VIP level. Empty: an empty record, 0.
    std::function<VexaPropInfo(int propId)> getUserPropInfo;
    std::function<int()> getUserVipLevel;
    // Scene layer: an animation from a binary skeleton and its atlas, removing itself after its
    // first completion when asked (SkeletonAnimationExtends). Empty: the engine's animation node.
    std::function<eng::spine::SkeletonAnimation*(const std::string& skeleton, const std::string& atlas, float scale,
                                                 bool autoRemove)>
        createBinarySkeleton;
};
