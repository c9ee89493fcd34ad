#pragma once

#include <string>

namespace eng::test {

// A test CA and two server certificates it signed, made with the openssl command once per
// process in a temporary folder (removed at exit). Paths of PEM files.
struct TestCertificates {
    std::string folder;
    std::string caFile;         // CA certificate (the bundle to trust)
    std::string localhostCert;  // DNS "localhost", IPs 127.0.0.1 and ::1
    std::string localhostKey;
    std::string otherCert;      // DNS "other.test" only (no IP address)
    std::string otherKey;
    std::string ipOnlyCert;     // IP 127.0.0.1 only
    std::string ipOnlyKey;
};

// Throws std::runtime_error when openssl fails.
const TestCertificates& testCertificates();

} // namespace eng::test
