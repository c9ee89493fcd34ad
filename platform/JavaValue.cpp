/*
 * Builds byte values from raw memory, compares values and names their types for display.
 */
#include "platform/JavaValue.h"

namespace platform {

// Copies size bytes, so the caller keeps its buffer. Null data gives an empty byte[] whatever size
// says; its type is still Bytes, so it does not equal a void value.
JavaValue JavaValue::fromBytes(const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const uint8_t*>(data);
    return JavaValue(bytes ? std::vector<uint8_t>(bytes, bytes + size) : std::vector<uint8_t>());
}

bool JavaValue::operator==(const JavaValue& other) const
{
    // Values of different types are never equal: the int 0 differs from the empty String.
    if (m_type != other.m_type)
        return false;
    switch (m_type) {
    case JavaType::Void:
        return true;
    case JavaType::String:
        return m_text == other.m_text;
    case JavaType::Int:
        return m_int == other.m_int;
    case JavaType::Bytes:
        return m_bytes == other.m_bytes;
    }
    return false;
}

const char* javaTypeName(JavaType type)
{
    switch (type) {
    case JavaType::Void:
        return "void";
    case JavaType::String:
        return "String";
    case JavaType::Int:
        return "int";
    case JavaType::Bytes:
        return "byte[]";
    }
    return "?";
}

} // namespace platform
