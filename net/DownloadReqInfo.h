#pragma once

#include <map>
#include <string>
#include <vector>

class TKGameLayer;

// One file to fetch.
struct SingleDownInfo {
    std::string address;
    std::string name; // path relative to the local folder
    int received = 0;
    int expected = 0;
};

// One request of a resource downloader.
struct DownloadReqInfo {
    enum Kind : unsigned char { SingleFile = 0, ResourceUpdate = 1 };

    unsigned char kind = SingleFile;
    std::string address;
    std::string localFolder;
    std::string baseAddress;
    TKGameLayer* layer = nullptr; // null: cancelled (not owned)
    bool unzip = false;
    std::string unzipFolder;
    bool followRedirect = false;
    int doneCount = 0;
    int totalCount = 0;
    bool folderFilter = false;
    std::map<std::string, int> folderMap; // top-level folder -> download group
    std::vector<SingleDownInfo> fileList;
    SingleDownInfo* currentFile = nullptr; // points into fileList
    std::string localName;
};

// One report waiting for the main thread.
struct CallBackInfo {
    enum Kind {
        Progress = 1,
        FileDone = 2,
        Error = 3,
        VerFileDone = 4,
        UnZipBegin = 5,
        UnZipOK = 6,
        VerAllDownOK = 7,
        ParseFilesEnd = 8
    };

    TKGameLayer* layer = nullptr;
    int kind = 0;
    std::string text;
    int a = 0;
    int b = 0;
    int c = 0;
    int d = 0;
};

// Error codes of kind-3 reports raised by the downloaders themselves.
namespace DownloadError {
constexpr int EngineTransfer = 1;
constexpr int BakFolder = 100;
constexpr int BakOpen = 101;
constexpr int BakDelete = 102;
constexpr int BakRename = 103;
constexpr int ListFile = 104;
constexpr int UnZip = 105;
constexpr int Stopped = 11; // the transfer client's "stopped" result
} // namespace DownloadError
