// The record editor base over a small table: insert, edit, view and delete; the save
// in one transaction that leaves nothing half-written; the close question; the
// read-only mode of users without update permission; exit checks before a save.
#include "DBGrid.h"
#include "Database.h"
#include "Guarded.h"
#include "LanguageDispatcher.h"
#include "ModalWindows.h"
#include "Query.h"
#include "ScriptedMessages.h"
#include "StatementMarkers.h"
#include "TestDatabase.h"
#include "UpdateSql.h"
#include "editor/TF_DetailGrid5.h"
#include "widgets/TDBEdit.h"
#include "widgets/TDBNumEdit.h"
#include "widgets/TSpeedButton.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <libpq-fe.h>

using namespace tulka;
using tulka::test::ScriptedMessages;
using tulka::test::TestDatabase;

namespace {

// An editor as the screens write them: bound controls, a speed button and a sub-grid of its own.
class Editor : public TF_DetailGrid5
{
public:
    // The controls are children of the editor, which deletes them, so the members are plain
    // pointers. The sub-grid's query comes from the caller, which keeps it and must let it outlive
    // the editor. Nothing is bound to the main table here; that is left to bind().
    explicit Editor(Query* itens)
    {
        Nome = new TDBEdit(this);
        Nome->setObjectName("DBEdit1");
        Valor = new TDBNumEdit(this);
        Valor->setObjectName("DBNumEdit1");
        Pesquisa = new TSpeedButton(this);
        Pesquisa->setObjectName("SpeedButton1");
        Grade = new DBGrid(this);
        Grade->setObjectName("DBGrid1");
        Grade->setDataset(itens);
        Grade->setEditable(true);
        contentLayout()->addWidget(Nome);
        contentLayout()->addWidget(Valor);
        contentLayout()->addWidget(Pesquisa);
        contentLayout()->addWidget(Grade);
        // The control that takes the focus when the window opens; insertWithNovoAndGrava waits for
        // the focus to arrive there.
        FirstTabField = Nome;
        connect(Grade, &DBGrid::titleClick, this,
                [this](Field* f) { guarded(this, [&] { CliqueTitulo(f); }); });
    }
    // The field names are the quoted aliases of the table's select, accents and capitals included,
    // so an alias renamed in init() must be renamed here too.
    void bind(Query* q)
    {
        Nome->setDataField(q, "Nome");
        Valor->setDataField(q, "Valor");
    }
    // Each call leaves its sender in the list, so a test can tell how often a record was shown and
    // by what: a successful "Novo" adds a second entry, a failed save adds none.
    void FormShow(QObject* sender) override
    {
        TF_DetailGrid5::FormShow(sender);
        shows << sender;
        // A window that fills a value in itself when it opens (a new record's defaults, a
        // name looked up for its code).
        if (preencheAoMostrar && MainTable && MainTable->isEditing())
            MainTable->fieldByName("Valor")->setValue(42.0);
    }
    // Off by default, so the other tests open records that nothing has touched. When on, the value
    // is written only while the table is inserting or editing, so a record merely viewed is left
    // alone.
    bool preencheAoMostrar = false;

    TDBEdit* Nome;
    TDBNumEdit* Valor;
    TSpeedButton* Pesquisa;
    DBGrid* Grade;
    QList<QObject*> shows;
};

} // namespace

