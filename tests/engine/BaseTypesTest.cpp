/*
 * Checks that containers take one reference for each entry they hold and give it back, that the
 * brace-text parsers fall back to zero values on malformed text, and that a transform's inverse
 * undoes it.
 */
#include <gtest/gtest.h>

#include "engine/base/Map.h"
#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/base/Vector.h"

using namespace eng;

namespace {
struct Counted : Ref {
    static Counted* make() { return new Counted(); }
};
} // namespace

TEST(RefContainers, VectorAndMapRetainWhatTheyHold)
{
    long before = Ref::liveCount();
    Counted* a = Counted::make();
    {
        Vector<Counted*> v;
        v.pushBack(a);
        Vector<Counted*> copy = v;
        EXPECT_EQ(a->getReferenceCount(), 3u);
        Map<int, Counted*> m;
        m.insert(1, a);
        m.insert(1, a);
        // Inserting the same pair twice must leave one map reference, not two: 1 from make(), 2
        // from the vectors, 1 from the map.
        EXPECT_EQ(a->getReferenceCount(), 4u);
    }
    EXPECT_EQ(a->getReferenceCount(), 1u);
    a->release();
    EXPECT_EQ(Ref::liveCount(), before);
}

TEST(Geometry, BraceTextParsers)
{
    EXPECT_EQ(PointFromString("{3,-4.5}"), Vec2(3, -4.5f));
    EXPECT_EQ(SizeFromString("{ 10 , 20 }"), Size(10, 20));
    EXPECT_EQ(RectFromString("{{1,2},{3,4}}"), Rect(1, 2, 3, 4));
    // One incomplete inner pair voids the whole rectangle; the valid origin {1,2} is not kept.
    EXPECT_EQ(RectFromString("{{1,2},{3}}"), Rect::ZERO);
    EXPECT_EQ(PointFromString("{a,b}"), Vec2::ZERO);
}

TEST(Geometry, TransformInverseRoundTrips)
{
    AffineTransform t = AffineTransform::IDENTITY.translate(10, 5).rotate(0.5f).scale(2, -3);
    Vec2 p(7, -2);
    Vec2 back = t.invert().apply(t.apply(p));
    EXPECT_NEAR(back.x, p.x, 1e-4);
    EXPECT_NEAR(back.y, p.y, 1e-4);
    // The far edges count as inside.
    EXPECT_TRUE(Rect(0, 0, 10, 10).containsPoint({10, 10}));
    EXPECT_FALSE(Rect(0, 0, 10, 10).containsPoint({10.01f, 5}));
}
