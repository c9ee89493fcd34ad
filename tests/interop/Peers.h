#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ServerProcess.h"

namespace interop {

// One line of nginx's access log.
struct AccessEntry {
    long connection = 0; // nginx's serial number of the connection
    long request = 0;    // the request's number on that connection, from 1
    std::string method;
    std::string uri;     // as requested, query included
    int status = 0;
    long long bytes = 0; // body bytes sent
    std::string range;   // the Range field, "-" without one
    std::string host;    // the Host field, "-" without one
};

// nginx serving a folder on 127.0.0.1: listener 0 plain HTTP, then one HTTPS listener per
// identity. Besides the files it answers
//   /echo              POST: the request body (no Content-Length: the body ends at close)
//   /ssi/...           the file without Content-Length
//   /host              the Host field as received
//   /go/url/PATH       302 to the full address of /PATH on the same listener
//   /go/path/PATH      302 with Location "/PATH"
//   /DIR/NAME.moved    302 with Location "NAME" (relative to /DIR/)
// A POST to a file gets 405, a missing file 404.
class Nginx : public ServedProgram {
public:
    struct Identity {
        std::string certFile;
        std::string keyFile;
    };

    explicit Nginx(const std::vector<Identity>& tls = {});

    // "" when nginx and its echo module are installed, else why not.
    static std::string missing();

    bool start();

    // "http://HOST:PORT/..." of a listener; HTTPS listeners give "https://".
    std::string url(const std::string& path, std::size_t listener = 0, const std::string& host = "127.0.0.1") const;
    // Writes a file under the served folder.
    bool put(const std::string& relative, const std::string& bytes) const;
    std::string fileOnDisk(const std::string& relative) const;

    std::vector<AccessEntry> accessLog() const;
    // Entries logged for this method and address.
    std::vector<AccessEntry> logged(const std::string& method, const std::string& uri) const;
    // Waits until an entry for the address is logged. With one worker, entries are written in
    // the order the requests end, so everything sent before it is in the log then.
    bool waitForLogged(const std::string& uri, double seconds = 10.0) const;

private:
    std::string config(const std::vector<uint16_t>& ports) const;
    std::vector<Identity> m_tls;
};

// Listeners of an nginx started with testIdentities(): plain HTTP, then one HTTPS listener per
// certificate of the test CA.
enum TestListener : std::size_t { kPlain = 0, kLocalhostCert = 1, kOtherNameCert = 2, kIpOnlyCert = 3 };
std::vector<Nginx::Identity> testIdentities();

// tinyproxy on 127.0.0.1, any CONNECT port allowed.
class Tinyproxy : public ServedProgram {
public:
    static std::string missing() { return missingProgram("tinyproxy"); }
    bool start();
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port()); }
};

// microsocks on 127.0.0.1, with a user and password when given.
class Microsocks : public ServedProgram {
public:
    Microsocks(const std::string& user = "", const std::string& password = "") : m_user(user), m_password(password) {}
    static std::string missing() { return missingProgram("microsocks"); }
    bool start();

private:
    std::string m_user;
    std::string m_password;
};

} // namespace interop
