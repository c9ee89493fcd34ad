/*
 * Wraps a std::string in a Ref so that text can be shared by reference count. The text stays
 * changeable after creation, so a setString or append is seen by every holder of the object.
 */
#pragma once

#include <string>

#include "engine/base/Ref.h"

namespace eng {

// A reference-counted string, for containers of Refs.
class StringObject : public Ref {
public:
    // Autoreleased.
    static StringObject* create(const std::string& text);
    static StringObject* createWithFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static StringObject* createWithData(const unsigned char* bytes, std::size_t size);

    StringObject() = default;
    bool init(const std::string& text);

    // The pointer holds only until the text is next changed or the object is destroyed.
    const char* getCString() const { return m_text.c_str(); }
    const std::string& getString() const { return m_text; }
    // Counts bytes, not characters.
    std::size_t length() const { return m_text.size(); }
    // strcmp-like: <0, 0, >0.
    int compare(const char* text) const;
    // A null other is unequal, even to an empty string.
    bool isEqual(const StringObject* other) const;

    // Leading-number parsing: "12abc" -> 12, none -> 0.
    int intValue() const;
    unsigned int uintValue() const;
    float floatValue() const;
    double doubleValue() const;
    // "true"/"yes" or a leading non-zero number.
    bool boolValue() const;

    void setString(const std::string& text) { m_text = text; }
    void append(const std::string& text) { m_text += text; }

private:
    std::string m_text;
};

} // namespace eng
