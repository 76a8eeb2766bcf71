/*
 * Checks the JSON reader from raw text to typed values, and the string-table reader that works on
 * an already parsed value. Text that should be good mostly goes through Parse, which reports a
 * failure and carries on; cases about refused text call ParseJson directly, because they need its
 * error. The cases share no state, so they can run in any order.
 */
#include "platform/json.h"

#include <gtest/gtest.h>

#include <string>

namespace spider {
namespace {

// EXPECT rather than ASSERT, since a fatal assertion can only return from a void function. On
// failure the caller gets a null value, so the empty optional is never dereferenced.
JsonValue Parse(std::string_view text) {
    auto parsed = ParseJson(text);
    EXPECT_TRUE(parsed.value.has_value()) << parsed.error;
    return parsed.value.value_or(JsonValue());
}

TEST(JsonTest, ReadsAStringTable) {
    const auto read = ReadStringMap(Parse(R"({"items": {"Hint": "İpucu", "Play": "Oyna"}, "other": 1})"), "items");
    ASSERT_TRUE(read.Ok()) << read.error;
    EXPECT_EQ(read.items.size(), 2u);
    EXPECT_EQ(read.items.at("Hint"), "İpucu");
}

TEST(JsonTest, ToleratesByteOrderMarkCommentsAndRepeatedNames) {
    // The brace straight after \xBF also ends that escape: a hex digit there would be taken into
    // it. Of the two members named "a", the later one wins, giving "2".
    const auto read =
        ReadStringMap(Parse("\xEF\xBB\xBF{ // table\n \"items\": {\"a\": \"1\", /* again */ \"a\": \"2\"}}"), "items");
    ASSERT_TRUE(read.Ok()) << read.error;
    EXPECT_EQ(read.items.at("a"), "2");
}

TEST(JsonTest, ExplainsABrokenTable) {
    struct Case {
        const char* json;
        const char* reason;
    };
    // Each reason is looked for inside the message, so the message may say more than is listed
    // here.
    for (const Case& c : {Case{R"([1, 2])", "expected a JSON object"},
                          Case{R"({"other": {}})", "\"items\" is missing"},
                          Case{R"({"items": "text"})", "\"items\" is a string, not an object"},
                          Case{R"({"items": null})", "\"items\" is null, not an object"},
                          Case{R"({"items": {"a": "ok", "b": 5}})", "\"b\" in \"items\" is a number, not a string"},
                          Case{R"({"items": {"a": null}})", "\"a\" in \"items\" is null, not a string"}}) {
        const auto read = ReadStringMap(Parse(c.json), "items");
        EXPECT_FALSE(read.Ok()) << c.json;
        EXPECT_NE(read.error.find(c.reason), std::string::npos) << c.json << " gave: " << read.error;
        // All or nothing: in the case where "a" is a good string and "b" is 5, "a" is not handed
        // back either.
        EXPECT_TRUE(read.items.empty()) << c.json;
    }
}

TEST(JsonTest, ReportsTextThatIsNotJson) {
    // Empty text is an error too, not a null value. The last text is well formed except for 0xFF,
    // a byte that UTF-8 never uses.
    for (const char* text : {"", "{", "{\"items\": }", "items", "{\"a\": \"\xFF\"}"}) {
        const auto parsed = ParseJson(text);
        EXPECT_FALSE(parsed.value.has_value()) << text;
        EXPECT_FALSE(parsed.error.empty()) << text;
    }
}

// Nesting is refused past the fixed depth, however the text nests, and before anything of it
// is built: 200,000 levels come back as an error, not a crash.
TEST(JsonTest, TextNestedPastTheDepthLimitIsRefused) {
    const auto nested = [](const std::string& open, const std::string& inner, const std::string& close, int levels) {
        std::string text;
        for (int i = 0; i < levels; ++i) text += open;
        text += inner;
        for (int i = 0; i < levels; ++i) text += close;
        return text;
    };
    struct Case {
        std::string open, inner, close;
    };
    for (const Case& c : {Case{"[", "", "]"}, Case{"{\"a\":", "1", "}"}, Case{"[{\"a\":", "1", "}]"}}) {
        SCOPED_TRACE(c.open);
        EXPECT_TRUE(ParseJson(nested(c.open, c.inner, c.close, kMaxJsonDepth / 2)).value.has_value());
        // The third opener is 6 characters long and opens two levels per repeat, an array and an
        // object, so half the repeats already reach the limit exactly. The openers of 1 and 5
        // characters open one level each and take the full count.
        EXPECT_TRUE(ParseJson(nested(c.open, c.inner, c.close, c.open.size() > 5 ? kMaxJsonDepth / 2 : kMaxJsonDepth)).value.has_value());
        for (int levels : {kMaxJsonDepth + 1, 200000}) {
            const auto parsed = ParseJson(nested(c.open, c.inner, c.close, levels));
            EXPECT_FALSE(parsed.value.has_value()) << levels;
            EXPECT_NE(parsed.error.find("nested deeper"), std::string::npos) << parsed.error;
        }
    }
}

TEST(JsonTest, GivesTypedMembersOrTheFallback) {
    const JsonValue v = Parse(R"({"name": "Ada", "count": 3, "ratio": 0.5, "big": 1e30, "whole": 4.0,
                                  "on": true, "nested": {"x": 1}})");
    EXPECT_TRUE(v.IsObject());
    EXPECT_EQ(v.GetString("name"), "Ada");
    EXPECT_EQ(v.GetString("count", "none"), "none");  // a number is not a string
    EXPECT_EQ(v.GetInt("count"), 3);
    EXPECT_EQ(v.GetInt("whole"), 4);
    EXPECT_EQ(v.GetInt("ratio", -1), -1);  // has a fraction
    EXPECT_EQ(v.GetInt("big", -1), -1);    // out of range
    EXPECT_DOUBLE_EQ(v.GetDouble("count"), 3.0);
    EXPECT_DOUBLE_EQ(v.GetDouble("ratio"), 0.5);
    EXPECT_TRUE(v.GetBool("on"));
    // The fallback is true so that it can't be mistaken for a plain false.
    EXPECT_TRUE(v.GetBool("missing", true));
    ASSERT_TRUE(v.Get("nested").has_value());
    EXPECT_EQ(v.Get("nested")->GetInt("x"), 1);
    EXPECT_FALSE(v.Get("missing").has_value());
    // Asking an array for a named member gives nothing, just as a missing name does.
    EXPECT_FALSE(Parse("[1]").Get("x").has_value());
    EXPECT_EQ(JsonValue().GetKind(), JsonValue::Kind::Null);
}

}  // namespace
}  // namespace spider
