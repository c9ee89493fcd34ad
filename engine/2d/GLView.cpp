/*
 * Maps a design resolution onto a frame of pixels and derives the scale, the adjusted design size
 * and the viewport from the two. Setting either size runs applyPolicy() again, which starts from
 * the requested design size, so repeated resizing does not build up rounding. The examples below
 * use a frame of 1920x1080 and a design of 960x640, where sx is 2 and sy is 1.6875.
 */
#include "engine/2d/GLView.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace eng {

GLView* GLView::create(const std::string& viewName) { return createAutoreleased<GLView>(viewName); }

GLView* GLView::createWithRect(const std::string& viewName, const Rect& rect)
{
    GLView* view = create(viewName);
    if (view)
        view->setFrameSize(rect.size.width, rect.size.height);
    return view;
}

bool GLView::init(const std::string& viewName)
{
    m_viewName = viewName;
    return true;
}

void GLView::setFrameSize(float width, float height)
{
    m_frameSize = Size(width, height);
    applyPolicy();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy)
{
    if (width <= 0 || height <= 0) {
        log("GLView::setDesignResolutionSize: invalid size %gx%g ignored", width, height);
        return;
    }
    m_requestedDesignSize = Size(width, height);
    m_designSize = m_requestedDesignSize;
    m_policy = policy;
    applyPolicy();
}

void GLView::applyPolicy()
{
    // Without a policy or a requested size, the scales and the viewport keep their previous
    // values.
    if (m_policy == ResolutionPolicy::UNKNOWN || m_requestedDesignSize.width <= 0 ||
        m_requestedDesignSize.height <= 0)
        return;
    const Size& design = m_requestedDesignSize;
    m_designSize = design;
    float sx = m_frameSize.width / design.width;
    float sy = m_frameSize.height / design.height;
    switch (m_policy) {
    case ResolutionPolicy::EXACT_FIT:
        m_scaleX = sx;
        m_scaleY = sy;
        break;
    case ResolutionPolicy::NO_BORDER:
        // The larger scale, 2, fills the frame; the design is then 1280 pixels high and the
        // viewport starts at y = -100.
        m_scaleX = m_scaleY = std::max(sx, sy);
        break;
    case ResolutionPolicy::SHOW_ALL:
        // The smaller scale, 1.6875, shows the whole design as 1620x1080, with bars of 150 pixels
        // left and right.
        m_scaleX = m_scaleY = std::min(sx, sy);
        break;
    case ResolutionPolicy::FIXED_HEIGHT:
        m_scaleX = m_scaleY = sy;
        if (sy > 0)
            m_designSize.width = std::ceil(m_frameSize.width / sy);
        break;
    case ResolutionPolicy::FIXED_WIDTH:
        m_scaleX = m_scaleY = sx;
        if (sx > 0)
            m_designSize.height = std::ceil(m_frameSize.height / sx);
        break;
    case ResolutionPolicy::UNKNOWN:
        break;
    }
    float vw = m_designSize.width * m_scaleX;
    float vh = m_designSize.height * m_scaleY;
    m_viewPort = Rect((m_frameSize.width - vw) / 2, (m_frameSize.height - vh) / 2, vw, vh);
}

Size GLView::getVisibleSize() const
{
    // Only this policy crops the design: the example shows 960x540 of it, and getVisibleOrigin()
    // then gives (0,50).
    if (m_policy == ResolutionPolicy::NO_BORDER && m_scaleX > 0 && m_scaleY > 0)
        return Size(m_frameSize.width / m_scaleX, m_frameSize.height / m_scaleY);
    return m_designSize;
}

Vec2 GLView::getVisibleOrigin() const
{
    if (m_policy == ResolutionPolicy::NO_BORDER) {
        Size visible = getVisibleSize();
        return Vec2((m_designSize.width - visible.width) / 2, (m_designSize.height - visible.height) / 2);
    }
    return Vec2::ZERO;
}

} // namespace eng
