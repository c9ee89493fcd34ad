/*
 * Reads the size, depth, channels and alpha of PNG and JPEG data from their headers, without
 * decoding pixels. Both init methods go through readInfo(), which tries PNG first and then JPEG
 * and hands out a default Info when neither matches. The parsers check each length against the
 * bytes left before reading on, and m_dataLength becomes non-zero only after a successful parse.
 */
#include "engine/2d/Image.h"


#include <zlib.h>

#include "engine/TKInterface.h"
#include "engine/base/Data.h"
#include "engine/base/Log.h"
#include "engine/files/Files.h"

namespace eng {

namespace {

const unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

unsigned int be32(const unsigned char* p)
{
    // The bytes are made unsigned before shifting, as a top byte of 0x80 or more would not fit a
    // signed int. Bytes 00 00 01 00 give 256.
    return (unsigned(p[0]) << 24) | (unsigned(p[1]) << 16) | (unsigned(p[2]) << 8) | unsigned(p[3]);
}

unsigned int be16(const unsigned char* p)
{
    return (unsigned(p[0]) << 8) | unsigned(p[1]);
}

bool isType(const unsigned char* p, const char* type)
{
    return p[0] == type[0] && p[1] == type[1] && p[2] == type[2] && p[3] == type[3];
}

// Channels of a PNG colour type with an allowed bit depth, 0 for a bad pair.
int pngChannels(int colorType, int bitDepth)
{
    bool eightOrSixteen = bitDepth == 8 || bitDepth == 16;
    bool upToEight = bitDepth == 1 || bitDepth == 2 || bitDepth == 4 || bitDepth == 8;
    // RGB at depth 8 gives 3, RGBA at depth 4 gives 0. Palette images count as 1 channel because a
    // pixel holds a single index.
    switch (colorType) {
    case 0: return upToEight || bitDepth == 16 ? 1 : 0;
    case 2: return eightOrSixteen ? 3 : 0;
    case 3: return upToEight ? 1 : 0;
    case 4: return eightOrSixteen ? 2 : 0;
    case 6: return eightOrSixteen ? 4 : 0;
    default: return 0;
    }
}

// IHDR: 13 bytes of data right after the signature, with a CRC over type and data.
bool readPngHeader(const unsigned char* b, std::size_t n, Image::Info* info)
{
    // 33 bytes are needed: 8 of signature, 12 for the chunk's length, type and CRC, and 13 of
    // data.
    if (n < 8 + 12 + 13 || be32(b + 8) != 13 || !isType(b + 12, "IHDR"))
        return false;
    const unsigned char* data = b + 16;
    uLong crc = crc32(0L, b + 12, 4 + 13);
    if (crc != be32(data + 13))
        return false;
    unsigned int width = be32(data), height = be32(data + 4);
    // The upper limit keeps both values positive when they are cast to int.
    if (width == 0 || height == 0 || width > 0x7FFFFFFFu || height > 0x7FFFFFFFu)
        return false;
    int bitDepth = data[8], colorType = data[9];
    int channels = pngChannels(colorType, bitDepth);
    if (channels == 0)
        return false;
    info->width = static_cast<int>(width);
    info->height = static_cast<int>(height);
    info->bitDepth = bitDepth;
    info->colorType = colorType;
    info->components = channels;
    info->hasAlpha = colorType == 4 || colorType == 6;
    return true;
}

// Walks the chunks after IHDR; true when IEND is reached inside the bytes.
bool walkPngChunks(const unsigned char* b, std::size_t n, Image::Info* info)
{
    std::size_t pos = 8 + 12 + 13;
    // This condition also keeps n - pos - 12 below from wrapping around. Comparing the length with
    // the bytes left avoids a sum that could overflow.
    while (pos + 12 <= n) {
        std::size_t length = be32(b + pos);
        if (length > n - pos - 12)
            return false;
        const unsigned char* type = b + pos + 4;
        if (isType(type, "IEND"))
            return true;
        // Transparency can come from this chunk even when the colour type has no alpha channel;
        // components stays as it was.
        if (isType(type, "tRNS"))
            info->hasAlpha = true;
        // A chunk with 100 bytes of data moves pos by 112. The CRCs of these later chunks are not
        // checked.
        pos += 12 + length;
    }
    // Data that ends before IEND is rejected, so a truncated PNG does not pass on its header
    // alone.
    return false;
}

bool readPng(const unsigned char* b, std::size_t n, Image::Info* info)
{
    if (n < 8)
        return false;
    for (int i = 0; i < 8; ++i) {
        if (b[i] != kPngSignature[i])
            return false;
    }
    if (!readPngHeader(b, n, info) || !walkPngChunks(b, n, info))
        return false;
    info->format = Image::Format::PNG;
    return true;
}

bool isSofMarker(unsigned char m)
{
    // The three codes left out lie in the same range but are not frame headers: C4 defines Huffman
    // tables, C8 is reserved and CC sets arithmetic coding.
    return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
}

bool isStandaloneMarker(unsigned char m)
{
    // These markers have no length field, so the walk must not read one after them. The end marker
    // D9 is handled by the caller.
    return m == 0x01 || (m >= 0xD0 && m <= 0xD8);
}

// Frame header: precision, height, width, components (3 bytes each).
bool readSof(const unsigned char* segment, std::size_t length, Image::Info* info)
{
    if (length < 8)
        return false;
    int height = static_cast<int>(be16(segment + 3));
    int width = static_cast<int>(be16(segment + 5));
    int components = segment[7];
    // The segment starts at its length field, so 8 bytes come before the component entries; three
    // components need at least 17.
    if (width == 0 || height == 0 || components == 0 || 8 + 3 * static_cast<std::size_t>(components) > length)
        return false;
    info->format = Image::Format::JPG;
    info->width = width;
    info->height = height;
    info->bitDepth = segment[2];
    info->components = components;
    // JPEG has no PNG colour type, so -1 marks the field as not applicable.
    info->colorType = -1;
    info->hasAlpha = false;
    return true;
}

// SOI, then segments (marker and big-endian length) up to the first frame header.
bool readJpeg(const unsigned char* b, std::size_t n, Image::Info* info)
{
    if (n < 4 || b[0] != 0xFF || b[1] != 0xD8)
        return false;
    std::size_t pos = 2;
    while (pos + 1 < n) {
        if (b[pos] != 0xFF)
            return false;
        while (pos < n && b[pos] == 0xFF)
            ++pos; // fill bytes
        if (pos >= n)
            return false;
        unsigned char marker = b[pos++];
        if (isStandaloneMarker(marker))
            continue;
        // An end marker or the start of scan data before any frame header means there is no size
        // to find.
        if (marker == 0x00 || marker == 0xD9 || marker == 0xDA || pos + 2 > n)
            return false;
        std::size_t length = be16(b + pos);
        // The length counts its own two bytes, so less than 2 is invalid. After FF D8 FF E0 00 10,
        // pos is 4 and the length 16, so the next marker is expected at 20.
        if (length < 2 || pos + length > n)
            return false;
        if (isSofMarker(marker))
            return readSof(b + pos, length, info);
        pos += length;
    }
    return false;
}

// Failures of files are logged once per path.
bool firstImageReport(const std::string& path)
{
    // The prefix keeps these keys apart from other users of firstReport().
    return firstReport("image:" + path);
}

} // namespace

bool Image::readInfo(const unsigned char* data, std::size_t length, Info* info)
{
    Info found;
    bool ok = false;
    if (data != nullptr) {
        ok = readPng(data, length, &found);
        if (!ok) {
            // A PNG that fails late, such as one without IEND, has already filled some fields, so
            // they are reset before the JPEG attempt.
            found = Info();
            ok = readJpeg(data, length, &found);
        }
    }
    if (!ok)
        found = Info();
    // info may be null when the caller only wants to know whether the data is recognised.
    if (info)
        *info = found;
    return ok;
}

Image::Format Image::detectFormat(const unsigned char* data, std::size_t length)
{
    Info info;
    readInfo(data, length, &info);
    return info.format;
}

bool Image::initWithImageData(const unsigned char* data, std::size_t length)
{
    m_dataLength = 0;
    if (!readInfo(data, length, &m_info)) {
        log("Image: unknown image format (%zu bytes)", data ? length : std::size_t(0));
        return false;
    }
    m_dataLength = length;
    return true;
}

bool Image::initWithImageFile(const std::string& path)
{
    // Cleared first so that a failed load does not leave the details of an earlier image behind.
    m_info = Info();
    m_dataLength = 0;
    std::string fullPath = path.empty() ? std::string() : Files::getInstance()->fullPathForFilename(path);
    if (fullPath.empty()) {
        if (firstImageReport(path))
            log("Image: cannot find \"%s\"", path.c_str());
        return false;
    }
    // Stored before reading, so the path is set even if the content turns out to be unusable.
    m_filePath = fullPath;
    // The interface, when installed, supplies the bytes in place of the file system.
    Data data = TKInterface::m_pInterface ? TKInterface::m_pInterface->TKEncImageLoader_GetImageData(fullPath.c_str())
                                          : Files::getInstance()->getDataFromFile(fullPath);
    std::size_t length = data.isNull() ? 0 : static_cast<std::size_t>(data.getSize());
    // The length test comes first, so empty data is never parsed and m_info keeps its defaults.
    if (length == 0 || !readInfo(data.getBytes(), length, &m_info)) {
        if (firstImageReport(fullPath))
            log("Image: \"%s\" is %s", fullPath.c_str(), length == 0 ? "empty" : "not a PNG or JPEG image");
        return false;
    }
    m_dataLength = length;
    return true;
}

int Image::getBitPerPixel() const
{
    // A JPEG with 3 components gives 24 whatever its stored precision. A PNG uses its own depth:
    // RGBA at 16 bits gives 64, a 4-bit palette image 4.
    if (m_info.format == Format::JPG)
        return m_info.components * 8;
    return m_info.components * m_info.bitDepth;
}

PixelFormat Image::getRenderFormat() const
{
    // JPEG has no alpha, so it does not follow the default alpha format that the other images use.
    return m_info.format == Format::JPG ? PixelFormat::RGB888 : Texture2D::getDefaultAlphaPixelFormat();
}

} // namespace eng
