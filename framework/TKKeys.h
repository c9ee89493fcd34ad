#pragma once

#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Keys and key-like constants, read once from the packaged "keys.conf" (configuration
// format). Values are never logged; a missing or malformed entry logs its section and
// name only and the accessor answers false. Thread-safe.
class TKKeys {
public:
    static constexpr const char* kFileName = "keys.conf";

    static TKKeys* getInstance();
    static void destroyInstance();

    // Reads `file` (through the resource search paths) on first access.
    explicit TKKeys(std::string file = kFileName);

    // Text value.
    bool getText(const std::string& section, const std::string& key, std::string& out);
    // Whole number, decimal or "0x" hex, optionally signed; the whole text must be numeric.
    bool getInt(const std::string& section, const std::string& key, long long& out);
    // One byte (0 .. 255) written as a number.
    bool getByte(const std::string& section, const std::string& key, unsigned char& out);
    // Hex text (either case, even length) decoded to bytes.
    bool getHex(const std::string& section, const std::string& key, std::vector<unsigned char>& out);

    // Whether the file was found and read.
    bool isLoaded();

private:
    void load();
    const std::string* find(const std::string& section, const std::string& key);
    void reportBad(const std::string& section, const std::string& key, const char* why) const;

    std::mutex m_mutex;
    std::string m_file;
    bool m_tried = false;
    bool m_loaded = false;
    // (section, key) -> value; the first non-empty value of a key wins. Found by views, so a
    // lookup copies nothing.
    using Slot = std::pair<std::string, std::string>;
    using SlotView = std::pair<std::string_view, std::string_view>;
    struct SlotLess {
        using is_transparent = void;
        static SlotView view(const Slot& slot) { return {slot.first, slot.second}; }
        static const SlotView& view(const SlotView& slot) { return slot; }
        template <typename A, typename B>
        bool operator()(const A& a, const B& b) const { return view(a) < view(b); }
    };
    std::map<Slot, std::string, SlotLess> m_values;
};
