/*
 * Produces the asset files that tests load: sprite sheets and particle settings as plists, bitmap
 * fonts and audio durations as plain text. The writers all end in writeText, which creates the
 * folders and returns whether the write succeeded. Sheets are built in one call as a ValueMap,
 * while FntWriter and AudioDurationTable gather lines through chained calls and touch the disk
 * only in write().
 */
#include "support/FileFixtures.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/files/Plist.h"

namespace eng::test {

namespace {

std::string num(float v)
{
    char text[32];
    // %g keeps six significant digits and drops trailing zeros: 3 gives "3", 12.5 gives "12.5",
    // and 1234567 gives "1.23457e+06".
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

// Whole numbers as <integer>, the rest as <real>.
Value number(float v)
{
    return std::floor(v) == v ? Value(static_cast<int>(v)) : Value(static_cast<double>(v));
}

std::string pointText(const Vec2& p) { return "{" + num(p.x) + "," + num(p.y) + "}"; }
std::string sizeText(const Size& s) { return "{" + num(s.width) + "," + num(s.height) + "}"; }
// A 30 by 40 rectangle at (2, 4) becomes "{{2,4},{30,40}}".
std::string rectText(const Rect& r) { return "{" + pointText(r.origin) + "," + sizeText(r.size) + "}"; }

// This layout has no place for rotation, aliases or the colour rectangle, so those settings of the
// frame are not written.
ValueMap format0(const SheetFrame& f)
{
    return {{"x", number(f.frame.origin.x)},         {"y", number(f.frame.origin.y)},
            {"width", number(f.frame.size.width)},   {"height", number(f.frame.size.height)},
            {"offsetX", number(f.offset.x)},         {"offsetY", number(f.offset.y)},
            {"originalWidth", number(f.sourceSize.width)}, {"originalHeight", number(f.sourceSize.height)}};
}

ValueMap format2(const SheetFrame& f)
{
    ValueMap d{{"frame", Value(rectText(f.frame))},
               {"offset", Value(pointText(f.offset))},
               {"rotated", Value(f.rotated)},
               {"sourceSize", Value(sizeText(f.sourceSize))}};
    // The key is left out when both sides are zero, so a test can also make a sheet without it.
    if (f.sourceColorRect.size.width > 0 || f.sourceColorRect.size.height > 0)
        d["sourceColorRect"] = Value(rectText(f.sourceColorRect));
    return d;
}

ValueMap format3(const SheetFrame& f)
{
    // The list is written even when it is empty. The sprite size repeats the size of the texture
    // rectangle.
    ValueVector aliases;
    for (const std::string& alias : f.aliases)
        aliases.emplace_back(alias);
    return {{"textureRect", Value(rectText(f.frame))},
            {"spriteSize", Value(sizeText(f.frame.size))},
            {"spriteOffset", Value(pointText(f.offset))},
            {"spriteSourceSize", Value(sizeText(f.sourceSize))},
            {"textureRotated", Value(f.rotated)},
            {"aliases", Value(aliases)}};
}

// A negative value leaves the attribute out, while 0 is written: 26 for base gives " base=26", -1
// gives nothing.
std::string field(const char* key, int value) { return value < 0 ? "" : std::string(" ") + key + "=" + std::to_string(value); }

} // namespace

bool writeText(const std::string& path, const std::string& text)
{
    std::filesystem::path p(path);
    // A failure to create the folder isn't reported here; the stream then can't open, and the
    // function returns false.
    std::error_code ignored;
    if (p.has_parent_path())
        std::filesystem::create_directories(p.parent_path(), ignored);
    std::ofstream out(path, std::ios::binary);
    out << text;
    // Flushing pushes the buffered bytes out before the state is read, so a failed write shows in
    // the result.
    return static_cast<bool>(out.flush());
}

std::string readText(const std::string& path)
{
    // A missing file reads as an empty string, just like an empty one.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool writePlist(const std::string& path, const ValueMap& root) { return writeText(path, Plist::toXml(root)); }

ValueMap spriteSheet(const std::vector<SheetFrame>& frames, int format, const std::string& textureFileName)
{
    ValueMap entries;
    // Formats other than 0 and 3 use the layout of format 2, while the metadata keeps the number
    // given. Of two frames with the same name, the later one replaces the earlier.
    for (const SheetFrame& f : frames)
        entries[f.name] = Value(format == 0 ? format0(f) : format == 3 ? format3(f) : format2(f));
    ValueMap metadata{{"format", Value(format)}};
    if (!textureFileName.empty())
        metadata["textureFileName"] = Value(textureFileName);
    return {{"frames", Value(entries)}, {"metadata", Value(metadata)}};
}

bool writeSpriteSheet(const std::string& path, const std::vector<SheetFrame>& frames, int format,
                      const std::string& textureFileName)
{
    return writePlist(path, spriteSheet(frames, format, textureFileName));
}

bool writeParticlePlist(const std::string& path, const ValueMap& properties) { return writePlist(path, properties); }

FntWriter::FntWriter(const std::string& face, int size)
    : m_info("info face=\"" + face + "\" size=" + std::to_string(size))
{
}

FntWriter& FntWriter::common(int lineHeight, int base, int scaleW, int scaleH)
{
    // The page count is left to text(), so pages may be added before or after this call. A second
    // call replaces the line.
    m_common = "common" + field("lineHeight", lineHeight) + field("base", base) + field("scaleW", scaleW) +
               field("scaleH", scaleH);
    return *this;
}

FntWriter& FntWriter::page(const std::string& file)
{
    // Ids follow the order of the calls, starting at 0.
    m_pages.push_back("page id=" + std::to_string(m_pages.size()) + " file=\"" + file + "\"");
    return *this;
}

FntWriter& FntWriter::glyph(const FntGlyph& g)
{
    std::ostringstream line;
    line << "char id=" << g.id << " x=" << g.x << " y=" << g.y << " width=" << g.width << " height=" << g.height
         << " xoffset=" << g.xoffset << " yoffset=" << g.yoffset << " xadvance=" << g.xadvance << " page=" << g.page;
    m_chars.push_back(line.str());
    return *this;
}

FntWriter& FntWriter::advance(int id, int xadvance)
{
    m_chars.push_back("char id=" + std::to_string(id) + " xadvance=" + std::to_string(xadvance));
    return *this;
}

FntWriter& FntWriter::raw(const std::string& line)
{
    // The line joins the glyph lines and is counted with them: two glyphs and one raw line give
    // "chars count=3".
    m_chars.push_back(line);
    return *this;
}

std::string FntWriter::text() const
{
    std::string out = m_info + "\n";
    // Without common() there is no page count, and without a page no "chars count" line, so a test
    // can write reduced fonts.
    if (!m_common.empty())
        out += m_common + (m_pages.empty() ? "" : " pages=" + std::to_string(m_pages.size())) + "\n";
    for (const std::string& line : m_pages)
        out += line + "\n";
    if (!m_pages.empty())
        out += "chars count=" + std::to_string(m_chars.size()) + "\n";
    for (const std::string& line : m_chars)
        out += line + "\n";
    return out;
}

bool FntWriter::write(const std::string& path) const { return writeText(path, text()); }

AudioDurationTable& AudioDurationTable::comment(const std::string& text)
{
    m_text += "# " + text + "\n";
    return *this;
}

AudioDurationTable& AudioDurationTable::entry(const std::string& file, double seconds, char separator)
{
    char value[32];
    // Six significant digits are kept: 12.3456789 seconds are written as 12.3457.
    std::snprintf(value, sizeof value, "%g", seconds);
    m_text += file + separator + value + "\n";
    return *this;
}

AudioDurationTable& AudioDurationTable::raw(const std::string& line)
{
    // The line goes in unchecked, in call order, which allows entries that entry() wouldn't
    // produce.
    m_text += line + "\n";
    return *this;
}

bool AudioDurationTable::write(const std::string& path) const { return writeText(path, m_text); }

} // namespace eng::test
