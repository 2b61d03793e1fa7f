// The CSV table of a date range, read back with a small RFC 4180 reader in all three languages:
// the byte-order mark, headings, one row per completed day, answers as the report shows them,
// quoting, and notes that a spreadsheet would otherwise run as formulas; and read as a
// spreadsheet's default import reads it, splitting on semicolons as well as commas.
#include <QRegularExpression>
#include <QStringList>

#include "app/report/sleep_csv_service.h"
#include "sample_records.h"
#include "test_app.h"

namespace velmoria::testing {
namespace {

using namespace std::chrono;

// Builds diary records in memory, exports them over a range of days and parses the bytes back, so
// most checks look at fields and not at raw text. The records differ only where a rule is tested:
// the note, the finished flag, the day and, for one, the older schema. Reading back is strict
// about quotes and line ends, so a malformed table fails there before its contents are compared.
// The last two tests call the field, file name and error rules directly.
Day march(unsigned day) {
    return year{2024} / 3 / day;
}

// The same night every day, with its own notes and two emotions whose names need quoting.
Json diary(Day day, const std::string& notes, bool finished = true) {
    Json record = finishedNight(day, notes);
    record["emotions"] = {{"joy", 70}, {"custom:Calm, \"quiet\"", 15}};
    record["finished"] = finished;
    return record;
}

// Fields of an RFC 4180 file: quoted fields may hold commas, doubled quotes and line breaks;
// records end with CR LF. Fails the test on anything else. `separators` are the characters that
// end a field outside quotes: a comma by the format, more in a spreadsheet's default import.
std::vector<QStringList> readCsv(const QString& text, const QString& separators = ",") {
    std::vector<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    bool wasQuoted = false;
    for (qsizetype at = 0; at < text.size(); ++at) {
        QChar c = text[at];
        if (quoted) {
            if (c == QLatin1Char('"') && at + 1 < text.size() && text[at + 1] == QLatin1Char('"')) {
                field += c;
                ++at;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"')) {
            EXPECT_TRUE(field.isEmpty() && !wasQuoted) << "quote inside a plain field";
            quoted = wasQuoted = true;
        } else if (separators.contains(c)) {
            row << field;
            field.clear();
            wasQuoted = false;
        } else if (c == QLatin1Char('\r')) {
            EXPECT_TRUE(at + 1 < text.size() && text[at + 1] == QLatin1Char('\n'))
                << "CR without LF outside quotes";
            row << field;
            rows.push_back(row);
            row.clear();
            field.clear();
            wasQuoted = false;
            ++at;
        } else {
            EXPECT_NE(c, QLatin1Char('\n')) << "LF without CR outside quotes";
            field += c;
        }
    }
    EXPECT_FALSE(quoted) << "unterminated quote";
    EXPECT_TRUE(row.isEmpty() && field.isEmpty()) << "last line without CR LF";
    return rows;
}

class CsvTableTest : public AppTest {};

TEST_F(CsvTableTest, ReadsBackInEveryLanguageWithHostileNotesDefused) {
    const std::vector<std::string> notes = {
        "=HYPERLINK(\"http://x\",\"y\")",
        "+1+1",
        "-2 coffees",
        "@SUM(A1)",
        "\tTab first",
        "\rReturn first",
        "Plain, with \"quotes\"\nand a second line",
        "",
        "-1+cmd|' /C calc'!A0",
        "Tea; then bed, late",
    };
    // What a spreadsheet must show: formulas inert, the other notes as they were written.
    const std::vector<QString> expectedNotes = {
        "'=HYPERLINK(\"http://x\",\"y\")",
        "'+1+1",
        "-2 coffees",
        "'@SUM(A1)",
        // Answers are trimmed as the report trims them.
        "Tab first",
        "Return first",
        "Plain, with \"quotes\"\nand a second line",
        "\u2014",
        "'-1+cmd|' /C calc'!A0",
        "Tea; then bed, late",
    };
    std::vector<Json> records;
    // Stored newest first, with a draft and a day outside the range: the table is oldest first.
    for (size_t index = notes.size(); index-- > 0;) {
        records.push_back(diary(march(1 + static_cast<unsigned>(index)), notes[index]));
    }
    records.push_back(diary(march(20), "draft", false));
    records.push_back(diary(march(28), "after the range"));
    Json old = diary(march(21), "old");
    old["schemaVersion"] = 2;
    old["answers"]["5"] = "07:10";
    old["answers"].erase("0");
    records.push_back(old);

    struct Language {
        AppLanguage language;
        QString date;
        QString notesTitle;
        QString emotions;
        QString efficiency;
    };
    const std::vector<Language> languages = {
        {AppLanguage::eng, "Date", "Notes", "Joy: 70%\nCalm, \"quiet\": 15%",
         "Sleep efficiency (%)"},
        {AppLanguage::rus, "Дата", "Заметки", "Радость: 70\u00A0%\nCalm, \"quiet\": 15\u00A0%",
         "Эффективность сна (%)"},
        {AppLanguage::heb, "תאריך", "הערות", "שמחה: 70%\nCalm, \"quiet\": 15%", "יעילות השינה (%)"},
    };
    for (const Language& language : languages) {
        AppLanguageManager::setLanguage(language.language);
        SCOPED_TRACE(std::string(languageName(language.language)));
        QByteArray bytes = SleepCsvService::build(records, march(1), march(25));
        ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
        std::vector<QStringList> rows = readCsv(QString::fromUtf8(bytes.mid(3)));
        ASSERT_EQ(rows.size(), 1 + notes.size() + 1);
        const QStringList& headings = rows.front();
        ASSERT_EQ(headings.size(), 16);
        EXPECT_EQ(headings[0], language.date);
        EXPECT_EQ(headings[10], language.notesTitle);
        EXPECT_EQ(headings[13], language.efficiency);
        for (size_t index = 0; index < notes.size(); ++index) {
            const QStringList& row = rows[1 + index];
            ASSERT_EQ(row.size(), 16);
            EXPECT_EQ(row[0], QStringLiteral("2024-03-%1").arg(index + 1, 2, 10, QLatin1Char('0')));
            EXPECT_EQ(row[1], QStringLiteral("23:00"));
            EXPECT_EQ(row[8], language.emotions);
            EXPECT_EQ(row[10], expectedNotes[index]);
            // Figures with a decimal point in every language, the heading says per cent.
            EXPECT_EQ(row.mid(11), (QStringList{"465", "400", "86.0", "", ""}));
        }
        // The old record: its clock time of getting up as minutes, no bedtime, no measures.
        const QStringList& last = rows.back();
        EXPECT_EQ(last[0], QStringLiteral("2024-03-21"));
        EXPECT_EQ(last[1], QStringLiteral("\u2014"));
        EXPECT_EQ(last[6], QStringLiteral("40"));
        EXPECT_EQ(last.mid(11), (QStringList{"", "", "", "", ""}));
        // Plain text headings: no direction marks from the catalogue, no soft hyphens.
        for (const QString& heading : headings) {
            EXPECT_FALSE(heading.contains(QRegularExpression(
                QStringLiteral("[\u00AD\u200E\u200F\u202A-\u202E\u2066-\u2069]"))))
                << heading.toStdString();
        }

        // A default import that also splits on semicolons keeps every field in its column.
        std::vector<QStringList> split =
            readCsv(QString::fromUtf8(bytes.mid(3)), QStringLiteral(",;"));
        ASSERT_EQ(split.size(), rows.size());
        for (size_t index = 0; index < rows.size(); ++index) {
            EXPECT_EQ(split[index], rows[index]) << index;
        }
    }
}

// The last two columns mark what a therapist checks first: a night entered days later, and
// answers that add up to more than the night (here 300 + 200 minutes of a 450-minute night).
TEST_F(CsvTableTest, MarksNightsToCheck) {
    Json exceeding = diary(march(3), "");
    exceeding["answers"]["1"] = "300";
    exceeding["answers"]["4"] = "200";
    const std::vector<Json> records = {diary(march(1), ""), diary(march(2), ""), exceeding};
    QByteArray bytes = SleepCsvService::build(records, march(1), march(3), {{march(2), 3}});
    std::vector<QStringList> rows = readCsv(QString::fromUtf8(bytes.mid(3)));
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].mid(14), (QStringList{"Entered", "Check"}));
    EXPECT_EQ(rows[1].mid(14), (QStringList{"", ""}));
    EXPECT_EQ(rows[2].mid(14), (QStringList{"entered 3 days later", ""}));
    EXPECT_EQ(rows[3].mid(14), (QStringList{"", "answers add up to more than the night"}));
}

TEST_F(CsvTableTest, FieldsAreDefusedAndQuoted) {
    const std::vector<std::pair<QString, QString>> cases = {
        {"plain", "\"plain\""},
        {"", "\"\""},
        {"=1+2", "\"'=1+2\""},
        {"\tcmd", "\"'\tcmd\""},
        {"\rcmd", "\"'\rcmd\""},
        {"@A1", "\"'@A1\""},
        {"+SUM(A1)", "\"'+SUM(A1)\""},
        {"-1+cmd|' /C calc'!A0", "\"'-1+cmd|' /C calc'!A0\""},
        // A sign before words or a number computes nothing and stays as written.
        {"-5", "\"-5\""},
        {"-2 coffees", "\"-2 coffees\""},
        {"+ a walk", "\"+ a walk\""},
        {"a,b", "\"a,b\""},
        {"a; b", "\"a; b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"=A1,\"x\"", "\"'=A1,\"\"x\"\"\""},
        {"a=b", "\"a=b\""},
    };
    for (const auto& [text, field] : cases) {
        EXPECT_EQ(SleepCsvService::field(text), field) << text.toStdString();
    }
}

TEST_F(CsvTableTest, NameAndFailures) {
    // The report's rule for every file of the range, in the interface language.
    EXPECT_EQ(SleepCsvService::fileName(march(1), march(31)),
              QStringLiteral("Sleep_Diary_2024-03-01_2024-03-31.csv"));
    AppLanguageManager::setLanguage(AppLanguage::rus);
    EXPECT_EQ(SleepCsvService::fileName(march(1), march(31)),
              QStringLiteral("Дневник_сна_2024-03-01_2024-03-31.csv"));
    AppLanguageManager::setLanguage(AppLanguage::eng);
    EXPECT_THROW(SleepCsvService::build({diary(march(5), "", false)}, march(1), march(31)),
                 StateError);
    EXPECT_THROW(SleepCsvService::build({}, march(2), march(1)), ArgumentError);
}

}  // namespace
}  // namespace velmoria::testing
