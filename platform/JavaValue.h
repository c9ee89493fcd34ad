#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

enum class JavaType { Void, String, Int, Bytes };

// An argument or result of a static Java call: nothing (void), a String, an int or a byte[].
class JavaValue {
public:
    JavaValue() = default;
    // A null text becomes the empty String.
    JavaValue(const char* text) : m_type(JavaType::String), m_text(text ? text : "") {}
    JavaValue(const std::string& text) : m_type(JavaType::String), m_text(text) {}
    JavaValue(int number) : m_type(JavaType::Int), m_int(number) {}
    JavaValue(std::vector<uint8_t> bytes) : m_type(JavaType::Bytes), m_bytes(std::move(bytes)) {}
    static JavaValue fromBytes(const void* data, std::size_t size);

    JavaType type() const { return m_type; }
    bool isVoid() const { return m_type == JavaType::Void; }
    // Empty / 0 when the value has another type.
    const std::string& asString() const { return m_text; }
    int asInt() const { return m_int; }
    const std::vector<uint8_t>& asBytes() const { return m_bytes; }

    bool operator==(const JavaValue& other) const;
    bool operator!=(const JavaValue& other) const { return !(*this == other); }

private:
    JavaType m_type = JavaType::Void;
    std::string m_text;
    int m_int = 0;
    std::vector<uint8_t> m_bytes;
};

using JavaArgs = std::vector<JavaValue>;

const char* javaTypeName(JavaType type);

} // namespace platform
