#pragma once

#include <string>
#include <vector>

#include "support/HttpTestServer.h"

namespace eng::test {

// Loopback resource server: the packs the app downloads, each a folder with its "files.dat"
// list (one line per file: the path, a blank and the file's MD5 in hex) and the files it lists,
// served at "<folder>/files.dat" and "<folder>/<path>".
class ResourceServer {
public:
    struct File {
        std::string path;
        std::string bytes;
    };

    // "http://127.0.0.1:<port>", the "resource_url" the app is given.
    std::string baseUrl() const { return m_http.baseUrl(); }
    void servePack(const std::string& folder, const std::vector<File>& files);
    // One file outside a pack (a picture the app fetches by its address).
    void serveFile(const std::string& path, const std::string& bytes);
    // The address of a served path.
    std::string url(const std::string& path) const { return m_http.url(path); }

    // The "files.dat" text of a pack.
    static std::string FilesList(const std::vector<File>& files);
    // The paths asked for so far, in order.
    std::vector<std::string> requestedPaths() const;
    HttpTestServer& http() { return m_http; }

private:
    HttpTestServer m_http;
};

} // namespace eng::test
