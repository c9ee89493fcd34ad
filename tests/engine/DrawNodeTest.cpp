#include <gtest/gtest.h>

#include "engine/2d/DrawNode.h"
#include "support/Host.h"
#include "support/Recorders.h"

using namespace eng;

namespace {

const Color4F kRed(1, 0, 0, 1);
const Color4F kBlue(0, 0, 1, 0.5f);

} // namespace

TEST(DrawNodeTest, EveryCallIsRecordedWithItsBounds)
{
    test::Host host;
    DrawNode* node = DrawNode::create();
    host.add(node);
    const Vec2 triangle[] = {{0, 0}, {40, 0}, {20, 30}};

    node->drawDot(Vec2(10, 20), 5, kRed);
    node->drawPolygon(triangle, 3, kBlue, 2, kRed);
    node->drawSolidPoly(triangle, 3, kRed);
    node->drawRect(Vec2(5, 5), Vec2(15, 25), kRed);
    node->drawSolidRect(Vec2(-10, -10), Vec2(0, 0), kBlue);
    node->drawLine(Vec2(0, 50), Vec2(100, 60), kRed);
    node->drawSegment(Vec2(0, 0), Vec2(10, 0), 3, kRed);
    node->drawCircle(Vec2(50, 50), 10, 0, 16, false, kRed);

    struct Expected {
        DrawNode::Kind kind;
        std::size_t points;
        Rect bounds;
    };
    const Expected expected[] = {
        {DrawNode::Kind::DOT, 1, Rect(5, 15, 10, 10)},
        {DrawNode::Kind::POLYGON, 3, Rect(-2, -2, 44, 34)},
        {DrawNode::Kind::POLYGON, 3, Rect(0, 0, 40, 30)},
        {DrawNode::Kind::RECT, 4, Rect(5, 5, 10, 20)},
        {DrawNode::Kind::SOLID_RECT, 4, Rect(-10, -10, 10, 10)},
        {DrawNode::Kind::LINE, 2, Rect(0, 50, 100, 10)},
        {DrawNode::Kind::SEGMENT, 2, Rect(-3, -3, 16, 6)},
        {DrawNode::Kind::CIRCLE, 16, Rect(40, 40, 20, 20)},
    };
    const auto& primitives = node->getPrimitives();
    ASSERT_EQ(primitives.size(), std::size(expected));
    for (std::size_t i = 0; i < primitives.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(primitives[i].kind, expected[i].kind);
        EXPECT_EQ(primitives[i].points.size(), expected[i].points);
        EXPECT_EQ(primitives[i].bounds, expected[i].bounds);
    }
    EXPECT_EQ(primitives[1].fillColor, kBlue);
    EXPECT_EQ(primitives[1].borderColor, kRed);
    EXPECT_FLOAT_EQ(primitives[1].borderWidth, 2);
    EXPECT_EQ(primitives[2].borderWidth, 0); // a solid polygon has no outline
    EXPECT_EQ(node->getDrawBounds(), Rect(-10, -10, 110, 70));

    host.step(1);
    EXPECT_EQ(node->getDrawCount(), 1);
    EXPECT_EQ(node->getContentSize(), Size()); // drawing does not size the node

    node->clear();
    EXPECT_EQ(node->getPrimitiveCount(), 0u);
    EXPECT_EQ(node->getDrawBounds(), Rect::ZERO);
    EXPECT_EQ(node->describe(), "");
}

TEST(DrawNodeTest, DescriptionListsThePrimitives)
{
    DrawNode* node = DrawNode::create();
    RefPtr<DrawNode> held(node);
    const Vec2 square[] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
    node->drawDot(Vec2(10, 20), 5, kRed);
    node->drawPolygon(square, 4, Color4F(0, 1, 0, 1), 1, kBlue);
    EXPECT_EQ(node->describe(),
              "dot (10,20) r=5 fill=(1,0,0,1) bounds=(5,15 10x10)\n"
              "polygon (0,0) (4,0) (4,4) (0,4) w=1 fill=(0,1,0,1) border=(0,0,1,0.5) bounds=(-1,-1 6x6)\n");
}

TEST(DrawNodeTest, PolygonsWithoutPointsAreIgnored)
{
    DrawNode* node = DrawNode::create();
    RefPtr<DrawNode> held(node);
    const Vec2 one[] = {{3, 3}};
    test::LogRecorder logs;
    node->drawPolygon(nullptr, 3, kRed, 0, kRed);
    node->drawPolygon(one, 0, kRed, 0, kRed);
    node->drawPolygon(one, -4, kRed, 0, kRed);
    node->drawSolidPoly(nullptr, 2, kRed);
    node->drawPoly(one, 0, true, kRed);
    EXPECT_EQ(node->getPrimitiveCount(), 0u);
    EXPECT_TRUE(logs.contains("DrawNode::drawPolygon: no points"));
    node->drawPolygon(one, 1, kRed, 0, kRed);
    EXPECT_EQ(node->getDrawBounds(), Rect(3, 3, 0, 0));
    node->drawCircle(Vec2(0, 0), 2, 0, 0, true, kRed); // at least a triangle, plus the centre
    EXPECT_EQ(node->getPrimitives().back().points.size(), 4u);
}
