#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace eng {

enum class ResolutionPolicy {
    EXACT_FIT = 0,
    NO_BORDER = 1,
    SHOW_ALL = 2,
    FIXED_HEIGHT = 3,
    FIXED_WIDTH = 4,
    UNKNOWN = 5,
};

// Headless view: a frame size in pixels and a design resolution mapped onto it.
class GLView : public Ref {
public:
    static GLView* create(const std::string& viewName);
    static GLView* createWithRect(const std::string& viewName, const Rect& rect);
    bool init(const std::string& viewName);

    const std::string& getViewName() const { return m_viewName; }

    // Pixels. A new frame size re-applies the resolution policy.
    void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return m_frameSize; }

    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // The resulting design size (fixed-height and fixed-width policies adjust it).
    const Size& getDesignResolutionSize() const { return m_designSize; }
    // The size as requested.
    const Size& getRequestedDesignSize() const { return m_requestedDesignSize; }
    ResolutionPolicy getResolutionPolicy() const { return m_policy; }

    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    // Frame rectangle covered by the design area, in pixels.
    Rect getViewPortRect() const { return m_viewPort; }

    bool isOpenGLReady() const { return true; }
    void end() { m_ended = true; }
    bool isEnded() const { return m_ended; }

private:
    GLView() = default;
    void applyPolicy();

    std::string m_viewName;
    Size m_frameSize;
    Size m_requestedDesignSize;
    Size m_designSize;
    ResolutionPolicy m_policy = ResolutionPolicy::UNKNOWN;
    float m_scaleX = 1, m_scaleY = 1;
    Rect m_viewPort;
    bool m_ended = false;

    template <typename T, typename... Args>
    friend T* createAutoreleased(Args&&... args);
};

} // namespace eng
