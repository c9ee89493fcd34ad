/*
 * Exercises the JSON store through real files: a test writes raw content or uses the setters,
 * flushes, and then compares the file's text or opens a second store on it. The cases cover the
 * stored form (upper-case hex of compact JSON), the types each getter accepts, conversion to and
 * from engine values, and the limits of numbers. Others cover failure, where a store that cannot
 * be read or written has to leave the old file alone. Log recorders are set up before the step
 * whose message they have to catch.
 */
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backend/LocalJsonData.h"
#include "engine/files/Files.h"
#include "engine/files/Settings.h"
#include "support/Host.h"
#include "support/Recorders.h"

namespace {

// The host is a member, so each test gets its own. The helpers take bare names and resolve them in
// the host's writable directory, where a store opened by bare name looks too.
class LocalJsonDataTest : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return host.writableFile(name); }
    void write(const std::string& name, const std::string& content) const
    {
        eng::Files::getInstance()->writeStringToFile(content, path(name));
    }
    std::string read(const std::string& name) const { return eng::Files::getInstance()->getStringFromFile(path(name)); }

    eng::test::Host host;
};

TEST_F(LocalJsonDataTest, ReadsHexInEitherCaseAndPlainJson)
{
    // -1 is also the default handed to the getter below, so it stands for "no such member"; no
    // case may store -1 itself. The explicit lengths 12 and 8 keep the zero bytes inside the
    // strings, which a plain literal would cut off.
    struct Case {
        const char* name;
        std::string content;
        int expected; // value of "a", -1 when the store is empty
    } cases[] = {
        {"upper-case empty object", "7B7D", -1},
        {"lower-case empty object", "7b7d", -1},
        {"hex object", LocalJsonData::EncodeHex("{\"a\":4}"), 4},
        {"hex ends at its first zero", LocalJsonData::EncodeHex(std::string("{\"a\":6}\0junk", 12)), 6},
        {"plain object", "{\"a\":5}", 5},
        {"array root", LocalJsonData::EncodeHex("[1,2]"), -1},
        {"odd hex is plain text", "7B7D7", -1},
        {"empty file", "", -1},
        {"leading zero byte", std::string("\0{\"a\":1}", 8), -1},
    };
    for (const Case& c : cases) {
        // The same file is rewritten for each case and has to be in place before the store is
        // opened.
        write("case.dat", c.content);
        LocalJsonData store("case.dat");
        EXPECT_TRUE(store.getJsonDoc().IsObject()) << c.name;
        EXPECT_EQ(store.getIntegerForKey("a", -1), c.expected) << c.name;
        EXPECT_EQ(store.isHaveKeyValue("a"), c.expected != -1) << c.name;
    }
    // A file that does not exist is no error: the store starts as an empty object and still knows
    // its full path.
    LocalJsonData missing("never-written.dat");
    EXPECT_EQ(missing.getPath(), path("never-written.dat"));
    EXPECT_EQ(missing.getJsonDoc().MemberCount(), 0u);
}

TEST_F(LocalJsonDataTest, WritesUpperCaseHexOfCompactJson)
{
    // 7B and 7D are the codes of the two braces, so an untouched store writes an empty object.
    LocalJsonData empty("empty.dat");
    ASSERT_TRUE(empty.flush());
    EXPECT_EQ(read("empty.dat"), "7B7D");

    // The array is valid JSON but cannot hold keys. The store starts as an empty object instead,
    // and unlike a file that does not parse, this one may be overwritten.
    write("array.dat", "[1]");
    LocalJsonData array("array.dat");
    ASSERT_TRUE(array.flush()) << "an array root is replaced";
    EXPECT_EQ(read("array.dat"), "7B7D");
}

