/*
 * Builds small PNG and JPEG images as byte strings, with the caller's size in the header, and can
 * write them to disk. The pieces nest: big-endian integers go into chunks or segments, these into
 * a whole image, and the two image writers hand that image to writeBytes. The only shared state is
 * the CRC table, filled on first use and only read afterwards.
 */
#include "support/ImageFixtures.h"

#include <array>
#include <fstream>

namespace eng::test {

namespace {

std::string be32(uint32_t v)
{
    return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                       static_cast<char>(v)};
}

std::string be16(uint32_t v)
{
    // Only the low 16 bits survive, so a JPEG side must stay at or below 65535; 65536 would be
    // written as 0.
    return std::string{static_cast<char>((v >> 8) & 0xFF), static_cast<char>(v & 0xFF)};
}

const std::array<uint32_t, 256>& crcTable()
{
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            // Folds the eight bits of one index, lowest first, so pngCrc can take a whole byte per
            // lookup.
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

} // namespace

uint32_t pngCrc(const std::string& bytes)
{
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes)
        c = crcTable()[(c ^ b) & 0xFF] ^ (c >> 8);
    // The start value and this inversion cancel out for empty input, which gives 0.
    return c ^ 0xFFFFFFFFu;
}

std::string pngChunk(const std::string& type, const std::string& data)
{
    // The CRC covers type and data but not the length. With empty data, as for IEND, the chunk is
    // 4 + 4 + 0 + 4 = 12 bytes.
    return be32(static_cast<uint32_t>(data.size())) + type + data + be32(pngCrc(type + data));
}

std::string pngIhdrData(uint32_t width, uint32_t height, int bitDepth, int colorType)
{
    return be32(width) + be32(height) +
           std::string{static_cast<char>(bitDepth), static_cast<char>(colorType), 0, 0, 0};
}

std::string pngBytes(uint32_t width, uint32_t height, int colorType)
{
    // A zlib stream of no data: enough for a header check.
    const std::string idat("\x78\x9c\x03\x00\x00\x00\x00\x01", 8);
    // The explicit length fixes the signature at 8 bytes. The whole image is 8 + 25 + 20 + 12 = 65
    // bytes at whatever size it states.
    return std::string("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", pngIhdrData(width, height, 8, colorType)) +
           pngChunk("IDAT", idat) + pngChunk("IEND", "");
}

std::string jpegSegment(unsigned char marker, const std::string& payload)
{
    // The length counts its own two bytes but not the marker: the 14-byte JFIF payload states 16.
    return std::string{static_cast<char>(0xFF), static_cast<char>(marker)} +
           be16(static_cast<uint32_t>(payload.size() + 2)) + payload;
}

std::string jpegBytes(uint32_t width, uint32_t height, int components)
{
    // The length is given because the text holds zero bytes, and the first would otherwise end it.
    std::string app0("JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 14);
    // Height comes before width here, the reverse of IHDR. Three components make 6 + 3 * 3 = 15
    // bytes.
    std::string sof = std::string(1, 8) + be16(height) + be16(width) + std::string(1, static_cast<char>(components));
    for (int i = 1; i <= components; ++i)
        sof += std::string{static_cast<char>(i), static_cast<char>(i == 1 ? 0x22 : 0x11), static_cast<char>(i > 1)};
    return std::string("\xFF\xD8", 2) + jpegSegment(0xE0, app0) + jpegSegment(0xC0, sof) + std::string("\xFF\xD9", 2);
}

bool writeBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

bool writePngFile(const std::string& path, uint32_t width, uint32_t height, int colorType)
{
    return writeBytes(path, pngBytes(width, height, colorType));
}

bool writeJpegFile(const std::string& path, uint32_t width, uint32_t height)
{
    return writeBytes(path, jpegBytes(width, height));
}

} // namespace eng::test
