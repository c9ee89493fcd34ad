#pragma once

#include <sys/types.h>

#include "engine/base/Data.h"

// Reader of image files for the engine: plain files, and scrambled ones (a 12-byte header of
// tag, marker and 4 unread bytes, then the image with the first byte of every 1024-byte block
// mixed with a constant). Tag, marker and constant come from the keys file. Safe to call on
// the engine's texture-loading thread.
class TKEncImageLoader {
public:
    static constexpr ssize_t kHeaderSize = 12;
    static constexpr ssize_t kBlockSize = 1024;

    // The image bytes, unscrambled when needed; empty when the file cannot be read.
    static eng::Data GetImageData(const char* path);
    // Unscrambles a malloc'd in-memory file in place when it carries the header; returns
    // the data and updates `length`.
    static unsigned char* CheckAndroidFile(unsigned char* data, ssize_t& length);
    // Reads a file given by an absolute path.
    static eng::Data GetImageDataFromFile(const char* path);
    static bool IsEncImage(const char* path);

    // Reads the three keys again on next use (after the keys file changed).
    static void ReloadKeys();
};