TEST_F(LocalJsonDataTest, MembersKeepTheirPlaceAndListSettersMoveToTheEnd)
{
    LocalJsonData store("order.dat");
    store.setStringForKey("a", "text");
    store.setIntegerForKey("b", 2);
    store.setBoolForKey("c", true);
    // Changing a from text to a number replaces the value where it stands, so a stays in front of
    // b.
    store.setIntegerForKey("a", 5);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(read("order.dat"), LocalJsonData::EncodeHex("{\"a\":5,\"b\":2,\"c\":true}"));

    // List and table setters take the member out and append it. From a, b, c the list setter makes
    // b, c, a; setting b leaves it in place; the table setter then moves c, giving b, a, c.
    store.setIntArrayForKey("a", {1, 2});
    store.setStringForKey("b", "x");
    eng::ValueMap table;
    table["k"] = eng::Value(1);
    store.setTableByValueMap("c", table);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(read("order.dat"), LocalJsonData::EncodeHex("{\"b\":\"x\",\"a\":[1,2],\"c\":{\"k\":1}}"));

    LocalJsonData again("order.dat");
    EXPECT_EQ(again.getIntArrayForKey("a"), (std::vector<int>{1, 2}));
    EXPECT_EQ(again.getStringForKey("b", ""), "x");
}

TEST_F(LocalJsonDataTest, GettersTakeOnlyTheirTypes)
{
    // Plain JSON, so the numbers reach the store exactly as written here. 4294967301 is 2^32 + 5,
    // which tells a 32-bit read from a 64-bit one.
    write("types.dat", "{\"i\":2,\"big\":4294967301,\"d\":2.5,\"s\":\"t\",\"f\":false,"
                       "\"list\":[1,\"x\",2.5,3,5000000000]}");
    LocalJsonData store("types.dat");
    EXPECT_EQ(store.getDoubleForKey("i", -1.0), -1.0) << "an integer is no floating-point number";
    EXPECT_EQ(store.getInt64ForKey("i", 0), 2);
    EXPECT_EQ(store.getIntegerForKey("big", 0), 5) << "cut to the low 32 bits";
    EXPECT_EQ(store.getInt64ForKey("big", 0), 4294967301LL);
    EXPECT_EQ(store.getDoubleForKey("d", 0), 2.5);
    // No rounding either: 2.5 is not an integer, so the default 7 comes back.
    EXPECT_EQ(store.getIntegerForKey("d", 7), 7);
    EXPECT_EQ(store.getStringForKey("i", "dflt"), "dflt");
    // The default is the opposite of the stored value, so a getter that merely returned its
    // default would fail.
    EXPECT_FALSE(store.getBoolForKey("f", true));
    EXPECT_TRUE(store.getBoolForKey("s", true));
    // Elements of another type are skipped, not turned into defaults. 5000000000 is cut to its low
    // 32 bits: 5000000000 - 4294967296 = 705032704.
    EXPECT_EQ(store.getIntArrayForKey("list"), (std::vector<int>{1, 3, 705032704}));
    EXPECT_EQ(store.getInt64ArrayForKey("list"), (std::vector<long long>{1, 3, 5000000000LL}));
    EXPECT_EQ(store.getDoubleArrayForKey("list"), (std::vector<double>{2.5}));
    EXPECT_EQ(store.getStringArrayForKey("list"), (std::vector<std::string>{"x"}));
    EXPECT_TRUE(store.getIntArrayForKey("i").empty());
    EXPECT_TRUE(store.getStringArrayForKey("none").empty());
}

