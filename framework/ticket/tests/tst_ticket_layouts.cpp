// The ticket page model, the ticket layouts and their two outputs: the ESC/P bytes,
// checked against golden files, and the PDF, checked for the same lines and columns.
#include "EscP.h"
#include "LanguageDispatcher.h"
#include "PrinterCharset.h"
#include "TicketExport.h"
#include "TicketPainter.h"
#include "TicketTestSupport.h"

#include <QRegularExpression>

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <functional>

using namespace tulka::ticket;
using namespace ticket_test;

using Build = std::function<TextDocument()>;
// QTest keeps the cells of a data table as QVariant, so the type has to be known to Qt's meta-type
// system. A row holds a function instead of a finished document because some tests lay out the
// same ticket twice, before and after changing the language.
Q_DECLARE_METATYPE(Build)

namespace {

// The name is the tag of a data row, so renaming a row in addTickets means renaming its golden
// file too.
QString golden(const QString& name)
{
    return QStringLiteral(TICKET_GOLDEN_DIR "/") + name + QStringLiteral(".txt");
}

// The tickets the golden files hold.
void addTickets()
{
    // Four tests share these rows. A ticket added here needs a golden file, and its PDF is
    // expected to read back as a grid of one pitch unless pdfLayoutTextIsThePage skips its tag.
    QTest::addColumn<Build>("build");
    QTest::newRow("weighing") << Build([] { return weighingTicket(sampleWeighing()); });
    QTest::newRow("weighing-metodo-c") << Build([] {
        auto v = sampleWeighing();
        v.metodoC = true;
        return weighingTicket(v);
    });
    QTest::newRow("receipt-layout-a")
        << Build([] { return receiptTicket(sampleReceipt(false), ReceiptTicketLayout::LayoutA); });
    QTest::newRow("receipt-layout-b")
        << Build([] { return receiptTicket(sampleReceipt(true), ReceiptTicketLayout::LayoutB); });
    QTest::newRow("receipt-layout-b-no-pens")
        << Build([] { return receiptTicket(sampleReceipt(false), ReceiptTicketLayout::LayoutB); });
    QTest::newRow("receipt-standard")
        << Build([] { return receiptTicket(sampleReceipt(true), ReceiptTicketLayout::Standard); });
}

// Every word of a page (as pdftotext splits them, at blanks) with where the printer puts it.
struct PlacedWord
{
    QString text;
    QPointF at;  // top-left corner, points
    qreal width; // of one character, points
};

// Goes through each line run by run, passing over unset cells, and splits each run at its blanks.
// A word's x is the origin of its run plus the characters before it times the width of one
// character: in a condensed run "ab cd", "cd" starts 3 x 4.2 = 12.6 points to the right of the
// run's first cell.
QList<PlacedWord> placedWords(const TextPage& page)
{
    const PageSetup& setup = page.setup();
    QList<PlacedWord> out;
    for (int l = 1; l <= page.lastUsedLine(); ++l) {
        const auto& cells = page.line(l);
        for (size_t c = 0; c < cells.size();) {
            if (!cells[c].set) {
                ++c;
                continue;
            }
            // The index after the run's last cell. The outer loop continues from it, so it must
            // lie beyond c, and the style of the first cell is taken for the whole run.
            const size_t end = runEnd(cells, c);
            const qreal width =
                isCondensed(cells[c].style) ? geometry::condensedWidth : geometry::columnWidth(setup.pitch);
            // Only the start of a run is looked up on the page's grid. Inside a condensed run on a
            // 10-cpi page the characters advance by less than a column, so their places are
            // counted from here.
            const QPointF start = geometry::cellOrigin(setup, l, int(c) + 1);
            for (size_t i = c; i < end;) {
                if (cells[i].ch == u' ') {
                    ++i;
                    continue;
                }
                PlacedWord w{{}, QPointF(start.x() + qreal(i - c) * width, start.y()), width};
                // Collected as printed characters, since the PDF is searched for what was painted
                // and not for the accented text given to print().
                for (; i < end && cells[i].ch != u' '; ++i)
                    w.text += printedChar(cells[i].ch, setup.transliterate);
                out.append(w);
            }
            c = end;
        }
    }
    return out;
}

// Whether pdftotext found the word at its place, alone or run together with its neighbours.
bool foundAt(const QList<PdfWord>& words, const PlacedWord& w)
{
    for (const PdfWord& p : words) {
        // The top of a found word may lie from 0 up to, but not including, 6 points below the top
        // of the cell. Lines are 12 points apart, so a word at the same offset on a neighbouring
        // line falls outside.
        if (p.y < w.at.y() || p.y >= w.at.y() + geometry::lineHeight / 2)
            continue;
        // A short text can occur several times in one found word, so each occurrence is tried: "1"
        // in "2131" is checked at offsets 1 and 3, each moved right by that many characters.
        // Searching on from i + 1 also finds occurrences that overlap.
        for (qsizetype i = p.text.indexOf(w.text); i >= 0; i = p.text.indexOf(w.text, i + 1)) {
            // One point is less than a quarter of the narrowest character, 4.2 points, so a text
            // one column off is not accepted.
            if (qAbs(p.x + qreal(i) * w.width - w.at.x()) < 1)
                return true;
        }
    }
    return false;
}

} // namespace

