// A refused on-line accounting posting: the error dialog records the inconsistencies,
// lists them when there are any, and always clears them afterwards; the list prints whole.
#include "Database.h"
#include "DatasetModel.h"
#include "DbError.h"
#include "Guarded.h"
#include "ModalWindows.h"
#include "Query.h"
#include "ReceivingFixture.h"
#include "ScriptedMessages.h"
#include "TF_Erro.h"
#include "TF_ProcessarContabilizacaoInconsistencia.h"
#include "TestDatabase.h"
#include "U_TULKA.h"
#include "report/Report.h"

#include <QApplication>
#include <QLabel>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

using namespace tulka;
using tulka::test::ScriptedMessages;
using tulka::test::TestDatabase;
using tulka::test::withModals;

using Raise = std::function<void()>;
// Lets accountingPath_data() carry a throwing function as a column: addColumn and QFETCH look a
// value up by its metatype, and this std::function is not a built-in one.
Q_DECLARE_METATYPE(Raise)

namespace {

// Words "d1 d2 ... dN" followed by an end mark.
QString longDescription(int words)
{
    QStringList out;
    for (int i = 1; i <= words; ++i)
        out << QString("d%1").arg(i);
    // The mark has no "d" plus digits, so the word search over the printed text skips it and it
    // needs its own check; finding it proves that the tail was not cut.
    out << "FIM-DA-DESCRICAO";
    return out.join(' ');
}

} // namespace

// Each test seeds rows through pendente(), then usually calls logWorkTables(), and raises an error
// inside guarded(). What the error handling did is read back from three places: the windows that
// opened, the trigger log and the contents of the two tables.
class TestInconsistencia : public QObject, tulka::test::ReceivingFixture
{
    Q_OBJECT

    void pendente(const QString& especie, const QString& documento, const QString& descricao,
                  const QDateTime& data)
    {
        // The key is built from the document number, so document 900 carries CHV-900, which the
        // printed report is later searched for. The leading 1 is the company that init() inserts.
        db->exec("CALL pkg_inconsistencia_contabil.registra_inconsistencia($1, $2, $3, $4, $5, $6)",
                 {1.0, "CHV-" + documento, especie, documento, descricao, data});
    }
    // From here on every change to the two work tables is written to a log, in order.
    void logWorkTables()
    {
        // The triggers fire once per statement, not per row: a DELETE that finds nothing still
        // leaves an entry, which is what makes the order checkable when no row was pending. RETURN
        // NULL is fine in an AFTER trigger, whose result is ignored. Inserts into the pending
        // table are not logged.
        tdb->exec(R"SQL(
            CREATE TABLE public.tst_log (n serial, what text);
            CREATE FUNCTION public.tst_logf() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER AS $$
            BEGIN INSERT INTO public.tst_log (what) VALUES (TG_TABLE_NAME || ':' || TG_OP); RETURN NULL; END $$;
            CREATE TRIGGER tst_dados AFTER INSERT OR DELETE ON tulka_fis.inconsistencia_contabilizacao_dados
                FOR EACH STATEMENT EXECUTE FUNCTION public.tst_logf();
            CREATE TRIGGER tst_pendente AFTER DELETE ON tulka_fis.inconsistencia_contabil_pendente
                FOR EACH STATEMENT EXECUTE FUNCTION public.tst_logf();
        )SQL");
    }
    // The serial n gives the order of the entries. With no entries string_agg yields NULL, which
    // the F_Erro case expects to read as an empty string.
    QString log() const { return tdb->scalar("SELECT string_agg(what, ',' ORDER BY n) FROM public.tst_log"); }
    int count(const QString& table) const { return tdb->scalar("SELECT count(*) FROM " + table).toInt(); }

private Q_SLOTS:
    // Runs before each test function and before each data row, so the rows of accountingPath do
    // not share pending records or dialog text.
    void init()
    {
        // The name is stored in mixed case while the window is expected to show it in capitals, so
        // the comparison also covers that conversion.
        abrePlanta(QStringLiteral("INSERT INTO tulka_fis.empresa (codigo_empresa, razao_social) "
                                  "VALUES (1, 'Frigorífico Boa Vista Ltda');"));
        conectaModulo();
        createErrorDialog();
        installErrorTranslator();
        registerInconsistencyReview();
    }
    // Runs after a failed test too. The review factory and the error dialog outlive a single test,
    // so they are taken down here, before the plant they were set up on.
    void cleanup()
    {
        setInconsistencyReviewFactory({});
        releaseErrorDialog();
        fechaPlanta();
    }

