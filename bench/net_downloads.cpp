// Resource downloads from a loopback server, each figure the median over rounds of the ratio of
// two runs side by side (which side goes first alternates from round to round):
// - pack update (300 and 3,000 files, 64 MB, one zip among them) against the tools doing the
//   same work with the same parallelism: one libcurl easy handle fetching the files one after
//   another with our receive size, md5sum split over as many processes as we hash with (before
//   the fetch to find the differing files, after it to check the fetched ones), unzip;
// - all-current check against the version file's fetch and md5sum split the same way, a few
//   side-by-side pairs after each round's updates;
// - MD5 per core: one thread of ours over a big buffer against one md5sum over the same bytes.
// Every run's output is checked (files by MD5 against the version file, unpacked trees against
// unzip's tree); a failed or wrong run on either side fails the benchmark (exit code 1). Each
// figure is printed in one line with its goal, whether it is met, and the load average (1 min)
// before and after its runs.
// Extra flags: --runs=N (default 9) rounds, --files=N one pack of N files only.
#include "LoadAverage.h"
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/sendfile.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <curl/curl.h>
#include <minizip/zip.h>

#include "engine/2d/Director.h"
#include "engine/2d/Scheduler.h"
#include "engine/base/Clock.h"
#include "framework/TKCommonFunc.h"
#include "framework/TKGameLayer.h"
#include "net/DownloadCommon.h"
#include "net/IFileDownloader.h"
#include "net/TKFileDowndloader.h"
#include "net/TKHttpClient.h"

