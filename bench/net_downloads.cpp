// Resource downloads from a loopback server: a pack update (300 files, 64 MB, one zip) and an
// all-current check, each next to the command-line tools doing the same work.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/sendfile.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <minizip/zip.h>

#include "engine/2d/Director.h"
#include "engine/2d/Scheduler.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "framework/TKCommonFunc.h"
#include "framework/TKGameLayer.h"
#include "net/TKFileDowndloader.h"

namespace {

constexpr int kFiles = 300;
constexpr int64_t kTotalBytes = 64ll * 1024 * 1024;
constexpr int kZipEntries = 16;
constexpr int kRuns = 5;

// Minimal HTTP/1.0 file server: one thread per connection, whole files with Content-Length.
class FileServer {
public:
    explicit FileServer(std::string root) : m_root(std::move(root)) {}
    ~FileServer()
    {
        m_stop = true;
        ::shutdown(m_listen, SHUT_RDWR);
        ::close(m_listen);
        if (m_thread.joinable())
            m_thread.join();
    }
    bool start()
    {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        int on = 1;
        ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof(address);
        if (::bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
            ::listen(m_listen, 64) != 0 || ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            return false;
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { acceptLoop(); });
        return true;
    }
    std::string url(const std::string& path) const
    {
        return "http://127.0.0.1:" + std::to_string(m_port) + "/" + path;
    }

private:
    void acceptLoop()
    {
        while (!m_stop) {
            const int fd = ::accept(m_listen, nullptr, nullptr);
            if (fd < 0)
                continue;
            std::thread([this, fd] { serve(fd); }).detach();
        }
    }
    void serve(int fd)
    {
        std::string request;
        char buffer[4096];
        while (request.find("\r\n\r\n") == std::string::npos) {
            const ssize_t got = ::recv(fd, buffer, sizeof(buffer), 0);
            if (got <= 0)
                break;
            request.append(buffer, static_cast<std::size_t>(got));
        }
        const std::size_t start = request.find(' ');
        const std::size_t end = request.find(' ', start + 1);
        std::string path = start == std::string::npos ? "" : request.substr(start + 2, end - start - 2);
        path = path.substr(0, path.find('?'));
        const int file = ::open((m_root + path).c_str(), O_RDONLY);
        struct stat info;
        if (file < 0 || ::fstat(file, &info) != 0) {
            const std::string head = "HTTP/1.0 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
            ::send(fd, head.data(), head.size(), MSG_NOSIGNAL);
        } else {
            const std::string head = "HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(info.st_size) +
                                     "\r\nConnection: close\r\n\r\n";
            ::send(fd, head.data(), head.size(), MSG_NOSIGNAL);
            off_t offset = 0;
            while (offset < info.st_size && ::sendfile(fd, file, &offset, static_cast<std::size_t>(info.st_size - offset)) > 0) {
            }
        }
        if (file >= 0)
            ::close(file);
        ::shutdown(fd, SHUT_WR);
        while (::recv(fd, buffer, sizeof(buffer), 0) > 0) {
        }
        ::close(fd);
    }

