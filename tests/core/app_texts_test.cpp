/*
 * Checks the translated texts against the catalogue itself, against the program's sources and
 * against expected strings. Some tests walk AppTexts::entries() and pluralEntries() to hold rules
 * for whole columns: unique keys, the right script in each language, isolated number ranges.
 * Another scans the .cpp and .h files under src and tools for literal keys and looks each up in
 * the catalogue. The rest set a language through AppLanguageManager and then ask for a text. That
 * language is shared state the look-ups read without being passed it, so it has to be set before
 * the call.
 */
#include "core/localization/app_texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/charts/charts.h"
#include "core/localization/question_texts.h"

namespace velmoria {
namespace {

// The chosen language outlives a test, so each test of this fixture puts English back when it
// ends, even after a failed assertion. Otherwise a later test in the same process could start in
// Russian or Hebrew.
class AppTextsTest : public ::testing::Test {
  protected:
    void TearDown() override { AppLanguageManager::setLanguage(AppLanguage::eng); }
};

bool containsHebrewLetter(std::string_view text) {
    // Hebrew letters are U+05D0..U+05EA: 0xD7 0x90..0xAA in UTF-8.
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        // Plain char may be signed, in which case the byte 0xD7 would be negative and never equal
        // 0xD7. The casts make the comparisons work on every platform.
        auto lead = static_cast<unsigned char>(text[i]);
        auto next = static_cast<unsigned char>(text[i + 1]);
        if (lead == 0xD7 && next >= 0x90 && next <= 0xAA) {
            return true;
        }
    }
    return false;
}

// The lead byte alone is enough here: UTF-8 continuation bytes are 0x80..0xBF, so none can be
// taken for 0xD0..0xD3. The Hebrew lead byte 0xD7 is outside the range too, so the two checks
// never both answer for one letter.
bool containsCyrillicLetter(std::string_view text) {
    // U+0400..U+04FF: lead bytes 0xD0..0xD3.
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        if (byte >= 0xD0 && byte <= 0xD3) {
            return true;
        }
    }
    return false;
}

TEST_F(AppTextsTest, EveryEntryHasItsKeyOnceAndATextInEachLanguage) {
    std::set<std::string_view> keys;
    for (const AppText& entry : AppTexts::entries()) {
        SCOPED_TRACE(std::string(entry.key));
        // insert() reports false in .second when the key is already in the set, which is how a
        // duplicate shows.
        EXPECT_TRUE(keys.insert(entry.key).second) << "duplicate key";
        EXPECT_FALSE(entry.en.empty());
        // A column left in English (or swapped) is a missing translation. A pattern without
        // words ("%1: %2") has nothing to translate, only an order a language may change.
        const bool words = std::any_of(entry.en.begin(), entry.en.end(),
                                       [](unsigned char c) { return std::isalpha(c) != 0; });
        if (words) {
            EXPECT_TRUE(containsCyrillicLetter(entry.ru)) << entry.ru;
            EXPECT_TRUE(containsHebrewLetter(entry.he)) << entry.he;
        }
        // These two run for patterns without words as well, since no entry may carry the other
        // language's script.
        EXPECT_FALSE(containsCyrillicLetter(entry.he));
        EXPECT_FALSE(containsHebrewLetter(entry.ru));
    }
}

