/*
 * Reads and writes XML property lists as Value trees. Parsing is recursive descent: a Reader moves
 * one position forward through the text, methods that succeed leave it just behind what they
 * consumed, and the first failure is recorded and passed up as false through the callers. Writing
 * goes the other way, with a Writer appending lines to one string. The round trip does not keep
 * every type: bytes that are not valid XML text are written as base64 data and come back as a
 * string, and dates are kept as plain text. The base64 functions serve both sides.
 */
#include "engine/files/Plist.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "engine/base/Log.h"

namespace eng {

namespace {

// The outermost value has depth 0, so 257 levels are accepted and the next one is an error.
// Without a limit a deeply nested text could exhaust the stack, since every level is a recursive
// call.
const int kMaxDepth = 256;

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isNameChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == ':' || c == '.' || c == '-';
}

std::string trim(const std::string& text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isSpace(text[begin]))
        ++begin;
    while (end > begin && isSpace(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

// Expects a code point that readEntity has already checked. The lead byte carries the length and
// the top bits, each further byte six more: 0xE9 has 3 above its low six bits and 0x29 in them,
// giving 0xC3 0xA9.
void appendUtf8(std::string& out, unsigned long cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Picks the narrowest type that holds the number: 5 becomes an int, 3000000000 an unsigned int,
// -3000000000 and 5000000000 become doubles. Digits followed by other characters are read up to
// there, so "12px" gives 12, and text without a number gives 0.
Value integerValue(const std::string& raw)
{
    std::string text = trim(raw);
    const char* begin = text.c_str();
    char* end = nullptr;
    // strtoll sets errno only on failure, so an old value must be cleared for the ERANGE test to
    // mean anything.
    errno = 0;
    long long v = std::strtoll(begin, &end, 10);
    if (end == begin)
        return Value(0);
    if (errno == ERANGE)
        return Value(std::strtod(begin, nullptr));
    if (v >= INT_MIN && v <= INT_MAX)
        return Value(static_cast<int>(v));
    if (v >= 0 && v <= static_cast<long long>(UINT_MAX))
        return Value(static_cast<unsigned int>(v));
    return Value(static_cast<double>(v));
}

// Locale-independent; accepts "nan" and "inf" as written by the writer.
Value realValue(const std::string& raw)
{
    std::string text = trim(raw);
    const char* begin = text.data();
    if (!text.empty() && text[0] == '+')
        ++begin;
    double v = 0.0;
    auto result = std::from_chars(begin, text.data() + text.size(), v);
    // Text that is no number, or a number out of range for a double, becomes 0.
    return Value(result.ec == std::errc() ? v : 0.0);
}

// Recursive-descent reader over the whole text; every read is bounds-checked.
class Reader {
public:
    // Only a reference is kept, so the text must outlive the reader.
    explicit Reader(const std::string& text) : m_text(text) {}

    bool readDocument(Value& out);
    const std::string& error() const { return m_error; }

private:
    struct Tag {
        std::string name;
        bool closing = false;
        bool selfClosing = false;
    };

    bool fail(const std::string& message);
    bool startsWith(const char* prefix) const;
    bool atEnd() const { return m_pos >= m_text.size(); }
    bool skipPast(const char* terminator, const char* what);
    bool skipDoctype();
    bool skipMisc();
    bool readTag(Tag& tag);
    bool readAttributes(Tag& tag);
    bool readEntity(std::string& out);
    bool readText(std::string& out);
    bool expectClosing(const std::string& name);
    bool readElementText(const Tag& tag, std::string& out);
    bool readValue(Value& out, int depth);
    bool readValueFromTag(const Tag& tag, Value& out, int depth);
    bool readDict(const Tag& tag, Value& out, int depth);
    bool readArray(const Tag& tag, Value& out, int depth);
    bool readBool(const Tag& tag, Value& out);

    const std::string& m_text;
    std::size_t m_pos = 0;
    std::string m_error;
};

// Keeps the first message only, which comes from the innermost place where reading stopped; a
// later one would hide the cause. It returns false so that callers can fail and return in one
// statement.
bool Reader::fail(const std::string& message)
{
    if (m_error.empty())
        m_error = message + " at offset " + std::to_string(m_pos);
    return false;
}

bool Reader::startsWith(const char* prefix) const
{
    // m_pos never goes past the size, so compare does not throw; at the end it simply finds no
    // match.
    return m_text.compare(m_pos, std::strlen(prefix), prefix) == 0;
}

bool Reader::skipPast(const char* terminator, const char* what)
{
    std::size_t found = m_text.find(terminator, m_pos);
    if (found == std::string::npos)
        return fail(std::string("unterminated ") + what);
    m_pos = found + std::strlen(terminator);
    return true;
}

// Finds the end of the declaration without reading its contents, so entities declared there stay
// unknown to readEntity. Closing angle brackets inside quotes or inside a square-bracketed subset
// do not count as the end.
bool Reader::skipDoctype()
{
    int bracket = 0;
    while (!atEnd()) {
        char c = m_text[m_pos++];
        if (c == '"' || c == '\'') {
            std::size_t close = m_text.find(c, m_pos);
            if (close == std::string::npos)
                break;
            m_pos = close + 1;
        } else if (c == '[') {
            ++bracket;
        } else if (c == ']') {
            --bracket;
        } else if (c == '>' && bracket <= 0) {
            return true;
        }
    }
    return fail("unterminated DOCTYPE");
}

// Skips what may stand between elements and stops at the first other character or at the end. True
// therefore does not promise that a tag follows; false means that something was left open.
bool Reader::skipMisc()
{
    while (!atEnd()) {
        if (isSpace(m_text[m_pos])) {
            ++m_pos;
        } else if (startsWith("<!--")) {
            if (!skipPast("-->", "comment"))
                return false;
        } else if (startsWith("<?")) {
            if (!skipPast("?>", "processing instruction"))
                return false;
        } else if (startsWith("<!DOCTYPE")) {
            if (!skipDoctype())
                return false;
        } else {
            break;
        }
    }
    return true;
}

// Attributes are checked for form and then dropped; none affects the result. On success m_pos is
// just behind the tag.
bool Reader::readAttributes(Tag& tag)
{
    while (true) {
        while (!atEnd() && isSpace(m_text[m_pos]))
            ++m_pos;
        if (atEnd())
            return fail("unterminated tag <" + tag.name + ">");
        char c = m_text[m_pos];
        if (c == '>') {
            ++m_pos;
            return true;
        }
        if (c == '/' && !tag.closing && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == '>') {
            m_pos += 2;
            tag.selfClosing = true;
            return true;
        }
        if (tag.closing || !isNameChar(c))
            return fail("bad character in tag <" + tag.name + ">");
        while (!atEnd() && isNameChar(m_text[m_pos]))
            ++m_pos;
        while (!atEnd() && isSpace(m_text[m_pos]))
            ++m_pos;
        if (atEnd() || m_text[m_pos] != '=')
            return fail("attribute without value in <" + tag.name + ">");
        ++m_pos;
        while (!atEnd() && isSpace(m_text[m_pos]))
            ++m_pos;
        if (atEnd() || (m_text[m_pos] != '"' && m_text[m_pos] != '\''))
            return fail("unquoted attribute in <" + tag.name + ">");
        std::size_t close = m_text.find(m_text[m_pos], m_pos + 1);
        if (close == std::string::npos)
            return fail("unterminated attribute in <" + tag.name + ">");
        m_pos = close + 1;
    }
}

bool Reader::readTag(Tag& tag)
{
    if (atEnd() || m_text[m_pos] != '<')
        return fail(atEnd() ? "unexpected end of text" : "expected a tag");
    ++m_pos;
    tag = Tag();
    if (!atEnd() && m_text[m_pos] == '/') {
        tag.closing = true;
        ++m_pos;
    }
    std::size_t start = m_pos;
    while (!atEnd() && isNameChar(m_text[m_pos]))
        ++m_pos;
    if (m_pos == start)
        return fail("tag without a name");
    tag.name = m_text.substr(start, m_pos - start);
    return readAttributes(tag);
}

bool Reader::readEntity(std::string& out)
{
    std::size_t semicolon = m_text.find(';', m_pos);
    // m_pos is at the ampersand, so the limit allows names of up to 11 characters, enough for the
    // longest reference to a code point without padding, such as #x10FFFF. A stray ampersand fails
    // here and is not paired with a semicolon far away.
    if (semicolon == std::string::npos || semicolon - m_pos > 12)
        return fail("bad entity");
    std::string name = m_text.substr(m_pos + 1, semicolon - m_pos - 1);
    static const struct { const char* name; char c; } named[] = {
        {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
    for (const auto& entity : named) {
        if (name == entity.name) {
            out += entity.c;
            m_pos = semicolon + 1;
            return true;
        }
    }
    if (name.size() < 2 || name[0] != '#')
        return fail("unknown entity &" + name + ";");
    bool hex = name[1] == 'x' || name[1] == 'X';
    std::string digits = name.substr(hex ? 2 : 1);
    unsigned long cp = 0;
    auto result = std::from_chars(digits.data(), digits.data() + digits.size(), cp, hex ? 16 : 10);
    // All digits must have been used, so "#12z" fails. Zero, surrogates and values past 0x10FFFF
    // are refused as well, and appendUtf8 relies on that.
    if (digits.empty() || result.ec != std::errc() || result.ptr != digits.data() + digits.size() || cp == 0 ||
        cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return fail("bad character reference &" + name + ";");
    appendUtf8(out, cp);
    m_pos = semicolon + 1;
    return true;
}

// Appends the text up to the next tag and leaves m_pos on that tag for expectClosing. A comment
// inside the text vanishes and the parts around it join; running out of text is an error, as the
// element is still open.
bool Reader::readText(std::string& out)
{
    while (!atEnd()) {
        char c = m_text[m_pos];
        if (c == '<') {
            if (startsWith("<![CDATA[")) {
                std::size_t close = m_text.find("]]>", m_pos + 9);
                if (close == std::string::npos)
                    return fail("unterminated CDATA");
                // CDATA is copied as it stands, with ampersands not decoded; 9 is the length of
                // its opening mark and 3 that of its end.
                out.append(m_text, m_pos + 9, close - m_pos - 9);
                m_pos = close + 3;
            } else if (startsWith("<!--")) {
                if (!skipPast("-->", "comment"))
                    return false;
            } else {
                return true;
            }
        } else if (c == '&') {
            if (!readEntity(out))
                return false;
        } else {
            out += c;
            ++m_pos;
        }
    }
    return fail("unexpected end of text");
}

// Does not skip blanks first, so callers where blanks may stand before the closing tag call
// skipMisc beforehand.
bool Reader::expectClosing(const std::string& name)
{
    Tag tag;
    if (!readTag(tag))
        return false;
    if (!tag.closing || tag.name != name)
        return fail("expected </" + name + ">");
    return true;
}

bool Reader::readElementText(const Tag& tag, std::string& out)
{
    out.clear();
    if (tag.selfClosing)
        return true;
    return readText(out) && expectClosing(tag.name);
}

bool Reader::readValue(Value& out, int depth)
{
    if (depth > kMaxDepth)
        return fail("nesting too deep");
    Tag tag;
    if (!skipMisc() || !readTag(tag))
        return false;
    if (tag.closing)
        return fail("unexpected </" + tag.name + ">");
    return readValueFromTag(tag, out, depth);
}

bool Reader::readValueFromTag(const Tag& tag, Value& out, int depth)
{
    const std::string& name = tag.name;
    if (name == "dict")
        return readDict(tag, out, depth);
    if (name == "array")
        return readArray(tag, out, depth);
    if (name == "true" || name == "false")
        return readBool(tag, out);
    std::string text;
    if (name != "string" && name != "date" && name != "integer" && name != "real" && name != "data")
        return fail("unknown element <" + name + ">");
    if (!readElementText(tag, text))
        return false;
    if (name == "integer") {
        out = integerValue(text);
    } else if (name == "real") {
        out = realValue(text);
    } else if (name == "data") {
        std::string bytes;
        if (!Plist::decodeBase64(text, bytes))
            return fail("bad base64 in <data>");
        out = std::move(bytes);
    } else if (name == "date") {
        out = trim(text);
    } else {
        out = std::move(text);
    }
    return true;
}

// Starts behind the opening tag and reads pairs until the closing one. The map is built apart, so
// out is set only when the whole dictionary was read.
bool Reader::readDict(const Tag& tag, Value& out, int depth)
{
    ValueMap map;
    if (!tag.selfClosing) {
        while (true) {
            Tag keyTag;
            if (!skipMisc() || !readTag(keyTag))
                return false;
            if (keyTag.closing && keyTag.name == "dict")
                break;
            if (keyTag.closing || keyTag.name != "key")
                return fail("expected <key> in <dict>");
            std::string key;
            Value value;
            if (!readElementText(keyTag, key) || !readValue(value, depth + 1))
                return false;
            // Of two equal keys the later one wins.
            map[key] = std::move(value);
        }
    }
    out = std::move(map);
    return true;
}

bool Reader::readArray(const Tag& tag, Value& out, int depth)
{
    ValueVector vector;
    if (!tag.selfClosing) {
        while (true) {
            if (!skipMisc())
                return false;
            // Only peeks, because readValue has to read the opening tag of an item itself.
            if (startsWith("</")) {
                if (!expectClosing("array"))
                    return false;
                break;
            }
            Value value;
            if (!readValue(value, depth + 1))
                return false;
            vector.push_back(std::move(value));
        }
    }
    out = std::move(vector);
    return true;
}

bool Reader::readBool(const Tag& tag, Value& out)
{
    if (!tag.selfClosing) {
        if (!skipMisc() || !expectClosing(tag.name))
            return false;
    }
    out = (tag.name == "true");
    return true;
}

bool Reader::readDocument(Value& out)
{
    if (startsWith("\xEF\xBB\xBF"))
        m_pos = 3;
    Tag tag;
    if (!skipMisc() || !readTag(tag))
        return false;
    if (tag.closing)
        return fail("unexpected </" + tag.name + ">");
    // The plist element is optional: a value may be the root itself. A self-closing plist yields
    // an empty Value, while one opened and closed with nothing inside is an error from readValue.
    if (tag.name == "plist") {
        if (tag.selfClosing) {
            out = Value();
        } else {
            if (!readValue(out, 0) || !skipMisc() || !expectClosing("plist"))
                return false;
        }
    } else if (!readValueFromTag(tag, out, 0)) {
        return false;
    }
    if (!skipMisc())
        return false;
    if (!atEnd())
        return fail("text after the end of the property list");
    return true;
}

// Writer.

bool isValidXmlText(const std::string& text)
{
    // Accepts well-formed UTF-8 made of characters XML 1.0 allows; writeString uses it to choose
    // between text and base64. Tab, line feed and carriage return are the only control characters
    // below 0x20 that pass.
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            if (c < 0x20 && c != '\t' && c != '\n' && c != '\r')
                return false;
            ++i;
            continue;
        }
        // Number of bytes that follow the lead byte. Continuation bytes and 0xC0 and 0xC1, which
        // could only start overlong forms, give -1.
        int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC2 ? 1 : -1;
        if (extra < 0 || c > 0xF4 || i + static_cast<std::size_t>(extra) >= n)
            return false;
        // The mask shrinks with the length: 0x1F, 0x0F, 0x07. For E2 82 AC it leaves 2, and the
        // loop makes 0x82 and then 0x20AC of it.
        unsigned long cp = c & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            unsigned char cc = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((cc & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        static const unsigned long minimum[] = {0, 0x80, 0x800, 0x10000};
        // A value below the minimum for its length is an overlong form: E0 80 80 decodes to 0,
        // under 0x800.
        if (cp < minimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF) || cp == 0xFFFE || cp == 0xFFFF)
            return false;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

void appendEscaped(std::string& out, const std::string& text)
{
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        // XML readers turn a bare carriage return into a line feed, so it is written as a
        // character reference. Quotes need no escaping, since the text never goes into an
        // attribute.
        case '\r': out += "&#13;"; break;
        default: out += c; break;
        }
    }
}

// Gives the shortest text that reads back as the same T. A float is therefore not widened first:
// 0.1f gives 0.1, as a double it would give 0.10000000149011612.
template <typename T>
std::string realText(T v)
{
    char buf[64];
    auto result = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, result.ptr);
}

class Writer {
public:
    std::string document(const Value& root)
    {
        m_out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                "<plist version=\"1.0\">\n";
        writeValue(root, 0);
        m_out += "</plist>\n";
        return std::move(m_out);
    }

private:
    void line(int indent, const std::string& text)
    {
        m_out.append(static_cast<std::size_t>(indent), '\t');
        m_out += text;
        m_out += '\n';
    }

    void element(int indent, const char* name, const std::string& escapedText)
    {
        line(indent, std::string("<") + name + ">" + escapedText + "</" + name + ">");
    }

    void key(int indent, const std::string& name)
    {
        std::string escaped;
        appendEscaped(escaped, name);
        element(indent, "key", escaped);
    }

    void writeString(const std::string& text, int indent)
    {
        if (!isValidXmlText(text)) {
            element(indent, "data", Plist::encodeBase64(text));
            return;
        }
        std::string escaped;
        appendEscaped(escaped, text);
        element(indent, "string", escaped);
    }

    void writeMap(const ValueMap& map, int indent)
    {
        std::vector<const ValueMap::value_type*> entries;
        for (const auto& entry : map)
            entries.push_back(&entry);
        // Sorted so that equal maps give equal text whatever order the map iterates in; sorting
        // pointers avoids copying the values.
        std::sort(entries.begin(), entries.end(), [](auto a, auto b) { return a->first < b->first; });
        line(indent, "<dict>");
        for (const auto* entry : entries) {
            key(indent + 1, entry->first);
            writeValue(entry->second, indent + 1);
        }
        line(indent, "</dict>");
    }

    void writeIntKeyMap(const ValueMapIntKey& map, int indent)
    {
        std::vector<const ValueMapIntKey::value_type*> entries;
        for (const auto& entry : map)
            entries.push_back(&entry);
        // By number, not by text: 2 comes before 10. The keys are read back as strings, since a
        // parsed dictionary is a plain ValueMap.
        std::sort(entries.begin(), entries.end(), [](auto a, auto b) { return a->first < b->first; });
        line(indent, "<dict>");
        for (const auto* entry : entries) {
            key(indent + 1, std::to_string(entry->first));
            writeValue(entry->second, indent + 1);
        }
        line(indent, "</dict>");
    }

    void writeVector(const ValueVector& vector, int indent)
    {
        line(indent, "<array>");
        for (const Value& value : vector)
            writeValue(value, indent + 1);
        line(indent, "</array>");
    }

    void writeValue(const Value& value, int indent)
    {
        switch (value.getType()) {
        // NONE has no form of its own in a property list and reads back as an empty string.
        case Value::Type::NONE: line(indent, "<string></string>"); break;
        case Value::Type::BYTE:
        case Value::Type::INTEGER:
        case Value::Type::UNSIGNED: element(indent, "integer", value.asString()); break;
        case Value::Type::FLOAT: element(indent, "real", realText(value.asFloat())); break;
        case Value::Type::DOUBLE: element(indent, "real", realText(value.asDouble())); break;
        case Value::Type::BOOLEAN: line(indent, value.asBool() ? "<true/>" : "<false/>"); break;
        case Value::Type::STRING: writeString(value.asString(), indent); break;
        case Value::Type::VECTOR: writeVector(value.asValueVector(), indent); break;
        case Value::Type::MAP: writeMap(value.asValueMap(), indent); break;
        case Value::Type::INT_KEY_MAP: writeIntKeyMap(value.asIntKeyMap(), indent); break;
        }
    }

    std::string m_out;
};

const char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The inverse of kBase64Alphabet: the two must change together. The padding sign also gives -1, so
// decodeBase64 handles it before calling this.
int base64Digit(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

} // namespace

// out is set in both cases, to the parsed tree or to an empty Value, never to a half-read one. The
// error is logged only when the caller gave no string for it.
bool Plist::parse(const std::string& xml, Value& out, std::string* error)
{
    Reader reader(xml);
    Value root;
    if (reader.readDocument(root)) {
        out = std::move(root);
        return true;
    }
    out = Value();
    if (error)
        *error = reader.error();
    else
        log("Plist: malformed property list: %s", reader.error().c_str());
    return false;
}

ValueMap Plist::parseValueMap(const std::string& xml)
{
    Value root;
    if (!parse(xml, root))
        return ValueMap();
    if (root.getType() != Value::Type::MAP) {
        log("Plist: the root of the property list is not a dictionary");
        return ValueMap();
    }
    return std::move(root.asValueMap());
}

ValueVector Plist::parseValueVector(const std::string& xml)
{
    Value root;
    if (!parse(xml, root))
        return ValueVector();
    if (root.getType() != Value::Type::VECTOR) {
        log("Plist: the root of the property list is not an array");
        return ValueVector();
    }
    return std::move(root.asValueVector());
}

std::string Plist::toXml(const Value& root)
{
    return Writer().document(root);
}

std::string Plist::toXml(const ValueMap& root)
{
    return toXml(Value(root));
}

std::string Plist::toXml(const ValueVector& root)
{
    return toXml(Value(root));
}

std::string Plist::encodeBase64(const std::string& bytes)
{
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        // Three bytes make 24 bits, cut into four groups of six: "Man" is 0x4D616E, hence 19, 22,
        // 5, 46 and "TWFu". The casts keep bytes above 0x7F from being sign-extended over their
        // neighbours.
        unsigned long v = (static_cast<unsigned char>(bytes[i]) << 16) |
                          (static_cast<unsigned char>(bytes[i + 1]) << 8) | static_cast<unsigned char>(bytes[i + 2]);
        out += kBase64Alphabet[(v >> 18) & 63];
        out += kBase64Alphabet[(v >> 12) & 63];
        out += kBase64Alphabet[(v >> 6) & 63];
        out += kBase64Alphabet[v & 63];
    }
    // "M" gives "TQ==" and "Ma" gives "TWE="; missing bits are zero.
    std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        unsigned long v = static_cast<unsigned long>(static_cast<unsigned char>(bytes[i])) << 16;
        if (rest == 2)
            v |= static_cast<unsigned long>(static_cast<unsigned char>(bytes[i + 1])) << 8;
        out += kBase64Alphabet[(v >> 18) & 63];
        out += kBase64Alphabet[(v >> 12) & 63];
        out += rest == 2 ? kBase64Alphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// Collects six bits per character and takes out a byte whenever eight are there. Blanks are
// skipped, and missing padding is tolerated: "TQ" and "TQ==" both give "M", with the four spare
// bits dropped. bytes is cleared first, so it must not be the same string as text, and after false
// it may hold a partial result.
bool Plist::decodeBase64(const std::string& text, std::string& bytes)
{
    bytes.clear();
    unsigned long accumulator = 0;
    int bits = 0;
    int padding = 0;
    for (char c : text) {
        if (isSpace(c))
            continue;
        if (c == '=') {
            ++padding;
            continue;
        }
        int digit = base64Digit(c);
        if (digit < 0 || padding > 0)
            return false;
        accumulator = (accumulator << 6) | static_cast<unsigned long>(digit);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes += static_cast<char>((accumulator >> bits) & 0xFF);
        }
    }
    return padding <= 2;
}

} // namespace eng
