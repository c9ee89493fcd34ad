#include "support/TestCertificates.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <stdexcept>

namespace eng::test {

namespace {

void writeFile(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

void run(const std::string& command)
{
    if (std::system((command + " >/dev/null 2>&1").c_str()) != 0)
        throw std::runtime_error("openssl failed: " + command);
}

std::string config(const std::string& commonName)
{
    return "[req]\ndistinguished_name = dn\nprompt = no\n[dn]\nCN = " + commonName + "\n"
           "[v3_ca]\nbasicConstraints = critical,CA:TRUE\nkeyUsage = critical,keyCertSign,cRLSign\n"
           "subjectKeyIdentifier = hash\n";
}

std::string serverExtensions(const std::string& altNames)
{
    return "[v3_server]\nbasicConstraints = CA:FALSE\nkeyUsage = critical,digitalSignature\n"
           "extendedKeyUsage = serverAuth\nsubjectKeyIdentifier = hash\n"
           "authorityKeyIdentifier = keyid\nsubjectAltName = " + altNames + "\n";
}

const char* kNewKey = " -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes";

void makeServer(const std::string& dir, const std::string& name, const std::string& altNames, int serial)
{
    const std::string base = dir + name;
    writeFile(base + ".cnf", config(name));
    writeFile(base + ".ext", serverExtensions(altNames));
    run("openssl req -new -config '" + base + ".cnf'" + kNewKey + " -keyout '" + base + ".key' -out '"
        + base + ".csr'");
    run("openssl x509 -req -in '" + base + ".csr' -CA '" + dir + "ca.pem' -CAkey '" + dir
        + "ca.key' -set_serial " + std::to_string(serial) + " -days 7 -extfile '" + base
        + ".ext' -extensions v3_server -out '" + base + ".pem'");
}

struct Holder {
    TestCertificates certificates;
    ~Holder()
    {
        if (!certificates.folder.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(certificates.folder, ec);
        }
    }
};

void make(TestCertificates& out)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "ravenmoor-certs-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    const std::string dir = pattern + "/";
    out.folder = dir;
    writeFile(dir + "ca.cnf", config("Ravenmoor Test CA"));
    run("openssl req -x509 -config '" + dir + "ca.cnf' -extensions v3_ca" + kNewKey + " -keyout '" + dir
        + "ca.key' -out '" + dir + "ca.pem' -days 7");
    makeServer(dir, "localhost", "DNS:localhost,IP:127.0.0.1,IP:::1", 1001);
    makeServer(dir, "other.test", "DNS:other.test", 1002);
    makeServer(dir, "ip-only", "IP:127.0.0.1", 1003);
    out.caFile = dir + "ca.pem";
    out.localhostCert = dir + "localhost.pem";
    out.localhostKey = dir + "localhost.key";
    out.otherCert = dir + "other.test.pem";
    out.otherKey = dir + "other.test.key";
    out.ipOnlyCert = dir + "ip-only.pem";
    out.ipOnlyKey = dir + "ip-only.key";
}

} // namespace

const TestCertificates& testCertificates()
{
    static Holder holder;
    static std::once_flag once;
    std::call_once(once, [] { make(holder.certificates); });
    return holder.certificates;
}

} // namespace eng::test
