#include "framework/TKEncImageLoader.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "engine/base/Log.h"
#include "engine/files/Files.h"
#include "framework/TKKeys.h"
#include "framework/TKMutexLock.h"

namespace {

struct ImageKeys {
    bool valid = false;
    unsigned char tag[4] = {0, 0, 0, 0};
    int32_t marker = 0;
    unsigned char mix = 0;
};

TKMutexLock s_keysMutex; // the loader also runs on the texture-loading thread
bool s_keysRead = false;
ImageKeys s_keys;

const char* kSection = "scrambled_image";

ImageKeys ReadKeys()
{
    ImageKeys keys;
    TKKeys* source = TKKeys::getInstance();
    std::string tag;
    long long marker = 0;
    unsigned char mix = 0;
    bool found = source->getText(kSection, "tag", tag);
    found = source->getInt(kSection, "marker", marker) && found;
    found = source->getByte(kSection, "xor", mix) && found;
    if (found && (tag.size() != 4 || marker < INT32_MIN || marker > INT32_MAX)) {
        eng::log("[framework][TKEncImageLoader] the scrambled-image tag or marker in %s has the wrong size",
                 TKKeys::kFileName);
        found = false;
    }
    if (!found) {
        eng::log("[framework][TKEncImageLoader] scrambled-image keys missing from %s: every image is read as a "
                 "plain file",
                 TKKeys::kFileName);
        return keys;
    }
    std::memcpy(keys.tag, tag.data(), 4);
    keys.marker = static_cast<int32_t>(marker);
    keys.mix = mix;
    keys.valid = true;
    return keys;
}

ImageKeys CurrentKeys()
{
    std::lock_guard<TKMutexLock> lock(s_keysMutex);
    if (!s_keysRead) {
        s_keys = ReadKeys();
        s_keysRead = true;
    }
    return s_keys;
}

// Tag and little-endian marker at the start of at least 12 bytes.
bool HasHeader(const unsigned char* bytes, const ImageKeys& keys)
{
    if (!keys.valid)
        return false;
    uint32_t marker = static_cast<uint32_t>(bytes[4]) | static_cast<uint32_t>(bytes[5]) << 8 |
                      static_cast<uint32_t>(bytes[6]) << 16 | static_cast<uint32_t>(bytes[7]) << 24;
    return std::memcmp(bytes, keys.tag, 4) == 0 && static_cast<int32_t>(marker) == keys.marker;
}

void Unmix(unsigned char* content, ssize_t length, unsigned char mix)
{
    for (ssize_t k = 0; k < length; k += TKEncImageLoader::kBlockSize)
        content[k] ^= mix;
}

void ReportUnreadable(const char* path)
{
    if (eng::Files::getInstance()->isPopupNotify()) {
        std::string text = std::string("Get data from file(") + path + ") failed!";
        eng::messageBox(text.c_str(), "Notification");
    }
}

// Whole file; false when it cannot be opened or read.
bool ReadFile(const char* path, std::string& bytes)
{
    std::FILE* file = std::fopen(path, "rb");
    if (!file)
        return false;
    bool good = std::fseek(file, 0, SEEK_END) == 0;
    long size = good ? std::ftell(file) : -1;
    good = size >= 0 && std::fseek(file, 0, SEEK_SET) == 0;
    if (good) {
        bytes.resize(static_cast<std::size_t>(size));
        good = size == 0 || std::fread(&bytes[0], 1, bytes.size(), file) == bytes.size();
    }
    std::fclose(file);
    return good;
}

eng::Data ToData(const unsigned char* bytes, ssize_t length)
{
    eng::Data data;
    if (length > 0)
        data.copy(bytes, length);
    return data;
}

} // namespace

void TKEncImageLoader::ReloadKeys()
{
    std::lock_guard<TKMutexLock> lock(s_keysMutex);
    s_keysRead = false;
}

unsigned char* TKEncImageLoader::CheckAndroidFile(unsigned char* data, ssize_t& length)
{
    if (!data || length <= kHeaderSize)
        return data;
    ImageKeys keys = CurrentKeys();
    if (!HasHeader(data, keys))
        return data;
    length -= kHeaderSize;
    std::memmove(data, data + kHeaderSize, static_cast<std::size_t>(length));
    Unmix(data, length, keys.mix);
    return data;
}

eng::Data TKEncImageLoader::GetImageData(const char* path)
{
    if (!path || !*path)
        return eng::Data();
    if (path[0] == '/')
        return GetImageDataFromFile(path);
    eng::Data data = eng::Files::getInstance()->getDataFromFile(path);
    if (data.isNull())
        return eng::Data();
    ssize_t length = data.getSize();
    unsigned char* bytes = data.takeBuffer();
    bytes = CheckAndroidFile(bytes, length);
    eng::Data result;
    result.fastSet(bytes, length);
    return result;
}

eng::Data TKEncImageLoader::GetImageDataFromFile(const char* path)
{
    if (!path || !*path)
        return eng::Data();
    std::string bytes;
    if (!ReadFile(path, bytes) || bytes.size() < static_cast<std::size_t>(kHeaderSize)) {
        ReportUnreadable(path);
        return eng::Data();
    }
    auto* start = reinterpret_cast<unsigned char*>(&bytes[0]);
    ssize_t length = static_cast<ssize_t>(bytes.size());
    if (length <= kHeaderSize)
        return ToData(start, length);
    ImageKeys keys = CurrentKeys();
    if (!HasHeader(start, keys))
        return ToData(start, length);
    unsigned char* content = start + kHeaderSize;
    length -= kHeaderSize;
    Unmix(content, length, keys.mix);
    return ToData(content, length);
}

bool TKEncImageLoader::IsEncImage(const char* path)
{
    if (!path || !*path)
        return false;
    if (path[0] != '/') {
        eng::Data data = eng::Files::getInstance()->getDataFromFile(path);
        if (!data.isNull())
            return data.getSize() > kHeaderSize && HasHeader(data.getBytes(), CurrentKeys());
    }
    // No data through the search paths, or an absolute path: the file opened directly.
    std::string bytes;
    if (!ReadFile(path, bytes))
        return false;
    return bytes.size() > static_cast<std::size_t>(kHeaderSize) &&
           HasHeader(reinterpret_cast<const unsigned char*>(bytes.data()), CurrentKeys());
}
