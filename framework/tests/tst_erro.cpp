// The error dialog: every exception a handler lets through is worded by the server,
// shown with its raw text kept for support, and never leaves the user without a message.
#include "Database.h"
#include "DbError.h"
#include "Guarded.h"
#include "LanguageDispatcher.h"
#include "ModalWindows.h"
#include "ScriptedMessages.h"
#include "TF_Erro.h"
#include "TestDatabase.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

using namespace tulka;
using tulka::test::ScriptedMessages;
using tulka::test::TestDatabase;
using tulka::test::withModals;

using Raise = std::function<void()>;
// Makes the std::function storable in a QVariant, which is how addColumn<Raise> and QFETCH(Raise,
// error) carry a thrower from a data row to its test.
Q_DECLARE_METATYPE(Raise)

namespace {

// Holds copies of the texts, taken while the window is open, so the checks made after it closes do
// not depend on what F_Erro shows later.
struct Shown
{
    QString objectName, title, memo, technical;
};

// Raises through the guarded dispatch every window handler uses and records the dialog.
QList<Shown> raise(const Raise& r)
{
    // Filled by reference from the callback, one entry for each window it is handed, so a size of
    // 1 also proves that no second window followed.
    QList<Shown> out;
    withModals([&] { guarded(nullptr, r); },
               [&](QWidget* w) {
                   // The cast gives null for any other kind of window. The entry then has empty
                   // memo and technical texts, but its name and title still tell which window came
                   // up.
                   auto* erro = qobject_cast<TF_Erro*>(w);
                   out << Shown{w->objectName(), w->windowTitle(),
                                erro ? erro->Memo1->toPlainText() : QString(),
                                erro ? erro->sMensagemTecnica : QString()};
               });
    return out;
}

// The clipboard block ends its lines with CR LF, while Memo1 hands its text back with bare line
// feeds.
const QString kCrLf = QStringLiteral("\r\n");

} // namespace

// QTest runs init() and cleanup() around every data row as well as every plain test, so a row may
// break the connection, the server function or the dialog without repairing it.
class TestErro : public QObject
{
    Q_OBJECT
    std::unique_ptr<ScriptedMessages> messages;
    // Declared before db, so that db is destroyed first even without cleanup(): it works on a
    // handle that comes from here.
    std::unique_ptr<TestDatabase> tdb;
    std::unique_ptr<Database> db;

private Q_SLOTS:
    void init()
    {
        messages = std::make_unique<ScriptedMessages>();
        tdb = std::make_unique<TestDatabase>();
        db = std::make_unique<Database>(QStringLiteral("Data_Base"));
        // The handle belongs to tdb, so tdb has to exist by now. Sharing it is also what lets the
        // "connection lost" row hit db by killing tdb->handle().
        db->attachHandle(tdb->handle());
        createErrorDialog();
        installErrorTranslator();
    }
    void cleanup()
    {
        // Undoes init() with db going before the tdb it borrows from. In
        // withoutDialogTheRawTextIsShown this is the second release in a row, and in the "no
        // database component" row db is already null.
        releaseErrorDialog();
        db.reset();
        tdb.reset();
        messages.reset();
    }

