/*
 * Keeps touch elements switched off by count rather than by flag: each open frame adds one to
 * m_touchManagerHolds of the listeners it lists, and closing the frame takes that one back. The
 * registry and the frames hold bare pointers, so a listener has to be unregistered before it is
 * destroyed; unregisterElement also takes it out of the open frames. Elements registered after a
 * frame opened are not held by it.
 */
#include "engine/events/TouchManager.h"

#include <algorithm>

#include "engine/2d/Node.h"
#include "engine/base/Log.h"
#include "engine/events/EventListener.h"

namespace eng {

namespace {
TouchManager* s_instance = nullptr;
}

TouchManager* TouchManager::getInstance()
{
    if (!s_instance)
        s_instance = new TouchManager();
    return s_instance;
}

TouchManager* TouchManager::peekInstance()
{
    return s_instance;
}

void TouchManager::destroyInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

TouchManager::~TouchManager()
{
    restoreAll();
}

void TouchManager::registerElement(EventListener* listener)
{
    if (listener && !isRegistered(listener))
        m_elements.push_back(listener);
}

void TouchManager::unregisterElement(EventListener* listener)
{
    auto it = std::find(m_elements.begin(), m_elements.end(), listener);
    if (it == m_elements.end())
        return;
    m_elements.erase(it);
    for (Frame& frame : m_frames) {
        // The registry holds no duplicates, so a frame lists a listener at most once and one erase
        // is enough.
        auto held = std::find(frame.elements.begin(), frame.elements.end(), listener);
        if (held != frame.elements.end())
            frame.elements.erase(held);
    }
    listener->m_touchManagerHolds = 0;
}

bool TouchManager::isRegistered(const EventListener* listener) const
{
    return std::find(m_elements.begin(), m_elements.end(), listener) != m_elements.end();
}

bool TouchManager::isInSubtree(const Node* node, const Node* root)
{
    for (; node; node = node->getParent())
        if (node == root)
            return true;
    return false;
}

std::size_t TouchManager::disableAllOthers(Node* owner)
{
    Frame frame;
    frame.owner = owner;
    for (EventListener* listener : m_elements) {
        Node* node = listener->getAssociatedNode();
        // With a null owner no subtree is spared, and every running element is held.
        if (!node || !node->isRunning() || (owner && isInSubtree(node, owner)))
            continue;
        ++listener->m_touchManagerHolds;
        frame.elements.push_back(listener);
    }
    std::size_t count = frame.elements.size();
    m_frames.push_back(std::move(frame));
    return count;
}

void TouchManager::releaseFrame(Frame& frame)
{
    for (EventListener* listener : frame.elements)
        if (listener->m_touchManagerHolds > 0)
            --listener->m_touchManagerHolds;
    frame.elements.clear();
}

bool TouchManager::restore(Node* owner)
{
    for (auto it = m_frames.rbegin(); it != m_frames.rend(); ++it) {
        if (it->owner != owner)
            continue;
        releaseFrame(*it);
        // erase needs a forward iterator, and base() of a reverse iterator points one element
        // later. With three frames and a match at index 1, next(it) stands at index 0 and its
        // base() is index 1.
        m_frames.erase(std::next(it).base());
        return true;
    }
    log("TouchManager: restore without a matching disable");
    return false;
}

void TouchManager::restoreAll()
{
    for (Frame& frame : m_frames)
        releaseFrame(frame);
    m_frames.clear();
}

bool TouchManager::hasFrame(const Node* owner) const
{
    for (const Frame& frame : m_frames)
        if (frame.owner == owner)
            return true;
    return false;
}

} // namespace eng
