// The local JSON store: a stored document read, its members read back, one double set, the
// store flushed and read again. The first byte picks the setter (0 a double, 1 a list of
// doubles, 2 nothing, 3 a number the format holds), the next eight are the double's bits, the
// rest is the stored file. Beside the sanitizers: a flush that reports success leaves a file
// that reads again with every member, and the double set reads back exactly; a flush that
// fails keeps the old file.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "backend/LocalJsonData.h"
#include "engine/files/Files.h"
#include "fuzz/support/FuzzSupport.h"

namespace {

constexpr const char* kName = "fuzz_store.json";
constexpr const char* kKey = "fuzzValue";
constexpr std::size_t kMaxMembers = 16;
constexpr std::size_t kHead = 9;

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "fuzz_local_json: %s\n", what);
    std::abort();
}

// Reads each member with every getter that fits it.
void readMembers(LocalJsonData& store, std::vector<std::string>& names)
{
    LocalJsonData::JsonDoc& doc = store.getJsonDoc();
    for (auto it = doc.MemberBegin(); it != doc.MemberEnd(); ++it) {
        const std::string name(it->name.GetString(), it->name.GetStringLength());
        if (name.find('\0') == std::string::npos)
            names.push_back(name);
    }
    for (std::size_t i = 0; i < names.size() && i < kMaxMembers; ++i) {
        const char* key = names[i].c_str();
        store.getBoolForKey(key, false);
        store.getIntegerForKey(key, 0);
        store.getInt64ForKey(key, 0);
        store.getDoubleForKey(key, 0.0);
        store.getStringForKey(key, "");
        store.getIntArrayForKey(key);
        store.getInt64ArrayForKey(key);
        store.getDoubleArrayForKey(key);
        store.getStringArrayForKey(key);
        store.getTableToValueMap(key);
        if (LocalJsonData::JsonValue* table = store.getTable(key))
            store.getInt64ForKeyInTable(table, "a", 0);
    }
}

bool sameBits(double a, double b) { return a == b && std::signbit(a) == std::signbit(b); }

// The store as written reads as one JSON object again.
bool fileReads(const std::string& path)
{
    const std::string content = eng::Files::getInstance()->getStringFromFile(path);
    std::string text;
    if (!LocalJsonData::DecodeHex(content, text))
        text = content;
    LocalJsonData::JsonDoc doc;
    doc.Parse(text.c_str(), text.size());
    return !doc.HasParseError() && doc.IsObject();
}

void checkRead(const std::string& path, const std::vector<std::string>& names, int setter, double value)
{
    if (!fileReads(path))
        fail("a flush reported success and left a file that does not read");
    LocalJsonData again(path);
    for (const std::string& name : names)
        if (!again.isHaveKeyValue(name.c_str()))
            fail("a member was lost by a flush that reported success");
    if (!std::isfinite(value))
        return;
    if (setter == 0 && !sameBits(again.getDoubleForKey(kKey, 0.0), value))
        fail("a double does not read back as it was set");
    if (setter == 1) {
        const std::vector<double> list = again.getDoubleArrayForKey(kKey);
        if (list.size() != 2 || !sameBits(list[0], value) || list[1] != 0.5)
            fail("a list of doubles does not read back as it was set");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::setUp();
    if (size < kHead)
        return 0;
    const int setter = data[0] % 4;
    double value = 0;
    std::memcpy(&value, data + 1, sizeof value);
    const std::string path = fuzz::writeInput(kName, data + kHead, size - kHead);
    const std::string before = eng::Files::getInstance()->getStringFromFile(path);

    LocalJsonData store(path);
    std::vector<std::string> names;
    readMembers(store, names);
    if (setter == 0)
        store.setDoubleForKey(kKey, value);
    else if (setter == 1)
        store.setDoubleArrayForKey(kKey, {value, 0.5});
    else if (setter == 3)
        store.setInt64ForKey(kKey, static_cast<long long>(data[1]) << 40);
    if (store.flush()) {
        checkRead(path, names, setter, value);
    } else if (eng::Files::getInstance()->getStringFromFile(path) != before) {
        fail("a failed flush changed the stored file");
    }
    fuzz::endInput();
    return 0;
}
