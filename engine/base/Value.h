#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

class Value;

// Containers of values. ValueMap is a hash map: its iteration order is not sorted
// (writers that need a stable order, like the property-list writer, sort the keys).
using ValueVector = std::vector<Value>;
using ValueMap = std::unordered_map<std::string, Value>;
using ValueMapIntKey = std::unordered_map<int, Value>;

// A variant holding one scalar, a string or a container. The as*() getters convert
// between numbers, booleans and text; a container asked for another container type
// (or a scalar asked for a container) gives an empty one.
class Value {
public:
    enum class Type {
        NONE,
        BYTE,
        INTEGER,
        UNSIGNED,
        FLOAT,
        DOUBLE,
        BOOLEAN,
        STRING,
        VECTOR,
        MAP,
        INT_KEY_MAP
    };

    static const Value Null;

    Value();
    explicit Value(unsigned char v);
    explicit Value(int v);
    explicit Value(unsigned int v);
    explicit Value(float v);
    explicit Value(double v);
    explicit Value(bool v);
    explicit Value(const char* v);
    explicit Value(const std::string& v);
    explicit Value(std::string&& v);
    explicit Value(const ValueVector& v);
    explicit Value(ValueVector&& v);
    explicit Value(const ValueMap& v);
    explicit Value(ValueMap&& v);
    explicit Value(const ValueMapIntKey& v);
    explicit Value(ValueMapIntKey&& v);

    Value(const Value& other);
    Value(Value&& other) noexcept;
    ~Value();

    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;
    Value& operator=(unsigned char v);
    Value& operator=(int v);
    Value& operator=(unsigned int v);
    Value& operator=(float v);
    Value& operator=(double v);
    Value& operator=(bool v);
    Value& operator=(const char* v);
    Value& operator=(const std::string& v);
    Value& operator=(std::string&& v);
    Value& operator=(const ValueVector& v);
    Value& operator=(ValueVector&& v);
    Value& operator=(const ValueMap& v);
    Value& operator=(ValueMap&& v);
    Value& operator=(const ValueMapIntKey& v);
    Value& operator=(ValueMapIntKey&& v);

    // Same type and same content (numbers compared exactly).
    bool operator==(const Value& other) const;
    bool operator!=(const Value& other) const { return !(*this == other); }

    // Text is parsed from its leading number ("12abc" -> 12, "abc" -> 0).
    unsigned char asByte() const;
    int asInt() const;
    unsigned int asUnsignedInt() const;
    float asFloat() const;
    double asDouble() const;
    // Text: "true"/"yes" (any case) or a leading non-zero number.
    bool asBool() const;
    // Numbers without trailing zeros ("3", "1.5"), booleans "true"/"false", containers "".
    std::string asString() const;

    ValueVector& asValueVector();
    const ValueVector& asValueVector() const;
    ValueMap& asValueMap();
    const ValueMap& asValueMap() const;
    ValueMapIntKey& asIntKeyMap();
    const ValueMapIntKey& asIntKeyMap() const;

    bool isNull() const { return m_type == Type::NONE; }
    Type getType() const { return m_type; }
    void clear();

    // Readable dump for logs and test failures.
    std::string getDescription() const;

private:
    void reset(Type type);
    void copyFrom(const Value& other);
    void moveFrom(Value& other) noexcept;

    Type m_type = Type::NONE;
    union {
        unsigned char byteVal;
        int intVal;
        unsigned int unsignedVal;
        float floatVal;
        double doubleVal;
        bool boolVal;
    } m_field{};
    std::string m_string;
    std::unique_ptr<ValueVector> m_vector;
    std::unique_ptr<ValueMap> m_map;
    std::unique_ptr<ValueMapIntKey> m_intKeyMap;
};

extern const ValueVector ValueVectorNull;
extern const ValueMap ValueMapNull;
extern const ValueMapIntKey ValueMapIntKeyNull;

} // namespace eng
