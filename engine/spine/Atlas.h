#pragma once

#include <string>
#include <vector>

namespace eng::spine {

// A texture atlas description. Only the page and region names are read: the pages are the
// first line of the file and every line that follows a blank line; a region is any other
// line that neither holds a ':' nor starts with a space or tab.
class Atlas {
public:
    // Null (logged once per name) when the file is missing or empty. The caller deletes it.
    static Atlas* load(const std::string& file);
    // As load, with the file's text read already.
    static Atlas* load(const std::string& file, const std::string& text);
    // Parses text; null when it names no page.
    static Atlas* createWithText(const std::string& text, const std::string& file = "");

    const std::string& getFile() const { return m_file; }
    const std::vector<std::string>& getPages() const { return m_pages; }
    const std::vector<std::string>& getRegions() const { return m_regions; }
    bool hasRegion(const std::string& name) const;

private:
    Atlas() = default;

    std::string m_file;
    std::vector<std::string> m_pages;
    std::vector<std::string> m_regions;
};

} // namespace eng::spine
