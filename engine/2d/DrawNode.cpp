/*
 * Turns each drawing call into a Primitive and appends it to a list, so what was requested can be
 * inspected afterwards. The draw methods fill in points, colours and widths, then pass the
 * primitive to add(), which computes its bounding box; circles overwrite that box. Outlines put
 * their colour in borderColor and fills in fillColor, and describe() relies on this to decide what
 * to print. Primitives stay in call order until clear(), however often draw() runs.
 */
#include "engine/2d/DrawNode.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/base/Log.h"

namespace eng {

namespace {

// Needs at least one point, since points[0] seeds the limits. Points (0,0) and (10,4) with inflate
// 2 give origin (-2,-2) and size 14x8; a negative inflate counts as 0.
Rect boundsOf(const std::vector<Vec2>& points, float inflate)
{
    float minX = points[0].x, maxX = points[0].x, minY = points[0].y, maxY = points[0].y;
    for (const Vec2& p : points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    inflate = std::max(inflate, 0.0f);
    return Rect(minX - inflate, minY - inflate, maxX - minX + 2 * inflate, maxY - minY + 2 * inflate);
}

std::string colorText(const Color4F& c)
{
    char text[64];
    std::snprintf(text, sizeof(text), "(%g,%g,%g,%g)", c.r, c.g, c.b, c.a);
    return text;
}

// Zero and negative counts are refused as well as a null array, which keeps boundsOf() from seeing
// an empty list. The call name goes into the log line.
bool validPoints(const Vec2* points, long count, const char* call)
{
    if (points == nullptr || count <= 0) {
        log("DrawNode::%s: no points, ignored", call);
        return false;
    }
    return true;
}

} // namespace

DrawNode* DrawNode::create()
{
    return createAutoreleased<DrawNode>();
}

bool DrawNode::init()
{
    return Node::init();
}

void DrawNode::add(Primitive primitive, float inflate)
{
    // Must come before the move below, which empties the local primitive.
    primitive.bounds = boundsOf(primitive.points, inflate);
    m_primitives.push_back(std::move(primitive));
}

void DrawNode::drawDot(const Vec2& position, float radius, const Color4F& color)
{
    Primitive p;
    p.kind = Kind::DOT;
    p.points = {position};
    p.fillColor = color;
    // For dots the width field carries the radius, and the box grows by it on each side.
    p.borderWidth = radius;
    add(std::move(p), radius);
}

void DrawNode::drawPoint(const Vec2& position, float pointSize, const Color4F& color)
{
    Primitive p;
    p.kind = Kind::POINT;
    p.points = {position};
    p.fillColor = color;
    p.borderWidth = pointSize;
    // The size is a full width, so half goes to each side: size 4 at (10,10) gives a box from
    // (8,8) of 4x4.
    add(std::move(p), pointSize / 2);
}

void DrawNode::drawPolygon(const Vec2* points, int count, const Color4F& fillColor, float borderWidth,
                           const Color4F& borderColor)
{
    if (!validPoints(points, count, "drawPolygon"))
        return;
    Primitive p;
    p.kind = Kind::POLYGON;
    p.points.assign(points, points + count);
    p.fillColor = fillColor;
    // A negative width is stored as 0; the raw value passed to add() is clamped again in
    // boundsOf(), so the two agree.
    p.borderWidth = std::max(borderWidth, 0.0f);
    p.borderColor = borderColor;
    p.closed = true;
    add(std::move(p), borderWidth);
}

void DrawNode::drawSolidPoly(const Vec2* points, unsigned int count, const Color4F& color)
{
    // Checked here first so the log names this call; drawPolygon() would report its own name.
    if (!validPoints(points, count, "drawSolidPoly"))
        return;
    drawPolygon(points, static_cast<int>(count), color, 0, Color4F(0, 0, 0, 0));
}

void DrawNode::drawPoly(const Vec2* points, unsigned int count, bool closePolygon, const Color4F& color)
{
    if (!validPoints(points, count, "drawPoly"))
        return;
    Primitive p;
    p.kind = Kind::POLY;
    p.points.assign(points, points + count);
    p.borderColor = color;
    p.borderWidth = m_lineWidth;
    p.closed = closePolygon;
    // The box encloses the points alone; the line width is not added. The first point is not
    // repeated for a closed outline, only the flag is set.
    add(std::move(p), 0);
}

void DrawNode::drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color)
{
    Primitive p;
    p.kind = Kind::RECT;
    // Goes round the rectangle: (0,0) and (4,3) become (0,0), (4,0), (4,3), (0,3). Either corner
    // may be the larger one, as the bounds take minimum and maximum.
    p.points = {origin, Vec2(destination.x, origin.y), destination, Vec2(origin.x, destination.y)};
    p.borderColor = color;
    p.borderWidth = m_lineWidth;
    p.closed = true;
    add(std::move(p), 0);
}

void DrawNode::drawRect(const Vec2& p1, const Vec2& p2, const Vec2& p3, const Vec2& p4, const Color4F& color)
{
    Vec2 corners[4] = {p1, p2, p3, p4};
    drawPoly(corners, 4, true, color);
    // drawPoly() cannot refuse this fixed array of four, so the last primitive is the one just
    // added and only its kind needs changing.
    m_primitives.back().kind = Kind::RECT;
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color)
{
    Primitive p;
    p.kind = Kind::SOLID_RECT;
    p.points = {origin, Vec2(destination.x, origin.y), destination, Vec2(origin.x, destination.y)};
    p.fillColor = color;
    p.closed = true;
    add(std::move(p), 0);
}

void DrawNode::drawLine(const Vec2& origin, const Vec2& destination, const Color4F& color)
{
    Primitive p;
    p.kind = Kind::LINE;
    p.points = {origin, destination};
    p.borderColor = color;
    p.borderWidth = m_lineWidth;
    add(std::move(p), 0);
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color)
{
    Primitive p;
    p.kind = Kind::SEGMENT;
    p.points = {from, to};
    p.borderColor = color;
    p.borderWidth = radius;
    // Growing the box by the radius makes room for the round ends beyond both points.
    add(std::move(p), radius);
}

// The angle is in radians and places the first point. Radius 1 around (0,0) with angle 0 and 4
// segments gives about (1,0), (0,1), (-1,0), (0,-1). The start is not repeated at the end.
std::vector<Vec2> DrawNode::circlePoints(const Vec2& center, float radius, float angle, unsigned int segments) const
{
    // At least three points are needed to enclose an area, and this also rules out a division by
    // zero below.
    segments = std::max(segments, 3u);
    std::vector<Vec2> points;
    points.reserve(segments);
    const float step = 2.0f * static_cast<float>(M_PI) / static_cast<float>(segments);
    for (unsigned int i = 0; i < segments; ++i) {
        float a = angle + step * static_cast<float>(i);
        points.emplace_back(center.x + radius * std::cos(a), center.y + radius * std::sin(a));
    }
    return points;
}

void DrawNode::drawCircle(const Vec2& center, float radius, float angle, unsigned int segments,
                          bool drawLineToCenter, const Color4F& color)
{
    Primitive p;
    p.kind = Kind::CIRCLE;
    p.points = circlePoints(center, radius, angle, segments);
    if (drawLineToCenter)
        p.points.push_back(center);
    p.borderColor = color;
    p.borderWidth = m_lineWidth;
    p.closed = true;
    add(std::move(p), 0);
    // The points may not reach the full extent of the circle. With radius 10, angle 0 and 3
    // segments, x runs only from -5 to 10, so the box is replaced by the true 20x20 one.
    m_primitives.back().bounds = Rect(center.x - radius, center.y - radius, 2 * radius, 2 * radius);
}

void DrawNode::drawSolidCircle(const Vec2& center, float radius, float angle, unsigned int segments,
                               const Color4F& color)
{
    Primitive p;
    p.kind = Kind::SOLID_CIRCLE;
    p.points = circlePoints(center, radius, angle, segments);
    p.fillColor = color;
    p.closed = true;
    add(std::move(p), 0);
    // Same replacement as in drawCircle(), so the box does not depend on the number of segments.
    m_primitives.back().bounds = Rect(center.x - radius, center.y - radius, 2 * radius, 2 * radius);
}

void DrawNode::clear()
{
    m_primitives.clear();
}

Rect DrawNode::getDrawBounds() const
{
    if (m_primitives.empty())
        return Rect::ZERO;
    // Starts from a real box, not Rect::ZERO, which could draw the origin into the union. Visiting
    // the first primitive again in the loop adds nothing.
    Rect bounds = m_primitives.front().bounds;
    for (const Primitive& p : m_primitives)
        bounds = bounds.unionWithRect(p.bounds);
    return bounds;
}

const char* DrawNode::kindName(Kind kind)
{
    switch (kind) {
    case Kind::DOT: return "dot";
    case Kind::POLYGON: return "polygon";
    case Kind::SEGMENT: return "segment";
    case Kind::LINE: return "line";
    case Kind::RECT: return "rect";
    case Kind::SOLID_RECT: return "solid-rect";
    case Kind::POLY: return "poly";
    case Kind::CIRCLE: return "circle";
    case Kind::SOLID_CIRCLE: return "solid-circle";
    case Kind::POINT: return "point";
    }
    // Reached only for a value outside the enum, as each listed kind returns above.
    return "?";
}

// A red point of size 4 at (10,20) prints "point (10,20) w=4 fill=(1,0,0,1) bounds=(8,18 4x4)".
std::string DrawNode::describe() const
{
    std::string text;
    char number[64];
    for (const Primitive& p : m_primitives) {
        text += kindName(p.kind);
        // Circles print only their point count, since the coordinates would make long lines.
        if (p.kind == Kind::CIRCLE || p.kind == Kind::SOLID_CIRCLE) {
            std::snprintf(number, sizeof(number), " %zu points", p.points.size());
            text += number;
        } else {
            for (const Vec2& v : p.points) {
                std::snprintf(number, sizeof(number), " (%g,%g)", v.x, v.y);
                text += number;
            }
        }
        if (p.borderWidth != 0) {
            // These two kinds store a radius in borderWidth, hence the different label.
            bool radius = p.kind == Kind::DOT || p.kind == Kind::SEGMENT;
            std::snprintf(number, sizeof(number), " %s=%g", radius ? "r" : "w", p.borderWidth);
            text += number;
        }
        // Alpha 0 is the default for a colour that was not set, so such colours are left out, as
        // is a fully transparent one given by the caller.
        if (p.fillColor.a != 0)
            text += " fill=" + colorText(p.fillColor);
        if (p.borderColor.a != 0)
            text += " border=" + colorText(p.borderColor);
        const Rect& b = p.bounds;
        // The longest piece of text here: for float values %g needs at most 12 characters, so 62
        // plus the terminator fit in the 64 bytes.
        std::snprintf(number, sizeof(number), " bounds=(%g,%g %gx%g)\n", b.origin.x, b.origin.y, b.size.width,
                      b.size.height);
        text += number;
    }
    return text;
}

void DrawNode::draw()
{
    // Nothing is rendered and the list is not consumed; the counter only shows how often the node
    // was drawn.
    ++m_drawCount;
}

} // namespace eng