// Every key the program's sources look up by name in the catalogue ("ui::text("SAVE_ERROR")",
// "AppTexts::get(...)") has an entry: a missing one would show the key itself on the screen.
TEST_F(AppTextsTest, EveryKeyTheCodeLooksUpIsInTheCatalogue) {
    namespace fs = std::filesystem;
    std::set<std::string_view> keys;
    for (const AppText& entry : AppTexts::entries()) {
        keys.insert(entry.key);
    }
    std::set<std::string_view> pluralKeys;
    for (const PluralText& entry : AppTexts::pluralEntries()) {
        pluralKeys.insert(entry.key);
    }
    // The closing quote is part of the pattern, so only whole literal keys of two or more
    // characters count; a key passed in a variable is not seen. The \b keeps out names that merely
    // end in "text", such as "context(". The raw string needs its "re" delimiter because the
    // pattern itself contains )" and would otherwise end there.
    const std::regex lookup(R"re((?:\btext|AppTexts::get)\(\s*"([A-Z][A-Z0-9_]+)")re");
    const std::regex pluralLookup(
        R"re((?:countedText|AppTexts::plural)\(\s*"([A-Z][A-Z0-9_]+)")re");
    int lookups = 0;
    for (const char* folder : {"src", "tools"}) {
        for (const auto& file :
             fs::recursive_directory_iterator(fs::path(VELMORIA_SOURCE_DIR) / folder)) {
            if (file.path().extension() != ".cpp" && file.path().extension() != ".h") {
                continue;
            }
            std::ifstream in(file.path());
            std::stringstream content;
            content << in.rdbuf();
            // The match iterators point into this string, so it must be a named variable that
            // outlives both loops. Holding the whole file at once also lets \s* cross a line break
            // between the parenthesis and the key.
            const std::string source = content.str();
            for (auto match = std::sregex_iterator(source.begin(), source.end(), lookup);
                 match != std::sregex_iterator(); ++match) {
                ++lookups;
                // Group 1 is the key without its quotes; group 0 would be the whole call.
                EXPECT_TRUE(keys.contains((*match)[1].str()))
                    << (*match)[1] << " in " << file.path().filename();
            }
            for (auto match = std::sregex_iterator(source.begin(), source.end(), pluralLookup);
                 match != std::sregex_iterator(); ++match) {
                EXPECT_TRUE(pluralKeys.contains((*match)[1].str()))
                    << (*match)[1] << " in " << file.path().filename();
            }
        }
    }
    // With no match the loops above would check nothing and pass, so a minimum number of look-ups
    // is required.
    EXPECT_GT(lookups, 100) << "the pattern no longer finds the look-ups";
}

TEST_F(AppTextsTest, EveryPluralEntryHasEachFormOfEachLanguage) {
    // The set starts with the keys of the plain entries, so a plural key fails if it repeats
    // either a plain key or an earlier plural one.
    std::set<std::string_view> keys;
    for (const AppText& entry : AppTexts::entries()) {
        keys.insert(entry.key);
    }
    for (const PluralText& entry : AppTexts::pluralEntries()) {
        SCOPED_TRACE(std::string(entry.key));
        EXPECT_TRUE(keys.insert(entry.key).second) << "key of another entry";
        for (std::string_view form : entry.ru) {
            EXPECT_TRUE(containsCyrillicLetter(form)) << form;
        }
        for (std::string_view form : entry.en) {
            EXPECT_FALSE(form.empty());
            EXPECT_FALSE(containsCyrillicLetter(form) || containsHebrewLetter(form)) << form;
        }
        for (std::string_view form : entry.he) {
            EXPECT_TRUE(containsHebrewLetter(form)) << form;
        }
        // The other forms of a language carry the count; a form for one or two may say it.
        EXPECT_NE(entry.ru[2].find("%1"), std::string_view::npos);
        // Only the form at this index must hold the placeholder. Hebrew shows why the others are
        // exempt: NIGHTS for 1 is "לילה אחד", with the number as a word and no %1.
        EXPECT_NE(entry.en[1].find("%1"), std::string_view::npos);
        EXPECT_NE(entry.he[2].find("%1"), std::string_view::npos);
    }
}