    void appearance()
    {
        TF_Erro& d = *F_Erro;
        QCOMPARE(d.windowTitle(), QString("Mensagem"));
        QVERIFY(d.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(d.size(), QSize(479, 208));
        QCOMPARE(d.palette().color(QPalette::Window), QColor(Qt::white));
        QCOMPARE(d.Memo1->geometry(), QRect(159, 71, 305, 90));
        QVERIFY(d.Memo1->isReadOnly());
        QCOMPARE(d.Memo1->frameShape(), QFrame::NoFrame);
        // Red 0, green 0, blue 0x80 (128), which is navy.
        QCOMPARE(d.Memo1->palette().color(QPalette::Text), QColor(0, 0, 0x80));
        QVERIFY(!d.Memo1->font().bold());
        QCOMPARE(d.SpeedButton1->geometry(), QRect(270, 169, 100, 25));
        QCOMPARE(d.SpeedButton1->text(), QString("&OK"));
        QVERIFY(d.SpeedButton1->isFlat());
        QVERIFY(d.SpeedButton1->font().bold());
        QCOMPARE(d.SpeedButton1->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(d.Image1->geometry(), QRect(0, 0, 479, 208));
        QCOMPARE(d.Image2->size(), QSize(53, 57));
        // Compares pointers in order, so an extra, missing or swapped menu item fails.
        QCOMPARE(d.PopupMenu1->actions(), (QList<QAction*>{d.Copiarinformaestcnicas1, d.Fechar1}));
        QCOMPARE(d.Copiarinformaestcnicas1->text(), QString("Copiar informações técnicas"));
        QCOMPARE(d.Fechar1->text(), QString("Fechar"));
        QCOMPARE(d.Fechar1->shortcut(), QKeySequence(Qt::Key_Return));
        // Every named part is findable by its name.
        for (const char* name : {"Memo1", "SpeedButton1", "PopupMenu1", "Copiarinformaestcnicas1", "Fechar1",
                                 "Image1", "Image2"})
            QVERIFY2(d.findChild<QObject*>(name), name);

        // Language 3 gives the English texts and 1 the Portuguese ones. The title is polled
        // because the change may need the event loop to run. Once it has arrived, the menu text is
        // compared without waiting.
        LanguageDispatcher language;
        language.setActiveLanguage(3);
        QTRY_COMPARE(d.windowTitle(), QString("Message"));
        QCOMPARE(d.Copiarinformaestcnicas1->text(), QString("Copy technical information"));
        language.setActiveLanguage(1);
        QTRY_COMPARE(d.windowTitle(), QString("Mensagem"));
    }

    // Each row holds a thrower, the raw text expected in sMensagemTecnica and the wording expected
    // in Memo1.
    void ordinaryPath_data()
    {
        QTest::addColumn<Raise>("error");
        QTest::addColumn<QString>("technical");
        QTest::addColumn<QString>("memo");

        // The wording draws on the detail, not only the message: "Key (id_raca)=(7)" becomes
        // "id_raca = 7".
        const DbError duplicate("duplicate key value violates unique constraint \"pk_raca\"", "23505",
                                "Key (id_raca)=(7) already exists.", {}, "ERROR");
        // Captures by value because the row runs after this function has returned and its local
        // error is gone.
        QTest::newRow("server wording") << Raise([=] { throw duplicate; }) << duplicate.fullText()
                                        << "Registro já cadastrado: já existe um registro com id_raca = 7.";
        // The code is put before the words in the technical text only, so the user reads the
        // sentence without "40001: ".
        QTest::newRow("the module's own refusal: its words, the code kept for support")
            << Raise([] { throw Refusal("O registro foi alterado ou excluído por outro usuário.", "40001"); })
            << "40001: O registro foi alterado ou excluído por outro usuário."
            << "O registro foi alterado ou excluído por outro usuário.";
        // The technical text keeps its CR LF. The memo expects a bare line feed because that is
        // how QPlainTextEdit returns a line break.
        QTest::newRow("unknown text comes back as it is, line by line")
            << Raise([] { throw std::runtime_error("Balança sem resposta\r\nVerifique o cabo"); })
            << "Balança sem resposta\r\nVerifique o cabo"
            << "Balança sem resposta\nVerifique o cabo";
        // Only the memo gets the substitute wording. The technical text stays empty, as the
        // exception's own text was.
        QTest::newRow("empty message") << Raise([] { throw std::runtime_error(""); }) << ""
                                       << "Erro desconhecido";
        // An int has no what() to read, so here the substitute wording fills both texts.
        QTest::newRow("not an exception class") << Raise([] { throw 42; }) << "Erro desconhecido"
                                                << "Erro desconhecido";
        // The pair C3 A1 is a valid á, while FF and FE can never occur in UTF-8, so each becomes
        // one replacement character. The "l" and the space also end the hex escapes in the
        // literal; a hex digit there would be read as part of the byte.
        const QString replaced = QString("Leitura inválida: ") + QChar(0xFFFD) + QChar(0xFFFD) + " fim";
        QTest::newRow("bytes that are not UTF-8")
            << Raise([] { throw std::runtime_error("Leitura inv\xc3\xa1lida: \xff\xfe fim"); }) << replaced
            << replaced;
        // 102400 letters and a 4-character tail. The tail shows that the end of the text survives,
        // not just its beginning.
        const std::string big = std::string(100 * 1024, 'x') + " fim";
        QTest::newRow("100 kB message") << Raise([=] { throw std::runtime_error(big); })
                                        << QString::fromStdString(big) << QString::fromStdString(big);
    }
    void ordinaryPath()
    {
        QFETCH(Raise, error);
        QFETCH(QString, technical);
        QFETCH(QString, memo);

        const QList<Shown> shown = raise(error);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].objectName, QString("F_Erro"));
        QCOMPARE(shown[0].title, QString("Mensagem"));
        QCOMPARE(shown[0].memo, memo);
        QCOMPARE(shown[0].technical, technical);
        QVERIFY(messages->shown.isEmpty()); // the dialog itself, not the fallback box

        // The module goes on: the next error is shown and worded the same way.
        const QList<Shown> next =
            raise([] { throw DbError("permission denied for table raca", "42501", {}, {}, "ERROR"); });
        // The same F_Erro is used again, so this also proves that nothing of the first error's
        // text is left in it.
        QCOMPARE(next.size(), 1);
        QCOMPARE(next[0].memo, QString("Usuário sem permissão para esta operação (raca)."));
    }

