#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "net/DownloadReqInfo.h"

// Steps shared by the resource downloaders: preparing a request, reading version files and
// "files.dat" lists, deciding which listed files are fetched, finishing a stored file and
// handing a report to its layer.

// Threads that compare local files with their listed MD5s side by side: 4, or as many as the
// cores the calling thread may run on when it may use fewer.
unsigned DownloadCompareThreads();

// A path that stays inside its folder: not empty, not absolute, no drive letter, and no ".."
// part that climbs above the folder. Back slashes count as slashes.
bool IsSafeRelativePath(const std::string& path);

// A new request as the downloaders' SingleFileDownload and ResourceUpdate queue it (null
// texts count as empty).
DownloadReqInfo* NewDownloadReqInfo(unsigned char kind, const char* address, const char* localFolder,
                                    TKGameLayer* layer, bool followRedirect, bool unzip, const char* unzipFolder,
                                    const char* localName);

// Makes the request that has just become current ready: local folder ending in "/", name,
// base address, one file-list entry. False when refused (empty local folder, address without
// separator, or a name taken from the address that leaves the local folder).
bool PrepareDownloadReqInfo(DownloadReqInfo* req, const char* className);

// One line of a list file: relative path and MD5 text.
struct DownloadListLine {
    std::string path;
    std::string md5;
};

// Reads a list file ("HEXMODE|" content decoded). False when it cannot be read, is empty, or
// has a line without blank, an MD5 text not 32 characters long or an unsafe path.
bool ReadDownloadList(const std::string& path, std::vector<DownloadListLine>& lines);

// MD5 of a file's bytes as 32 lower-case hex characters; false when it cannot be read.
bool MakeFileMD5(const std::string& path, std::string& md5);
bool EqualsIgnoreCase(const std::string& a, const std::string& b);
bool LocalFileExists(const std::string& path);
// The whole file's MD5 compared with `md5` ignoring case.
bool IsMD5Match(const char* path, const char* md5);

// Local folder followed by the name, back slashes turned into slashes.
std::string LocalPathOf(const DownloadReqInfo& req, const std::string& name);

// Decides whether an existing local file matches its listed MD5.
using DownloadCurrentTest = std::function<bool(const std::string& localPath, const std::string& md5)>;

// Version file: fills the request's file list with the missing and differing entries.
bool ParseVersionFile(DownloadReqInfo* req, const std::string& path, const DownloadCurrentTest& isCurrent);
// Plain comparison of the version file: the raw bytes' MD5.
bool IsRawMD5Current(const std::string& localPath, const std::string& md5);
// Also accepts an empty file and a "HEXMODE|" file whose decoded bytes have the MD5.
bool IsDecodedMD5Current(const std::string& localPath, const std::string& md5);

// Folder filter of the files list: true when the path passes, with its download group.
bool CheckFileNeedDownload(const DownloadReqInfo& req, const std::string& path, int& group);
// "files.dat": fills the file list (group order, "game_install.bat" last); toFetch and
// considered are the values of the kind-8 report.
bool ParseFilesList(DownloadReqInfo* req, const std::string& path, int& toFetch, int& considered);

// Address texts applied when a transfer starts.
void AppendExtraText(std::string& address, bool on, const std::string& text);
void AddVersionSuffix(std::string& address, const std::string& version);

// Queues one report: kind, text, values a to d.
using DownloadReportFn = std::function<void(int kind, const std::string& text, int a, int b, int c, int d)>;

// After a file has been stored: done count, kind 2, and unpacking when asked for (kinds 5
// and 6, or kind 3 with 105 and the zip deleted). Returns 0, or 105 when unpacking failed.
int CompleteStoredFile(DownloadReqInfo* req, const std::string& name, const DownloadReportFn& report);

CallBackInfo MakeCallBackInfo(TKGameLayer* layer, int kind, const std::string& text, int a, int b, int c, int d);
// Takes the first report out of the queue; false when it is empty. The caller holds its lock.
bool PopFrontReport(std::vector<CallBackInfo>& reports, CallBackInfo& out);
// Every report for this layer loses it.
void ClearReportLayer(std::vector<CallBackInfo>& reports, TKGameLayer* layer);
// Deletes every queued request and empties the queue; each one with a layer other than
// `current` leaves a kind-3 report with the stopped code in `stopReports`.
void DropQueuedRequests(std::vector<DownloadReqInfo*>& queue, const DownloadReqInfo* current,
                        std::vector<CallBackInfo>& stopReports);

// Throttle of the progress reports of one downloader class: the first data only starts the
// clock; a report is due when more than 50 ms (millisecond clock GetTime) have passed since the
// last one.
class DownloadProgressClock {
public:
    static constexpr uint32_t kIntervalMs = 50;
    // Starts the clock at the first call.
    void Start(uint32_t now);
    // True when a report is due now; the clock then restarts.
    bool Due(uint32_t now);
    void Reset();

private:
    std::atomic<bool> m_bSet{false};
    std::atomic<uint32_t> m_uLast{0};
};

// A byte count of the engine's downloader as the 32-bit value of the reports.
int ClampDownloadBytes(int64_t value);

// Stores the engine downloader's byte counts on the request's current file; true when the
// request has a layer and a progress report is due by the clock.
bool TakeTaskProgress(DownloadReqInfo* req, DownloadProgressClock& clock, int64_t totalReceived,
                      int64_t totalExpected);

// Calls the layer's operation for the report's kind (nothing without a layer).
void DeliverDownloadReport(const CallBackInfo& info);