TEST_F(LocalJsonDataTest, EngineValuesConvertBothWays)
{
    LocalJsonData store("values.dat");
    eng::ValueMap inner;
    eng::ValueMap map;
    map["i"] = eng::Value(3);
    map["f"] = eng::Value(1.5f);
    map["d"] = eng::Value(0.25);
    map["s"] = eng::Value("t");
    map["b"] = eng::Value(true);
    // The vector holds a number and an empty value; only the number has a JSON form here.
    map["v"] = eng::Value(eng::ValueVector{eng::Value(1), eng::Value()});
    map["emptyVector"] = eng::Value(eng::ValueVector{});
    map["emptyMap"] = eng::Value(inner);
    map["none"] = eng::Value();
    map["byte"] = eng::Value(static_cast<unsigned char>(9));
    store.setTableByValueMap("t", map);

    const LocalJsonData::JsonValue* table = store.getTable("t");
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->HasMember("i"));
    // Floats are widened, so JSON holds a double for both engine types.
    EXPECT_TRUE((*table)["f"].IsDouble());
    EXPECT_EQ((*table)["v"].Size(), 1u) << "the empty value is skipped";
    // Empty containers differ: an empty vector leaves no member at all, while an empty map becomes
    // an empty object.
    EXPECT_FALSE(table->HasMember("emptyVector"));
    EXPECT_TRUE((*table)["emptyMap"].IsObject());
    EXPECT_FALSE(table->HasMember("none"));
    EXPECT_FALSE(table->HasMember("byte"));

    // Input for the way back. Again 4294967301 keeps only its low 32 bits, giving 5, and huge is
    // 2^64 - 1, more than a signed 64-bit number can hold.
    write("back.dat", "{\"t\":{\"i\":4294967301,\"d\":0.5,\"b\":true,\"s\":\"x\",\"a\":[1,null,\"y\"],"
                      "\"o\":{\"k\":2},\"n\":null,\"huge\":18446744073709551615}}");
    LocalJsonData back("back.dat");
    const eng::ValueMap values = back.getTableToValueMap("t");
    EXPECT_EQ(values.at("i").getType(), eng::Value::Type::INTEGER);
    EXPECT_EQ(values.at("i").asInt(), 5);
    EXPECT_EQ(values.at("d").getType(), eng::Value::Type::DOUBLE);
    EXPECT_EQ(values.at("b").getType(), eng::Value::Type::BOOLEAN);
    EXPECT_EQ(values.at("s").asString(), "x");
    // A null inside an array stays as an empty value, so the elements after it keep their index. A
    // null member of an object is left out, as n shows below.
    ASSERT_EQ(values.at("a").asValueVector().size(), 3u);
    EXPECT_EQ(values.at("a").asValueVector()[1].getType(), eng::Value::Type::NONE);
    EXPECT_EQ(values.at("o").asValueMap().at("k").asInt(), 2);
    EXPECT_EQ(values.count("n"), 0u);
    EXPECT_EQ(values.count("huge"), 0u);
    EXPECT_TRUE(back.getTableToValueMap("missing").empty());
}

TEST_F(LocalJsonDataTest, TablesInTables)
{
    write("nested.dat", "{\"outer\":{\"inner\":{\"n\":1},\"leaf\":3}}");
    LocalJsonData store("nested.dat");
    // outer and inner point into the store's own document, so the setters below change the store
    // itself.
    LocalJsonData::JsonValue* outer = store.getTable("outer");
    LocalJsonData::JsonValue* inner = store.getTableInTable(outer, "inner");
    ASSERT_NE(inner, nullptr);
    // leaf exists but is a number, so it gives null just as a table that is not there would.
    EXPECT_EQ(store.getTableInTable(outer, "leaf"), nullptr);
    EXPECT_EQ(store.getInt64ForKeyInTable(inner, "n", 0), 1);
    // One call replaces a member and the next adds a new one; the value is beyond 32 bits to show
    // that nothing is cut.
    store.setInt64ForKeyInTable(inner, "n", 9000000000LL);
    store.setInt64ForKeyInTable(inner, "m", 2);
    EXPECT_EQ(store.getInt64ForKeyInTable(inner, "n", 0), 9000000000LL);
    EXPECT_EQ(store.getInt64ForKeyInTable(inner, "m", 0), 2);
    // A null table yields the default, so the result of a failed table lookup can be passed
    // straight on.
    EXPECT_EQ(store.getInt64ForKeyInTable(nullptr, "m", -4), -4);
}

TEST_F(LocalJsonDataTest, UnreadableStoreIsKeptUntilAValueIsSet)
{
    eng::test::LogRecorder log;
    write("bad.dat", "{\"a\":");
    LocalJsonData store("bad.dat");
    EXPECT_EQ(store.getJsonDoc().MemberCount(), 0u);
    EXPECT_TRUE(log.contains("unreadable store bad.dat"));
    // Flushing now would replace the damaged text with an empty object, so it is refused until the
    // caller has set something.
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(read("bad.dat"), "{\"a\":");
    // Setting a value lifts the refusal. The next flush writes only what was set since, and the
    // damaged text is gone.
    store.setIntegerForKey("a", 1);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(read("bad.dat"), LocalJsonData::EncodeHex("{\"a\":1}"));
}