    // The rows are SQL expressions, pasted as the body of the replaced server function.
    void serverReturnsNothing_data()
    {
        QTest::addColumn<QString>("result");
        QTest::newRow("empty text") << "''::text";
        QTest::newRow("null") << "NULL::text";
    }
    void serverReturnsNothing()
    {
        QFETCH(QString, result);
        // The dollar quotes let the two single quotes of the first row stand unescaped: the body
        // becomes SELECT ''::text.
        tdb->exec(QString("CREATE OR REPLACE FUNCTION pkg_erro.mensagem_erro(p_mensagem text) RETURNS text "
                          "LANGUAGE sql AS $$ SELECT %1 $$")
                      .arg(result));
        QString block;
        const int n =
            withModals([] { guarded(nullptr, [] { throw std::runtime_error("Falha no registro"); }); },
                       [&](QWidget*) {
                           // Runs the menu item's action directly, without opening the popup menu,
                           // and while the dialog is still up.
                           F_Erro->Copiarinformaestcnicas1->trigger();
                           block = QGuiApplication::clipboard()->text();
                       });
        QCOMPARE(n, 1);
        // An empty or null answer counts as an answer, so the memo stays blank. That differs from
        // a failed translation, where the raw text takes its place.
        QCOMPARE(F_Erro->Memo1->toPlainText(), QString());
        QCOMPARE(F_Erro->sMensagemTecnica, QString("Falha no registro"));
        // The three line ends in a row close the heading, the empty displayed message and the
        // blank separator line.
        QCOMPARE(block, "****** Mensagem Exibida ******" + kCrLf + kCrLf + kCrLf +
                            "****** Mensagem Técnica ******" + kCrLf + "Falha no registro" + kCrLf);
    }

    void clipboardBlock()
    {
        // Known old content, so a copy that did nothing would leave this text behind and fail the
        // comparison.
        QGuiApplication::clipboard()->setText("o que havia antes");
        const DbError error("null value in column \"peso\" violates not-null constraint", "23502",
                            "Failing row contains (1, null).", {}, "ERROR");
        bool stillOpen = false;
        QString block;
        withModals([&] { guarded(nullptr, [&] { throw error; }); },
                   [&](QWidget* w) {
                       // Overwrites the server's wording to show that the copy reads what Memo1
                       // holds at that moment and turns its line feed into CR LF.
                       F_Erro->Memo1->setPlainText("Primeira linha\nSegunda linha");
                       F_Erro->Copiarinformaestcnicas1->trigger();
                       block = QGuiApplication::clipboard()->text();
                       stillOpen = w->isVisible();
                   });
        QVERIFY(stillOpen);
        QCOMPARE(block, "****** Mensagem Exibida ******\r\n"
                        "Primeira linha\r\nSegunda linha\r\n"
                        "\r\n"
                        "****** Mensagem Técnica ******\r\n"
                        "ERROR:  23502: null value in column \"peso\" violates not-null constraint\r\n"
                        "DETAIL:  Failing row contains (1, null).\r\n");
        // The dialog is closed by now but not destroyed, so the block can be built again from the
        // texts it still holds.
        QCOMPARE(F_Erro->technicalBlock(), block);
    }

