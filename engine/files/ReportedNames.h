#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// The names already reported, in room kept from the start: adding a name allocates nothing
// until there are more than kNames of them or their texts outgrow kTextRoom bytes.
class ReportedNames {
public:
    static constexpr std::size_t kNames = 128;
    static constexpr std::size_t kTextRoom = 8 * 1024;

    ReportedNames()
    {
        m_entries.reserve(kNames);
        m_text.reserve(kTextRoom);
    }

    // True when the name was not there yet (it is now).
    bool add(std::string_view name)
    {
        const std::size_t hash = std::hash<std::string_view>()(name);
        for (const Entry& entry : m_entries) {
            if (entry.hash == hash && textOf(entry) == name)
                return false;
        }
        m_entries.push_back({hash, m_text.size(), name.size()});
        m_text.append(name);
        return true;
    }

    // Forgets the names; the room stays.
    void clear()
    {
        m_entries.clear();
        m_text.clear();
    }

private:
    struct Entry {
        std::size_t hash;
        std::size_t offset;
        std::size_t length;
    };

    std::string_view textOf(const Entry& entry) const
    {
        return std::string_view(m_text).substr(entry.offset, entry.length);
    }

    std::vector<Entry> m_entries;
    // The names back to back.
    std::string m_text;
};

} // namespace eng
