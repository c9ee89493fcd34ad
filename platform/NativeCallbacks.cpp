/*
 * Passes results from the Java side to the layer above and keeps a log of them. Each delivery
 * first appends a record, then copies its handler out under the lock, and last calls that copy
 * with the lock released. Handlers and records are shared by the whole process and guarded by one
 * mutex, which must not be locked twice by the same thread.
 */
#include "platform/NativeCallbacks.h"

namespace platform {

namespace {
std::mutex s_mutex;
NativeCallbacks::Handlers s_handlers;
std::vector<NativeCallbackRecord> s_records;

// A copy of one handler, taken under the lock (it is called outside).
template <typename Member>
Member handlerCopy(Member NativeCallbacks::Handlers::*member)
{
    std::lock_guard<std::mutex> lock(s_mutex);
    return s_handlers.*member;
}
} // namespace

void NativeCallbacks::setHandlers(const Handlers& handlers)
{
    std::lock_guard<std::mutex> lock(s_mutex);
    s_handlers = handlers;
}

NativeCallbacks::Handlers NativeCallbacks::getHandlers()
{
    std::lock_guard<std::mutex> lock(s_mutex);
    return s_handlers;
}

void NativeCallbacks::clearHandlers() { setHandlers(Handlers()); }

void NativeCallbacks::record(const char* name, std::vector<int> ints, std::vector<std::string> texts)
{
    // Built before the lock is taken, which keeps the critical section to one move. The thread id
    // is that of the caller, since deliveries run on the thread that makes them.
    NativeCallbackRecord entry{name, std::move(ints), std::move(texts), std::this_thread::get_id()};
    std::lock_guard<std::mutex> lock(s_mutex);
    s_records.push_back(std::move(entry));
}

// Ints and texts are logged in separate lists, so their order across the two is lost: result 0
// with code 7 gives ints {0, 7} and texts {info, failReason}.
void NativeCallbacks::deliverVacResult(int result, const std::string& info, const std::string& failReason, int code)
{
    record("nativeCallBackVacResult", {result, code}, {info, failReason});
    // An unset handler is an empty std::function, which tests false; the delivery then ends with
    // the record.
    if (auto handler = handlerCopy(&Handlers::vacResult))
        handler(result, info, failReason, code);
}

void NativeCallbacks::deliverGoogleVacData(const std::string& first, const std::string& second,
                                           const std::string& third)
{
    record("nativeCallBackGoogleVacData", {}, {first, second, third});
    if (auto handler = handlerCopy(&Handlers::googleVacData))
        handler(first, second, third);
}

void NativeCallbacks::deliverFBAuthResult(int result, const std::string& userId, const std::string& token)
{
    record("nativeCallBackFBAuthReult", {result}, {userId, token});
    if (auto handler = handlerCopy(&Handlers::fbAuthResult))
        handler(result, userId, token);
}

void NativeCallbacks::deliverShareLog(int platformType, int result, const std::string& text)
{
    record("nativeSendShareLogByPlatformType", {platformType, result}, {text});
    if (auto handler = handlerCopy(&Handlers::shareLog))
        handler(platformType, result, text);
}

void NativeCallbacks::deliverFireBaseMessaging(const std::string& token, int value)
{
    record("nativeCallBackFireBaseMessaging", {value}, {token});
    if (auto handler = handlerCopy(&Handlers::fireBaseMessaging))
        handler(token, value);
}

void NativeCallbacks::deliverWebViewReturnParam(const std::string& param)
{
    record("nativeCallBackWebViewReturnParam", {}, {param});
    if (auto handler = handlerCopy(&Handlers::webViewReturnParam))
        handler(param);
}

void NativeCallbacks::deliverInviteUrl(const std::string& link, int result)
{
    record("nativeCallbackGetAFOneLinkInviteUrl", {result}, {link});
    if (auto handler = handlerCopy(&Handlers::inviteUrl))
        handler(link, result);
}

std::vector<NativeCallbackRecord> NativeCallbacks::records()
{
    std::lock_guard<std::mutex> lock(s_mutex);
    return s_records;
}

std::vector<NativeCallbackRecord> NativeCallbacks::records(const std::string& name)
{
    std::vector<NativeCallbackRecord> out;
    std::lock_guard<std::mutex> lock(s_mutex);
    for (const auto& entry : s_records) {
        if (entry.name == name)
            out.push_back(entry);
    }
    return out;
}

void NativeCallbacks::clearRecords()
{
    std::lock_guard<std::mutex> lock(s_mutex);
    s_records.clear();
}

// Clears both under one lock, so no other thread sees the handlers gone but the old records still
// there.
void NativeCallbacks::reset()
{
    std::lock_guard<std::mutex> lock(s_mutex);
    s_handlers = Handlers();
    s_records.clear();
}

} // namespace platform
