// The behaviour every window shares: Enter moving between controls, Esc closing,
// and handlers that never let an exception reach the event loop.
#include "DbError.h"
#include "Guarded.h"
#include "LanguageDispatcher.h"
#include "MessageBoxService.h"
#include "ModalWindows.h"
#include "ScriptedMessages.h"
#include "TF_Single_Form5.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

using namespace tulka;

namespace {
// A window with two single-line boxes, a memo and a grid, the kinds of control that treat Enter
// differently. The controls are children of the window, which deletes them.
class Form : public TF_Single_Form5
{
public:
    Form()
    {
        // Qt's default tab order follows the order of creation, so first, second, memo, grid is
        // the order the focus tests rely on.
        first = new QLineEdit(this);
        second = new QLineEdit(this);
        memo = new QPlainTextEdit(this);
        grid = new QTableView(this);
        model.setColumnCount(3);
        model.setRowCount(2);
        grid->setModel(&model);
        contentLayout()->addWidget(first);
        contentLayout()->addWidget(second);
        contentLayout()->addWidget(memo);
        contentLayout()->addWidget(grid);
    }
    QLineEdit* first;
    QLineEdit* second;
    QPlainTextEdit* memo;
    QTableView* grid;
    QStandardItemModel model;
};
} // namespace

class TestWindows : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt's own texts follow the module's language: the standard buttons of a real box.
    void standardButtonsSpeakTheLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("buttons");
        QTest::newRow("pt") << 1 << QStringList{"&Sim", "&Não"};
        QTest::newRow("es") << 2 << QStringList{"&Sí", "&No"};
        QTest::newRow("en") << 3 << QStringList{"&Yes", "&No"};
    }
    void standardButtonsSpeakTheLanguage()
    {
        QFETCH(int, language);
        QFETCH(QStringList, buttons);
        LanguageDispatcher languages;
        languages.setActiveLanguage(language);
        MessageBoxService boxes;
        QStringList shown;
        // Prepared before show(), which blocks until the box is answered. The step reads the
        // buttons' texts from the open box and then clicks No, which lets show() return.
        auto step = test::driveModal("the message box", [&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            QVERIFY(box);
            for (auto which : {QMessageBox::Yes, QMessageBox::No})
                shown << box->button(which)->text();
            QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
        });
        // The answer must come back as No whatever the language; the texts, accelerator marks
        // included, are compared only after the box is gone.
        QCOMPARE(boxes.show(MessageKind::Confirmation, "Continua?", {}, MessageButtons::YesNo),
                 MessageAnswer::No);
        QCOMPARE(shown, buttons);
    }

    void enterKey()
    {
        Form f;
        f.show();
        // focusWidget() reports nothing unless one of the application's windows is active, so each
        // focus check needs this first.
        QVERIFY(tulka::test::activate(&f));
        f.first->setFocus();
        QTest::keyClick(f.first, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f.second);

        f.memo->setFocus();
        QTest::keyClick(f.memo, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f.memo); // a new line, not a move
        QCOMPARE(f.memo->toPlainText(), QString("\n"));

        f.grid->setFocus();
        // Starting at row 1, column 1 of a grid with three columns, Enter goes to column 2 and
        // then back to column 0 of the same row; the grid keeps the focus throughout.
        f.grid->setCurrentIndex(f.model.index(1, 1));
        QTest::keyClick(f.grid, Qt::Key_Return);
        QCOMPARE(f.grid->currentIndex(), f.model.index(1, 2));
        QTest::keyClick(f.grid, Qt::Key_Return); // last column: back to the first
        QCOMPARE(f.grid->currentIndex(), f.model.index(1, 0));
        QCOMPARE(QApplication::focusWidget(), f.grid);
    }

    // Tab and Enter go to the next box the user can type into: a read-only box (a name that
    // follows its code) is passed over, and what is typed next lands where it should.
    void tabAndEnterPassOverReadOnlyBoxes()
    {
        Form f;
        f.second->setReadOnly(true);
        f.show();
        QVERIFY(tulka::test::activate(&f));
        f.first->setFocus();
        QTest::keyClick(f.first, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f.memo);
        // Going backwards must skip the read-only box as well, so Shift+Tab from the memo lands on
        // the first box.
        QTest::keyClick(f.memo, Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), f.first);
        QTest::keyClick(f.first, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f.memo);
        // The key goes to whatever has the focus, as real typing would, so the two checks that
        // follow show where the text truly landed.
        QTest::keyClicks(QApplication::focusWidget(), "x");
        QCOMPARE(f.second->text(), QString());
        QCOMPARE(f.memo->toPlainText(), QString("x"));
        // Read-only boxes can still be clicked into, to copy from them.
        QCOMPARE(f.second->focusPolicy(), Qt::StrongFocus);
        // The box becomes writable while the window is open and must be a stop again at once, so
        // the skipping cannot be settled when the window is first shown.
        f.second->setReadOnly(false);
        f.first->setFocus();
        QTest::keyClick(f.first, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f.second);
    }

    // A window never opens larger than the screen nor partly outside it.
    void windowsOpenWithinTheScreen()
    {
        Form f;
        const QRect tela = f.screen()->availableGeometry();
        f.resize(tela.width() + 400, tela.height() + 300);
        // The window is asked to be 400 by 300 larger than the available area and to start near
        // its bottom right corner, so both its size and its position have to be corrected.
        f.move(tela.right() - 100, tela.bottom() - 50);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        // Retried for a while because the window system may apply the geometry after the window
        // appears. The frame's rectangle is checked, so the title bar must fit as well.
        QTRY_VERIFY2(tela.contains(f.frameGeometry()), qPrintable(QString("%1,%2 %3x%4")
                                                                      .arg(f.frameGeometry().x())
                                                                      .arg(f.frameGeometry().y())
                                                                      .arg(f.frameGeometry().width())
                                                                      .arg(f.frameGeometry().height())));
    }

    void escapeAndSairClose()
    {
        Form f;
        f.show();
        QVERIFY(tulka::test::activate(&f));
        QCOMPARE(f.B_Sair->text(), QString("&Sair"));
        QCOMPARE(f.B_Sair->toolTip(), QString("Fechar a tela"));
        QCOMPARE(f.Sair1->shortcut(), QKeySequence(Qt::Key_Escape));
        f.first->setFocus();
        QTest::keyClick(f.first, Qt::Key_Escape);
        QVERIFY(!f.isVisible());
        // The window is shown a second time after Esc, so closing must only hide it; the menu
        // action is then tried by itself, without the key.
        f.show();
        f.Sair1->trigger();
        QVERIFY(!f.isVisible());
    }

    void guardedHandlers()
    {
        test::ScriptedMessages messages;
        QStringList handled;
        // The handler is shared by the whole application and captures a local list, so it must not
        // outlive this test; it is replaced below and cleared at the end.
        setApplicationExceptionHandler(
            [&](QObject*, std::exception_ptr e) { handled << exceptionMessage(e); });
        // guarded() returns false when the function threw. An Abort goes neither to the handler
        // nor to a message, while the DbError after it reaches the handler, whose text puts the
        // SQLSTATE before the message.
        QVERIFY(!guarded(nullptr, [] { throw Abort(); }));
        QVERIFY(handled.isEmpty() && messages.shown.isEmpty()); // a refusal already said why

        QVERIFY(!guarded(nullptr, [] { throw DbError("duplicate key", "23505"); }));
        QCOMPARE(handled, QStringList{"23505: duplicate key"});

        // The handler itself fails (the connection it needs is gone): the raw text is still shown.
        setApplicationExceptionHandler([](QObject*, std::exception_ptr) { throw DbError("no connection"); });
        QVERIFY(!guarded(nullptr, [] { throw std::runtime_error("falhou"); }));
        QCOMPARE(messages.texts(), QStringList{"falhou"});

        QPushButton b;
        int runs = 0;
        // The failing handler is still installed, so the slot's exception ends as a message with
        // its raw text. click() returns normally and the slot has run just once.
        connectGuarded(&b, &QPushButton::clicked, &b, [&](bool) {
            ++runs;
            throw std::runtime_error("no clique");
        });
        b.click();
        QCOMPARE(runs, 1);
        QCOMPARE(messages.lastText(), QString("no clique"));
        setApplicationExceptionHandler({});
    }
};

QTEST_MAIN(TestWindows)
#include "tst_windows.moc"
