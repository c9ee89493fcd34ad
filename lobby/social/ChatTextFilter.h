#pragma once

#include <map>
#include <string>
#include <vector>

// The world chat's word filter: masks CJK ideographs and listed words with "**", tells whether a
// text may be used, and collapses line breaks. The words come from "chat_sensitive.txt" (the
// writable folder's copy first); the block words, when set, are applied after them.
class ChatTextFilter {
public:
    using BlockWordSet = std::map<std::string, int>;

    // Replaces the list by the lines of "chat_sensitive.txt"; a missing file leaves it empty.
    void LoadLocalSensitiveText();
    void SetSensitiveWords(std::vector<std::string> words) { m_vcSensitiveWords = std::move(words); }
    const std::vector<std::string>& GetSensitiveWords() const { return m_vcSensitiveWords; }
    // The block-word set walked after the list (kept elsewhere; null: none).
    void SetBlockWords(const BlockWordSet* blockWords) { m_pBlockWords = blockWords; }

    // Masks the NUL-terminated text in place; `size` is the buffer's capacity and the result
    // is cut to size - 1 bytes. Bytes that are not valid UTF-8 stay as they are.
    void ReplaceSensitiveText(char* text, int size, bool ignoreSeparators) const;
    std::string ReplaceSensitiveText(const std::string& text, bool ignoreSeparators) const;
    // A CJK ideograph or a listed word in the text.
    bool IsTextSensitive(const char* text, bool ignoreSeparators) const;
    // Runs of line breaks become one, leading ones go, at most five non-empty lines stay.
    static void ReplaceMoreNewline(char* text, int size);
    static std::string ReplaceMoreNewline(const std::string& text);

private:
    template <typename Visit>
    bool ForEachWord(Visit visit) const;

    std::vector<std::string> m_vcSensitiveWords;
    const BlockWordSet* m_pBlockWords = nullptr;
};
