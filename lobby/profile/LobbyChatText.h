#pragma once

#include <string>
#include <vector>

// The world chat's text rules as the profile windows use them until the chat client answers
// them itself: the chat's slots when filled, else the rules over "chat_sensitive.txt".
namespace LobbyChatText {

// One word per non-empty line of "chat_sensitive.txt" (the writable folder's copy first).
std::vector<std::string> LoadSensitiveWords();
// Prohibited content: a character from U+4E00 to U+9FFF, or a listed word found in the text,
// both in lower case; `strict` removes the text's spaces first.
bool IsTextSensitive(const std::string& text, bool strict, const std::vector<std::string>& words);
// The chat slot when filled, else the rule above over the stored list.
bool CheckTextSensitive(const std::string& text, bool strict);
// Tells the chat server the model's nickname, gender and head index; nothing without the slot.
void SendToChatUpdateUser();

} // namespace LobbyChatText
