/*
 * Shared helpers for the download tests: files and archives with known content, list lines with
 * matching MD5s, and a layer that turns download callbacks into plain texts. Tests compare those
 * texts whole, so their wording is part of what the tests rely on. DownloaderTest is the common
 * fixture for downloaders reached through a shared instance, which it takes in SetUp and destroys
 * in TearDown before it releases the layers.
 */
#pragma once

#include <sys/stat.h>
#include <utime.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <minizip/zip.h>

#include "engine/base/Clock.h"
#include "framework/TKCommonFunc.h"
#include "framework/TKGameLayer.h"
#include "support/Host.h"
#include "support/HttpTestServer.h"

namespace dltest {

inline void writeFile(const std::string& path, const std::string& data)
{
    CheckLocalDir(path);
    // Binary mode keeps the bytes exact, which MD5s and archives need; an existing file is
    // replaced.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << data;
}

// A missing file reads as an empty string, so use exists() to tell it from an empty one.
inline std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

inline bool exists(const std::string& path)
{
    struct stat info;
    // True for a folder as well as for a file.
    return ::stat(path.c_str(), &info) == 0;
}

inline std::string md5(const std::string& data) { return MakeMD5(data); }

inline std::string upper(std::string text)
{
    for (char& ch : text)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return text;
}

// Sets a file's modification time to `secondsAgo` before the app clock's now.
inline void setAge(const std::string& path, double secondsAgo)
{
    // The app clock is used and not the system's, so the age stays right when a test moves the app
    // clock forward.
    const double now = eng::Clock::getInstance().nowSeconds();
    struct utimbuf times;
    times.actime = static_cast<time_t>(now - secondsAgo);
    times.modtime = times.actime;
    ::utime(path.c_str(), &times);
}

// A ".bak" file left by an earlier transfer, with the validator of the answer that began it
// ("" when none was kept), modified `secondsAgo` before now.
inline void writeBak(const std::string& bakPath, const std::string& bytes, const std::string& validator,
                     double secondsAgo)
{
    writeFile(bakPath, bytes);
    // Must follow the write, which sets the modification time to the present.
    setAge(bakPath, secondsAgo);
    if (!validator.empty())
        writeFile(bakPath + ".validator", validator);
}

struct ZipEntry {
    std::string name;
    std::string data;
    bool stored = false; // no compression (the bytes appear as they are in the archive)
};

// zip64: entries written through minizip's ZIP64 writer.
inline bool makeZip(const std::string& path, const std::vector<ZipEntry>& entries, bool zip64 = false)
{
    // Returns false when the archive can't be opened, an entry can't be begun or the closing
    // fails.
    CheckLocalDir(path);
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    if (!zip)
        return false;
    for (const ZipEntry& entry : entries) {
        zip_fileinfo info = {};
        // Method 0 stores the bytes as they are, so that corrupt() can find a marker in them.
        const int method = entry.stored ? 0 : Z_DEFLATED;
        const int level = entry.stored ? 0 : Z_DEFAULT_COMPRESSION;
        if (zipOpenNewFileInZip64(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, method, level,
                                  zip64 ? 1 : 0) != ZIP_OK)
            return false;
        // An entry without data is still opened and closed, which gives an empty file in the
        // archive.
        if (!entry.data.empty())
            zipWriteInFileInZip(zip, entry.data.data(), static_cast<unsigned>(entry.data.size()));
        zipCloseFileInZip(zip);
    }
    // Closing writes the central directory, so the file is a readable archive only after this.
    return zipClose(zip, nullptr) == ZIP_OK;
}

// minizip writes to a path here, so the archive passes through a scratch file that is removed once
// its bytes are read.
inline std::string zipBytes(const std::string& scratchPath, const std::vector<ZipEntry>& entries)
{
    makeZip(scratchPath, entries);
    std::string bytes = readFile(scratchPath);
    std::remove(scratchPath.c_str());
    return bytes;
}

// Flips one byte of the first occurrence of `marker` inside the file.
inline bool corrupt(const std::string& path, const std::string& marker)
{
    std::string bytes = readFile(path);
    // A marker inside a compressed entry is normally not found, and the result is then false with
    // the file unchanged; use an entry with `stored` set.
    const std::size_t at = bytes.find(marker);
    if (at == std::string::npos)
        return false;
    // Changing one bit keeps the file's length and all offsets, so only the content check can
    // notice it.
    bytes[at] = static_cast<char>(bytes[at] ^ 0x20);
    writeFile(path, bytes);
    return true;
}

// A version-file or files-list line.
inline std::string line(const std::string& path, const std::string& content)
{
    // One space separates path and MD5 and a newline ends the line. The MD5 is that of `content`,
    // so serving other bytes gives a file that doesn't match its line.
    return path + " " + md5(content) + "\n";
}

// Layer that records every download report with the frame it arrived in.
class RecordingLayer : public TKGameLayer {
public:
    struct Report {
        std::string text;
        // The app's frame count at arrival, which lets a test check that reports come one per
        // frame.
        uint64_t frame;
    };
    std::vector<Report> reports;

