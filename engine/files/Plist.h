#pragma once

#include <string>

#include "engine/base/Value.h"

namespace eng {

// XML property lists.
//
// Reading: <dict> -> ValueMap, <array> -> ValueVector, <string> -> string, <integer> -> int
// (unsigned or double when it does not fit), <real> -> double, <true/>/<false/> -> bool,
// <data> -> string holding the decoded bytes, <date> -> string with the date text.
// Comments, the XML declaration, DOCTYPE and CDATA are accepted; the <plist> wrapper is
// optional. Malformed input fails with a log line and an empty result.
//
// Writing: keys are sorted; bytes, unsigned and int values -> <integer>; float and double
// -> <real>; bool -> <true/>/<false/>; strings that are not valid XML text (bad UTF-8 or
// control characters) -> <data>; int-key maps -> <dict> with decimal keys; null -> empty
// <string/>.
class Plist {
public:
    // The root value of a property list. On failure returns false and sets `out` to null;
    // the reason goes to `error` when given, else to the log.
    static bool parse(const std::string& xml, Value& out, std::string* error = nullptr);
    // Empty (and logged) when the text is malformed or the root has another type.
    static ValueMap parseValueMap(const std::string& xml);
    static ValueVector parseValueVector(const std::string& xml);

    static std::string toXml(const Value& root);
    static std::string toXml(const ValueMap& root);
    static std::string toXml(const ValueVector& root);

    static std::string encodeBase64(const std::string& bytes);
    // False on characters outside the base64 alphabet (whitespace is skipped).
    static bool decodeBase64(const std::string& text, std::string& bytes);
};

} // namespace eng
