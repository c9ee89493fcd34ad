/*
 * Writes the configuration and command lines for nginx, tinyproxy and microsocks on loopback
 * ports, and reads nginx's access log back for the tests. Each start() hands launch() a callback
 * that receives the ports and returns the argument list; configuration files are written inside it
 * because the ports are known only there. Port order ties the nginx parts together: config() gives
 * port i the identity i - 1, and url() picks scheme and port by the same index. The log format in
 * config() and the parsing in accessLog() must change together, since logged() and waitForLogged()
 * build on them.
 */
#include "Peers.h"

#include <unistd.h>

#include <sstream>

#include "support/FileFixtures.h"
#include "support/TestCertificates.h"

namespace interop {

namespace {

// Both missing() and config() use this path, so the module that is checked is the one nginx loads.
const char* const kEchoModule = "/usr/lib/nginx/modules/ngx_http_echo_module.so";

bool isReadable(const std::string& path)
{
    return ::access(path.c_str(), R_OK) == 0;
}

// Empty fields in the middle are kept, but a trailing separator adds none: "a||b" gives three
// parts, "a|" gives one, and empty text gives none.
std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator))
        parts.push_back(part);
    return parts;
}

// ssi_types * extends SSI from HTML to the .txt files, and SSI processing is what removes their
// Content-Length. Without absolute_redirect off, nginx would turn a Location starting with "/"
// into a full address. For /files/target.txt.moved the last pattern captures "target.txt" as $2,
// which becomes the whole Location.
const char* const kLocations = R"(
        location = /echo { echo_read_request_body; echo_request_body; }
        location /ssi/ { ssi on; ssi_types *; }
        location = /host { default_type text/plain; return 200 "$http_host"; }
        location ~ ^/go/url(/.*)$ { return 302 $scheme://$host:$server_port$1; }
        location ~ ^/go/path(/.*)$ { absolute_redirect off; return 302 $1; }
        location ~ ^/(.*/)?([^/]+)\.moved$ { absolute_redirect off; return 302 $2; }
)";

} // namespace

// ---- nginx ----

Nginx::Nginx(const std::vector<Identity>& tls) : m_tls(tls) {}

std::string Nginx::missing()
{
    const std::string program = missingProgram("nginx");
    if (!program.empty())
        return program;
    return isReadable(kEchoModule) ? "" : std::string("nginx's echo module is not installed (") + kEchoModule + ")";
}

std::string Nginx::config(const std::vector<uint16_t>& ports) const
{
    const std::string dir = folder();
    std::string text = std::string("load_module ") + kEchoModule + ";\nworker_processes 1;\n";
    if (::geteuid() == 0) // the workers keep this user, who can read the private temporary folder
        text += "user " + currentUserName() + " " + currentGroupName() + ";\n";
    // The eight fields of log_format are separated by "|" in the order accessLog() reads them.
    text += "pid " + dir + "nginx.pid;\nerror_log " + dir + "error.log info;\n"
            "events { worker_connections 128; }\nhttp {\n"
            "    default_type application/octet-stream;\n"
            "    types { text/plain txt; text/html html; }\n"
            "    log_format interop '$connection|$connection_requests|$request_method|$request_uri|$status|"
            "$body_bytes_sent|$http_range|$http_host';\n"
            "    access_log " + dir + "access.log interop;\n";
    // nginx's built-in temporary paths may not be writable for the user running the tests, so all
    // five are moved into the private folder.
    for (const char* temp : {"client_body", "proxy", "fastcgi", "uwsgi", "scgi"})
        text += std::string("    ") + temp + "_temp_path " + dir + "temp_" + temp + ";\n";
    text += "    keepalive_timeout 60;\n    keepalive_requests 1000;\n";
    const std::string locations = "        root " + dir + "www;" + kLocations;
    for (std::size_t i = 0; i < ports.size(); ++i) {
        text += "    server {\n        listen 127.0.0.1:" + std::to_string(ports[i]);
        if (i == 0) {
            text += ";\n";
        } else {
            // Listener 0 has no identity, hence the shift by one: ports[3] uses m_tls[2]. There
            // must be no more than m_tls.size() + 1 ports, which is the number start() asks for.
            text += " ssl;\n        ssl_certificate " + m_tls[i - 1].certFile + ";\n        ssl_certificate_key "
                    + m_tls[i - 1].keyFile + ";\n";
        }
        text += locations + "    }\n";
    }
    return text + "}\n";
}

