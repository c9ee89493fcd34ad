#pragma once

#include <jni.h>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace eng::test {

// A small JNI environment so tests can call native entry points the way the Java side does.
// It implements the string and byte-array functions (GetStringUTFChars, ReleaseStringUTFChars,
// NewStringUTF, GetStringUTFLength, GetArrayLength, GetByteArrayRegion, NewByteArray,
// SetByteArrayRegion, DeleteLocalRef, FindClass, ExceptionCheck, ExceptionClear); every other
// slot is null. Objects live until DeleteLocalRef or the environment's end. Thread-safe, so
// one environment may serve several threads in a test.
class FakeJni {
public:
    FakeJni();
    ~FakeJni();
    FakeJni(const FakeJni&) = delete;
    FakeJni& operator=(const FakeJni&) = delete;

    JNIEnv* env();
    // A class object for "com/game/common/CommonSDK".
    jclass sdkClass();

    jstring newString(const std::string& utf);
    jbyteArray newBytes(const std::vector<uint8_t>& bytes);
    std::string stringOf(jstring text) const;
    std::vector<uint8_t> bytesOf(jbyteArray array) const;

    // Objects not yet deleted; UTF buffers handed out and not released; calls that named an
    // object this environment does not know.
    int liveObjects() const;
    int openUtfChars() const;
    int badReferences() const;
    bool exceptionPending() const;

    struct Object;
    struct Table;

private:
    Object* find(const void* ref) const;
    void* add(std::unique_ptr<Object> object);

    struct Env {
        JNIEnv_ env;
        FakeJni* owner;
    };

    mutable std::mutex m_mutex;
    Env m_env;
    std::map<const void*, std::unique_ptr<Object>> m_objects;
    std::set<const char*> m_utfChars;
    mutable int m_badReferences = 0;
    bool m_exception = false;
    jclass m_sdkClass = nullptr;
};

} // namespace eng::test
