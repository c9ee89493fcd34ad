/*
 * Looks up fake Java static methods by class, name and signature, checks the types, records the
 * call and runs the handler. m_methods holds what can be called now, while m_infos holds the
 * parsed descriptions and is never trimmed, so pointers into it last as long as the bridge. Every
 * call ends in invoke, whether it starts from a MethodInfo or from names that findMethod resolves
 * first. m_mutex guards the maps, the record ring and the scratch class name, and is released
 * before a handler runs.
 */
#include "platform/JavaBridge.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "platform/CommonSdkFake.h"

namespace platform {

namespace {
JavaBridge* s_bridge = nullptr;
std::mutex s_instanceMutex;
} // namespace

JavaBridge* JavaBridge::getInstance()
{
    std::lock_guard<std::mutex> lock(s_instanceMutex);
    if (!s_bridge) {
        s_bridge = new JavaBridge();
        // Runs with s_instanceMutex held, so registration code must use the bridge it is given;
        // calling getInstance from there would lock the same mutex again.
        s_bridge->registerDefaults();
    }
    return s_bridge;
}

// Frees the kept infos too, so MethodInfo pointers from findMethod end with the bridge.
void JavaBridge::destroyInstance()
{
    std::lock_guard<std::mutex> lock(s_instanceMutex);
    delete s_bridge;
    s_bridge = nullptr;
}

JavaBridge::JavaBridge() { m_calls.reserve(kMaxCalls); }

std::string JavaBridge::normalizeClassName(const std::string& className)
{
    std::string name = className;
    std::replace(name.begin(), name.end(), '.', '/');
    return name;
}

JavaBridge::Key JavaBridge::keyOf(const std::string& className, const std::string& methodName,
                                  const std::string& signature)
{
    return Key(normalizeClassName(className), methodName, signature);
}

// The result points either at the caller's text or at m_normalized, which the next dotted name
// overwrites. Use it only under the lock and before another call of this method.
std::string_view JavaBridge::normalizedLocked(std::string_view className) const
{
    if (className.find('.') == std::string_view::npos)
        return className;
    m_normalized.assign(className.data(), className.size());
    std::replace(m_normalized.begin(), m_normalized.end(), '.', '/');
    return m_normalized;
}

const MethodInfo* JavaBridge::findMethod(std::string_view className, std::string_view methodName,
                                         std::string_view signature) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const KeyView key(normalizedLocked(className), methodName, signature);
    // m_methods decides, not m_infos, because an info stays behind after its method is removed.
    if (m_methods.find(key) == m_methods.end())
        return nullptr;
    return infoLocked(key);
}

const MethodInfo* JavaBridge::infoLocked(const KeyView& key) const
{
    auto known = m_infos.find(key);
    if (known != m_infos.end())
        return &known->second;
    MethodInfo info;
    // A signature that cannot be parsed leaves nothing in m_infos, so the method stays registered
    // but each lookup of it fails.
    if (!JavaSignature::parse(std::string(std::get<2>(key)), info.parsed))
        return nullptr;
    info.className.assign(std::get<0>(key));
    info.methodName.assign(std::get<1>(key));
    info.signature.assign(std::get<2>(key));
    info.found = true;
    // The key is copied out before info is moved into the map. Map nodes do not move on later
    // inserts, which keeps the returned address valid.
    Key name(info.className, info.methodName, info.signature);
    return &m_infos.emplace(std::move(name), std::move(info)).first->second;
}

bool JavaBridge::getStaticMethodInfo(MethodInfo& info, const std::string& className,
                                     const std::string& methodName, const std::string& signature) const
{
    // Reset first, so a failed lookup leaves found false rather than an earlier result.
    info = MethodInfo();
    const MethodInfo* found = findMethod(className, methodName, signature);
    if (!found)
        return false;
    info = *found;
    return true;
}

// Records keep a pointer to the method's info, and the caller's MethodInfo may be gone by the time
// they are read, so the record needs the bridge's own copy.
const MethodInfo& JavaBridge::keptInfoLocked(const KeyView& key, const MethodInfo& info)
{
    auto known = m_infos.find(key);
    if (known != m_infos.end())
        return known->second;
    Key name(std::string(std::get<0>(key)), info.methodName, info.signature);
    MethodInfo kept = info;
    // The caller's info may spell the class with dots; the kept one takes the normalized name from
    // the key.
    kept.className = std::get<0>(name);
    return m_infos.emplace(std::move(name), std::move(kept)).first->second;
}

// Once the records are full the newest is written over the oldest, in its room.
void JavaBridge::recordCall(const MethodInfo& method, const JavaArgs& args)
{
    if (m_calls.size() < kMaxCalls) {
        m_calls.push_back({&method, args, std::this_thread::get_id()});
        return;
    }
    CallRecord& call = m_calls[m_oldestCall];
    // With 4096 records, the next call overwrites index 0 and moves the oldest to index 1; after
    // index 4095 it wraps to 0.
    m_oldestCall = (m_oldestCall + 1) % m_calls.size();
    call.method = &method;
    call.args = args;
    call.thread = std::this_thread::get_id();
}

template <typename Visit>
void JavaBridge::forEachCall(Visit visit) const
{
    for (std::size_t i = 0; i < m_calls.size(); ++i) {
        // Until the ring is full m_oldestCall is 0, so this is plain index order. With the oldest
        // at 5, it visits 5 to 4095, then 0 to 4.
        const CallRecord& call = m_calls[(m_oldestCall + i) % m_calls.size()];
        visit(*call.method, call);
    }
}

