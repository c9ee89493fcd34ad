#include "engine/base/Ref.h"

#include <algorithm>
#include <cassert>

#include "engine/base/Log.h"
#include "engine/base/Threads.h"

namespace eng {

namespace {
std::atomic<long> g_liveRefs{0};
std::atomic<unsigned int> g_nextObjectId{1};
std::atomic<Ref::DestroyHook> g_destroyHook{nullptr};
}

Ref::Ref() : m_objectId(g_nextObjectId.fetch_add(1, std::memory_order_relaxed))
{
    g_liveRefs.fetch_add(1, std::memory_order_relaxed);
}

Ref::~Ref()
{
    if (DestroyHook hook = g_destroyHook.load(std::memory_order_relaxed))
        hook(this);
    g_liveRefs.fetch_sub(1, std::memory_order_relaxed);
}

void Ref::setDestroyHook(DestroyHook hook)
{
    g_destroyHook.store(hook, std::memory_order_relaxed);
}

void Ref::retain()
{
    m_referenceCount.fetch_add(1, std::memory_order_relaxed);
}

void Ref::release()
{
    unsigned int before = m_referenceCount.fetch_sub(1, std::memory_order_acq_rel);
    assert(before > 0 && "release of a dead Ref");
    if (before == 1)
        delete this;
}

Ref* Ref::autorelease()
{
    assert(isMainThread() && "autorelease off the main thread");
    AutoreleasePool::getInstance().addObject(this);
    return this;
}

long Ref::liveCount()
{
    return g_liveRefs.load(std::memory_order_relaxed);
}

AutoreleasePool& AutoreleasePool::getInstance()
{
    static AutoreleasePool pool;
    return pool;
}

AutoreleasePool::~AutoreleasePool()
{
    // Objects released here may autorelease others (into the process-wide pool).
    while (!m_objects.empty())
        clear();
}

void AutoreleasePool::addObject(Ref* object)
{
    m_objects.push_back(object);
}

void AutoreleasePool::clear()
{
    // Releasing may autorelease more objects; those wait for the next clear.
    if (m_clearing) {
        // A release cleared the pool again: that batch is its own.
        std::vector<Ref*> objects;
        objects.swap(m_objects);
        for (Ref* object : objects)
            object->release();
        return;
    }
    m_releasing.swap(m_objects);
    m_clearing = true;
    for (Ref* object : m_releasing)
        object->release();
    m_releasing.clear();
    m_clearing = false;
    // Nothing joined meanwhile: the pool takes its room back.
    if (m_objects.empty())
        m_objects.swap(m_releasing);
}

bool AutoreleasePool::contains(const Ref* object) const
{
    return std::find(m_objects.begin(), m_objects.end(), object) != m_objects.end();
}

} // namespace eng
