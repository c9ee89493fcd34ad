#pragma once

#include <string>
#include <vector>

// The world chat's text rules as the profile windows use them: the chat's slots when filled,
// else the chat's own filter (ChatTextFilter) over "chat_sensitive.txt".
namespace LobbyChatText {

// The filter's word list, one word per non-empty line (the writable folder's copy first).
std::vector<std::string> LoadSensitiveWords();
// ChatTextFilter::IsTextSensitive over these words; `strict` ignores separators.
bool IsTextSensitive(const std::string& text, bool strict, const std::vector<std::string>& words);
// The chat slot when filled, else the rule above over the stored list.
bool CheckTextSensitive(const std::string& text, bool strict);
// Tells the chat server the model's nickname, gender and head index; nothing without the slot.
void SendToChatUpdateUser();

} // namespace LobbyChatText
