#include "net/DownloadCommon.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <cerrno>
#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "engine/base/Log.h"
#include "framework/TKCipher.h"
#include "framework/TKCommonFunc.h"
#include "framework/TKFileTools.h"
#include "framework/TKGameLayer.h"
#include "net/DownloadCommonMD5.h"
#include "net/TKUnZip.h"

namespace {

constexpr std::size_t kMD5Length = 32;
constexpr int kGroupStride = 10000;
const char kFilesListName[] = "files.dat";
const char kMarkerName[] = "game_install.bat";
const char kHexMarker[] = "HEXMODE|";
constexpr std::size_t kHexMarkerLength = 8;
constexpr unsigned kCompareThreads = 4;

bool readWhole(const std::string& path, std::string& out)
{
    FILE* in = std::fopen(path.c_str(), "rb");
    if (!in)
        return false;
    out.clear();
    char buffer[64 * 1024];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof(buffer), in)) > 0)
        out.append(buffer, got);
    const bool ok = !std::ferror(in);
    std::fclose(in);
    return ok;
}

bool hasDriveLetter(const std::string& path)
{
    return path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':';
}

struct FetchEntry {
    DownloadListLine line;
    int key = 0;
};

bool fetchesBefore(const FetchEntry& a, const FetchEntry& b)
{
    if (a.line.path == kMarkerName)
        return false;
    return b.line.path == kMarkerName || a.key < b.key;
}

// Cores the calling thread may run on (a process started under taskset gets fewer than the
// machine has).
unsigned usableCores()
{
#ifdef __linux__
    cpu_set_t cores;
    if (::sched_getaffinity(0, sizeof(cores), &cores) == 0)
        return static_cast<unsigned>(std::max(1, CPU_COUNT(&cores)));
#endif
    return std::max(1u, std::thread::hardware_concurrency());
}

// Runs work on this thread and on threads - 1 helpers; returns when all ran.
void runOnThreads(std::size_t threads, const std::function<void()>& work)
{
    std::vector<std::thread> pool;
    for (std::size_t i = 1; i < threads; ++i) {
        try {
            pool.emplace_back(work);
        } catch (const std::exception&) {
            break; // fewer helpers: the others do the rest
        }
    }
    work();
    for (std::thread& thread : pool)
        thread.join();
}

// Size of a regular file; -1 when there is none at the path.
int64_t regularFileSize(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) ? static_cast<int64_t>(info.st_size) : -1;
}

// Hands out the lines: first blocks of lines whose sizes the threads read side by side, then
// the lines to compare, in list order until every size is known and the lines not yet taken
// largest first after that, so that no thread is left alone with a big file at the end.
class CompareQueue {
public:
    static constexpr std::size_t kSizeBlock = 64;

    explicit CompareQueue(std::vector<int64_t>& sizes) : m_sizes(sizes), m_taken(sizes.size(), 0) {}

    // Lines [begin, end) whose sizes the caller reads, then reports with BlockSized; false when
    // every block has been handed out.
    bool NextSizeBlock(std::size_t& begin, std::size_t& end)
    {
        begin = m_nextSizeBlock.fetch_add(kSizeBlock);
        if (begin >= m_sizes.size())
            return false;
        end = std::min(begin + kSizeBlock, m_sizes.size());
        return true;
    }

    // The thread that reports the last sizes orders the lines.
    void BlockSized(std::size_t count)
    {
        if (m_sizedLines.fetch_add(count) + count == m_sizes.size())
            SizesKnown();
    }

    // The next line; false when none is left. `sized` tells that its size is in the sizes given.
    bool Next(std::size_t& index, bool& sized)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        sized = m_bSized;
        std::size_t& at = m_bSized ? m_next : m_front;
        const std::size_t end = m_bSized ? m_order.size() : m_taken.size();
        while (at < end && m_taken[m_bSized ? m_order[at] : at])
            ++at;
        if (at == end)
            return false;
        index = m_bSized ? m_order[at] : at;
        m_taken[index] = 1;
        return true;
    }

