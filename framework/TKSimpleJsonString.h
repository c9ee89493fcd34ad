#pragma once

#include <map>
#include <string>

// Writer of the minimal object texts of the download events: {"name" : value,...}.
// Values are formatted printf-style and appended unquoted and unescaped.
class TKSimpleJsonString {
public:
    TKSimpleJsonString() = default;
    virtual ~TKSimpleJsonString() = default;

    void AddMember(const char* name, const char* format, ...) __attribute__((format(printf, 3, 4)));
    // Closes the object (each call appends another "}") and returns a copy of the text.
    std::string GetJsonString();

    static void ParseSimpleJsonString(const std::string& text, std::map<std::string, std::string>& out);

private:
    std::string m_text;
    bool m_hasMember = false;
};
