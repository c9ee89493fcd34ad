// The keys file: every accessor on every entry it holds.
#include <memory>
#include <string>
#include <vector>

#include "framework/TKConf.h"
#include "framework/TKKeys.h"
#include "fuzz/support/FuzzSupport.h"

// Stores the input as a keys file and reads it twice: through TKKeys, and through ReadConfFile,
// whose sections supply the names to look up. Each entry goes through the text, integer, byte and
// hex accessors whatever its value looks like, so accessors also meet values of the wrong form.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::setUp();
    const std::string path = fuzz::writeInput("keys.conf", data, size);
    TKKeys keys(path);
    keys.isLoaded();
    int code = 0;
    std::unique_ptr<ConfFileInfo> info = ReadConfFile(path, true, &code);
    // Without a parsed file there are no names to ask for.
    if (!info)
        return 0;
    for (const ConfSecInfo& section : info->sections) {
        for (const ConfNameInfo& entry : section.entries) {
            std::string text;
            keys.getText(section.name, entry.name, text);
            long long number = 0;
            keys.getInt(section.name, entry.name, number);
            unsigned char byte = 0;
            keys.getByte(section.name, entry.name, byte);
            std::vector<unsigned char> bytes;
            keys.getHex(section.name, entry.name, bytes);
        }
    }
    return 0;
}
