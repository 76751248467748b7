// The banded report engine, checked on the PDFs it writes (read back with pdftotext).
#include "DbError.h"
#include "Field.h"
#include "MemoryDataset.h"
#include "ScriptedMessages.h"
#include "report/Report.h"

#include <QApplication>
#include <QPrintPreviewWidget>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace tulka;
using namespace tulka::report;

namespace {

// Returns what the program wrote to standard output, or an empty string when it does not start,
// runs over 60 seconds or exits with an error. Callers get no separate failure signal; their
// checks on the text fail instead.
QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text of each page, in layout order.
QStringList pdfPages(const QString& path)
{
    // The "-" sends the text to standard output, where pdftotext closes each page with a form
    // feed. Two pages therefore split into three pieces, the last one empty.
    QStringList pages = run("pdftotext", {"-layout", path, "-"}).split(u'\f');
    // Only the piece after the final form feed goes. A blank page earlier in the document stays in
    // the list, so comparing its size with pageCount() still counts it.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// Every capture of the pattern's first group, in document order.
QStringList allMatches(const QString& text, const QString& pattern)
{
    QStringList out;
    auto it = QRegularExpression(pattern).globalMatch(text);
    while (it.hasNext())
        out << it.next().captured(1);
    return out;
}

// Both ends are included: numbers(1, 3, "p%1") gives p1, p2, p3. The lists serve as the expected
// sequence for allMatches().
QStringList numbers(int from, int to, const QString& format = "%1")
{
    QStringList out;
    for (int i = from; i <= to; ++i)
        out << format.arg(i);
    return out;
}

// The page frame every listing shares: title, logo, footer with emission time and page number.
void standardFrame(Report& r)
{
    // The frame is laid out from the right edge with the width as it is now, so a test that
    // changes the page orientation must do so before calling this.
    const qreal w = r.contentWidth();
    r.pageHeader.height = 40;
    auto* title =
        r.pageHeader.addSystem(QRectF(w - 400, 0, 400, 26), SystemValue::Title, {}, reportFont(14, true));
    title->alignment = Qt::AlignRight;
    r.pageFooter.height = 20;
    r.pageFooter.addRule(QRectF(0, 0, w, 2));
    r.pageFooter.addLabel(QRectF(0, 4, 250, 14), " TULKA - Sistemas Corporativos", reportFont(10));
    r.pageFooter.addLabel(QRectF(w - 335, 4, 65, 14), "Emissão:", reportFont(10));
    r.pageFooter.addSystem(QRectF(w - 268, 4, 150, 14), SystemValue::PrintDateTime, {}, reportFont(10));
    r.pageFooter.addLabel(QRectF(w - 110, 4, 60, 14), "Página:", reportFont(10));
    r.pageFooter.addSystem(QRectF(w - 40, 4, 40, 14), SystemValue::PageNumber, {}, reportFont(10));
}

} // namespace

class TestReport : public QObject
{
    Q_OBJECT
    QTemporaryDir dir;

