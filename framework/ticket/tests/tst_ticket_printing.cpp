// Printing a ticket as a window does: the set-up dialog, the raw bytes to the ticket printer
// named in the installation settings (a file or device, or a CUPS queue through lp), and
// the preview.
#include "EscP.h"
#include "ModalWindows.h"
#include "TicketPrinting.h"
#include "TicketSetupDialog.h"
#include "TicketTestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

using namespace tulka::ticket;
using namespace ticket_test;
using tulka::test::withModals;

namespace {

// Presses the set-up dialog's print button (after `prepare`), as the user does.
std::function<void(QWidget*)> accept(const std::function<void(TicketSetupDialog*)>& prepare = {})
{
    // The returned handler keeps its own copy of `prepare`, so it can run later, when the dialog
    // is up. A failing QVERIFY in here returns from the handler only, not from the test that
    // called it.
    return [prepare](QWidget* w) {
        auto* d = qobject_cast<TicketSetupDialog*>(w);
        QVERIFY(d);
        if (prepare)
            prepare(d);
        QPushButton* ok = d->buttons->button(QDialogButtonBox::Ok);
        // Checked after `prepare`, which may be what enables the button. A mouse click on a
        // disabled button does nothing.
        QVERIFY(ok->isEnabled());
        QTest::mouseClick(ok, Qt::LeftButton);
    };
}

QByteArray readAll(const QString& path)
{
    // A file that cannot be opened reads as empty, so comparing it with a non-empty job fails.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// QTest runs initTestCase() once, then each test slot, with cleanup() after each. A slot ending in
// `_data` supplies the rows for the slot of the same name. The tests share one temporary folder,
// so those that read a file back use their own file name or remove leftovers first.
class TestTicketPrinting : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // PATH as it was before any test. installLp() builds on it and cleanup() puts it back.
    QByteArray m_path;

    // The installation settings with the given [ticket] lines.
    void settings(const QString& ticketLines)
    {
        // Each call overwrites the same file, so no line from an earlier test remains.
        QFile f(m_dir.filePath("recebimento.conf"));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QString("[database]\nhost=localhost\n\n[ticket]\n%1\n").arg(ticketLines).toUtf8());
        // Closing flushes the text to disk before the variable points the code at the file.
        f.close();
        qputenv("TULKA_SETTINGS", f.fileName().toUtf8());
    }

