#include "support/PlatformRecorders.h"

#include <algorithm>

namespace eng::test {

namespace {

template <typename T>
std::vector<T> tail(const std::vector<T>& all, std::size_t start)
{
    start = std::min(start, all.size());
    return std::vector<T>(all.begin() + static_cast<std::ptrdiff_t>(start), all.end());
}

} // namespace

JavaCallRecorder::JavaCallRecorder() : m_start(platform::JavaBridge::getInstance()->calls().size()) {}

std::vector<platform::JavaCall> JavaCallRecorder::calls() const
{
    return tail(platform::JavaBridge::getInstance()->calls(), m_start);
}

std::vector<platform::JavaCall> JavaCallRecorder::calls(const std::string& methodName) const
{
    std::vector<platform::JavaCall> out;
    for (const platform::JavaCall& call : calls())
        if (call.methodName == methodName)
            out.push_back(call);
    return out;
}

int JavaCallRecorder::count(const std::string& methodName) const
{
    return static_cast<int>(calls(methodName).size());
}

std::vector<std::string> JavaCallRecorder::methodNames() const
{
    std::vector<std::string> out;
    for (const platform::JavaCall& call : calls())
        out.push_back(call.methodName);
    return out;
}

NativeCallbackInjector::NativeCallbackInjector() : m_start(platform::NativeCallbacks::records().size()) {}

std::thread::id NativeCallbackInjector::fromThread(const Call& call)
{
    return fromThreads({call}).front();
}

std::vector<std::thread::id> NativeCallbackInjector::fromThreads(const std::vector<Call>& calls)
{
    std::vector<std::thread> threads;
    std::vector<std::thread::id> ids;
    for (const Call& call : calls)
        threads.emplace_back([this, call] { call(m_jni); });
    for (std::thread& t : threads) {
        ids.push_back(t.get_id());
        t.join();
    }
    return ids;
}

std::vector<platform::NativeCallbackRecord> NativeCallbackInjector::records() const
{
    return tail(platform::NativeCallbacks::records(), m_start);
}

std::vector<platform::NativeCallbackRecord> NativeCallbackInjector::records(const std::string& name) const
{
    std::vector<platform::NativeCallbackRecord> out;
    for (const auto& record : records())
        if (record.name == name)
            out.push_back(record);
    return out;
}

} // namespace eng::test
