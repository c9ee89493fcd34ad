/*
 * Declares the small value types for 2D geometry, colour, blending and affine transforms. They are
 * copied freely and own no resources. Rect is built from Vec2 and Size, and AffineTransform maps
 * all three. The colour types convert among each other through constructors, explicit where only
 * one colour is passed. Equality is exact throughout, so computed floats may need
 * Vec2::fuzzyEquals or a tolerance of the caller's own.
 */
#pragma once

#include <cstdint>
#include <string>

namespace eng {

struct Vec2 {
    float x = 0, y = 0;

    // The constexpr constructors let the named constants be initialised at compile time, so static
    // initialisers in other files can read them whatever the order.
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    Vec2 operator-() const { return {-x, -y}; }
    Vec2 operator*(float s) const { return {x * s, y * s}; }
    // The divisor is not checked: 0 gives infinities or NaN.
    Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(const Vec2& o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(const Vec2& o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    bool operator!=(const Vec2& o) const { return !(*this == o); }

    float length() const;
    // Skips the square root; enough for comparing lengths, as long as the other side is squared
    // too.
    float lengthSquared() const { return x * x + y * y; }
    float distance(const Vec2& o) const { return (*this - o).length(); }
    float dot(const Vec2& o) const { return x * o.x + y * o.y; }
    // Positive when o lies counter-clockwise of this vector, 0 when they are parallel: (1,0) with
    // (0,1) gives 1.
    float cross(const Vec2& o) const { return x * o.y - y * o.x; }
    void normalize();
    // Works on a copy; a zero vector comes back as zero, so the result is not always of length 1.
    Vec2 getNormalized() const;
    // Angle of this vector in radians, from the x axis.
    float getAngle() const;
    // Signed angle between this vector and another, in radians.
    float getAngle(const Vec2& o) const;
    // Rotated counter-clockwise by the angle (radians) around the pivot.
    Vec2 rotateByAngle(const Vec2& pivot, float angle) const;
    // The variance applies to x and y separately and is inclusive, so the accepted area is a
    // square, not a circle.
    bool fuzzyEquals(const Vec2& o, float variance) const;

    // The anchor constants are fractions of a size, from (0,0) at the bottom left to (1,1) at the
    // top right.
    static const Vec2 ZERO;
    static const Vec2 ANCHOR_MIDDLE;
    static const Vec2 ANCHOR_BOTTOM_LEFT;
    static const Vec2 ANCHOR_TOP_LEFT;
    static const Vec2 ANCHOR_BOTTOM_RIGHT;
    static const Vec2 ANCHOR_TOP_RIGHT;
    static const Vec2 ANCHOR_MIDDLE_LEFT;
    static const Vec2 ANCHOR_MIDDLE_RIGHT;
    static const Vec2 ANCHOR_MIDDLE_TOP;
    static const Vec2 ANCHOR_MIDDLE_BOTTOM;
};

// Lets the scalar stand on the left as well.
inline Vec2 operator*(float s, const Vec2& v) { return v * s; }

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    bool operator==(const Vec3& o) const { return x == o.x && y == o.y && z == o.z; }
    float length() const;
};

// Values are stored as given; a negative width or height is not rejected.
struct Size {
    float width = 0, height = 0;
    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    Size operator*(float s) const { return {width * s, height * s}; }
    Size operator/(float s) const { return {width / s, height / s}; }
    Size operator+(const Size& o) const { return {width + o.width, height + o.height}; }
    Size operator-(const Size& o) const { return {width - o.width, height - o.height}; }
    bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    bool operator!=(const Size& o) const { return !(*this == o); }
    bool equals(const Size& o) const { return *this == o; }
    static const Size ZERO;
};

// The origin is the minimum corner and the maximum edges are derived from the size. The tests rely
// on sizes not being negative: with width -2 the maximum lies below the minimum and containsPoint
// accepts nothing.
struct Rect {
    Vec2 origin;
    Size size;
    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}
    bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
    bool operator!=(const Rect& o) const { return !(*this == o); }
    bool equals(const Rect& o) const { return *this == o; }

    float getMinX() const { return origin.x; }
    float getMidX() const { return origin.x + size.width / 2; }
    float getMaxX() const { return origin.x + size.width; }
    float getMinY() const { return origin.y; }
    float getMidY() const { return origin.y + size.height / 2; }
    float getMaxY() const { return origin.y + size.height; }
    // Edges are inside.
    bool containsPoint(const Vec2& p) const;
    // Touching edges count as an intersection.
    bool intersectsRect(const Rect& o) const;
    // Smallest rectangle that covers both, including any gap between them.
    Rect unionWithRect(const Rect& o) const;
    static const Rect ZERO;
};

// Declared early because the colour constructors below refer to types defined after them.
struct Color4B;
struct Color4F;

struct Color3B {
    // A default colour is white, not black.
    uint8_t r = 255, g = 255, b = 255;
    constexpr Color3B() = default;
    constexpr Color3B(uint8_t r_, uint8_t g_, uint8_t b_) : r(r_), g(g_), b(b_) {}
    // Explicit because the alpha is dropped.
    explicit Color3B(const Color4B& c);
    bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const Color3B& o) const { return !(*this == o); }
    static const Color3B WHITE, BLACK, RED, GREEN, BLUE, YELLOW, GRAY, ORANGE, MAGENTA;
};

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr Color4B() = default;
    constexpr Color4B(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    Color4B(const Color3B& c, uint8_t a_) : r(c.r), g(c.g), b(c.b), a(a_) {}
    // Explicit because precision is lost: channels are clamped to 0..1 and rounded to the nearest
    // of 256 steps.
    explicit Color4B(const Color4F& c);
    bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const Color4B& o) const { return !(*this == o); }
    static const Color4B WHITE, BLACK, RED, GREEN, BLUE, YELLOW, GRAY, ORANGE, MAGENTA;
};

