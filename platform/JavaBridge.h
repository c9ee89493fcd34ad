#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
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

    // Lookup and call in one; false when the lookup fails. A method's info is made once.
    bool callStaticString(std::string_view className, std::string_view methodName, std::string_view signature,
                          const JavaArgs& args, std::string& result);
    bool callStaticVoid(std::string_view className, std::string_view methodName, std::string_view signature,
                        const JavaArgs& args);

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
    // A key looked up without copying its names (the class name already normalized).
    using KeyView = std::tuple<std::string_view, std::string_view, std::string_view>;

    JavaValue invoke(const MethodInfo& info, const JavaArgs& args, JavaType wanted);
    static Key keyOf(const std::string& className, const std::string& methodName, const std::string& signature);
    // The info of a registered method with a signature the bridge carries, else null. Infos are
    // kept for the bridge's life, so the pointer stays valid.
    const MethodInfo* findMethod(std::string_view className, std::string_view methodName,
                                 std::string_view signature) const;
    // The info kept for a registered method, made at the first need (lock held).
    const MethodInfo* infoLocked(const KeyView& key) const;
    // The kept info of a method met by a call (made once for an info from elsewhere).
    const MethodInfo& keptInfoLocked(const KeyView& key, const MethodInfo& info);
    void recordCall(const MethodInfo& method, const JavaArgs& args);
    // The records, oldest first (lock held).
    template <typename Visit>
    void forEachCall(Visit visit) const;
    std::string_view normalizedLocked(std::string_view className) const;

    mutable std::mutex m_mutex;
    // Handlers are shared so a call takes one without copying it.
    std::map<Key, std::shared_ptr<const Handler>, std::less<>> m_methods;
    mutable std::map<Key, MethodInfo, std::less<>> m_infos;
    // Class names with dots, as normalized (guarded by the lock).
    mutable std::string m_normalized;
    // A call's record names its method by the kept info, so that recording copies no names.
    struct CallRecord {
        const MethodInfo* method;
        JavaArgs args;
        std::thread::id thread;
    };
    // Room for every record from the start; a ring once full: m_oldestCall is the index of the
    // oldest record.
    std::vector<CallRecord> m_calls;
    std::size_t m_oldestCall = 0;
};

} // namespace platform
