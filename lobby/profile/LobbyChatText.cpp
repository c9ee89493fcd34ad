#include "lobby/profile/LobbyChatText.h"

#include <algorithm>
#include <cctype>

#include "engine/files/Files.h"
#include "framework/TKFileTools.h"
#include "lobby/LobbyServices.h"

namespace {
constexpr const char* kWordFile = "chat_sensitive.txt";

std::string lowerCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// A code point from U+4E00 to U+9FFF: three bytes from E4 B8 80 to E9 BF BF.
bool hasHanCharacter(const std::string& text)
{
    for (std::size_t i = 0; i + 2 < text.size(); ++i) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const auto second = static_cast<unsigned char>(text[i + 1]);
        const auto third = static_cast<unsigned char>(text[i + 2]);
        if (lead < 0xE4 || lead > 0xE9 || (second & 0xC0) != 0x80 || (third & 0xC0) != 0x80)
            continue;
        const unsigned code = ((lead & 0x0Fu) << 12) | ((second & 0x3Fu) << 6) | (third & 0x3Fu);
        if (code >= 0x4E00 && code <= 0x9FFF)
            return true;
    }
    return false;
}
} // namespace

namespace LobbyChatText {

std::vector<std::string> LoadSensitiveWords()
{
    const std::string stored = eng::Files::getInstance()->getWritablePath() + kWordFile;
    TKFileTools reader(nullptr, false);
    if (!eng::Files::getInstance()->isFileExist(stored) || !reader.OpenFileExternal(stored.c_str()))
        reader.OpenFile(kWordFile);
    std::vector<std::string> words;
    std::string line;
    while (reader.GetLine(line))
        if (!line.empty())
            words.push_back(line);
    return words;
}

bool IsTextSensitive(const std::string& text, bool strict, const std::vector<std::string>& words)
{
    std::string compared = lowerCase(text);
    if (strict)
        compared.erase(std::remove(compared.begin(), compared.end(), ' '), compared.end());
    if (hasHanCharacter(compared))
        return true;
    for (const std::string& word : words)
        if (!word.empty() && compared.find(lowerCase(word)) != std::string::npos)
            return true;
    return false;
}

bool CheckTextSensitive(const std::string& text, bool strict)
{
    const LobbyServices& services = LobbyServices::Get();
    if (services.isTextSensitive)
        return services.isTextSensitive(text, strict);
    return IsTextSensitive(text, strict, LoadSensitiveWords());
}

void SendToChatUpdateUser()
{
    const LobbyServices& services = LobbyServices::Get();
    if (services.sendToChatUpdateUser)
        services.sendToChatUpdateUser();
}

} // namespace LobbyChatText