    std::string m_root;
    int m_listen = -1;
    uint16_t m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

class DoneLayer : public TKGameLayer {
public:
    bool done = false;
    int error = 0;
    void CallBackVerAllDownOK(char*) override { done = true; }
    void CallBackDownloadError(char* name, int code) override
    {
        std::fprintf(stderr, "download error %s %d\n", name, code);
        error = code;
    }
};

uint64_t g_seed = 88172645463325252ull;
std::string randomBytes(std::size_t size, bool text)
{
    std::string out(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        g_seed ^= g_seed << 13;
        g_seed ^= g_seed >> 7;
        g_seed ^= g_seed << 17;
        out[i] = text ? static_cast<char>('a' + (g_seed % 8)) : static_cast<char>(g_seed);
    }
    return out;
}

void writeFile(const std::string& path, const std::string& data)
{
    CheckLocalDir(path);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << data;
}

struct Pack {
    std::vector<std::string> names;
    std::string versionFile; // "path md5" lines
    std::string md5sumList;  // md5sum -c format
};

// 299 files and one zip, 64 MB in all, written under root in two versions (new and old).
Pack makePack(const std::string& root, const std::string& oldRoot)
{
    Pack pack;
    const int64_t zipBytes = 8ll * 1024 * 1024;
    const int64_t perFile = (kTotalBytes - zipBytes) / (kFiles - 1);
    for (int i = 0; i < kFiles - 1; ++i) {
        const std::string name = "d" + std::to_string(i % 10) + "/f" + std::to_string(i) + ".bin";
        const std::size_t size = static_cast<std::size_t>(perFile / 2 + (perFile * (i % 7)) / 6);
        const std::string data = randomBytes(size, false);
        writeFile(root + name, data);
        writeFile(oldRoot + name, randomBytes(size, false));
        pack.names.push_back(name);
        pack.versionFile += name + " " + MakeMD5(data) + "\n";
        pack.md5sumList += MakeMD5(data) + "  " + name + "\n";
    }
    const std::string zipName = "pack.zip";
    CheckLocalDir(root + zipName);
    zipFile zip = zipOpen((root + zipName).c_str(), APPEND_STATUS_CREATE);
    for (int i = 0; i < kZipEntries; ++i) {
        zip_fileinfo info = {};
        const std::string entry = "z" + std::to_string(i % 4) + "/e" + std::to_string(i) + ".dat";
        zipOpenNewFileInZip(zip, entry.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 6);
        const std::string data = randomBytes(static_cast<std::size_t>(zipBytes / kZipEntries), false);
        zipWriteInFileInZip(zip, data.data(), static_cast<unsigned>(data.size()));
        zipCloseFileInZip(zip);
    }
    zipClose(zip, nullptr);
    std::ifstream in(root + zipName, std::ios::binary);
    const std::string zipData((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    writeFile(oldRoot + zipName, randomBytes(zipData.size(), false));
    pack.names.push_back(zipName);
    pack.versionFile += zipName + " " + MakeMD5(zipData) + "\n";
    pack.md5sumList += MakeMD5(zipData) + "  " + zipName + "\n";
    writeFile(root + "ver.txt", pack.versionFile);
    return pack;
}

double seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

int run(const std::string& command)
{
    return std::system(command.c_str());
}

// The downloader's resource update into `local`, pumped until every file is present.
double downloaderUpdate(const FileServer& server, const std::string& local, bool unzip)
{
    TKFileDowndloader* downloader = TKFileDowndloader::shareFileDownloader();
    downloader->SetBakFileUsefullMaxTime(0);
    DoneLayer* layer = new DoneLayer();
    std::string address = server.url("ver.txt");
    std::string folder = local;
    std::string unzipFolder = local + "unz/";
    eng::Scheduler* scheduler = eng::Director::getInstance()->getScheduler();
    const auto start = std::chrono::steady_clock::now();
    downloader->ResourceUpdate(&address[0], &folder[0], layer, unzip, &unzipFolder[0], false);
    while (!layer->done && layer->error == 0)
        scheduler->update(0.0f);
    const double elapsed = seconds(start);
    layer->release();
    return elapsed;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main()
{
    eng::Clock::getInstance().setMode(eng::Clock::Mode::Live);
    char pattern[] = "/tmp/net_downloads_XXXXXX";
    const std::string base = std::string(::mkdtemp(pattern)) + "/";
    const std::string root = base + "server/";
    const std::string oldRoot = base + "old/";
    std::printf("building the pack in %s ...\n", base.c_str());
    const Pack pack = makePack(root, oldRoot);
    writeFile(base + "list.md5", pack.md5sumList);
    std::string curlConfig;
    FileServer server(root);
    if (!server.start())
        return 1;
    for (const std::string& name : pack.names)
        curlConfig += "url = \"" + server.url(name) + "\"\noutput = \"" + name + "\"\n";
    writeFile(base + "curl.conf", curlConfig);

    const std::string local = base + "local/";
    const std::string tools = base + "tools/";
    auto resetFolder = [&](const std::string& folder) {
        run("rm -rf '" + folder + "' && cp -r '" + oldRoot + "' '" + folder + "'");
    };

    std::vector<double> ours, theirs, oursCheck, theirsCheck;
    for (int i = 0; i < kRuns; ++i) {
        resetFolder(local);
        ours.push_back(downloaderUpdate(server, local, true));
        oursCheck.push_back(downloaderUpdate(server, local, false));

        resetFolder(tools);
        auto start = std::chrono::steady_clock::now();
        run("cd '" + tools + "' && curl -s -o ver.txt '" + server.url("ver.txt") + "' && (md5sum -c --quiet '" +
            base + "list.md5' > /dev/null 2>&1; true) && curl -s --create-dirs -K '" + base +
            "curl.conf' && unzip -o -q pack.zip -d unz");
        theirs.push_back(seconds(start));
        start = std::chrono::steady_clock::now();
        run("cd '" + tools + "' && md5sum -c --quiet '" + base + "list.md5'");
        theirsCheck.push_back(seconds(start));
    }
    TKFileDowndloader::destroyInstance();

    const bool same = run("diff -r -q '" + local + "' '" + tools + "' -x ver.txt > /dev/null") == 0;
    const double update = median(ours), updateTools = median(theirs);
    const double check = median(oursCheck), checkTools = median(theirsCheck);
    std::printf("pack update (300 files, 64 MB, 1 zip of %d entries), median of %d runs:\n", kZipEntries, kRuns);
    std::printf("  TKFileDowndloader          %.3f s\n", update);
    std::printf("  curl + md5sum + unzip      %.3f s\n", updateTools);
    std::printf("  ratio                      %.2f (goal <= 1.10)\n", update / updateTools);
    std::printf("all-current check (300 files, 64 MB), median of %d runs:\n", kRuns);
    std::printf("  TKFileDowndloader          %.3f s\n", check);
    std::printf("  md5sum -c                  %.3f s\n", checkTools);
    std::printf("  ratio                      %.2f (goal <= 1.10)\n", check / checkTools);
    std::printf("results identical: %s\n", same ? "yes" : "NO");
    run("rm -rf '" + base + "'");
    return 0;
}
