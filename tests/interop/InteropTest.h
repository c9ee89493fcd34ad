#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "Peers.h"
#include "engine/network/SslTrust.h"
#include "support/TestCertificates.h"

namespace interop {

// Bytes of every value 0..255 in an order that repeats only every 251 * 256 bytes, so that a
// shifted, cut or doubled run never compares equal.
inline std::string patternBytes(std::size_t size, unsigned seed = 1)
{
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 7 + i / 251 + seed) & 0xff);
    return bytes;
}

// Equal bytes; else the sizes and the first offset that differs (long bodies print badly).
inline ::testing::AssertionResult sameBytes(const std::string& actual, const std::string& expected)
{
    if (actual == expected)
        return ::testing::AssertionSuccess();
    std::size_t at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at])
        ++at;
    return ::testing::AssertionFailure() << actual.size() << " bytes instead of " << expected.size()
                                         << ", first difference at " << at;
}

// An address form of nginx's files: a listener and the host written in the address.
struct Site {
    const char* name;
    std::size_t listener;
    const char* host;
};

inline std::string siteUrl(const Nginx& nginx, const Site& site, const std::string& path)
{
    return nginx.url(path, site.listener, site.host);
}

// Every HTTP client trusts the test CA (one process-wide setting) while this lives.
struct TrustTestCa {
    TrustTestCa() { eng::setDefaultSslCaFile(eng::test::testCertificates().caFile); }
    ~TrustTestCa() { eng::setDefaultSslCaFile(""); }
    TrustTestCa(const TrustTestCa&) = delete;
    TrustTestCa& operator=(const TrustTestCa&) = delete;
};

// Starts nginx with the test certificates (see TestListener) or skips the test.
#define INTEROP_START_NGINX(nginx)                                                                  \
    do {                                                                                            \
        INTEROP_NEED(::interop::Nginx::missing());                                                  \
        (nginx) = std::make_unique<::interop::Nginx>(::interop::testIdentities());                  \
        ASSERT_TRUE((nginx)->start()) << "nginx did not start:\n" << (nginx)->output();             \
    } while (0)

} // namespace interop
