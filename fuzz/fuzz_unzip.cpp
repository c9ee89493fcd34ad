// Zip archives, unpacked from a file into a folder of their own.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fuzz/support/FuzzSupport.h"
#include "net/TKUnZip.h"

namespace {

// Entries of the folder besides the archive and the target folder: an entry that left its folder.
bool onlyArchiveAndTarget(const std::string& folder)
{
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name != "fuzz.zip" && name != "unzip")
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::setUp();
    const std::string folder = fuzz::folder() + "zip/";
    std::string zipPath = fuzz::writeInput("zip/fuzz.zip", data, size);
    std::string target = folder + "unzip/";
    std::filesystem::create_directories(target);
    TKUnZip::UnZip(zipPath.data(), target.data());
    if (!onlyArchiveAndTarget(folder))
        std::abort();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return 0;
}