// Numbers of a stored document, each read as the type and value its text gives.
TEST_F(LocalJsonDataTest, StoredNumbersReadAsTheirTextSays)
{
    // The values sit at the edges of the number types: the lowest int, 2^32, 2^64 - 1 and one more
    // than that. The exponent makes 0e40 a double although its value is whole, and 1e-400 is too
    // small for a double and becomes 0.
    write("numbers.dat", "{\"zero\":0e40,\"small\":-2147483648,\"big\":4294967296,\"huge\":18446744073709551615,"
                         "\"past\":18446744073709551616,\"half\":0.5,\"tiny\":1e-400}");
    LocalJsonData store("numbers.dat");
    const LocalJsonData::JsonDoc& doc = store.getJsonDoc();
    ASSERT_TRUE(doc.IsObject());
    EXPECT_TRUE(doc["zero"].IsDouble());
    EXPECT_EQ(doc["zero"].GetDouble(), 0.0);
    EXPECT_TRUE(doc["small"].IsInt());
    EXPECT_EQ(doc["small"].GetInt(), std::numeric_limits<int>::min());
    EXPECT_TRUE(doc["big"].IsInt64());
    EXPECT_EQ(doc["big"].GetInt64(), 4294967296LL);
    EXPECT_TRUE(doc["huge"].IsUint64());
    EXPECT_EQ(doc["huge"].GetUint64(), std::numeric_limits<uint64_t>::max());
    EXPECT_TRUE(doc["past"].IsDouble()) << "beyond 64 bits a whole number is a double";
    EXPECT_EQ(doc["half"].GetDouble(), 0.5);
    EXPECT_EQ(doc["tiny"].GetDouble(), 0.0);

    eng::test::LogRecorder log;
    // Unlike the too small number above, a too large one has no usable value, so the whole
    // document counts as unreadable.
    write("beyond.dat", "{\"a\":1e400}");
    LocalJsonData beyond("beyond.dat");
    EXPECT_EQ(beyond.getJsonDoc().MemberCount(), 0u);
    EXPECT_TRUE(log.contains("unreadable store beyond.dat")) << "a number beyond a double's range";
}

TEST_F(LocalJsonDataTest, FailedWriteKeepsWhatIsThereAndIsLogged)
{
    eng::Files* files = eng::Files::getInstance();
    // A directory with a file in it stands where the store wants to put its own file, so the write
    // has to fail.
    ASSERT_TRUE(files->createDirectory(path("taken.dat")));
    write("taken.dat/inside", "old");
    eng::test::LogRecorder log;
    LocalJsonData store(path("taken.dat"));
    store.setIntegerForKey("a", 1);
    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(log.contains("cannot write"));
    EXPECT_EQ(read("taken.dat/inside"), "old");
    EXPECT_EQ(store.getIntegerForKey("a", 0), 1) << "the document is unchanged";
}

TEST_F(LocalJsonDataTest, NumbersJsonCannotHoldAreRefusedAndTheStoreStaysReadable)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        double bad;
    } cases[] = {{"NaN", nan}, {"infinity", inf}, {"minus infinity", -inf}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::test::LogRecorder log;
        LocalJsonData store("finite.dat");
        store.setIntegerForKey("keep", 1);
        store.setDoubleForKey("d", 0.5);
        // The good value set just before shows that a refusal neither changes nor removes the
        // member.
        store.setDoubleForKey("d", c.bad);
        // One bad element refuses the whole list; a shortened list would shift the elements after
        // it.
        store.setDoubleArrayForKey("list", {1.0, c.bad});
        eng::ValueMap map;
        map["ok"] = eng::Value(2.5);
        // Tables are treated differently from lists: only the bad entries are left out, and ok is
        // still stored.
        map["badDouble"] = eng::Value(c.bad);
        map["badFloat"] = eng::Value(static_cast<float>(c.bad));
        store.setTableByValueMap("t", map);
        EXPECT_TRUE(log.contains("refused d"));
        EXPECT_EQ(store.getDoubleForKey("d", 0), 0.5) << "the member stays as it was";
        EXPECT_FALSE(store.isHaveKeyValue("list"));
        // The refusals must not spoil the document, so the flush succeeds and a second store can
        // read the file.
        ASSERT_TRUE(store.flush());

        LocalJsonData back("finite.dat");
        EXPECT_EQ(back.getIntegerForKey("keep", 0), 1);
        EXPECT_EQ(back.getDoubleForKey("d", 0), 0.5);
        const eng::ValueMap table = back.getTableToValueMap("t");
        EXPECT_EQ(table.size(), 1u);
        EXPECT_EQ(table.count("ok"), 1u);
    }
}

