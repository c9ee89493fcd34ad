/*
 * Records what is known about a texture (source path or key, pixel size, format, GL parameters)
 * without holding pixels. Both create and initWithImage end in init, which gives the texture its
 * name and settles the format; updateWithImage later changes only size and format, so code holding
 * the pointer sees the new image under the old name. The default format and the name counter are
 * shared by all textures.
 */
#include "engine/2d/Texture2D.h"

#include <atomic>
#include <cstdio>

#include "engine/2d/Director.h"
#include "engine/2d/Image.h"

namespace eng {

namespace {

// Holds a concrete format, not AUTO: the setter turns AUTO into RGBA8888, so init can use the
// value as it stands.
std::atomic<PixelFormat> g_defaultFormat{PixelFormat::RGBA8888};
std::atomic<unsigned int> g_nextName{1};

} // namespace

Texture2D* Texture2D::create(const std::string& path, int pixelsWide, int pixelsHigh, PixelFormat format)
{
    return createAutoreleased<Texture2D>(path, pixelsWide, pixelsHigh, format);
}

bool Texture2D::init(const std::string& path, int pixelsWide, int pixelsHigh, PixelFormat format)
{
    m_path = path;
    // Each call takes a fresh name, also when the same object is initialised again. Name 0
    // therefore marks a texture whose init has not run.
    m_name = g_nextName++;
    m_pixelsWide = pixelsWide > 0 ? pixelsWide : 0;
    m_pixelsHigh = pixelsHigh > 0 ? pixelsHigh : 0;
    m_pixelFormat = format == PixelFormat::AUTO ? getDefaultAlphaPixelFormat() : format;
    return true;
}

bool Texture2D::initWithImage(Image* image, PixelFormat format)
{
    if (image == nullptr || !image->isLoaded())
        return false;
    // Resolved before init, which would otherwise give the general default to a JPEG as well.
    if (format == PixelFormat::AUTO)
        format = image->getRenderFormat();
    init(image->getFilePath(), image->getWidth(), image->getHeight(), format);
    return true;
}

bool Texture2D::updateWithImage(Image* image)
{
    if (image == nullptr || !image->isLoaded())
        return false;
    m_pixelsWide = image->getWidth();
    m_pixelsHigh = image->getHeight();
    // A JPEG forces RGB888. Other images keep the present format, say RGBA4444, unless it is
    // RGB888 left from an earlier JPEG, which has no alpha channel.
    if (image->getFileType() == Image::Format::JPG)
        m_pixelFormat = PixelFormat::RGB888;
    else if (m_pixelFormat == PixelFormat::RGB888)
        m_pixelFormat = getDefaultAlphaPixelFormat();
    return true;
}

Size Texture2D::getContentSizeInPixels() const
{
    return Size(static_cast<float>(m_pixelsWide), static_cast<float>(m_pixelsHigh));
}

Size Texture2D::getContentSize() const
{
    // Peeking avoids creating a director just to measure. Without one the factor is 1; with factor
    // 2, 256 x 128 pixels give 128 x 64.
    Director* director = Director::peekInstance();
    float factor = director ? director->getContentScaleFactor() : 1.0f;
    if (factor <= 0) factor = 1.0f;
    return getContentSizeInPixels() / factor;
}

void Texture2D::setTexParameters(const TexParams& params)
{
    m_texParams = params;
    // Counts calls, not changes: setting equal parameters again still adds one.
    ++m_texParamsSetCount;
}

void Texture2D::setAntiAliasTexParameters()
{
    // Starts from the current parameters so that the wrap modes survive the filter change.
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
    Image::Info info;
    Image::readInfo(bytes, size, &info);
    // The outputs are written before the result is known, so they change on failure too. Each
    // pointer may be null.
    if (width)
        *width = info.width;
    if (height)
        *height = info.height;
    if (kind)
        *kind = info.format == Image::Format::PNG ? ImageKind::PNG
              : info.format == Image::Format::JPG ? ImageKind::JPEG
                                                  : ImageKind::UNKNOWN;
    return info.format != Image::Format::UNKNOWN;
}

std::string Texture2D::getDescription() const
{
    char text[64];
    std::snprintf(text, sizeof(text), "<Texture2D | Name = %u | Dimensions = %d x %d>", m_name, m_pixelsWide,
                  m_pixelsHigh);
    return text;
}

} // namespace eng
