/*
 * Unpacks a zip archive entry by entry, taking the container format from minizip and doing the
 * inflating and checking itself. UnZip opens the archive and hands it to unzipAll, which reads
 * each central header, refuses unacceptable names, skips folder entries and extracts the rest. The
 * bytes of an entry pass through shared buffers into a temporary file, which takes its final name
 * only after size and CRC match the header. The first failure ends the run with its code, and
 * files extracted before it stay on disk.
 */
#include "net/TKUnZip.h"

#include <sys/stat.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <minizip/unzip.h>
#include <zlib.h>

#include "engine/base/Clock.h"
#include "framework/TKCommonFunc.h"
#include "framework/TKTextHelpers.h"

namespace {

constexpr int kNameBuffer = 255;
// The format keeps an extra field's length in 16 bits, so the longest possible one fits.
constexpr int kExtraBuffer = 0xFFFF;
constexpr int kChunk = 64 * 1024;
constexpr uint64_t kZip64Marker = 0xFFFFFFFFu;
constexpr uint16_t kZip64ExtraId = 0x0001;
constexpr int kEndRecordSize = 22;
const char kTempSuffix[] = ".unztmp";

std::string targetFolder(const std::string& zipPath, const char* folder)
{
    if (folder && folder[0]) {
        std::string out = folder;
        if (out.back() != '/' && out.back() != '\\')
            out += '/';
        return out;
    }
    // Without a folder, "a/b.zip" unpacks into "a/", and a bare "b.zip" gives an empty prefix,
    // which means the current directory.
    const std::size_t slash = zipPath.rfind('/');
    return slash == std::string::npos ? std::string() : zipPath.substr(0, slash + 1);
}

// Scratch space of one UnZip call.
struct Buffers {
    // Allocated once and reused for every entry, so nothing in here may be expected to outlive the
    // entry being handled.
    std::vector<char> input = std::vector<char>(kChunk);
    std::vector<char> output = std::vector<char>(kChunk);
    std::vector<unsigned char> extra = std::vector<unsigned char>(kExtraBuffer);
};

// What an entry's central header says, with the ZIP64 sizes applied.
struct EntryInfo {
    uint64_t size = 0;
    uLong crc = 0;
    std::string name;
};

// What has been written of an entry so far.
struct Written {
    uint64_t size = 0;
    uLong crc = crc32(0L, Z_NULL, 0);
    bool failed = false;
};

unsigned littleEndian(const unsigned char* data, int bytes)
{
    // Starts at the highest byte: 34 12 becomes 0x1234. At most four bytes fit the result.
    unsigned value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | data[i];
    return value;
}

uint64_t littleEndian64(const unsigned char* data)
{
    return (static_cast<uint64_t>(littleEndian(data + 4, 4)) << 32) | littleEndian(data, 4);
}

// The uncompressed size: when the 32-bit field is the ZIP64 marker, the first value of the
// ZIP64 extra field holds it.
uint64_t zip64Size(uint64_t size, const unsigned char* extra, uLong length)
{
    if (size != kZip64Marker)
        return size;
    // The extra field is a chain of records, each a 2-byte id, a 2-byte length and that many
    // bytes. A record reaching past the end stops the walk, and the size then stays as given.
    for (uLong at = 0; at + 4 <= length;) {
        const unsigned id = littleEndian(extra + at, 2);
        const unsigned fieldLength = littleEndian(extra + at + 2, 2);
        if (at + 4 + fieldLength > length)
            break;
        if (id == kZip64ExtraId && fieldLength >= 8)
            return littleEndian64(extra + at + 4);
        at += 4 + fieldLength;
    }
    return size;
}

bool readEntryInfo(unzFile zip, Buffers& buffers, EntryInfo& entry)
{
    unz_file_info64 info;
    char name[kNameBuffer + 1] = {};
    // Names of 255 bytes or more are refused rather than cut, since a cut name would put the entry
    // in the wrong place.
    if (unzGetCurrentFileInfo64(zip, &info, name, kNameBuffer, buffers.extra.data(), kExtraBuffer, nullptr, 0) !=
            UNZ_OK ||
        info.size_filename >= kNameBuffer)
        return false;
    const uLong extraLength = info.size_file_extra < kExtraBuffer ? info.size_file_extra : kExtraBuffer;
    entry.size = zip64Size(info.uncompressed_size, buffers.extra.data(), extraLength);
    entry.crc = info.crc;
    entry.name = name;
    return true;
}

bool isFolderEntry(const EntryInfo& entry)
{
    // Such an entry creates nothing by itself; folders come into being through makeFolders when a
    // file inside them is extracted.
    return entry.size == 0 && !entry.name.empty() && entry.name.back() == '/';
}

bool isFolder(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Creates the folders of an output path; false when one cannot be made or a file stands
// in its place.
bool makeFolders(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    // The folder is looked up again after CheckLocalDir, which is how a plain file standing in its
    // place is noticed. A path without a slash has no folder to look up.
    return CheckLocalDir(path) && (slash == std::string::npos || isFolder(path.substr(0, slash + 1)));
}

// Writes one chunk of entry bytes; false (and counted as a write failure) when the file
// does not take it, or when the entry grows past its declared size.
bool writeChunk(FILE* out, const char* data, std::size_t length, uint64_t declared, Written& written)
{
    // Checked before writing, so the temporary file never exceeds the declared size. This exit
    // leaves `failed` unset, so extractEntry reports EntryReadFailed; only a short fwrite sets it
    // and leads to OutputFailed.
    if (written.size + length > declared)
        return false;
    written.size += length;
    written.crc = crc32(written.crc, reinterpret_cast<const Bytef*>(data), static_cast<uInt>(length));
    if (std::fwrite(data, 1, length, out) == length)
        return true;
    written.failed = true;
    return false;
}

bool copyStored(unzFile zip, FILE* out, Buffers& buffers, uint64_t declared, Written& written)
{
    for (;;) {
        const int got = unzReadCurrentFile(zip, buffers.input.data(), kChunk);
        // 0 is the regular end of the entry, a negative count a read error.
        if (got <= 0)
            return got == 0;
        if (!writeChunk(out, buffers.input.data(), static_cast<std::size_t>(got), declared, written))
            return false;
    }
}

bool inflateAll(unzFile zip, z_stream& stream, FILE* out, Buffers& buffers, uint64_t declared, Written& written)
{
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        if (stream.avail_in == 0) {
            const int got = unzReadCurrentFile(zip, buffers.input.data(), kChunk);
            if (got <= 0)
                return false; // read error, or the compressed bytes end before the stream
            stream.next_in = reinterpret_cast<Bytef*>(buffers.input.data());
            stream.avail_in = static_cast<uInt>(got);
        }
        stream.next_out = reinterpret_cast<Bytef*>(buffers.output.data());
        stream.avail_out = kChunk;
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END)
            return false;
        // The output buffer is offered whole on each round, so the part no longer available is
        // what inflate produced. It may be 0 when the input only held headers or part of a code.
        const std::size_t produced = kChunk - stream.avail_out;
        if (produced > 0 && !writeChunk(out, buffers.output.data(), produced, declared, written))
            return false;
    }
    return true;
}

