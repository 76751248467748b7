// The numeric edit: what each keystroke and each paste does to the text, the unfocused
// display, the one rounding of what it commits and the range check when the user leaves it.
#include "ScriptedMessages.h"
#include "WindowFocus.h"
#include "widgets/Beep.h"
#include "widgets/TNumEdit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

using namespace tulka;

// Drives a TNumEdit in a real window beside a plain line edit, so that focus can move between the
// two. init builds the window, counts beeps through a hook and installs scripted message boxes;
// prepare then puts the box into a known state. A case sends keys, pastes or focus changes and
// compares the text, the beeps, the messages or the numbers. The box is read in three ways: text()
// as edited, shownText() as displayed without focus, and value() or committedValue() as a number.
class TestNumEdit : public QObject
{
    Q_OBJECT

    std::unique_ptr<QWidget> window;
    std::unique_ptr<test::ScriptedMessages> messages;
    // Both edits are children of the window, which deletes them; the pointers are valid from init
    // until cleanup resets the window.
    TNumEdit* edit = nullptr;
    QLineEdit* other = nullptr;
    int beeps = 0;

    // Focused, with the text and the caret where the case wants them, nothing selected.
    void prepare(int decimals, const QString& text, int cursor)
    {
        // Decimals and focus come before the text because both can touch what the box holds: a
        // change of decimals renders it again (7,50 becomes 7,500), and so does gaining focus.
        edit->setDecimals(decimals);
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());
        edit->setText(text);
        // A negative cursor stands for the end of the text. Placing the caret also drops a
        // selection that the focus change may have left.
        edit->setCursorPosition(cursor < 0 ? int(text.size()) : cursor);
        // Reset last, so that a case counts just the beeps of its own keys and none from the
        // preparation.
        beeps = 0;
    }

