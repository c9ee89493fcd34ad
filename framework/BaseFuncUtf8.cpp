/*
 * Cuts, counts and splits UTF-8 texts by character, fits widget texts to a width and builds rich
 * text with emoji runs. The helpers of tktext walk the bytes and hand over offset and length
 * pairs, from which isEmojiChar decodes a code point. createRichText depends on splitEmoji, whose
 * runs alternate between emoji and plain text, so that one flag for the first run describes all of
 * them.
 */
#include <utility>

#include "engine/2d/Label.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "framework/BaseFunc.h"
#include "framework/TKTextHelpers.h"

namespace {

// Calls fn(offset, length) for every character of the text.
template <typename Fn>
void forEachChar(const std::string& text, Fn&& fn)
{
    tktext::forEachUtf8Char(text.data(), text.size(), std::forward<Fn>(fn));
}

int countChars(const std::string& text) { return tktext::utf8CharCount(text.data(), text.size()); }

bool isContinuation(unsigned char byte) { return byte >= 0x80 && byte <= 0xBF; }

// True for a well-formed 3- or 4-byte character in the emoji blocks.
bool isEmojiChar(const std::string& text, std::size_t offset, std::size_t length)
{
    if (length != 3 && length != 4)
        return false;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data() + offset);
    // The lead byte of a 3-byte character carries 4 payload bits, that of a 4-byte one 3 bits;
    // each later byte adds 6. E2 98 80 gives 0x2, then 0x98, then 0x2600, which is in the second
    // range below.
    char32_t code = bytes[0] & (length == 3 ? 0x0F : 0x07);
    for (std::size_t i = 1; i < length; ++i) {
        if (!isContinuation(bytes[i]))
            return false;
        code = (code << 6) | (bytes[i] & 0x3F);
    }
    return (code >= 0x1F000 && code <= 0x1F9FF) || (code >= 0x2600 && code <= 0x27FF);
}

// Shortens the widget's text with ".." until it fits the width.
template <typename Widget>
void cutToWidth(Widget* widget, float width)
{
    if (!widget || width < 1 || widget->getContentSize().width <= width)
        return;
    const std::string text = widget->getString().substr(0, 511);
    // Starts one below the full count because the full text is already known to be too wide. If
    // nothing fits, the first character with ".." stays; a text of one character is not changed.
    for (int keep = countChars(text) - 1; keep >= 1; --keep) {
        // Each try cuts the saved text, not the widget's current one, or the dots would pile up.
        widget->setString(BaseFunc::CutUTF8Text(text, keep) + "..");
        if (widget->getContentSize().width * widget->getScaleX() <= width)
            return;
    }
}

} // namespace

std::string BaseFunc::CutTextNum(const std::string& text, int bytes)
{
    // The limit counts bytes and leaves out the dots: "abcdef" with 5 becomes "abcde...", 8 bytes.
    // Zero or a negative number turns a non-empty text into "..." alone.
    const std::size_t limit = bytes > 0 ? static_cast<std::size_t>(bytes) : 0;
    if (text.size() <= limit)
        return text;
    std::string head = text.substr(0, limit);
    tktext::trimSpaces(head);
    return head + "...";
}

int BaseFunc::GetUTF8TextNum(const char* text)
{
    return text ? countChars(text) : 0;
}

std::string BaseFunc::CutUTF8Text(const std::string& text, int count)
{
    return text.substr(0, tktext::utf8PrefixLength(text.data(), text.size(), count));
}

void BaseFunc::CutUTF8TextNum(const char* source, char* dest, int count)
{
    if (!source || !dest || count < 0)
        return;
    const std::string cut = CutUTF8Text(source, count);
    // copy() writes no terminator, so it is set below. The count is in characters, so dest may
    // need more than count + 1 bytes.
    cut.copy(dest, cut.size());
    dest[cut.size()] = '\0';
}

void BaseFunc::CutTTFWidth(eng::Label* label, float width) { cutToWidth(label, width); }

void BaseFunc::CutTTFWidth(eng::ui::TextBMFont* text, float width) { cutToWidth(text, width); }

void BaseFunc::CutTTFWidth(eng::ui::Text* text, float width) { cutToWidth(text, width); }

void BaseFunc::splitUTF8Letter(const char* text, std::vector<std::string>& out)
{
    out.clear();
    if (!text)
        return;
    const std::string source = text;
    forEachChar(source, [&](std::size_t offset, std::size_t length) {
        out.push_back(source.substr(offset, length));
        return true;
    });
}

bool BaseFunc::isEmoji(const char* text)
{
    if (!text)
        return false;
    const std::string source = text;
    bool emoji = false;
    forEachChar(source, [&](std::size_t offset, std::size_t length) {
        emoji = isEmojiChar(source, offset, length);
        // Answers false after the first character, where the splitters answer true, so the result
        // describes the start of the text only.
        return false;
    });
    return emoji;
}

// Appends to out without clearing it and returns whether the first run is emoji. "Hi", two emoji
// and "!" give three runs and false; an empty text gives no run and false.
bool BaseFunc::splitEmoji(const std::string& text, std::vector<std::string>& out)
{
    bool firstIsEmoji = false;
    bool started = false;
    bool runIsEmoji = false;
    std::string run;
    forEachChar(text, [&](std::size_t offset, std::size_t length) {
        const bool emoji = isEmojiChar(text, offset, length);
        if (!started) {
            started = true;
            firstIsEmoji = runIsEmoji = emoji;
        } else if (emoji != runIsEmoji) {
            out.push_back(run);
            run.clear();
            runIsEmoji = emoji;
        }
        run.append(text, offset, length);
        return true;
    });
    // The loop stores a run only when the kind changes, so the last one is still pending here.
    if (!run.empty())
        out.push_back(run);
    return firstIsEmoji;
}

eng::ui::RichText* BaseFunc::createRichText(const std::string& text, float fontSize, const std::string& fontName,
                                            const eng::Color3B& color, float width)
{
    eng::ui::RichText* rich = eng::ui::RichText::create();
    if (!rich)
        return nullptr;
    rich->ignoreContentAdaptWithSize(false);
    rich->setAnchorPoint(eng::Vec2(0, 1));
    rich->setContentSize(eng::Size(width, 0));
    std::vector<std::string> runs;
    bool emoji = splitEmoji(text, runs);
    for (const std::string& run : runs) {
        rich->pushBackElement(eng::ui::RichElementText::create(0, emoji ? eng::Color3B::WHITE : color, 255, run,
                                                               fontName, emoji ? fontSize + 2 : fontSize));
        // Neighbouring runs always differ in kind, so flipping the flag keeps it in step with the
        // run.
        emoji = !emoji;
    }
    return rich;
}
