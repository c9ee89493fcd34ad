#pragma once

#include <string>
#include <vector>

#include "engine/2d/Node.h"

namespace eng {

// Records drawing calls instead of drawing them. Each call becomes one primitive with its
// points, colours and bounding box (node space); clear() forgets them.
class DrawNode : public Node {
public:
    enum class Kind { DOT, POLYGON, SEGMENT, LINE, RECT, SOLID_RECT, POLY, CIRCLE, SOLID_CIRCLE, POINT };

    struct Primitive {
        Kind kind = Kind::DOT;
        std::vector<Vec2> points;
        Color4F fillColor{0, 0, 0, 0};
        Color4F borderColor{0, 0, 0, 0};
        float borderWidth = 0; // outline width, or the radius of dots, segments and circles
        bool closed = false;
        Rect bounds;
    };

    static DrawNode* create();
    bool init() override;

    void drawDot(const Vec2& position, float radius, const Color4F& color);
    void drawPoint(const Vec2& position, float pointSize, const Color4F& color);
    // Filled polygon with an optional outline (borderWidth 0 draws none).
    void drawPolygon(const Vec2* points, int count, const Color4F& fillColor, float borderWidth,
                     const Color4F& borderColor);
    void drawSolidPoly(const Vec2* points, unsigned int count, const Color4F& color);
    // Outline through the points.
    void drawPoly(const Vec2* points, unsigned int count, bool closePolygon, const Color4F& color);
    // Outline of the axis-aligned rectangle between two corners.
    void drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void drawRect(const Vec2& p1, const Vec2& p2, const Vec2& p3, const Vec2& p4, const Color4F& color);
    void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    // One-pixel line.
    void drawLine(const Vec2& origin, const Vec2& destination, const Color4F& color);
    // Line with round ends of the given radius.
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    // Circle outline approximated by `segments` points (at least 3).
    void drawCircle(const Vec2& center, float radius, float angle, unsigned int segments, bool drawLineToCenter,
                    const Color4F& color);
    void drawSolidCircle(const Vec2& center, float radius, float angle, unsigned int segments,
                         const Color4F& color);
    // Forgets every primitive.
    void clear();

    const std::vector<Primitive>& getPrimitives() const { return m_primitives; }
    std::size_t getPrimitiveCount() const { return m_primitives.size(); }
    // Union of the primitives' bounds; Rect::ZERO when nothing is recorded.
    Rect getDrawBounds() const;
    // One line per primitive, e.g. "dot (10,20) r=5 fill=(1,0,0,1) bounds=(5,15 10x10)".
    std::string describe() const;
    static const char* kindName(Kind kind);

    void setBlendFunc(const BlendFunc& blend) { m_blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return m_blendFunc; }
    void setLineWidth(float width) { m_lineWidth = width; }
    float getLineWidth() const { return m_lineWidth; }

    int getDrawCount() const { return m_drawCount; }
    void draw() override;

private:
    void add(Primitive primitive, float inflate);
    std::vector<Vec2> circlePoints(const Vec2& center, float radius, float angle, unsigned int segments) const;

    std::vector<Primitive> m_primitives;
    BlendFunc m_blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
    float m_lineWidth = 1;
    int m_drawCount = 0;
};

} // namespace eng
