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
        s_bridge->registerDefaults();
    }
    return s_bridge;
}

void JavaBridge::destroyInstance()
{
    std::lock_guard<std::mutex> lock(s_instanceMutex);
    delete s_bridge;
    s_bridge = nullptr;
}

JavaBridge::JavaBridge() = default;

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

bool JavaBridge::getStaticMethodInfo(MethodInfo& info, const std::string& className,
                                     const std::string& methodName, const std::string& signature) const
{
    info = MethodInfo();
    JavaSignature parsed;
    if (!JavaSignature::parse(signature, parsed))
        return false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_methods.count(keyOf(className, methodName, signature)))
            return false;
    }
    info.className = normalizeClassName(className);
    info.methodName = methodName;
    info.signature = signature;
    info.parsed = parsed;
    info.found = true;
    return true;
}

JavaValue JavaBridge::invoke(const MethodInfo& info, const JavaArgs& args, JavaType wanted)
{
    if (!info.found) {
        eng::log("JavaBridge: call without a method");
        return JavaValue();
    }
    if (info.parsed.result != wanted || !info.parsed.accepts(args)) {
        eng::log("JavaBridge: %s.%s%s called with other types", info.className.c_str(), info.methodName.c_str(),
                 info.signature.c_str());
        return JavaValue();
    }
    Handler handler;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_methods.find(keyOf(info.className, info.methodName, info.signature));
        if (it == m_methods.end()) {
            eng::log("JavaBridge: %s.%s is gone", info.className.c_str(), info.methodName.c_str());
            return JavaValue();
        }
        handler = it->second;
        if (m_calls.size() >= kMaxCalls)
            m_calls.pop_front();
        m_calls.push_back({info.className, info.methodName, info.signature, args, std::this_thread::get_id()});
    }
    JavaValue result = handler ? handler(args) : JavaValue();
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

bool JavaBridge::callStaticString(const std::string& className, const std::string& methodName,
                                  const std::string& signature, const JavaArgs& args, std::string& result)
{
    MethodInfo info;
    if (!getStaticMethodInfo(info, className, methodName, signature))
        return false;
    result = callStaticString(info, args);
    return true;
}

bool JavaBridge::callStaticVoid(const std::string& className, const std::string& methodName,
                                const std::string& signature, const JavaArgs& args)
{
    MethodInfo info;
    if (!getStaticMethodInfo(info, className, methodName, signature))
        return false;
    callStaticVoid(info, args);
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
    m_methods[keyOf(className, methodName, signature)] = handler;
}

void JavaBridge::removeMethod(const std::string& className, const std::string& methodName,
                              const std::string& signature)
{
    std::lock_guard<std::mutex> lock(m_mutex);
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

void JavaBridge::registerDefaults() { registerCommonSdkFake(*this); }

std::vector<JavaCall> JavaBridge::calls() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return std::vector<JavaCall>(m_calls.begin(), m_calls.end());
}

std::vector<JavaCall> JavaBridge::calls(const std::string& methodName) const
{
    std::vector<JavaCall> out;
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const auto& call : m_calls) {
        if (call.methodName == methodName)
            out.push_back(call);
    }
    return out;
}

int JavaBridge::callCount(const std::string& methodName) const
{
    return static_cast<int>(calls(methodName).size());
}

void JavaBridge::clearCalls()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls.clear();
}

} // namespace platform
