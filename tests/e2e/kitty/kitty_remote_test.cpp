// The JSON strings of kitty's remote-control replies, decoded by hand-made
// cases: the screen text the other kitty tests read depends on it.
#include <gtest/gtest.h>

#include <string>

#include "e2e/kitty/kitty_remote.h"

namespace morlanta::test {
namespace {

TEST(KittyRemoteJson, StringValuesAreDecodedToUtf8) {
    struct Case {
        const char* json;
        const char* value;
    };
    const Case cases[] = {
        {R"({"ok": true, "data": "plain"})", "plain"},
        {R"({"ok": true, "data": "a\nb\tc\\d\"e\/f"})", "a\nb\tc\\d\"e/f"},
        {R"({"data": "\u001b[m\u0416"})", "\x1b[m\xD0\x96"},            // ESC, then Ж
        {R"({"data": "\u2590\u258c"})", "\xE2\x96\x90\xE2\x96\x8C"},    // ▐▌
        {R"({"data": "\ud83d\ude00"})", "\xF0\x9F\x98\x80"},            // a pair of surrogates
        {R"({"data":"no blank after the colon"})", "no blank after the colon"},
    };
    for (const Case& c : cases) {
        std::string out;
        EXPECT_TRUE(JsonStringValue(c.json, "data", out)) << c.json;
        EXPECT_EQ(out, c.value) << c.json;
    }
}

TEST(KittyRemoteJson, MalformedOrMissingValuesAreRefused) {
    const char* const bad[] = {
        R"({"ok": true})",            // no such key
        R"({"data": 42})",            // not a string
        R"({"data": "unterminated)",  // no closing quote
        R"({"data": "\q"})",          // unknown escape
        R"({"data": "\u12"})",        // short \u
    };
    for (const char* json : bad) {
        std::string out;
        EXPECT_FALSE(JsonStringValue(json, "data", out)) << json;
    }
}

}  // namespace
}  // namespace morlanta::test