private:
    void SizesKnown()
    {
        std::vector<std::size_t> order;
        order.reserve(m_sizes.size());
        for (std::size_t i = 0; i < m_sizes.size(); ++i)
            order.push_back(i);
        std::stable_sort(order.begin(), order.end(),
                         [this](std::size_t a, std::size_t b) { return m_sizes[a] > m_sizes[b]; });
        std::lock_guard<std::mutex> lock(m_lock);
        m_order.swap(order);
        m_bSized = true;
    }

    std::vector<int64_t>& m_sizes;
    std::atomic<std::size_t> m_nextSizeBlock{0};
    std::atomic<std::size_t> m_sizedLines{0};
    std::mutex m_lock;
    std::vector<char> m_taken;
    std::vector<std::size_t> m_order; // largest first, once the sizes are known
    std::size_t m_front = 0;
    std::size_t m_next = 0;
    bool m_bSized = false;
};

// For each line whether its file must be fetched: missing locally, or not current. The files
// are compared side by side; the threads first read the sizes together, block by block, and a
// thread that finds no block left compares from the top of the list. The answers keep the list
// order.
std::vector<char> linesToFetch(const DownloadReqInfo& req, const std::vector<const DownloadListLine*>& lines,
                               const DownloadCurrentTest& isCurrent)
{
    std::vector<std::string> paths;
    paths.reserve(lines.size());
    for (const DownloadListLine* line : lines)
        paths.push_back(LocalPathOf(req, line->path));
    std::vector<int64_t> sizes(lines.size(), -1);
    std::vector<char> fetch(lines.size(), 0);
    CompareQueue queue(sizes);
    const auto work = [&] {
        std::size_t begin = 0;
        std::size_t end = 0;
        while (queue.NextSizeBlock(begin, end)) {
            for (std::size_t i = begin; i < end; ++i)
                sizes[i] = regularFileSize(paths[i]);
            queue.BlockSized(end - begin);
        }
        std::size_t i = 0;
        bool sized = false;
        while (queue.Next(i, sized)) {
            const int64_t size = sized ? sizes[i] : regularFileSize(paths[i]);
            fetch[i] = size < 0 || !isCurrent(paths[i], lines[i]->md5);
        }
    };
    runOnThreads(std::min<std::size_t>(DownloadCompareThreads(), std::max<std::size_t>(lines.size(), 1)), work);
    return fetch;
}

// The first bytes of a file; false when it cannot be read.
bool readHead(const std::string& path, std::size_t count, std::string& head, int64_t& size)
{
    FILE* in = std::fopen(path.c_str(), "rb");
    if (!in)
        return false;
    head.resize(count);
    head.resize(std::fread(&head[0], 1, count, in));
    const bool ok = !std::ferror(in) && std::fseek(in, 0, SEEK_END) == 0;
    size = ok ? static_cast<int64_t>(std::ftell(in)) : -1;
    std::fclose(in);
    return ok && size >= 0;
}

void fillFileList(DownloadReqInfo* req, const std::vector<DownloadListLine>& lines)
{
    req->fileList.clear();
    req->currentFile = nullptr;
    req->fileList.reserve(lines.size());
    for (const DownloadListLine& line : lines) {
        SingleDownInfo info;
        info.address = req->baseAddress + line.path;
        info.name = line.path;
        req->fileList.push_back(info);
    }
    req->totalCount = static_cast<int>(req->fileList.size());
    req->doneCount = 0;
}

} // namespace

unsigned DownloadCompareThreads() { return std::min(kCompareThreads, usableCores()); }

bool IsSafeRelativePath(const std::string& path)
{
    if (path.empty() || path[0] == '/' || path[0] == '\\' || hasDriveLetter(path))
        return false;
    int depth = 0;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = start;
        while (end < path.size() && path[end] != '/' && path[end] != '\\')
            ++end;
        const std::size_t length = end - start;
        const bool dot = length >= 1 && path[start] == '.';
        if (length == 2 && dot && path[start + 1] == '.') {
            if (--depth < 0)
                return false;
        } else if (length > 0 && !(length == 1 && dot)) {
            ++depth;
        }
        start = end + 1;
    }
    return depth > 0;
}