namespace {

constexpr int64_t kTotalBytes = 64ll * 1024 * 1024;
constexpr int64_t kZipBytes = 8ll * 1024 * 1024;
constexpr int kZipEntries = 16;
int g_runs = 9; // --runs=N
constexpr int kCheckPairs = 5; // all-current check pairs after each round's updates
constexpr std::size_t kHashBytes = 128u * 1024 * 1024;
constexpr double kRunLimitSeconds = 300.0;
const char kVersionFile[] = "ver.txt";
const char kZipName[] = "pack.zip";

std::string g_base; // removed on every exit

[[noreturn]] void fail(const std::string& why)
{
    std::fflush(stdout);
    std::fprintf(stderr, "net_downloads: FAILED: %s\n", why.c_str());
    if (!g_base.empty())
        if (std::system(("rm -rf '" + g_base + "'").c_str()) != 0)
            std::fprintf(stderr, "net_downloads: could not remove %s\n", g_base.c_str());
    std::_Exit(1);
}

double seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// One figure: ours and theirs by round (seconds, or MB/s for the hashing), the figure the median
// of the per-round ratios.
struct Figure {
    std::vector<double> ours, theirs;
    double loadBefore = 0, loadAfter = 0;
    double ratio() const
    {
        std::vector<double> ratios;
        for (std::size_t i = 0; i < ours.size() && i < theirs.size(); ++i)
            ratios.push_back(ours[i] / theirs[i]);
        return median(ratios);
    }
};

void makeParents(const std::string& path)
{
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
        ::mkdir(path.substr(0, slash).c_str(), 0777);
}

void writeFile(const std::string& path, const std::string& data)
{
    makeParents(path);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << data;
    if (!out)
        fail("cannot write " + path);
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// ---- command-line tools -------------------------------------------------------------------

// Starts a tool in `dir` with its standard output into `outPath`; returns its process id.
pid_t startTool(const std::vector<std::string>& argv, const std::string& dir, const std::string& outPath)
{
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (::chdir(dir.c_str()) != 0 || out < 0 || ::dup2(out, 1) < 0)
            ::_exit(127);
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    if (pid < 0)
        fail("cannot start " + argv[0]);
    return pid;
}

// The tool's exit code; a tool killed by a signal fails the benchmark.
int waitTool(pid_t pid, const std::string& name)
{
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        fail(name + " did not exit normally");
    return WEXITSTATUS(status);
}

void runTool(const std::vector<std::string>& argv, const std::string& dir)
{
    const int code = waitTool(startTool(argv, dir, "/dev/null"), argv[0]);
    if (code != 0)
        fail(argv[0] + " in " + dir + " exited with " + std::to_string(code));
}

// One libcurl easy handle: files one after another, a new connection for each (no keep-alive),
// received in blocks of the downloader's size.
class CurlFetcher {
public:
    explicit CurlFetcher(long receiveBytes) : m_curl(curl_easy_init())
    {
        if (!m_curl)
            fail("curl_easy_init");
        curl_easy_setopt(m_curl, CURLOPT_BUFFERSIZE, receiveBytes);
        curl_easy_setopt(m_curl, CURLOPT_FORBID_REUSE, 1L);
        curl_easy_setopt(m_curl, CURLOPT_WRITEFUNCTION, &CurlFetcher::write);
    }
    ~CurlFetcher() { curl_easy_cleanup(m_curl); }
    CurlFetcher(const CurlFetcher&) = delete;
    CurlFetcher& operator=(const CurlFetcher&) = delete;

    void fetch(const std::string& url, const std::string& path)
    {
        makeParents(path);
        FILE* out = std::fopen(path.c_str(), "wb");
        if (!out)
            fail("curl side cannot open " + path);
        curl_easy_setopt(m_curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(m_curl, CURLOPT_WRITEDATA, out);
        const CURLcode code = curl_easy_perform(m_curl);
        long status = 0;
        curl_easy_getinfo(m_curl, CURLINFO_RESPONSE_CODE, &status);
        const bool closed = std::fclose(out) == 0;
        if (code != CURLE_OK || status != 200 || !closed)
            fail("curl " + url + ": " + curl_easy_strerror(code) + ", status " + std::to_string(status));
    }

private:
    static std::size_t write(char* data, std::size_t size, std::size_t count, void* file)
    {
        return std::fwrite(data, size, count, static_cast<FILE*>(file));
    }
    CURL* m_curl;
};

// ---- the pack -----------------------------------------------------------------------------

uint64_t g_seed = 88172645463325252ull;
std::string randomBytes(std::size_t size)
{
    std::string out(size, '\0');
    for (std::size_t i = 0; i < size; i += 8) {
        g_seed ^= g_seed << 13;
        g_seed ^= g_seed >> 7;
        g_seed ^= g_seed << 17;
        std::memcpy(&out[i], &g_seed, std::min<std::size_t>(8, size - i));
    }
    return out;
}

struct PackFile {
    std::string name;
    std::string md5;
    int64_t size = 0;
};

// One pack under `dir`: the server's tree, an old tree with different bytes under every name,
// the md5sum list of the new files and unzip's tree of the zip.
struct Pack {
    int files = 0;
    std::string dir, server, old, md5List, refUnzip;
    std::vector<PackFile> entries; // in version file order
};

std::string makeZip(const std::string& path)
{
    zipFile zip = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    if (!zip)
        fail("cannot create " + path);
    for (int i = 0; i < kZipEntries; ++i) {
        zip_fileinfo info = {};
        const std::string entry = "z" + std::to_string(i % 4) + "/e" + std::to_string(i) + ".dat";
        const std::string data = randomBytes(static_cast<std::size_t>(kZipBytes / kZipEntries));
        if (zipOpenNewFileInZip(zip, entry.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 6) != ZIP_OK ||
            zipWriteInFileInZip(zip, data.data(), static_cast<unsigned>(data.size())) != ZIP_OK ||
            zipCloseFileInZip(zip) != ZIP_OK)
            fail("cannot write the zip entry " + entry);
    }
    if (zipClose(zip, nullptr) != ZIP_OK)
        fail("cannot close " + path);
    return readFile(path);
}

void addPackFile(Pack& pack, const std::string& name, const std::string& data)
{
    pack.entries.push_back({name, MakeMD5(data), static_cast<int64_t>(data.size())});
    writeFile(pack.old + name, randomBytes(data.size()));
}

// files - 1 plain files of mixed sizes and one zip, 64 MB in all; the zip is listed last.
Pack makePack(const std::string& base, int files)
{
    Pack pack;
    pack.files = files;
    pack.dir = base + std::to_string(files) + "/";
    pack.server = pack.dir + "server/";
    pack.old = pack.dir + "old/";
    pack.refUnzip = pack.dir + "ref/";
    const int64_t perFile = (kTotalBytes - kZipBytes) / (files - 1);
    for (int i = 0; i < files - 1; ++i) {
        const std::string name = "d" + std::to_string(i % 10) + "/f" + std::to_string(i) + ".bin";
        const std::string data = randomBytes(static_cast<std::size_t>(perFile / 2 + (perFile * (i % 7)) / 6));
        writeFile(pack.server + name, data);
        addPackFile(pack, name, data);
    }
    makeParents(pack.server + kZipName);
    addPackFile(pack, kZipName, makeZip(pack.server + kZipName));
    std::string versionFile, md5List;
    for (const PackFile& file : pack.entries) {
        versionFile += file.name + " " + file.md5 + "\n";
        md5List += file.md5 + "  " + file.name + "\n";
    }
    writeFile(pack.server + kVersionFile, versionFile);
    pack.md5List = pack.dir + "list.md5";
    writeFile(pack.md5List, md5List);
    runTool({"unzip", "-q", pack.server + kZipName, "-d", pack.refUnzip}, pack.dir);
    return pack;
}

void resetFolder(const Pack& pack, const std::string& folder)
{
    runTool({"rm", "-rf", folder}, pack.dir);
    runTool({"cp", "-r", pack.old, folder}, pack.dir);
}

// A side's folder after an update: every listed file has its listed MD5 and the unpacked tree
// equals unzip's.
void checkUpdated(const Pack& pack, const std::string& folder, const std::string& side, bool unpacked)
{
    if (waitTool(startTool({"md5sum", "-c", "--quiet", pack.md5List}, folder, "/dev/null"), "md5sum") != 0)
        fail(side + ": a file in " + folder + " does not match the version file");
    if (unpacked && waitTool(startTool({"diff", "-r", "-q", pack.refUnzip, folder + "unz"}, folder, "/dev/null"),
                             "diff") != 0)
        fail(side + ": the unpacked tree in " + folder + "unz differs from unzip's");
}

// ---- the tools' side ----------------------------------------------------------------------

// The files split over `parts` md5sum lists named after `tag`, largest first onto the lightest list.
std::vector<std::string> splitMd5Lists(const Pack& pack, std::vector<const PackFile*> order, unsigned parts,
                                       const std::string& tag)
{
    std::stable_sort(order.begin(), order.end(),
                     [](const PackFile* a, const PackFile* b) { return a->size > b->size; });
    std::vector<std::string> texts(parts);
    std::vector<int64_t> load(parts, 0);
    for (const PackFile* file : order) {
        const std::size_t lightest = std::min_element(load.begin(), load.end()) - load.begin();
        load[lightest] += file->size;
        texts[lightest] += file->md5 + "  " + file->name + "\n";
    }
    std::vector<std::string> lists;
    for (unsigned i = 0; i < parts; ++i) {
        lists.push_back(pack.dir + tag + std::to_string(i) + ".md5");
        writeFile(lists.back(), texts[i]);
    }
    return lists;
}

std::vector<std::string> splitMd5Lists(const Pack& pack, unsigned parts)
{
    std::vector<const PackFile*> all;
    for (const PackFile& file : pack.entries)
        all.push_back(&file);
    return splitMd5Lists(pack, all, parts, "part");
}

// md5sum -c --quiet prints "NAME: FAILED" (or "NAME: FAILED open or read") for each file that
// does not match and exits with 1; any other output or exit code is a failure of the tool.
void readMismatches(const std::string& outPath, int code, std::vector<std::string>& names)
{
    std::istringstream out(readFile(outPath));
    std::string line;
    bool any = false;
    while (std::getline(out, line)) {
        const std::size_t mark = line.rfind(": FAILED");
        if (mark == std::string::npos || mark == 0)
            fail("md5sum printed [" + line + "]");
        names.push_back(line.substr(0, mark));
        any = true;
    }
    if (code != (any ? 1 : 0))
        fail("md5sum exited with " + std::to_string(code));
}

// md5sum over the split lists at once in `folder`; returns the names that must be fetched.
std::vector<std::string> toolsCompare(const Pack& pack, const std::vector<std::string>& lists,
                                      const std::string& folder)
{
    std::vector<pid_t> pids;
    std::vector<std::string> outs;
    for (std::size_t i = 0; i < lists.size(); ++i) {
        outs.push_back(pack.dir + "md5sum" + std::to_string(i) + ".out");
        pids.push_back(startTool({"md5sum", "-c", "--quiet", lists[i]}, folder, outs.back()));
    }
    std::vector<std::string> names;
    for (std::size_t i = 0; i < pids.size(); ++i)
        readMismatches(outs[i], waitTool(pids[i], "md5sum"), names);
    return names;
}

struct ToolsSide {
    std::string url; // of the server's root
    std::vector<std::string> lists;
    long receiveBytes = 0;
};

// Version file, md5sum split, the differing files one after another, the fetched files checked
// by md5sum split the same way (the downloader checks every file it stores), unzip.
double toolsUpdate(const Pack& pack, const ToolsSide& tools, const std::string& folder)
{
    const auto start = std::chrono::steady_clock::now();
    CurlFetcher curl(tools.receiveBytes);
    curl.fetch(tools.url + kVersionFile, folder + kVersionFile);
    std::vector<std::string> names = toolsCompare(pack, tools.lists, folder);
    std::vector<const PackFile*> ordered; // in version file order, like the downloader
    for (const PackFile& file : pack.entries) {
        if (std::find(names.begin(), names.end(), file.name) != names.end())
            ordered.push_back(&file);
    }
    if (ordered.size() != names.size())
        fail("md5sum named a file that is not listed");
    for (const PackFile* file : ordered)
        curl.fetch(tools.url + file->name, folder + file->name);
    const std::vector<std::string> fetched =
        splitMd5Lists(pack, ordered, static_cast<unsigned>(tools.lists.size()), "fetched");
    if (!toolsCompare(pack, fetched, folder).empty())
        fail("md5sum: a file fetched by libcurl does not match the version file");
    runTool({"unzip", "-o", "-q", kZipName, "-d", "unz"}, folder);
    return seconds(start);
}

double toolsCheck(const Pack& pack, const ToolsSide& tools, const std::string& folder)
{
    const auto start = std::chrono::steady_clock::now();
    CurlFetcher curl(tools.receiveBytes);
    curl.fetch(tools.url + kVersionFile, folder + kVersionFile);
    if (!toolsCompare(pack, tools.lists, folder).empty())
        fail("md5sum: the checked folder " + folder + " is not current");
    return seconds(start);
}

// ---- the downloader's side ----------------------------------------------------------------

class RecordingLayer : public TKGameLayer {
public:
    bool done = false;
    int error = 0;
    int filesDone = 0;
    std::string errorName;
    void CallBackVerAllDownOK(char*) override { done = true; }
    void CallBackDownloadFileDone(char*, int, int) override { ++filesDone; }
    void CallBackDownloadError(char* name, int code) override
    {
        errorName = name ? name : "";
        error = code;
    }
};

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
            while (offset < info.st_size &&
                   ::sendfile(fd, file, &offset, static_cast<std::size_t>(info.st_size - offset)) > 0) {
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

// The largest block the client hands its receiver over a big file: the size it reads with.
class BlockProbe : public IFileDownloader {
public:
    int largest = 0;
    void CallBackFileSize(int64_t) override {}
    void CallBackFileData(char*, int length) override { largest = std::max(largest, length); }
};

long clientReceiveBytes(const FileServer& server)
{
    TKHttpClient client;
    BlockProbe probe;
    const int code = client.GetDownloadFile(server.url(kZipName).c_str(), &probe, 0, nullptr);
    if (code != 0 || probe.largest <= 0)
        fail("TKHttpClient could not fetch " + server.url(kZipName) + ": " + std::to_string(code));
    return probe.largest;
}

// How the main thread is stepped while a request runs: as fast as it can (giving way to any other
// thread that waits for a core between two frames), or 60 frames a second.
enum class Frames { AsFast, Sixty };

struct UpdateRun {
    double seconds = 0;
    int filesDone = 0;
    int frames = 0;
};

// The downloader's resource update into `folder`, stepped until its last report (kind 7) has
// reached the layer; a reported error fails the benchmark.
UpdateRun oursUpdate(const FileServer& server, const std::string& folder, bool unzip, Frames frames)
{
    TKFileDowndloader* downloader = TKFileDowndloader::shareFileDownloader();
    RecordingLayer* layer = new RecordingLayer();
    std::string address = server.url(kVersionFile);
    std::string local = folder;
    std::string unzipFolder = folder + "unz/";
    eng::Scheduler* scheduler = eng::Director::getInstance()->getScheduler();
    const auto frame = std::chrono::microseconds(16667);
    UpdateRun run;
    const auto start = std::chrono::steady_clock::now();
    downloader->ResourceUpdate(&address[0], &local[0], layer, unzip, &unzipFolder[0], false);
    auto next = start;
    while (!layer->done && layer->error == 0 && seconds(start) < kRunLimitSeconds) {
        ++run.frames;
        if (frames == Frames::AsFast) {
            scheduler->update(0.0f);
            std::this_thread::yield(); // the worker's threads come first on a busy machine
            continue;
        }
        scheduler->update(1.0f / 60);
        next += frame;
        std::this_thread::sleep_until(next);
    }
    run.seconds = seconds(start);
    run.filesDone = layer->filesDone;
    const bool done = layer->done;
    const int error = layer->error;
    const std::string errorName = layer->errorName;
    layer->release();
    if (error != 0)
        fail("TKFileDowndloader reported error " + std::to_string(error) + " for " + errorName);
    if (!done)
        fail("TKFileDowndloader did not finish within " + std::to_string(kRunLimitSeconds) + " s");
    return run;
}

// ---- figures ----------------------------------------------------------------------------

struct Figures {
    int files = 0;
    long receiveBytes = 0;
    Figure update, check;
    UpdateRun sixty;
};

// Our update into `local`, its output checked, then the seconds it took.
double oursCheckedUpdate(const Pack& pack, const FileServer& server, const std::string& local)
{
    resetFolder(pack, local);
    const UpdateRun update = oursUpdate(server, local, true, Frames::AsFast);
    if (update.filesDone != pack.files + 1)
        fail("TKFileDowndloader stored " + std::to_string(update.filesDone) + " files, not " +
             std::to_string(pack.files + 1));
    checkUpdated(pack, local, "TKFileDowndloader", true);
    return update.seconds;
}

double oursCheck(const FileServer& server, const std::string& local)
{
    const UpdateRun check = oursUpdate(server, local, false, Frames::AsFast);
    if (check.filesDone != 1)
        fail("the all-current check fetched " + std::to_string(check.filesDone - 1) + " files");
    return check.seconds;
}

// Rounds of both updates, then pairs of both checks on the updated folders; in every round and
// pair the side that goes first alternates, so neither always finds the caches as the other left
// them.
Figures measurePack(const Pack& pack, const FileServer& server, unsigned threads)
{
    const std::string local = pack.dir + "local/";
    const std::string toolsFolder = pack.dir + "tools/";
    const ToolsSide tools{server.url(""), splitMd5Lists(pack, threads), clientReceiveBytes(server)};
    Figures figures;
    figures.files = pack.files;
    figures.receiveBytes = tools.receiveBytes;
    Figure& update = figures.update;
    Figure& check = figures.check;
    update.loadBefore = check.loadBefore = loadNow();
    int pair = 0;
    for (int i = 0; i < g_runs; ++i) {
        const std::function<void()> updates[2] = {
            [&] { update.ours.push_back(oursCheckedUpdate(pack, server, local)); },
            [&] {
                resetFolder(pack, toolsFolder);
                update.theirs.push_back(toolsUpdate(pack, tools, toolsFolder));
                checkUpdated(pack, toolsFolder, "curl + md5sum + unzip", true);
            }};
        updates[i % 2]();
        updates[1 - i % 2]();
        const std::function<void()> checks[2] = {
            [&] { check.ours.push_back(oursCheck(server, local)); },
            [&] { check.theirs.push_back(toolsCheck(pack, tools, toolsFolder)); }};
        for (int k = 0; k < kCheckPairs; ++k, ++pair) {
            checks[pair % 2]();
            checks[1 - pair % 2]();
        }
    }
    update.loadAfter = check.loadAfter = loadNow();
    resetFolder(pack, local);
    figures.sixty = oursUpdate(server, local, true, Frames::Sixty);
    checkUpdated(pack, local, "TKFileDowndloader at 60 frames a second", true);
    return figures;
}

// Throughput of one thread of ours and of one md5sum over the same bytes, by round (MB/s).
Figure measureHashing(const std::string& base)
{
    const std::string data = randomBytes(kHashBytes);
    const std::string path = base + "hash.bin";
    writeFile(path, data);
    const std::string expected = MakeMD5(data);
    const double mb = static_cast<double>(kHashBytes) / (1024 * 1024);
    Figure figure;
    figure.loadBefore = loadNow();
    const std::function<void()> sides[2] = {
        [&] {
            const auto start = std::chrono::steady_clock::now();
            const std::string digest = MakeMD5(data);
            figure.ours.push_back(mb / seconds(start));
            if (digest != expected)
                fail("MakeMD5 gave two answers for the same bytes");
        },
        [&] {
            const auto start = std::chrono::steady_clock::now();
            const int code = waitTool(startTool({"md5sum", path}, base, base + "hash.out"), "md5sum");
            figure.theirs.push_back(mb / seconds(start));
            if (code != 0 || readFile(base + "hash.out").compare(0, 32, expected) != 0)
                fail("md5sum and MakeMD5 disagree on " + path);
        }};
    for (int i = 0; i < g_runs; ++i) {
        sides[i % 2]();
        sides[1 - i % 2]();
    }
    figure.loadAfter = loadNow();
    return figure;
}

// "what  X (goal <= Y: met) ..." with the rounds and the load around them.
void printFigure(const std::string& what, const Figure& figure, double goal, bool atMost, const char* unit)
{
    const double ratio = figure.ratio();
    const bool met = atMost ? ratio <= goal : ratio >= goal;
    std::printf("  %-28s %.3f (goal %s %.2f: %s)  [median ours %.3f %s, theirs %.3f %s; %zu rounds; load %.1f-%.1f]\n",
                what.c_str(), ratio, atMost ? "<=" : ">=", goal, met ? "met" : "NOT MET", median(figure.ours), unit,
                median(figure.theirs), unit, figure.ours.size(), figure.loadBefore, figure.loadAfter);
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<int> packSizes = {300, 3000};
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--runs=", 7) == 0)
            g_runs = std::max(1, std::atoi(argv[i] + 7));
        if (std::strncmp(argv[i], "--files=", 8) == 0)
            packSizes = {std::max(2, std::atoi(argv[i] + 8))};
    }
    eng::Clock::getInstance().setMode(eng::Clock::Mode::Live);
    curl_global_init(CURL_GLOBAL_DEFAULT);
    char pattern[] = "/tmp/net_downloads_XXXXXX";
    if (!::mkdtemp(pattern))
        fail("mkdtemp");
    g_base = std::string(pattern) + "/";
    // The scene's start-up settings.
    TKFileDowndloader* downloader = TKFileDowndloader::shareFileDownloader();
    downloader->SetBakFileUsefullMaxTime(0);
    downloader->SetCheckMd5WithDecryptHex(false);
    const unsigned threads = DownloadCompareThreads();

    std::vector<Figures> all;
    for (int files : packSizes) {
        std::printf("building the pack of %d files in %s ...\n", files, g_base.c_str());
        std::fflush(stdout);
        const Pack pack = makePack(g_base, files);
        FileServer server(pack.server);
        if (!server.start())
            fail("cannot start the file server");
        all.push_back(measurePack(pack, server, threads));
        runTool({"rm", "-rf", pack.dir}, g_base);
    }
    const Figure hashing = measureHashing(g_base);
    TKFileDowndloader::destroyInstance();
    runTool({"rm", "-rf", g_base}, "/");
    curl_global_cleanup();

    for (const Figures& f : all) {
        std::printf("%d files, 64 MB, 1 zip of %d entries, %u hashing threads, %ld-byte receive blocks; pack update"
                    " stepped at 60 frames a second: last report at the layer after %.2f s, %d frames (reports"
                    " reach the layer one per frame by design)\n",
                    f.files, kZipEntries, threads, f.receiveBytes, f.sixty.seconds, f.sixty.frames);
    }
    std::printf("ratios, median over side-by-side rounds (ours / tools in seconds; MD5 per core: ours / md5sum"
                " throughput, MB/s):\n");
    for (const Figures& f : all) {
        const std::string files = ", " + std::to_string(f.files) + " files";
        printFigure("pack update" + files, f.update, 1.0, true, "s");
        printFigure("all-current check" + files, f.check, 1.0, true, "s");
    }
    printFigure("MD5 per core", hashing, 0.9, false, "MB/s");
    return 0;
}