    // "rows" is how many records wait when the error is raised; "window" is the object name of the
    // one window expected, empty when none may open.
    void accountingPath_data()
    {
        QTest::addColumn<Raise>("error");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("window");

        QTest::newRow("marker alone") << Raise([] { throw std::runtime_error("CTB_ONLINE"); }) << 2
                                      << "F_ProcessarContabilizacaoInconsistencia";
        // A DbError instead of a plain runtime_error, with the marker in the middle of its text:
        // neither the exception type nor the position may matter.
        QTest::newRow("inside a longer driver message") << Raise([] {
            throw DbError("Lançamento recusado (CTB_ONLINE): conta 3.1.01 sem saldo", "P0001", {}, {},
                          "ERROR");
        }) << 2 << "F_ProcessarContabilizacaoInconsistencia";
        QTest::newRow("on a later line") << Raise([] {
            throw std::runtime_error("ERROR:  P0001: falha\nCONTEXT:  rotina CTB_ONLINE linha 3");
        }) << 1 << "F_ProcessarContabilizacaoInconsistencia";
        // With nothing pending no window opens, yet the recording and clearing statements must
        // still run.
        QTest::newRow("nothing to review")
            << Raise([] { throw std::runtime_error("falha CTB_ONLINE"); }) << 0 << "";
        // One record waits here, so a wrong match would open the list and empty the table; instead
        // the record must survive.
        QTest::newRow("the marker is case-sensitive")
            << Raise([] { throw std::runtime_error("ctb_online falhou"); }) << 1 << "F_Erro";
    }
    void accountingPath()
    {
        QFETCH(Raise, error);
        QFETCH(int, rows);
        QFETCH(QString, window);
        // Yesterday's date sets the records apart from the period checked below, which runs from
        // today to today and so cannot come from them.
        const QDateTime ontem = QDateTime(QDate::currentDate().addDays(-1), QTime(10, 0));
        for (int i = 0; i < rows; ++i)
            pendente(i == 0 ? "NF" : "CTE", QString::number(100 + i), QString("Conta %1 sem saldo").arg(i),
                     ontem);
        // Installed after the seeding, so that the log starts with what the error handling does.
        logWorkTables();
        // A sentinel: the accounting path must leave it alone, while the ordinary dialog replaces
        // it with the new error's text.
        F_Erro->sMensagemTecnica = "erro anterior";

        QStringList seen;
        int gridRows = -1;
        QString total, empresa, periodo;
        // The first function raises the error and the second is called with each window that
        // appears. A failed check inside either returns only from that lambda, so the values
        // gathered here start out as ones that cannot pass, such as -1 for the grid.
        withModals([&] { QVERIFY(!guarded(nullptr, error)); },
                   [&](QWidget* w) {
                       seen << w->objectName();
                       if (auto* f = qobject_cast<TF_ProcessarContabilizacaoInconsistencia*>(w)) {
                           QCOMPARE(f->windowTitle(), QString("Inconsistências Contábeis"));
                           gridRows = f->Grid->model()->rowCount();
                           total = f->L_Total->text();
                           empresa = f->sEmpresaContabil;
                           periodo = f->sPeriodoContabil;
                           // Writes the window's appearance into the same log as the triggers,
                           // which places it between their entries.
                           tdb->exec("INSERT INTO public.tst_log (what) VALUES ('janela')");
                       }
                   });
        QCOMPARE(seen, window.isEmpty() ? QStringList() : QStringList{window});
        QVERIFY(messages->shown.isEmpty());

        if (window == "F_Erro") { // the ordinary dialog; the work tables are not touched
            QCOMPARE(F_Erro->sMensagemTecnica, QString("ctb_online falhou"));
            QCOMPARE(log(), QString());
            QCOMPARE(count("tulka_fis.inconsistencia_contabil_pendente"), rows);
            return;
        }
        // Recorded first, listed, then reset and emptied, in that order; the dialog's text is untouched.
        const QString grava =
            "inconsistencia_contabilizacao_dados:INSERT,inconsistencia_contabil_pendente:DELETE";
        const QString zera =
            "inconsistencia_contabil_pendente:DELETE,inconsistencia_contabilizacao_dados:DELETE,"
            "inconsistencia_contabilizacao_dados:DELETE";
        // With two records the log reads INSERT, DELETE, janela, then three DELETEs; with none,
        // the same without janela.
        QCOMPARE(log(), grava + (rows > 0 ? ",janela," : ",") + zera);
        QCOMPARE(count("tulka_fis.inconsistencia_contabilizacao_dados"), 0);
        QCOMPARE(count("tulka_fis.inconsistencia_contabil_pendente"), 0);
        QCOMPARE(F_Erro->sMensagemTecnica, QString("erro anterior"));
        if (rows > 0) {
            QCOMPARE(gridRows, rows);
            QCOMPARE(total, QString("Total:%1").arg(rows));
            QCOMPARE(empresa, QString("FRIGORÍFICO BOA VISTA LTDA"));
            const QString hoje = DataHoraServidor().date().toString("dd/MM/yyyy");
            QCOMPARE(periodo, hoje + " a " + hoje);
        }
    }