DownloadReqInfo* NewDownloadReqInfo(unsigned char kind, const char* address, const char* localFolder,
                                    TKGameLayer* layer, bool followRedirect, bool unzip, const char* unzipFolder,
                                    const char* localName)
{
    auto* req = new DownloadReqInfo();
    req->kind = kind;
    req->address = address ? address : "";
    req->localFolder = localFolder ? localFolder : "";
    req->layer = layer;
    req->followRedirect = followRedirect;
    req->unzip = unzip;
    req->unzipFolder = unzipFolder ? unzipFolder : "";
    req->localName = localName ? localName : "";
    return req;
}

bool PrepareDownloadReqInfo(DownloadReqInfo* req, const char* className)
{
    if (!req || req->localFolder.empty())
        return false;
    const char last = req->localFolder.back();
    if (last != '\\' && last != '/')
        req->localFolder += '/';
    std::size_t separator = req->address.rfind('\\');
    if (separator == std::string::npos)
        separator = req->address.rfind('/');
    if (separator == std::string::npos)
        return false;
    std::string name = req->localName;
    if (name.empty()) {
        const std::size_t query = req->address.rfind('?');
        if (query == std::string::npos || query < separator) {
            name = req->address.substr(separator + 1);
        } else {
            name = req->address.substr(separator + 1, query - separator - 1);
            eng::log("%s::ParseDownloadReqInfo Extra? info %s", className, name.c_str());
        }
        if (!IsSafeRelativePath(name)) {
            eng::log("%s::ParseDownloadReqInfo refused name [%s]", className, name.c_str());
            return false;
        }
    }
    req->fileList.clear();
    SingleDownInfo info;
    info.address = req->address;
    info.name = name;
    req->fileList.push_back(info);
    req->currentFile = &req->fileList.front();
    req->baseAddress = req->address.substr(0, separator + 1);
    req->doneCount = 0;
    req->totalCount = 1;
    return true;
}

bool ReadDownloadList(const std::string& path, std::vector<DownloadListLine>& lines)
{
    lines.clear();
    TKFileTools file(path.c_str(), true);
    if (!file.IsFileOpen())
        return false;
    std::string line;
    while (file.GetLine(line)) {
        const std::size_t blank = line.find(' ');
        if (blank == std::string::npos || line.size() - blank - 1 != kMD5Length)
            return false;
        lines.emplace_back();
        DownloadListLine& entry = lines.back();
        entry.md5.assign(line, blank + 1, std::string::npos);
        line.resize(blank);
        entry.path.swap(line);
        if (!IsSafeRelativePath(entry.path)) {
            eng::log("download list [%s] refused path [%s]", path.c_str(), entry.path.c_str());
            return false;
        }
    }
    return !lines.empty();
}

// Plain reads into one buffer per thread: no stream buffer or size query per file.
bool MakeFileMD5(const std::string& path, std::string& md5)
{
    const int in = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return false;
    static thread_local DownloadMD5 hash;
    static thread_local unsigned char buffer[256 * 1024];
    hash.Reset();
    ssize_t got = 0;
    while ((got = ::read(in, buffer, sizeof(buffer))) != 0) {
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            break;
        hash.Update(buffer, static_cast<std::size_t>(got));
    }
    ::close(in);
    md5 = hash.HexDigest();
    return got == 0;
}

// Letters A to Z folded as the "C" locale does, without a locale look-up per character.
bool EqualsIgnoreCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    const auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i] && fold(a[i]) != fold(b[i]))
            return false;
    }
    return true;
}

