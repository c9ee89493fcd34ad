/*
 * Receives calls from Java and turns them into plain C++ calls. Every entry point follows the same
 * path: javaStringToString copies each String argument into a std::string, ints pass through
 * unchanged, and the matching NativeCallbacks delivery gets the result. No state is kept here, and
 * the handler has run by the time the entry point returns to Java.
 */
#include "platform/NativeEntryPoints.h"

#include <string>

#include "platform/NativeCallbacks.h"

namespace platform {

std::string javaStringToString(JNIEnv* env, jstring text)
{
    // A null jstring must be caught here, because the JNI string functions do not accept one.
    if (!env || !text)
        return "";
    // JNI hands out modified UTF-8: a zero character comes as two bytes, and a character beyond
    // U+FFFF as six instead of four.
    const char* chars = env->GetStringUTFChars(text, nullptr);
    // Null means the VM could not provide the characters, so there is nothing to release.
    if (!chars)
        return "";
    // The length is in bytes, not characters: "é" counts as 2.
    jsize length = env->GetStringUTFLength(text);
    std::string result(chars, length > 0 ? static_cast<std::size_t>(length) : 0);
    // The buffer belongs to the VM and must be given back once for each successful get. The copy
    // in result has to be made before this, as chars is invalid afterwards.
    env->ReleaseStringUTFChars(text, chars);
    return result;
}

} // namespace platform

using platform::javaStringToString;
using platform::NativeCallbacks;

extern "C" {

JNIEXPORT void JNICALL Java_com_game_common_CommonSDK_nativeCallBackVacResult(JNIEnv* env, jclass, jint result,
                                                                              jstring info, jstring failReason,
                                                                              jint code)
{
    // The strings are copies, so a handler may keep them after the jstring references end with
    // this call.
    NativeCallbacks::deliverVacResult(result, javaStringToString(env, info), javaStringToString(env, failReason),
                                      code);
}

JNIEXPORT void JNICALL Java_com_game_common_CommonSDK_nativeCallBackGoogleVacData(JNIEnv* env, jclass,
                                                                                  jstring first, jstring second,
                                                                                  jstring third)
{
    NativeCallbacks::deliverGoogleVacData(javaStringToString(env, first), javaStringToString(env, second),
                                          javaStringToString(env, third));
}

// JNI finds the function by its exact name, so the spelling "Reult" has to agree with the method
// name on the Java side. The same text is used as the record name.
JNIEXPORT void JNICALL Java_com_game_common_CommonSDK_nativeCallBackFBAuthReult(JNIEnv* env, jclass, jint result,
                                                                               jstring userId, jstring token)
{
    NativeCallbacks::deliverFBAuthResult(result, javaStringToString(env, userId), javaStringToString(env, token));
}

JNIEXPORT void JNICALL Java_com_game_common_CommonSDK_nativeSendShareLogByPlatformType(JNIEnv* env, jclass,
                                                                                      jint platformType,
                                                                                      jint result, jstring text)
{
    NativeCallbacks::deliverShareLog(platformType, result, javaStringToString(env, text));
}

JNIEXPORT void JNICALL Java_com_game_common_CommonSDK_nativeCallBackFireBaseMessaging(JNIEnv* env, jclass,
                                                                                     jstring token, jint value)
{
    NativeCallbacks::deliverFireBaseMessaging(javaStringToString(env, token), value);
}

JNIEXPORT void JNICALL Java_com_game_common_CommonSDK_nativeCallBackWebViewReturnParam(JNIEnv* env, jclass,
                                                                                      jstring param)
{
    NativeCallbacks::deliverWebViewReturnParam(javaStringToString(env, param));
}

JNIEXPORT void JNICALL Java_com_game_common_CommonSDK_nativeCallbackGetAFOneLinkInviteUrl(JNIEnv* env, jclass,
                                                                                         jstring link,
                                                                                         jint result)
{
    NativeCallbacks::deliverInviteUrl(javaStringToString(env, link), result);
}

} // extern "C"