struct Color4F {
    // Channels are not clamped here, so values above 1 survive until a conversion to Color4B.
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color4F() = default;
    constexpr Color4F(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
    explicit Color4F(const Color4B& c);
    // Bytes are divided by 255, so 255 becomes exactly 1; the alpha is already a float and is
    // taken as it is.
    explicit Color4F(const Color3B& c, float a_ = 1);
    bool operator==(const Color4F& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    static const Color4F WHITE, BLACK, RED, GREEN, BLUE;
};

// GL blend factors.
namespace gl {
// The numbers are those of OpenGL's own blend factor constants and must stay equal to them.
constexpr unsigned int ZERO = 0;
constexpr unsigned int ONE = 1;
constexpr unsigned int SRC_COLOR = 768;
constexpr unsigned int ONE_MINUS_SRC_COLOR = 769;
constexpr unsigned int SRC_ALPHA = 770;
constexpr unsigned int ONE_MINUS_SRC_ALPHA = 771;
constexpr unsigned int DST_ALPHA = 772;
constexpr unsigned int ONE_MINUS_DST_ALPHA = 773;
constexpr unsigned int DST_COLOR = 774;
}

// Factors for the incoming colour (src) and the colour already in the target (dst). The default
// pair is the same as ALPHA_PREMULTIPLIED.
struct BlendFunc {
    unsigned int src = gl::ONE;
    unsigned int dst = gl::ONE_MINUS_SRC_ALPHA;
    bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
    bool operator!=(const BlendFunc& o) const { return !(*this == o); }
    static const BlendFunc DISABLE;             // ONE, ZERO
    static const BlendFunc ALPHA_PREMULTIPLIED; // ONE, ONE_MINUS_SRC_ALPHA
    static const BlendFunc ALPHA_NON_PREMULTIPLIED; // SRC_ALPHA, ONE_MINUS_SRC_ALPHA
    static const BlendFunc ADDITIVE;            // SRC_ALPHA, ONE
    static const BlendFunc MULTIPLY;            // DST_COLOR, ONE_MINUS_SRC_ALPHA
    static const BlendFunc SCREEN;              // ONE, ONE_MINUS_SRC_COLOR
};

// 2D affine transform: x' = a x + c y + tx, y' = b x + d y + ty.
struct AffineTransform {
    // Starts as identity; the builders depend on this and set only the fields their step needs.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Size transformed without translation.
    Size applySize(const Size& s) const { return {a * s.width + c * s.height, b * s.width + d * s.height}; }
    // Bounding box of the four mapped corners, so mapping a rectangle by a rotation and then back
    // can enlarge it.
    Rect applyRect(const Rect& r) const;
    // this applied after t: (this * t)(p) = this(t(p)). Inline: the frame visit concatenates.
    AffineTransform concat(const AffineTransform& t) const
    {
        // Order matters. With this a scale by 2 and t a move by 3, tx = 2 * 3 + 0 = 6; the other
        // way round it is 1 * 0 + 3 = 3. The result goes into a fresh r because later lines still
        // read the old fields.
        AffineTransform r;
        r.a = a * t.a + c * t.b;
        r.b = b * t.a + d * t.b;
        r.c = a * t.c + c * t.d;
        r.d = b * t.c + d * t.d;
        r.tx = a * t.tx + c * t.ty + tx;
        r.ty = b * t.tx + d * t.ty + ty;
        return r;
    }
    // Gives IDENTITY when the determinant is exactly 0.
    AffineTransform invert() const;
    // Each of these three returns a new transform whose added step acts on the point first.
    // IDENTITY.translate(10, 0).scale(2, 2) takes (1,0) to (2,0) and then to (12,0).
    AffineTransform translate(float x, float y) const;
    // A positive angle turns counter-clockwise with y up.
    AffineTransform rotate(float radians) const;
    AffineTransform scale(float sx, float sy) const;
    bool operator==(const AffineTransform& o) const
    {
        return a == o.a && b == o.b && c == o.c && d == o.d && tx == o.tx && ty == o.ty;
    }
    static const AffineTransform IDENTITY;
};

// Parsers for "{x,y}", "{w,h}" and "{{x,y},{w,h}}"; malformed text gives zero values.
Vec2 PointFromString(const std::string& text);
Size SizeFromString(const std::string& text);
// Numbers are read in the order x, y, width, height; the nesting of the braces is not checked, so
// "1 2 3 4" parses too.
Rect RectFromString(const std::string& text);

float degreesToRadians(float degrees);
float radiansToDegrees(float radians);

} // namespace eng
