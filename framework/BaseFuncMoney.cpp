#include "framework/BaseFunc.h"
#include "framework/TKTextHelpers.h"

namespace {

using tktext::groupDigits;
using tktext::twoDigits;

const char* const kOldSuffixes[] = {"K", "M", "B", "T", "Q"};

// The leading decimal digits of a text as a number (at most 18 of them).
long long leadingDigits(const std::string& text)
{
    long long value = 0;
    for (std::size_t i = 0; i < text.size() && i < 18; ++i) {
        if (text[i] < '0' || text[i] > '9')
            break;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

} // namespace

std::string BaseFunc::GetMoneyString(long long amount, int kind, bool plus, char separator)
{
    return tktext::moneyText(amount, kind, plus, separator);
}

std::string BaseFunc::GetMoneyString(const char* digits)
{
    const std::string text = digits ? digits : "";
    FormatLog("GetMoneyString=" + text);
    const std::size_t length = text.size();
    if (length <= 3)
        return text;
    if (length <= 18) {
        const std::size_t group = (length - 4) / 3;
        const std::size_t dropped = 1 + 3 * group;
        const long long value = leadingDigits(text.substr(0, length - dropped));
        const char* letter = kOldSuffixes[group];
        if (value % 100 != 0)
            return std::to_string(value / 100) + "." + twoDigits(value % 100) + letter;
        return std::to_string(value / 100) + letter;
    }
    const std::string kept = text.substr(0, length - 13);
    const std::string whole = groupDigits(kept.substr(0, kept.size() - 2), ",");
    const std::string decimals = kept.substr(kept.size() - 2);
    if (decimals == "00")
        return whole + "Q";
    return whole + "." + decimals + "Q";
}

std::string BaseFunc::InsertSeparator(const char* digits, const char* separator)
{
    const std::string text = digits ? digits : "";
    const std::string sep = separator ? separator : "";
    FormatLog("InsertSeparator " + text + "/" + sep);
    if (text.size() <= 3 || sep.empty())
        return text;
    return groupDigits(text, sep.substr(0, 1));
}

std::string BaseFunc::GetGoldIconName(long long amount)
{
    int index = 0;
    return GetGoldIconName(amount, index);
}

std::string BaseFunc::GetGoldIconName(long long amount, int& index)
{
    static const long long kUpper[] = {1000000LL, 3000000LL, 10000000LL, 20000000LL, 50000000LL};
    index = 5;
    for (int i = 0; i < 5; ++i) {
        if (amount <= kUpper[i]) {
            index = i;
            break;
        }
    }
    return "images/lobby_shop/icon_gold_0" + std::to_string(index + 1) + ".png";
}

std::string BaseFunc::DecToHex(int value)
{
    static const char kHex[] = "0123456789ABCDEF";
    uint32_t bits = static_cast<uint32_t>(value);
    std::string out;
    do {
        out.insert(out.begin(), kHex[bits & 0xF]);
        bits >>= 4;
    } while (bits != 0);
    return out;
}

std::vector<int> BaseFunc::DecToBin(int value)
{
    std::vector<int> out;
    if (value < 0)
        return out;
    do {
        out.push_back(value & 1);
        value >>= 1;
    } while (value != 0);
    return out;
}

int BaseFunc::GetDecToBinWithIndex(int value, int index)
{
    const std::vector<int> bits = DecToBin(value);
    if (index < 0 || static_cast<std::size_t>(index) >= bits.size())
        return 0;
    return bits[static_cast<std::size_t>(index)];
}