bool Nginx::start()
{
    const std::string program = findProgram("nginx");
    const std::string conf = folder() + "nginx.conf";
    return launch(1 + m_tls.size(), [&](const std::vector<uint16_t>& ports) {
        eng::test::writeText(conf, config(ports));
        // "daemon off;" keeps nginx in the foreground; otherwise the launched process would fork
        // and exit while the server ran on elsewhere.
        return std::vector<std::string>{program, "-p", folder(), "-c", conf, "-g", "daemon off;"};
    });
}

std::string Nginx::url(const std::string& path, std::size_t listener, const std::string& host) const
{
    return std::string(listener == 0 ? "http://" : "https://") + host + ":" + std::to_string(port(listener)) + path;
}

bool Nginx::put(const std::string& relative, const std::string& bytes) const
{
    return eng::test::writeText(fileOnDisk(relative), bytes);
}

std::string Nginx::fileOnDisk(const std::string& relative) const
{
    return folder() + "www/" + relative;
}

std::vector<AccessEntry> Nginx::accessLog() const
{
    std::vector<AccessEntry> entries;
    for (const std::string& line : split(eng::test::readText(folder() + "access.log"), '\n')) {
        const std::vector<std::string> fields = split(line, '|');
        // A line read while nginx is still writing it can be short of fields, and a "|" inside the
        // address gives too many; both are passed over.
        if (fields.size() != 8)
            continue;
        AccessEntry entry;
        entry.connection = std::stol(fields[0]);
        entry.request = std::stol(fields[1]);
        entry.method = fields[2];
        entry.uri = fields[3];
        entry.status = std::stoi(fields[4]);
        entry.bytes = std::stoll(fields[5]);
        entry.range = fields[6];
        entry.host = fields[7];
        entries.push_back(entry);
    }
    return entries;
}

// The address is compared whole, query included, so "/files/a.txt" does not find
// "/files/a.txt?kept=http". Tests use such queries to tell their requests apart.
std::vector<AccessEntry> Nginx::logged(const std::string& method, const std::string& uri) const
{
    std::vector<AccessEntry> found;
    for (const AccessEntry& entry : accessLog()) {
        if (entry.method == method && entry.uri == uri)
            found.push_back(entry);
    }
    return found;
}

// Any method and status will do, and so will an older entry, so the address has to be one not
// requested before.
bool Nginx::waitForLogged(const std::string& uri, double seconds) const
{
    return pollUntil(seconds, [&] {
        for (const AccessEntry& entry : accessLog()) {
            if (entry.uri == uri)
                return true;
        }
        return false;
    });
}

// The order must follow TestListener: the first identity here becomes listener 1, kLocalhostCert.
std::vector<Nginx::Identity> testIdentities()
{
    const eng::test::TestCertificates& certificates = eng::test::testCertificates();
    return {{certificates.localhostCert, certificates.localhostKey},
            {certificates.otherCert, certificates.otherKey},
            {certificates.ipOnlyCert, certificates.ipOnlyKey}};
}

// ---- tinyproxy ----

bool Tinyproxy::start()
{
    const std::string program = findProgram("tinyproxy");
    const std::string conf = folder() + "tinyproxy.conf";
    return launch(1, [&](const std::vector<uint16_t>& ports) {
        // There is no ConnectPort line, which in tinyproxy leaves CONNECT open to every port; the
        // test servers' ports are not known in advance.
        eng::test::writeText(conf, "Port " + std::to_string(ports[0]) + "\nListen 127.0.0.1\nTimeout 60\n"
                                   "User " + currentUserName() + "\nGroup " + currentGroupName() + "\n"
                                   "PidFile \"" + folder() + "tinyproxy.pid\"\n"
                                   "LogFile \"" + folder() + "tinyproxy.log\"\nLogLevel Info\n"
                                   "MaxClients 50\nAllow 127.0.0.1\n");
        return std::vector<std::string>{program, "-d", "-c", conf};
    });
}

// ---- microsocks ----

bool Microsocks::start()
{
    const std::string program = findProgram("microsocks");
    return launch(1, [&](const std::vector<uint16_t>& ports) {
        std::vector<std::string> command = {program, "-i", "127.0.0.1", "-p", std::to_string(ports[0])};
        // A password without a user is ignored, and microsocks then runs without authentication.
        if (!m_user.empty())
            command.insert(command.end(), {"-u", m_user, "-P", m_password});
        return command;
    });
}

} // namespace interop