TEST_F(AppTextsTest, CountsTakeTheirLanguagesPluralForm) {
    struct Case {
        AppLanguage language;
        long long count;
        std::string expected;
    };
    // The Russian rows cover the rule's edges: 21 and 101 end in 1 and take "ночь", but 11 and 111
    // take "ночей" because the last two digits decide first. In the same way 22 takes "ночи" and
    // 12 "ночей". The sign does not count, so -1 reads like 1. English 21 stays plural, and Hebrew
    // has a separate form for 2.
    const std::vector<Case> cases = {
        {AppLanguage::rus, 0, "%1 ночей"},   {AppLanguage::rus, 1, "%1 ночь"},
        {AppLanguage::rus, 2, "%1 ночи"},    {AppLanguage::rus, 4, "%1 ночи"},
        {AppLanguage::rus, 5, "%1 ночей"},   {AppLanguage::rus, 11, "%1 ночей"},
        {AppLanguage::rus, 12, "%1 ночей"},  {AppLanguage::rus, 14, "%1 ночей"},
        {AppLanguage::rus, 21, "%1 ночь"},   {AppLanguage::rus, 22, "%1 ночи"},
        {AppLanguage::rus, 25, "%1 ночей"},  {AppLanguage::rus, 101, "%1 ночь"},
        {AppLanguage::rus, 111, "%1 ночей"}, {AppLanguage::rus, 112, "%1 ночей"},
        {AppLanguage::rus, 1002, "%1 ночи"}, {AppLanguage::rus, -1, "%1 ночь"},
        {AppLanguage::eng, 0, "%1 nights"},  {AppLanguage::eng, 1, "%1 night"},
        {AppLanguage::eng, 2, "%1 nights"},  {AppLanguage::eng, 21, "%1 nights"},
        {AppLanguage::heb, 0, "%1 לילות"},   {AppLanguage::heb, 1, "לילה אחד"},
        {AppLanguage::heb, 2, "שני לילות"},  {AppLanguage::heb, 3, "%1 לילות"},
        {AppLanguage::heb, 11, "%1 לילות"},
    };
    for (const Case& c : cases) {
        AppLanguageManager::setLanguage(c.language);
        // plural() only picks the pattern: the expected strings still contain %1, which is not
        // filled in here.
        EXPECT_EQ(AppTexts::plural("NIGHTS", c.count), c.expected)
            << c.count << " in " << languageName(c.language);
    }
    // Russian after "из" takes the genitive, chosen by the number of nights.
    AppLanguageManager::setLanguage(AppLanguage::rus);
    EXPECT_EQ(AppTexts::plural("WEEK_WITHIN", 1), "В пределах окна: %2 из %1 ночи (допуск 15 мин)");
    // The count 3 gives "ночей" here but would give "ночи" in NIGHTS, so this text needs forms of
    // its own and cannot reuse those.
    EXPECT_EQ(AppTexts::plural("WEEK_WITHIN", 3),
              "В пределах окна: %2 из %1 ночей (допуск 15 мин)");
    // An unknown plural key comes back as itself, as it does from get().
    EXPECT_EQ(AppTexts::plural("NO_SUCH_COUNT", 3), "NO_SUCH_COUNT");
}

TEST_F(AppTextsTest, HebrewRangesAreLeftToRightIsolates) {
    // A range of numbers or of filled-in values ("1–5", "%1–%2") in right-to-left text would
    // read backwards ("5–1") unless it is isolated as a left-to-right run.
    const std::regex range(R"((\d|%\d)\s?(\xE2\x80\x93|-)\s?(\d|%\d))");
    // U+2066 opens a left-to-right isolate and U+2069 closes it. Both are searched for as UTF-8
    // byte sequences, just as the pattern above spells the en dash as its three bytes.
    const std::string isolate = "\u2066";
    const std::string popIsolate = "\u2069";
    int ranges = 0;
    for (const AppText& entry : AppTexts::entries()) {
        const std::string text(entry.he);
        for (auto match = std::sregex_iterator(text.begin(), text.end(), range);
             match != std::sregex_iterator(); ++match) {
            ++ranges;
            // The match may begin inside a number: in "10–15" it starts at the 0, as one digit
            // must stand next to the dash. That does no harm, because the opening mark is searched
            // for backwards from here.
            const size_t at = static_cast<size_t>(match->position());
            // rfind gives the last mark at or before the range. The range is isolated if an
            // opening mark exists and no closing mark follows it, that is, closed is absent or
            // smaller than opened; a closing mark must then come later.
            const size_t opened = text.rfind(isolate, at);
            const size_t closed = text.rfind(popIsolate, at);
            EXPECT_TRUE(opened != std::string::npos &&
                        (closed == std::string::npos || closed < opened))
                << entry.key << ": " << text;
            EXPECT_NE(text.find(popIsolate, at), std::string::npos) << entry.key << ": " << text;
        }
    }
    EXPECT_GE(ranges, 3);  // the two rating headings and the sleep window
}

TEST_F(AppTextsTest, LooksUpTheCurrentLanguageAndFallsBackToTheKey) {
    struct Case {
        AppLanguage language;
        std::string key;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {AppLanguage::eng, "APP_NAME", "Sleep Diary"},
        {AppLanguage::rus, "APP_NAME", "Дневник сна"},
        {AppLanguage::heb, "APP_NAME", "יומן שינה"},
        {AppLanguage::eng, "EMOTION_CONFUSION", "Puzzlement"},
        {AppLanguage::eng, "EMOTION_OTHER", "Other…"},
        {AppLanguage::eng, "INFO_MORNING_TITLE", "Morning — last night’s sleep"},
        {AppLanguage::eng, "PDF_CREATING", "Creating PDF…"},
        {AppLanguage::rus, "SAVE_ERROR", "Не удалось сохранить. Попробуйте ещё раз."},
        // Keys match exactly: case and underscores matter.
        {AppLanguage::eng, "APP_NAM", "APP_NAM"},
        {AppLanguage::rus, "APP_NAM", "APP_NAM"},
        {AppLanguage::heb, "APP_NAM", "APP_NAM"},
        {AppLanguage::eng, "app_name", "app_name"},
        {AppLanguage::eng, "APPNAME", "APPNAME"},
        {AppLanguage::heb, "", ""},
    };
    for (const Case& c : cases) {
        AppLanguageManager::setLanguage(c.language);
        EXPECT_EQ(AppTexts::get(c.key), c.expected) << c.key << " in " << languageName(c.language);
    }
}

