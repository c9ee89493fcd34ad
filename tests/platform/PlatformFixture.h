#pragma once

#include <gtest/gtest.h>

#include "platform/CredentialStore.h"
#include "platform/JavaBridge.h"
#include "platform/NativeCallbacks.h"
#include "platform/SimulatedDevice.h"
#include "support/Host.h"

namespace platformtest {

// A host plus a fresh fake Java side, device, callbacks and credential store per test (the
// host drops them at teardown).
class PlatformFixture : public ::testing::Test {
protected:
    static platform::JavaBridge* bridge() { return platform::JavaBridge::getInstance(); }
    static platform::SimulatedDevice* device() { return platform::SimulatedDevice::getInstance(); }

    // A ()String method of CommonSDK, "<lookup failed>" when it is not there.
    static std::string ask(const std::string& method, const char* className = platform::kCommonSdkClass)
    {
        std::string answer;
        if (!bridge()->callStaticString(className, method, platform::sig::kNoArgString, {}, answer))
            return "<lookup failed>";
        return answer;
    }

    eng::test::Host host;
};

} // namespace platformtest