    void failingReviewStillClears()
    {
        pendente("NF", "1", "Conta sem saldo", QDateTime::currentDateTime());
        // The log and the record must be in place before the rename, which makes building the
        // window fail after the error has been raised.
        logWorkTables();
        // The window cannot even be built: the company's name is out of reach.
        tdb->exec("ALTER TABLE tulka_fis.empresa RENAME TO empresa_fora");
        int windows = 0;
        withModals([] { guarded(nullptr, [] { throw std::runtime_error("Falha CTB_ONLINE"); }); },
                   [&](QWidget*) { ++windows; });
        QCOMPARE(windows, 0);
        QCOMPARE(count("tulka_fis.inconsistencia_contabilizacao_dados"), 0);
        QCOMPARE(count("tulka_fis.inconsistencia_contabil_pendente"), 0);
        // Only the end of the log is fixed here: whatever happened before the failure, the
        // clearing comes last.
        QVERIFY(log().endsWith(
            "inconsistencia_contabilizacao_dados:DELETE,inconsistencia_contabilizacao_dados:DELETE"));
        // The user still learns that something failed.
        QCOMPARE(messages->texts(), QStringList{"Falha CTB_ONLINE"});
    }

    void allCompanies()
    {
        // The false makes the setting last for the session; with true it would end with the
        // transaction, before the window is built.
        db->exec("SELECT set_config('tulka.empresa', '0', false)");
        TF_ProcessarContabilizacaoInconsistencia f;
        QCOMPARE(f.sEmpresaContabil, QString("<Todas>"));
    }

