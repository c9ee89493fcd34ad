#pragma once

#include <string>
#include <vector>

namespace eng {
class Label;
}

// Class-wide helpers: coin and date texts, text cutting, folders, number lists, weighted
// picks and plain value extraction from JSON and XML texts.
class BaseGlobal {
public:
    virtual ~BaseGlobal() = default;

    // Kind 1 "1,234", kind 4 "1.234", kinds 0 and 2 short forms ("1.23K", "1K"), others plain.
    static std::string GetMonyString(long long coins, int kind, bool plus);

    // Local date / time text of the seconds (kinds 1 to 7, others "%d-%02d-%02d %02d:%02d:%02d").
    static std::string TimeToString(long seconds, int kind);
    static void TimeToString(long seconds, char* out, int outSize, int kind);
    // "%d-%d-%d %d:%d:%d" in local time into seconds since 1970; 0 when not all six are read.
    static long StringToTime(const char* text);
    static bool IsSameDay(long a, long b);
    static bool IsSameDay(int a, int b);
    static bool IfDayGap(long time, int days);
    static bool IfMoreDayGap(long time, int days);
    static long GetNatciveDayTime();

    static void CutString(std::vector<std::string>& out, const std::string& text, const char* delimiter);
    static void CutString(std::vector<std::string>& out, const std::string& text, float width, float fontSize,
                          const char* fontName);
    // Shortens the label's text with ".." until it fits the width.
    static void CutTTFWidth(eng::Label* label, float width);

    static int GetUTF8TextNum(const char* text);
    // The first `count` characters.
    static std::string CutUTF8TextNum(const char* text, int count);
    // The same into `out` of `outSize` bytes (cut at a character boundary when it does not fit).
    static void CutUTF8TextNum(const char* text, char* out, int outSize, int count);
    // The first `count` characters (at least one), followed by "**" when the text has more.
    static std::string GetStrWithPointedNum(const char* text, int length, int count);

    // Full paths of the sub-folders / all entries; relative folders are under the writable folder.
    static void GetDirAllFolder(const char* folder, std::vector<std::string>& out, bool absolute);
    static void GetDirAllFiles(const char* folder, std::vector<std::string>& out, bool absolute);
    // 0 when the folder and its content are removed, else -1.
    static int removeDir(const char* folder, bool absolute);
    // Writes under the writable folder (temporary file renamed into place).
    static bool WriteBinaryFiles(const char* name, const void* data, int length);

    static double GetDistance(double lng1, double lat1, double lng2, double lat2);
    static bool IsStringNum(const std::string& text);
    static int ReplaceStr(std::string& text, const std::string& from, const std::string& to);
    static int StringToIntAarry(const char* text, std::vector<int>& out, const char* separators);
    static int StringToIntAarry(const char* text, int* out, int count, const char* separators);
    static int StringToCharAarry(const char* text, char* out, int count, const char* separators);
    static int CheckRateFatalIndex(const std::vector<int>& weights);
    static int CheckRateFatalIndex(const int* weights, int count);

    static std::string GetJSON(const char* key, const char* json);
    static std::string GetXML(const char* tag, const char* xml);
    static std::string GetOtherCount(const char* begin, const char* end, const char* text);
};
