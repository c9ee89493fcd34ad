// Property lists: parsing, and writing back what was read.
#include <string>

#include "engine/files/Plist.h"
#include "fuzz/support/FuzzSupport.h"

// Feeds one input to the parser, the writer and the base64 decoder; results are not compared, so
// only a crash, hang or sanitizer report fails.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string xml = fuzz::text(data, size);
    eng::Value root;
    std::string error;
    if (eng::Plist::parse(xml, root, &error)) {
        eng::Value again;
        eng::Plist::parse(eng::Plist::toXml(root), again, &error);
    }
    // Runs outside the branch, so bytes that are no valid list still reach the decoder.
    std::string bytes;
    eng::Plist::decodeBase64(xml, bytes);
    return 0;
}
