/*
 * Holds the count-dependent texts in one constant table and picks the wording that fits a number
 * in the current language. A lookup goes from the key through a hash index to a table row, then
 * from the count to a form number, and that number selects a string in the row's array for the
 * language. The order of strings within each row must therefore match the numbers that pluralForm
 * returns. The chosen text comes back with its %1, %2 and later markers still in place, so filling
 * them in is left to the caller. The table is constant, and the index is built once, on first use.
 */
#include <unordered_map>

#include "core/localization/app_texts.h"

namespace velmoria {

namespace {

// Russian one, few, many; English one, other; Hebrew one, two, other.
constexpr PluralText plurals[] = {
    PluralText{"NIGHTS",
               {"%1 ночь", "%1 ночи", "%1 ночей"},
               {"%1 night", "%1 nights"},
               {"לילה אחד", "שני לילות", "%1 לילות"}},
    // %2 nights kept to the window out of %1 judged; after "из" Russian takes the genitive:
    // "из 1 ночи", "из 3 ночей".
    PluralText{"WEEK_WITHIN",
               {"В пределах окна: %2 из %1 ночи (допуск 15 мин)",
                "В пределах окна: %2 из %1 ночей (допуск 15 мин)",
                "В пределах окна: %2 из %1 ночей (допуск 15 мин)"},
               {"Within the window: %2 of %1 night (15 min tolerance)",
                "Within the window: %2 of %1 nights (15 min tolerance)"},
               {"בתוך החלון: %2 מתוך לילה אחד (סטייה של עד 15 דק׳)",
                "בתוך החלון: %2 מתוך שני לילות (סטייה של עד 15 דק׳)",
                "בתוך החלון: %2 מתוך %1 לילות (סטייה של עד 15 דק׳)"}},
    PluralText{"CHARTS_DAYS",
               {"%1 день", "%1 дня", "%1 дней"},
               {"%1 day", "%1 days"},
               {"יום אחד", "יומיים", "%1 ימים"}},
    PluralText{"SPOKEN_CHART_PERIOD",
               {"Последний %1 день", "Последние %1 дня", "Последние %1 дней"},
               {"Last day", "Last %1 days"},
               {"היום האחרון", "היומיים האחרונים", "\u2066%1\u2069 הימים האחרונים"}},
    // The weekly summary: a run of weeks without diaries as one line ("%2" the dates), and how
    // the rows are counted when the first, or the only one, is shorter than a week.
    PluralText{"SUMMARY_EMPTY_WEEKS",
               {"%2: %1 неделя без дневников", "%2: %1 недели без дневников",
                "%2: %1 недель без дневников"},
               {"%2: %1 week without diaries", "%2: %1 weeks without diaries"},
               {"%2: שבוע אחד ללא יומנים", "%2: שבועיים ללא יומנים", "%2: %1 שבועות ללא יומנים"}},
    PluralText{"SUMMARY_NOTE_FIRST_SHORT",
               {"Каждая строка — семь дней, считая назад от последнего дня отчёта; первая — %1 "
                "день, по ней нет совета об окне сна.",
                "Каждая строка — семь дней, считая назад от последнего дня отчёта; первая — %1 "
                "дня, по ней нет совета об окне сна.",
                "Каждая строка — семь дней, считая назад от последнего дня отчёта; первая — %1 "
                "дней, по ней нет совета об окне сна."},
               {"Each row covers seven days, counted back from the last day of the report; the "
                "first covers %1 day and gives no advice on the sleep window.",
                "Each row covers seven days, counted back from the last day of the report; the "
                "first covers %1 days and gives no advice on the sleep window."},
               {"כל שורה מכסה שבעה ימים, בספירה לאחור מהיום האחרון של הדוח; השורה הראשונה מכסה "
                "יום אחד, ואין בה המלצה על חלון השינה.",
                "כל שורה מכסה שבעה ימים, בספירה לאחור מהיום האחרון של הדוח; השורה הראשונה מכסה "
                "יומיים, ואין בה המלצה על חלון השינה.",
                "כל שורה מכסה שבעה ימים, בספירה לאחור מהיום האחרון של הדוח; השורה הראשונה מכסה "
                "%1 ימים, ואין בה המלצה על חלון השינה."}},
    PluralText{"SUMMARY_NOTE_ONE_ROW",
               {"Строка охватывает %1 день отчёта — меньше недели, поэтому совета об окне сна нет.",
                "Строка охватывает %1 дня отчёта — меньше недели, поэтому совета об окне сна нет.",
                "Строка охватывает %1 дней отчёта — меньше недели, поэтому совета об окне сна "
                "нет."},
               {"The row covers the report’s single day, less than a week, so it gives no advice "
                "on the sleep window.",
                "The row covers the report’s %1 days, less than a week, so it gives no advice on "
                "the sleep window."},
               {"השורה מכסה את היום היחיד בדוח, פחות משבוע, ולכן אין בה המלצה על חלון השינה.",
                "השורה מכסה את שני ימי הדוח, פחות משבוע, ולכן אין בה המלצה על חלון השינה.",
                "השורה מכסה את %1 ימי הדוח, פחות משבוע, ולכן אין בה המלצה על חלון השינה."}},
    // Minutes written out in the report's diary pages; Russian and English abbreviate.
    PluralText{"DURATION_IN_MINUTES",
               {"%1 мин", "%1 мин", "%1 мин"},
               {"%1 min", "%1 min"},
               {"דקה אחת", "%1 דקות", "%1 דקות"}},
    PluralText{"BACKUP_SAVED_IN_FILES",
               {"Резервная копия сохранена в %1 файле", "Резервная копия сохранена в %1 файлах",
                "Резервная копия сохранена в %1 файлах"},
               {"Backup saved in %1 file", "Backup saved in %1 files"},
               {"הגיבוי נשמר בקובץ אחד", "הגיבוי נשמר בשני קבצים", "הגיבוי נשמר ב-%1 קבצים"}},
    PluralText{"BACKUP_REPLACE_PARTS_TEXT",
               {"Резервная копия сохраняется в %1 файле. В этой папке уже есть файлы с такими "
                "же именами:\n%2\nЕсли заменить их, их прежнее содержимое будет потеряно.",
                "Резервная копия сохраняется в %1 файлах. В этой папке уже есть файлы с такими "
                "же именами:\n%2\nЕсли заменить их, их прежнее содержимое будет потеряно.",
                "Резервная копия сохраняется в %1 файлах. В этой папке уже есть файлы с такими "
                "же именами:\n%2\nЕсли заменить их, их прежнее содержимое будет потеряно."},
               {"The backup is saved in %1 file. This folder already has files with the same "
                "names:\n%2\nIf you replace them, what they hold now will be lost.",
                "The backup is saved in %1 files. This folder already has files with the same "
                "names:\n%2\nIf you replace them, what they hold now will be lost."},
               {"הגיבוי נשמר בקובץ אחד. בתיקייה הזו כבר יש קבצים באותם שמות:\n%2\nאם תחליפו "
                "אותם, התוכן הנוכחי שלהם יאבד.",
                "הגיבוי נשמר בשני קבצים. בתיקייה הזו כבר יש קבצים באותם שמות:\n%2\nאם תחליפו "
                "אותם, התוכן הנוכחי שלהם יאבד.",
                "הגיבוי נשמר ב-%1 קבצים. בתיקייה הזו כבר יש קבצים באותם שמות:\n%2\nאם תחליפו "
                "אותם, התוכן הנוכחי שלהם יאבד."}},
    // After "the first of", Russian takes the genitive: "из 21 файла", "из 2 файлов".
    PluralText{"BACKUP_ONLY_FIRST_PART",
               {"Сохранён только первый из %1 файла, прежние файлы не тронуты. Экспортируйте "
                "ещё раз в другую папку или под другим именем.",
                "Сохранён только первый из %1 файлов, прежние файлы не тронуты. Экспортируйте "
                "ещё раз в другую папку или под другим именем.",
                "Сохранён только первый из %1 файлов, прежние файлы не тронуты. Экспортируйте "
                "ещё раз в другую папку или под другим именем."},
               {"Only the first of %1 file was saved and the existing files were kept. Export "
                "again into another folder or under another name.",
                "Only the first of %1 files was saved and the existing files were kept. Export "
                "again into another folder or under another name."},
               {"נשמר רק הראשון מתוך קובץ אחד, והקבצים הקיימים נשארו כפי שהיו. אפשר לייצא שוב "
                "לתיקייה אחרת או בשם אחר.",
                "נשמר רק הראשון מתוך שני הקבצים, והקבצים הקיימים נשארו כפי שהיו. אפשר לייצא "
                "שוב לתיקייה אחרת או בשם אחר.",
                "נשמר רק הראשון מתוך %1 הקבצים, והקבצים הקיימים נשארו כפי שהיו. אפשר לייצא שוב "
                "לתיקייה אחרת או בשם אחר."}},
    // The night's entry was first written this many days after its own day.
    PluralText{"ENTERED_LATER",
               {"записано через %1 день", "записано через %1 дня", "записано через %1 дней"},
               {"entered %1 day later", "entered %1 days later"},
               {"נרשם יום אחד אחר כך", "נרשם יומיים אחר כך", "נרשם %1 ימים אחר כך"}},
    PluralText{"AWAKENINGS",
               {"%1 пробуждение", "%1 пробуждения", "%1 пробуждений"},
               {"%1 awakening", "%1 awakenings"},
               {"התעוררות אחת", "שתי התעוררויות", "%1 התעוררויות"}},
    // The therapist's rule: %1 recorded nights needed, %2 and %3 the thresholds, %4 the step,
    // %5 the floor. After "не меньше" Russian takes the genitive: "1 ночи", "5 ночей".
    PluralText{
        "TITRATION_RULE",
        {"Правило: расширять при ≥ %2, сужать при < %3, шаг %4, не меньше %5, нужна "
         "хотя бы %1 ночь",
         "Правило: расширять при ≥ %2, сужать при < %3, шаг %4, не меньше %5, нужны "
         "хотя бы %1 ночи",
         "Правило: расширять при ≥ %2, сужать при < %3, шаг %4, не меньше %5, нужно "
         "хотя бы %1 ночей"},
        {"Rule: widen ≥ %2, narrow < %3, %4 steps, not below %5, at least %1 night",
         "Rule: widen ≥ %2, narrow < %3, %4 steps, not below %5, at least %1 nights"},
        {"כלל: הרחבה מ־%2 ומעלה, צמצום מתחת ל־%3, צעדים של %4, לא פחות מ־%5, לפחות לילה אחד",
         "כלל: הרחבה מ־%2 ומעלה, צמצום מתחת ל־%3, צעדים של %4, לא פחות מ־%5, לפחות שני לילות",
         "כלל: הרחבה מ־%2 ומעלה, צמצום מתחת ל־%3, צעדים של %4, לא פחות מ־%5, לפחות %1 לילות"}},
    PluralText{
        "TITRATION_RULE_COMPRESSION",
        {"Правило (сжатие): расширять при ≥ %2, сужать при < %3 к среднему сну, шаг %4, "
         "не меньше %5, нужна хотя бы %1 ночь",
         "Правило (сжатие): расширять при ≥ %2, сужать при < %3 к среднему сну, шаг %4, "
         "не меньше %5, нужны хотя бы %1 ночи",
         "Правило (сжатие): расширять при ≥ %2, сужать при < %3 к среднему сну, шаг %4, "
         "не меньше %5, нужно хотя бы %1 ночей"},
        {"Rule (compression): widen ≥ %2, narrow < %3 toward the mean sleep, %4 steps, not "
         "below %5, at least %1 night",
         "Rule (compression): widen ≥ %2, narrow < %3 toward the mean sleep, %4 steps, not "
         "below %5, at least %1 nights"},
        {"כלל (דחיסה): הרחבה מ־%2 ומעלה, צמצום מתחת ל־%3 לעבר ממוצע השינה, צעדים של %4, לא פחות "
         "מ־%5, לפחות לילה אחד",
         "כלל (דחיסה): הרחבה מ־%2 ומעלה, צמצום מתחת ל־%3 לעבר ממוצע השינה, צעדים של %4, לא פחות "
         "מ־%5, לפחות שני לילות",
         "כלל (דחיסה): הרחבה מ־%2 ומעלה, צמצום מתחת ל־%3 לעבר ממוצע השינה, צעדים של %4, לא פחות "
         "מ־%5, לפחות %1 לילות"}},
};

// Maps each key to its row in the table, so a lookup does not scan all the rows. The map owns
// neither side: its keys view string literals and its values point into the constant array, and
// both last as long as the program.
const std::unordered_map<std::string_view, const PluralText*>& pluralIndex() {
    // A function-local static is initialised by the first call, and the language makes that
    // initialisation happen once even if several threads arrive together. Later calls return the
    // finished map, which is const and can be read concurrently.
    static const auto byKey = [] {
        std::unordered_map<std::string_view, const PluralText*> map;
        // The loop variable has to be a reference. With a copy, the address stored below would
        // point to a loop local that is gone after each pass.
        for (const PluralText& entry : plurals) {
            // emplace leaves an existing key alone, so if two rows shared a key, the earlier one
            // would be found here and the later one would appear in pluralEntries() but never be
            // returned by plural(). Keys need to be unique in the table.
            map.emplace(entry.key, &entry);
        }
        return map;
    }();
    return byKey;
}

}  // namespace

// Works on the magnitude of the count, so -1 takes the same form as 1. The result stays within the
// array of the same language: 0 to 2 for Russian and Hebrew, 0 to 1 for English. It is an index
// for that language alone, since 1 means "few" in Russian, "two" in Hebrew and "other" in English.
size_t AppTexts::pluralForm(AppLanguage language, long long count) {
    // The negation is done in unsigned arithmetic because negating the lowest long long would
    // overflow, which is undefined for signed types. Unsigned subtraction wraps instead: -3
    // converts to 2^64 - 3, and 0 minus that gives 3. The lowest value gives 2^63, which fits.
    const unsigned long long n = count < 0 ? 0ULL - static_cast<unsigned long long>(count)
                                           : static_cast<unsigned long long>(count);
    switch (language) {
        case AppLanguage::rus: {
            // Russian agreement depends on the final digit, with the last two digits needed to
            // spot the teens. For 112 these are 2 and 12.
            const unsigned long long last = n % 10;
            const unsigned long long lastTwo = n % 100;
            // 1, 21 and 101 end in 1 and take the first form. 11 and 111 are held back by the
            // two-digit test and, since 1 is not in 2 to 4 either, reach the last return.
            if (last == 1 && lastTwo != 11) {
                return 0;
            }
            // 2, 3, 4 and 22 pass, as does 104, whose last two digits are 4. 12, 13, 14 and 112
            // end in the same digits but fall in the excluded 12 to 14 range, so they take the
            // last form.
            if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14)) {
                return 1;
            }
            // What remains is 0, final digits 5 to 9, other multiples of ten, and the teens turned
            // away above.
            return 2;
        }
        case AppLanguage::heb:
            // Exact values matter here, not final digits: 1 gives 0, 2 gives 1, and everything
            // else, including 0, 21 and 22, gives 2.
            return n == 1 ? 0 : n == 2 ? 1 : 2;
        // English leaves the switch for the return below, which also gives the function a result
        // for a language value that matches no case.
        case AppLanguage::eng:
            break;
    }
    // Zero counts as "other", so 0 yields index 1, as in "0 nights".
    return n == 1 ? 0 : 1;
}

