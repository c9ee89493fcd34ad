#pragma once

#include <cstdint>
#include <string>

namespace eng::test {

// CRC-32 as PNG chunks use it (a table of its own, independent of the engine's).
uint32_t pngCrc(const std::string& bytes);
// Length, type, data and CRC of one PNG chunk.
std::string pngChunk(const std::string& type, const std::string& data);
// The 13 data bytes of an IHDR chunk.
std::string pngIhdrData(uint32_t width, uint32_t height, int bitDepth = 8, int colorType = 6);
// A minimal valid PNG: signature, IHDR with a correct CRC, one IDAT, IEND. Pixels are not real.
std::string pngBytes(uint32_t width, uint32_t height, int colorType = 6);

// One JPEG segment: marker, big-endian length (payload + 2), payload.
std::string jpegSegment(unsigned char marker, const std::string& payload);
// A minimal JPEG: SOI, APP0 (JFIF), SOF0 with the size, EOI.
std::string jpegBytes(uint32_t width, uint32_t height, int components = 3);

// Writes the bytes to a file (folders must exist); false on failure.
bool writeBytes(const std::string& path, const std::string& bytes);
bool writePngFile(const std::string& path, uint32_t width, uint32_t height, int colorType = 6);
bool writeJpegFile(const std::string& path, uint32_t width, uint32_t height);

} // namespace eng::test
