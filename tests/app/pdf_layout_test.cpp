// The paged layout on its own: texts whose layouts were let go draw as the kept ones do, and a
// drawing gets its place on the page.
#include <QPainter>
#include <QProcess>

#include "app/report/pdf_layout.h"
#include "app/ui/style.h"
#include "test_app.h"

namespace velmoria::testing {
namespace {

class PdfLayoutTest : public AppTest {
  protected:
    QString pageText(const QByteArray& pdf) {
        const QString path = QString::fromStdString(dir.file("layout.pdf").string());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(pdf);
        file.close();
        QProcess process;
        process.start(QStringLiteral("pdftotext"),
                      {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
        EXPECT_TRUE(process.waitForFinished(30000));
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    static PdfDocument document() {
        PdfDocument document;
        document.regularFamily = ui::font(12).family();
        document.boldFamily = document.regularFamily;
        PdfSection& section = document.sections.emplace_back();
        section.header = {PdfItem::label(QStringLiteral("Heading"), {.size = 20, .bold = true})};
        section.footer = [](int page, int total) {
            return std::vector<PdfItem>{
                PdfItem::label(QStringLiteral("page %1 of %2").arg(page).arg(total), {.size = 9})};
        };
        QStringList paragraph;
        for (int line = 1; line <= 150; ++line) {
            paragraph << QStringLiteral("Long note line %1 with a few words.").arg(line);
        }
        for (int entry = 1; entry <= 3; ++entry) {
            section.content.push_back(PdfItem::label(QStringLiteral("Question"), {.bold = true}));
            section.content.push_back(
                PdfItem::label(QStringLiteral("Entry %1: ").arg(entry) + paragraph.join('\n'),
                               {.breakable = true}));
            section.content.push_back(PdfItem::gap(10));
        }
        return document;
    }
};

// A long report lets the layouts of its texts go after measuring, beyond a bound, and lays them
// out again for drawing: every line still stands where the kept layout put it.
TEST_F(PdfLayoutTest, TextsLetGoDrawAsKeptOnes) {
    int keptPages = 0;
    const QString kept = pageText(document().render(&keptPages));
    PdfDocument lean = document();
    lean.keptLayoutCharacters = 0;
    int leanPages = 0;
    const QString letGo = pageText(lean.render(&leanPages));
    EXPECT_GT(keptPages, 3);
    EXPECT_EQ(leanPages, keptPages);
    EXPECT_EQ(letGo, kept);
    EXPECT_TRUE(kept.contains(QStringLiteral("Entry 3: Long note line 1 with a few words.")));
    EXPECT_TRUE(kept.contains(QStringLiteral("Long note line 150 with a few words.")));
    EXPECT_TRUE(kept.contains(QStringLiteral("page %1 of %1").arg(keptPages)));
}

// A drawing is drawn once, below what stands before it, centred in the line and never wider
// than it; a width of 0 takes the whole line.
TEST_F(PdfLayoutTest, ADrawingIsDrawnInItsPlace) {
    const qreal line = PdfDocument().pageSize.width() - 42 - 42;
    struct Case {
        qreal width;
        qreal drawnWidth;
    };
    for (const Case& c : {Case{300, 300}, Case{0, line}, Case{1000, line}}) {
        SCOPED_TRACE(c.width);
        PdfDocument doc;
        doc.regularFamily = ui::font(12).family();
        PdfSection& section = doc.sections.emplace_back();
        std::vector<QRectF> drawn;
        section.content = {
            PdfItem::gap(100),
            PdfItem::drawing(
                [](QPainter& painter, const QRectF& at) { painter.fillRect(at, Qt::black); },
                QSizeF(200, 50)),
            PdfItem::drawing([&drawn](QPainter&, const QRectF& at) { drawn.push_back(at); },
                             QSizeF(c.width, 80)),
        };
        doc.render();
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0], QRectF(42 + (line - c.drawnWidth) / 2, doc.margins.top() + 150,
                                   c.drawnWidth, 80));
    }
}

}  // namespace
}  // namespace velmoria::testing
