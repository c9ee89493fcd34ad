// Picture headers (PNG and JPEG).
#include "engine/2d/Image.h"
#include "fuzz/support/FuzzSupport.h"

// Reads the picture's header and format straight from the bytes, then tries a full load and
// queries pixel properties only if that succeeds.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    eng::Image::Info info;
    eng::Image::readInfo(data, size, &info);
    eng::Image::detectFormat(data, size);
    eng::Image image;
    if (image.initWithImageData(data, size)) {
        image.getBitPerPixel();
        image.getRenderFormat();
    }
    return 0;
}
