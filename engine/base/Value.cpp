#include "engine/base/Value.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <strings.h>

namespace eng {

const Value Value::Null;
const ValueVector ValueVectorNull;
const ValueMap ValueMapNull;
const ValueMapIntKey ValueMapIntKeyNull;

namespace {

long long parseLeadingInteger(const std::string& text)
{
    const char* begin = text.c_str();
    char* end = nullptr;
    long long v = std::strtoll(begin, &end, 10);
    return end == begin ? 0 : v;
}

// Only plain decimal notation counts ("inf", "nan" and hex give 0).
double parseLeadingReal(const std::string& text)
{
    std::size_t i = 0;
    const std::size_t n = text.size();
    auto digits = [&]() {
        std::size_t start = i;
        while (i < n && std::isdigit(static_cast<unsigned char>(text[i])))
            ++i;
        return i > start;
    };
    while (i < n && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    std::size_t start = i;
    if (i < n && (text[i] == '+' || text[i] == '-'))
        ++i;
    bool whole = digits();
    bool fraction = false;
    if (i < n && text[i] == '.') {
        ++i;
        fraction = digits();
    }
    if (!whole && !fraction)
        return 0.0;
    std::size_t mantissaEnd = i;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-'))
            ++i;
        if (!digits())
            i = mantissaEnd;
    }
    if (text[start] == '+')
        ++start;
    double v = 0.0;
    std::from_chars(text.data() + start, text.data() + i, v);
    return v;
}

int clampToInt(long long v)
{
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

int clampToInt(double v)
{
    if (std::isnan(v))
        return 0;
    if (v <= static_cast<double>(INT_MIN))
        return INT_MIN;
    if (v >= static_cast<double>(INT_MAX))
        return INT_MAX;
    return static_cast<int>(v);
}

// Negative values wrap like a C cast of an int; large ones clamp.
unsigned int clampToUnsigned(long long v)
{
    if (v < 0)
        return static_cast<unsigned int>(clampToInt(v));
    return static_cast<unsigned int>(std::min<long long>(v, UINT_MAX));
}

unsigned int clampToUnsigned(double v)
{
    if (std::isnan(v))
        return 0;
    if (v < 0)
        return static_cast<unsigned int>(clampToInt(v));
    if (v >= static_cast<double>(UINT_MAX))
        return UINT_MAX;
    return static_cast<unsigned int>(v);
}

template <typename T>
std::string shortestText(T v)
{
    char buf[64];
    auto result = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, result.ptr);
}

bool textIsTrue(const std::string& text)
{
    std::size_t start = 0;
    while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start])))
        ++start;
    const char* p = text.c_str() + start;
    if (strncasecmp(p, "true", 4) == 0 || strncasecmp(p, "yes", 3) == 0)
        return true;
    return parseLeadingReal(text) != 0.0;
}

template <typename Container>
Container& scratch()
{
    static thread_local Container empty;
    empty.clear();
    return empty;
}

} // namespace

Value::Value() = default;
Value::Value(unsigned char v) { *this = v; }
Value::Value(int v) { *this = v; }
Value::Value(unsigned int v) { *this = v; }
Value::Value(float v) { *this = v; }
Value::Value(double v) { *this = v; }
Value::Value(bool v) { *this = v; }
Value::Value(const char* v) { *this = v; }
Value::Value(const std::string& v) { *this = v; }
Value::Value(std::string&& v) { *this = std::move(v); }
Value::Value(const ValueVector& v) { *this = v; }
Value::Value(ValueVector&& v) { *this = std::move(v); }
Value::Value(const ValueMap& v) { *this = v; }
Value::Value(ValueMap&& v) { *this = std::move(v); }
Value::Value(const ValueMapIntKey& v) { *this = v; }
Value::Value(ValueMapIntKey&& v) { *this = std::move(v); }

Value::Value(const Value& other) { copyFrom(other); }
Value::Value(Value&& other) noexcept { moveFrom(other); }
Value::~Value() = default;

Value& Value::operator=(const Value& other)
{
    if (this != &other) {
        Value copy(other);
        clear();
        moveFrom(copy);
    }
    return *this;
}

Value& Value::operator=(Value&& other) noexcept
{
    if (this != &other) {
        clear();
        moveFrom(other);
    }
    return *this;
}

