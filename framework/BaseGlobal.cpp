/*
 * Static helpers for dates, text cutting, folders, number lists, weighted picks and value
 * extraction. They share no state of their own: times go through the engine clock, so days follow
 * its local time, and relative paths start at the engine's writable folder. The public methods
 * mostly check their arguments and pass the work to the local functions at the top or to tktext.
 * Bad input gives a neutral result such as an empty string, 0, -1 or false, which often can't be
 * told from a real result of the same value.
 */
#include "framework/BaseGlobal.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/2d/Label.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/files/Files.h"
#include "framework/TKCommonFunc.h"
#include "framework/TKTextHelpers.h"

namespace {

using tktext::formatText;

// A null folder counts as an empty name, which without the absolute flag means the writable folder
// itself.
std::string folderPath(const char* folder, bool absolute)
{
    const std::string name = folder ? folder : "";
    return absolute ? name : eng::Files::getInstance()->getWritablePath() + name;
}

// Lists one level only and appends to out. A folder that can't be opened adds nothing, so the
// caller can't tell it from an empty one.
void listEntries(const std::string& folder, std::vector<std::string>& out, bool foldersOnly)
{
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    while (dirent* entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        const std::string path = folder + "/" + entry->d_name;
        struct stat info;
        // stat follows links, so a link to a folder is listed as a folder. Without foldersOnly no
        // entry is examined and sub-folders are listed too.
        if (foldersOnly && (::stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)))
            continue;
        out.push_back(path);
    }
    ::closedir(dir);
}

// Works depth first, because rmdir only removes an empty folder. The first failure stops the walk,
// and what was deleted before it stays deleted.
int removeTree(const std::string& folder)
{
    eng::log(" removeDir [%s]", folder.c_str());
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return -1;
    int result = 0;
    while (dirent* entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        const std::string path = folder + "/" + entry->d_name;
        struct stat info;
        // lstat looks at the link itself, so a link to a folder is unlinked and the content of its
        // target is kept. An entry that can't be examined is skipped; if it still exists, the
        // rmdir at the end fails and the result is -1.
        if (::lstat(path.c_str(), &info) != 0)
            continue;
        const bool removed = S_ISDIR(info.st_mode) ? removeTree(path) == 0 : ::unlink(path.c_str()) == 0;
        if (!removed) {
            result = -1;
            break;
        }
    }
    ::closedir(dir);
    if (result != 0)
        return -1;
    return ::rmdir(folder.c_str()) == 0 ? 0 : -1;
}

// Takes the first opening marker and the first closing marker after it. In "<a>5</a>" the opening
// marker ends at 3 and the closing one is found at 4, which leaves "5". An empty or absent marker
// gives an empty string, just as an empty value does.
std::string between(const std::string& text, const std::string& open, const std::string& close)
{
    const std::size_t at = text.find(open);
    if (open.empty() || at == std::string::npos)
        return std::string();
    const std::size_t start = at + open.size();
    const std::size_t end = text.find(close, start);
    if (close.empty() || end == std::string::npos)
        return std::string();
    return text.substr(start, end - start);
}

std::vector<long long> numberTokens(const char* text, const char* separators)
{
    std::vector<long long> numbers;
    if (!text)
        return numbers;
    for (const std::string& token : tktext::tokensBetween(text, separators ? separators : ""))
        numbers.push_back(std::atoll(token.c_str()));
    return numbers;
}

// Writes at most `count` numbers of the text into `out`, each cut to T; answers how many.
template <typename T>
int fillNumbers(const char* text, T* out, int count, const char* separators)
{
    int written = 0;
    for (long long number : numberTokens(text, separators)) {
        if (written >= count || !out)
            break;
        // The cast keeps the low bits: 300 written to a char array becomes 44. Elements beyond the
        // returned count are left as they were.
        out[written++] = static_cast<T>(number);
    }
    return written;
}

} // namespace

std::string BaseGlobal::GetMonyString(long long coins, int kind, bool plus)
{
    return tktext::moneyText(coins, kind, plus, '.');
}