bool LocalFileExists(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool IsMD5Match(const char* path, const char* md5)
{
    std::string actual;
    return path && md5 && MakeFileMD5(path, actual) && EqualsIgnoreCase(actual, md5);
}

std::string LocalPathOf(const DownloadReqInfo& req, const std::string& name)
{
    std::string path;
    path.reserve(req.localFolder.size() + name.size());
    path += req.localFolder;
    path += name;
    if (path.find('\\') != std::string::npos) // only back slashes change
        ReplaceStringGap(path);
    return path;
}

bool IsRawMD5Current(const std::string& localPath, const std::string& md5)
{
    return IsMD5Match(localPath.c_str(), md5.c_str());
}

bool IsDecodedMD5Current(const std::string& localPath, const std::string& md5)
{
    std::string actual;
    if (!MakeFileMD5(localPath, actual))
        return true; // nothing could be read: kept as it is
    if (EqualsIgnoreCase(actual, md5))
        return true;
    // Only an empty file or a "HEXMODE|" one can still count as current: the rest is not read.
    std::string head;
    int64_t size = 0;
    if (!readHead(localPath, kHexMarkerLength, head, size) || size == 0)
        return true;
    if (size < 10 || head != kHexMarker)
        return false;
    std::string content;
    if (!readWhole(localPath, content) || content.empty())
        return true;
    if (content.size() < 10 || content.compare(0, kHexMarkerLength, kHexMarker) != 0)
        return false;
    const int hexLength = static_cast<int>(content.size() - kHexMarkerLength);
    std::unique_ptr<char[]> decoded(new char[static_cast<std::size_t>(hexLength / 2 + 1)]);
    int decodedLength = 0;
    if (hexLength % 2 != 0 ||
        !HexStringToCharArray(content.c_str() + kHexMarkerLength, decoded.get(), &decodedLength, hexLength))
        return false;
    char out[33] = {};
    MakeMD5(decoded.get(), decodedLength, out);
    return EqualsIgnoreCase(out, md5);
}

bool ParseVersionFile(DownloadReqInfo* req, const std::string& path, const DownloadCurrentTest& isCurrent)
{
    req->fileList.clear();
    req->currentFile = nullptr;
    std::vector<DownloadListLine> lines;
    if (!ReadDownloadList(path, lines))
        return false;
    std::vector<const DownloadListLine*> all;
    for (const DownloadListLine& line : lines)
        all.push_back(&line);
    const std::vector<char> fetch = linesToFetch(*req, all, isCurrent);
    std::vector<DownloadListLine> fetched;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (fetch[i])
            fetched.push_back(*all[i]);
    }
    fillFileList(req, fetched);
    return true;
}

bool CheckFileNeedDownload(const DownloadReqInfo& req, const std::string& path, int& group)
{
    group = 0;
    if (!req.folderFilter)
        return true;
    std::string clean = path;
    ReplaceStringGap(clean);
    const std::size_t slash = clean.find('/');
    if (slash == std::string::npos || slash == 0)
        return true;
    auto found = req.folderMap.find(clean.substr(0, slash));
    if (found == req.folderMap.end())
        return false;
    group = found->second;
    return true;
}

bool ParseFilesList(DownloadReqInfo* req, const std::string& path, int& toFetch, int& considered)
{
    req->fileList.clear();
    req->currentFile = nullptr;
    toFetch = 0;
    considered = 0;
    std::vector<DownloadListLine> lines;
    if (!ReadDownloadList(path, lines))
        return false;
    std::vector<const DownloadListLine*> passing;
    std::vector<int> groups;
    for (const DownloadListLine& line : lines) {
        if (line.path == kFilesListName)
            continue;
        ++considered;
        int group = 0;
        if (!CheckFileNeedDownload(*req, line.path, group))
            continue;
        passing.push_back(&line);
        groups.push_back(group);
    }
    const std::vector<char> fetch = linesToFetch(*req, passing, &IsRawMD5Current);
    std::vector<FetchEntry> entries;
    for (std::size_t i = 0; i < passing.size(); ++i) {
        if (fetch[i])
            entries.push_back({*passing[i], groups[i] * kGroupStride + static_cast<int>(entries.size())});
    }
    std::sort(entries.begin(), entries.end(), fetchesBefore);
    std::vector<DownloadListLine> fetched;
    for (const FetchEntry& entry : entries)
        fetched.push_back(entry.line);
    fillFileList(req, fetched);
    toFetch = req->totalCount;
    return true;
}

void AppendExtraText(std::string& address, bool on, const std::string& text)
{
    if (on)
        address += text;
}

void AddVersionSuffix(std::string& address, const std::string& version)
{
    if (address.find('?') == std::string::npos)
        address += "?v=" + version;
    else if (address.find("?v=") == std::string::npos && address.find("&v=") == std::string::npos)
        address += "&v=" + version;
}