Value& Value::operator=(unsigned char v) { reset(Type::BYTE); m_field.byteVal = v; return *this; }
Value& Value::operator=(int v) { reset(Type::INTEGER); m_field.intVal = v; return *this; }
Value& Value::operator=(unsigned int v) { reset(Type::UNSIGNED); m_field.unsignedVal = v; return *this; }
Value& Value::operator=(float v) { reset(Type::FLOAT); m_field.floatVal = v; return *this; }
Value& Value::operator=(double v) { reset(Type::DOUBLE); m_field.doubleVal = v; return *this; }
Value& Value::operator=(bool v) { reset(Type::BOOLEAN); m_field.boolVal = v; return *this; }

Value& Value::operator=(const char* v)
{
    return *this = std::string(v ? v : "");
}

Value& Value::operator=(const std::string& v)
{
    return *this = std::string(v);
}

Value& Value::operator=(std::string&& v)
{
    std::string keep(std::move(v)); // v may live inside this value
    reset(Type::STRING);
    m_string = std::move(keep);
    return *this;
}

Value& Value::operator=(const ValueVector& v) { return *this = ValueVector(v); }
Value& Value::operator=(const ValueMap& v) { return *this = ValueMap(v); }
Value& Value::operator=(const ValueMapIntKey& v) { return *this = ValueMapIntKey(v); }

Value& Value::operator=(ValueVector&& v)
{
    auto keep = std::make_unique<ValueVector>(std::move(v));
    reset(Type::NONE);
    m_type = Type::VECTOR;
    m_vector = std::move(keep);
    return *this;
}

Value& Value::operator=(ValueMap&& v)
{
    auto keep = std::make_unique<ValueMap>(std::move(v));
    reset(Type::NONE);
    m_type = Type::MAP;
    m_map = std::move(keep);
    return *this;
}

Value& Value::operator=(ValueMapIntKey&& v)
{
    auto keep = std::make_unique<ValueMapIntKey>(std::move(v));
    reset(Type::NONE);
    m_type = Type::INT_KEY_MAP;
    m_intKeyMap = std::move(keep);
    return *this;
}

void Value::reset(Type type)
{
    m_string.clear();
    m_vector.reset();
    m_map.reset();
    m_intKeyMap.reset();
    m_field.doubleVal = 0;
    m_type = type;
}

void Value::clear()
{
    reset(Type::NONE);
}

void Value::copyFrom(const Value& other)
{
    m_type = other.m_type;
    m_field = other.m_field;
    m_string = other.m_string;
    if (other.m_vector)
        m_vector = std::make_unique<ValueVector>(*other.m_vector);
    if (other.m_map)
        m_map = std::make_unique<ValueMap>(*other.m_map);
    if (other.m_intKeyMap)
        m_intKeyMap = std::make_unique<ValueMapIntKey>(*other.m_intKeyMap);
}

void Value::moveFrom(Value& other) noexcept
{
    m_type = other.m_type;
    m_field = other.m_field;
    m_string = std::move(other.m_string);
    m_vector = std::move(other.m_vector);
    m_map = std::move(other.m_map);
    m_intKeyMap = std::move(other.m_intKeyMap);
    other.reset(Type::NONE);
}

bool Value::operator==(const Value& other) const
{
    if (m_type != other.m_type)
        return false;
    switch (m_type) {
    case Type::NONE: return true;
    case Type::BYTE: return m_field.byteVal == other.m_field.byteVal;
    case Type::INTEGER: return m_field.intVal == other.m_field.intVal;
    case Type::UNSIGNED: return m_field.unsignedVal == other.m_field.unsignedVal;
    case Type::FLOAT: return m_field.floatVal == other.m_field.floatVal;
    case Type::DOUBLE: return m_field.doubleVal == other.m_field.doubleVal;
    case Type::BOOLEAN: return m_field.boolVal == other.m_field.boolVal;
    case Type::STRING: return m_string == other.m_string;
    case Type::VECTOR: return *m_vector == *other.m_vector;
    case Type::MAP: return *m_map == *other.m_map;
    case Type::INT_KEY_MAP: return *m_intKeyMap == *other.m_intKeyMap;
    }
    return false;
}

unsigned char Value::asByte() const
{
    return static_cast<unsigned char>(asInt());
}

int Value::asInt() const
{
    switch (m_type) {
    case Type::BYTE: return m_field.byteVal;
    case Type::INTEGER: return m_field.intVal;
    case Type::UNSIGNED: return static_cast<int>(m_field.unsignedVal);
    case Type::FLOAT: return clampToInt(static_cast<double>(m_field.floatVal));
    case Type::DOUBLE: return clampToInt(m_field.doubleVal);
    case Type::BOOLEAN: return m_field.boolVal ? 1 : 0;
    case Type::STRING: return clampToInt(parseLeadingInteger(m_string));
    default: return 0;
    }
}