std::string BaseGlobal::TimeToString(long seconds, int kind)
{
    const std::tm t = eng::Clock::getInstance().localTime(static_cast<std::time_t>(seconds));
    const int year = t.tm_year + 1900, month = t.tm_mon + 1, day = t.tm_mday;
    switch (kind) {
    case 1: return formatText("%d-%02d-%02d", year, month, day);
    case 2: return formatText("%02d:%02d", t.tm_hour, t.tm_min);
    case 3: return formatText("%d-%02d-%02d %02d:%02d", year, month, day, t.tm_hour, t.tm_min);
    case 4: return formatText("%d-%02d-%02d-%02d-%02d-%02d", year, month, day, t.tm_hour, t.tm_min, t.tm_sec);
    case 5: return formatText("%02d.%02d", month, day);
    case 6: return formatText("%02d-%02d", month, day);
    case 7: return formatText("%02d/%02d/%d %02d:%02d", day, month, year, t.tm_hour, t.tm_min);
    default: return formatText("%d-%02d-%02d %02d:%02d:%02d", year, month, day, t.tm_hour, t.tm_min, t.tm_sec);
    }
}

void BaseGlobal::TimeToString(long seconds, char* out, int outSize, int kind)
{
    // snprintf cuts a text that is too long and still terminates it.
    if (out && outSize > 0)
        std::snprintf(out, static_cast<std::size_t>(outSize), "%s", TimeToString(seconds, kind).c_str());
}

long BaseGlobal::StringToTime(const char* text)
{
    if (!text || !*text)
        return 0;
    // sscanf stores the year and month as written, so both are shifted afterwards to what std::tm
    // expects: years since 1900 and months from 0.
    std::tm t{};
    if (std::sscanf(text, "%d-%d-%d %d:%d:%d", &t.tm_year, &t.tm_mon, &t.tm_mday, &t.tm_hour, &t.tm_min,
                    &t.tm_sec) != 6)
        return 0;
    t.tm_year -= 1900;
    t.tm_mon -= 1;
    // timegm reads the fields as UTC, so the zone offset has to come off to get the real time.
    // With an offset of 7200, "1970-1-1 2:0:0" gives 7200 - 7200 = 0, the same value as a failed
    // parse.
    return static_cast<long>(timegm(&t)) - eng::Clock::getInstance().getTimeZoneOffset();
}

bool BaseGlobal::IsSameDay(long a, long b)
{
    const eng::Clock& clock = eng::Clock::getInstance();
    const std::tm ta = clock.localTime(static_cast<std::time_t>(a));
    const std::tm tb = clock.localTime(static_cast<std::time_t>(b));
    return ta.tm_year == tb.tm_year && ta.tm_mon == tb.tm_mon && ta.tm_mday == tb.tm_mday;
}

bool BaseGlobal::IsSameDay(int a, int b)
{
    const eng::Clock& clock = eng::Clock::getInstance();
    const std::tm ta = clock.localTime(static_cast<std::time_t>(a));
    const std::tm tb = clock.localTime(static_cast<std::time_t>(b));
    // The day of the year together with the year identifies the date, so the month is not needed.
    return ta.tm_year == tb.tm_year && ta.tm_yday == tb.tm_yday;
}

// Compares calendar days, not elapsed time. For a time at 23:00 on the 10th and a gap of 1, it is
// true during the whole of the 11th, even at 01:00, and false again on the 12th.
bool BaseGlobal::IfDayGap(long time, int days)
{
    const long now = static_cast<long>(eng::Clock::getInstance().nowTimeT());
    return IsSameDay(time + static_cast<long>(days) * 86400L, now);
}

// Compares elapsed seconds, unlike IfDayGap. For 23:00 on the 10th and a gap of 1, it turns true
// at 23:00 on the 11th and stays true after that.
bool BaseGlobal::IfMoreDayGap(long time, int days)
{
    const long now = static_cast<long>(eng::Clock::getInstance().nowTimeT());
    return static_cast<int32_t>(now) >= static_cast<int32_t>(time + static_cast<long>(days) * 86400L);
}

long BaseGlobal::GetNatciveDayTime()
{
    const eng::Clock& clock = eng::Clock::getInstance();
    const std::time_t now = clock.nowTimeT();
    const std::tm t = clock.localTime(now);
    // Taking off the time of day leaves the last local midnight: at 01:02:03 that is 3723 seconds.
    return static_cast<long>(now) - (t.tm_hour * 3600L + t.tm_min * 60L + t.tm_sec);
}

