#include <cctype>
#include <climits>
#include <cstring>
#include <vector>

#include "framework/BaseFunc.h"
#include "framework/TKCipher.h"

namespace {

bool hasMarker(const std::string& text) { return text.compare(0, strAesPre.size(), strAesPre) == 0; }

} // namespace

std::string BaseFunc::GetAesEncHexStr(const std::string& text, const std::string& key)
{
    if (hasMarker(text))
        return text;
    if (text.size() > static_cast<std::size_t>(INT_MAX - 16))
        return std::string();
    std::vector<char> cipher(text.size() + 16);
    int cipherLength = 0;
    if (aes_enc_r(text.data(), static_cast<int>(text.size()), key.c_str(), static_cast<int>(key.size()),
                  cipher.data(), &cipherLength) == -1)
        return std::string();
    if (cipherLength < 0 || static_cast<std::size_t>(cipherLength) > cipher.size())
        return std::string();
    std::string hex = CharArrayToHexString(cipher.data(), cipherLength);
    for (char& c : hex)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return strAesPre + hex;
}

std::string BaseFunc::GetAesDecByHex(const std::string& text, const std::string& key)
{
    if (!hasMarker(text))
        return text;
    std::string hex = text;
    ReplaceStr(hex, strAesPre, "");
    if (hex.empty() || hex.size() > static_cast<std::size_t>(INT_MAX))
        return std::string();
    std::vector<char> cipher(hex.size() / 2 + 1);
    int cipherLength = 0;
    if (!HexStringToCharArray(hex.c_str(), cipher.data(), &cipherLength, static_cast<int>(hex.size())))
        return std::string();
    if (cipherLength < 0 || static_cast<std::size_t>(cipherLength) > cipher.size())
        return std::string();
    std::vector<char> plain(cipher.size() + 1);
    int plainLength = 0;
    if (aes_dec_r(cipher.data(), cipherLength, key.c_str(), static_cast<int>(key.size()), plain.data(),
                  &plainLength) == -1)
        return std::string();
    if (plainLength < 0 || static_cast<std::size_t>(plainLength) > plain.size())
        return std::string();
    return std::string(plain.data(), strnlen(plain.data(), static_cast<std::size_t>(plainLength)));
}
