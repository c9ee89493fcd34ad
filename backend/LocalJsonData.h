#pragma once

#include <string>
#include <vector>

#include "engine/base/RapidJson.h"
#include "engine/base/Value.h"

// A small set of named values kept as one JSON object in one file, written as upper-case
// hex text (plain JSON text is read as well). Members keep their order: a changed member
// stays in place, a new one is appended, and list and table setters move their member to the
// end. Changes live in memory until flush().
class LocalJsonData {
public:
    using JsonDoc = rapidjson::Document;
    using JsonValue = rapidjson::Value;

    explicit LocalJsonData(std::string name);
    virtual ~LocalJsonData() = default;
    LocalJsonData(const LocalJsonData&) = delete;
    LocalJsonData& operator=(const LocalJsonData&) = delete;

    // Writes the whole document through a temporary file renamed into place; false (logged)
    // when the write failed or the document holds a value JSON cannot hold (a NaN or an
    // infinity put in through getJsonDoc(); the old file is kept either way), or when an
    // unreadable file was kept because nothing has been set since it was read.
    bool flush();
    void setCheckUserDefault(bool on) { m_bCheckUserDefault = on; }
    bool isHaveKeyValue(const char* key) const;
    JsonDoc& getJsonDoc() { return m_doc; }
    const std::string& getPath() const { return m_strPath; }

    void setBoolForKey(const char* key, bool value);
    void setIntegerForKey(const char* key, int value);
    void setInt64ForKey(const char* key, long long value);
    // A NaN or an infinity is refused (logged, the member stays as it was); so is a list
    // holding one.
    void setDoubleForKey(const char* key, double value);
    void setStringForKey(const char* key, const std::string& value);
    bool getBoolForKey(const char* key, bool defaultValue);
    int getIntegerForKey(const char* key, int defaultValue);
    long long getInt64ForKey(const char* key, long long defaultValue);
    double getDoubleForKey(const char* key, double defaultValue);
    std::string getStringForKey(const char* key, const std::string& defaultValue);

    void setIntArrayForKey(const char* key, const std::vector<int>& values);
    void setInt64ArrayForKey(const char* key, const std::vector<long long>& values);
    void setDoubleArrayForKey(const char* key, const std::vector<double>& values);
    void setStringArrayForKey(const char* key, const std::vector<std::string>& values);
    std::vector<int> getIntArrayForKey(const char* key) const;
    std::vector<long long> getInt64ArrayForKey(const char* key) const;
    std::vector<double> getDoubleArrayForKey(const char* key) const;
    std::vector<std::string> getStringArrayForKey(const char* key) const;

    void setTableByValueMap(const char* key, const eng::ValueMap& map);
    JsonValue* getTable(const char* key);
    eng::ValueMap getTableToValueMap(const char* key);
    JsonValue* getTableInTable(JsonValue* table, const char* key);
    void setInt64ForKeyInTable(JsonValue* table, const char* key, long long value);
    long long getInt64ForKeyInTable(JsonValue* table, const char* key, long long defaultValue);

    // Conversions with the engine's values; false when the value does not convert.
    bool ChangeEngineValueToJsonValue(const eng::Value& value, JsonValue& out);
    bool ChangeEngineValueMapToJsonObj(const eng::ValueMap& map, JsonValue& out);
    static bool ChangeJsonValueToEngineValue(const JsonValue& value, eng::Value& out);
    static void ChangeJsonObjToEngineValueMap(const JsonValue& object, eng::ValueMap& out);

    // Hex text of bytes, two upper-case digits a byte; decoding accepts either case and
    // fails on an odd length or another character.
    static std::string EncodeHex(const std::string& bytes);
    static bool DecodeHex(const std::string& text, std::string& bytes);

private:
    void read();
    JsonValue* member(const char* key);
    const JsonValue* member(const char* key) const;
    // Replaces the member's value in place, or appends the member.
    void setMember(const char* key, JsonValue& value);
    // Removes the member and appends it with the value.
    void appendMember(const char* key, JsonValue& value);
    void changed() { m_bKeepFile = false; }
    // A scalar getter: the member's value when take accepts it, else the default; a missing
    // member comes from the stored settings while that lookup is on, and is written back.
    template <typename T, typename Take, typename Stored, typename Store>
    T scalar(const char* key, T defaultValue, Take take, Stored stored, Store store);
    // The elements of the array member that take keeps; empty when it is no array.
    template <typename T, typename Take>
    std::vector<T> listOf(const char* key, Take take) const;

    std::string m_strName;
    std::string m_strPath;
    bool m_bRead = false;
    bool m_bCheckUserDefault = false;
    // The file could not be read as JSON: it is kept until a value is set.
    bool m_bKeepFile = false;
    JsonDoc m_doc;
};
