// The data-aware controls: each shows the current row, writes the user's value back
// (putting the dataset into edit), follows the dataset's state, and runs its exit
// handler when the focus leaves it, a refusal keeping the focus there.
#include "DbError.h"
#include "Guarded.h"
#include "MemoryDataset.h"
#include "WindowFocus.h"
#include "widgets/Beep.h"
#include "widgets/TDBCheckBox.h"
#include "widgets/TDBDateTimeEdit.h"
#include "widgets/TDBEdit.h"
#include "widgets/TDBLookupComboBox.h"
#include "widgets/TDBMemo.h"
#include "widgets/TDBNumEdit.h"
#include "widgets/TDBText.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

using namespace tulka;

// Each test adds controls to the window, binds them to fields of data, calls show() and then acts
// as the user would, with focus changes and keys. Results are read on both sides: the text in the
// control and the value in the field. Exceptions raised in event handlers end up in errors and
// refused input in beeps, so a test can tell a refusal with a message from a silent one.
class TestDbControls : public QObject
{
    Q_OBJECT

    std::unique_ptr<QWidget> window;
    // data has two rows, the first filled and the second Null except for its name. list exists
    // only in the lookup test, as the source of the choices.
    std::unique_ptr<MemoryDataset> data, list;
    // Created by show() and owned by the window. It is added after the controls, so Tab from the
    // last of them has somewhere to go.
    QLineEdit* other = nullptr;
    QStringList errors;
    int beeps = 0;

    // The window is the parent and deletes the control. The order of the calls is also the Tab
    // order, which the focus tests depend on.
    template <typename W> W* add()
    {
        auto* w = new W(window.get());
        window->layout()->addWidget(w);
        return w;
    }
    // The values go in by position, so their order must follow the addField calls in init(). An
    // invalid QVariant leaves the field Null.
    void addRow(const QVariantList& values)
    {
        data->append();
        for (int i = 0; i < values.size(); ++i)
            data->field(i)->setValue(values[i]);
        data->post();
    }
    void show()
    {
        window->layout()->addWidget(other = new QLineEdit(window.get()));
        window->show();
        QVERIFY(tulka::test::activate(window.get()));
    }

private Q_SLOTS:
    void init()
    {
        window = std::make_unique<QWidget>();
        new QVBoxLayout(window.get());
        data = std::make_unique<MemoryDataset>();
        data->setObjectName("Q_Teste");
        data->addField("Nome", FieldType::Text);
        data->addField("Valor", FieldType::Number);
        data->addField("Data", FieldType::DateTime);
        data->addField("Ativo", FieldType::Number);
        data->addField("Obs", FieldType::Memo);
        data->open();
        addRow({"Um", 10.5, QDateTime(QDate(2026, 12, 16), QTime(8, 30)), 1.0, "linha"});
        addRow({"Dois", QVariant(), QVariant(), QVariant(), QVariant()});
        // Adding rows leaves the dataset on the last one; the tests expect to start on "Um".
        data->first();
        errors.clear();
        beeps = 0;
        // Focus and key handlers run inside Qt's event delivery, where a test cannot catch what
        // they throw. The hook collects the text the user would have read.
        setApplicationExceptionHandler([this](QObject*, std::exception_ptr e) { errors << userMessage(e); });
        setBeepHook([this] { ++beeps; });
    }
    void cleanup()
    {
        // Both hooks capture this test object and are global, so they are cleared before anything
        // is torn down.
        setApplicationExceptionHandler({});
        setBeepHook({});
        // The controls go first, while the datasets they are bound to still exist.
        window.reset();
        list.reset();
        data.reset();
    }

