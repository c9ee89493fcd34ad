#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace eng {

// A bitmap font read from the text ".fnt" format:
//   info face="..." size=32 ...
//   common lineHeight=40 ...
//   page id=0 file="font.png"
//   char id=65 ... xadvance=20 ...
// Only the font size, line height, pages and advances are used.
class BitmapFont : public Ref {
public:
    // Reads a font file through Files; null when missing or unreadable (logged once per name).
    // A file's parse is shared until the file changes or the search paths do.
    static BitmapFont* create(const std::string& fntFile);
    // Parses the text of a font file; null when it has no usable "info size".
    static BitmapFont* createWithString(const std::string& content, const std::string& path = "");

    bool init(const std::string& content, const std::string& path);

    // The "info size" (absolute value).
    float getFontSize() const { return m_fontSize; }
    // The "common lineHeight" (1.25 × size when absent).
    float getLineHeight() const { return m_lineHeight; }
    // Full path of the file it came from ("" when parsed from text).
    const std::string& getPath() const { return m_path; }
    // Page picture files, relative to the font file as written in it.
    const std::vector<std::string>& getPageFiles() const { return m_pages; }

    bool hasGlyph(char32_t codePoint) const { return m_advances.count(codePoint) != 0; }
    // False when the font has no such glyph.
    bool getAdvance(char32_t codePoint, float* advance) const;
    std::size_t getGlyphCount() const { return m_advances.size(); }

private:
    void parseLine(const std::string& line);

    float m_fontSize = 0;
    float m_lineHeight = 0;
    std::string m_path;
    std::vector<std::string> m_pages;
    std::unordered_map<char32_t, float> m_advances;
};

} // namespace eng
