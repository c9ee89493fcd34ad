#pragma once

#include <cstddef>
#include <string>

#include "engine/2d/Texture2D.h"
#include "engine/base/Ref.h"

namespace eng {

// A picture known from its header: kind and pixel size. Pixels are never decoded.
class Image : public Ref {
public:
    enum class Format { UNKNOWN, PNG, JPG };

    // What a header check found.
    struct Info {
        Format format = Format::UNKNOWN;
        int width = 0;
        int height = 0;
        int bitDepth = 0;
        int colorType = -1; // PNG colour type; -1 for JPEG
        int components = 0; // JPEG components; PNG channels
        bool hasAlpha = false;
    };

    Image() = default;

    // Resolves the name, then reads the bytes through the installed image hook (or the file).
    // False (logged) for a missing file, empty bytes or bytes that are not a PNG or JPEG.
    bool initWithImageFile(const std::string& path);
    // False (logged) for bytes that are not a PNG or JPEG.
    bool initWithImageData(const unsigned char* data, std::size_t length);

    // Checks a PNG (signature, IHDR with a valid CRC, chunks walkable up to IEND) or a JPEG
    // (SOI, segments walkable up to a frame header). Whatever the file name says.
    static bool readInfo(const unsigned char* data, std::size_t length, Info* info);
    static Format detectFormat(const unsigned char* data, std::size_t length);

    Format getFileType() const { return m_info.format; }
    const Info& getInfo() const { return m_info; }
    int getWidth() const { return m_info.width; }
    int getHeight() const { return m_info.height; }
    bool hasAlpha() const { return m_info.hasAlpha; }
    int getBitPerPixel() const;
    // Size of the encoded bytes.
    std::size_t getDataLen() const { return m_dataLength; }
    // The full path read by initWithImageFile ("" for data).
    const std::string& getFilePath() const { return m_filePath; }
    // The format a texture made from this image gets: PNG the default format, JPEG RGB888.
    PixelFormat getRenderFormat() const;
    bool isLoaded() const { return m_info.format != Format::UNKNOWN; }

private:
    Info m_info;
    std::size_t m_dataLength = 0;
    std::string m_filePath;
};

} // namespace eng
