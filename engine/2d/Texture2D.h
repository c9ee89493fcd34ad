#pragma once

#include <cstddef>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace eng {

enum class PixelFormat { AUTO, BGRA8888, RGBA8888, RGB888, RGB565, A8, I8, AI88, RGBA4444, RGB5A1, NONE };

class Image;

// Kind of picture found in a file's first bytes.
enum class ImageKind { UNKNOWN, PNG, JPEG };

// A texture without pixels: its source, pixel size and recorded parameters.
class Texture2D : public Ref {
public:
    using PixelFormat = eng::PixelFormat;

    // GL texture parameters (recorded only).
    struct TexParams {
        unsigned int minFilter = 0x2601; // LINEAR
        unsigned int magFilter = 0x2601;
        unsigned int wrapS = 0x812F;     // CLAMP_TO_EDGE
        unsigned int wrapT = 0x812F;
        bool operator==(const TexParams& o) const
        {
            return minFilter == o.minFilter && magFilter == o.magFilter && wrapS == o.wrapS && wrapT == o.wrapT;
        }
    };
    static constexpr unsigned int GL_NEAREST = 0x2600;
    static constexpr unsigned int GL_LINEAR = 0x2601;
    static constexpr unsigned int GL_REPEAT = 0x2901;
    static constexpr unsigned int GL_CLAMP_TO_EDGE = 0x812F;

    // Autoreleased; AUTO takes the default alpha pixel format.
    static Texture2D* create(const std::string& path, int pixelsWide, int pixelsHigh,
                             PixelFormat format = PixelFormat::AUTO);
    bool init(const std::string& path, int pixelsWide, int pixelsHigh, PixelFormat format);
    // Size from the image; AUTO takes the image's format (PNG: the default format, JPEG: RGB888).
    // False for a null or unloaded image.
    bool initWithImage(Image* image, PixelFormat format = PixelFormat::AUTO);
    // Takes size and format from a reread image, keeping name and parameters.
    bool updateWithImage(Image* image);

    const std::string& getPath() const { return m_path; }
    // Stand-in for the GL texture name: unique per texture, never 0.
    unsigned int getName() const { return m_name; }

    int getPixelsWide() const { return m_pixelsWide; }
    int getPixelsHigh() const { return m_pixelsHigh; }
    Size getContentSizeInPixels() const;
    // Pixels divided by the director's content scale factor.
    Size getContentSize() const;

    PixelFormat getPixelFormat() const { return m_pixelFormat; }
    void setPixelFormat(PixelFormat format) { m_pixelFormat = format; }
    bool hasPremultipliedAlpha() const { return m_premultipliedAlpha; }
    void setPremultipliedAlpha(bool premultiplied) { m_premultipliedAlpha = premultiplied; }

    void setTexParameters(const TexParams& params);
    const TexParams& getTexParameters() const { return m_texParams; }
    // How many times parameters were set.
    int getTexParametersSetCount() const { return m_texParamsSetCount; }
    void setAntiAliasTexParameters();
    void setAliasTexParameters();
    void generateMipmap() { m_hasMipmaps = true; }
    bool hasMipmaps() const { return m_hasMipmaps; }

    // Format given to new textures that asked for AUTO (initially RGBA8888).
    static void setDefaultAlphaPixelFormat(PixelFormat format);
    static PixelFormat getDefaultAlphaPixelFormat();

    // Pixel size of a valid PNG or JPEG header (see Image::readInfo); false (0 x 0, UNKNOWN) otherwise.
    static bool readImageSize(const unsigned char* bytes, std::size_t size, int* width, int* height,
                              ImageKind* kind = nullptr);

    std::string getDescription() const;

private:
    std::string m_path;
    unsigned int m_name = 0;
    int m_pixelsWide = 0;
    int m_pixelsHigh = 0;
    PixelFormat m_pixelFormat = PixelFormat::RGBA8888;
    bool m_premultipliedAlpha = true;
    TexParams m_texParams;
    int m_texParamsSetCount = 0;
    bool m_hasMipmaps = false;
};

} // namespace eng