bool copyDeflated(unzFile zip, FILE* out, Buffers& buffers, uint64_t declared, Written& written)
{
    z_stream stream = {};
    // Negative window bits select raw deflate data, as zip entries carry no zlib header or
    // trailer.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return false;
    const bool ok = inflateAll(zip, stream, out, buffers, declared, written);
    // Needed on success and on failure alike, as it frees the memory inflateInit2 allocated.
    inflateEnd(&stream);
    return ok;
}

// The entry is read raw and inflated here, so sizes beyond 32 bits are counted in full.
bool copyEntry(unzFile zip, int method, FILE* out, Buffers& buffers, const EntryInfo& entry, Written& written)
{
    const bool ok = method == Z_DEFLATED ? copyDeflated(zip, out, buffers, entry.size, written)
                                         : copyStored(zip, out, buffers, entry.size, written);
    // With a raw read minizip does not compare the CRC, so this is where damaged or short data is
    // caught.
    return ok && written.size == entry.size && written.crc == entry.crc;
}

// One file entry: read in chunks into a temporary file, checked, renamed into place.
int extractEntry(unzFile zip, Buffers& buffers, const EntryInfo& entry, const std::string& path)
{
    int method = 0;
    int level = 0;
    // The last argument asks for raw bytes; `method` then tells whether they still need inflating.
    // From here on every exit has to close the entry.
    if (unzOpenCurrentFile2(zip, &method, &level, 1) != UNZ_OK)
        return TKUnZip::EntryOpenFailed;
    if (method != 0 && method != Z_DEFLATED) {
        unzCloseCurrentFile(zip);
        return TKUnZip::EntryOpenFailed;
    }
    if (!makeFolders(path)) {
        unzCloseCurrentFile(zip);
        return TKUnZip::FolderFailed;
    }
    // The temporary file sits next to its target, so the rename stays within one folder and an
    // existing file is replaced only by a complete one.
    const std::string temp = path + kTempSuffix;
    FILE* out = std::fopen(temp.c_str(), "wb+");
    if (!out) {
        unzCloseCurrentFile(zip);
        return TKUnZip::OutputFailed;
    }
    Written written;
    const bool copied = copyEntry(zip, method, out, buffers, entry, written);
    // The close comes first in the condition so that it also runs after a failed copy.
    const bool ok = unzCloseCurrentFile(zip) == UNZ_OK && copied;
    // fclose flushes what is still buffered, so a full disk may only show up here.
    if (std::fclose(out) != 0)
        written.failed = true;
    if (ok && !written.failed && std::rename(temp.c_str(), path.c_str()) == 0)
        return TKUnZip::OK;
    std::remove(temp.c_str());
    // `ok` at this point means the data was good but the close or the rename failed, which counts
    // as an output failure too.
    return written.failed || ok ? TKUnZip::OutputFailed : TKUnZip::EntryReadFailed;
}

