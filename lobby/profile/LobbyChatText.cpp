#include "lobby/profile/LobbyChatText.h"

#include "lobby/LobbyServices.h"
#include "lobby/social/ChatTextFilter.h"

namespace LobbyChatText {

std::vector<std::string> LoadSensitiveWords()
{
    ChatTextFilter filter;
    filter.LoadLocalSensitiveText();
    return filter.GetSensitiveWords();
}

bool IsTextSensitive(const std::string& text, bool strict, const std::vector<std::string>& words)
{
    ChatTextFilter filter;
    filter.SetSensitiveWords(words);
    return filter.IsTextSensitive(text.c_str(), strict);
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