private Q_SLOTS:
    void init()
    {
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        edit = new TNumEdit(window.get());
        other = new QLineEdit(window.get());
        layout->addWidget(edit);
        layout->addWidget(other);
        window->show();
        // Keyboard focus needs an active window; without this the waits on hasFocus() in the cases
        // would run out.
        QVERIFY(tulka::test::activate(window.get()));
        beeps = 0;
        // The hook captures this object and replaces nothing in the box itself, so cleanup has to
        // take it away again.
        setBeepHook([this] { ++beeps; });
        messages = std::make_unique<test::ScriptedMessages>();
    }
    void cleanup()
    {
        setBeepHook({});
        // The window goes before the messages, so the scripted boxes are still in place for as
        // long as the edit exists.
        window.reset();
        messages.reset();
    }

    void typing_data()
    {
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("cursor"); // -1: at the end
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("expectedBeeps");

        QTest::newRow("digits and comma") << 2 << "" << 0 << "123,45"
                                          << "123,45" << 0;
        // Two decimals are already there and the caret is behind them, so the 6 is refused with a
        // beep.
        QTest::newRow("no room after the decimals") << 2 << "123,45" << -1 << "6"
                                                    << "123,45" << 1;
        // The caret is between 4 and 5. The 9 goes in there and the last digit falls off, which
        // keeps two decimals: 123,45 becomes 123,49 without a beep.
        QTest::newRow("typing inside full decimals shifts them") << 2 << "123,45" << 5 << "9"
                                                                 << "123,49" << 0;
        QTest::newRow("a point is the decimal comma") << 2 << "12" << -1 << ".5"
                                                      << "12,5" << 0;
        // With the caret behind the 1, the comma adds nothing but moves the caret behind the
        // existing comma; the 7 then lands in front of the 5, giving 12,75.
        QTest::newRow("second separator jumps behind the first") << 2 << "12,5" << 1 << ",7"
                                                                 << "12,75" << 0;
        // The comma goes in behind the 1, which would leave 2345 as decimals; the text is cut to
        // two of them, 1,23.
        QTest::newRow("separator cuts to the decimals") << 2 << "12345" << 1 << ","
                                                        << "1,23" << 0;
        // Both the comma and the point are refused, with one beep for each key.
        QTest::newRow("no separator without decimals") << 0 << "12" << -1 << ",."
                                                       << "12" << 2;
        QTest::newRow("letters and blanks refused") << 2 << "12" << -1 << "a b"
                                                    << "12" << 3;
        QTest::newRow("minus makes it negative") << 2 << "250,00" << 2 << "-"
                                                 << "-250,00" << 0;
        QTest::newRow("minus again makes it positive") << 2 << "-250,00" << 3 << "-"
                                                       << "250,00" << 0;
        // There is no negative zero: the key is ignored, and without a beep, unlike a refused
        // character.
        QTest::newRow("minus leaves zero alone") << 2 << "0,00" << 1 << "-"
                                                 << "0,00" << 0;
        // A digit in front of the sign would make "7-5", so it is refused. The next row shows that
        // a minus at the same place is still accepted, since it toggles the sign.
        QTest::newRow("nothing in front of the minus") << 2 << "-5" << 0 << "7"
                                                       << "-5" << 1;
        QTest::newRow("minus toggles from the start too") << 2 << "-5" << 0 << "-"
                                                          << "5" << 0;
        QTest::newRow("minus into an empty box") << 2 << "" << 0 << "-5"
                                                 << "-5" << 0;
        // The backspace takes the 4 in front of the caret. The text stays at 123,5 and is not
        // padded back to two decimals while the user edits.
        QTest::newRow("backspace in full decimals removes one digit") << 2 << "123,45" << 5 << "\b"
                                                                      << "123,5" << 0;
    }
    void typing()
    {
        QFETCH(int, decimals);
        QFETCH(QString, text);
        QFETCH(int, cursor);
        QFETCH(QString, keys);
        prepare(decimals, text, cursor);
        QTest::keyClicks(edit, keys);
        QTEST(edit->text(), "expected");
        QTEST(beeps, "expectedBeeps");
    }

    // X11 sends the Delete key with the text "\x7f": it deletes, it is not a refused character.
    void deleteKey_data()
    {
        QTest::addColumn<bool>("selectAll");
        QTest::addColumn<QString>("expected");
        // The caret stands behind the 1, so Delete removes the 2 from 12345.
        QTest::newRow("character after the caret") << false << "1345";
        QTest::newRow("whole text selected") << true << "";
    }
    void deleteKey()
    {
        QFETCH(bool, selectAll);
        // The key is tried with the control character and with no text at all. Both must give the
        // same result, and prepare restores the box between the two rounds.
        for (const QString& text : {QString(QChar(0x7f)), QString()}) {
            prepare(0, "12345", 1);
            if (selectAll)
                edit->selectAll();
            // The event is built by hand so that the test, not the test library, chooses the text
            // it carries.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, text);
            QApplication::sendEvent(edit, &press);
            QTEST(edit->text(), "expected");
            QCOMPARE(beeps, 0);
        }
    }

    void caretKeepsItsPlaceWhenTheSignChanges()
    {
        prepare(2, "250,00", 2);
        QTest::keyClick(edit, '-');
        // The caret stays between the 5 and the first 0. The new sign pushes that place from 2 to
        // 3, and removing the sign brings it back to 2.
        QCOMPARE(edit->cursorPosition(), 3);
        QTest::keyClick(edit, '-');
        QCOMPARE(edit->cursorPosition(), 2);
    }

    void wholeTextSelectedIsReplaced()
    {
        prepare(2, "250,00", -1);
        edit->selectAll();
        // A selection of the whole text is replaced, so the minus does not toggle the sign of
        // 250,00 as it does when nothing is selected.
        QTest::keyClick(edit, '-');
        QCOMPARE(edit->text(), QString("-"));
        edit->selectAll();
        // A lone comma is accepted as the start of a number, although it has no digits yet.
        QTest::keyClick(edit, ',');
        QCOMPARE(edit->text(), QString(","));
    }

    void readingTheValue_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("empty") << "" << 0.0;
        // Text that is not yet a number reads as zero, so value() can be asked at any moment of
        // the typing.
        QTest::newRow("minus alone") << "-" << 0.0;
        QTest::newRow("no digits") << "abc" << 0.0;
        QTest::newRow("plain") << "123,45" << 123.45;
        QTest::newRow("thousands skipped") << "1.234.567,5" << 1234567.5;
        // The first comma is the decimal one; the second is skipped and its digit still counts, so
        // 1,2,3 reads as 1.23.
        QTest::newRow("later separators skipped") << "1,2,3" << 1.23;
        QTest::newRow("negative") << "-0,5" << -0.5;
    }
    void readingTheValue()
    {
        QFETCH(QString, text);
        edit->setText(text);
        QTEST(edit->value(), "value");
    }

    void focusShowsThePlainNumberAndTheRestFormatted()
    {
        // The grouped display belongs to the unfocused box, so the focus is parked on the other
        // edit first.
        other->setFocus();
        QTRY_VERIFY(other->hasFocus());
        edit->setDecimals(2);
        edit->setValue(1234567.5);
        // The text itself carries no thousands points even without focus; they appear in
        // shownText() alone.
        QCOMPARE(edit->text(), QString("1234567,50"));
        QCOMPARE(edit->shownText(), QString("1.234.567,50"));
        edit->setShowSeparator(false);
        QCOMPARE(edit->shownText(), QString("1234567,50"));
        edit->setShowSeparator(true);
        // setText keeps 7,5 as given while shownText() pads it to two decimals.
        edit->setText("7,5");
        QCOMPARE(edit->shownText(), QString("7,50"));
        QVERIFY(!edit->grab().isNull()); // paints itself while unfocused

        // A click that brings the focus selects everything.
        QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(5, edit->height() / 2));
        QTRY_VERIFY(edit->hasFocus());
        // Taking the focus renders the number into the text, so the raw 7,5 set above has become
        // 7,50 and that is what gets selected.
        QCOMPARE(edit->text(), QString("7,50"));
        QCOMPARE(edit->selectedText(), QString("7,50"));
        // Decimals change: re-rendered with the new decimals.
        edit->setDecimals(3);
        QCOMPARE(edit->text(), QString("7,500"));
    }

    void leavingChecksTheRange()
    {
        int exits = 0, outOfRange = 0;
        edit->OnExit = [&](QWidget*) {
            ++exits;
        };

        // No range: any value may be left.
        prepare(2, "150", -1);
        // 150 is above the limit set further down, but no limit is set yet, so the focus moves on
        // and the exit handler runs.
        QTest::keyClick(edit, Qt::Key_Tab);
        QTRY_VERIFY(other->hasFocus());
        QCOMPARE(exits, 1);

        edit->setMinValue(1);
        edit->setMaxValue(100);
        prepare(2, "150", -1);
        QTest::keyClick(edit, Qt::Key_Tab);
        // The wait is needed because the focus comes back to the box after the Tab has tried to
        // leave it.
        QTRY_VERIFY(edit->hasFocus());
        // Not just a beep: the user reads what the box allows.
        QCOMPARE(messages->texts(), QStringList{"O valor deve ser no máximo 100,00."});
        QCOMPARE(exits, 1); // the exit handler did not run
        // The refused number is left selected, so the next key replaces it.
        QCOMPARE(edit->selectedText(), edit->text());
        QVERIFY(!other->hasFocus());

        // With a handler set, the box leaves the explanation to it and shows no message of its
        // own.
        edit->OnOutOfRange = [&](QWidget* sender) {
            QCOMPARE(sender, edit);
            ++outOfRange;
        };
        prepare(2, "0,5", -1);
        QTest::keyClick(edit, Qt::Key_Tab);
        QTRY_VERIFY(edit->hasFocus());
        QCOMPARE(outOfRange, 1);
        // The one message still counted here is that of the earlier 150.
        QCOMPARE(messages->shown.size(), 1); // the handler said it instead

        // The limit itself is allowed: 100 with a maximum of 100 may be left, and the exit handler
        // runs for the second time.
        prepare(2, "100", -1);
        QTest::keyClick(edit, Qt::Key_Tab);
        QTRY_VERIFY(other->hasFocus());
        QCOMPARE(exits, 2);
    }

    // Every box with a range says what it allows: below the least value, and a negative number
    // where none may be typed (which beeped, and then refused F9 and F5 without a word).
    void outOfRangeSaysWhatIsAllowed_data()
    {
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        // With a least value of zero the message speaks of negative numbers instead of naming 0 as
        // the minimum.
        QTest::newRow("negative") << 0.0 << 99999999999.0 << 4 << "-500"
                                  << "O valor não pode ser negativo.";
        QTest::newRow("below the least") << 10.0 << 20.0 << 0 << "5"
                                         << "O valor deve ser no mínimo 10.";
        // The limit is written as the box would display it, with thousands points and its own
        // decimals: 1234567 with two decimals reads 1.234.567,00.
        QTest::newRow("above the most, grouped") << 0.0 << 1234567.0 << 2 << "2000000"
                                                 << "O valor deve ser no máximo 1.234.567,00.";
    }
    void outOfRangeSaysWhatIsAllowed()
    {
        QFETCH(double, min);
        QFETCH(double, max);
        QFETCH(int, decimals);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        edit->setMinValue(min);
        edit->setMaxValue(max);
        prepare(decimals, "", 0);
        QTest::keyClicks(edit, typed);
        QTest::keyClick(edit, Qt::Key_Tab);
        QTRY_VERIFY(edit->hasFocus());
        QCOMPARE(messages->texts(), QStringList{message});
        QCOMPARE(messages->shown[0].kind, MessageKind::Warning);
        // Corrected, the box lets the user go.
        edit->selectAll();
        // Types the least value itself (0 or 10), which also shows that the lower limit is
        // inclusive.
        QTest::keyClicks(edit, QString::number(int(min)));
        QTest::keyClick(edit, Qt::Key_Tab);
        QTRY_VERIFY(other->hasFocus());
        QCOMPARE(messages->shown.size(), 1);
    }

    // A paste through the real clipboard (Ctrl+V) is read as a number, not taken as text.
    void pasteReadsTheNumber_data()
    {
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("expected"); // empty: refused, the box keeps "7,00"
        QTest::addColumn<QString>("message");
        QTest::newRow("decimal point") << 2 << "1234.56"
                                       << "1234,56"
                                       << "";
        // Where both marks occur, the last one is the decimal mark. This row and the next give
        // 1234,56 from opposite conventions.
        QTest::newRow("the other grouping") << 2 << "1,234.56"
                                            << "1234,56"
                                            << "";
        QTest::newRow("the plant's grouping") << 2 << "1.234,56"
                                              << "1234,56"
                                              << "";
        // A single point followed by three digits groups thousands, so 1.234 is pasted as 1234,00,
        // while the two digits after the point in 1234.56 make it a decimal mark. A typed point is
        // different: it becomes the decimal comma at once.
        QTest::newRow("grouping alone is thousands") << 2 << "1.234"
                                                     << "1234,00"
                                                     << "";
        QTest::newRow("from a spreadsheet cell") << 2 << "  R$ 12,50\n"
                                                 << "12,50"
                                                 << "";
        // The double nearest to 0.015 lies slightly below it, so rounding the bare binary value
        // would give 0,01. The half has to be rounded up as it is written.
        QTest::newRow("sub-cent: rounded once") << 2 << "0,015"
                                                << "0,02"
                                                << "";
        QTest::newRow("letters after digits") << 2 << "12abc"
                                              << ""
                                              << "\"12abc\" não é um número. A caixa aceita só números.";
        QTest::newRow("decimals into a whole box")
            << 0 << "12,5"
            << ""
            << "\"12,5\" tem decimais e esta caixa aceita só números inteiros.";
    }
    void pasteReadsTheNumber()
    {
        QFETCH(int, decimals);
        QFETCH(QString, pasted);
        QFETCH(QString, expected);
        QFETCH(QString, message);
        prepare(decimals, decimals ? "7,00" : "7", -1);
        // The paste replaces the whole content. If it is refused, the old number must still be
        // there, which the branch below checks together with the message.
        edit->selectAll();
        QApplication::clipboard()->setText(pasted);
        QTest::keySequence(edit, QKeySequence::Paste);
        if (expected.isEmpty()) {
            QCOMPARE(edit->text(), QString(decimals ? "7,00" : "7"));
            QCOMPARE(messages->texts(), QStringList{message});
        } else {
            QCOMPARE(edit->text(), expected);
            QVERIFY(messages->shown.isEmpty());
        }
    }

    // The context menu's "Paste" goes the same way as Ctrl+V.
    void contextMenuPaste()
    {
        prepare(2, "", 0);
        QApplication::clipboard()->setText("1,234.56");
        bool pasted = false;
        // Queued before the menu opens, because the menu runs its own event loop and sendEvent
        // below comes back after it is closed. The callback fires inside that loop.
        QTimer::singleShot(0, this, [&pasted] {
            // The menu is closed whatever is found in it, so the test never waits on it.
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            // Matched by the start of the text, since the action's text can carry its shortcut
            // behind the name.
            for (QAction* a : menu->actions())
                if (a->text().startsWith("&Paste")) {
                    a->trigger();
                    pasted = true;
                }
            menu->close();
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), edit->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(edit, &event);
        QVERIFY(pasted);
        QCOMPARE(edit->text(), QString("1234,56"));
    }

    // What the box shows, unfocused or focused, and what it commits are one figure.
    void oneRoundingShownAndCommitted()
    {
        other->setFocus();
        QTRY_VERIFY(other->hasFocus());
        edit->setDecimals(2);
        edit->setText("0,015");
        // The half cent is rounded up once: 0,015 commits 0.02 and displays 0,02, so the user
        // never sees one number and stores another.
        QCOMPARE(edit->committedValue(), 0.02);
        QCOMPARE(edit->shownText(), QString("0,02"));
        edit->setValue(1234.565);
        QCOMPARE(edit->text(), QString("1234,57"));
        QCOMPARE(edit->shownText(), QString("1.234,57"));
    }
};

QTEST_MAIN(TestNumEdit)
#include "tst_numedit.moc"
