/*
 * Builds autoreleased string objects and reads numbers out of their text. The factories all end in
 * createAutoreleased, so a caller that keeps a result past the pool's next clear must retain it.
 * The numeric getters build a temporary Value from the text and let it do the conversion.
 */
#include "engine/base/StringObject.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/base/Value.h"

namespace eng {

StringObject* StringObject::create(const std::string& text)
{
    return createAutoreleased<StringObject>(text);
}

StringObject* StringObject::createWithFormat(const char* format, ...)
{
    std::va_list args;
    va_start(args, format);
    std::va_list copy;
    va_copy(copy, args);
    // This pass only measures. It uses up its va_list, so it runs on the copy and leaves args
    // fresh for the second pass.
    int needed = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text;
    if (needed > 0) {
        // One extra byte for the terminator: "ab" needs 2 and gets a buffer of 3.
        std::vector<char> buffer(static_cast<std::size_t>(needed) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        text.assign(buffer.data(), static_cast<std::size_t>(needed));
    }
    va_end(args);
    return create(text);
}

StringObject* StringObject::createWithData(const unsigned char* bytes, std::size_t size)
{
    if (!bytes)
        return create(std::string());
    return create(std::string(reinterpret_cast<const char*>(bytes), size));
}

bool StringObject::init(const std::string& text)
{
    m_text = text;
    return true;
}

int StringObject::compare(const char* text) const
{
    // Stops at the first zero byte, while isEqual compares the full length.
    return std::strcmp(m_text.c_str(), text ? text : "");
}

bool StringObject::isEqual(const StringObject* other) const
{
    return other && other->m_text == m_text;
}

int StringObject::intValue() const { return Value(m_text).asInt(); }
unsigned int StringObject::uintValue() const { return Value(m_text).asUnsignedInt(); }
float StringObject::floatValue() const { return Value(m_text).asFloat(); }
double StringObject::doubleValue() const { return Value(m_text).asDouble(); }
bool StringObject::boolValue() const { return Value(m_text).asBool(); }

} // namespace eng