void BaseGlobal::CutString(std::vector<std::string>& out, const std::string& text, const char* delimiter)
{
    if (!text.empty())
        ::CutString(out, text, delimiter);
}

void BaseGlobal::CutString(std::vector<std::string>& out, const std::string& text, float width, float fontSize,
                           const char* fontName)
{
    if (text.empty())
        return;
    // Collected apart from out, so that the check for an empty last line can't remove an entry the
    // caller already had there.
    std::vector<std::string> lines;
    ::CutString(lines, text, width, fontSize, fontName);
    if (!lines.empty() && lines.back().empty())
        lines.pop_back();
    out.insert(out.end(), lines.begin(), lines.end());
}

void BaseGlobal::CutTTFWidth(eng::Label* label, float width)
{
    if (!label || width < 1 || label->getContentSize().width <= width)
        return;
    const std::string text = label->getString().substr(0, 511);
    const int n = GetUTF8TextNum(text.c_str());
    // Drops one character per step and measures again, always from the saved text: "abcde..", then
    // "abcd..". If no step fits, the last try stays in the label.
    for (int k = n - 1; k >= 1; --k) {
        label->setString(text.substr(0, tktext::utf8PrefixLength(text.c_str(), text.size(), k)) + "..");
        if (label->getContentSize().width <= width)
            return;
    }
}

int BaseGlobal::GetUTF8TextNum(const char* text)
{
    return text ? tktext::utf8CharCount(text, std::strlen(text)) : 0;
}

std::string BaseGlobal::CutUTF8TextNum(const char* text, int count)
{
    if (!text || count < 0)
        return std::string();
    return std::string(text, tktext::utf8PrefixLength(text, std::strlen(text), count));
}

void BaseGlobal::CutUTF8TextNum(const char* text, char* out, int outSize, int count)
{
    if (!text || !out || outSize <= 0 || count < 0)
        return;
    std::string cut = CutUTF8TextNum(text, count);
    // Drops whole characters until the bytes and the terminator fit. Two 3-byte characters with
    // outSize 4 shrink from 6 bytes to 3, and 4 are copied. With outSize 1 only the terminator is
    // left.
    while (cut.size() >= static_cast<std::size_t>(outSize)) {
        const int n = GetUTF8TextNum(cut.c_str());
        cut = CutUTF8TextNum(cut.c_str(), n - 1);
    }
    std::memcpy(out, cut.c_str(), cut.size() + 1);
}

// The length is in bytes and the count in characters, and the text needs no terminator within that
// length.
std::string BaseGlobal::GetStrWithPointedNum(const char* text, int length, int count)
{
    if (!text || length <= 0)
        return std::string();
    if (count < 1)
        count = 1;
    int seen = 0;
    for (int i = 0; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // Continuation bytes belong to the character before them, so only first bytes are counted.
        if (byte >= 0x80 && byte <= 0xBF)
            continue;
        // Reached at the first byte of the character after the last one kept, so i is the length
        // to keep. "abcd" with count 2 stops at i = 2 and gives "ab**"; "ab" never gets here and
        // stays without stars.
        if (seen == count)
            return std::string(text, static_cast<std::size_t>(i)) + "**";
        ++seen;
    }
    return std::string(text, static_cast<std::size_t>(length));
}

void BaseGlobal::GetDirAllFolder(const char* folder, std::vector<std::string>& out, bool absolute)
{
    listEntries(folderPath(folder, absolute), out, true);
}

void BaseGlobal::GetDirAllFiles(const char* folder, std::vector<std::string>& out, bool absolute)
{
    listEntries(folderPath(folder, absolute), out, false);
}

int BaseGlobal::removeDir(const char* folder, bool absolute)
{
    // An empty name must be refused: without the absolute flag it would resolve to the writable
    // folder and delete everything in it.
    if (!folder || !*folder)
        return -1;
    return removeTree(folderPath(folder, absolute));
}

bool BaseGlobal::WriteBinaryFiles(const char* name, const void* data, int length)
{
    // Null data is accepted only together with length 0.
    if (!name || length < 0 || (length > 0 && !data))
        return false;
    const std::string path = eng::Files::getInstance()->getWritablePath() + name;
    CheckLocalDir(path);
    return eng::Files::getInstance()->writeBytesToFile(data, static_cast<std::size_t>(length), path);
}

