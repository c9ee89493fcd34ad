#include "net/TKUnZip.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include <minizip/unzip.h>

#include "engine/base/Clock.h"
#include "framework/TKCommonFunc.h"

namespace {

constexpr int kNameBuffer = 255;
constexpr int kChunk = 64 * 1024;
const char kTempSuffix[] = ".unztmp";

std::string targetFolder(const std::string& zipPath, const char* folder)
{
    if (folder && folder[0]) {
        std::string out = folder;
        if (out.back() != '/' && out.back() != '\\')
            out += '/';
        return out;
    }
    const std::size_t slash = zipPath.rfind('/');
    return slash == std::string::npos ? std::string() : zipPath.substr(0, slash + 1);
}

bool isFolderEntry(const unz_file_info& info, const std::string& name)
{
    return info.uncompressed_size == 0 && !name.empty() && name.back() == '/';
}

// Streams the open entry into `out`; false on a read error or a size that differs from the
// declared one.
bool copyEntry(unzFile zip, FILE* out, uLong declared, bool& writeFailed)
{
    static thread_local char buffer[kChunk];
    uLong total = 0;
    for (;;) {
        const int got = unzReadCurrentFile(zip, buffer, kChunk);
        if (got < 0)
            return false;
        if (got == 0)
            break;
        total += static_cast<uLong>(got);
        if (total > declared)
            return false;
        if (std::fwrite(buffer, 1, static_cast<std::size_t>(got), out) != static_cast<std::size_t>(got)) {
            writeFailed = true;
            return false;
        }
    }
    return total == declared;
}

// One file entry: read in chunks into a temporary file, checked, renamed into place.
int extractEntry(unzFile zip, const unz_file_info& info, const std::string& path)
{
    if (unzOpenCurrentFile(zip) != UNZ_OK)
        return TKUnZip::EntryOpenFailed;
    if (!CheckLocalDir(path)) {
        unzCloseCurrentFile(zip);
        return TKUnZip::FolderFailed;
    }
    const std::string temp = path + kTempSuffix;
    FILE* out = std::fopen(temp.c_str(), "wb+");
    if (!out) {
        unzCloseCurrentFile(zip);
        return TKUnZip::OutputFailed;
    }
    bool writeFailed = false;
    bool ok = copyEntry(zip, out, info.uncompressed_size, writeFailed);
    const bool crcOk = unzCloseCurrentFile(zip) == UNZ_OK;
    if (std::fclose(out) != 0)
        writeFailed = true;
    if (ok && crcOk && !writeFailed && std::rename(temp.c_str(), path.c_str()) == 0)
        return TKUnZip::OK;
    std::remove(temp.c_str());
    if (writeFailed || (ok && crcOk))
        return TKUnZip::OutputFailed;
    return TKUnZip::EntryReadFailed;
}

int unzipAll(unzFile zip, const std::string& folder)
{
    unz_global_info global;
    if (unzGetGlobalInfo(zip, &global) != UNZ_OK)
        return TKUnZip::GlobalInfoFailed;
    if (unzGoToFirstFile(zip) != UNZ_OK)
        return TKUnZip::FirstEntryFailed;
    for (uLong handled = 0;;) {
        eng::Clock::getInstance().sleep(1);
        unz_file_info info;
        char name[kNameBuffer + 1] = {};
        if (unzGetCurrentFileInfo(zip, &info, name, kNameBuffer, nullptr, 0, nullptr, 0) != UNZ_OK ||
            info.size_filename >= kNameBuffer)
            return TKUnZip::EntryInfoFailed;
        if (!TKUnZip::IsSafeEntryName(name))
            return TKUnZip::UnsafeName;
        const std::string entry = name;
        if (!isFolderEntry(info, entry)) {
            const int result = extractEntry(zip, info, folder + entry);
            if (result != TKUnZip::OK)
                return result;
        }
        if (++handled == global.number_entry)
            return TKUnZip::OK;
        if (unzGoToNextFile(zip) != UNZ_OK)
            return TKUnZip::NextEntryFailed;
    }
}

} // namespace

bool TKUnZip::IsSafeEntryName(const char* name)
{
    if (!name || !name[0] || name[0] == '/' || std::strchr(name, '\\'))
        return false;
    if (std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':')
        return false;
    const std::string text = name;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('/', start);
        if (end == std::string::npos)
            end = text.size();
        if (text.compare(start, end - start, "..") == 0)
            return false;
        start = end + 1;
    }
    return true;
}

int TKUnZip::UnZip(char* zipPath, char* folder)
{
    if (!zipPath)
        return OpenFailed;
    std::string path = zipPath;
    ReplaceStringGap(path);
    unzFile zip = unzOpen(path.c_str());
    if (!zip)
        return OpenFailed;
    const int result = unzipAll(zip, targetFolder(path, folder));
    unzClose(zip);
    return result;
}