int unzipAll(unzFile zip, const std::string& folder)
{
    unz_global_info64 global;
    if (unzGetGlobalInfo64(zip, &global) != UNZ_OK)
        return TKUnZip::GlobalInfoFailed;
    if (unzGoToFirstFile(zip) != UNZ_OK)
        return TKUnZip::FirstEntryFailed;
    Buffers buffers;
    for (ZPOS64_T handled = 0;;) {
        eng::Clock::getInstance().sleep(1); // a pause per entry keeps a long archive from hogging its thread
        EntryInfo entry;
        if (!readEntryInfo(zip, buffers, entry))
            return TKUnZip::EntryInfoFailed;
        if (!TKUnZip::IsSafeEntryName(entry.name.c_str()))
            return TKUnZip::UnsafeName;
        if (!isFolderEntry(entry)) {
            const int result = extractEntry(zip, buffers, entry, folder + entry.name);
            if (result != TKUnZip::OK)
                return result;
        }
        // The archive's own entry count ends the loop; a step to the next entry is therefore made
        // only when one is expected, and its failure is a real error.
        if (++handled == global.number_entry)
            return TKUnZip::OK;
        if (unzGoToNextFile(zip) != UNZ_OK)
            return TKUnZip::NextEntryFailed;
    }
}

// An archive of nothing but its end record (with no entries), which minizip cannot open.
bool isEmptyArchive(const std::string& path)
{
    FILE* in = std::fopen(path.c_str(), "rb");
    if (!in)
        return false;
    unsigned char record[kEndRecordSize];
    const bool whole = std::fread(record, 1, sizeof(record), in) == sizeof(record);
    const bool atEnd = std::fseek(in, 0, SEEK_END) == 0;
    const long size = std::ftell(in);
    std::fclose(in);
    // Offsets 8 and 10 hold the entry counts for this disk and in total, offset 20 the comment
    // length. The file must end with that comment: a 5-byte comment requires exactly 27 bytes.
    return whole && atEnd && std::memcmp(record, "PK\x05\x06", 4) == 0 && littleEndian(record + 8, 2) == 0 &&
           littleEndian(record + 10, 2) == 0 && size == kEndRecordSize + static_cast<long>(littleEndian(record + 20, 2));
}

} // namespace

bool TKUnZip::IsSafeEntryName(const char* name)
{
    if (!name || !name[0] || name[0] == '/' || std::strchr(name, '\\'))
        return false;
    // Refuses drive prefixes such as "C:x". The cast matters because isalpha is undefined for
    // negative char values.
    if (std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':')
        return false;
    return !tktext::hasParentSegment(name);
}

int TKUnZip::UnZip(char* zipPath, char* folder)
{
    if (!zipPath)
        return OpenFailed;
    std::string path = zipPath;
    // Works on a copy, so the caller's buffer stays as it was.
    ReplaceStringGap(path);
    unzFile zip = unzOpen64(path.c_str());
    // An archive without entries is reported as having no first entry, not as one that could not
    // be opened.
    if (!zip)
        return isEmptyArchive(path) ? FirstEntryFailed : OpenFailed;
    const int result = unzipAll(zip, targetFolder(path, folder));
    unzClose(zip);
    return result;
}