    void controlsShowTheCurrentRow()
    {
        data->fieldByName("Valor")->setDisplayFormat("#,##0.00");
        auto* nome = add<TDBEdit>();
        // The field was added as "Nome": field names are matched without regard to case.
        nome->setDataField(data.get(), "nome");
        auto* valor = add<TDBNumEdit>();
        valor->setDataField(data.get(), "Valor");
        auto* quando = add<TDBDateTimeEdit>();
        quando->setDataField(data.get(), "Data");
        auto* ativo = add<TDBCheckBox>();
        ativo->setDataField(data.get(), "Ativo");
        auto* obs = add<TDBMemo>();
        obs->setDataField(data.get(), "Obs");
        auto* texto = add<TDBText>();
        texto->setDataField(data.get(), "Valor");
        show();

        QCOMPARE(nome->text(), QString("Um"));
        // The field's display format gives two decimals, and the comma is the decimal sign shown
        // to the user: 10.5 becomes 10,50.
        QCOMPARE(valor->text(), QString("10,50"));
        QCOMPARE(quando->maskText(), QString("16/12/2026 08:30:00"));
        QVERIFY(ativo->isChecked());
        QCOMPARE(obs->toPlainText(), QString("linha"));
        QCOMPARE(texto->text(), QString("10,50"));

        data->next(); // Nulls: empty boxes, an unchecked box
        QCOMPARE(nome->text(), QString("Dois"));
        QCOMPARE(valor->text(), QString());
        QCOMPARE(valor->shownText(), QString());
        // A Null date leaves the mask's separators in place, with blanks for the digits.
        QCOMPARE(quando->maskText(), QString("  /  /       :  :  "));
        QVERIFY(!ativo->isChecked());
        QCOMPARE(obs->toPlainText(), QString());
        QCOMPARE(texto->text(), QString());

        data->close();
        QCOMPARE(nome->text(), QString());
        data->open();
        QCOMPARE(nome->text(), QString()); // reopened empty
    }

    void typingWritesBackAndCancelRestores()
    {
        auto* nome = add<TDBEdit>();
        nome->setDataField(data.get(), "Nome");
        auto* valor = add<TDBNumEdit>();
        valor->setDataField(data.get(), "Valor");
        auto* quando = add<TDBDateTimeEdit>();
        quando->setDataField(data.get(), "Data");
        auto* ativo = add<TDBCheckBox>();
        ativo->setDataField(data.get(), "Ativo");
        auto* obs = add<TDBMemo>();
        obs->setDataField(data.get(), "Obs");
        show();

        nome->setFocus();
        QTRY_VERIFY(nome->hasFocus());
        nome->selectAll();
        QTest::keyClicks(nome, "Novo nome");
        // The keys alone put the dataset into edit, and the field follows the text without waiting
        // for the focus to leave.
        QCOMPARE(data->state(), DatasetState::Edit);
        QCOMPARE(data->fieldByName("Nome")->asString(), QString("Novo nome"));
        QCOMPARE(nome->text(), QString("Novo nome")); // the caret stays where the user types

        valor->setFocus();
        QTRY_VERIFY(valor->hasFocus());
        QTest::keyClicks(valor, "7,25"); // replaces the selected text
        QCOMPARE(data->fieldByName("Valor")->asFloat(), 7.25);
        valor->selectAll();
        QTest::keyClick(valor, Qt::Key_Delete);
        QVERIFY(data->fieldByName("Valor")->isNull()); // emptied: Null

        // The row starts with 1, so the first click unchecks the box and stores 0, and the second
        // stores 1 again. The field is a number, not a boolean.
        ativo->click();
        QCOMPARE(data->fieldByName("Ativo")->asFloat(), 0.0);
        ativo->click();
        QCOMPARE(data->fieldByName("Ativo")->asFloat(), 1.0);

        obs->setFocus();
        QTest::keyClicks(obs, "x");
        // The memo's caret starts at the beginning when the focus is set from code, so the x lands
        // before the old text.
        QCOMPARE(data->fieldByName("Obs")->asString(), QString("xlinha"));

        quando->setFocus();
        QTRY_VERIFY(quando->hasFocus());
        quando->setCursorPosition(0);
        // The digits fill the mask from the left and skip its separators: 01/02/2027 10:15:00,
        // that is 1 February, day first.
        QTest::keyClicks(quando, "01022027101500");
        QCOMPARE(data->fieldByName("Data")->asDateTime(), QDateTime(QDate(2027, 2, 1), QTime(10, 15)));

        // Nothing was posted along the way, so a single cancel undoes the changes to all five
        // fields, and every control must go back to the stored row.
        data->cancel();
        QCOMPARE(nome->text(), QString("Um"));
        QCOMPARE(valor->text(), QString("10,50"));
        QVERIFY(ativo->isChecked());
        QCOMPARE(obs->toPlainText(), QString("linha"));
        QCOMPARE(quando->maskText(), QString("16/12/2026 08:30:00"));
        QVERIFY(errors.isEmpty());
    }