unsigned int Value::asUnsignedInt() const
{
    switch (m_type) {
    case Type::BYTE: return m_field.byteVal;
    case Type::INTEGER: return static_cast<unsigned int>(m_field.intVal);
    case Type::UNSIGNED: return m_field.unsignedVal;
    case Type::FLOAT: return clampToUnsigned(static_cast<double>(m_field.floatVal));
    case Type::DOUBLE: return clampToUnsigned(m_field.doubleVal);
    case Type::BOOLEAN: return m_field.boolVal ? 1u : 0u;
    case Type::STRING: return clampToUnsigned(parseLeadingInteger(m_string));
    default: return 0;
    }
}

float Value::asFloat() const
{
    return static_cast<float>(asDouble());
}

double Value::asDouble() const
{
    switch (m_type) {
    case Type::BYTE: return m_field.byteVal;
    case Type::INTEGER: return m_field.intVal;
    case Type::UNSIGNED: return m_field.unsignedVal;
    case Type::FLOAT: return m_field.floatVal;
    case Type::DOUBLE: return m_field.doubleVal;
    case Type::BOOLEAN: return m_field.boolVal ? 1.0 : 0.0;
    case Type::STRING: return parseLeadingReal(m_string);
    default: return 0.0;
    }
}

bool Value::asBool() const
{
    switch (m_type) {
    case Type::BYTE: return m_field.byteVal != 0;
    case Type::INTEGER: return m_field.intVal != 0;
    case Type::UNSIGNED: return m_field.unsignedVal != 0;
    case Type::FLOAT: return m_field.floatVal != 0.0f;
    case Type::DOUBLE: return m_field.doubleVal != 0.0;
    case Type::BOOLEAN: return m_field.boolVal;
    case Type::STRING: return textIsTrue(m_string);
    default: return false;
    }
}

std::string Value::asString() const
{
    switch (m_type) {
    case Type::BYTE: return std::to_string(m_field.byteVal);
    case Type::INTEGER: return std::to_string(m_field.intVal);
    case Type::UNSIGNED: return std::to_string(m_field.unsignedVal);
    case Type::FLOAT: return shortestText(m_field.floatVal);
    case Type::DOUBLE: return shortestText(m_field.doubleVal);
    case Type::BOOLEAN: return m_field.boolVal ? "true" : "false";
    case Type::STRING: return m_string;
    default: return std::string();
    }
}

ValueVector& Value::asValueVector()
{
    return m_type == Type::VECTOR ? *m_vector : scratch<ValueVector>();
}

const ValueVector& Value::asValueVector() const
{
    return m_type == Type::VECTOR ? *m_vector : ValueVectorNull;
}

ValueMap& Value::asValueMap()
{
    return m_type == Type::MAP ? *m_map : scratch<ValueMap>();
}

const ValueMap& Value::asValueMap() const
{
    return m_type == Type::MAP ? *m_map : ValueMapNull;
}

ValueMapIntKey& Value::asIntKeyMap()
{
    return m_type == Type::INT_KEY_MAP ? *m_intKeyMap : scratch<ValueMapIntKey>();
}

const ValueMapIntKey& Value::asIntKeyMap() const
{
    return m_type == Type::INT_KEY_MAP ? *m_intKeyMap : ValueMapIntKeyNull;
}

std::string Value::getDescription() const
{
    switch (m_type) {
    case Type::NONE: return "null";
    case Type::STRING: return "\"" + m_string + "\"";
    case Type::VECTOR: {
        std::string out = "[";
        for (std::size_t i = 0; i < m_vector->size(); ++i)
            out += (i ? ", " : "") + (*m_vector)[i].getDescription();
        return out + "]";
    }
    case Type::MAP: {
        std::string out = "{";
        for (const auto& [key, value] : *m_map)
            out += (out.size() > 1 ? ", " : "") + key + ": " + value.getDescription();
        return out + "}";
    }
    case Type::INT_KEY_MAP: {
        std::string out = "{";
        for (const auto& [key, value] : *m_intKeyMap)
            out += (out.size() > 1 ? ", " : "") + std::to_string(key) + ": " + value.getDescription();
        return out + "}";
    }
    default: return asString();
    }
}

} // namespace eng
