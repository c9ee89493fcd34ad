// Files lists and version files of the resource downloads.
#include <string>
#include <vector>

#include "fuzz/support/FuzzSupport.h"
#include "net/DownloadCommon.h"

namespace {

// Stores the input once and parses the same bytes three ways: as a plain download list, as a
// version file and as a files list. The helper here builds the request records for the last two,
// and each of those parsers runs only if PrepareDownloadReqInfo accepts its record.
DownloadReqInfo request(const std::string& address)
{
    DownloadReqInfo req;
    req.kind = DownloadReqInfo::ResourceUpdate;
    req.address = address;
    req.localFolder = fuzz::folder() + "local/";
    return req;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::setUp();
    const std::string path = fuzz::writeInput("lists/files.dat", data, size);
    std::vector<DownloadListLine> lines;
    ReadDownloadList(path, lines);

    DownloadReqInfo version = request("http://127.0.0.1/pack/ver.conf");
    // A refused request skips only this parser; the files list below is still tried.
    if (PrepareDownloadReqInfo(&version, "Fuzz"))
        ParseVersionFile(&version, path, &IsDecodedMD5Current);

    DownloadReqInfo files = request("http://127.0.0.1/pack/files.dat");
    files.folderFilter = true;
    files.folderMap = {{"img", 0}, {"snd", 1}};
    int toFetch = 0;
    int considered = 0;
    if (PrepareDownloadReqInfo(&files, "Fuzz"))
        ParseFilesList(&files, path, toFetch, considered);
    return 0;
}