    void invalidTextIsRefusedOnLeaving()
    {
        auto* quando = add<TDBDateTimeEdit>();
        quando->setDataField(data.get(), "Data");
        auto* valor = add<TDBEdit>(); // a number typed into a plain edit
        valor->setDataField(data.get(), "Valor");
        show();

        quando->setFocus();
        QTRY_VERIFY(quando->hasFocus());
        quando->selectAll();
        // Fills in day 31 and month 13 and leaves the year and the time blank.
        QTest::keyClicks(quando, "3113");
        QTest::keyClick(quando, Qt::Key_Tab);
        // The focus does move on Tab; the exit check then fails and brings it back, which is why
        // this is polled and not read at once.
        QTRY_VERIFY(quando->hasFocus()); // back: half a date is no date
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors[0].endsWith("não é uma data válida."), qPrintable(errors[0]));
        // The stored value was never touched.
        QCOMPARE(data->fieldByName("Data")->asDateTime(), QDateTime(QDate(2026, 12, 16), QTime(8, 30)));

        quando->selectAll();
        QTest::keyClick(quando, Qt::Key_Delete); // emptied: Null, and it may be left
        QVERIFY(data->fieldByName("Data")->isNull());
        QTest::keyClick(quando, Qt::Key_Tab);
        QTRY_VERIFY(valor->hasFocus());

