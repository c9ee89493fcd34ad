#pragma once

#include <atomic>
#include <cstddef>
#include <vector>

namespace eng {

// Intrusive reference count. Objects start with a count of 1; release() deletes at 0.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    void release();
    // Hands one reference to the current autorelease pool (main thread only).
    Ref* autorelease();
    unsigned int getReferenceCount() const { return m_referenceCount.load(std::memory_order_relaxed); }

    // Unique id of this object, stable for its lifetime (used by the Lua glue).
    unsigned int getObjectId() const { return m_objectId; }

    // Number of Ref objects alive in the process (test teardown checks).
    static long liveCount();

    // Called from ~Ref (any thread) when set; the Lua glue uses it to drop its bindings.
    using DestroyHook = void (*)(Ref* object);
    static void setDestroyHook(DestroyHook hook);

protected:
    Ref();

private:
    std::atomic<unsigned int> m_referenceCount{1};
    unsigned int m_objectId;
};

// Releases its objects when cleared; the director clears it at the end of every frame. What it
// still holds is released when it is destroyed (the process-wide pool at process end).
class AutoreleasePool {
public:
    static AutoreleasePool& getInstance();

    AutoreleasePool() = default;
    AutoreleasePool(const AutoreleasePool&) = delete;
    AutoreleasePool& operator=(const AutoreleasePool&) = delete;
    ~AutoreleasePool();

    void addObject(Ref* object);
    void clear();
    bool contains(const Ref* object) const;
    std::size_t size() const { return m_objects.size(); }

private:
    std::vector<Ref*> m_objects;
    // What a clear releases: it swaps with m_objects, so no buffer is given back each frame.
    std::vector<Ref*> m_releasing;
    bool m_clearing = false;
};

// Helper used by create() functions: construct, init(), autorelease, or null on failure.
template <typename T, typename... Args>
T* createAutoreleased(Args&&... args)
{
    T* object = new T();
    if (object->init(static_cast<Args&&>(args)...)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

// Owning smart pointer for Ref objects (retains on copy, releases on destruction).
template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : m_ptr(p) { if (m_ptr) m_ptr->retain(); }
    RefPtr(const RefPtr& o) : m_ptr(o.m_ptr) { if (m_ptr) m_ptr->retain(); }
    RefPtr(RefPtr&& o) noexcept : m_ptr(o.m_ptr) { o.m_ptr = nullptr; }
    ~RefPtr() { if (m_ptr) m_ptr->release(); }
    RefPtr& operator=(RefPtr o) noexcept { std::swap(m_ptr, o.m_ptr); return *this; }

    T* get() const { return m_ptr; }
    T* operator->() const { return m_ptr; }
    T& operator*() const { return *m_ptr; }
    explicit operator bool() const { return m_ptr != nullptr; }
    void reset(T* p = nullptr) { RefPtr(p).swap(*this); }
    void swap(RefPtr& o) noexcept { std::swap(m_ptr, o.m_ptr); }

private:
    T* m_ptr = nullptr;
};

} // namespace eng
