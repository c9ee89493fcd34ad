/*
 * Parses, builds and checks the small set of JNI signatures the bridge carries. parse walks the
 * text with one position that readType moves past each type it recognises, and accepts then
 * compares a call's arguments with the parsed list.
 */
#include "platform/JavaSignature.h"

namespace platform {

namespace {
// Reads one type at pos; false when unsupported.
bool readType(const std::string& text, std::size_t& pos, bool allowVoid, JavaType& type)
{
    if (pos >= text.size())
        return false;
    const std::string stringType = sig::kString;
    char c = text[pos];
    // Void is legal only as a result; as a parameter, V matches no case below and fails.
    if (c == 'V' && allowVoid) {
        type = JavaType::Void;
        ++pos;
        return true;
    }
    if (c == 'I') {
        type = JavaType::Int;
        ++pos;
        return true;
    }
    // compare stops at the end of the text, so a lone "[" simply does not match.
    if (text.compare(pos, 2, "[B") == 0) {
        type = JavaType::Bytes;
        pos += 2;
        return true;
    }
    if (text.compare(pos, stringType.size(), stringType) == 0) {
        type = JavaType::String;
        pos += stringType.size();
        return true;
    }
    return false;
}
} // namespace

bool JavaSignature::parse(const std::string& text, JavaSignature& out)
{
    // Filled apart from out, which stays unchanged on failure.
    JavaSignature result;
    std::size_t pos = 0;
    if (text.empty() || text[pos++] != '(')
        return false;
    while (pos < text.size() && text[pos] != ')') {
        JavaType type;
        // In "(Ljava/lang/String;I)V" the position goes from 1 to 19 after the String and to 20
        // after the int, where the ")" ends the loop.
        if (!readType(text, pos, false, type))
            return false;
        result.params.push_back(type);
    }
    if (pos >= text.size())
        return false;
    ++pos; // ')'
    // Text after the result is refused, so "()VI" fails.
    if (!readType(text, pos, true, result.result) || pos != text.size())
        return false;
    out = result;
    return true;
}

std::string JavaSignature::strings(int count, JavaType result)
{
    std::string text = "(";
    // A count of zero or less gives "()" and the result.
    for (int i = 0; i < count; ++i)
        text += sig::kString;
    text += ")";
    switch (result) {
    case JavaType::Void:
        return text + "V";
    case JavaType::String:
        return text + sig::kString;
    case JavaType::Int:
        return text + "I";
    case JavaType::Bytes:
        return text + "[B";
    }
    // Reached for a type with no case above; the text then lacks a result and parse refuses it.
    return text;
}

bool JavaSignature::accepts(const JavaArgs& args) const
{
    // Equal sizes keep the index below valid for both lists. Types must match exactly; nothing is
    // converted.
    if (args.size() != params.size())
        return false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i].type() != params[i])
            return false;
    }
    return true;
}

} // namespace platform