    void gridCutsAndReportPrintsWhole()
    {
        if (QStandardPaths::findExecutable("pdftotext").isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        const QString longa = longDescription(150); // about 800 characters
        const QDate dia(2025, 3, 10);
        pendente("NF", "900", longa, QDateTime(dia, QTime(9, 0)));
        // Ten records a day from 11 to 17 March, kinds alternating. Sorted by date and kind, row 0
        // is the long one of the 10th, rows 1 to 5 are the AVISO of the 11th and rows 6 to 10 its
        // CTE, hence the checks on rows 1 and 6.
        for (int i = 0; i < 70; ++i)
            pendente(i % 2 ? "CTE" : "AVISO", QString::number(i), QString("Conta curta %1").arg(i),
                     QDateTime(dia.addDays(1 + i / 10), QTime(8, 0)));
        // Moves the pending records into the table the window lists, a step the error handling
        // takes when an error is raised.
        db->exec("CALL pkg_inconsistencia_contabil.grava_inconsistencia()");

        TF_ProcessarContabilizacaoInconsistencia f;
        f.Q_Inconsistencia->open();
        const QAbstractItemModel& m = *f.Grid->model();
        QStringList titles;
        for (int c = 0; c < m.columnCount(); ++c)
            titles << m.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        QCOMPARE(titles, (QStringList{"Empresa", "Data", "Chave", "Espécie", "Documento", "Descrição"}));
        QCOMPARE(m.rowCount(), 71);
        QCOMPARE(f.L_Total->text(), QString("Total:71"));
        // Ordered by date, then kind; the grid shows the first 250 characters only.
        QCOMPARE(m.index(0, 1).data().toString(), QString("10/03/2025"));
        // 250 characters end exactly after "d65": 27 for d1 to d9 with their spaces, 220 for d10
        // to d64, and 3 more.
        QCOMPARE(m.index(0, 5).data().toString(), longa.left(250));
        QCOMPARE(m.index(1, 3).data().toString(), QString("AVISO"));
        QCOMPARE(m.index(6, 3).data().toString(), QString("CTE"));

        QTemporaryDir dir;
        const QString file = dir.filePath("inconsistencias.pdf");
        f.CriaRelatorio()->exportPdf(file);
        QProcess pdftotext;
        pdftotext.start("pdftotext", {"-layout", file, "-"});
        QVERIFY(pdftotext.waitForFinished(60000));
        // pdftotext ends each page with a form feed, so the split leaves an empty last piece,
        // which would fail the per-page checks if it were kept.
        QStringList pages = QString::fromUtf8(pdftotext.readAllStandardOutput()).split(u'\f');
        pages.removeAll(QString());
        QVERIFY(pages.size() > 1);
        const QString hoje = DataHoraServidor().date().toString("dd/MM/yyyy");
        for (int i = 0; i < pages.size(); ++i) {
            const QString& page = pages[i];
            QVERIFY2(page.contains("Relação Inconsistências Contabilização"), qPrintable(page));
            QVERIFY(page.contains(QRegularExpression("Empresa:\\s+FRIGORÍFICO BOA VISTA LTDA")));
            QVERIFY(page.contains(QRegularExpression("Período:\\s+" + hoje + " a " + hoje)));
            QVERIFY(page.contains(
                QRegularExpression("Empresa\\s+Espécie\\s+Documento\\s+Descrição\\s+Data\\s+Chave")));
            QVERIFY(page.contains("Tulka - Sistemas Corporativos - RB"));
            QVERIFY(
                page.contains(QRegularExpression("Emissão:\\s+\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d")));
            // Without the multiline option $ matches only at the end of the page's text, so the
            // number, counted from 1, must be the last thing on it.
            QVERIFY2(page.contains(QRegularExpression(QString("Pag\\.:\\s+%1\\s*$").arg(i + 1))),
                     qPrintable(page));
        }
        // The whole description, word after word, and the first row's other columns beside it.
        const QString all = pages.join('\n');
        QStringList words;
        for (auto it = QRegularExpression("\\b(d\\d+)\\b").globalMatch(all); it.hasNext();)
            words << it.next().captured(1);
        // Comparing the full sequence catches a word lost, repeated or out of order where a line
        // wraps or a page breaks.
        QCOMPARE(words, longa.split(' ').mid(0, 150));
        QVERIFY(all.contains("FIM-DA-DESCRICAO"));
        // The dot does not match a line break, so the date must stand on the same line as the
        // start of the description.
        QVERIFY(all.contains(QRegularExpression("1\\s+NF\\s+900\\s+d1 d2 .*10/03/2025\\s+CHV-900")));
        QCOMPARE(all.count("Conta curta"), 70);

        // Checked only where no default printer exists, since elsewhere the click would really
        // print.
        if (QPrinterInfo::defaultPrinter()
                .isNull()) { // "Imprime" goes straight to a printer: say there is none
            f.B_Imprime->click();
            QCOMPARE(messages->texts(),
                     QStringList{"Nenhuma impressora padrão configurada neste computador."});
        }
    }
};

TULKA_DATABASE_TEST_MAIN(TestInconsistencia)
#include "tst_inconsistencia.moc"
