#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/JavaBridge.h"
#include "platform/NativeCallbacks.h"
#include "support/FakeJni.h"

namespace eng::test {

// The calls that reached the fake Java side while alive (with their threads).
class JavaCallRecorder {
public:
    JavaCallRecorder();
    std::vector<platform::JavaCall> calls() const;
    std::vector<platform::JavaCall> calls(const std::string& methodName) const;
    int count(const std::string& methodName) const;
    // The method names in call order.
    std::vector<std::string> methodNames() const;

private:
    std::size_t m_start;
};

// Calls native entry points the way the Java side does, from threads of its own, and records
// what reached NativeCallbacks while alive.
class NativeCallbackInjector {
public:
    using Call = std::function<void(FakeJni& jni)>;

    NativeCallbackInjector();
    // Runs the call on a new thread and waits for it; the id of that thread.
    std::thread::id fromThread(const Call& call);
    // Runs each call on a thread of its own, all at once; waits for all.
    std::vector<std::thread::id> fromThreads(const std::vector<Call>& calls);
    // Runs the call on this thread.
    void here(const Call& call) { call(m_jni); }

    std::vector<platform::NativeCallbackRecord> records() const;
    std::vector<platform::NativeCallbackRecord> records(const std::string& name) const;
    FakeJni& jni() { return m_jni; }

private:
    std::size_t m_start;
    FakeJni m_jni;
};

} // namespace eng::test