    std::vector<std::string> texts() const
    {
        std::vector<std::string> out;
        for (const Report& report : reports)
            out.push_back(report.text);
        return out;
    }
    // Compares the whole text, so "done a.txt 1/2" is not found by asking for "done a.txt".
    bool has(const std::string& text) const
    {
        for (const Report& report : reports) {
            if (report.text == text)
                return true;
        }
        return false;
    }
    std::size_t errors() const
    {
        std::size_t count = 0;
        for (const Report& report : reports)
            count += report.text.compare(0, 6, "error ") == 0 ? 1 : 0;
        return count;
    }

    void CallBackDownloadVerFileDone() override { add("verfile"); }
    void CallBackDownloadFileDone(char* name, int done, int total) override
    {
        add("done " + std::string(name) + " " + std::to_string(done) + "/" + std::to_string(total));
    }
    // Only counted and kept out of `reports`, as the number of progress calls varies from run to
    // run.
    void CallBackDownloadProcessSize(char*, int, int, int, int) override { ++progress; }
    void CallBackDownloadError(char* name, int code) override
    {
        add("error " + std::string(name) + " " + std::to_string(code));
    }
    void CallBackDownloadUnZipBegin(char* name) override { add("unzip " + std::string(name)); }
    void CallBackDownloadUnZipOK(char* name) override { add("unzipok " + std::string(name)); }
    void CallBackVerAllDownOK(char* text) override { add("all " + std::string(text)); }
    void CallBackParseFilesEnd(int toFetch, int considered) override
    {
        add("parsed " + std::to_string(toFetch) + " " + std::to_string(considered));
    }

    int progress = 0;

private:
    void add(const std::string& text) { reports.push_back({text, eng::Clock::getInstance().getFrameCount()}); }
};

inline std::vector<char> chars(const std::string& text)
{
    // Gives a writable copy with its closing zero for interfaces that take char*. An empty text
    // still yields one byte, so data() points at a valid empty string.
    std::vector<char> out(text.begin(), text.end());
    out.push_back('\0');
    return out;
}

// Fixture of the two thread-driven downloaders (shared instance, loopback server, two layers).
template <class Downloader>
class DownloaderTest : public ::testing::Test {
protected:
    eng::test::Host host;
    eng::test::HttpTestServer server;
    RecordingLayer* layer = nullptr;
    RecordingLayer* other = nullptr;
    Downloader* downloader = nullptr;

    void SetUp() override
    {
        layer = new RecordingLayer();
        other = new RecordingLayer();
        downloader = Downloader::shareFileDownloader();
    }

    void TearDown() override
    {
        // The instance goes first, while the layers that its requests may name still exist.
        Downloader::destroyInstance();
        // Allows a test to release `layer` itself and set it to null; `other` has to stay until
        // here.
        if (layer)
            layer->release();
        other->release();
    }

    std::string local() const { return host.writablePath() + "res/"; }

    void update(const std::string& path, RecordingLayer* target, bool unzip = false, const std::string& unzipTo = "")
    {
        std::vector<char> address = chars(server.url(path));
        std::vector<char> folder = chars(local());
        std::vector<char> unzipFolder = chars(unzipTo);
        // An empty `unzipTo` is passed as null and not as an empty folder text.
        downloader->ResourceUpdate(address.data(), folder.data(), target, unzip,
                                   unzipTo.empty() ? nullptr : unzipFolder.data(), false);
    }

    void single(const std::string& path, RecordingLayer* target, bool follow = false, bool unzip = false)
    {
        std::vector<char> address = chars(server.url(path));
        std::vector<char> folder = chars(local());
        downloader->SingleFileDownload(address.data(), folder.data(), target, follow, unzip, nullptr, nullptr);
    }

    bool waitFor(RecordingLayer* target, const std::string& text)
    {
        return host.pumpUntil([&] { return target->has(text); });
    }

    // Paths of the requests the server received, in order.
    std::vector<std::string> requestedPaths() const
    {
        std::vector<std::string> out;
        for (const auto& request : server.requests())
            out.push_back(request.path);
        return out;
    }
};

} // namespace dltest