    void translationFailureShowsRawText_data()
    {
        QTest::addColumn<int>("breakage");
        QTest::newRow("connection lost") << 0;
        QTest::newRow("server function missing") << 1;
        QTest::newRow("no database component") << 2;
        QTest::newRow("failed transaction left open") << 3;
    }
    // Breaks the wording step in four ways, then expects the raw text in both places and still
    // exactly one dialog.
    void translationFailureShowsRawText()
    {
        QFETCH(int, breakage);
        switch (breakage) {
        case 0:
            // New connections are refused before the current one is killed. In the opposite order
            // a reconnect could slip in between and the wording would succeed.
            tdb->refuseNewConnections();
            tdb->killConnection(tdb->handle());
            break;
        case 1:
            tdb->exec("DROP FUNCTION pkg_erro.mensagem_erro(text)");
            break;
        case 2:
            db.reset();
            break;
        case 3:
            // The division by zero aborts the open transaction, and PostgreSQL then refuses
            // further queries until a rollback, the wording query included. The macro swallows
            // this first error so it opens no dialog.
            db->startTransaction();
            QVERIFY_THROWS_EXCEPTION(DbError, db->exec("SELECT 1/0"));
            break;
        }
        // Without a detail the full text is a single line, so the memo can be compared with it
        // directly, with no line ends to convert.
        const DbError raw("duplicate key value violates unique constraint \"pk_raca\"", "23505", {}, {},
                          "ERROR");
        const QList<Shown> shown = raise([&] { throw raw; });
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].objectName, QString("F_Erro"));
        QCOMPARE(shown[0].memo, raw.fullText());
        QCOMPARE(shown[0].technical, raw.fullText());
        if (breakage == 3)
            db->rollback();
    }

    void enterAndOkClose_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("Enter in the text box") << 0;
        QTest::newRow("keypad Enter") << 1;
        QTest::newRow("OK button") << 2;
        QTest::newRow("menu item Fechar") << 3;
    }
    void enterAndOkClose()
    {
        QFETCH(int, how);
        bool closedByIt = false;
        withModals([] { guarded(nullptr, [] { throw std::runtime_error("Falha"); }); },
                   [&](QWidget* w) {
                       // focusWidget() is null until a window of the application is active, so
                       // activation is awaited first. A failed check here leaves only the
                       // callback; closedByIt then stays false and fails the test as well.
                       QTRY_VERIFY(QApplication::activeWindow() == w);
                       QCOMPARE(QApplication::focusWidget(), F_Erro->Memo1);
                       switch (how) {
                       case 0:
                           // Sent to the read-only text box, which has the focus, to prove that it
                           // does not swallow the key.
                           QTest::keyClick(F_Erro->Memo1, Qt::Key_Return);
                           break;
                       case 1:
                           // Qt reports the keypad's Enter as a different key from Key_Return, so
                           // the shortcut on Fechar1 alone would not match it.
                           QTest::keyClick(F_Erro->Memo1, Qt::Key_Enter, Qt::KeypadModifier);
                           break;
                       case 2:
                           QTest::mouseClick(F_Erro->SpeedButton1, Qt::LeftButton);
                           break;
                       case 3:
                           F_Erro->Fechar1->trigger();
                           break;
                       }
                       // Read before the callback returns, so only the key, click or menu item
                       // just used can have closed the dialog.
                       closedByIt = !w->isVisible() && F_Erro->result() == QDialog::Accepted;
                   });
        QVERIFY(closedByIt);
    }

    void errorWhileShowingGetsItsOwnDialog()
    {
        QStringList memos;
        bool firstStillShown = false;
        // The second dialog is answered by a timer of its own: the first one's is busy showing it.
        QTimer closer;
        closer.setInterval(10);
        QObject::connect(&closer, &QTimer::timeout, [&] {
            // Gives the topmost modal window. While that is F_Erro or nothing, the tick is
            // skipped, so the timer closes only the second dialog.
            auto* d = qobject_cast<TF_Erro*>(QApplication::activeModalWidget());
            if (!d || d == F_Erro)
                return;
            memos << d->Memo1->toPlainText();
            firstStillShown = F_Erro->isVisible() && F_Erro->Memo1->toPlainText() == "Primeiro erro";
            // Ends the inner guarded() call, which lets the outer callback return and the first
            // dialog be answered.
            d->close();
        });
        const int n = withModals([] { guarded(nullptr, [] { throw std::runtime_error("Primeiro erro"); }); },
                                 [&](QWidget* w) {
                                     memos << qobject_cast<TF_Erro*>(w)->Memo1->toPlainText();
                                     // A timer's handler fails while the first error is on screen.
                                     closer.start();
                                     guarded(nullptr, [] { throw std::runtime_error("Segundo erro"); });
                                 });
        // Only the first dialog reached the withModals callback; the second was answered by the
        // timer, yet both texts are in memos, in order.
        QCOMPARE(n, 1);
        QCOMPARE(memos, (QStringList{"Primeiro erro", "Segundo erro"}));
        QVERIFY(firstStillShown);
    }

    void withoutDialogTheRawTextIsShown()
    {
        releaseErrorDialog();
        installErrorTranslator(); // the handler stays but the dialog is gone (after the module's release)
        // False reports that the action threw. No withModals is needed because the fallback
        // message goes to the scripted messages instead of a dialog.
        QVERIFY(!guarded(nullptr, [] { throw std::runtime_error("Sem diálogo"); }));
        QCOMPARE(messages->texts(), QStringList{"Sem diálogo"});
    }
};

TULKA_DATABASE_TEST_MAIN(TestErro)
#include "tst_erro.moc"
