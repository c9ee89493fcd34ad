#include "backend/LocalJsonData.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

#include "engine/base/Log.h"
#include "engine/files/Files.h"
#include "engine/files/Settings.h"

namespace {

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

void logLine(const std::string& text) { eng::log("[framework][LocalJsonData] %s", text.c_str()); }

int low32(const rapidjson::Value& value)
{
    return static_cast<int>(static_cast<uint32_t>(static_cast<uint64_t>(value.GetInt64())));
}

} // namespace

LocalJsonData::LocalJsonData(std::string name) : m_strName(std::move(name))
{
    eng::Files* files = eng::Files::getInstance();
    if (files->isAbsolutePath(m_strName)) {
        m_strPath = m_strName;
    } else {
        const std::string found = files->fullPathForFilename(m_strName);
        m_strPath = !found.empty() && files->isFileExist(found) ? found : files->getWritablePath() + m_strName;
    }
    m_bRead = false;
    m_bCheckUserDefault = false;
    read();
}

std::string LocalJsonData::EncodeHex(const std::string& bytes)
{
    static const char kDigits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (unsigned char byte : bytes) {
        text.push_back(kDigits[byte >> 4]);
        text.push_back(kDigits[byte & 0x0F]);
    }
    return text;
}

bool LocalJsonData::DecodeHex(const std::string& text, std::string& bytes)
{
    if (text.size() % 2 != 0)
        return false;
    std::string out;
    out.reserve(text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = hexDigit(text[i]);
        const int low = hexDigit(text[i + 1]);
        if (high < 0 || low < 0)
            return false;
        out.push_back(static_cast<char>(high * 16 + low));
    }
    bytes.swap(out);
    return true;
}

namespace {

// Hands a parse on to a document, reading each number itself: whole numbers by the smallest type
// that holds them, the rest with strtod, which rounds correctly, so a double reads back as the
// value written (and no digits of a hostile file reach the parser's own conversion).
struct ExactNumbers {
    rapidjson::Document& out;

    bool Null() { return out.Null(); }
    bool Bool(bool value) { return out.Bool(value); }
    bool Int(int value) { return out.Int(value); }
    bool Uint(unsigned value) { return out.Uint(value); }
    bool Int64(int64_t value) { return out.Int64(value); }
    bool Uint64(uint64_t value) { return out.Uint64(value); }
    bool Double(double value) { return out.Double(value); }
    bool String(const char* text, rapidjson::SizeType length, bool copy) { return out.String(text, length, copy); }
    bool StartObject() { return out.StartObject(); }
    bool Key(const char* text, rapidjson::SizeType length, bool copy) { return out.Key(text, length, copy); }
    bool EndObject(rapidjson::SizeType members) { return out.EndObject(members); }
    bool StartArray() { return out.StartArray(); }
    bool EndArray(rapidjson::SizeType elements) { return out.EndArray(elements); }

    bool RawNumber(const char* text, rapidjson::SizeType length, bool)
    {
        const std::string number(text, length);
        if (number.find_first_of(".eE") == std::string::npos) {
            errno = 0;
            if (number[0] == '-') {
                const long long value = std::strtoll(number.c_str(), nullptr, 10);
                if (errno == 0)
                    return value >= std::numeric_limits<int>::min() ? Int(static_cast<int>(value)) : Int64(value);
            } else {
                const unsigned long long value = std::strtoull(number.c_str(), nullptr, 10);
                if (errno == 0)
                    return value <= std::numeric_limits<unsigned>::max() ? Uint(static_cast<unsigned>(value))
                                                                          : Uint64(value);
            }
        }
        // Beyond a double's range the store is unreadable, as a parser would find it.
        const double value = std::strtod(number.c_str(), nullptr);
        return std::isfinite(value) && Double(value);
    }
};

} // namespace

void LocalJsonData::read()
{
    if (m_bRead)
        return;
    m_bRead = true;
    eng::Files* files = eng::Files::getInstance();
    std::string content;
    if (files->isFileExist(m_strPath))
        content = files->getStringFromFile(m_strPath);
    if (!content.empty() && content[0] != 0) {
        std::string text;
        if (!DecodeHex(content, text))
            text = content;
        const std::size_t zero = text.find('\0');
        if (zero != std::string::npos)
            text.resize(zero);
        rapidjson::Reader reader;
        auto parse = [&](rapidjson::Document& doc) {
            rapidjson::StringStream stream(text.c_str());
            ExactNumbers numbers{doc};
            return !reader.Parse<rapidjson::kParseNumbersAsStringsFlag>(stream, numbers).IsError();
        };
        m_doc.Populate(parse);
        if (reader.HasParseError()) {
            logLine("unreadable store " + m_strName + " (" + rapidjson::GetParseError_En(reader.GetParseErrorCode()) +
                    "), read as empty");
            m_bKeepFile = true;
            m_doc.SetObject();
        }
    }
    if (!m_doc.IsObject())
        m_doc.SetObject();
}

