/*
 * Pins down how Value converts, compares, copies and moves, and how Data and StringObject hold
 * bytes and text. The conversions are driven by a table that reads each value back as every scalar
 * type and as text. The container tests look at ownership: copies are independent, moved-from
 * objects are null, and a request for the wrong container yields an empty one without changing the
 * value. The last two tests follow raw buffers and reference counts from creation to release.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>

#include "engine/base/Data.h"
#include "engine/base/StringObject.h"
#include "engine/base/Value.h"

using namespace eng;

namespace {

// One value with its expected readings. There is no column for float or byte, since the loop
// derives those from asDouble and asInt.
struct ConversionCase {
    const char* name;
    Value value;
    int asInt;
    unsigned int asUnsigned;
    double asDouble;
    bool asBool;
    std::string asString;
};

} // namespace

TEST(ValueConversions, ScalarsAndTextConvertTheUsualWay)
{
    // Text is read from its leading number. "2.5e2px" is 250 as a double but 2 as an int, because
    // integer parsing stops at the dot. Numbers too large for the target are clamped (1e20 gives
    // INT_MAX and UINT_MAX), while negative ones wrap when read as unsigned. Text is true for
    // "true" in either case shown or for a nonzero leading number. "information" and "0x10" guard
    // against a plain strtod, which would take them as infinity and 16.
    const ConversionCase cases[] = {
        {"null", Value(), 0, 0u, 0.0, false, ""},
        {"byte", Value(static_cast<unsigned char>(200)), 200, 200u, 200.0, true, "200"},
        {"negative int", Value(-7), -7, static_cast<unsigned int>(-7), -7.0, true, "-7"},
        {"zero int", Value(0), 0, 0u, 0.0, false, "0"},
        {"large unsigned", Value(4000000000u), static_cast<int>(4000000000u), 4000000000u, 4e9, true, "4000000000"},
        {"float", Value(1.5f), 1, 1u, 1.5, true, "1.5"},
        {"float tenth", Value(0.1f), 0, 0u, static_cast<double>(0.1f), true, "0.1"},
        {"whole double", Value(2.0), 2, 2u, 2.0, true, "2"},
        {"negative double", Value(-2.5), -2, static_cast<unsigned int>(-2), -2.5, true, "-2.5"},
        {"huge double", Value(1e20), INT_MAX, UINT_MAX, 1e20, true, "1e+20"},
        {"true", Value(true), 1, 1u, 1.0, true, "true"},
        {"false", Value(false), 0, 0u, 0.0, false, "false"},
        {"leading digits", Value("12abc"), 12, 12u, 12.0, true, "12abc"},
        {"no digits", Value("abc"), 0, 0u, 0.0, false, "abc"},
        {"empty text", Value(""), 0, 0u, 0.0, false, ""},
        {"spaces then number", Value("  42"), 42, 42u, 42.0, true, "  42"},
        {"negative real text", Value("-3.75"), -3, static_cast<unsigned int>(-3), -3.75, true, "-3.75"},
        {"text true", Value("true"), 0, 0u, 0.0, true, "true"},
        {"text TRUE", Value("TRUE"), 0, 0u, 0.0, true, "TRUE"},
        {"text one", Value("1"), 1, 1u, 1.0, true, "1"},
        {"text zero", Value("0"), 0, 0u, 0.0, false, "0"},
        {"text false", Value("false"), 0, 0u, 0.0, false, "false"},
        {"text overflow", Value("99999999999"), INT_MAX, UINT_MAX, 99999999999.0, true, "99999999999"},
        {"text inf is no number", Value("information"), 0, 0u, 0.0, false, "information"},
        {"text hex is no number", Value("0x10"), 0, 0u, 0.0, false, "0x10"},
        {"text exponent", Value("2.5e2px"), 2, 2u, 250.0, true, "2.5e2px"},
        {"text dangling exponent", Value(".5e"), 0, 0u, 0.5, true, ".5e"},
        {"vector", Value(ValueVector{Value(1)}), 0, 0u, 0.0, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.value.asInt(), c.asInt);
        EXPECT_EQ(c.value.asUnsignedInt(), c.asUnsigned);
        EXPECT_DOUBLE_EQ(c.value.asDouble(), c.asDouble);
        // Narrowed from the double column, so 99999999999.0 is compared as its nearest float.
        EXPECT_FLOAT_EQ(c.value.asFloat(), static_cast<float>(c.asDouble));
        EXPECT_EQ(c.value.asBool(), c.asBool);
        EXPECT_EQ(c.value.asString(), c.asString);
        // Only the low eight bits survive: 200 stays 200, but -7 becomes 249.
        EXPECT_EQ(c.value.asByte(), static_cast<unsigned char>(c.asInt));
    }
}

TEST(ValueConversions, NumbersToTextRoundTripExactly)
{
    // Compared with exact equality below, so the text must carry enough digits to rebuild the same
    // double; 1.0 / 3.0 printed with six digits would come back as another number.
    const double doubles[] = {0.1, 1.0 / 3.0, 123456.789, -1e-7, 2.5e300};
    for (double d : doubles)
        EXPECT_EQ(Value(Value(d).asString()).asDouble(), d) << Value(d).asString();
    // Floats need their own check because they print from float precision, as 0.1f gives "0.1" and
    // not the longer digits of its double value. 16777216 is 2 to the 24th, where floats stop
    // holding every whole number.
    const float floats[] = {0.1f, 1.0f / 3.0f, 16777216.0f, -0.0625f};
    for (float f : floats)
        EXPECT_EQ(Value(Value(f).asString()).asFloat(), f) << Value(f).asString();
    EXPECT_EQ(Value(100.0).asString(), "100");
    EXPECT_EQ(Value(INT_MIN).asString(), "-2147483648");
}

TEST(ValueTypes, TypeNullAndClear)
{
    EXPECT_TRUE(Value().isNull());
    EXPECT_TRUE(Value::Null.isNull());
    EXPECT_EQ(Value(1).getType(), Value::Type::INTEGER);
    EXPECT_EQ(Value(1u).getType(), Value::Type::UNSIGNED);
    EXPECT_EQ(Value(1.0f).getType(), Value::Type::FLOAT);
    EXPECT_EQ(Value(1.0).getType(), Value::Type::DOUBLE);
    EXPECT_EQ(Value(std::string("x")).getType(), Value::Type::STRING);
    EXPECT_EQ(Value(ValueMap()).getType(), Value::Type::MAP);
    EXPECT_EQ(Value(ValueMapIntKey()).getType(), Value::Type::INT_KEY_MAP);

    Value v(ValueVector{Value(1), Value("two")});
    v.clear();
    EXPECT_TRUE(v.isNull());
    // The old two elements must not show through: a cleared value answers like any other value
    // that holds no vector.
    EXPECT_TRUE(v.asValueVector().empty());
    // Assignment replaces the type along with the content, first from null to an integer and then
    // to a string.
    v = 5;
    EXPECT_EQ(v.getType(), Value::Type::INTEGER);
    v = "text";
    EXPECT_EQ(v.getType(), Value::Type::STRING);
}

TEST(ValueEquality, ComparesTypeAndContent)
{
    EXPECT_EQ(Value(), Value());
    EXPECT_EQ(Value(3), Value(3));
    EXPECT_NE(Value(3), Value(4));
    // Equal numbers of different types are different values; nothing is converted before
    // comparing.
    EXPECT_NE(Value(1), Value(1.0));
    EXPECT_NE(Value(1), Value(true));
    EXPECT_NE(Value("1"), Value(1));
    EXPECT_EQ(Value(0.5f), Value(0.5f));

    ValueMap inner{{"k", Value(ValueVector{Value(1), Value("x")})}};
    ValueMap same = inner;
    EXPECT_EQ(Value(inner), Value(same));
    // The edit goes through two levels of nesting, so it also shows that copying the map copied
    // the vector inside it: otherwise inner would change too and the two would still be equal.
    same["k"].asValueVector()[1] = "y";
    EXPECT_NE(Value(inner), Value(same));

    ValueMapIntKey a{{1, Value("a")}};
    ValueMapIntKey b{{1, Value("a")}};
    EXPECT_EQ(Value(a), Value(b));
    // A key that holds null still counts as an entry, so the maps differ by size.
    b[2] = Value();
    EXPECT_NE(Value(a), Value(b));
}

TEST(ValueContainers, CopiesAreDeepAndMovesEmptyTheSource)
{
    Value original(ValueMap{{"list", Value(ValueVector{Value(1)})}});
    Value copy = original;
    // Reaches through the map into its vector and changes it in place; the accessors of a
    // non-const value return references to what is stored.
    copy.asValueMap()["list"].asValueVector().push_back(Value(2));
    EXPECT_EQ(original.asValueMap().at("list").asValueVector().size(), 1u);
    EXPECT_EQ(copy.asValueMap().at("list").asValueVector().size(), 2u);

    Value moved = std::move(copy);
    EXPECT_TRUE(copy.isNull()); // NOLINT: moved-from state is defined
    EXPECT_EQ(moved.asValueMap().at("list").asValueVector().size(), 2u);
}

TEST(ValueContainers, WrongContainerGivesEmptyOneAndLeavesValueAlone)
{
    Value map(ValueMap{{"a", Value(1)}});
    EXPECT_TRUE(map.asValueVector().empty());
    map.asValueVector().push_back(Value(9)); // scratch container, not stored
    // The 9 pushed above must be gone by this call, so the scratch container does not carry
    // entries from one use to the next.
    EXPECT_TRUE(map.asValueVector().empty());
    EXPECT_TRUE(map.asIntKeyMap().empty());
    EXPECT_EQ(map.getType(), Value::Type::MAP);
    EXPECT_EQ(map.asValueMap().size(), 1u);

    const Value text("x");
    EXPECT_TRUE(text.asValueMap().empty());
}

TEST(ValueContainers, AssigningAPartOfItselfIsSafe)
{
    Value v(ValueVector{Value(ValueMap{{"deep", Value("kept")}}), Value(2)});
    // The right side lives inside the vector that this assignment replaces. The new content has to
    // be secured before the old is destroyed, or the copy would read a dead element.
    v = v.asValueVector()[0];
    ASSERT_EQ(v.getType(), Value::Type::MAP);
    EXPECT_EQ(v.asValueMap().at("deep").asString(), "kept");

    v = v.asValueMap().at("deep").asString();
    EXPECT_EQ(v.asString(), "kept");
    // Assigning a value to itself must keep its content, which clearing the target first would
    // lose.
    Value& same = v;
    v = same;
    EXPECT_EQ(v.asString(), "kept");
}

TEST(ValueData, CopyTakeAndClear)
{
    // The zero in second place catches code that treats the bytes as a C string, which would stop
    // after one byte.
    const unsigned char bytes[] = {1, 0, 2, 255};
    Data data;
    EXPECT_TRUE(data.isNull());
    data.copy(bytes, sizeof bytes);
    EXPECT_FALSE(data.isNull());
    EXPECT_EQ(data.getSize(), 4);
    EXPECT_EQ(std::memcmp(data.getBytes(), bytes, 4), 0);
    // The explicit length is needed for the same reason: without it the expected string would end
    // at the embedded zero.
    EXPECT_EQ(data.toString(), std::string("\x01\x00\x02\xff", 4));

    Data copy = data;
    EXPECT_NE(copy.getBytes(), data.getBytes());
    EXPECT_EQ(copy, data);

    ssize_t size = 0;
    // The buffer now belongs to the caller and the object is left null, so between this call and
    // fastSet only the local pointer keeps track of it.
    unsigned char* taken = copy.takeBuffer(&size);
    EXPECT_EQ(size, 4);
    EXPECT_TRUE(copy.isNull());
    EXPECT_EQ(copy.getBytes(), nullptr);

    Data owner;
    owner.fastSet(taken, size); // ownership comes back; freed by owner
    EXPECT_EQ(owner, data);
    owner.clear();
    EXPECT_TRUE(owner.isNull());
    EXPECT_EQ(owner.getSize(), 0);

    Data moved = std::move(data);
    EXPECT_TRUE(data.isNull()); // NOLINT: moved-from state is defined
    EXPECT_EQ(moved.getSize(), 4);
    // A null source empties the object whatever size is given; the four bytes it held are dropped,
    // not kept.
    moved.copy(nullptr, 10);
    EXPECT_TRUE(moved.isNull());
}

TEST(ValueStringObject, HoldsTextAndParsesNumbers)
{
    StringObject* s = StringObject::create("42.5xyz");
    ASSERT_NE(s, nullptr);
    // create leaves the object to the autorelease pool, so it has to be retained before the pool
    // is cleared. The count of 1 checked below is this reference alone.
    s->retain();
    AutoreleasePool::getInstance().clear();
    EXPECT_EQ(s->getReferenceCount(), 1u);
    EXPECT_STREQ(s->getCString(), "42.5xyz");
    EXPECT_EQ(s->length(), 7u);
    EXPECT_EQ(s->intValue(), 42);
    EXPECT_EQ(s->uintValue(), 42u);
    EXPECT_FLOAT_EQ(s->floatValue(), 42.5f);
    EXPECT_DOUBLE_EQ(s->doubleValue(), 42.5);
    EXPECT_TRUE(s->boolValue());
    EXPECT_EQ(s->compare("42.5xyz"), 0);
    // The order is that of text, not of numbers: '4' sorts before '5', although 42.5 is greater
    // than 5.
    EXPECT_LT(s->compare("5"), 0);
    // Null sorts before a real string instead of being read.
    EXPECT_GT(s->compare(nullptr), 0);

    StringObject* formatted = StringObject::createWithFormat("%d-%s", 7, "x");
    EXPECT_EQ(formatted->getString(), "7-x");
    EXPECT_FALSE(s->isEqual(formatted));
    EXPECT_TRUE(formatted->isEqual(StringObject::create("7-x")));
    EXPECT_FALSE(StringObject::create("false")->boolValue());
    s->release();
    // The formatted string and the other strings made here were not retained, so clearing the pool
    // lets them go.
    AutoreleasePool::getInstance().clear();
}
