#pragma once

#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "support/ImageFixtures.h"

namespace eng::test {

// A minimal valid PNG of this pixel size (signature, IHDR, IDAT, IEND).
inline std::string pngHeader(unsigned int width, unsigned int height)
{
    return pngBytes(width, height);
}

// SOI, an APP0 segment, then a baseline frame header.
inline std::string jpegHeader(unsigned int width, unsigned int height)
{
    std::string b = "\xFF\xD8";
    b += std::string("\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 18);
    b += std::string("\xFF\xC0\x00\x11\x08", 5);
    b.push_back(static_cast<char>(height >> 8));
    b.push_back(static_cast<char>(height & 0xFF));
    b.push_back(static_cast<char>(width >> 8));
    b.push_back(static_cast<char>(width & 0xFF));
    b += std::string("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 10);
    b += "\xFF\xD9";
    return b;
}

inline void writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// Records the log lines written while it lives.
class LogCapture {
public:
    LogCapture() : m_id(addLogSink([this](const std::string& line) { m_lines.push_back(line); })) {}
    ~LogCapture() { removeLogSink(m_id); }
    int count(const std::string& part) const
    {
        int n = 0;
        for (const std::string& line : m_lines) n += line.find(part) != std::string::npos ? 1 : 0;
        return n;
    }

private:
    std::vector<std::string> m_lines;
    int m_id;
};

} // namespace eng::test