        valor->selectAll();
        // Each key is tried as a value: "1" and "12" are stored as they are typed, while "12x"
        // does not convert and leaves the 12 in the field. The error is raised only when the box
        // is left.
        QTest::keyClicks(valor, "12x");
        QTest::keyClick(valor, Qt::Key_Tab);
        QTRY_VERIFY(valor->hasFocus());
        QCOMPARE(errors.size(), 2);
        // In the user's words, not the conversion's English.
        QCOMPARE(errors[1], QString("\"12x\" não é um número válido."));
        QCOMPARE(data->fieldByName("Valor")->asFloat(), 12.0); // "12" was a number; "12x" is not
    }

    // A number box stores what it shows: a paste read as a number, rounded once to its decimals.
    void numberBoxStoresWhatItShows_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<double>("stored");
        // While the box has the focus it shows no thousands separators, so 1234,56 turns into
        // 1.234,56 on leaving.
        QTest::addColumn<QString>("left"); // shown once the box is left
        // A lone point followed by two digits is read as the decimal sign, although the box itself
        // shows a comma.
        QTest::newRow("a decimal point") << "1234.56"
                                         << "1234,56" << 1234.56 << "1.234,56";
        // With both signs present, the last one is the decimal: the comma in 1,234.56 only groups
        // thousands.
        QTest::newRow("the other convention") << "1,234.56"
                                              << "1234,56" << 1234.56 << "1.234,56";
        // The field must get the rounded 0.02, the same number the user sees, not the 0.015 that
        // was pasted.
        QTest::newRow("a sub-cent value") << "0,015"
                                          << "0,02" << 0.02 << "0,02";
    }
    void numberBoxStoresWhatItShows()
    {
        QFETCH(QString, pasted);
        QFETCH(QString, shown);
        QFETCH(double, stored);
        auto* valor = add<TDBNumEdit>();
        valor->setDataField(data.get(), "Valor");
        show();
        valor->setFocus();
        QTRY_VERIFY(valor->hasFocus());
        QApplication::clipboard()->setText(pasted);
        // Pasting goes through the key sequence, so the box treats it as the user's own input and
        // not as text set by code.
        QTest::keySequence(valor, QKeySequence::Paste);
        QCOMPARE(valor->text(), shown);
        QCOMPARE(data->fieldByName("Valor")->value().toDouble(), stored); // exactly, not 0.01499...
        QTest::keyClick(valor, Qt::Key_Tab);
        QTRY_VERIFY(other->hasFocus());
        // QTEST compares with the "left" column of the current data row.
        QTEST(valor->shownText(), "left");
        QVERIFY(errors.isEmpty());
    }

    // Plates and states in capitals as they are typed or pasted, masked or not.
    void upperCaseAsTyped_data()
    {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<bool>("paste");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        // The 0 in the mask's second part keeps literals out of the value: the box shows a space
        // after QBX, but the field gets QBX4F56.
        QTest::newRow("plate mask, typed") << "LLL 0A00;0;_" << false << "qbx4f56"
                                           << "QBX4F56";
        QTest::newRow("state, typed") << "" << false << "go"
                                      << "GO";
        QTest::newRow("state, pasted") << "" << true << "ms"
                                       << "MS";
    }
    void upperCaseAsTyped()
    {
        QFETCH(QString, mask);
        QFETCH(bool, paste);
        QFETCH(QString, typed);
        // The mask belongs to the field and reaches the box through the binding. An empty one
        // leaves a plain box, which is how the state rows are tested.
        data->fieldByName("Nome")->setEditMask(mask);
        auto* nome = add<TDBEdit>();
        nome->setUpperCase(true);
        nome->setDataField(data.get(), "Nome");
        show();
        nome->setFocus();
        QTRY_VERIFY(nome->hasFocus());
        nome->selectAll();
        QTest::keyClick(nome, Qt::Key_Delete);
        // In a masked box, typing starts at the caret, so it is put on the first position after
        // the old text has been deleted.
        nome->setCursorPosition(0);
        if (paste) {
            QApplication::clipboard()->setText(typed);
            QTest::keySequence(nome, QKeySequence::Paste);
        } else {
            QTest::keyClicks(nome, typed);
        }
        QTest::keyClick(nome, Qt::Key_Tab);
        QTRY_VERIFY(other->hasFocus());
        QTEST(data->fieldByName("Nome")->asString(), "stored");
    }

    // A masked box given the focus by a "fill this in" message takes what is typed next: the
    // caret goes to its first blank, or the whole text is selected when it is full.
    void maskedBoxTakesTypingAfterAMessage_data()
    {
        QTest::addColumn<bool>("date");
        QTest::addColumn<QString>("before"); // typed before the box was left
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        QTest::newRow("empty CPF") << false << ""
                                   << "11144477735"
                                   << "111.444.777-35";
        // The first six digits leave 111.444 with blanks after it. The five typed later must land
        // in those blanks, which happens only if the caret has moved there.
        QTest::newRow("half a CPF") << false << "111444"
                                    << "77735"
                                    << "111.444.777-35";
        QTest::newRow("empty date") << true << ""
                                    << "17122026103000"
                                    << "17/12/2026 10:30:00";
        // Here no blank is left to go to, so the old text has to be selected for the new digits to
        // replace it.
        QTest::newRow("a whole date is replaced") << true << "16122026083000"
                                                  << "17122026103000"
                                                  << "17/12/2026 10:30:00";
    }
    void maskedBoxTakesTypingAfterAMessage()
    {
        QFETCH(bool, date);
        QFETCH(QString, before);
        QFETCH(QString, keys);
        // Both kinds of box are line edits underneath, so the rest of the test drives them through
        // the same pointer.
        QLineEdit* box;
        if (date) {
            auto* d = add<TDBDateTimeEdit>();
            d->setDataField(data.get(), "Data");
            box = d;
        } else {
            data->fieldByName("Nome")->setEditMask("999.999.999-99;1;_");
            auto* e = add<TDBEdit>();
            e->setDataField(data.get(), "Nome");
            box = e;
        }
        show();
        // The first entry is made as if by a mouse click, with the caret then placed by hand. Only
        // the second entry, with another focus reason, is the behaviour being tested.
        box->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(box->hasFocus());
        box->setCursorPosition(0);
        QTest::keyClicks(box, before);
        QTest::keyClick(box, Qt::Key_Tab);
        // Leaving must succeed even with half a CPF in the box: an incomplete mask on a text field
        // does not hold the focus.
        QTRY_VERIFY(other->hasFocus());
        box->setCursorPosition(box->displayText().size()); // where the last keys left it
        box->setFocus(Qt::OtherFocusReason);               // what a message's refocus does
        QTRY_VERIFY(box->hasFocus());
        QTest::keyClicks(box, keys);
        // The CPF mask draws its blanks as underscores. They are turned into spaces and trimmed,
        // so one comparison serves both masks.
        QTEST(box->displayText().replace(u'_', u' ').trimmed(), "shown");
    }

    // Where the system fills the time (a weighing's date takes the reading's time), the date
    // typed alone is a value; elsewhere half a date-time is still refused. Blank seconds are 0.
    void dateAloneWhereTheTimeIsFilled_data()
    {
        QTest::addColumn<bool>("timeOptional");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QDateTime>("stored"); // invalid: refused on leaving
        QTest::newRow("date alone, time filled later")
            << true << "17122026" << QDateTime(QDate(2026, 12, 17), QTime(0, 0));
        // The same eight digits as the row above, but with the time required: the invalid
        // QDateTime stands for a refusal.
        QTest::newRow("date alone where the time is asked") << false << "17122026" << QDateTime();
        // Hours and minutes are there, 10:30, so only the seconds are filled in with 0, even where
        // the time is required.
        QTest::newRow("seconds left blank")
            << false << "171220261030" << QDateTime(QDate(2026, 12, 17), QTime(10, 30));
        // An hour without minutes is refused even where the time is optional: the time may be left
        // out altogether but not half typed.
        QTest::newRow("half an hour is no time") << true << "1712202610" << QDateTime();
    }
    void dateAloneWhereTheTimeIsFilled()
    {
        QFETCH(bool, timeOptional);
        QFETCH(QString, keys);
        QFETCH(QDateTime, stored);
        auto* quando = add<TDBDateTimeEdit>();
        quando->setTimeOptional(timeOptional);
        quando->setDataField(data.get(), "Data");
        show();
        quando->setFocus();
        QTRY_VERIFY(quando->hasFocus());
        quando->selectAll();
        // The row already holds a date. Clearing it first keeps its old digits from filling the
        // places the test leaves blank.
        QTest::keyClick(quando, Qt::Key_Delete);
        quando->setCursorPosition(0);
        QTest::keyClicks(quando, keys);
        QTest::keyClick(quando, Qt::Key_Tab);
        if (stored.isValid()) {
            QTRY_VERIFY(other->hasFocus());
            QCOMPARE(data->fieldByName("Data")->asDateTime(), stored);
            QVERIFY(errors.isEmpty());
        } else {
            QTRY_VERIFY(quando->hasFocus());
            // Exactly one message: bringing the focus back must not run the check a second time.
            QCOMPARE(errors.size(), 1);
        }
    }

    // Read-only looks read-only: every box of the framework paints itself in the button face
    // while it cannot be typed into, whoever switched it.
    void readOnlyLooksReadOnly()
    {
        // No box is bound to a field, so calling setReadOnly on the widget itself has to be enough
        // to change its look.
        auto* nome = add<TDBEdit>();
        auto* valor = add<TDBNumEdit>();
        auto* quando = add<TDBDateTimeEdit>();
        auto* obs = add<TDBMemo>();
        show();
        const QPalette padrao = QApplication::palette();
        for (QWidget* w : std::initializer_list<QWidget*>{nome, valor, quando, obs}) {
            auto somenteLeitura = [w](bool on) {
                if (auto* e = qobject_cast<QLineEdit*>(w))
                    e->setReadOnly(on);
                else
                    static_cast<TDBMemo*>(w)->setReadOnly(on);
            };
            somenteLeitura(true);
            QCOMPARE(w->palette().color(QPalette::Base), padrao.color(QPalette::Button));
            // The palette alone does not prove what is drawn, so one pixel of the rendered box is
            // compared too, near the right edge at half height.
            if (qobject_cast<QLineEdit*>(w)) // the painted box, past its text
                QCOMPARE(w->grab().toImage().pixelColor(w->width() - 6, w->height() / 2),
                         padrao.color(QPalette::Button));
            // Switching back must restore the normal colour, not leave the grey behind.
            somenteLeitura(false);
            QCOMPARE(w->palette().color(QPalette::Base), padrao.color(QPalette::Base));
        }
    }

    // A refused exit works by giving the focus back: Tab moves it to segundo, nome's OnExit throws
    // Abort, and the focus returns to nome. During that moment segundo must run neither its
    // OnEnter nor its OnExit, since to the user it was never entered.
    void exitHandlerMayRefuse()
    {
        auto* nome = add<TDBEdit>();
        nome->setDataField(data.get(), "Nome");
        auto* segundo = add<TDBEdit>();
        segundo->setDataField(data.get(), "Obs");
        show();
        int exits = 0, entries = 0;
        bool refuse = true;
        nome->OnExit = [&](QWidget* sender) {
            QCOMPARE(sender, nome);
            ++exits;
            if (refuse)
                throw Abort();
        };
        segundo->OnEnter = [&](QWidget*) {
            ++entries;
        };
        segundo->OnExit = [&](QWidget*) {
            QFAIL("the control that held the focus for a moment never left");
        };

        nome->setFocus();
        QTRY_VERIFY(nome->hasFocus());
        QTest::keyClick(nome, Qt::Key_Tab);
        QTRY_VERIFY(nome->hasFocus());
        QCOMPARE(exits, 1);
        QCOMPARE(entries, 0);
        // Abort stops the action without a message of its own, unlike the invalid values above,
        // which each add one to errors.
        QVERIFY(errors.isEmpty()); // a refusal already explained itself

        refuse = false;
        // The same key with the refusal switched off: the second exit is counted, and now segundo
        // really is entered, once.
        QTest::keyClick(nome, Qt::Key_Tab);
        QTRY_VERIFY(segundo->hasFocus());
        QCOMPARE(exits, 2);
        QCOMPARE(entries, 1);
        // From here on leaving segundo is legitimate, so the handler that fails the test is taken
        // off before the focus moves back to nome.
        segundo->OnExit = nullptr;

        // Another window taking the focus for a moment is no exit.
        nome->setFocus();
        QTRY_VERIFY(nome->hasFocus());
        QWidget box;
        box.show();
        box.activateWindow();
        // nome loses the keyboard focus to another window but stays its own window's focus widget,
        // so its exit handler must not run and the count stays at 2.
        QVERIFY(tulka::test::activate(&box));
        QCOMPARE(exits, 2);
    }

    void maskedTextFollowsTheMask_data()
    {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QVariant>("stored");
        // The mask's second part decides what is stored: with 1 the dots and the dash go into the
        // value, with 0 in the next row only the eleven digits do.
        QTest::newRow("literals kept") << "999.999.999-99;1;_"
                                       << "12345678901" << QVariant("123.456.789-01");
        QTest::newRow("literals dropped") << "999.999.999-99;0;_"
                                          << "12345678901" << QVariant("12345678901");
        // Without a second part the literals are kept, so the space after abc is stored. The
        // letters stay as typed, because upper case is a setting of the box and not of this mask.
        QTest::newRow("plate") << "LLL 0A00"
                               << "abc1d23" << QVariant("abc 1d23");
        // A box showing only the mask's own dots and dash counts as empty and gives Null, not a
        // string of literals.
        QTest::newRow("nothing typed") << "999.999.999-99;1;_"
                                       << "" << QVariant();
    }
    void maskedTextFollowsTheMask()
    {
        QFETCH(QString, mask);
        QFETCH(QString, keys);
        data->fieldByName("Nome")->setEditMask(mask);
        auto* nome = add<TDBEdit>();
        nome->setDataField(data.get(), "Nome");
        show();
        nome->setFocus();
        QTRY_VERIFY(nome->hasFocus());
        nome->selectAll();
        QTest::keyClick(nome, Qt::Key_Delete);
        nome->setCursorPosition(0);
        QTest::keyClicks(nome, keys);
        QTest::keyClick(nome, Qt::Key_Tab);
        QTRY_VERIFY(other->hasFocus());
        QTEST(data->fieldByName("Nome")->value(), "stored");
        QVERIFY(errors.isEmpty());
        // However narrow its form, a masked box keeps room for all of its text.
        QVERIFY(nome->minimumSizeHint().width() >=
                nome->fontMetrics().horizontalAdvance(nome->displayText()));
    }

    void readOnlyFieldsAndClosedDatasetsRefuseTyping()
    {
        auto* nome = add<TDBEdit>();
        nome->setDataField(data.get(), "Nome");
        auto* ativo = add<TDBCheckBox>();
        ativo->setDataField(data.get(), "Ativo");
        show();
        // Set after the binding and after the window is shown, so the box has to respect a change
        // made to the field while it is on screen.
        data->fieldByName("Nome")->setReadOnly(true);
        nome->setFocus();
        QTRY_VERIFY(nome->hasFocus());
        QTest::keyClicks(nome, "z");
        QCOMPARE(nome->text(), QString("Um"));
        // A refused key must not put the dataset into edit either, or the user would be left with
        // a change that does not exist.
        QCOMPARE(data->state(), DatasetState::Browse);
        QCOMPARE(beeps, 1);

        data->close();
        ativo->click();
        // The click is refused with a beep and the box stays unchecked, as it has no row to write
        // to.
        QVERIFY(!ativo->isChecked());
        QCOMPARE(beeps, 2);
    }

    void lookupComboStoresTheKey()
    {
        list = std::make_unique<MemoryDataset>();
        list->addField("ID_LINHA_PRODUCAO", FieldType::Number);
        list->addField("DESCRICAO", FieldType::Text);
        list->open();
        for (const auto& [id, nome] : {std::pair{1.0, "Bovinos"}, std::pair{2.0, "Suínos"}}) {
            list->append();
            list->field(0)->setValue(id);
            list->field(1)->setValue(QString::fromUtf8(nome));
            list->post();
        }
        auto* linha = add<TDBLookupComboBox>();
        // The names differ in case from the fields added above, which again must not matter. The
        // first is the key that gets stored, the second the text that is shown.
        linha->setListSource(list.get(), "id_linha_producao", "descricao");
        linha->setDataField(data.get(), "Ativo");
        show();
        QCOMPARE(linha->count(), 2);
        QCOMPARE(linha->currentText(), QString("Bovinos")); // the row holds key 1
        QVariant chosen;
        connect(linha, &TDBLookupComboBox::keyValueChanged, this, [&](const QVariant& k) { chosen = k; });
        linha->setFocus();
        QTRY_VERIFY(linha->hasFocus());
        // One step down in the list selects key 2. The text, the bound field and the signal must
        // all agree on it, without the box being left first.
        QTest::keyClick(linha, Qt::Key_Down);
        QCOMPARE(linha->currentText(), QString("Suínos"));
        QCOMPARE(data->fieldByName("Ativo")->asFloat(), 2.0);
        QCOMPARE(chosen.toDouble(), 2.0);
        data->next(); // Null key: nothing chosen
        // Index -1 means no item is selected, so a Null key does not fall back to the first entry
        // of the list.
        QCOMPARE(linha->currentIndex(), -1);
        QVERIFY(linha->keyValue().isNull());
    }
};

QTEST_MAIN(TestDbControls)
#include "tst_dbcontrols.moc"
