/*
 * Checks readJson against Json::parse by running both on the same texts, so the expected result is
 * computed at run time rather than written down. Two lists of texts feed one comparing helper,
 * which wants the same acceptance, dumped text and value type. Nesting is tested apart, with the
 * depth limit passed to readJson as an argument.
 */
#include <gtest/gtest.h>

#include "core/storage/stored_json.h"

namespace velmoria {
namespace {

// The fast reader must give exactly what the library's parser gives, number kinds included.
void expectSameAsLibrary(const std::string& text) {
    auto fast = readJson(text, 512);
    // With exceptions switched off, a parse error comes back as a discarded value, which the next
    // line sets against an empty result from readJson.
    Json library = Json::parse(text, nullptr, false);
    ASSERT_EQ(fast.has_value(), !library.is_discarded()) << text;
    if (fast) {
        EXPECT_EQ(fast->dump(), library.dump()) << text;
        EXPECT_EQ(fast->type(), library.type()) << text;
        if (library.is_array() && !library.empty()) {
            // Equal dumps do not prove equal number kinds: 1 prints alike whether it is held
            // signed or unsigned.
            EXPECT_EQ((*fast)[0].type(), library[0].type()) << text;
        }
    }
}

TEST(StoredJson, ReadsWhatTheLibraryReads) {
    // 18446744073709551615 is the largest unsigned 64-bit value, so one more has to become
    // floating point. 1e999 overflows a double, which the library refuses, and the helper then
    // demands a refusal from readJson too.
    const char* valid[] = {
        R"({"date":"2024-03-05T00:00:00.000","answers":{"0":"23:00"},"finished":true})",
        R"( { "a" : [ 1 , -2 , 3.5 , -0 , 0 , 1e3 , 1E-3 , -1.25e+2 ] } )",
        R"([18446744073709551615])",
        R"([18446744073709551616])",
        R"([-9223372036854775808])",
        R"([-9223372036854775809])",
        R"([9223372036854775808])",
        R"([1e999])",
        R"([-1e999])",
        R"([0.5e400])",
        R"([1e-999])",
        R"([0.00000000000000000001e-400])",
        R"([100000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000])",
        R"(["\"\\\/\b\f\n\r\t\u0041\u00e9\u20ac\ud83d\ude00\u0000"])",
        "[\"\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\xd7\xa9\"]",
        R"({"a":1,"a":2,"b":3})",
        R"({"b":{"y":1,"x":2},"a":[]})",
        "\xEF\xBB\xBF{}",
        "[true,false,null]",
        "\"text\"",
        "12",
        "{}",
        "[]",
    };
    for (const char* text : valid) {
        expectSameAsLibrary(text);
    }
}

TEST(StoredJson, RefusesWhatTheLibraryRefuses) {
    // Held as std::string because the text with an embedded NUL needs its explicit length of 8; a
    // plain pointer would end it at the NUL.
    const std::string invalid[] = {
        "",
        " ",
        "{",
        "{\"a\":1,}",
        "[1,]",
        "[01]",
        "[1.]",
        "[.5]",
        "[+1]",
        "[1e]",
        "[-]",
        "[NaN]",
        "[tru]",
        "[nul]",
        "{\"a\" 1}",
        "{1:2}",
        "{\"a\":1} x",
        "[\"\\x\"]",
        "[\"\\u12\"]",
        "[\"\\ud800\"]",
        "[\"\\udc00\"]",
        "[\"\\ud800\\u0041\"]",
        "[\"tab\there\"]",
        std::string("[\"nul\0\"]", 8),
        "[\"\xff\"]",
        "[\"\xc0\xaf\"]",
        "[\"\xe0\x80\xaf\"]",
        "[\"\xed\xa0\x80\"]",
        "[\"\xf4\x90\x80\x80\"]",
        "[\"\xe2\x82\"]",
        "[\"open",
        "//comment\n{}",
    };
    for (const auto& text : invalid) {
        expectSameAsLibrary(text);
    }
}

TEST(StoredJson, LimitsNesting) {
    auto nested = [](int depth) {
        return std::string(static_cast<size_t>(depth), '[') +
               std::string(static_cast<size_t>(depth), ']');
    };
    EXPECT_TRUE(readJson(nested(512), 512));
    EXPECT_FALSE(readJson(nested(513), 512));
    EXPECT_FALSE(readJson(nested(1000000), 512));
    // Depth counts what is open at once, not how many there are.
    std::string wide = "[";
    // Outer array, object and inner array make three levels, and the last two close before the
    // next element opens.
    for (int i = 0; i < 2000; ++i) {
        wide += "{\"a\":[1]},";
    }
    wide += "{}]";
    EXPECT_TRUE(readJson(wide, 3));
}

}  // namespace
}  // namespace velmoria
