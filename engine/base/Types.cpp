/*
 * Implements the geometry, colour and transform values declared in the header, along with their
 * shared constants and text parsers. The work is plain arithmetic on values: apart from normalize,
 * which changes its vector in place, the methods return new results. The transform builders all go
 * through concat, which fixes the order in which steps act on a point. The three string parsers
 * share one number reader and fall back to the zero constant when it finds too few numbers.
 */
#include "engine/base/Types.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace eng {

const Vec2 Vec2::ZERO(0, 0);
// Anchors are fractions of a size with y growing upward, so top is 1 and bottom is 0.
const Vec2 Vec2::ANCHOR_MIDDLE(0.5f, 0.5f);
const Vec2 Vec2::ANCHOR_BOTTOM_LEFT(0, 0);
const Vec2 Vec2::ANCHOR_TOP_LEFT(0, 1);
const Vec2 Vec2::ANCHOR_BOTTOM_RIGHT(1, 0);
const Vec2 Vec2::ANCHOR_TOP_RIGHT(1, 1);
const Vec2 Vec2::ANCHOR_MIDDLE_LEFT(0, 0.5f);
const Vec2 Vec2::ANCHOR_MIDDLE_RIGHT(1, 0.5f);
const Vec2 Vec2::ANCHOR_MIDDLE_TOP(0.5f, 1);
const Vec2 Vec2::ANCHOR_MIDDLE_BOTTOM(0.5f, 0);
const Size Size::ZERO(0, 0);
const Rect Rect::ZERO(0, 0, 0, 0);

const Color3B Color3B::WHITE(255, 255, 255);
const Color3B Color3B::BLACK(0, 0, 0);
const Color3B Color3B::RED(255, 0, 0);
const Color3B Color3B::GREEN(0, 255, 0);
const Color3B Color3B::BLUE(0, 0, 255);
const Color3B Color3B::YELLOW(255, 255, 0);
const Color3B Color3B::GRAY(166, 166, 166);
const Color3B Color3B::ORANGE(255, 127, 0);
const Color3B Color3B::MAGENTA(255, 0, 255);
const Color4B Color4B::WHITE(255, 255, 255, 255);
const Color4B Color4B::BLACK(0, 0, 0, 255);
const Color4B Color4B::RED(255, 0, 0, 255);
const Color4B Color4B::GREEN(0, 255, 0, 255);
const Color4B Color4B::BLUE(0, 0, 255, 255);
const Color4B Color4B::YELLOW(255, 255, 0, 255);
const Color4B Color4B::GRAY(166, 166, 166, 255);
const Color4B Color4B::ORANGE(255, 127, 0, 255);
const Color4B Color4B::MAGENTA(255, 0, 255, 255);
const Color4F Color4F::WHITE(1, 1, 1, 1);
const Color4F Color4F::BLACK(0, 0, 0, 1);
const Color4F Color4F::RED(1, 0, 0, 1);
const Color4F Color4F::GREEN(0, 1, 0, 1);
const Color4F Color4F::BLUE(0, 0, 1, 1);

const BlendFunc BlendFunc::DISABLE{gl::ONE, gl::ZERO};
// The colour already carries its alpha, so the source is taken whole; the non-premultiplied mode
// below multiplies by alpha while blending instead.
const BlendFunc BlendFunc::ALPHA_PREMULTIPLIED{gl::ONE, gl::ONE_MINUS_SRC_ALPHA};
const BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED{gl::SRC_ALPHA, gl::ONE_MINUS_SRC_ALPHA};
const BlendFunc BlendFunc::ADDITIVE{gl::SRC_ALPHA, gl::ONE};
const BlendFunc BlendFunc::MULTIPLY{gl::DST_COLOR, gl::ONE_MINUS_SRC_ALPHA};
const BlendFunc BlendFunc::SCREEN{gl::ONE, gl::ONE_MINUS_SRC_COLOR};

const AffineTransform AffineTransform::IDENTITY{};

float Vec2::length() const { return std::sqrt(x * x + y * y); }

void Vec2::normalize()
{
    float len = length();
    // A zero vector has no direction and stays zero rather than being divided by 0.
    if (len > 0) {
        x /= len;
        y /= len;
    }
}

Vec2 Vec2::getNormalized() const
{
    Vec2 v = *this;
    v.normalize();
    return v;
}

float Vec2::getAngle() const { return std::atan2(y, x); }

float Vec2::getAngle(const Vec2& o) const
{
    Vec2 a = getNormalized(), b = o.getNormalized();
    // Cross and dot of unit vectors are the sine and cosine of the turn from this to o. From (1,0)
    // to (0,1) that is atan2(1, 0), a positive quarter turn; swapping the two flips the sign.
    float angle = std::atan2(a.cross(b), a.dot(b));
    // Rounding can leave a tiny angle between parallel vectors; it is snapped to exactly 0.
    return std::fabs(angle) < 1e-7f ? 0.0f : angle;
}

Vec2 Vec2::rotateByAngle(const Vec2& pivot, float angle) const
{
    float c = std::cos(angle), s = std::sin(angle);
    Vec2 d = *this - pivot;
    // With pivot (1,1) and a quarter turn, (2,1) has the offset (1,0), which turns to (0,1) and
    // lands on (1,2).
    return pivot + Vec2(d.x * c - d.y * s, d.x * s + d.y * c);
}