int CompleteStoredFile(DownloadReqInfo* req, const std::string& name, const DownloadReportFn& report)
{
    ++req->doneCount;
    report(CallBackInfo::FileDone, name, req->doneCount, req->totalCount, 0, 0);
    if (!req->unzip || name.find(".zip") == std::string::npos)
        return 0;
    report(CallBackInfo::UnZipBegin, name, 0, 0, 0, 0);
    std::string zipPath = LocalPathOf(*req, name);
    std::string folder = req->unzipFolder;
    const int result = TKUnZip::UnZip(&zipPath[0], folder.empty() ? nullptr : &folder[0]);
    if (result != TKUnZip::OK) {
        eng::log("unzip [%s] failed: %d", zipPath.c_str(), result);
        std::remove(zipPath.c_str());
        report(CallBackInfo::Error, name, DownloadError::UnZip, 0, 0, 0);
        return DownloadError::UnZip;
    }
    report(CallBackInfo::UnZipOK, name, 0, 0, 0, 0);
    return 0;
}

CallBackInfo MakeCallBackInfo(TKGameLayer* layer, int kind, const std::string& text, int a, int b, int c, int d)
{
    CallBackInfo info;
    info.layer = layer;
    info.kind = kind;
    info.text = text;
    info.a = a;
    info.b = b;
    info.c = c;
    info.d = d;
    return info;
}

bool PopFrontReport(std::vector<CallBackInfo>& reports, CallBackInfo& out)
{
    if (reports.empty())
        return false;
    out = std::move(reports.front());
    reports.erase(reports.begin());
    return true;
}

void ClearReportLayer(std::vector<CallBackInfo>& reports, TKGameLayer* layer)
{
    for (CallBackInfo& info : reports) {
        if (info.layer == layer)
            info.layer = nullptr;
    }
}

void DropQueuedRequests(std::vector<DownloadReqInfo*>& queue, const DownloadReqInfo* current,
                        std::vector<CallBackInfo>& stopReports)
{
    for (DownloadReqInfo* req : queue) {
        if (req != current && req->layer)
            stopReports.push_back(
                MakeCallBackInfo(req->layer, CallBackInfo::Error, req->address, DownloadError::Stopped, 0, 0, 0));
        delete req;
    }
    queue.clear();
}

void DownloadProgressClock::Start(uint32_t now)
{
    if (!m_bSet.exchange(true))
        m_uLast.store(now);
}

bool DownloadProgressClock::Due(uint32_t now)
{
    Start(now);
    if (now - m_uLast.load() <= kIntervalMs)
        return false;
    m_uLast.store(now);
    return true;
}

void DownloadProgressClock::Reset()
{
    m_bSet.store(false);
    m_uLast.store(0);
}

int ClampDownloadBytes(int64_t value)
{
    if (value > INT_MAX)
        return INT_MAX;
    return value < INT_MIN ? INT_MIN : static_cast<int>(value);
}

bool TakeTaskProgress(DownloadReqInfo* req, DownloadProgressClock& clock, int64_t totalReceived,
                      int64_t totalExpected)
{
    SingleDownInfo* file = req->currentFile;
    file->received = ClampDownloadBytes(totalReceived);
    file->expected = ClampDownloadBytes(totalExpected);
    const uint32_t now = GetTime();
    clock.Start(now);
    return req->layer && clock.Due(now);
}

void DeliverDownloadReport(const CallBackInfo& info)
{
    TKGameLayer* layer = info.layer;
    if (!layer)
        return;
    std::string text = info.text;
    char* chars = &text[0];
    switch (info.kind) {
    case CallBackInfo::Progress:
        layer->CallBackDownloadProcessSize(chars, info.a, info.b, info.c, info.d);
        break;
    case CallBackInfo::FileDone:
        layer->CallBackDownloadFileDone(chars, info.a, info.b);
        break;
    case CallBackInfo::Error:
        layer->CallBackDownloadError(chars, info.a);
        break;
    case CallBackInfo::VerFileDone:
        layer->CallBackDownloadVerFileDone();
        break;
    case CallBackInfo::UnZipBegin:
        layer->CallBackDownloadUnZipBegin(chars);
        break;
    case CallBackInfo::UnZipOK:
        layer->CallBackDownloadUnZipOK(chars);
        break;
    case CallBackInfo::VerAllDownOK:
        layer->CallBackVerAllDownOK(chars);
        break;
    case CallBackInfo::ParseFilesEnd:
        layer->CallBackParseFilesEnd(info.a, info.b);
        break;
    default:
        break;
    }
}