// Returns an owning string, so the result does not depend on how long the caller's key stays
// alive. For NIGHTS with a count of 22 in Russian, the form is 1 and the result is "%1 ночи", with
// the marker unfilled. In Hebrew a count of 1 gives a text with no %1 at all, so whatever fills
// the markers must accept one that is absent.
std::string AppTexts::plural(std::string_view key, long long count) {
    // The hash and comparison use the characters of the key, not its address, so a key built at
    // run time finds its row as well as a literal does.
    auto found = pluralIndex().find(key);
    if (found == pluralIndex().end()) {
        return std::string(key);
    }
    const PluralText& entry = *found->second;
    // The language is read once and used for both the form and the array. If the two came from
    // separate reads and the language changed between them, a Hebrew form 2 could be applied to
    // the two English strings, and at() would throw.
    const AppLanguage language = AppLanguageManager::currentLanguage();
    const size_t form = pluralForm(language, count);
    // Stays empty if no case below matches, which leads to the key being returned.
    std::string_view text;
    switch (language) {
        case AppLanguage::rus:
            text = entry.ru.at(form);
            break;
        case AppLanguage::heb:
            text = entry.he.at(form);
            break;
        case AppLanguage::eng:
            text = entry.en.at(form);
            break;
    }
    // An empty text also falls back to the key. That covers a row given fewer strings than its
    // array holds, because the remaining views are value-initialised to empty.
    return std::string(text.empty() ? key : text);
}

// The span views the constant array itself, so it copies nothing and stays valid for the whole
// run. The order is that of the table, which the hash index could not promise.
std::span<const PluralText> AppTexts::pluralEntries() {
    return plurals;
}

}  // namespace velmoria
