/*
 * Declares the functions the Java VM calls by name, plus the string conversion they share. JNI
 * builds each symbol from the prefix Java_, the package and class with dots turned into
 * underscores, and the method name. Renaming a function, or moving the Java class to another
 * package, therefore breaks the lookup unless both sides change together. The C linkage keeps the
 * names free of C++ mangling.
 */
#pragma once

#include <jni.h>

#include <string>

// Native methods of com.game.common.CommonSDK, called by the Java side on its own threads.
// Each converts its arguments (a null String becomes "") and hands them to NativeCallbacks.
extern "C" {

// The jclass parameter means a static Java method; an instance method would pass a jobject there.
// The parameters after it must match the Java declaration in order and type, since a lookup by
// short name does not compare signatures.
JNIEXPORT void JNICALL Java_com_game_common_CommonSDK_nativeCallBackVacResult(JNIEnv* env, jclass clazz,
                                                                              jint result, jstring info,
                                                                              jstring failReason, jint code);
JNIEXPORT void JNICALL Java_com_game_common_CommonSDK_nativeCallBackGoogleVacData(JNIEnv* env, jclass clazz,
                                                                                  jstring first, jstring second,
                                                                                  jstring third);
JNIEXPORT void JNICALL Java_com_game_common_CommonSDK_nativeCallBackFBAuthReult(JNIEnv* env, jclass clazz,
                                                                               jint result, jstring userId,
                                                                               jstring token);
// Both ints come before the text, and they are recorded in this order: platform type, then result.
JNIEXPORT void JNICALL Java_com_game_common_CommonSDK_nativeSendShareLogByPlatformType(JNIEnv* env, jclass clazz,
                                                                                      jint platformType,
                                                                                      jint result, jstring text);
JNIEXPORT void JNICALL Java_com_game_common_CommonSDK_nativeCallBackFireBaseMessaging(JNIEnv* env, jclass clazz,
                                                                                     jstring token, jint value);
JNIEXPORT void JNICALL Java_com_game_common_CommonSDK_nativeCallBackWebViewReturnParam(JNIEnv* env, jclass clazz,
                                                                                      jstring param);
// The link comes first here and the result second, the reverse of the result-first callbacks
// above.
JNIEXPORT void JNICALL Java_com_game_common_CommonSDK_nativeCallbackGetAFOneLinkInviteUrl(JNIEnv* env,
                                                                                         jclass clazz,
                                                                                         jstring link,
                                                                                         jint result);

} // extern "C"

namespace platform {

// The UTF-8 bytes of a Java string; "" for null (or without an environment).
std::string javaStringToString(JNIEnv* env, jstring text);

} // namespace platform