bool LocalJsonData::flush()
{
    if (m_bKeepFile) {
        logLine("flush: " + m_strName + " kept, nothing set since it was read");
        return false;
    }
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    if (!m_doc.Accept(writer)) {
        logLine("flush: " + m_strName + " holds a value JSON cannot hold, the old file is kept");
        return false;
    }
    const std::string hex = EncodeHex(std::string(buffer.GetString(), buffer.GetSize()));
    if (!eng::Files::getInstance()->writeStringToFile(hex, m_strPath)) {
        logLine("flush: cannot write " + m_strName + ", the old file is kept");
        return false;
    }
    return true;
}

bool LocalJsonData::isHaveKeyValue(const char* key) const { return member(key) != nullptr; }

LocalJsonData::JsonValue* LocalJsonData::member(const char* key)
{
    if (!key)
        return nullptr;
    auto it = m_doc.FindMember(key);
    return it == m_doc.MemberEnd() ? nullptr : &it->value;
}

const LocalJsonData::JsonValue* LocalJsonData::member(const char* key) const
{
    if (!key)
        return nullptr;
    auto it = m_doc.FindMember(key);
    return it == m_doc.MemberEnd() ? nullptr : &it->value;
}

void LocalJsonData::setMember(const char* key, JsonValue& value)
{
    if (!key)
        return;
    changed();
    if (JsonValue* existing = member(key)) {
        *existing = value;
        return;
    }
    JsonValue name(key, m_doc.GetAllocator());
    m_doc.AddMember(name, value, m_doc.GetAllocator());
}

void LocalJsonData::appendMember(const char* key, JsonValue& value)
{
    if (!key)
        return;
    changed();
    // EraseMember keeps the order of the others (RemoveMember would move the last one up).
    auto it = m_doc.FindMember(key);
    if (it != m_doc.MemberEnd())
        m_doc.EraseMember(it);
    JsonValue name(key, m_doc.GetAllocator());
    m_doc.AddMember(name, value, m_doc.GetAllocator());
}

// ---- scalars ----

void LocalJsonData::setBoolForKey(const char* key, bool value)
{
    JsonValue json(value);
    setMember(key, json);
}

void LocalJsonData::setIntegerForKey(const char* key, int value)
{
    JsonValue json(value);
    setMember(key, json);
}

void LocalJsonData::setInt64ForKey(const char* key, long long value)
{
    JsonValue json(static_cast<int64_t>(value));
    setMember(key, json);
}

void LocalJsonData::setDoubleForKey(const char* key, double value)
{
    if (!std::isfinite(value)) {
        logLine(std::string("refused ") + (key ? key : "") + ": not a finite number");
        return;
    }
    JsonValue json(value);
    setMember(key, json);
}

void LocalJsonData::setStringForKey(const char* key, const std::string& value)
{
    JsonValue json(value.c_str(), static_cast<rapidjson::SizeType>(value.size()), m_doc.GetAllocator());
    setMember(key, json);
}

template <typename T, typename Take, typename Stored, typename Store>
T LocalJsonData::scalar(const char* key, T defaultValue, Take take, Stored stored, Store store)
{
    if (const JsonValue* value = member(key))
        return take(*value, defaultValue);
    if (!m_bCheckUserDefault || !key)
        return defaultValue;
    const T found = stored(*eng::Settings::getInstance(), key, defaultValue);
    (this->*store)(key, found);
    return found;
}

bool LocalJsonData::getBoolForKey(const char* key, bool defaultValue)
{
    return scalar(
        key, defaultValue, [](const JsonValue& v, bool d) { return v.IsBool() ? v.GetBool() : d; },
        [](eng::Settings& s, const char* k, bool d) { return s.getBoolForKey(k, d); }, &LocalJsonData::setBoolForKey);
}

int LocalJsonData::getIntegerForKey(const char* key, int defaultValue)
{
    return scalar(
        key, defaultValue, [](const JsonValue& v, int d) { return v.IsInt64() ? low32(v) : d; },
        [](eng::Settings& s, const char* k, int d) { return s.getIntegerForKey(k, d); },
        &LocalJsonData::setIntegerForKey);
}

