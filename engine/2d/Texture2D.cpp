#include "engine/2d/Texture2D.h"

#include <atomic>
#include <cstdio>

#include "engine/2d/Director.h"

namespace eng {

namespace {

std::atomic<PixelFormat> g_defaultFormat{PixelFormat::RGBA8888};
std::atomic<unsigned int> g_nextName{1};

unsigned int be32(const unsigned char* p)
{
    return (unsigned(p[0]) << 24) | (unsigned(p[1]) << 16) | (unsigned(p[2]) << 8) | unsigned(p[3]);
}

unsigned int be16(const unsigned char* p)
{
    return (unsigned(p[0]) << 8) | unsigned(p[1]);
}

bool pngSize(const unsigned char* b, std::size_t n, int* w, int* h)
{
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (n < 24) return false;
    for (int i = 0; i < 8; ++i) {
        if (b[i] != signature[i]) return false;
    }
    if (b[12] != 'I' || b[13] != 'H' || b[14] != 'D' || b[15] != 'R') return false;
    unsigned int width = be32(b + 16), height = be32(b + 20);
    if (width > 0x7FFFFFFFu || height > 0x7FFFFFFFu) return false;
    *w = static_cast<int>(width);
    *h = static_cast<int>(height);
    return true;
}

bool isSofMarker(unsigned char m)
{
    return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
}

bool isStandaloneMarker(unsigned char m)
{
    return m == 0x01 || (m >= 0xD0 && m <= 0xD8);
}

// Walks the segments after SOI up to the first frame header.
bool jpegSize(const unsigned char* b, std::size_t n, int* w, int* h)
{
    if (n < 4 || b[0] != 0xFF || b[1] != 0xD8) return false;
    std::size_t pos = 2;
    while (pos + 1 < n) {
        if (b[pos] != 0xFF) return false;
        while (pos < n && b[pos] == 0xFF) ++pos; // fill bytes
        if (pos >= n) return false;
        unsigned char marker = b[pos++];
        if (isStandaloneMarker(marker)) continue;
        if (marker == 0xD9 || marker == 0xDA || pos + 2 > n) return false;
        std::size_t length = be16(b + pos);
        if (length < 2 || pos + length > n) return false;
        if (isSofMarker(marker)) {
            if (length < 7) return false;
            *h = static_cast<int>(be16(b + pos + 3));
            *w = static_cast<int>(be16(b + pos + 5));
            return true;
        }
        pos += length;
    }
    return false;
}

} // namespace

Texture2D* Texture2D::create(const std::string& path, int pixelsWide, int pixelsHigh, PixelFormat format)
{
    return createAutoreleased<Texture2D>(path, pixelsWide, pixelsHigh, format);
}

bool Texture2D::init(const std::string& path, int pixelsWide, int pixelsHigh, PixelFormat format)
{
    m_path = path;
    m_name = g_nextName++;
    m_pixelsWide = pixelsWide > 0 ? pixelsWide : 0;
    m_pixelsHigh = pixelsHigh > 0 ? pixelsHigh : 0;
    m_pixelFormat = format == PixelFormat::AUTO ? getDefaultAlphaPixelFormat() : format;
    return true;
}

Size Texture2D::getContentSizeInPixels() const
{
    return Size(static_cast<float>(m_pixelsWide), static_cast<float>(m_pixelsHigh));
}

Size Texture2D::getContentSize() const
{
    Director* director = Director::peekInstance();
    float factor = director ? director->getContentScaleFactor() : 1.0f;
    if (factor <= 0) factor = 1.0f;
    return getContentSizeInPixels() / factor;
}

void Texture2D::setTexParameters(const TexParams& params)
{
    m_texParams = params;
    ++m_texParamsSetCount;
}

void Texture2D::setAntiAliasTexParameters()
{
    TexParams params = m_texParams;
    params.minFilter = GL_LINEAR;
    params.magFilter = GL_LINEAR;
    setTexParameters(params);
}

void Texture2D::setAliasTexParameters()
{
    TexParams params = m_texParams;
    params.minFilter = GL_NEAREST;
    params.magFilter = GL_NEAREST;
    setTexParameters(params);
}

void Texture2D::setDefaultAlphaPixelFormat(PixelFormat format)
{
    g_defaultFormat = format == PixelFormat::AUTO ? PixelFormat::RGBA8888 : format;
}

PixelFormat Texture2D::getDefaultAlphaPixelFormat()
{
    return g_defaultFormat;
}

bool Texture2D::readImageSize(const unsigned char* bytes, std::size_t size, int* width, int* height, ImageKind* kind)
{
    int w = 0, h = 0;
    ImageKind found = ImageKind::UNKNOWN;
    if (bytes != nullptr) {
        if (pngSize(bytes, size, &w, &h)) {
            found = ImageKind::PNG;
        } else if (jpegSize(bytes, size, &w, &h)) {
            found = ImageKind::JPEG;
        } else {
            w = h = 0;
        }
    }
    if (width) *width = w;
    if (height) *height = h;
    if (kind) *kind = found;
    return found != ImageKind::UNKNOWN;
}

std::string Texture2D::getDescription() const
{
    char text[64];
    std::snprintf(text, sizeof(text), "<Texture2D | Name = %u | Dimensions = %d x %d>", m_name, m_pixelsWide,
                  m_pixelsHigh);
    return text;
}

} // namespace eng