// Each test gets a fresh database with three rows and two connections to it: the editor works
// through db, while the checks read through tdb. What the editor has not committed is therefore
// invisible to the checks.
class TestDetailGrid : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> tdb;
    std::unique_ptr<Database> db;
    // The libpq handle db works on. The test opens it and closes it itself, and one test has the
    // server kill it to play a lost connection.
    pg_conn* session = nullptr;
    std::unique_ptr<ScriptedMessages> messages;
    std::unique_ptr<UpdateSql> upd;
    std::unique_ptr<Query> table, itens;
    std::unique_ptr<Editor> editor;
    // Two wordings of the same failures, filled together by the exception handler: entry n of both
    // lists is the same exception, first with its technical text, then as the user reads it.
    QStringList errors, worded;
    // Starts well above the ids 1 to 3 of the prepared rows. It is not reset between tests, so no
    // test may count on a particular key.
    double nextId = 100;

    // The condition goes into the statement as it stands, and the default "true" counts the whole
    // table. Reading through tdb shows only committed rows, and still works after the editor's own
    // connection was killed.
    int count(const QString& where = "true")
    {
        return tdb->scalar("select count(*) from tst_editor where " + where).toInt();
    }

    // Runs the steps once the editor's modal loop runs; whatever they did, the editor is closed,
    // and one they left open fails the test.
    std::unique_ptr<test::ModalWatcher> driver;
    // Must come before the call that opens the editor, since that call returns only when the
    // window has closed. The steps may capture a test's locals by reference because the test is
    // still inside that call while they run.
    void drive(std::function<void()> steps)
    {
        driver = test::driveModal("the editor", [steps](QWidget*) { steps(); });
    }
    // Types with real key events, so the change reaches the field through the control as a user's
    // would. The selection makes the first key replace the old text, and the wait is there because
    // focus may arrive late.
    void typeName(const QString& text)
    {
        editor->Nome->setFocus();
        QTRY_VERIFY(editor->Nome->hasFocus());
        editor->Nome->selectAll();
        QTest::keyClicks(editor->Nome, text);
    }
    void typeValue(const QString& text)
    {
        editor->Valor->setFocus();
        QTRY_VERIFY(editor->Valor->hasFocus());
        editor->Valor->selectAll();
        QTest::keyClicks(editor->Valor, text);
    }
    // Esc goes to the control that has the focus, as from a keyboard, or to the window when none
    // has it. It is also the shortcut of Sair1, so this is the closing path with its question.
    void escape()
    {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : editor.get(),
                        Qt::Key_Escape);
    }

