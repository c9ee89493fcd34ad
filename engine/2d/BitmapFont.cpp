/*
 * Reads text font files into sizes, page names and glyph advances, and shares the results between
 * callers. BitmapFont::create resolves the name, then asks cachedFont, which parses the file only
 * when no entry with a matching stamp exists. Parsing goes line by line: parseLine picks the tag,
 * parseFields splits the rest into key and value strings, and number converts the ones needed.
 * createWithString goes straight to the parser and leaves the cache alone.
 */
#include "engine/2d/BitmapFont.h"

#include <sys/stat.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/files/Files.h"

namespace eng {

namespace {

using Fields = std::unordered_map<std::string, std::string>;

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

// Reads `key=value` pairs after the tag word; values may be quoted.
Fields parseFields(const std::string& line, std::size_t pos)
{
    Fields fields;
    const std::size_t n = line.size();
    while (pos < n) {
        while (pos < n && isBlank(line[pos])) ++pos;
        std::size_t keyStart = pos;
        while (pos < n && !isBlank(line[pos]) && line[pos] != '=') ++pos;
        std::string key = line.substr(keyStart, pos - keyStart);
        // A word without '=' is dropped. The scan stopped at a blank or the end, so the next round
        // moves on and the loop ends.
        if (pos >= n || line[pos] != '=') continue;
        ++pos;
        std::string value;
        // Quotes let a value hold blanks: face="My Font" size=32 gives My Font and 32.
        if (pos < n && line[pos] == '"') {
            std::size_t close = line.find('"', pos + 1);
            // An unclosed quote takes the rest of the line; pos then becomes n + 1, which ends the
            // loop.
            if (close == std::string::npos) close = n;
            value = line.substr(pos + 1, close - pos - 1);
            pos = close + 1;
        } else {
            std::size_t valueStart = pos;
            while (pos < n && !isBlank(line[pos])) ++pos;
            value = line.substr(valueStart, pos - valueStart);
        }
        // A repeated key keeps its last value.
        if (!key.empty()) fields[key] = value;
    }
    return fields;
}

// Leaves *out untouched on failure: key absent, value empty, not starting with a number, or not
// finite. Text after the number is ignored, so "32px" reads as 32.
bool number(const Fields& fields, const char* key, double* out)
{
    auto it = fields.find(key);
    if (it == fields.end() || it->second.empty()) return false;
    char* end = nullptr;
    double v = std::strtod(it->second.c_str(), &end);
    if (end == it->second.c_str() || !std::isfinite(v)) return false;
    *out = v;
    return true;
}

bool firstFontReport(const std::string& name)
{
    return firstReport("fnt:" + name);
}

// What a file's parse was made from: a changed size or time means it is parsed again.
struct FileStamp {
    // The defaults stand for a file that stat cannot read; no real file has size -1.
    std::int64_t size = -1;
    std::int64_t modified = 0;
    bool operator==(const FileStamp& o) const { return size == o.size && modified == o.modified; }
};

FileStamp stampOf(const std::string& fullPath)
{
    struct stat info {};
    if (::stat(fullPath.c_str(), &info) != 0)
        return FileStamp();
    // Seconds and nanoseconds are joined into one count, so two writes within the same second can
    // still differ.
    return {static_cast<std::int64_t>(info.st_size),
            static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

// Parsed fonts by full path, shared by the labels; dropped when the search paths change.
struct FontCache {
    struct Entry {
        RefPtr<BitmapFont> font;
        FileStamp stamp;
    };
    // Guards both generation and fonts; cachedFont holds it while parsing too, so two threads
    // don't parse the same file at once.
    std::mutex mutex;
    std::uint64_t generation = 0;
    std::unordered_map<std::string, Entry> fonts;
};

FontCache& fontCache()
{
    static FontCache* cache = new FontCache(); // outlives the labels destroyed at exit
    return *cache;
}

BitmapFont* parseFile(const std::string& fullPath)
{
    std::string content = Files::getInstance()->getStringFromFile(fullPath);
    return content.empty() ? nullptr : BitmapFont::createWithString(content, fullPath);
}

BitmapFont* cachedFont(const std::string& fullPath)
{
    FontCache& cache = fontCache();
    const std::uint64_t generation = Files::getInstance()->getSearchGeneration();
    // Taken before the file is read. If the file changes in between, the entry carries the older
    // stamp and the next call parses again.
    const FileStamp stamp = stampOf(fullPath);
    std::lock_guard<std::mutex> lock(cache.mutex);
    if (cache.generation != generation) {
        cache.fonts.clear();
        cache.generation = generation;
    }
    auto it = cache.fonts.find(fullPath);
    if (it != cache.fonts.end() && it->second.stamp == stamp)
        return it->second.font.get();
    BitmapFont* font = parseFile(fullPath);
    // Failures are not cached, and an entry from an earlier good parse goes as well, so the next
    // call tries the file afresh.
    if (font == nullptr)
        cache.fonts.erase(fullPath);
    else
        cache.fonts[fullPath] = {font, stamp};
    return font;
}

} // namespace

BitmapFont* BitmapFont::create(const std::string& fntFile)
{
    Files* files = Files::getInstance();
    std::string fullPath = fntFile.empty() ? std::string() : files->fullPathForFilename(fntFile);
    BitmapFont* font = fullPath.empty() ? nullptr : cachedFont(fullPath);
    // The report check comes second so that a name is marked as reported only when its load has
    // failed.
    if (font == nullptr && firstFontReport(fntFile)) {
        log("BitmapFont: cannot load font file \"%s\"", fntFile.c_str());
    }
    return font;
}

BitmapFont* BitmapFont::createWithString(const std::string& content, const std::string& path)
{
    return createAutoreleased<BitmapFont>(content, path);
}

bool BitmapFont::init(const std::string& content, const std::string& path)
{
    m_path = path;
    std::istringstream in(content);
    std::string line;
    while (std::getline(in, line)) parseLine(line);
    if (m_fontSize <= 0) return false;
    // Covers a lineHeight that is absent, zero or negative: size 32 gives 40.
    if (m_lineHeight <= 0) m_lineHeight = m_fontSize * 1.25f;
    return true;
}

void BitmapFont::parseLine(const std::string& line)
{
    std::size_t start = 0;
    while (start < line.size() && isBlank(line[start])) ++start;
    std::size_t tagEnd = start;
    while (tagEnd < line.size() && !isBlank(line[tagEnd])) ++tagEnd;
    const std::string tag = line.substr(start, tagEnd - start);
    // Other lines leave before their fields are split, which spares building a map for nothing.
    if (tag != "info" && tag != "common" && tag != "page" && tag != "char") return;
    Fields fields = parseFields(line, tagEnd);
    double v = 0;
    if (tag == "info" && number(fields, "size", &v)) {
        // The size may be written negative: size=-32 is stored as 32.
        m_fontSize = static_cast<float>(std::fabs(v));
    } else if (tag == "common" && number(fields, "lineHeight", &v)) {
        m_lineHeight = static_cast<float>(v);
    } else if (tag == "page") {
        auto it = fields.find("file");
        if (it != fields.end()) m_pages.push_back(it->second);
    } else if (tag == "char") {
        double id = 0, advance = 0;
        // 0x10FFFF is the last Unicode code point; the range check also keeps the cast from double
        // to char32_t well defined. A char line lacking either number is skipped, and a repeated
        // id keeps the last advance.
        if (number(fields, "id", &id) && number(fields, "xadvance", &advance) && id >= 0 && id <= 0x10FFFF) {
            m_advances[static_cast<char32_t>(id)] = static_cast<float>(advance);
        }
    }
}

// advance may be null when only the glyph's presence matters; it is left unchanged when the glyph
// is missing.
bool BitmapFont::getAdvance(char32_t codePoint, float* advance) const
{
    auto it = m_advances.find(codePoint);
    if (it == m_advances.end()) return false;
    if (advance) *advance = it->second;
    return true;
}

} // namespace eng