    // An lp on the PATH that keeps its arguments and the job it reads, and fails when told to.
    void installLp(const QString& failWith = {})
    {
        const QString bin = m_dir.filePath("bin");
        QDir().mkpath(bin);
        QFile lp(bin + "/lp");
        QVERIFY(lp.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The script writes one argument per line, so an argument with blanks stays recognisable
        // as one, then copies its standard input to a second file. Both `%1` marks take the
        // temporary folder.
        QString script =
            QString("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1/lp-args'\ncat > '%1/lp-job'\n").arg(m_dir.path());
        // The failing variant still reads the whole job first, then reports through standard error
        // and exit status 1.
        if (!failWith.isEmpty())
            script += QString("echo '%1' >&2\nexit 1\n").arg(failWith);
        lp.write(script.toUtf8());
        lp.close();
        lp.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The folder goes in front, so this lp is found before a real one, while the rest of PATH
        // still supplies `cat`. Starting from `m_path` keeps repeated calls from piling up
        // entries.
        qputenv("PATH", bin.toUtf8() + ":" + m_path);
        // Captures of an earlier test must go, or a check that lp never ran would find them.
        QFile::remove(m_dir.filePath("lp-args"));
        QFile::remove(m_dir.filePath("lp-job"));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_path = qgetenv("PATH");
    }
    void cleanup()
    {
        // Runs after failed tests too, so neither the substitute lp nor the settings reach the
        // next one.
        qputenv("PATH", m_path);
        qunsetenv("TULKA_SETTINGS");
    }

    void fileNamedInTheSettingsReceivesTheTicket()
    {
        const QString spool = m_dir.filePath("ticket-printer.prn");
        QFile::remove(spool);
        settings("device=" + spool);
        const auto values = sampleWeighing();
        // The expected bytes come from the same ticket and conversion functions, so this test is
        // about delivery, not about the layout of the ticket.
        const QByteArray job = toEscP(weighingTicket(values).pages());

        QString offered;
        bool printed = false;
        QCOMPARE(withModals([&] { printed = printWeighingTicket(values, TicketOutput::Printer); },
                            accept([&](TicketSetupDialog* d) { offered = d->cbImpressora->currentText(); })),
                 1);
        QVERIFY(printed);
        QCOMPARE(offered, spool);
        QCOMPARE(readAll(spool), job);

        // A second ticket, two copies, is added after the first: nothing printed is lost.
        withModals([&] { printWeighingTicket(values, TicketOutput::Printer); },
                   accept([](TicketSetupDialog* d) { QTest::keyClick(d->seCopias, Qt::Key_Up); }));
        // One press of Up takes the copies from 1 to 2, so the file holds 1 + 2 = 3 jobs.
        // Overwriting instead of appending would leave only two.
        QCOMPARE(readAll(spool), job + job + job);
    }

    void cancellingTheSetUpPrintsNothing()
    {
        const QString spool = m_dir.filePath("cancelled.prn");
        settings("device=" + spool);
        // Starts as true, so the check below passes only if the call really returned false.
        bool printed = true;
        withModals([&] { printed = printWeighingTicket(sampleWeighing(), TicketOutput::Printer); },
                   [](QWidget* w) {
                       auto* d = qobject_cast<TicketSetupDialog*>(w);
                       QVERIFY(d);
                       QTest::mouseClick(d->buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
                   });
        QVERIFY(!printed);
        // Cancelling must not even create an empty file.
        QVERIFY(!QFile::exists(spool));
    }

    void withoutAPrinterTheUserNamesOne()
    {
        // With neither a device nor a queue in the settings, the dialog has no printer to offer.
        settings(QString());
        const QString spool = m_dir.filePath("typed.prn");
        QFile::remove(spool);
        withModals(
            [&] {
                printReceiptTicket(sampleReceipt(true), ReceiptTicketLayout::LayoutB, TicketOutput::Printer);
            },
            accept([&](TicketSetupDialog* d) {
                // The button starts disabled, and accept() requires it enabled after this step, so
                // the two checks together show that typing a name enables it.
                QVERIFY(!d->buttons->button(QDialogButtonBox::Ok)->isEnabled());
                d->cbImpressora->setFocus();
                QTest::keyClicks(d->cbImpressora, spool);
            }));
        QCOMPARE(readAll(spool),
                 toEscP(receiptTicket(sampleReceipt(true), ReceiptTicketLayout::LayoutB).pages()));
    }

    void rawQueueGetsTheJobThroughLp()
    {
        installLp();
        settings("queue=Balanca_Recepcao-1");
        const auto values = sampleWeighing();
        withModals([&] { printWeighingTicket(values, TicketOutput::Printer); }, accept());
        // Splitting at line ends gives back the arguments, with the title still in one piece.
        // SkipEmptyParts drops the empty string after the last newline.
        QCOMPARE(QString::fromUtf8(readAll(m_dir.filePath("lp-args"))).split(u'\n', Qt::SkipEmptyParts),
                 (QStringList{"-d", "Balanca_Recepcao-1", "-o", "raw", "-t", "Ticket da Pesagem 1042"}));
        QCOMPARE(readAll(m_dir.filePath("lp-job")), toEscP(weighingTicket(values).pages()));
    }

    void lpFailureReachesTheUser()
    {
        installLp("lp: Error - The printer or class does not exist.");
        settings("queue=Nao_Existe");
        try {
            // The exception has to come out through withModals() to reach the catch below.
            withModals([&] { printWeighingTicket(sampleWeighing(), TicketOutput::Printer); }, accept());
            QFAIL("a failed lp must not pass for a printed ticket");
        } catch (const TicketPrintError& e) {
            const QString text = QString::fromUtf8(e.what());
            // The message must carry both the queue name and what lp wrote to standard error.
            QVERIFY2(text.contains("Nao_Existe") && text.contains("does not exist"), qPrintable(text));
        }
    }

    void queueNamesWithShellCharactersRunNothing_data()
    {
        QTest::addColumn<QString>("queue");
        QTest::newRow("command separator") << "fila;touch MARK";
        QTest::newRow("command substitution") << "$(touch MARK)";
        QTest::newRow("backquotes") << "`touch MARK`";
        QTest::newRow("pipe") << "fila|touch MARK";
        QTest::newRow("blank") << "fila touch";
        // No shell character here: the leading dash could make lp take the name for an option.
        QTest::newRow("an lp option") << "-oraw";
        QTest::newRow("quote") << "fila'x";
    }
    void queueNamesWithShellCharactersRunNothing()
    {
        QFETCH(QString, queue);
        // This lp would succeed, so the exception must come from refusing the name.
        installLp();
        const QByteArray job = toEscP(weighingTicket(sampleWeighing()).pages());
        QVERIFY_THROWS_EXCEPTION(TicketPrintError,
                                 sendToPrinter(job, {TicketDestination::Kind::Queue, queue}, "x"));
        QVERIFY(!QFile::exists(m_dir.filePath("lp-args"))); // lp never ran
        // The commands in the rows name a relative path, so a `touch` that ran would leave the
        // file in the working directory.
        QVERIFY(!QFile::exists("MARK"));
    }

    void unusablePrinterFilesAreClearErrors_data()
    {
        QTest::addColumn<QString>("path");
        // The folder exists but cannot be opened for writing as a file. The next row fails because
        // the parent folder is absent.
        QTest::newRow("a folder") << m_dir.path();
        QTest::newRow("missing folder") << "/no-such-folder/lp0";
    }
    void unusablePrinterFilesAreClearErrors()
    {
        QFETCH(QString, path);
        try {
            sendToPrinter("x", TicketDestination::fromText(path), "x");
            QFAIL("must fail");
        } catch (const TicketPrintError& e) {
            QVERIFY(QString::fromUtf8(e.what()).contains(path));
        }
        // A default-constructed destination, which names no printer, must be refused as well.
        QVERIFY_THROWS_EXCEPTION(TicketPrintError, sendToPrinter("x", TicketDestination{}, "x"));
    }

    void previewShowsTheTicketPage()
    {
        // Stays at -1 if the window has no preview widget, which the comparison tells apart from
        // an empty preview.
        int pages = -1;
        QString title;
        withModals([&] { printWeighingTicket(sampleWeighing(), TicketOutput::Preview); },
                   [&](QWidget* w) {
                       title = w->windowTitle();
                       if (auto* preview = w->findChild<QPrintPreviewWidget*>())
                           pages = preview->pageCount();
                   });
        QCOMPARE(pages, 1);
        QCOMPARE(title, QString("Ticket da Pesagem 1042"));
    }
};

QTEST_MAIN(TestTicketPrinting)
#include "tst_ticket_printing.moc"