// Follows a ticket through its stages: texts placed in cells, cells turned into printer bytes, and
// cells painted into a PDF that is read back. QTest runs a slot once for each row that the slot of
// the same name ending in _data adds. The tests that read a PDF start the pdftotext program, so it
// has to be installed.
class TestTicketLayouts : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void placingText_data()
    {
        QTest::addColumn<Build>("build");
        QTest::addColumn<QStringList>("lines");
        // Twelve columns by four lines, small enough for short texts to reach the edges.
        const PageSetup small{12, 4, Pitch::Cpi10, true};
        QTest::newRow("later text replaces earlier") << Build([small] {
            TextDocument d(small);
            d.print(1, 1, "abcdefgh");
            d.print(1, 3, "XY");
            return d;
        }) << QStringList{"abXYefgh"};
        // Column 9 leaves room for four characters, so "56" is dropped instead of wrapping. The
        // unused line above comes back as an empty string.
        QTest::newRow("cut at the right edge") << Build([small] {
            TextDocument d(small);
            d.print(2, 9, "123456");
            return d;
        }) << QStringList{"", "        1234"};
        // Three characters ending at column 6 begin at column 4, hence the three blanks.
        QTest::newRow("right-aligned ends at its column") << Build([small] {
            TextDocument d(small);
            d.printRight(1, 6, "abc");
            return d;
        }) << QStringList{"   abc"};
        // Ten characters ending at column 13 would lose the last digit on a page of 12, so the
        // date ends at column 12 and begins at 3.
        QTest::newRow("right-aligned past the edge moves left") << Build([small] {
            TextDocument d(small);
            d.printRight(1, 13, "15/12/2026");
            return d;
        }) << QStringList{"  15/12/2026"};
        // Six characters ending at column 4 would begin at column -1; the text begins at 1 instead
        // and runs on to column 6, whole.
        QTest::newRow("right-aligned too long starts at column 1") << Build([small] {
            TextDocument d(small);
            d.printRight(1, 4, "abcdef");
            return d;
        }) << QStringList{"abcdef"};
        QTest::newRow("control characters print as blanks") << Build([small] {
            TextDocument d(small);
            // The literal is split after \x1B because a hexadecimal escape takes every hex digit
            // that follows, and the E would become part of it.
            d.print(1, 1,
                    QString("a\nb\x1B"
                            "E\tc\fd"));
            return d;
        }) << QStringList{"a b E c d"};
        // plainLines stops at the last used line, so a page on which nothing was placed gives an
        // empty list and not blank lines.
        QTest::newRow("empty text places nothing") << Build([small] {
            TextDocument d(small);
            d.print(3, 1, QString());
            return d;
        }) << QStringList{};
    }
    void placingText()
    {
        QFETCH(Build, build);
        QFETCH(QStringList, lines);
        const TextDocument doc = build();
        QCOMPARE(doc.pages().size(), size_t(1));
        QCOMPARE(doc.pages().front().plainLines(), lines);
    }

    void everyNewPagePrintsTheFixedTexts()
    {
        TextDocument d(PageSetup{20, 5, Pitch::Cpi10, true});
        // The document already exists when the handler is assigned, yet its first page must show
        // the header too.
        d.onNewPage = [](TextDocument& doc) {
            doc.print(1, 1, "HEADER", TextStyle::Bold);
        };
        d.print(3, 1, "first");
        d.print(7, 1, "second"); // line 2 of the next page
        // Nothing is printed after this, so the third page shows that the fixed texts come with
        // the page and do not wait for a value.
        d.newPage();
        QCOMPARE(d.pages().size(), size_t(3));
        QCOMPARE(d.pages()[0].plainLines(), (QStringList{"HEADER", "", "first"}));
        QCOMPARE(d.pages()[1].plainLines(), (QStringList{"HEADER", "second"}));
        QCOMPARE(d.pages()[2].plainLines(), (QStringList{"HEADER"}));
        QCOMPARE(d.pages()[1].line(1).front().style, TextStyle::Bold);
    }

    void escPCommands_data()
    {
        QTest::addColumn<Build>("build");
        QTest::addColumn<QString>("bytes");
        const PageSetup pica{20, 3, Pitch::Cpi10, true};
        // Columns 3 to 5 were never printed on and come out as three blanks. They are sent while
        // bold is still on, which at one character width leaves the "c" at column 6 all the same.
        QTest::newRow("blanks fill the gap on the grid") << Build([pica] {
            TextDocument d(pica);
            d.print(1, 1, "ab", TextStyle::Bold);
            d.print(1, 6, "c");
            return d;
        }) << "<ESC>@<ESC>2<ESC>C<3><ESC>P<DC2><ESC>Eab   <ESC>Fc<CR><LF>\n<FF>\n";
        // Two condensed characters are narrower than two pica columns, so blanks could not reach
        // the next position and ESC $ moves there in sixtieths of an inch. Column 5 is 4 tenths of
        // an inch from the left, 24 sixtieths; column 9 is 8 tenths, 48 sixtieths.
        QTest::newRow("after condensed text the next one is positioned")
            << Build([pica] {
                   TextDocument d(pica);
                   d.print(2, 3, "ab", TextStyle::Condensed);
                   d.print(2, 5, "c", TextStyle::BoldCondensed);
                   d.print(2, 9, "d");
                   return d;
               })
            << "<ESC>@<ESC>2<ESC>C<3><ESC>P<DC2><CR><LF>\n  "
               "<SI>ab<ESC>$<24><ESC>Gc<ESC>$<48><ESC>H<DC2>d<CR><LF>\n<FF>\n";
        // Bold is ESC G and ESC H here, where the 10-cpi page above has ESC E and ESC F. The blank
        // that fills column 1 goes out before bold is turned on.
        QTest::newRow("bold on a 17-cpi page is double-strike") << Build([] {
            TextDocument d(PageSetup{20, 2, Pitch::Cpi17, true});
            d.print(1, 2, "ação", TextStyle::Bold);
            return d;
        }) << "<ESC>@<ESC>2<ESC>C<2><ESC>P<SI> <ESC>Gacao<ESC>H<CR><LF>\n<FF>\n";
        // setPageLength leaves the current page at 2 lines and counts from the next one. The
        // second page repeats line spacing, length and pitch, but not the ESC @ reset, which
        // stands once at the head of the job.
        QTest::newRow("each page ends in a form feed; a new length is set again")
            << Build([] {
                   TextDocument d(PageSetup{10, 2, Pitch::Cpi10, true});
                   d.print(1, 1, "p1");
                   d.setPageLength(4);
                   d.newPage();
                   d.print(2, 1, "p2");
                   return d;
               })
            << "<ESC>@<ESC>2<ESC>C<2><ESC>P<DC2>p1<CR><LF>\n<FF>\n<ESC>2<ESC>C<4><ESC>P<DC2><CR><LF>\np2<CR><"
               "LF>\n<FF>\n";
    }
    void escPCommands()
    {
        QFETCH(Build, build);
        QFETCH(QString, bytes);
        QCOMPARE(readableEscP(toEscP(build().pages())), bytes);
    }

    void printerCharacters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("transliterateAll");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("plain") << "Placa ABC-1234" << true << QByteArray("Placa ABC-1234");
        QTest::newRow("accents dropped")
            << "Observação ÁÉÍÓÚ ãõ ç" << true << QByteArray("Observacao AEIOU ao c");
        QTest::newRow("ordinals and degree") << "nº 3ª 20°" << true << QByteArray("no 3a 20o");
        QTest::newRow("code page 437 where it has the letter")
            << "çé áí ª" << false << QByteArray("\x87\x82 \xA0\xA1 \xA6");
        // Code page 437 has no a or o with a tilde, so these fall back to the plain letter even
        // with transliteration off.
        QTest::newRow("letters 437 lacks are transliterated") << "ãõÃ" << false << QByteArray("aoA");
        // One question mark for each character, so the text after an unknown letter keeps its
        // column.
        QTest::newRow("other scripts") << "Ωж€" << true << QByteArray("???");
    }
    void printerCharacters()
    {
        QFETCH(QString, text);
        QFETCH(bool, transliterateAll);
        QFETCH(QByteArray, bytes);
        QByteArray out;
        for (QChar ch : text)
            out += printerByte(ch, transliterateAll);
        QCOMPARE(out, bytes);
    }

    void weightText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("thousands and two decimals, one blank before") << 12345.6 << " 12.345,60";
        QTest::newRow("zero") << 0.0 << "      0,00";
        // Twelve characters, already more than the default width of 10, so no blank goes in front.
        QTest::newRow("exactly ten") << 1234567.0 << "1.234.567,00";
        QTest::newRow("longer is printed whole") << 123456789.25 << "123.456.789,25";
        QTest::newRow("negative") << -450.5 << "   -450,50";
        // The double nearest to 0.005 lies slightly above it, so the second decimal goes up to 1.
        QTest::newRow("rounding") << 0.005 << "      0,01";
    }
    void weightText()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(ticketWeight(value), text);
    }

    void weighingTicketValues()
    {
        // Copied, because the document is a temporary that is gone after this statement and a
        // reference into it would dangle.
        const TextPage page = weighingTicket(sampleWeighing()).pages().front();
        const QStringList lines = page.plainLines();
        QCOMPARE(page.setup().lines, 36);
        // String positions count from 0, so this takes columns 34 to 43, the ten characters of the
        // gross weight.
        QCOMPARE(lines.at(18 - 1).mid(33, 10), QString(" 12.345,60"));
        // The 200-character observation: characters 1-52, 53-104, 105-156, the rest left out.
        const QString obs = sampleWeighing().observacao;
        QCOMPARE(lines.at(26 - 1), obs.mid(0, 52));
        QCOMPARE(lines.at(27 - 1), obs.mid(52, 52));
        QCOMPARE(lines.at(28 - 1), obs.mid(104, 52));
        // The page has 36 lines, but plainLines ends with the last used one, where the
        // `balanceiro` is printed.
        QCOMPARE(lines.size(), 31);
        // The page keeps the accents although its setup asks for transliteration, which is applied
        // only when the characters are printed or painted.
        QCOMPARE(lines.at(31 - 1), QString(11, u' ') + "joão.balança");
    }

    void metodoCPrintsValuesCondensedAndTheNetWeightBold()
    {
        for (bool metodoC : {false, true}) {
            auto v = sampleWeighing();
            v.metodoC = metodoC;
            const TextPage page = weighingTicket(v).pages().front();
            // Index 33 is column 34, the first cell of the weight. It holds a padding blank, which
            // is printed like any character and so has the style of the value.
            QCOMPARE(page.line(18)[33].style, metodoC ? TextStyle::Condensed : TextStyle::Normal);
            QCOMPARE(page.line(22)[33].style, metodoC ? TextStyle::BoldCondensed : TextStyle::Normal);
            QCOMPARE(page.line(22)[0].style, TextStyle::Bold); // the fixed text
        }
    }

    void layoutFromSetting_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<int>("layout");
        QTest::newRow("A") << "LAYOUT_A" << int(ReceiptTicketLayout::LayoutA);
        QTest::newRow("B") << "LAYOUT_B" << int(ReceiptTicketLayout::LayoutB);
        // Blanks after the name are ignored, while a difference in case, as in the last row,
        // selects the standard layout.
        QTest::newRow("B padded") << "LAYOUT_B  " << int(ReceiptTicketLayout::LayoutB);
        QTest::newRow("other") << "LAYOUT_C" << int(ReceiptTicketLayout::Standard);
        QTest::newRow("empty") << "" << int(ReceiptTicketLayout::Standard);
        QTest::newRow("lower case is another value") << "layout_a" << int(ReceiptTicketLayout::Standard);
    }
    void layoutFromSetting()
    {
        QFETCH(QString, setting);
        QFETCH(int, layout);
        QCOMPARE(int(receiptTicketLayout(setting)), layout);
    }

    void layoutBWithoutPensIsTheBodyOnA23LinePage()
    {
        const TextDocument doc = receiptTicket(sampleReceipt(false), ReceiptTicketLayout::LayoutB);
        QCOMPARE(doc.pages().size(), size_t(1));
        const TextPage& page = doc.pages().front();
        QCOMPARE(page.setup().lines, 23);
        QCOMPARE(page.setup().columns, 40);
        const QStringList lines = page.plainLines();
        QCOMPARE(lines.size(), 14); // the body ends with the net weight
        QVERIFY(!lines.join(u'\n').contains("Local"));
        // 11 characters of caption, 20 blanks and 9 of weight make 40, so the weight ends at the
        // page's right edge.
        QCOMPARE(lines.at(14 - 1), QString("   Liquido:") + QString(20, u' ') + "20.000,00");
        // The printer must be told the page's own length, or its form feed would not stop at the
        // top of the next ticket.
        QVERIFY(toEscP(doc.pages()).startsWith(escp::Init + escp::SixLinesPerInch + escp::pageLength(23)));
    }

    void layoutBPageGrowsWithThePens()
    {
        const auto v = sampleReceipt(true);
        const TextPage page = receiptTicket(v, ReceiptTicketLayout::LayoutB).pages().front();
        // 32 lines: the 23 of a ticket without pens, one for each of the three pens and six more
        // for what surrounds them.
        QCOMPARE(page.setup().lines, 23 + 3 + 6);
        const QStringList lines = page.plainLines();
        // Pen right-aligned at 8, quantity at 23, weight at 40; then the totals.
        auto row = [](const QString& pen, const QString& quantity, const QString& weight) {
            // The widths add up to the end columns: 8, then 8 + 15 = 23, then 23 + 17 = 40.
            return pen.rightJustified(8) + quantity.rightJustified(15) + weight.rightJustified(17);
        };
        QCOMPARE(lines.at(17 - 1), QString("   Local") + QString("Quantidade").rightJustified(15) +
                                       QString("Peso Liquido").rightJustified(17));
        QCOMPARE(lines.at(19 - 1), row("12", "18", "8.450,50"));
        QCOMPARE(lines.at(21 - 1), row("1.003", "1", "480,25"));
        QCOMPARE(lines.at(22 - 1), row("", "----------", "------------"));
        // Sums of the sample pens: 18 + 2 + 1 = 21 and 8450.5 + 1020 + 480.25 = 9950.75.
        QCOMPARE(lines.at(23 - 1), row("", "21", "9.950,75"));
        QCOMPARE(lines.size(), 23);
        // The standard layout on 80 columns leaves the pens out.
        const TextPage standard = receiptTicket(v, ReceiptTicketLayout::Standard).pages().front();
        QCOMPARE(standard.setup().lines, 25);
        QCOMPARE(standard.lastUsedLine(), 14);
    }

    // A ticket speaks the session's language (the positions are kept: captionsKeepToTheirRoom).
    void ticketsSpeakTheSessionLanguage_data()
    {
        QTest::addColumn<int>("idioma");
        QTest::addColumn<Build>("build");
        QTest::addColumn<int>("linha");
        QTest::addColumn<int>("coluna");
        QTest::addColumn<QString>("rotulo"); // as it stands from that column
        const Build pesagem([] { return weighingTicket(sampleWeighing()); });
        const Build layoutA([] { return receiptTicket(sampleReceipt(false), ReceiptTicketLayout::LayoutA); });
        const Build layoutB([] { return receiptTicket(sampleReceipt(true), ReceiptTicketLayout::LayoutB); });
        // Six letters padded on the left to the caption's nine, so the word still ends right
        // before its value.
        QTest::newRow("weighing, es") << 2 << pesagem << 12 << 1 << "   Pesaje";
        // The blanks after the word belong to the expected text: a shorter translation must leave
        // the rest of its eleven columns empty.
        QTest::newRow("weighing, en: gross") << 3 << pesagem << 18 << 1 << "Gross      ";
        QTest::newRow("weighing, en: net") << 3 << pesagem << 22 << 1 << "Net         ";
        QTest::newRow("layout A, en") << 3 << layoutA << 11 << 1 << "Gross        ";
        QTest::newRow("layout B, en: weighing") << 3 << layoutB << 5 << 3 << "Weighing:";
        QTest::newRow("layout B, es: pen") << 2 << layoutB << 17 << 3 << "Corral";
        QTest::newRow("layout B, en: plate") << 3 << layoutB << 8 << 6 << "Plate:";
    }
    void ticketsSpeakTheSessionLanguage()
    {
        QFETCH(int, idioma);
        QFETCH(Build, build);
        QFETCH(int, linha);
        QFETCH(int, coluna);
        QFETCH(QString, rotulo);
        // Laid out before a dispatcher exists, so the captions are the Portuguese source texts.
        const QStringList portugues = build().pages().front().plainLines();
        tulka::LanguageDispatcher idiomas;
        idiomas.setActiveLanguage(idioma);
        const QStringList traduzido = build().pages().front().plainLines();
        // Set back before the first comparison, because a failing QCOMPARE returns from the
        // function at once and later tests expect Portuguese.
        idiomas.setActiveLanguage(1);
        QCOMPARE(traduzido.size(), portugues.size());
        // A line ends at its last used cell, so it is padded for the label's trailing blanks to
        // have something to match.
        const QString l = traduzido.at(linha - 1).leftJustified(80);
        QCOMPARE(l.mid(coluna - 1, rotulo.size()), rotulo);
        // Fails if the translations were not loaded, since tr() then returns the source text and
        // the line comes out unchanged.
        QVERIFY(l != portugues.at(linha - 1).leftJustified(80));
    }

    // However long a translation, a caption never moves or covers a value: with every caption
    // forty characters long, the values are where they are in Portuguese.
    void captionsKeepToTheirRoom_data() { addTickets(); }
    void captionsKeepToTheirRoom()
    {
        QFETCH(Build, build);
        class Comprido : public QTranslator
        {
        public:
            QString translate(const char* context, const char*, const char*, int) const override
            {
                // A null string tells Qt that this translator has no answer, so texts of other
                // contexts are looked up as usual.
                return QLatin1String(context) == QLatin1String("TicketTexts") ? QString(40, u'X') : QString();
            }
            // A translator without a loaded file reports itself empty; this one answers from code,
            // so it has to say otherwise.
            bool isEmpty() const override { return false; }
        } comprido;
        const std::vector<TextPage> portugues = build().pages();
        QCoreApplication::installTranslator(&comprido);
        const std::vector<TextPage> traduzido = build().pages();
        QCoreApplication::removeTranslator(&comprido);
        QCOMPARE(traduzido.size(), portugues.size());
        for (size_t p = 0; p < portugues.size(); ++p) {
            const QStringList pt = portugues[p].plainLines(), tr = traduzido[p].plainLines();
            QCOMPARE(tr.size(), pt.size());
            for (qsizetype l = 0; l < pt.size(); ++l) {
                // Both lines are padded to the same length, beyond the 80 columns of the widest
                // ticket, so they can be compared cell by cell. A cell may differ from the
                // Portuguese one only by holding an X; a value moved by a column puts other
                // characters there and fails.
                const QString a = pt[l].leftJustified(120), b = tr[l].leftJustified(120);
                for (qsizetype c = 0; c < a.size(); ++c)
                    QVERIFY2(b[c] == u'X' || b[c] == a[c],
                             qPrintable(QString("line %1 column %2: \"%3\" against \"%4\"")
                                            .arg(l + 1)
                                            .arg(c + 1)
                                            .arg(tr[l], pt[l])));
            }
        }
    }

    void escPMatchesTheGoldenFile_data() { addTickets(); }
    void escPMatchesTheGoldenFile()
    {
        QFETCH(Build, build);
        const QString actual = readableEscP(toEscP(build().pages()));
        QFile file(golden(QTest::currentDataTag()));
        // With this variable set the test writes the current output as the new golden file and
        // compares nothing, so the row passes whatever the bytes are. The rewritten files have to
        // be read before they are kept.
        if (qEnvironmentVariableIsSet("TULKA_UPDATE_GOLDEN")) {
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(actual.toUtf8());
            return;
        }
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        const QStringList expected = QString::fromUtf8(file.readAll()).split(u'\n');
        const QStringList got = actual.split(u'\n');
        // The lines both texts have are compared first, so that a failure names the first one that
        // differs; the size check afterwards catches lines missing or added at the end.
        for (int i = 0; i < std::min(expected.size(), got.size()); ++i)
            QVERIFY2(got[i] == expected[i],
                     qPrintable(QString("line %1:\n got: %2\nwant: %3").arg(i + 1).arg(got[i], expected[i])));
        QCOMPARE(got.size(), expected.size());
    }

    void pdfPlacesEveryTextAtItsLineAndColumn_data() { addTickets(); }
    void pdfPlacesEveryTextAtItsLineAndColumn()
    {
        QFETCH(Build, build);
        const TextDocument doc = build();
        // The folder and the PDF in it are deleted when this object goes out of scope, also after
        // a failed check.
        QTemporaryDir dir;
        const QString path = dir.filePath("ticket.pdf");
        writePdf(doc.pages(), path, "ticket");
        const auto pages = pdfWords(path);
        QCOMPARE(pages.size(), qsizetype(doc.pages().size()));
        for (size_t p = 0; p < doc.pages().size(); ++p) {
            // Checks one direction only: each word of the ticket must be in the PDF at its place,
            // while further words in the PDF are not looked at.
            for (const PlacedWord& w : placedWords(doc.pages()[p]))
                QVERIFY2(foundAt(pages[qsizetype(p)], w),
                         qPrintable(QString("\"%1\" at %2, %3 pt").arg(w.text).arg(w.at.x()).arg(w.at.y())));
        }
    }

    void pdfLayoutTextIsThePage_data() { addTickets(); }
    void pdfLayoutTextIsThePage()
    {
        // A page of one pitch reads back from the PDF as the same grid of characters.
        QFETCH(Build, build);
        const TextDocument doc = build();
        const TextPage& page = doc.pages().front();
        // Only this ticket mixes pitches. The condensed values of weighing-metodo-c stand on a
        // page that is already at 17 characters per inch, so that row stays in.
        if (QByteArray(QTest::currentDataTag()) == "receipt-layout-a")
            QSKIP("condensed text on a 10-cpi page is not a grid of one pitch");
        QTemporaryDir dir;
        const QString path = dir.filePath("ticket.pdf");
        writePdf(doc.pages(), path, "ticket");
        // Brings both texts to one form by dropping trailing blanks, blank lines at either end and
        // the indent shared by all lines. What remains to compare is where the characters stand
        // relative to each other; their absolute place is checked by
        // pdfPlacesEveryTextAtItsLineAndColumn.
        auto tidy = [](QStringList lines) {
            for (QString& l : lines)
                l.remove(QRegularExpression("\\s+$"));
            while (!lines.isEmpty() && lines.last().isEmpty())
                lines.removeLast();
            while (!lines.isEmpty() && lines.first().isEmpty())
                lines.removeFirst();
            // pdftotext starts at the page's first text and keeps part of the left margin.
            qsizetype indent = 1000;
            // The leading blanks are counted as the length lost by removing them, and the smallest
            // count wins: indents of 3, 5 and 1 take one blank off each line. Empty lines are left
            // out, as they would bring it down to 0.
            for (const QString& l : lines)
                if (!l.isEmpty())
                    indent = std::min(indent, l.size() - QString(l).remove(QRegularExpression("^ +")).size());
            for (QString& l : lines)
                l = l.mid(indent);
            return lines;
        };
        QStringList expected;
        for (const QString& line : page.plainLines()) {
            QString shown;
            for (QChar ch : line)
                shown += printedChar(ch, page.setup().transliterate);
            expected << shown;
        }
        // pdftotext ends each page with a form feed, so the part before the first one is page 1.
        // Given the page's column width as the fixed pitch, it writes one character for each
        // column.
        const QStringList text =
            pdfLayoutText(path, geometry::columnWidth(page.setup().pitch)).split(u'\f').front().split(u'\n');
        QCOMPARE(tidy(text), tidy(expected));
    }

    void exportWritesThePdfAndThePrinterFile()
    {
        QTemporaryDir dir;
        const TextDocument doc = weighingTicket(sampleWeighing());
        // Neither folder exists in the new temporary directory, so the export has to create both.
        const TicketFiles files = exportTicket(doc, dir.filePath("demo/tickets"), "ticket-1042");
        QCOMPARE(files.pdf, dir.filePath("demo/tickets/ticket-1042.pdf"));
        QFile raw(files.escp);
        QVERIFY(raw.open(QIODevice::ReadOnly));
        // The file must hold the very bytes that toEscP makes for the printer, so it is opened
        // without text mode, which could change the line ends.
        QCOMPARE(raw.readAll(), toEscP(doc.pages()));
        QVERIFY(pdfLayoutText(files.pdf, geometry::condensedWidth).contains("12.345,60"));
        // Folders cannot be created under /proc on Linux, even by root, so this export fails for
        // any user.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, exportTicket(doc, "/proc/no-such-folder", "x"));
    }
};

// Creates the application object that fonts and translators need before it runs the slots. The moc
// file is included after the class because Q_OBJECT stands in a source file and the generated code
// needs the full class.
QTEST_MAIN(TestTicketLayouts)
#include "tst_ticket_layouts.moc"
