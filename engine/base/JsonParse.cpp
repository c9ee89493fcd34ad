/*
 * Parses JSON text with RapidJSON's SAX reader and builds the document through a filter that
 * counts open arrays and objects. parseJson hands a LimitedParse to Document::Populate, which
 * calls it; that runs the reader, and the reader sends its events through DepthLimit to the
 * document. The parse result and the depth flag are kept in LimitedParse so that the error text
 * can be made afterwards.
 */
#include "engine/base/JsonParse.h"

#include <cstdint>

namespace eng {

namespace {

using rapidjson::SizeType;

// Forwards SAX events to the document, stopping the parse once arrays and objects nest too deep.
class DepthLimit {
public:
    DepthLimit(rapidjson::Document& doc, unsigned maxDepth) : m_doc(doc), m_maxDepth(maxDepth) {}

    bool tooDeep() const { return m_tooDeep; }

    // Scalars and keys open no level, so they pass straight through.
    bool Null() { return m_doc.Null(); }
    bool Bool(bool b) { return m_doc.Bool(b); }
    bool Int(int i) { return m_doc.Int(i); }
    bool Uint(unsigned i) { return m_doc.Uint(i); }
    bool Int64(int64_t i) { return m_doc.Int64(i); }
    bool Uint64(uint64_t i) { return m_doc.Uint64(i); }
    bool Double(double d) { return m_doc.Double(d); }
    bool RawNumber(const char* s, SizeType n, bool copy) { return m_doc.RawNumber(s, n, copy); }
    bool String(const char* s, SizeType n, bool copy) { return m_doc.String(s, n, copy); }
    bool Key(const char* s, SizeType n, bool copy) { return m_doc.Key(s, n, copy); }
    // enter() comes first, so a refused container never reaches the document. The false result
    // makes the reader stop with an error.
    bool StartObject() { return enter() && m_doc.StartObject(); }
    bool EndObject(SizeType members) { return leave() && m_doc.EndObject(members); }
    bool StartArray() { return enter() && m_doc.StartArray(); }
    bool EndArray(SizeType elements) { return leave() && m_doc.EndArray(elements); }

private:
    bool enter()
    {
        // With a limit of 2, [[1]] passes, while the third bracket of [[[1]]] finds m_depth at 2
        // and is refused.
        if (m_depth >= m_maxDepth) {
            m_tooDeep = true;
            return false;
        }
        ++m_depth;
        return true;
    }
    bool leave()
    {
        --m_depth;
        return true;
    }

    rapidjson::Document& m_doc;
    const unsigned m_maxDepth;
    unsigned m_depth = 0;
    bool m_tooDeep = false;
};

// The generator for Document::Populate: the iterative reader (no recursion) over the text.
struct LimitedParse {
    const std::string& text;
    const unsigned maxDepth;
    rapidjson::ParseResult result;
    bool tooDeep = false;

    bool operator()(rapidjson::Document& doc)
    {
        rapidjson::MemoryStream bytes(text.data(), text.size());
        // This stream skips a leading UTF-8 byte order mark.
        rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> stream(bytes);
        rapidjson::Reader reader;
        DepthLimit limit(doc, maxDepth);
        result = reader.Parse<rapidjson::kParseIterativeFlag>(stream, limit);
        tooDeep = limit.tooDeep();
        return !result.IsError();
    }

    std::string describe() const
    {
        // Checked first, because a stop by the depth limit also sets a parse error, which would
        // merely say that parsing was terminated.
        if (tooDeep)
            return "JSON nested deeper than " + std::to_string(maxDepth) + " levels";
        return "JSON error at offset " + std::to_string(result.Offset()) + ": " +
               rapidjson::GetParseError_En(result.Code());
    }
};

} // namespace

bool parseJson(const std::string& text, rapidjson::Document& doc, std::string* error, unsigned maxDepth)
{
    doc.SetNull();
    LimitedParse parse{text, maxDepth, {}, false};
    doc.Populate(parse);
    if (!parse.result.IsError())
        return true;
    doc.SetNull();
    if (error)
        *error = parse.describe();
    return false;
}

} // namespace eng
