/*
 * Checks how DiaryCatalog turns emotion ids into labels and families. Labels depend on the
 * language held by AppLanguageManager, which all tests in the process share, so the label tests
 * set it before they look anything up. The family lookup takes the id alone and is checked by
 * position in emotionIds, which makes the order of that list part of what is tested.
 */
#include "core/diary/diary_catalog.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/localization/app_language.h"

namespace velmoria {
namespace {

class DiaryCatalogTest : public ::testing::Test {
  protected:
    // The language outlives a test: the loop over allLanguages leaves Russian set, and without
    // this reset the next test would start in it.
    void TearDown() override { AppLanguageManager::setLanguage(AppLanguage::eng); }
};

constexpr AppLanguage allLanguages[] = {AppLanguage::heb, AppLanguage::eng, AppLanguage::rus};

TEST_F(DiaryCatalogTest, EveryCatalogueIdHasALabelInEveryLanguage) {
    std::set<std::string_view> ids(DiaryCatalog::emotionIds.begin(),
                                   DiaryCatalog::emotionIds.end());
    EXPECT_EQ(ids.size(), DiaryCatalog::emotionIds.size()) << "an id appears twice";
    for (AppLanguage language : allLanguages) {
        AppLanguageManager::setLanguage(language);
        // A new set for each language: two emotions may not share a label within one language,
        // while the same word in two languages is fine.
        std::set<std::string> labels;
        for (std::string_view id : DiaryCatalog::emotionIds) {
            std::string label = DiaryCatalog::emotionLabel(id);
            // An id without text comes back as its key, such as EMOTION_CALM for "calm", so the
            // prefix gives the gap away.
            EXPECT_FALSE(label.starts_with("EMOTION_")) << id << " has no catalogue text";
            EXPECT_TRUE(labels.insert(label).second)
                << label << " labels two emotions in " << languageName(language);
        }
    }
}

TEST_F(DiaryCatalogTest, LabelsOfCatalogueAndCustomIds) {
    struct Case {
        AppLanguage language;
        std::string id;
        std::string expected;
    };
    // Only one leading "custom:" is cut, so "custom:custom:x" leaves "custom:x". The prefix must
    // be lower case: "Custom:Tired" counts as an unknown id.
    const std::vector<Case> cases = {
        {AppLanguage::eng, "joy", "Joy"},
        {AppLanguage::rus, "joy", "Радость"},
        {AppLanguage::heb, "joy", "שמחה"},
        {AppLanguage::eng, "confusion", "Puzzlement"},
        {AppLanguage::eng, "other", "Other…"},
        // A custom name is shown as typed, whatever the language.
        {AppLanguage::eng, "custom:Tired", "Tired"},
        {AppLanguage::rus, "custom:Tired", "Tired"},
        {AppLanguage::heb, "custom:Tired", "Tired"},
        {AppLanguage::eng, "custom:", ""},
        {AppLanguage::eng, "custom:Joy", "Joy"},
        {AppLanguage::eng, "custom: two words ", " two words "},
        {AppLanguage::heb, "custom:עייפות", "עייפות"},
        {AppLanguage::eng, "custom:custom:x", "custom:x"},
        // Ids outside the catalogue show their key, so they are noticed.
        {AppLanguage::eng, "calm", "EMOTION_CALM"},
        {AppLanguage::rus, "calm", "EMOTION_CALM"},
        {AppLanguage::eng, "Custom:Tired", "EMOTION_CUSTOM:TIRED"},
        {AppLanguage::eng, "", "EMOTION_"},
    };
    for (const Case& c : cases) {
        AppLanguageManager::setLanguage(c.language);
        EXPECT_EQ(DiaryCatalog::emotionLabel(c.id), c.expected)
            << c.id << " in " << languageName(c.language);
    }
}

TEST_F(DiaryCatalogTest, FamiliesAsIndexRanges) {
    using enum EmotionFamily;
    // The families as contiguous index ranges of the catalogue.
    struct Family {
        size_t first;
        size_t last;
        EmotionFamily family;
    };
    // Both ends count, so {0, 5} is six ids, and the ranges follow each other without a gap up to
    // index 39. An id inserted in the middle shifts the ranges after it.
    const std::vector<Family> families = {
        {0, 5, joy},     {6, 8, trust},     {9, 12, surprise}, {13, 15, pride}, {16, 20, fear},
        {21, 26, anger}, {27, 32, sadness}, {33, 38, shame},   {39, 39, other},
    };
    for (const Family& range : families) {
        for (size_t i = range.first; i <= range.last; ++i) {
            std::string_view id = DiaryCatalog::emotionIds[i];
            EXPECT_EQ(DiaryCatalog::emotionFamily(id), range.family) << id;
        }
    }

    struct Case {
        std::string id;
        EmotionFamily family;
    };
    // Whatever is not an exact catalogue id falls to other: a custom name that repeats a catalogue
    // word, a different case, the empty id.
    const std::vector<Case> cases = {
        {"anger", anger}, {"jealousy", shame}, {"custom:Joy", other}, {"custom:", other},
        {"calm", other},  {"Anger", other},    {"", other},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DiaryCatalog::emotionFamily(c.id), c.family) << c.id;
    }
}

}  // namespace
}  // namespace velmoria