// Counts the breaks plus one, so "a\n\nb" gives 2 and text without a break gives 1. The search
// resumes after both characters of a break, so three line breaks in a row still count as one; the
// test below looks for those separately.
size_t paragraphs(std::string_view text) {
    size_t count = 1;
    for (size_t at = text.find("\n\n"); at != std::string_view::npos;
         at = text.find("\n\n", at + 2)) {
        ++count;
    }
    return count;
}

TEST_F(AppTextsTest, InformationBodiesHaveTheirParagraphsInEveryLanguage) {
    const std::vector<std::pair<std::string_view, size_t>> bodies = {
        {"INFO_CBT_BODY", 2},     {"INFO_PURPOSE_BODY", 4}, {"INFO_MORNING_BODY", 2},
        {"INFO_EVENING_BODY", 1}, {"INFO_HOW_NOTE", 1},     {"INFO_CHARTS_BODY", 4},
        {"INFO_PRIVACY_BODY", 4}, {"INFO_RULES_BODY", 3},   {"INFO_DEV_BODY", 3},
    };
    for (const auto& [key, expected] : bodies) {
        SCOPED_TRACE(std::string(key));
        const AppText* entry = nullptr;
        for (const AppText& candidate : AppTexts::entries()) {
            if (candidate.key == key) {
                entry = &candidate;
            }
        }
        // ASSERT, not EXPECT: a key that was not found leaves the pointer null, and the test has
        // to stop before the loop dereferences it.
        ASSERT_NE(entry, nullptr);
        for (std::string_view text : {entry->ru, entry->en, entry->he}) {
            EXPECT_EQ(paragraphs(text), expected) << text;
            // A break is exactly one empty line, never three line breaks or a trailing one.
            EXPECT_EQ(text.find("\n\n\n"), std::string_view::npos);
            EXPECT_NE(text.back(), '\n');
        }
    }
}

TEST_F(AppTextsTest, QuestionsFollowTheLanguage) {
    struct Case {
        AppLanguage language;
        int number;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {AppLanguage::eng, 0,
         "What time did you get into bed the previous evening to go to sleep?"},
        {AppLanguage::rus, 4,
         "Сколько минут (всего) вы бодрствовали после пробуждений посреди ночи?"},
        {AppLanguage::heb, 8, "עד כמה הרגשת ערני/ה במהלך היום שלאחר הלילה הזה?"},
        {AppLanguage::eng, 9, "Any additional notes? (Optional)"},
    };
    for (const Case& c : cases) {
        AppLanguageManager::setLanguage(c.language);
        EXPECT_EQ(questionText(c.number), c.expected);
    }
    AppLanguageManager::setLanguage(AppLanguage::heb);
    EXPECT_EQ(legacyRiseClockQuestion(), "באיזו שעה קמת סופית מהמיטה בבוקר?");
    // The two nearest numbers outside the valid 0..questionCount - 1, one on each side.
    for (int outside : {-1, questionCount}) {
        EXPECT_THROW(questionText(outside), ArgumentError) << outside;
    }
}

TEST_F(AppTextsTest, EveryKeyOfTheQuestionAndChartTablesIsInTheCatalogue) {
    // A misspelt key would show itself in place of a title on the screen and in the report.
    std::set<std::string_view> keys;
    for (const AppText& entry : AppTexts::entries()) {
        keys.insert(entry.key);
    }
    // These keys sit in table rows and not in a literal call, so the scan of the sources cannot
    // find them; they are collected here and checked together.
    std::vector<std::string_view> named;
    for (const QuestionInfo& row : questionTable) {
        named.insert(named.end(), {row.textKey, row.reportKey});
    }
    for (const ChartInfo& row : chartTable) {
        named.insert(named.end(), {row.titleKey, row.reportTitleKey});
        // A chart may have no unit. Its empty key is left out, since it names no entry to look
        // for.
        if (!row.unitKey.empty()) {
            named.push_back(row.unitKey);
        }
    }
    for (std::string_view key : named) {
        EXPECT_TRUE(keys.contains(key)) << key;
    }
}

}  // namespace
}  // namespace velmoria
