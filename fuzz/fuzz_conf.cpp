// Configuration files: parsing, the cached reads and the list readers.
#include <memory>
#include <string>
#include <vector>

#include "framework/TKConf.h"
#include "fuzz/support/FuzzSupport.h"

namespace {

// Writes the input as a configuration file, parses it, then asks for its entries again through the
// single-value getters and the list readers. The parsed result supplies the section and key names,
// so the lookups use names the input really holds. ResetConfState closes a run, so no cached state
// is carried into the next input.
constexpr const char* kName = "fuzz.conf";
constexpr std::size_t kMaxEntries = 8;

void readEntry(const ConfSecInfo& section, const ConfNameInfo& entry)
{
    const char* key = entry.name.c_str();
    // Eight bytes hold seven characters and the terminator, so longer values meet the size limit.
    char shortText[8];
    GetConfValue(shortText, sizeof(shortText), key, kName, section.name.c_str(), nullptr);
    int number = 0;
    GetValueInt(&number, key, kName, nullptr, "7");
    short small = 0;
    GetValueShort(&small, key, kName, section.name.c_str(), nullptr);
    float real = 0;
    GetValueFloat(&real, key, kName, section.name.c_str(), nullptr);
    unsigned long long hex = 0;
    GetValueHex(&hex, key, kName, section.name.c_str(), nullptr);

    // The list readers below take only a key, so the file and section must be set first.
    TKConf::SetFileAndSection(kName, section.name.c_str());
    int ints[4];
    TKConf::GetTKConfInfo(ints, 4, key);
    std::vector<float> reals;
    TKConf::GetTKConfInfo(reals, key);
    std::vector<eng::Vec2> points;
    TKConf::GetTKConfInfo(points, key);
    eng::Size sizes[2];
    TKConf::GetTKConfInfo(sizes, 2, key);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::setUp();
    const std::string path = fuzz::writeInput(kName, data, size);
    int code = 0;
    std::unique_ptr<ConfFileInfo> info = ReadConfFile(path, true, &code);
    if (info) {
        FormatConfText(*info);
        std::size_t read = 0;
        // The count runs across sections: with 5 entries in each of two sections, the second gets
        // 3 reads.
        for (const ConfSecInfo& section : info->sections)
            for (const ConfNameInfo& entry : section.entries)
                if (read++ < kMaxEntries)
                    readEntry(section, entry);
    }
    std::vector<std::string> names;
    GetConfAllSecName(kName, names);
    ResetConfState();
    return 0;
}
