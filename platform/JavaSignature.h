#pragma once

#include <string>
#include <vector>

#include "platform/JavaValue.h"

namespace platform {

// A JNI method signature limited to the types the bridge carries: String, int and byte[]
// arguments; void, String, int or byte[] results.
struct JavaSignature {
    std::vector<JavaType> params;
    JavaType result = JavaType::Void;

    // False for a malformed signature or an unsupported type.
    static bool parse(const std::string& text, JavaSignature& out);
    // "(" + count × "Ljava/lang/String;" + ")" + result.
    static std::string strings(int count, JavaType result);
    // True when the arguments have the parameter types, in order.
    bool accepts(const JavaArgs& args) const;
};

namespace sig {
constexpr const char* kString = "Ljava/lang/String;";
constexpr const char* kNoArgString = "()Ljava/lang/String;";
constexpr const char* kStringToString = "(Ljava/lang/String;)Ljava/lang/String;";
constexpr const char* kTwoStringsToString = "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;";
constexpr const char* kStringToVoid = "(Ljava/lang/String;)V";
constexpr const char* kTwoStringsToVoid = "(Ljava/lang/String;Ljava/lang/String;)V";
constexpr const char* kConvertBytes = "(Ljava/lang/String;Ljava/lang/String;[B)[B";
} // namespace sig

} // namespace platform
