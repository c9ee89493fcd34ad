#pragma once

#include <cstddef>
#include <vector>

namespace eng {

class EventListener;
class Node;

// Registry of the touch elements (touch listeners bound to nodes) that modal layers switch off.
// disableAllOthers(owner) opens a frame that switches off every registered element whose node is
// running and lies outside owner's subtree; restore(owner) closes that frame. An element stays off
// while any frame holds it, so frames may close in any order. The app's own enabled flag of a
// listener is never touched.
class TouchManager {
public:
    static TouchManager* getInstance();
    // The instance when one exists, else null (never creates).
    static TouchManager* peekInstance();
    // Releases every frame (held elements come back on) and drops the registry.
    static void destroyInstance();

    void registerElement(EventListener* listener);
    void unregisterElement(EventListener* listener);
    bool isRegistered(const EventListener* listener) const;
    std::size_t getElementCount() const { return m_elements.size(); }

    // Returns the number of elements the new frame switched off.
    std::size_t disableAllOthers(Node* owner);
    // Closes the latest frame of owner; false when owner has none.
    bool restore(Node* owner);
    void restoreAll();
    std::size_t getFrameCount() const { return m_frames.size(); }
    bool hasFrame(const Node* owner) const;

private:
    struct Frame {
        Node* owner = nullptr;
        std::vector<EventListener*> elements;
    };

    TouchManager() = default;
    ~TouchManager();
    static bool isInSubtree(const Node* node, const Node* root);
    static void releaseFrame(Frame& frame);

    std::vector<EventListener*> m_elements;   // registration order, not retained
    std::vector<Frame> m_frames;
};

} // namespace eng