    QString pdf(const char* name) const { return dir.filePath(QString::fromLatin1(name) + ".pdf"); }

private Q_SLOTS:
    void initTestCase()
    {
        // A skip raised in initTestCase() skips the whole class, since the tests read their PDFs
        // back through this program.
        if (QStandardPaths::findExecutable("pdftotext").isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        QVERIFY(dir.isValid());
    }

    void listingWithHeadersOnEveryPage()
    {
        Report r;
        r.title = "Listagem Raças";
        standardFrame(r);
        // The loader runs inside exportPdf(), so the count taken afterwards tells whether the
        // picture was loaded once or again for each page.
        int logoLoads = 0;
        r.pageHeader.addPicture(QRectF(0, 0, 60, 38))->setLoader([&] {
            ++logoLoads;
            QImage logo(40, 20, QImage::Format_RGB32);
            logo.fill(Qt::darkGreen);
            return std::optional<QImage>(logo);
        });
        r.columnHeader.height = 20;
        r.columnHeader.background = Qt::lightGray;
        r.detail.height = 17;
        qreal left = 1;
        for (const ReportColumn& c : {ReportColumn{"Código", "codigo", 60, Qt::AlignRight},
                                      ReportColumn{"Descrição", "descricao", 260},
                                      ReportColumn{"Valor", "valor", 90, Qt::AlignRight}}) {
            // Each column starts 10 units after the right edge of the one before: the lefts are 1,
            // 71 and 341, and the last column ends at 431. Both the header and the detail are
            // filled by addColumn(), which is why the edge is read from one and checked on the
            // other.
            r.addColumn(c, left);
            left = r.columnHeader.rightmostEdge() + 10;
        }
        QCOMPARE(r.detail.rightmostEdge(), 1 + 60 + 10 + 260 + 10 + 90.0);
        r.setRows(120, [](int row, const QString& column) -> QString {
            if (column == "codigo")
                return QString::number(row + 1);
            // Row 4 is the fifth item. Its 300 letters cannot fit in 260 units, so the word CAUDA
            // at the end must vanish and an ellipsis must follow the letters that remain.
            if (column == "descricao")
                return row == 4 ? "Item 5 " + QString(300, u'y') + "CAUDA" : QString("Item %1").arg(row + 1);
            return QString("%1,50").arg((row + 1) * 10);
        });
        // A fixed time, with single-digit minutes and seconds parts padded, lets the footer be
        // compared exactly on each page.
        r.setPrintTime(QDateTime(QDate(2025, 3, 14), QTime(8, 30, 5)));
        r.exportPdf(pdf("listing"));

        const QStringList pages = pdfPages(pdf("listing"));
        QVERIFY(pages.size() > 1);
        QCOMPARE(r.pageCount(), pages.size());
        QCOMPARE(logoLoads, 1); // once, before the first page
        for (int i = 0; i < pages.size(); ++i) {
            const QString& page = pages[i];
            QVERIFY2(page.contains("Listagem Raças"), qPrintable(page));
            QVERIFY(page.contains(QRegularExpression("Código\\s+Descrição\\s+Valor")));
            QVERIFY(page.contains("TULKA - Sistemas Corporativos"));
            QVERIFY(page.contains(QRegularExpression("Emissão:\\s+14/03/2025 08:30:05")));
            // The pattern is anchored at the end of the page's text, so the number must match the
            // page's position and nothing may be printed after it.
            QVERIFY2(page.contains(QRegularExpression(QString("Página:\\s+%1\\s*$").arg(i + 1))),
                     qPrintable(page));
        }
        // Every row once, in order; a value wider than its column is cut.
        const QString all = pages.join('\n');
        // Comparing the whole sequence catches a row lost, repeated or out of order at a page
        // break, which a count of 120 would not.
        QCOMPARE(allMatches(all, "Item (\\d+)"), numbers(1, 120));
        QVERIFY(!all.contains("CAUDA"));
        QVERIFY(all.contains(QString("yyy") + QChar(0x2026)));
        QVERIFY(all.contains(QRegularExpression("\\b1\\s+Item 1\\s+10,50")));
    }

    void memoTallerThanAPageContinuesOnTheNext()
    {
        Report r;
        standardFrame(r);
        r.detail.height = 16;
        r.detail.addField(QRectF(0, 1, 40, 14), "n");
        r.detail.addMemo(QRectF(50, 1, 400, 14), "texto");
        const QStringList words = numbers(1, 4000, "p%1");
        // A short row, a memo of 4000 words and another short row: the outer two show where the
        // long one begins and that printing goes on after it.
        r.setRows(3, [&](int row, const QString& column) -> QString {
            if (column == "n")
                return QString("linha%1").arg(row + 1);
            return row == 0 ? QString("curto") : row == 1 ? words.join(' ') : QString("depois");
        });
        r.exportPdf(pdf("memo"));
        const QStringList pages = pdfPages(pdf("memo"));
        QVERIFY(pages.size() >= 4);
        QCOMPARE(r.pageCount(), pages.size());
        const QString all = pages.join('\n');
        // Nothing of the long text is lost or repeated across the page breaks.
        QCOMPARE(allMatches(all, "\\bp(\\d+)\\b"), numbers(1, 4000));
        QVERIFY(pages.first().contains("curto"));
        QVERIFY(
            pages.first().contains(QRegularExpression("\\bp1 p2\\b"))); // starts right under the row before
        QVERIFY(all.indexOf("depois") > all.indexOf("p4000"));
        for (const QString& page : pages) // the footer stays clear of the memo
            QVERIFY(page.contains(QRegularExpression("Página:\\s+\\d+\\s*$")));
    }

    void bandThatDoesNotFitMovesWhole()
    {
        Report r;
        standardFrame(r);
        r.detail.height = 16;
        r.detail.addMemo(QRectF(0, 1, 300, 14), "texto");
        // Forty blocks of nine lines force several page breaks, and each block is short enough to
        // fit on one page, unlike the memo in the test before.
        r.setRows(40, [](int row, const QString&) {
            QStringList lines;
            for (int i = 1; i <= 9; ++i)
                lines << QString("bloco%1-linha%2").arg(row + 1).arg(i);
            return lines.join('\n');
        });
        r.exportPdf(pdf("blocks"));
        const QStringList pages = pdfPages(pdf("blocks"));
        QVERIFY(pages.size() > 1);
        for (int block = 1; block <= 40; ++block) {
            // Finds the page holding the block's first line, with -1 left when there is none. The
            // ninth line must be on that same page, otherwise the band was split.
            int pageOfBlock = -1;
            for (int p = 0; p < pages.size(); ++p)
                if (pages[p].contains(QString("bloco%1-linha1\n").arg(block)) ||
                    pages[p].contains(QString("bloco%1-linha1 ").arg(block)))
                    pageOfBlock = p;
            QVERIFY(pageOfBlock >= 0);
            QVERIFY2(pages[pageOfBlock].contains(QString("bloco%1-linha9").arg(block)),
                     qPrintable(QString::number(block)));
        }
    }

    void orientation_data()
    {
        QTest::addColumn<QPageLayout::Orientation>("orientation");
        QTest::addColumn<QString>("pageSize");
        QTest::newRow("portrait") << QPageLayout::Portrait << "595 x 842 pts (A4)";
        QTest::newRow("landscape") << QPageLayout::Landscape << "842 x 595 pts (A4)";
    }
    void orientation()
    {
        QFETCH(QPageLayout::Orientation, orientation);
        QFETCH(QString, pageSize);
        Report r;
        // Set before standardFrame(), which reads the content width to place the right-hand items.
        r.page.orientation = orientation;
        standardFrame(r);
        r.exportPdf(pdf("orientation"));
        const QString info = run("pdfinfo", {pdf("orientation")});
        QVERIFY2(info.contains(QRegularExpression("Page size:\\s+" + QRegularExpression::escape(pageSize))),
                 qPrintable(info));
        // No rows: one page with its header and footer.
        QCOMPARE(r.pageCount(), 1);
        QVERIFY(pdfPages(pdf("orientation")).value(0).contains("Página:"));
        // Turning an A4 page with 10 mm margins gives the listing 328 more units of width.
        Report other;
        other.page.orientation =
            orientation == QPageLayout::Portrait ? QPageLayout::Landscape : QPageLayout::Portrait;
        // A4 measures 210 by 297 mm, so turning it with equal margins changes the width by 87 mm;
        // at 96 units to the inch that is 87 / 25.4 * 96 = 328.8. The inner qAbs lets one check
        // serve both rows, whichever page is wider.
        QVERIFY(qAbs(qAbs(other.contentWidth() - r.contentWidth()) - 328.8) < 0.5);
    }

    void datasetRowsPrintAsTheyShow()
    {
        MemoryDataset d;
        d.addField("codigo", FieldType::Number);
        d.addField("peso", FieldType::Number);
        d.open();
        for (double peso : {1234.5, 7.25, 99000.0}) {
            d.append();
            // The number is read after append() and before post(), so the codes 1, 2 and 3
            // expected below need the row being inserted to be counted already.
            d.fieldByName("codigo")->setValue(d.recordCount());
            d.fieldByName("peso")->setValue(peso);
            d.post();
        }
        d.fieldByName("peso")->setDisplayFormat("#,##0.00");
        // The middle of three rows is made current: a print that walked the dataset and stopped at
        // either end would show in currentRow(). The scroll counter is attached after this move,
        // so only scrolls caused by printing count.
        d.setCurrentRow(1);
        int scrolls = 0;
        d.afterScroll = [&](Dataset&) {
            ++scrolls;
        };

        Report r;
        r.setDataset(&d);
        // The columns ask for CODIGO and PESO while the fields were added in lower case, so the
        // lookup must ignore case.
        r.addColumn({"Código", "CODIGO", 60, Qt::AlignRight}, 0);
        r.addColumn({"Peso", "PESO", 100, Qt::AlignRight}, 70);
        r.exportPdf(pdf("dataset"));
        const QString text = pdfPages(pdf("dataset")).join('\n');
        QVERIFY2(text.contains(QRegularExpression("1\\s+1.234,50\\s+2\\s+7,25\\s+3\\s+99.000,00")),
                 qPrintable(text));
        // Printing reads the rows without moving the dataset.
        QCOMPARE(d.currentRow(), 1);
        QCOMPARE(scrolls, 0);
    }

    void previewShowsThePages()
    {
        Report r;
        standardFrame(r);
        r.detail.height = 17;
        r.detail.addField(QRectF(0, 0, 200, 17), "x");
        r.setRows(150, [](int row, const QString&) { return QString("Linha %1").arg(row); });
        // Stays at -1 if no preview widget is ever found, which cannot equal a real page count.
        int previewPages = -1;
        QTimer closer;
        closer.setInterval(20);
        // preview() does not return until its window closes, so this timer, running in the
        // window's own event loop, reads the page count and closes it. A tick that finds no modal
        // window yet just waits for the next one, 20 ms later.
        QObject::connect(&closer, &QTimer::timeout, [&] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w)
                return;
            if (auto* widget = w->findChild<QPrintPreviewWidget*>())
                previewPages = widget->pageCount();
            w->close();
        });
        closer.start();
        r.preview();
        QVERIFY(r.pageCount() > 1);
        QCOMPARE(previewPages, r.pageCount());
    }

