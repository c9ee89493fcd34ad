#pragma once

#include <string>

#include "engine/base/Ref.h"

namespace eng {

class Node;

// A keyframe as handed to timeline callbacks.
class Frame : public Ref {
public:
    int getFrameIndex() const { return m_frameIndex; }
    void setFrameIndex(int index) { m_frameIndex = index; }
    // The node the frame's track animates (null when the tree has no node with its action tag).
    Node* getNode() const { return m_node; }
    void setNode(Node* node) { m_node = node; }
    // The event text of an event frame, "" for other frames.
    virtual const std::string& getEvent() const;

protected:
    Frame() = default;

    int m_frameIndex = 0;
    Node* m_node = nullptr;
};

// A keyframe carrying a text ("PlaySound", "key_1" ...).
class EventFrame : public Frame {
public:
    static EventFrame* create(int frameIndex, const std::string& event);
    bool init(int frameIndex, const std::string& event);

    const std::string& getEvent() const override { return m_event; }
    void setEvent(const std::string& event) { m_event = event; }

private:
    std::string m_event;
};

} // namespace eng
