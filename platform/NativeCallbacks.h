#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform {

// One result the Java side sent through a native entry point.
struct NativeCallbackRecord {
    std::string name;               // e.g. "nativeCallBackVacResult"
    std::vector<int> ints;          // int arguments in order
    std::vector<std::string> texts; // String arguments in order (null became "")
    std::thread::id thread;         // the calling thread
};

// Where the native entry points hand their converted arguments. The layer above fills the
// handlers; they run on the calling (Java) thread, so they should only queue. Every delivery
// is recorded, with or without a handler. Thread-safe.
class NativeCallbacks {
public:
    struct Handlers {
        std::function<void(int result, const std::string& info, const std::string& failReason, int code)> vacResult;
        std::function<void(const std::string& first, const std::string& second, const std::string& third)>
            googleVacData;
        std::function<void(int result, const std::string& userId, const std::string& token)> fbAuthResult;
        std::function<void(int platformType, int result, const std::string& text)> shareLog;
        std::function<void(const std::string& token, int value)> fireBaseMessaging;
        std::function<void(const std::string& param)> webViewReturnParam;
        std::function<void(const std::string& link, int result)> inviteUrl;
    };

    static void setHandlers(const Handlers& handlers);
    static Handlers getHandlers();
    static void clearHandlers();

    // Deliveries (the entry points call these; the fake Java side may too).
    static void deliverVacResult(int result, const std::string& info, const std::string& failReason, int code);
    static void deliverGoogleVacData(const std::string& first, const std::string& second, const std::string& third);
    static void deliverFBAuthResult(int result, const std::string& userId, const std::string& token);
    static void deliverShareLog(int platformType, int result, const std::string& text);
    static void deliverFireBaseMessaging(const std::string& token, int value);
    static void deliverWebViewReturnParam(const std::string& param);
    static void deliverInviteUrl(const std::string& link, int result);

    static std::vector<NativeCallbackRecord> records();
    static std::vector<NativeCallbackRecord> records(const std::string& name);
    static void clearRecords();
    // Handlers and records.
    static void reset();

private:
    static void record(const char* name, std::vector<int> ints, std::vector<std::string> texts);
};

} // namespace platform
