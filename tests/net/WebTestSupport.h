#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/Host.h"
#include "engine/network/HttpClient.h"
#include "framework/TKKeys.h"
#include "net/NetWebServices.h"
#include "net/TKHttpClient.h"
#include "net/TKHttpStream.h"
#include "net/TKWebClient.h"

namespace nettest {

// Clean name resolution, keys, seams and web client around every test; HTTP DNS off.
class WebFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        TKHttpClient::ResetNameResolution();
        TKHttpClient::SetDPlus(0);
        NetWebKeys::ResetOverrides();
        NetWebServices::Reset();
    }

    void TearDown() override
    {
        TKWebClient::destroyInstance();
        TKWebClient::ResetFailover();
        TKHttpClient::ResetNameResolution();
        NetWebKeys::ResetOverrides();
        NetWebServices::Reset();
        TKHttpStream::SetCaFile("");
        TKKeys::destroyInstance();
    }

    // Seconds of the test clock.
    void setWall(double seconds) { host.setWall(seconds); }

    eng::test::Host host;
};

inline std::string okHead(const std::string& extra = "")
{
    return "HTTP/1.0 200 OK\r\n" + extra + "\r\n";
}

} // namespace nettest