long long LocalJsonData::getInt64ForKey(const char* key, long long defaultValue)
{
    // The stored setting is a 32-bit integer.
    return scalar(
        key, defaultValue,
        [](const JsonValue& v, long long d) { return v.IsInt64() ? static_cast<long long>(v.GetInt64()) : d; },
        [](eng::Settings& s, const char* k, long long d) {
            return static_cast<long long>(s.getIntegerForKey(k, static_cast<int>(d)));
        },
        &LocalJsonData::setInt64ForKey);
}

double LocalJsonData::getDoubleForKey(const char* key, double defaultValue)
{
    return scalar(
        key, defaultValue, [](const JsonValue& v, double d) { return v.IsDouble() ? v.GetDouble() : d; },
        [](eng::Settings& s, const char* k, double d) { return s.getDoubleForKey(k, d); },
        &LocalJsonData::setDoubleForKey);
}

std::string LocalJsonData::getStringForKey(const char* key, const std::string& defaultValue)
{
    return scalar<std::string>(
        key, defaultValue,
        [](const JsonValue& v, const std::string& d) { return v.IsString() ? std::string(v.GetString()) : d; },
        [](eng::Settings& s, const char* k, const std::string& d) { return s.getStringForKey(k, d); },
        &LocalJsonData::setStringForKey);
}

// ---- lists ----

void LocalJsonData::setIntArrayForKey(const char* key, const std::vector<int>& values)
{
    JsonValue array(rapidjson::kArrayType);
    for (int value : values)
        array.PushBack(value, m_doc.GetAllocator());
    appendMember(key, array);
}

void LocalJsonData::setInt64ArrayForKey(const char* key, const std::vector<long long>& values)
{
    JsonValue array(rapidjson::kArrayType);
    for (long long value : values)
        array.PushBack(static_cast<int64_t>(value), m_doc.GetAllocator());
    appendMember(key, array);
}

void LocalJsonData::setDoubleArrayForKey(const char* key, const std::vector<double>& values)
{
    for (double value : values) {
        if (!std::isfinite(value)) {
            logLine(std::string("refused ") + (key ? key : "") + ": a list element is not a finite number");
            return;
        }
    }
    JsonValue array(rapidjson::kArrayType);
    for (double value : values)
        array.PushBack(value, m_doc.GetAllocator());
    appendMember(key, array);
}

void LocalJsonData::setStringArrayForKey(const char* key, const std::vector<std::string>& values)
{
    JsonValue array(rapidjson::kArrayType);
    for (const std::string& value : values)
        array.PushBack(JsonValue(value.c_str(), static_cast<rapidjson::SizeType>(value.size()), m_doc.GetAllocator()),
                       m_doc.GetAllocator());
    appendMember(key, array);
}

template <typename T, typename Take>
std::vector<T> LocalJsonData::listOf(const char* key, Take take) const
{
    std::vector<T> values;
    const JsonValue* array = member(key);
    if (!array || !array->IsArray())
        return values;
    for (const JsonValue& element : array->GetArray())
        take(element, values);
    return values;
}

std::vector<int> LocalJsonData::getIntArrayForKey(const char* key) const
{
    return listOf<int>(key, [](const JsonValue& element, std::vector<int>& out) {
        if (element.IsInt64())
            out.push_back(low32(element));
    });
}

std::vector<long long> LocalJsonData::getInt64ArrayForKey(const char* key) const
{
    return listOf<long long>(key, [](const JsonValue& element, std::vector<long long>& out) {
        if (element.IsInt64())
            out.push_back(element.GetInt64());
    });
}

std::vector<double> LocalJsonData::getDoubleArrayForKey(const char* key) const
{
    return listOf<double>(key, [](const JsonValue& element, std::vector<double>& out) {
        if (element.IsDouble())
            out.push_back(element.GetDouble());
    });
}

std::vector<std::string> LocalJsonData::getStringArrayForKey(const char* key) const
{
    return listOf<std::string>(key, [](const JsonValue& element, std::vector<std::string>& out) {
        if (element.IsString())
            out.emplace_back(element.GetString());
    });
}

// ---- tables ----

void LocalJsonData::setTableByValueMap(const char* key, const eng::ValueMap& map)
{
    JsonValue object;
    ChangeEngineValueMapToJsonObj(map, object);
    appendMember(key, object);
}

LocalJsonData::JsonValue* LocalJsonData::getTable(const char* key)
{
    JsonValue* value = member(key);
    return value && value->IsObject() ? value : nullptr;
}

eng::ValueMap LocalJsonData::getTableToValueMap(const char* key)
{
    eng::ValueMap map;
    if (const JsonValue* table = getTable(key))
        ChangeJsonObjToEngineValueMap(*table, map);
    return map;
}

LocalJsonData::JsonValue* LocalJsonData::getTableInTable(JsonValue* table, const char* key)
{
    if (!table || !table->IsObject() || !key)
        return nullptr;
    auto it = table->FindMember(key);
    return it != table->MemberEnd() && it->value.IsObject() ? &it->value : nullptr;
}