// Great-circle distance by the spherical law of cosines. Angles are in degrees and the result is
// in kilometres, as the Earth radius below is; one degree of latitude gives about 111.2.
double BaseGlobal::GetDistance(double lng1, double lat1, double lng2, double lat2)
{
    const double rad = M_PI / 180.0;
    const double cosine = std::sin(lat1 * rad) * std::sin(lat2 * rad) +
                          std::cos(lat1 * rad) * std::cos(lat2 * rad) * std::cos((lng1 - lng2) * rad);
    // Rounding can push the cosine just past 1 for equal points, and acos would then give NaN,
    // hence the clamp.
    return std::acos(cosine > 1 ? 1 : (cosine < -1 ? -1 : cosine)) * 6371.004;
}

// Accepts digits only, so "-5", "1.5" and " 7" are refused. The length is not limited, so true
// doesn't mean that the number fits an int.
bool BaseGlobal::IsStringNum(const std::string& text)
{
    if (text.empty())
        return false;
    for (char ch : text) {
        if (ch < '0' || ch > '9')
            return false;
    }
    return true;
}

int BaseGlobal::ReplaceStr(std::string& text, const std::string& from, const std::string& to)
{
    return tktext::replaceAll(text, from, to);
}

int BaseGlobal::StringToIntAarry(const char* text, std::vector<int>& out, const char* separators)
{
    out.clear();
    for (long long number : numberTokens(text, separators))
        out.push_back(static_cast<int>(number));
    return static_cast<int>(out.size());
}

int BaseGlobal::StringToIntAarry(const char* text, int* out, int count, const char* separators)
{
    return fillNumbers(text, out, count, separators);
}

int BaseGlobal::StringToCharAarry(const char* text, char* out, int count, const char* separators)
{
    return fillNumbers(text, out, count, separators);
}

int BaseGlobal::CheckRateFatalIndex(const std::vector<int>& weights)
{
    return CheckRateFatalIndex(weights.data(), static_cast<int>(weights.size()));
}

// Picks an index with a chance in proportion to its weight. Weights 10, 30 and 60 sum to 100 and
// own 0-9, 10-39 and 40-99, so r = 35 gives index 1. A weight of 0 owns no value and is never
// picked by the draw.
int BaseGlobal::CheckRateFatalIndex(const int* weights, int count)
{
    long long sum = 0;
    for (int i = 0; i < count && weights; ++i)
        sum += weights[i];
    // Null, empty or all-zero weights also answer 0, so the caller can't tell this from a pick of
    // the first entry.
    if (sum <= 0)
        return 0;
    const long long r = static_cast<long long>(eng::crand()) % sum;
    long long start = 0;
    for (int i = 0; i < count; ++i) {
        if (start <= r && r < start + weights[i])
            return i;
        start += weights[i];
    }
    return 0;
}

// A plain text search, not a parser: it finds string values only, written with no space around the
// colon. Numbers and objects give an empty string.
std::string BaseGlobal::GetJSON(const char* key, const char* json)
{
    if (!key || !json)
        return std::string();
    const std::string text = json;
    const std::string open = std::string("\"") + key + "\":\"";
    const std::size_t at = text.find(open);
    if (at == std::string::npos)
        return std::string();
    const std::size_t start = at + open.size();
    std::size_t end = text.find("\",", start);
    // The last member of an object has no comma after it, so its value ends at the closing brace:
    // for key b in {"a":"1","b":"2"} this finds "2".
    if (end == std::string::npos)
        end = text.find("\"}", start);
    if (end == std::string::npos)
        return std::string();
    return text.substr(start, end - start);
}

std::string BaseGlobal::GetXML(const char* tag, const char* xml)
{
    if (!tag || !xml)
        return std::string();
    // The opening tag has to match exactly, so a tag with attributes is not found.
    return between(xml, std::string("<") + tag + ">", std::string("</") + tag + ">");
}

std::string BaseGlobal::GetOtherCount(const char* begin, const char* end, const char* text)
{
    if (!begin || !end || !text)
        return std::string();
    std::string clean;
    for (const char* p = text; *p; ++p) {
        // Backslashes go first, so that plain markers match inside an escaped text. A begin or end
        // that contains a backslash therefore never matches.
        if (*p != '\\')
            clean += *p;
    }
    return between(clean, begin, end);
}