bool Vec2::fuzzyEquals(const Vec2& o, float variance) const
{
    return std::fabs(x - o.x) <= variance && std::fabs(y - o.y) <= variance;
}

float Vec3::length() const { return std::sqrt(x * x + y * y + z * z); }

bool Rect::containsPoint(const Vec2& p) const
{
    return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
}

bool Rect::intersectsRect(const Rect& o) const
{
    // Strict comparisons, so rectangles that only share an edge or a corner still intersect.
    return !(getMaxX() < o.getMinX() || o.getMaxX() < getMinX() || getMaxY() < o.getMinY() ||
             o.getMaxY() < getMinY());
}

Rect Rect::unionWithRect(const Rect& o) const
{
    // An empty rectangle still counts by its position: a union with Rect::ZERO stretches to the
    // origin.
    float minX = std::min(getMinX(), o.getMinX()), minY = std::min(getMinY(), o.getMinY());
    float maxX = std::max(getMaxX(), o.getMaxX()), maxY = std::max(getMaxY(), o.getMaxY());
    return {minX, minY, maxX - minX, maxY - minY};
}

Color3B::Color3B(const Color4B& c) : r(c.r), g(c.g), b(c.b) {}

static uint8_t toByte(float v)
{
    // Clamping first keeps the cast in range. 0.5 becomes 127.5 and rounds to 128.
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

Color4B::Color4B(const Color4F& c) : r(toByte(c.r)), g(toByte(c.g)), b(toByte(c.b)), a(toByte(c.a)) {}
Color4F::Color4F(const Color4B& c) : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}
Color4F::Color4F(const Color3B& c, float a_) : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(a_) {}

Rect AffineTransform::applyRect(const Rect& r) const
{
    // Under rotation or a negative scale any corner can become an extreme, so all four are mapped.
    // The result is their axis-aligned bounding box, which can be larger than the turned shape.
    Vec2 p[4] = {apply({r.getMinX(), r.getMinY()}), apply({r.getMaxX(), r.getMinY()}),
                 apply({r.getMinX(), r.getMaxY()}), apply({r.getMaxX(), r.getMaxY()})};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

AffineTransform AffineTransform::invert() const
{
    float det = a * d - b * c;
    // A transform that flattens the plane, such as a scale by 0, cannot be undone; identity comes
    // back instead of a division by 0.
    if (det == 0)
        return IDENTITY;
    float k = 1.0f / det;
    AffineTransform r;
    r.a = k * d;
    r.b = -k * b;
    r.c = -k * c;
    r.d = k * a;
    // The offset is undone through the inverted matrix: scale 2 with tx 10 gives k = 0.25 and tx =
    // 0.25 * (0 - 2 * 10) = -5.
    r.tx = k * (c * ty - d * tx);
    r.ty = k * (b * tx - a * ty);
    return r;
}

AffineTransform AffineTransform::translate(float x, float y) const
{
    AffineTransform t;
    t.tx = x;
    t.ty = y;
    // The offset acts before this transform and is therefore scaled and turned by it: on a scale
    // of 2, translate(3, 0) yields tx = 6.
    return concat(t);
}

AffineTransform AffineTransform::rotate(float radians) const
{
    AffineTransform t;
    float s = std::sin(radians), co = std::cos(radians);
    t.a = co;
    t.b = s;
    t.c = -s;
    t.d = co;
    return concat(t);
}

AffineTransform AffineTransform::scale(float sx, float sy) const
{
    AffineTransform t;
    t.a = sx;
    t.d = sy;
    return concat(t);
}

namespace {

// Reads the numbers of a brace text in order, ignoring braces, commas and spaces.
int readNumbers(const std::string& text, float* out, int max)
{
    int count = 0;
    const char* p = text.c_str();
    // Stops as soon as max numbers are read, so text after them is not looked at.
    while (*p && count < max) {
        if (*p == '{' || *p == '}' || *p == ',' || *p == ' ' || *p == '\t') {
            ++p;
            continue;
        }
        char* end = nullptr;
        float v = std::strtof(p, &end);
        // Nothing was consumed, so this is not a number. Leaving here also keeps the loop from
        // standing still on the same character.
        if (end == p)
            return -1;
        out[count++] = v;
        p = end;
    }
    return count;
}

} // namespace

Vec2 PointFromString(const std::string& text)
{
    float v[2];
    // A partial result is dropped: "{5}" reads one number and gives ZERO, not (5, 0).
    return readNumbers(text, v, 2) == 2 ? Vec2(v[0], v[1]) : Vec2::ZERO;
}

Size SizeFromString(const std::string& text)
{
    float v[2];
    return readNumbers(text, v, 2) == 2 ? Size(v[0], v[1]) : Size::ZERO;
}

Rect RectFromString(const std::string& text)
{
    float v[4];
    return readNumbers(text, v, 4) == 4 ? Rect(v[0], v[1], v[2], v[3]) : Rect::ZERO;
}

float degreesToRadians(float degrees) { return degrees * 0.01745329252f; }
float radiansToDegrees(float radians) { return radians * 57.29577951f; }

} // namespace eng
