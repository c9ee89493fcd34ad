#pragma once

#include <gtest/gtest.h>

#include "support/Host.h"

namespace eng::test {

// A test fixture around a Host: the host lives as long as the test, `scene` is its running scene.
// Without a design size the design is the frame size.
class HostFixture : public ::testing::Test {
protected:
    explicit HostFixture(Size frameSize = {1280, 720}, Size designSize = {0, 0},
                         ResolutionPolicy policy = ResolutionPolicy::SHOW_ALL)
        : host(frameSize, designSize.width > 0 ? designSize : frameSize, policy), scene(host.scene())
    {
    }

    void step(int frames = 1, float dt = 1.0f / 60.0f) { host.step(frames, dt); }

    Host host;
    Scene* scene;
};

} // namespace eng::test
