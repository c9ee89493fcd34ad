/*
 * Checks that parseJson accepts ordinary documents and nesting up to a limit, and that a failure
 * leaves a null document and a message. Two helpers build texts of exact depth for the boundary
 * and for extreme nesting.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/JsonParse.h"

namespace {

// n arrays inside each other around a value.
std::string nestedArrays(unsigned n, const std::string& inner = "1")
{
    return std::string(n, '[') + inner + std::string(n, ']');
}

// For n = 2 this gives {"a":{"a":1}}.
std::string nestedObjects(unsigned n)
{
    std::string text;
    for (unsigned i = 0; i < n; ++i)
        text += "{\"a\":";
    return text + "1" + std::string(n, '}');
}

} // namespace

TEST(JsonParse, ReadsANormalDocument)
{
    rapidjson::Document doc;
    // Preset to show that a successful parse does not write to the error string.
    std::string error = "untouched";
    ASSERT_TRUE(eng::parseJson(R"({"name": "a", "list": [1, 2.5, true, null], "deep": {"x": "y"}})", doc, &error));
    EXPECT_EQ(error, "untouched");
    ASSERT_TRUE(doc.IsObject());
    EXPECT_STREQ(doc["name"].GetString(), "a");
    EXPECT_EQ(doc["list"].Size(), 4u);
    EXPECT_DOUBLE_EQ(doc["list"][1].GetDouble(), 2.5);
    EXPECT_STREQ(doc["deep"]["x"].GetString(), "y");
}

TEST(JsonParse, NestingUpToTheLimitReadsOneMoreFails)
{
    const unsigned limit = eng::kJsonMaxDepth;
    rapidjson::Document doc;
    EXPECT_TRUE(eng::parseJson(nestedArrays(limit), doc));
    EXPECT_TRUE(eng::parseJson(nestedObjects(limit), doc));
    std::string error;
    EXPECT_FALSE(eng::parseJson(nestedArrays(limit + 1), doc, &error));
    // doc still held the tree of the previous success, so the failed parse must have cleared it.
    EXPECT_TRUE(doc.IsNull());
    EXPECT_EQ(error, "JSON nested deeper than " + std::to_string(limit) + " levels");
    EXPECT_FALSE(eng::parseJson(nestedArrays(3), doc, nullptr, 2)) << "a caller's own limit";
}

TEST(JsonParse, BadTextsGiveAnErrorAndANullDocument)
{
    struct Case {
        std::string text;
        std::string error;
    };
    // At 200000 levels a parser that recursed without a limit could exhaust the stack, so the
    // depth must be refused on the way down, before missing brackets matter. Offsets count from 0:
    // in {"a": [1, 2} the wrong brace is byte 11. The last text has an explicit length to keep its
    // zero byte, at offset 4.
    const Case cases[] = {
        {nestedArrays(200000), "nested deeper than"},
        {nestedObjects(200000), "nested deeper than"},
        {"{\"a\": " + nestedArrays(200000, "{\"b\": [") , "nested deeper than"},
        {std::string(200000, '['), "nested deeper than"},
        {"", "JSON error at offset 0"},
        {"{\"a\": [1, 2}", "JSON error at offset 11"},
        {"{} {}", "JSON error at offset 3"},
        {std::string("{\"a\"\0: 1}", 9), "JSON error at offset 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        rapidjson::Document doc;
        // Makes the document non-null first; a new one is null anyway and would prove nothing.
        doc.SetObject();
        std::string error;
        EXPECT_FALSE(eng::parseJson(c.text, doc, &error));
        EXPECT_TRUE(doc.IsNull());
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}