JavaValue JavaBridge::invoke(const MethodInfo& info, const JavaArgs& args, JavaType wanted)
{
    if (!info.found) {
        eng::log("JavaBridge: call without a method");
        return JavaValue();
    }
    // A call refused here is not recorded, so calls and callCount show only those that reached a
    // registered method.
    if (info.parsed.result != wanted || !info.parsed.accepts(args)) {
        eng::log("JavaBridge: %s.%s%s called with other types", info.className.c_str(), info.methodName.c_str(),
                 info.signature.c_str());
        return JavaValue();
    }
    std::shared_ptr<const Handler> handler;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const KeyView key(normalizedLocked(info.className), info.methodName, info.signature);
        auto it = m_methods.find(key);
        if (it == m_methods.end()) {
            eng::log("JavaBridge: %s.%s is gone", info.className.c_str(), info.methodName.c_str());
            return JavaValue();
        }
        // The shared pointer keeps this handler alive if another thread, or the handler itself,
        // replaces or removes the method during the call.
        handler = it->second;
        // Recorded before the handler runs, so a handler that reads the records finds its own
        // call, and a wrongly typed answer still counts.
        recordCall(keptInfoLocked(key, info), args);
    }
    // The lock is released here, so a handler may call back into the bridge. An empty
    // std::function would throw when called, so it gives a default value instead.
    JavaValue result = *handler ? (*handler)(args) : JavaValue();
    // For a void method the answer's type does not matter.
    if (wanted != JavaType::Void && result.type() != wanted) {
        eng::log("JavaBridge: %s.%s answered a %s", info.className.c_str(), info.methodName.c_str(),
                 javaTypeName(result.type()));
        return JavaValue();
    }
    return result;
}

std::string JavaBridge::callStaticString(const MethodInfo& info, const JavaArgs& args)
{
    return invoke(info, args, JavaType::String).asString();
}

void JavaBridge::callStaticVoid(const MethodInfo& info, const JavaArgs& args) { invoke(info, args, JavaType::Void); }

std::vector<uint8_t> JavaBridge::callStaticBytes(const MethodInfo& info, const JavaArgs& args)
{
    return invoke(info, args, JavaType::Bytes).asBytes();
}

int JavaBridge::callStaticInt(const MethodInfo& info, const JavaArgs& args)
{
    return invoke(info, args, JavaType::Int).asInt();
}

bool JavaBridge::callStaticString(std::string_view className, std::string_view methodName,
                                  std::string_view signature, const JavaArgs& args, std::string& result)
{
    const MethodInfo* info = findMethod(className, methodName, signature);
    if (!info)
        return false;
    // True means only that the method was found: a call that invoke refuses still returns true. On
    // a failed lookup, result keeps its old content.
    result = invoke(*info, args, JavaType::String).asString();
    return true;
}

bool JavaBridge::callStaticVoid(std::string_view className, std::string_view methodName,
                                std::string_view signature, const JavaArgs& args)
{
    const MethodInfo* info = findMethod(className, methodName, signature);
    if (!info)
        return false;
    callStaticVoid(*info, args);
    return true;
}

void JavaBridge::setAnswer(const std::string& className, const std::string& methodName,
                           const std::string& signature, const JavaValue& answer)
{
    setHandler(className, methodName, signature, [answer](const JavaArgs&) { return answer; });
}

void JavaBridge::setHandler(const std::string& className, const std::string& methodName,
                            const std::string& signature, const Handler& handler)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const Key key = keyOf(className, methodName, signature);
    // Replaces an earlier handler for the same key; a call already running finishes with the old
    // one.
    m_methods[key] = std::make_shared<const Handler>(handler);
    // Made now, so that the method's first call builds nothing.
    infoLocked(KeyView(std::get<0>(key), std::get<1>(key), std::get<2>(key)));
}

void JavaBridge::removeMethod(const std::string& className, const std::string& methodName,
                              const std::string& signature)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The info stays in m_infos, because records and pointers already given out refer to it. A
    // later invoke with such an info logs that the method is gone.
    m_methods.erase(keyOf(className, methodName, signature));
}

bool JavaBridge::hasMethod(const std::string& className, const std::string& methodName,
                           const std::string& signature) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_methods.count(keyOf(className, methodName, signature)) != 0;
}

void JavaBridge::clearMethods()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_methods.clear();
}

// Must run without m_mutex held, since registering goes through the public setters, which lock it.
void JavaBridge::registerDefaults() { registerCommonSdkFake(*this); }

std::vector<JavaCall> JavaBridge::calls() const
{
    std::vector<JavaCall> out;
    std::lock_guard<std::mutex> lock(m_mutex);
    out.reserve(m_calls.size());
    forEachCall([&](const MethodInfo& method, const CallRecord& call) {
        // Names are copied out of the kept infos, so the returned list does not depend on the
        // bridge's life.
        out.push_back({method.className, method.methodName, method.signature, call.args, call.thread});
    });
    return out;
}

std::vector<JavaCall> JavaBridge::calls(const std::string& methodName) const
{
    std::vector<JavaCall> out;
    std::lock_guard<std::mutex> lock(m_mutex);
    forEachCall([&](const MethodInfo& method, const CallRecord& call) {
        if (method.methodName == methodName)
            out.push_back({method.className, method.methodName, method.signature, call.args, call.thread});
    });
    return out;
}

// Counts by method name alone, across classes and signatures, and only among the records still
// kept, so it never exceeds kMaxCalls. The lock is taken inside calls.
int JavaBridge::callCount(const std::string& methodName) const
{
    return static_cast<int>(calls(methodName).size());
}

void JavaBridge::clearCalls()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls.clear();
    // The refilled records start at index 0 again, so the oldest must too.
    m_oldestCall = 0;
}

} // namespace platform
