/*
 * Writes value trees to plist XML, reads them back, and checks that odd but valid files are
 * accepted and broken ones rejected. sampleMap() is the shared input: one test compares its
 * re-read form with sampleMapAsRead(), another cuts its XML at each byte. parse() reports success
 * and fills a Value, while parseValueMap() and parseValueVector() return the container itself,
 * empty on failure. Failures are observed through the error string or through a LogRecorder that
 * must exist before the call. The Base64 functions are also tested directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/files/Plist.h"
#include "support/Recorders.h"

using namespace eng;

namespace {

// The values are picked to strain the writer: 4000000000 exceeds a signed 32-bit int, the markup
// string holds the sequence that would end a CDATA section, and one key needs escaping. The
// "bytes" string is not valid UTF-8 and is built with an explicit length of 6, because the plain
// C-string constructor would stop at its leading zero byte.
ValueMap sampleMap()
{
    ValueMapIntKey byId{{3, Value("three")}, {-1, Value(true)}};
    ValueVector list{Value(1), Value("two"), Value(ValueVector{}), Value(ValueMap{}), Value(2.25)};
    ValueMap nested{{"list", Value(list)}, {"byId", Value(byId)}};
    return ValueMap{
        {"int", Value(-42)},
        {"byte", Value(static_cast<unsigned char>(7))},
        {"big", Value(4000000000u)},
        {"real", Value(0.1)},
        {"float", Value(0.1f)},
        {"yes", Value(true)},
        {"no", Value(false)},
        {"empty", Value("")},
        {"null", Value()},
        {"markup", Value("a < b && c > \"d\" 'e' ]]>")},
        {"unicode", Value("\xE4\xB8\xAD\xE6\x96\x87 \xF0\x9F\x98\x80 caf\xC3\xA9")},
        {"spaces", Value("  two\tlines\r\n  ")},
        {"bytes", Value(std::string("\x00\x01\xFF\xFEzz", 6))},
        {"k<&>ey", Value("odd key")},
        {"nested", Value(nested)},
    };
}

// What sampleMap() reads back as: small ints stay int, floats come back as double,
// int keys as text, null as an empty string.
ValueMap sampleMapAsRead()
{
    // Starting from the same map means that only entries whose type changes in XML are listed
    // here; a new sampleMap() entry needs a line below only if it reads back differently.
    ValueMap expected = sampleMap();
    expected["byte"] = Value(7);
    // The expected value is the double 0.1, not 0.1f widened to double, which is about
    // 0.1000000015.
    expected["float"] = Value(0.1);
    expected["null"] = Value("");
    // Taken by reference so that the new "byId" lands inside expected; a copy would leave the
    // int-keyed map there.
    ValueMap& nested = expected["nested"].asValueMap();
    nested["byId"] = Value(ValueMap{{"3", Value("three")}, {"-1", Value(true)}});
    return expected;
}

} // namespace

TEST(PlistRoundTrip, AllTypesNestedSurviveWriteAndRead)
{
    std::string xml = Plist::toXml(sampleMap());
    Value root;
    ASSERT_TRUE(Plist::parse(xml, root)) << xml;
    ASSERT_EQ(root.getType(), Value::Type::MAP);
    EXPECT_EQ(root, Value(sampleMapAsRead())) << root.getDescription();

    // Writing what was read gives the same text (stable key order).
    EXPECT_EQ(Plist::toXml(root), xml);
    // The non-text string must come out as a data element. Its six bytes fill two groups of three,
    // so there is no padding.
    EXPECT_NE(xml.find("<data>AAH//np6</data>"), std::string::npos);
    EXPECT_NE(xml.find("<key>k&lt;&amp;&gt;ey</key>"), std::string::npos);
}

TEST(PlistRoundTrip, ArrayRootAndSpecialReals)
{
    ValueVector list{Value(1e300), Value(-0.0), Value(std::nan("")), Value(INFINITY), Value(ValueVector{Value(1)})};
    ValueVector back = Plist::parseValueVector(Plist::toXml(list));
    // ASSERT, because the lines below index five elements and would read past the end of a shorter
    // result.
    ASSERT_EQ(back.size(), list.size());
    EXPECT_EQ(back[0].asDouble(), 1e300);
    // -0.0 == 0.0 is true, so only the sign bit shows that the minus survived; likewise NaN never
    // equals itself and needs isnan().
    EXPECT_TRUE(std::signbit(back[1].asDouble()));
    EXPECT_TRUE(std::isnan(back[2].asDouble()));
    EXPECT_EQ(back[3].asDouble(), INFINITY);
    EXPECT_EQ(back[4], list[4]);
}

TEST(PlistRead, HandwrittenFileWithCommentsEntitiesAndOddForms)
{
    // The quoted entity value in the DOCTYPE contains the characters that would close it, and the
    // note attribute contains a closing bracket, so a reader that ignores quotes stops too early.
    const std::string xml =
        "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!-- leading comment -->\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://x/y.dtd\" [ <!ENTITY z \"]>\"> ]>\n"
        "<plist version='1.0' note=\"a > b\">\n"
        "<dict>\n"
        "  <key>entities</key><string>&amp;&lt;&gt;&quot;&apos;&#65;&#x4E2D;&#128512;</string>\n"
        "  <!-- between entries -->\n"
        "  <key>cdata</key><string>x<![CDATA[<raw> & ]]>y</string>\n"
        "  <key>kept</key><string>  inner  space\n</string>\n"
        "  <key>selfClosed</key><string/>\n"
        "  <key>emptyDict</key><dict/>\n"
        "  <key>emptyArray</key><array/>\n"
        "  <key>longTrue</key><true></true>\n"
        "  <key>false</key><false/>\n"
        "  <key>int</key><integer> 42 </integer>\n"
        "  <key>min</key><integer>-2147483648</integer>\n"
        "  <key>huge</key><integer>4294967296</integer>\n"
        "  <key>exp</key><real>1e3</real>\n"
        "  <key>date</key><date>2024-05-01T12:00:00Z</date>\n"
        "  <key>data</key><data>\n    aGVs\n    bG8=\n  </data>\n"
        "  <key>dup</key><integer>1</integer>\n"
        "  <key>dup</key><integer>2</integer>\n"
        "</dict>\n"
        "</plist>\n"
        "<!-- trailing comment -->\n";
    Value root;
    ASSERT_TRUE(Plist::parse(xml, root));
    const ValueMap& m = root.asValueMap();
    // Named, decimal and hexadecimal references all decode to UTF-8: 65 becomes the single byte A,
    // hex 4E2D three bytes and 128512 four.
    EXPECT_EQ(m.at("entities").asString(), "&<>\"'A\xE4\xB8\xAD\xF0\x9F\x98\x80");
    EXPECT_EQ(m.at("cdata").asString(), "x<raw> & y");
    // Whitespace inside a string is content and is kept, while the integer " 42 " below is read
    // without its spaces.
    EXPECT_EQ(m.at("kept").asString(), "  inner  space\n");
    EXPECT_EQ(m.at("selfClosed"), Value(""));
    EXPECT_EQ(m.at("emptyDict"), Value(ValueMap{}));
    EXPECT_EQ(m.at("emptyArray"), Value(ValueVector{}));
    EXPECT_EQ(m.at("longTrue"), Value(true));
    EXPECT_EQ(m.at("false"), Value(false));
    EXPECT_EQ(m.at("int"), Value(42));
    // Written as a subtraction because 2147483648 does not fit an int before the minus is applied.
    EXPECT_EQ(m.at("min"), Value(-2147483647 - 1));
    // 4294967296 is 2 to the power 32, one more than an unsigned 32-bit value can hold, so it is
    // read as a double.
    EXPECT_EQ(m.at("huge"), Value(4294967296.0));
    EXPECT_EQ(m.at("exp"), Value(1000.0));
    EXPECT_EQ(m.at("date"), Value("2024-05-01T12:00:00Z"));
    EXPECT_EQ(m.at("data"), Value("hello"));
    // A repeated key is not an error: the last value wins.
    EXPECT_EQ(m.at("dup"), Value(2));
}

TEST(PlistRead, BareRootWithoutPlistWrapper)
{
    EXPECT_EQ(Plist::parseValueMap("<dict><key>a</key><integer>1</integer></dict>").at("a"), Value(1));
    EXPECT_EQ(Plist::parseValueVector(" <array><string>x</string></array> ").size(), 1u);
}

TEST(PlistMalformed, FailsWithLogLineAndEmptyResult)
{
    // The inputs cover text cut short, keys without values and values without keys, mismatched or
    // unknown elements, bad entities, bad Base64, broken attributes and text after the root. The
    // numeric references probe the edges of Unicode: 0, the surrogate D800, and 110000, which is
    // one past the highest code point 10FFFF.
    const char* cases[] = {
        "",
        "garbage",
        "<plist>",
        "<plist version=\"1.0\"><dict></dict>",
        "<dict><key>a</key></dict>",
        "<dict><key>a</key><string>x</dict>",
        "<dict><string>x</string></dict>",
        "<dict></array>",
        "<array><unknown/></array>",
        "<array><string>x</string>",
        "<string>a &bogus; b</string>",
        "<string>a & b</string>",
        "<string>&#0;</string>",
        "<string>&#xD800;</string>",
        "<string>&#x110000;</string>",
        "<string>&#12a;</string>",
        "<data>!!!!</data>",
        "<data>Zg==Zg</data>",
        "<!-- never closed <dict/>",
        "<?xml version=\"1.0\"",
        "<!DOCTYPE plist [ <dict/>",
        "<plist><dict/></plist> trailing text",
        "<dict attr=unquoted></dict>",
        "<dict attr=\"open></dict>",
        "<true>x</true>",
        "<dict><key>a</key><string><![CDATA[x</string></dict>",
        "</dict>",
        "<>",
    };
    for (const char* xml : cases) {
        SCOPED_TRACE(xml);
        test::LogRecorder log;
        // Starts non-null so that the isNull() check below proves a failed parse resets the
        // result.
        Value root(123);
        EXPECT_FALSE(Plist::parse(xml, root));
        EXPECT_TRUE(root.isNull());
        // Counted before parseValueMap() parses the same bad text a second time. ASSERT, because
        // the next line reads element 0.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("malformed"), std::string::npos) << log.lines()[0];
        EXPECT_TRUE(Plist::parseValueMap(xml).empty());
    }
}

TEST(PlistMalformed, EveryTruncationOfAValidFileFailsCleanly)
{
    std::string xml = Plist::toXml(sampleMap());
    // The offset just past the closing plist tag, which is 8 characters long. A prefix reaching
    // this far lacks at most what follows the tag, so it must already parse.
    const std::size_t complete = xml.rfind("</plist>") + 8;
    for (std::size_t n = 0; n < xml.size(); ++n) {
        Value root;
        std::string error;
        bool ok = Plist::parse(xml.substr(0, n), root, &error);
        EXPECT_EQ(ok, n >= complete) << "prefix of " << n << " bytes";
        if (!ok) {
            EXPECT_FALSE(error.empty());
        }
    }
}

TEST(PlistMalformed, DeepNestingIsRejectedNotOverflowed)
{
    std::string xml;
    // These arrays are never closed, so the input would fail anyway at its end; checking the
    // message for "deep" shows that the nesting limit stopped it first.
    for (int i = 0; i < 100000; ++i)
        xml += "<array>";
    Value root;
    std::string error;
    EXPECT_FALSE(Plist::parse(xml, root, &error));
    EXPECT_NE(error.find("deep"), std::string::npos) << error;

    // A balanced file with 100 levels must still be read, which keeps the limit from being set too
    // low.
    std::string fine;
    for (int i = 0; i < 100; ++i)
        fine += "<array>";
    for (int i = 0; i < 100; ++i)
        fine += "</array>";
    EXPECT_TRUE(Plist::parse(fine, root));
}

TEST(PlistMalformed, WrongRootTypeGivesEmptyContainerAndLog)
{
    // Both inputs are well-formed and only the root type is wrong; one recorder spans both calls,
    // so each must log one line.
    test::LogRecorder log;
    EXPECT_TRUE(Plist::parseValueMap("<array><integer>1</integer></array>").empty());
    EXPECT_TRUE(Plist::parseValueVector("<dict/>").empty());
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST(PlistBase64, EncodesAndDecodesTheStandardAlphabet)
{
    // Lengths 0 to 6 pass through each padding case: "f" needs two signs, "fo" one and "foo" none.
    // The last entry reaches + and /, and its explicit length keeps the trailing zero byte.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {std::string("\xFB\xFF\x00", 3), "+/8A"},
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(Plist::encodeBase64(bytes), text);
        std::string decoded;
        EXPECT_TRUE(Plist::decodeBase64(text, decoded));
        EXPECT_EQ(decoded, bytes);
    }
    std::string decoded;
    // Whitespace is skipped even between groups, but a character outside the alphabet fails the
    // decode, even after a complete group.
    EXPECT_TRUE(Plist::decodeBase64(" Zm9v\n YmFy ", decoded));
    EXPECT_EQ(decoded, "foobar");
    EXPECT_FALSE(Plist::decodeBase64("Zm9v*", decoded));
}