TEST_F(LocalJsonDataTest, DocumentThatCannotBeWrittenKeepsTheOldFile)
{
    LocalJsonData store("direct.dat");
    store.setIntegerForKey("keep", 1);
    ASSERT_TRUE(store.flush());
    const std::string before = read("direct.dat");
    // Adding to the document directly goes past the check in the setters, so here the flush itself
    // has to notice the NaN before it touches the file.
    LocalJsonData::JsonDoc& doc = store.getJsonDoc();
    doc.AddMember("nan", LocalJsonData::JsonValue(std::numeric_limits<double>::quiet_NaN()), doc.GetAllocator());
    eng::test::LogRecorder log;
    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(log.contains("cannot hold"));
    EXPECT_EQ(read("direct.dat"), before);
    EXPECT_EQ(LocalJsonData("direct.dat").getIntegerForKey("keep", 0), 1);
}

TEST_F(LocalJsonDataTest, DoublesReadBackExactly)
{
    // The fixed seed gives the same numbers on each run. The list starts with known hard cases:
    // fractions without an exact binary form, the smallest and largest doubles, and one just below
    // the normal range.
    std::mt19937_64 random(31);
    std::vector<double> values = {0.1, 1.0 / 3.0, 5e-324, std::numeric_limits<double>::max(),
                                  std::numeric_limits<double>::min(), -2.2250738585072011e-308};
    while (values.size() < 3000) {
        // Random bit patterns cover the whole exponent range, which random numbers from an
        // interval would not. NaN and infinity are dropped because the store refuses them.
        const uint64_t bits = random();
        double value = 0;
        std::memcpy(&value, &bits, sizeof(value));
        if (std::isfinite(value))
            values.push_back(value);
    }
    LocalJsonData store("exact.dat");
    store.setDoubleArrayForKey("list", values);
    store.setDoubleForKey("one", values[1]);
    ASSERT_TRUE(store.flush());

    LocalJsonData back("exact.dat");
    const std::vector<double> read = back.getDoubleArrayForKey("list");
    ASSERT_EQ(read.size(), values.size());
    std::size_t differing = 0;
    // Compares the bytes, since == would take -0.0 for 0.0. Counting the differences gives one
    // failure instead of up to 3000.
    for (std::size_t i = 0; i < values.size(); ++i)
        differing += std::memcmp(&read[i], &values[i], sizeof(double)) != 0 ? 1 : 0;
    EXPECT_EQ(differing, 0u);
    EXPECT_EQ(back.getDoubleForKey("one", 0), values[1]);
}

TEST_F(LocalJsonDataTest, MissingKeysComeFromStoredSettingsWhenAsked)
{
    eng::Settings* settings = eng::Settings::getInstance();
    settings->setIntegerForKey("level", 7);
    settings->setStringForKey("name", "ann");
    LocalJsonData store("settings.dat");
    // The settings already hold level, but they are not consulted until the check is switched on.
    EXPECT_EQ(store.getIntegerForKey("level", 0), 0);
    store.setCheckUserDefault(true);
    EXPECT_EQ(store.getIntegerForKey("level", 0), 7);
    // In neither the document nor the settings, so the caller's default is the last resort.
    EXPECT_EQ(store.getInt64ForKey("missing", 5), 5);
    EXPECT_EQ(store.getStringForKey("name", ""), "ann");
    // The successful read of level above stored it in the document, so a read can change what the
    // next flush writes.
    EXPECT_TRUE(store.isHaveKeyValue("level")) << "copied into the document";
    // The document has the key, though as text, so the 3 in the settings is not looked at.
    store.setStringForKey("typed", "text");
    settings->setIntegerForKey("typed", 3);
    EXPECT_EQ(store.getIntegerForKey("typed", -1), -1) << "a member of another type yields the default";
}

} // namespace
