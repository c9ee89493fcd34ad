#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "platform/JavaSignature.h"
#include "platform/JavaValue.h"

namespace platform {

constexpr const char* kCommonSdkClass = "com/game/common/CommonSDK";
constexpr const char* kCommonThirdApiClass = "com/game/common/CommonThirdApi";

// What a successful lookup found.
struct MethodInfo {
    std::string className;
    std::string methodName;
    std::string signature;
    JavaSignature parsed;
    bool found = false;
};

// One call that reached a registered method.
struct JavaCall {
    std::string className;
    std::string methodName;
    std::string signature;
    JavaArgs args;
    std::thread::id thread;
};

// The app's way to the static methods of the Java side. Here the Java side is a registry of
// answers or handlers per (class, method, signature); the CommonSDK and CommonThirdApi methods
// the app uses are registered on creation (see CommonSdkFake.h). Unknown methods fail the
// lookup. Thread-safe; handlers run on the calling thread, outside the bridge's lock.
class JavaBridge {
public:
    using Handler = std::function<JavaValue(const JavaArgs&)>;

    static JavaBridge* getInstance();
    static void destroyInstance();

    // False (and info.found false) for an unknown method or a signature the bridge cannot carry.
    bool getStaticMethodInfo(MethodInfo& info, const std::string& className, const std::string& methodName,
                             const std::string& signature) const;

    // Calls a method found by getStaticMethodInfo. The arguments must match the signature
    // (a null const char* is already the empty String); a mismatch or a wrong result type logs
    // and gives an empty result without calling.
    std::string callStaticString(const MethodInfo& info, const JavaArgs& args = {});
    void callStaticVoid(const MethodInfo& info, const JavaArgs& args = {});
    std::vector<uint8_t> callStaticBytes(const MethodInfo& info, const JavaArgs& args = {});
    int callStaticInt(const MethodInfo& info, const JavaArgs& args = {});

    // Lookup and call in one; false when the lookup fails.
    bool callStaticString(const std::string& className, const std::string& methodName,
                          const std::string& signature, const JavaArgs& args, std::string& result);
    bool callStaticVoid(const std::string& className, const std::string& methodName,
                        const std::string& signature, const JavaArgs& args);

    // --- the fake Java side ---
    void setAnswer(const std::string& className, const std::string& methodName, const std::string& signature,
                   const JavaValue& answer);
    void setHandler(const std::string& className, const std::string& methodName, const std::string& signature,
                    const Handler& handler);
    void removeMethod(const std::string& className, const std::string& methodName, const std::string& signature);
    bool hasMethod(const std::string& className, const std::string& methodName, const std::string& signature) const;
    // Drops every method (the pre-registered ones too); registerDefaults puts them back.
    void clearMethods();
    void registerDefaults();

    // --- records: the latest kMaxCalls calls ---
    static constexpr std::size_t kMaxCalls = 4096;
    std::vector<JavaCall> calls() const;
    std::vector<JavaCall> calls(const std::string& methodName) const;
    int callCount(const std::string& methodName) const;
    void clearCalls();

    // "com.game.common.CommonSDK" and "com/game/common/CommonSDK" name the same class.
    static std::string normalizeClassName(const std::string& className);

private:
    JavaBridge();
    using Key = std::tuple<std::string, std::string, std::string>;

    JavaValue invoke(const MethodInfo& info, const JavaArgs& args, JavaType wanted);
    static Key keyOf(const std::string& className, const std::string& methodName, const std::string& signature);

    mutable std::mutex m_mutex;
    std::map<Key, Handler> m_methods;
    std::deque<JavaCall> m_calls;
};

} // namespace platform
