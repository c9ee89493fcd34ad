/*
 * Keeps the solitaire's numbers in the engine's settings under keys built by StoredKey, and breaks
 * long text into lines that fit a label. GS_LocalValue is the plain entry for reading or writing,
 * while the checked reads go through ReadStored, which parses the stored string strictly so that
 * damaged data ends in a fixed fallback. The instance pointer is the one piece of mutable state
 * here; storage and wrapping are static and work without an instance.
 */
#include "games/solitaire/Klong_DataManage.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/2d/Label.h"
#include "engine/base/Log.h"
#include "engine/files/Settings.h"

namespace ns_klong {

const std::string Klong_DataManage::ms_KEY_KLONG_NEW_GUIDE = "klong_newGuide_";
const std::string Klong_DataManage::ms_KEY_KLONG_MAX_SCORE = "klong_maxScore_";
const std::string Klong_DataManage::ms_KEY_KLONG_ORIENTATION = "klong_orientation_";
const std::string Klong_DataManage::ms_KEY_KLONG_GAME_NUM = "klong_gameNum_";
const std::string Klong_DataManage::ms_KEY_KLONG_BACKGROUND_MUSIC = "klong_backgroundMusic_";
const std::string Klong_DataManage::ms_KEY_KLONG_EFFECT_SOUND = "klong_effectSound_";
const std::string Klong_DataManage::ms_KEY_KLONG_CLICK_CLOSE = "klong_clickClose_";

Klong_DataManage* Klong_DataManage::m_pInstance = nullptr;

namespace {

constexpr std::size_t kFirstPiece = 60;
constexpr int kWidenTries = 10;

// In UTF-8 the bytes after the first of a character have the form 10xxxxxx, so the mask leaves
// 0x80 for them.
bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Shortens a piece so that it ends on a character boundary.
int toBoundary(const std::string& text, std::size_t pos, int len)
{
    // The byte just after the piece tells whether the cut splits a character. For the two bytes C3
    // A9, a length of 1 leaves A9 outside, so the length drops to 0. A piece that reaches the end
    // of the text needs no check.
    while (len > 0 && pos + len < text.size() && isContinuation(text[pos + len]))
        --len;
    return len;
}

float measure(eng::Label* label, const std::string& text)
{
    label->setString(text);
    return label->getContentSize().width;
}

// The searched string must not be empty. The search resumes behind the inserted text, so a
// replacement that contains the searched string is not replaced again.
void replaceAll(std::string& text, const std::string& from, const std::string& to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// Fills out a wrapped line by doubling its spaces, then takes doubles back from the left while the
// line is too wide: "a b c" becomes "a  b  c", then "a b  c". At most ten doubles are taken back.
std::string widened(std::string line, float width, eng::Label* label)
{
    replaceAll(line, " ", "!@");
    replaceAll(line, "!@", "  ");
    for (int i = 0; i < kWidenTries; ++i) {
        if (measure(label, line) <= width)
            break;
        const std::size_t pair = line.find("  ");
        if (pair != std::string::npos)
            line.replace(pair, 2, " ");
    }
    return line;
}

bool parseInt(const std::string& text, long& value)
{
    if (text.empty())
        return false;
    // strtol sets errno on overflow but does not clear it on success, so an older error would
    // reject a good number. The end check refuses "12a", and the range check matters where long is
    // wider than int.
    errno = 0;
    char* end = nullptr;
    value = std::strtol(text.c_str(), &end, 10);
    return errno == 0 && end && *end == '\0' && value >= INT_MIN && value <= INT_MAX;
}

} // namespace

Klong_DataManage* Klong_DataManage::GetInstance()
{
    if (!m_pInstance)
        m_pInstance = new Klong_DataManage();
    return m_pInstance;
}

// Resetting the pointer lets a later GetInstance build a new object and makes a second call do
// nothing.
void Klong_DataManage::DestroyInstance()
{
    delete m_pInstance;
    m_pInstance = nullptr;
}

// The two sound settings share one key across games; other keys get the game number appended, so
// "klong_maxScore_" with game 3 gives "klong_maxScore_3".
std::string Klong_DataManage::StoredKey(int game, const std::string& key)
{
    char buffer[128];
    if (key == ms_KEY_KLONG_BACKGROUND_MUSIC || key == ms_KEY_KLONG_EFFECT_SOUND)
        std::snprintf(buffer, sizeof buffer, "%s", key.c_str());
    else
        std::snprintf(buffer, sizeof buffer, "%s%d", key.c_str(), game);
    return buffer;
}

// Because -1 is the signal to read, it cannot itself be stored through this method.
int Klong_DataManage::GS_LocalValue(int game, const std::string& key, int value, int defaultValue)
{
    const std::string stored = StoredKey(game, key);
    eng::Settings* settings = eng::Settings::getInstance();
    if (value == -1) {
        const int result = settings->getIntegerForKey(stored, defaultValue);
        eng::log("Klong_DataManage::GS_LocalValue  cKey=%s  iValue=%d  iDefaultValue=%d  iLocalData=%d", stored.c_str(),
                 value, defaultValue, result);
        return result;
    }
    eng::log("Klong_DataManage::GS_LocalValue  cKey=%s  iValue=%d  iDefaultValue=%d", stored.c_str(), value,
             defaultValue);
    settings->setIntegerForKey(stored, value);
    settings->flush();
    return -1;
}

// The output is written on success alone, so a caller's initial value survives a failed read.
bool Klong_DataManage::ReadStored(int game, const std::string& key, int& value)
{
    eng::Settings* settings = eng::Settings::getInstance();
    const std::string stored = StoredKey(game, key);
    long number = 0;
    if (!settings->hasKey(stored) || !parseInt(settings->getStringForKey(stored), number))
        return false;
    value = static_cast<int>(number);
    return true;
}

int Klong_DataManage::ReadGameNum(int game)
{
    // A missing counter reads 0, which keeps it apart from one that exists but is damaged and
    // reads -1.
    if (!eng::Settings::getInstance()->hasKey(StoredKey(game, ms_KEY_KLONG_GAME_NUM)))
        return 0;
    int value = 0;
    return ReadStored(game, ms_KEY_KLONG_GAME_NUM, value) && value >= 0 ? value : -1;
}

int Klong_DataManage::ReadOrientation(int game)
{
    int value = 1;
    return ReadStored(game, ms_KEY_KLONG_ORIENTATION, value) && (value == 0 || value == 1) ? value : 1;
}

int Klong_DataManage::ReadMaxScore(int game)
{
    int value = 0;
    return ReadStored(game, ms_KEY_KLONG_MAX_SCORE, value) && value > 0 ? value : 0;
}

// Takes up to 60 bytes, shrinks the piece until it fits and ends in a space, then goes on behind
// it. Measuring overwrites the label's string, so the caller has to set the final text itself.
// Without a label the text comes back unwrapped.
std::string Klong_DataManage::GetSplitStr(const std::string& text, float width, eng::Label* label)
{
    if (!label)
        return text;
    std::vector<std::string> lines;
    std::size_t pos = 0;
    int len = static_cast<int>(kFirstPiece);
    for (;;) {
        len = std::min<int>(len, static_cast<int>(text.size() - pos));
        len = toBoundary(text, pos, len);
        if (len <= 0)
            break;
        const std::string piece = text.substr(pos, len);
        const float w = measure(label, piece);
        if (w > width) {
            // Takes off about two bytes per 65 units of excess, and at least one so that the loop
            // advances: 400 measured against 300 gives 100 / 65 * 2, cut to 3 bytes.
            len -= std::max(1, static_cast<int>((w - width) / 65 * 2));
            if (len < 1)
                break;
            continue;
        }
        const bool atEnd = pos + len >= text.size();
        // A fitting piece that ends inside a word is shortened byte by byte until it ends in a
        // space, which stays at the end of the line.
        if (atEnd || piece.back() == ' ') {
            lines.push_back(piece);
            if (atEnd)
                break;
            pos += len;
            len = static_cast<int>(kFirstPiece) - 1;
            continue;
        }
        if (--len < 1)
            break;
    }
    std::string result;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            result += "\n";
        // The last line keeps its single spaces, as it has no need to fill the width.
        result += i + 1 < lines.size() ? widened(lines[i], width, label) : lines[i];
    }
    return result;
}

} // namespace ns_klong