void LocalJsonData::setInt64ForKeyInTable(JsonValue* table, const char* key, long long value)
{
    if (!table || !table->IsObject() || !key)
        return;
    changed();
    auto it = table->FindMember(key);
    if (it != table->MemberEnd()) {
        it->value.SetInt64(value);
        return;
    }
    table->AddMember(JsonValue(key, m_doc.GetAllocator()), JsonValue(static_cast<int64_t>(value)), m_doc.GetAllocator());
}

long long LocalJsonData::getInt64ForKeyInTable(JsonValue* table, const char* key, long long defaultValue)
{
    if (!table || !table->IsObject() || !key)
        return defaultValue;
    auto it = table->FindMember(key);
    return it != table->MemberEnd() && it->value.IsInt64() ? it->value.GetInt64() : defaultValue;
}

// ---- engine values ----

bool LocalJsonData::ChangeEngineValueToJsonValue(const eng::Value& value, JsonValue& out)
{
    rapidjson::Document::AllocatorType& allocator = m_doc.GetAllocator();
    switch (value.getType()) {
    case eng::Value::Type::INTEGER:
        out.SetInt(value.asInt());
        return true;
    case eng::Value::Type::UNSIGNED:
        out.SetUint(value.asUnsignedInt());
        return true;
    case eng::Value::Type::FLOAT:
    case eng::Value::Type::DOUBLE: {
        // JSON has no NaN or infinity: such a value does not convert.
        const double number = value.getType() == eng::Value::Type::FLOAT ? static_cast<double>(value.asFloat())
                                                                          : value.asDouble();
        if (!std::isfinite(number))
            return false;
        out.SetDouble(number);
        return true;
    }
    case eng::Value::Type::BOOLEAN:
        out.SetBool(value.asBool());
        return true;
    case eng::Value::Type::STRING: {
        const std::string text = value.asString();
        out.SetString(text.c_str(), static_cast<rapidjson::SizeType>(text.size()), allocator);
        return true;
    }
    case eng::Value::Type::VECTOR: {
        JsonValue array(rapidjson::kArrayType);
        for (const eng::Value& element : value.asValueVector()) {
            JsonValue converted;
            if (ChangeEngineValueToJsonValue(element, converted))
                array.PushBack(converted, allocator);
        }
        if (array.Empty())
            return false;
        out = array;
        return true;
    }
    case eng::Value::Type::MAP:
        return ChangeEngineValueMapToJsonObj(value.asValueMap(), out);
    default:
        return false;
    }
}

bool LocalJsonData::ChangeEngineValueMapToJsonObj(const eng::ValueMap& map, JsonValue& out)
{
    out.SetObject();
    for (const auto& entry : map) {
        JsonValue converted;
        if (!ChangeEngineValueToJsonValue(entry.second, converted))
            continue;
        out.AddMember(JsonValue(entry.first.c_str(), static_cast<rapidjson::SizeType>(entry.first.size()),
                                m_doc.GetAllocator()),
                      converted, m_doc.GetAllocator());
    }
    return true;
}

bool LocalJsonData::ChangeJsonValueToEngineValue(const JsonValue& value, eng::Value& out)
{
    if (value.IsInt64()) {
        out = eng::Value(low32(value));
        return true;
    }
    if (value.IsNumber() && !value.IsUint64()) {
        out = eng::Value(value.GetDouble());
        return true;
    }
    if (value.IsBool()) {
        out = eng::Value(value.GetBool());
        return true;
    }
    if (value.IsString()) {
        out = eng::Value(std::string(value.GetString(), value.GetStringLength()));
        return true;
    }
    if (value.IsObject()) {
        eng::ValueMap map;
        ChangeJsonObjToEngineValueMap(value, map);
        out = eng::Value(std::move(map));
        return true;
    }
    if (value.IsArray()) {
        eng::ValueVector vector;
        for (const JsonValue& element : value.GetArray()) {
            eng::Value converted;
            ChangeJsonValueToEngineValue(element, converted);
            vector.push_back(converted);
        }
        out = eng::Value(std::move(vector));
        return true;
    }
    return false;
}

void LocalJsonData::ChangeJsonObjToEngineValueMap(const JsonValue& object, eng::ValueMap& out)
{
    if (!object.IsObject())
        return;
    for (auto it = object.MemberBegin(); it != object.MemberEnd(); ++it) {
        eng::Value converted;
        if (ChangeJsonValueToEngineValue(it->value, converted))
            out[std::string(it->name.GetString(), it->name.GetStringLength())] = converted;
    }
}