    void failuresAreClear()
    {
        Report r;
        standardFrame(r);
        try {
            r.exportPdf("/nonexistent-folder/relatorio.pdf");
            QFAIL("an unwritable file must be refused");
        } catch (const std::runtime_error& e) {
            // The path has to be in the message, so that the user can tell which file could not be
            // written.
            QVERIFY(QString::fromUtf8(e.what()).contains("/nonexistent-folder/relatorio.pdf"));
        }
        // Headers that leave no room for rows are refused, not looped on.
        r.pageHeader.height = 2000;
        r.setRows(1, [](int, const QString&) { return QString("x"); });
        r.detail.height = 10;
        // The single row set above gives the engine something to place below the oversized header;
        // it must throw rather than keep opening pages with no room.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, r.exportPdf(pdf("tall")));
    }

    void noPrinterIsSaidPlainly()
    {
        // With a default printer present the call below would send a real job to it.
        if (!QPrinterInfo::defaultPrinter().isNull())
            QSKIP("this machine has a default printer");
        test::ScriptedMessages messages;
        Report r;
        // Abort is thrown once the message has been given, so the caller stops without reporting
        // anything more; the text is checked on the scripted messages.
        QVERIFY_THROWS_EXCEPTION(Abort, r.printToDefaultPrinter());
        QCOMPARE(messages.texts(), QStringList{"Nenhuma impressora padrão configurada neste computador."});
    }
};

QTEST_MAIN(TestReport)
#include "tst_report.moc"
