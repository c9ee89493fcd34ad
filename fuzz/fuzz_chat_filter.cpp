// The world chat's text filter: byte 0 holds the flags (bit 0 ignores separators, bit 1 also
// puts the words into the block-word set), byte 1 the buffer's capacity (0: 4096, else 1 to
// 255); the rest up to the first zero byte is "chat_sensitive.txt", what follows is the text.
// The text goes through ReplaceSensitiveText, IsTextSensitive and ReplaceMoreNewline. Beside
// the sanitizers: each result ends inside its buffer, no ideograph survives the mask, a text
// found clean is left as it is, and no run or leading line break nor a sixth line survives.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "fuzz/support/FuzzSupport.h"
#include "lobby/social/ChatTextFilter.h"

namespace {

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "fuzz_chat_filter: %s\n", what);
    std::abort();
}

// The text in a buffer of exactly `capacity` bytes, cut as a bounded copy would cut it.
std::vector<char> bufferOf(const std::string& text, std::size_t capacity)
{
    std::vector<char> buffer(capacity, '\0');
    std::memcpy(buffer.data(), text.data(), std::min(text.size(), capacity - 1));
    return buffer;
}

std::string resultOf(const std::vector<char>& buffer)
{
    const std::size_t length = strnlen(buffer.data(), buffer.size());
    if (length >= buffer.size())
        fail("a result without its terminator inside the buffer");
    return std::string(buffer.data(), length);
}

void checkMask(const ChatTextFilter& filter, const std::string& text, std::size_t capacity, bool ignore)
{
    std::vector<char> buffer = bufferOf(text, capacity);
    const std::string source(buffer.data());
    filter.ReplaceSensitiveText(buffer.data(), static_cast<int>(capacity), ignore);
    const std::string masked = resultOf(buffer);
    const std::string whole = filter.ReplaceSensitiveText(source, ignore);
    if (whole.compare(0, masked.size(), masked) != 0 || masked.size() != std::min(whole.size(), capacity - 1))
        fail("the buffer holds something else than the cut result");
    const ChatTextFilter noWords;
    if (noWords.IsTextSensitive(whole.c_str(), ignore))
        fail("an ideograph survived the mask");
    if (!filter.IsTextSensitive(source.c_str(), ignore) && whole != source)
        fail("a text found clean was changed");
}

void checkNewlines(const std::string& text, std::size_t capacity)
{
    std::vector<char> buffer = bufferOf(text, capacity);
    const std::string source(buffer.data());
    ChatTextFilter::ReplaceMoreNewline(buffer.data(), static_cast<int>(capacity));
    const std::string cleaned = resultOf(buffer);
    if (cleaned.size() > source.size())
        fail("the cleaned text grew");
    if (source.find_first_of("\r\n") == std::string::npos) {
        if (cleaned != source)
            fail("a text without line breaks changed");
        return;
    }
    if (cleaned.find('\r') != std::string::npos || cleaned.find("\n\n") != std::string::npos ||
        (!cleaned.empty() && cleaned[0] == '\n') || std::count(cleaned.begin(), cleaned.end(), '\n') > 4)
        fail("a line break run, a leading break or a sixth line survived");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::setUp();
    if (size < 2)
        return 0;
    const bool ignore = (data[0] & 1) != 0;
    const bool blockWords = (data[0] & 2) != 0;
    const std::size_t capacity = data[1] == 0 ? 4096 : data[1];
    const std::string rest = fuzz::text(data + 2, size - 2);
    const std::size_t split = std::min(rest.find('\0'), rest.size());
    fuzz::writeInput("chat_sensitive.txt", reinterpret_cast<const uint8_t*>(rest.data()), split);
    const std::string text = split < rest.size() ? rest.substr(split + 1) : std::string();

    ChatTextFilter filter;
    filter.LoadLocalSensitiveText();
    ChatTextFilter::BlockWordSet blockWordSet;
    if (blockWords)
        for (const std::string& word : filter.GetSensitiveWords())
            blockWordSet[word] = 1;
    filter.SetBlockWords(&blockWordSet);

    checkMask(filter, text, capacity, ignore);
    checkNewlines(text, capacity);
    return 0;
}