private Q_SLOTS:
    void init()
    {
        tdb = std::make_unique<TestDatabase>();
        // Each constraint serves a test: a negative valor breaks the check, the child row keeps
        // row 2 from being deleted, and valor may be null so that a record saved with only a name
        // is accepted.
        tdb->exec("create table tst_editor (id numeric primary key, nome text not null,"
                  " valor numeric check (valor >= 0));"
                  "create table tst_filho (id_pai numeric not null references tst_editor (id));"
                  "insert into tst_editor values (1, 'Um', 10), (2, 'Dois', 20), (3, 'Três', 5);"
                  "insert into tst_filho values (2);");
        session = tdb->connect();
        db = std::make_unique<Database>("Data_Base");
        db->attachHandle(session);
        messages = std::make_unique<ScriptedMessages>();
        errors.clear();
        worded.clear();
        // Failures inside the modal loop end up here and are only noted, so a test can count them
        // and go on. The lambda holds this fixture, hence its removal in cleanup().
        setApplicationExceptionHandler([this](QObject*, std::exception_ptr e) {
            errors << exceptionMessage(e);
            worded << userMessage(e);
        });

        upd = std::make_unique<UpdateSql>();
        // The parameters are named after the select's aliases. They are quoted because PostgreSQL
        // folds unquoted names to lower case.
        upd->insertSql = {
            "insert into tst_editor (id, nome, valor) values (:\"Código\", :\"Nome\", :\"Valor\")"};
        upd->modifySql = {
            "update tst_editor set nome = :\"Nome\", valor = :\"Valor\" where id = :\"OLD_Código\""};
        upd->deleteSql = {"delete from tst_editor where id = :\"OLD_Código\""};
        table = std::make_unique<Query>();
        table->setObjectName("Q_Editor");
        // The fixed order makes first() land on "Um" and lets the refused delete compare the rows
        // with 1, 2, 3.
        table->setSql("select id \"Código\", nome \"Nome\", valor \"Valor\" from tst_editor order by id");
        table->setCachedUpdates(true);
        table->setUpdateObject(upd.get());
        // The key is drawn when the row is stored, so an untouched new row holds nothing.
        table->beforePost = [this](Dataset& d) {
            // Only a row without a key draws one. The first new row of the run gets 100 and the
            // next 101, while an edit of row 1 also passes here and keeps its 1.
            if (d.fieldByName("Código")->isNull())
                d.fieldByName("Código")->setValue(nextId++);
        };
        table->open();
        itens = std::make_unique<Query>();
        itens->setObjectName("Q_Itens");
        // Given as a list of lines because ordering by a title appends lines of its own after this
        // one; titleClickOrdersTheSubGrid compares the whole list.
        itens->setSql(
            QStringList{"select id \"Código\", nome \"Nome\" from tst_editor where valor >= :MINIMO"});
        // Set before the query opens, since the statement needs it. With 0 as the minimum all
        // three rows qualify.
        itens->paramByName("MINIMO").setValue(0.0);
        itens->open();
        editor = std::make_unique<Editor>(itens.get());
        editor->bind(table.get());
    }
    // Taken down in reverse order of use: the editor before the queries it shows, the table before
    // its update object, and db before the handle it was given. PQfinish is due even for a
    // connection the server has dropped, because it also frees the handle's memory.
    void cleanup()
    {
        driver.reset();
        editor.reset();
        itens.reset();
        table.reset();
        upd.reset();
        setApplicationExceptionHandler({});
        messages.reset();
        db.reset();
        PQfinish(session);
        tdb.reset();
    }

    void insertWithNovoAndGrava()
    {
        // The after-commit step finds each save stored, as another session reads it.
        QStringList afterCommits;
        // The count shows when the step runs: the first save reads 4 rows through the other
        // connection, where a transaction still open would leave it at 3.
        editor->AfterCommit = [&](bool deleting) {
            afterCommits << QString("%1 %2").arg(deleting ? "delete" : "save").arg(count());
        };
        drive([this] {
            QCOMPARE(table->state(), DatasetState::Insert);
            QTRY_VERIFY(editor->Nome->hasFocus()); // FirstTabField
            typeName("Quatro");
            typeValue("4");
            editor->B_Novo->click(); // save, then a new record shown as on the first show
            QCOMPARE(count("nome = 'Quatro' and valor = 4"), 1);
            QCOMPARE(table->state(), DatasetState::Insert);
            QCOMPARE(editor->shows.size(), 2);
            QCOMPARE(editor->shows.last(), editor->B_Novo);
            QCOMPARE(editor->Nome->text(), QString());
            typeName("Cinco");
            // Only the name was typed, so this second record is stored with a null valor, and this
            // save also closes the window.
            editor->Grava1->trigger(); // the menu item clicks the button
        });
        // All the steps above run inside this call. The checks after it see the two saves
        // together: three rows prepared, one from "Novo" and one from "Grava", five in all.
        editor->NovoRegistro(table.get());
        QVERIFY(!editor->isVisible());
        QCOMPARE(count(), 5);
        QCOMPARE(count("nome = 'Cinco' and valor is null"), 1);
        QCOMPARE(afterCommits, (QStringList{"save 4", "save 5"}));
        QCOMPARE(table->state(), DatasetState::Browse);
        QVERIFY(!table->updatesPending());
        QVERIFY(errors.isEmpty());
        QVERIFY(messages->shown.isEmpty());
    }

    // The cases fail at different points. The constraint and the lost connection stop the save
    // before the OnCommit hook, while the other two fail in the hook or after it; the count of
    // hook calls at the end tells them apart.
    void failingSaveKeepsTheRecordInEdit_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::newRow("constraint") << "constraint";
        QTest::newRow("hook inside the transaction") << "hook";
        QTest::newRow("lost connection") << "connection";
        QTest::newRow("failure swallowed inside the transaction") << "swallowed";
    }
    void failingSaveKeepsTheRecordInEdit()
    {
        QFETCH(QString, failure);
        int commits = 0, afterCommits = 0;
        editor->AfterCommit = [&](bool) {
            ++afterCommits;
        };
        // Called inside the open transaction, after the row was written and before the commit, so
        // an exception from here must undo that row as well.
        editor->OnCommit = [&](bool deleting) {
            QVERIFY(!deleting);
            ++commits;
            if (failure == "hook")
                throw DbError("recusado pelo gancho");
            if (failure == "swallowed") {
                // In PostgreSQL a failed statement aborts the whole transaction, and a COMMIT then
                // only rolls back, without reporting an error. With the exception swallowed, the
                // save has to notice the aborted state itself, or it would report as stored a
                // record that is not.
                try {
                    db->exec("select 1 / 0");
                } catch (const DbError&) {
                }
            }
        };
        drive([&] {
            typeName("Seis");
            // -6 breaks the check on valor; 6 is valid, so in the other cases the failure comes
            // from its own cause alone.
            typeValue(failure == "constraint" ? "-6" : "6");
            if (failure == "connection") {
                // New connections are refused before the kill; in the other order a reconnect
                // could slip in between and the save might succeed.
                tdb->refuseNewConnections(); // and the server stays down
                tdb->killConnection(session);
            }
            editor->B_Novo->click(); // "Novo" on a failing record: nothing is inserted
            QCOMPARE(errors.size(), 1);
            if (failure == "swallowed") {
                // The user reads it in Portuguese, without a code; support finds the code.
                QCOMPARE(worded[0], QString("Um erro anterior interrompeu a gravação; nada foi gravado."));
                QVERIFY(errors[0].startsWith("25P02: "));
            }
            QVERIFY(editor->isVisible());
            QVERIFY(table->isEditing());
            QCOMPARE(table->fieldByName("Nome")->asString(), QString("Seis"));
            QCOMPARE(editor->Nome->text(), QString("Seis"));
            // Still the one show from opening: the failed "Novo" did not go on to a new record.
            QCOMPARE(editor->shows.size(), 1);
            // The second try shows that the first failure left the editor usable: the record can
            // be saved again and fails for its own reason, not because of a leftover transaction.
            editor->B_Grava->click(); // fails again the same way
            QCOMPARE(errors.size(), 2);
            QVERIFY(editor->isVisible());
            QVERIFY(table->isEditing());
            // The answer is queued before the key, because the question comes up while the key is
            // being handled and has to find its answer waiting.
            messages->answers << MessageAnswer::No;
            escape(); // drop it
        });
        editor->NovoRegistro(table.get());
        QVERIFY(!editor->isVisible());
        QCOMPARE(count(), 3); // nothing half-written
        QCOMPARE(count("nome = 'Seis'"), 0);
        QCOMPARE(table->state(), DatasetState::Browse);
        QVERIFY(!table->updatesPending());
        QCOMPARE(table->recordCount(), 3);
        // Two clicks give two hook calls where the hook is reached, and none where the save fails
        // earlier. The after-commit step must not run in any case, since nothing was committed.
        QCOMPARE(commits, failure == "constraint" || failure == "connection" ? 0 : 2);
        QCOMPARE(afterCommits, 0);
    }

    void closeAsksOnlyAfterChanges()
    {
        // Opened and closed untouched: no question.
        drive([this] { escape(); });
        editor->AlteraRegistro(table.get());
        QVERIFY(messages->shown.isEmpty());
        // The untouched new row also has to go without a question, and the record count shows that
        // no empty row stays behind in the table.
        drive([this] { escape(); });
        editor->NovoRegistro(table.get());
        QVERIFY(messages->shown.isEmpty());
        QCOMPARE(table->recordCount(), 3);

        table->first();
        drive([this] {
            typeName("Um alterado");
            messages->answers << MessageAnswer::Cancel;
            escape();
            QCOMPARE(messages->texts(), QStringList{editor->IDS_1()});
            QCOMPARE(messages->shown[0].buttons, MessageButtons::YesNoCancel);
            QVERIFY(editor->isVisible()); // Cancel keeps the window and the typing
            QCOMPARE(table->fieldByName("Nome")->asString(), QString("Um alterado"));
            // The change survived the Cancel, so the second Esc asks again; this time the answer
            // drops it.
            messages->answers << MessageAnswer::No;
            escape();
        });
        editor->AlteraRegistro(table.get());
        // One question answered with Cancel and one with No. The table and the database must both
        // hold the old name again.
        QCOMPARE(messages->shown.size(), 2);
        QCOMPARE(table->fieldByName("Nome")->asString(), QString("Um"));
        QCOMPARE(count("nome = 'Um'"), 1);

        // Leaves by the button instead of Esc, and Yes saves before the window closes.
        drive([this] {
            typeName("Um gravado");
            messages->answers << MessageAnswer::Yes;
            editor->B_Sair->click();
        });
        editor->AlteraRegistro(table.get());
        QCOMPARE(count("id = 1 and nome = 'Um gravado'"), 1);
        QCOMPARE(table->state(), DatasetState::Browse);
        QVERIFY(errors.isEmpty());
    }

    // What the window fills in by itself when it opens is no change of the user's: Esc on an
    // untouched record asks nothing; what the user types still asks.
    void closeIgnoresWhatTheWindowFilledItself()
    {
        // From here each opening writes 42 into "Valor" before the user can type, so the table is
        // already modified when the window shows.
        editor->preencheAoMostrar = true;
        drive([this] { escape(); });
        editor->NovoRegistro(table.get());
        QVERIFY(messages->shown.isEmpty());
        QCOMPARE(table->recordCount(), 3);
        table->first();
        drive([this] { escape(); });
        editor->AlteraRegistro(table.get());
        QVERIFY(messages->shown.isEmpty());
        // The 42 was dropped with the edit: the stored value is still the 10 the row was prepared
        // with.
        QCOMPARE(count("id = 1 and valor = 10"), 1);

        // The record now holds both the window's 42 and a typed name, and the typed part alone
        // must bring the question back.
        drive([this] {
            typeName("Novo");
            messages->answers << MessageAnswer::No;
            escape();
        });
        editor->NovoRegistro(table.get());
        QCOMPARE(messages->texts(), QStringList{editor->IDS_1()});
        QCOMPARE(table->recordCount(), 3);
        QVERIFY(errors.isEmpty());
    }

    void readOnlyModeWithoutUpdatePermission()
    {
        // The permission is stored after the editor was built, so the editor must look it up when
        // it opens a record; a value read in its constructor would miss this row.
        tdb->exec("insert into tulka.permissao_usuario (usuario, no_update) values (session_user, 1)");
        // Buttons and menu actions share only QObject, hence the list type. The two ways out of
        // the window are missing on purpose: they are checked separately to stay enabled.
        const QList<QObject*> switchable{editor->B_Novo,    editor->B_Grava, editor->Pesquisa,
                                         editor->Novo1,     editor->Grava1,  editor->Adiciona1,
                                         editor->Modifica1, editor->Exclui1};
        // Whatever is not a widget is taken for an action, so an object of another kind must not
        // be put in the list: the cast would give null.
        auto enabled = [](QObject* o) {
            if (auto* w = qobject_cast<QWidget*>(o))
                return w->isEnabled();
            return qobject_cast<QAction*>(o)->isEnabled();
        };
        for (int round = 0; round < 2; ++round) { // twice: the second must not record disabled states
            drive([&] {
                QVERIFY(editor->NO_Update);
                for (QObject* o : switchable)
                    QVERIFY2(!enabled(o), qPrintable(o->objectName()));
                QVERIFY(editor->B_Sair->isEnabled());
                QVERIFY(editor->Sair1->isEnabled());
                QCOMPARE(editor->Grade->editTriggers(), QAbstractItemView::NoEditTriggers);
                QVERIFY(editor->Grade->isReadOnly());
                typeName("sem permissao");
                escape(); // no question: the edit is dropped
            });
            editor->AlteraRegistro(table.get());
            QVERIFY(messages->shown.isEmpty());
            QCOMPARE(table->state(), DatasetState::Browse);
            QCOMPARE(table->fieldByName("Nome")->asString(), QString("Um"));
        }

        tdb->exec("delete from tulka.permissao_usuario");
        // With the permission back, all must be enabled again. Had the second round saved the
        // states while they were still disabled, they would come back disabled here.
        drive([&] {
            QVERIFY(!editor->NO_Update);
            for (QObject* o : switchable)
                QVERIFY2(enabled(o), qPrintable(o->objectName()));
            QVERIFY(!editor->Grade->isReadOnly());
            QVERIFY(editor->Grade->editTriggers() & QAbstractItemView::DoubleClicked);
            escape();
        });
        editor->NovoRegistro(table.get());
        // The states kept for the read-only mode are used up once given back; any left over would
        // be applied again at a later opening.
        QCOMPARE(editor->SavedObjectsCount, 0);
    }

    void consultaGivesBackTheButtonsOwnStates()
    {
        // Disabled before the viewing starts, so that giving back the saved states can be told
        // from simply enabling everything: afterwards B_Grava must be enabled and B_Novo must not.
        editor->B_Novo->setEnabled(false); // the descendant's own choice
        editor->Novo1->setEnabled(false);
        drive([&] {
            QVERIFY(!editor->B_Grava->isEnabled() && !editor->Grava1->isEnabled());
            QVERIFY(!editor->B_Novo->isEnabled() && !editor->Novo1->isEnabled());
            QCOMPARE(table->state(), DatasetState::Browse);
            escape();
        });
        editor->ConsultaRegistro(table.get());
        QVERIFY(editor->B_Grava->isEnabled());
        QVERIFY(editor->Grava1->isEnabled());
        QVERIFY(!editor->B_Novo->isEnabled());
        QVERIFY(!editor->Novo1->isEnabled());
    }

    void excluiRegistro()
    {
        QList<bool> hooks;
        editor->OnCommit = [&](bool deleting) {
            hooks << deleting;
        };
        QList<int> storedAfterCommit; // the rows another session reads once the delete is stored
        editor->AfterCommit = [&](bool deleting) {
            QVERIFY(deleting);
            storedAfterCommit << count();
        };
        table->first();
        // With false no question is asked and the third argument stands for the answer, so No
        // leaves the row alone; with true the user is asked and the queued No does the same.
        editor->ExcluiRegistro(table.get(), false, MessageAnswer::No);
        messages->answers << MessageAnswer::No;
        editor->ExcluiRegistro(table.get(), true);
        QCOMPARE(messages->texts(), QStringList{editor->IDS_0()});
        QCOMPARE(messages->shown[0].buttons, MessageButtons::YesNo);
        QCOMPARE(count(), 3);
        QCOMPARE(table->recordCount(), 3);
        QVERIFY(hooks.isEmpty());

        // Row 2 has a child: the server refuses, and the row comes back.
        table->locate("Código", 2.0);
        // Here the failure reaches the caller as an exception, unlike a failed save in the window,
        // which the handler notes. By then the deleted row must be back and the transaction ended,
        // as the next checks show.
        QVERIFY_THROWS_EXCEPTION(DbError, editor->ExcluiRegistro(table.get(), false, MessageAnswer::Yes));
        QCOMPARE(count(), 3);
        QCOMPARE(table->recordCount(), 3);
        // In its place and still current: a second "Exclui" targets the same record.
        QList<double> order;
        for (int r = 0; r < table->recordCount(); ++r)
            order << table->valueAt(r, table->fieldByName("Código")->index()).toDouble();
        QCOMPARE(order, (QList<double>{1, 2, 3}));
        QCOMPARE(table->fieldByName("Código")->asFloat(), 2.0);
        QVERIFY(!table->updatesPending());
        QVERIFY(!db->inTransaction());

        table->locate("Código", 3.0);
        editor->ExcluiRegistro(table.get(), false, MessageAnswer::Yes);
        QCOMPARE(count(), 2);
        QCOMPARE(count("id = 3"), 0);
        // Only the delete of row 3 got as far as the hook: the two refused by answer never
        // started, and the server stopped the one of row 2 before it.
        QCOMPARE(hooks, QList<bool>{true});
        QCOMPARE(storedAfterCommit, QList<int>{2});
        QVERIFY(!table->updatesPending());
    }

    void exitCheckRunsBeforeTheSaveAndMayStopIt()
    {
        int exits = 0;
        bool refuse = true;
        // The flag is read by reference, so the steps can lift the refusal while the window is
        // open. Abort stops the save without a message, which is why no error is expected at the
        // end.
        editor->Nome->OnExit = [&](QWidget* sender) {
            QCOMPARE(sender, editor->Nome);
            ++exits;
            if (refuse)
                throw Abort();
        };
        table->first();
        drive([&] {
            typeName("Recusado");
            editor->B_Grava->click();
            QVERIFY(editor->isVisible());
            QCOMPARE(exits, 1); // once, not again when the focus was taken away
            QTRY_VERIFY(editor->Nome->hasFocus());
            QCOMPARE(count("nome = 'Recusado'"), 0);
            refuse = false;
            editor->B_Grava->click();
        });
        editor->AlteraRegistro(table.get());
        // One exit for the refused click and one for the accepted click.
        QCOMPARE(exits, 2);
        QCOMPARE(count("id = 1 and nome = 'Recusado'"), 1);
        QVERIFY(errors.isEmpty());
    }

    void titleClickOrdersTheSubGrid()
    {
        // A minimum of 6 leaves out "Três" with its 5 and keeps the 10 and the 20. If ordering
        // lost the parameter, the count would not be 2: a minimum of 0 gives three rows, a null
        // one gives none. The query is reopened for the value to take effect.
        itens->paramByName("MINIMO").setValue(6.0);
        itens->close();
        itens->open();
        auto* nome = itens->fieldByName("Nome");
        editor->CliqueTitulo(nome);
        // The first ordering adds both markers and the clause below the original line. The markers
        // let the next click find the clause and replace it instead of adding another, so only the
        // last line changes.
        QStringList expected{"select id \"Código\", nome \"Nome\" from tst_editor where valor >= :MINIMO",
                             whereMarker, orderByMarker, "ORDER BY \"Nome\""};
        QCOMPARE(itens->sql(), expected);
        QCOMPARE(itens->recordCount(), 2); // the parameter kept its value
        QCOMPARE(itens->fieldByName("Nome")->asString(), QString("Dois"));
        editor->CliqueTitulo(itens->fieldByName("Código"));
        expected.last() = "ORDER BY \"Código\"";
        QCOMPARE(itens->sql(), expected); // only the ordering was replaced
        QCOMPARE(itens->fieldByName("Código")->asFloat(), 1.0);
    }

    void texts()
    {
        QCOMPARE(editor->B_Novo->text(), QString("&Novo"));
        QCOMPARE(editor->B_Novo->toolTip(), QString("Gravar e inserir um registro"));
        QCOMPARE(editor->B_Grava->toolTip(), QString("Gravar e fechar a tela"));
        QCOMPARE(editor->B_Sair->toolTip(), QString("Fechar a janela"));
        QCOMPARE(editor->IDS_0(), QString("Deseja excluir registro?"));
        QCOMPARE(editor->Sair1->shortcut(), QKeySequence(Qt::Key_Escape));
        QCOMPARE(editor->Grava1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
        LanguageDispatcher language;
        // The expected texts are English for 3, Spanish for 2 and Portuguese for 1. The first
        // check after each switch waits, since the window may take the new texts a little later;
        // the checks after it can then compare at once.
        language.setActiveLanguage(3);
        QTRY_COMPARE(editor->B_Novo->text(), QString("&New"));
        QCOMPARE(editor->B_Sair->text(), QString("E&xit"));
        // This caption is the same in language 3 as in Portuguese.
        QCOMPARE(editor->B_Grava->text(), QString("&Grava"));
        QCOMPARE(editor->IDS_1(), QString("Do you save record?"));
        language.setActiveLanguage(2);
        QTRY_COMPARE(editor->B_Novo->text(), QString("&Nuevo"));
        QCOMPARE(editor->IDS_0(), QString("Desea borrar el registro?"));
        language.setActiveLanguage(1);
        QTRY_COMPARE(editor->B_Novo->text(), QString("&Novo"));
    }
};

TULKA_DATABASE_TEST_MAIN(TestDetailGrid)
#include "tst_detailgrid.moc"
