// The documentation and signature card check before a receipt, with its login
// confirmation proven against the test cluster's own password logins.
#include "Database.h"
#include "Dataset.h"
#include "ModalWindows.h"
#include "ProvaLogin.h"
#include "Query.h"
#include "ReceivingFixture.h"
#include "ScriptedMessages.h"
#include "TF_LoginOrdemCompra.h"
#include "TF_RecebimentoConferenciaDocumentacao.h"
#include "TestDatabase.h"
#include "widgets/TDBCheckBox.h"
#include "widgets/TDBEdit.h"
#include "widgets/TDBLookupComboBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <libpq-fe.h>

using namespace tulka;
using tulka::test::ScriptedMessages;
using tulka::test::TestDatabase;

namespace {

// Rows for the tests, picked so that one wrong condition changes a result. A refusal on order 101
// (destination 1, priority 1) has to skip destination 2 (inactive), 3 (type E) and 4 (needs a
// check itself) and choose 6, whose priority 3 comes before the 4 of destination 5. Destination 7
// has nothing above it, 8 has a null priority and 9 has the automatic downgrade off. Producer 10
// has an expired card and card 2 with no end date, while producer 20 has just an expired one.
// Changing a row here can change several expected strings below.
const char* const plant = R"SQL(
insert into tulka_fis.empresa (codigo_empresa, razao_social) values (1, 'Frigorífico Um');
insert into tulka_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, tipo_processo) values (10, 1, 'Abate', 'M');
insert into tulka_ven.entidade (id_entidade, codigo_entidade, nome) values (1, 100, 'João da Silva'), (2, 200, 'Maria Sem Cartão');
insert into tulka_mat.fornecedor (codigo_fornecedor, razao_social, id_entidade) values (500, 'JOÃO DA SILVA', 1), (600, 'MARIA SEM CARTÃO', 2);
insert into tulka_pec.pecuarista (id_pecuarista, id_entidade) values (10, 1), (20, 2);
insert into tulka_pec.pecuarista_assinatura
       (id_pecuarista_assinatura, id_pecuarista, cartao_assinatura_nome, cartao_assinatura_arquivo, data_vigencia) values
  (1, 10, 'antigo.pdf', 'antigo', localtimestamp(0) - interval '400 days'),
  (2, 10, '../../x', '%PDF-1.4 cartao', null),
  (3, 20, 'vencido.pdf', 'vencido', localtimestamp(0) - interval '1 day');
insert into tulka_pec.destino_abate
       (id_destino_abate, descricao, exige_conferencia_assinatura, rebaixa_procedencia_lote_aut, prioridade, tipo_destino, ativo) values
  (1, 'Lista Trace', 1, 1, 1, 'P', 1),
  (2, 'Inativo', 0, 0, 2, 'P', 0),
  (3, 'Outro tipo', 0, 0, 2, 'E', 1),
  (4, 'Também conferido', 1, 0, 2, 'P', 1),
  (5, 'Mercado Interno', 0, 0, 4, 'P', 1),
  (6, 'Mercado Árabe', 0, 0, 3, 'P', 1),
  (7, 'Topo', 1, 1, 9, 'P', 1),
  (8, 'Sem conferência', 0, 0, null, 'P', 1),
  (9, 'Sem rebaixa', 1, 0, 1, 'P', 1);
insert into tulka_pec.motivo_recusa_documentacao (id_motivo_recusa_documentacao, motivo)
     values (1, 'Zelo: documento rasurado'), (2, 'Assinatura divergente');
insert into tulka_pec.ordem_compra_gado
       (id_ordem_compra_gado, codigo_empresa, id_linha_producao, data_abate, situacao, id_entidade_proprietario, id_destino_abate) values
  (101, 1, 10, current_date + 1, 'AP', 1, 1),
  (102, 1, 10, current_date + 1, 'AP', 1, 7),
  (103, 1, 10, current_date + 1, 'AP', 1, 8),
  (104, 1, 10, current_date + 1, 'AP', 2, 1),
  (105, 1, 10, current_date + 1, 'AP', 1, null),
  (106, 1, 10, current_date + 1, 'AP', 1, 9);
insert into tulka_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, numero_lote, id_destino_abate) values
  (1001, 101, 1, 1), (1002, 101, 2, 1), (1003, 102, 3, 7), (1004, 103, 4, 8), (1006, 106, 6, 9);
-- Earlier checks: 50 of order 101 unused, 51 of order 101 used by a receipt, 52 of another order.
insert into tulka_pec.recebimento_gado_assinatura
       (id_recebimento_gado_assinatura, id_pecuarista_assinatura, id_ordem_compra_gado, data_conferencia,
        usuario_conferencia, responsavel_propriedade_nome, responsavel_propriedade_cpf, documentacao_aceita) values
  (50, 2, 101, localtimestamp(0) - interval '2 hours', 'postgres', 'Antes', '529.982.247-25', 1),
  (51, 2, 101, localtimestamp(0) - interval '1 hour', 'postgres', 'Usado', '529.982.247-25', 1),
  (52, 2, 102, localtimestamp(0) - interval '1 hour', 'postgres', 'Outra ordem', '529.982.247-25', 1);
insert into tulka_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, id_recebimento_gado_assinatura) values (1, 101, 51);
)SQL";

using Step = std::function<void(QWidget*)>;

// Hands each modal window that opens to the next step, in order, and closes what a
// step leaves open (a window opened by a step, the login over the check, is handed to the
// next step from inside that step's own modal loop).
class ModalSteps : public tulka::test::ModalWatcher
{
public:
    // The base is constructed before m_steps, so the callback must not run until this constructor
    // is done; it captures this and reads m_steps.
    explicit ModalSteps(QList<Step> steps)
        : ModalWatcher([this](QWidget* w) { next(w); }, nestedToo()), m_steps(std::move(steps))
    {
    }
    // Object names of windows that opened after the steps had run out.
    QStringList unexpected;

private:
    // Static because it is called while the base is still being constructed, when a normal member
    // function may not be used. Nested windows must be reported too, or the login that opens over
    // the check would get no step.
    static Options nestedToo()
    {
        Options o;
        o.nested = true;
        return o;
    }
    void next(QWidget* w)
    {
        // With no step left the window is just noted by name, so a surprise window does not read
        // from an empty list.
        if (m_steps.isEmpty()) {
            unexpected << w->objectName();
            return;
        }
        // Taken off the list before it runs: a step that clicks Confirmar opens the login inside
        // its own call, which enters next again and must find the following step first. The local
        // copy keeps the running step alive while the list changes.
        Step step = m_steps.takeFirst();
        step(w);
    }
    QList<Step> m_steps;
};

// Casts the window to the dialog a step expects. A wrong window ends the whole run through qFatal,
// because the steps use the result without testing it for null.
template <typename T> T* as(QWidget* w)
{
    auto* t = qobject_cast<T*>(w);
    if (!t)
        qFatal("unexpected modal window %s", qPrintable(w ? w->objectName() : QString("<none>")));
    return t;
}

// A click on the box itself (the widget may be wider than its box and text).
void clickBox(QCheckBox* box)
{
    // Six pixels from the left edge and halfway down, so a box 20 pixels high is clicked at (6,
    // 10).
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

// Replaces the text of an edit through key events, so masks, case conversion and change handling
// act as they do for a user. Home matters for the masked CPF edit: after clearing, the caret must
// stand at the first position, so that 11144477734 becomes 111.444.777-34. An empty text just
// clears the edit.
void type(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClicks(edit, text);
}

} // namespace

// Runs the check and its login as a clerk would, against a real database. The dialogs block in
// their own modal loop, so a test first queues its ModalSteps, then makes the call that opens the
// window, and afterwards compares the result flags, the recorded messages and the stored rows. Qt
// Test runs init and cleanup around each test and each data row, so the plant is loaded afresh and
// no test depends on rows left by another. The two login roles are shared by all tests, from
// initTestCase to cleanupTestCase.
class TestConferencia : public QObject, tulka::test::ReceivingFixture
{
    Q_OBJECT
    QString roleA, roleB;
    // Files the dialog asked the desktop to open, in order; filled by abreArquivo and emptied by
    // init.
    QList<QUrl> opened;

    // The argument is what follows "from": a table name, with a where clause if needed.
    int count(const QString& sql) { return tdb->scalar("select count(*) from " + sql).toInt(); }
    // Destinations of an order's lots in lot order, as one string: order 101 gives "1,1" from the
    // plant and "6,6" once its lots are moved. Comparing the string checks the number of lots as
    // well as their destinations.
    QString lots(int order)
    {
        return tdb->scalar(QString("select string_agg(id_destino_abate::text, ',' order by id_lote_abate)"
                                   " from tulka_pec.lote_abate where id_ordem_compra_gado = %1")
                               .arg(order));
    }
    // Keys of the checks stored for an order, ascending: "50,51" for order 101 means that nothing
    // was added or removed.
    QString checks(int order)
    {
        return tdb->scalar(
            QString("select string_agg(id_recebimento_gado_assinatura::text, ',' order by "
                    "id_recebimento_gado_assinatura)"
                    " from tulka_pec.recebimento_gado_assinatura where id_ordem_compra_gado = %1")
                .arg(order));
    }

    // The representative's name and CPF typed as a user does (the CPF edit has its mask).
    static void fill(TF_RecebimentoConferenciaDocumentacao* d, const QString& nome, const QString& cpf)
    {
        type(d->DBE_Nome, nome);
        type(d->DBE_Cpf, cpf);
    }
    // Refuses with the reason that comes first in the list. Reasons are listed by text, so this is
    // key 2, "Assinatura divergente", ahead of key 1, "Zelo: documento rasurado". A failing
    // QVERIFY leaves just this helper: the test is marked as failed, but the calling step goes on.
    static void refuseWithFirstReason(TF_RecebimentoConferenciaDocumentacao* d)
    {
        clickBox(d->DBCB_RecusarDocumentacao);
        QVERIFY(d->DBLCB_Motivo->isEnabled());
        d->DBLCB_Motivo->setFocus();
        QTest::keyClick(d->DBLCB_Motivo, Qt::Key_Down);
    }
    // The login step: the typed user and password, then OK.
    static Step login(const QString& user, const QString& password)
    {
        // User and password are captured by value, since the step runs long after login has
        // returned.
        return [user, password](QWidget* w) {
            auto* l = as<TF_LoginOrdemCompra>(w);
            type(l->Edit1, user);
            type(l->Edit2, password);
            QTest::mouseClick(l->B_Ok, Qt::LeftButton);
        };
    }
    // Wraps a function on the check dialog as a step, with the window's type verified by as. The
    // function is copied into the step because the argument may be a temporary.
    static Step check(const std::function<void(TF_RecebimentoConferenciaDocumentacao*)>& f)
    {
        return [f](QWidget* w) {
            f(as<TF_RecebimentoConferenciaDocumentacao>(w));
        };
    }

public Q_SLOTS:
    // A slot, because QDesktopServices calls it by name, and a public one, because Qt Test would
    // run a private slot as a test.
    void abreArquivo(const QUrl& url) { opened << url; }

private Q_SLOTS:
    void initTestCase()
    {
        // Roles belong to the whole PostgreSQL cluster and not to one database, so the process id
        // keeps two runs at the same time from creating the same names.
        const QString suffix = QString::number(QCoreApplication::applicationPid());
        roleA = "conf_a_" + suffix;
        roleB = "conf_b_" + suffix;
        TestDatabase admin;
        // The passwords are in lower case because the login's password box turns what is typed
        // into lower case; a role with a capital in its password could not log in through it.
        admin.exec(
            QString(
                "create role %1 login password 'senha.certa'; create role %2 login password 'outra.senha'")
                .arg(roleA, roleB));
        // From here on, opening a file URL calls abreArquivo instead of starting the desktop's
        // viewer.
        QDesktopServices::setUrlHandler("file", this, "abreArquivo");
    }
    void cleanupTestCase()
    {
        QDesktopServices::unsetUrlHandler("file");
        TestDatabase admin;
        // "if exists" lets the cleanup pass even when a role was not created. The names are the
        // ones built in initTestCase, so both must run in the same process.
        admin.exec(QString("drop role if exists %1; drop role if exists %2").arg(roleA, roleB));
    }
    void init()
    {
        abrePlanta(plant);
        db = std::make_unique<Database>("Data_Base");
        // These parameters say where a typed password is proven; the dialog's own queries run on
        // the clerk's connection attached below. The two server tests further down replace the
        // parameters and leave that connection working.
        db->setParams({"HOST=" + TestDatabase::socketDir(), "PORT=" + TestDatabase::port(),
                       "DATABASE NAME=" + tdb->name()});
        db->attachHandle(tdb->clerk());
        opened.clear();
    }
    // Qt Test calls this after a failed test too, so the plant is closed in either case.
    void cleanup() { fechaPlanta(); }

    // Two ways to need no check: order 103 goes to destination 8, which does not ask for one, and
    // order 105 has no destination at all.
    void destinationWithoutCheckAllowsAtOnce_data()
    {
        QTest::addColumn<double>("order");
        QTest::newRow("destination without check") << 103.0;
        QTest::newRow("order without destination") << 105.0;
    }
    void destinationWithoutCheckAllowsAtOnce()
    {
        QFETCH(double, order);
        // No steps are queued, so shown staying at 0 proves that no dialog was opened.
        ModalSteps steps({});
        QVERIFY(PermiteIncluirRecebimento(order));
        QCOMPARE(steps.shown, 0);
        QVERIFY(messages->shown.isEmpty());
    }

    // The only card of this order's producer expired yesterday, so the refusal comes as a warning
    // before any dialog opens. The message names the supplier record, 600 in capitals, not entity
    // 200.
    void producerWithoutCurrentCardIsRefused()
    {
        ModalSteps steps({});
        QVERIFY(!PermiteIncluirRecebimento(104));
        QCOMPARE(steps.shown, 0);
        QCOMPARE(messages->texts(),
                 QStringList{"O fornecedor 600-MARIA SEM CARTÃO não possui Cartão de Assinatura "
                             "Vigente! Verifique o Cadastro de Entidades - Pecuarista!"});
        QCOMPARE(messages->shown.first().kind, MessageKind::Warning);
    }

    // Each rule refuses in its turn with its message and focus; closing then allows nothing.
    void confirmationRulesInOrderThenCloseBox()
    {
        // The checks inside this step return from the lambda alone; if one fails, the clicks after
        // it are skipped and ModalSteps closes the dialog.
        ModalSteps steps({check([this](TF_RecebimentoConferenciaDocumentacao* d) {
            QCOMPARE(d->windowTitle(), QString("Conferência Cartão de Assinatura x Documentação Recebida"));
            QCOMPARE(d->DBE_IdOrdemCompra->text(), QString("101"));
            QCOMPARE(d->DBE_Pecuarista->text(), QString("500-JOÃO DA SILVA"));
            // Card 2, the one without an end date, is chosen over the expired card 1. Its name is
            // shown as stored; the path in it is dropped when the file is written.
            QCOMPARE(d->DBE_CartaoAssinatura->text(), QString("../../x"));
            QCOMPARE(d->DBE_UsuarioConferencia->text(), TestDatabase::clerkName());
            QVERIFY(!d->DBCB_RecusarDocumentacao->isChecked());
            QVERIFY(!d->DBLCB_Motivo->isEnabled());
            QVERIFY(!d->B_Sair->isVisible() && !d->B_Localiza->isVisible());

            // Three blanks count as no name.
            type(d->DBE_Nome, "   ");
            QTest::mouseClick(d->B_Confirmar, Qt::LeftButton);
            QCOMPARE(messages->lastText(), QString("Informe o Nome do Responsável Legal!"));
            // The focus may move after the click has returned, so this waits for it while events
            // are processed.
            QTRY_VERIFY(d->DBE_Nome->hasFocus());

            type(d->DBE_Nome, "Ademir Lopes");
            QTest::mouseClick(d->B_Confirmar, Qt::LeftButton);
            QCOMPARE(messages->lastText(), QString("Informe o CPF do Responsável Legal!"));
            QTRY_VERIFY(d->DBE_Cpf->hasFocus());

            // Wrong in the last digit alone. The first nine digits with weights 10 to 2 add up to
            // 162, remainder 8 by 11, so the first check digit is 11 - 8 = 3. With that 3 and
            // weights 11 to 2 the sum is 204, remainder 6, so the second is 5, not 4.
            type(d->DBE_Cpf, "11144477734");
            QCOMPARE(d->DBE_Cpf->text(), QString("111.444.777-34"));
            QTest::mouseClick(d->B_Confirmar, Qt::LeftButton);
            QCOMPARE(messages->lastText(), QString("CPF inválido !"));
            QCOMPARE(messages->shown.last().kind, MessageKind::Error);
            QTRY_VERIFY(d->DBE_Cpf->hasFocus());

            type(d->DBE_Cpf, "11144477735");
            // Name and CPF are valid by now, so the missing reason is the one rule left to refuse.
            clickBox(d->DBCB_RecusarDocumentacao);
            QVERIFY(d->DBLCB_Motivo->isEnabled());
            QTest::mouseClick(d->B_Confirmar, Qt::LeftButton);
            QCOMPARE(messages->lastText(), QString("Informe o motivo da recusa!"));
            QTRY_VERIFY(d->DBLCB_Motivo->hasFocus());
            // One message for each of the four refused clicks: a click stops at the first broken
            // rule.
            QCOMPARE(messages->shown.size(), 4);

            // Taking the refusal back must lock the reason list again.
            clickBox(d->DBCB_RecusarDocumentacao);
            QVERIFY(!d->DBLCB_Motivo->isEnabled());
            QVERIFY(d->isVisible());
            d->close(); // the close box
        })});
        QVERIFY(!PermiteIncluirRecebimento(101));
        QCOMPARE(steps.shown, 1);
        // Closing stored no check, did not clean up the unused check 50 and moved no lot.
        QCOMPARE(checks(101), QString("50,51"));
        QCOMPARE(lots(101), QString("1,1"));
    }

    void cancelAllowsNothing()
    {
        // The dialog is used directly here, not through PermiteIncluirRecebimento, because its
        // flags are read after it has closed.
        TF_RecebimentoConferenciaDocumentacao d;
        ModalSteps steps({check([](TF_RecebimentoConferenciaDocumentacao* d) {
            fill(d, "Ademir Lopes", "11144477735");
            QTest::mouseClick(d->B_Cancelar, Qt::LeftButton);
        })});
        d.ConferirAssinatura(101);
        // Stays true after a cancel: it says that the destination asked for a check, not that one
        // was made.
        QVERIFY(d.conferencia_exigida);
        QVERIFY(d.conferencia_cancelada);
        QVERIFY(!d.inserir_recebimento);
        QVERIFY(d.id_recebimento_gado_assinatura.isNull());
        QCOMPARE(checks(101), QString("50,51"));
    }

    // Accepted documents, confirmed by another valid user whose password is typed in upper
    // case: the check is stored under the session's user, the order's unused check goes,
    // the used one and other orders' checks stay.
    void acceptedCheckStoredAndUnusedChecksRemoved()
    {
        TF_RecebimentoConferenciaDocumentacao d;
        ModalSteps steps({check([](TF_RecebimentoConferenciaDocumentacao* d) {
                              fill(d, "  Ademir Lopes de Oliveira ", "11144477735");
                              QTest::mouseClick(d->B_Confirmar, Qt::LeftButton);
                          }),
                          login(roleB, "OUTRA.Senha")});
        d.ConferirAssinatura(101);
        // The check and the login over it. The second step runs inside the first one's click on
        // Confirmar.
        QCOMPARE(steps.shown, 2);
        QVERIFY(messages->shown.isEmpty());
        QVERIFY(d.inserir_recebimento);
        QVERIFY(d.documentacao_aceita);
        // Format 'f' with no decimals gives the plain digits; the default would turn 1234567 into
        // 1.23457e+06, which matches no key.
        const QString id = QString::number(d.id_recebimento_gado_assinatura.toDouble(), 'f', 0);
        // The two counts belong together: the order has two checks, and both are found among 51
        // and the new one, so the unused 50 is gone.
        QCOMPARE(count("tulka_pec.recebimento_gado_assinatura where id_ordem_compra_gado = 101"), 2);
        QCOMPARE(count("tulka_pec.recebimento_gado_assinatura where id_recebimento_gado_assinatura in (51, " +
                       id + ")"),
                 2);
        QCOMPARE(checks(102), QString("52"));
        // concat_ws leaves out nulls, so the missing refusal reason takes no place: seven
        // arguments give the six fields of the expected text. The user is the session's clerk, not
        // roleB who confirmed, and the blanks around the name are kept as typed.
        QCOMPARE(tdb->scalar(
                     "select concat_ws('|', id_pecuarista_assinatura, usuario_conferencia, "
                     "responsavel_propriedade_nome,"
                     " responsavel_propriedade_cpf, id_motivo_recusa_documentacao, documentacao_aceita,"
                     " data_conferencia > localtimestamp - interval '1 minute')"
                     " from tulka_pec.recebimento_gado_assinatura where id_recebimento_gado_assinatura = " +
                     id),
                 QString("2|%1|  Ademir Lopes de Oliveira |111.444.777-35|1|t").arg(TestDatabase::clerkName()));
        QCOMPARE(lots(101), QString("1,1"));
    }

    // Order 101 moves both lots to destination 6, which lets the receipt in. Order 102 already has
    // the highest priority, 9, and the null priority of destination 8 does not count as higher.
    // Order 106 has a higher destination available, but its own destination does not allow the
    // automatic downgrade.
    void refusalDowngradesLots_data()
    {
        QTest::addColumn<double>("order");
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<QString>("lotsAfter");
        QTest::newRow("to the smallest greater priority without check") << 101.0 << true << "6,6";
        QTest::newRow("no destination above") << 102.0 << false << "7";
        QTest::newRow("destination without automatic downgrade") << 106.0 << false << "9";
    }
    // In all three rows the refusal itself is stored, even when no receipt is allowed after it;
    // the lots and the answer are what differ.
    void refusalDowngradesLots()
    {
        QFETCH(double, order);
        QFETCH(bool, allowed);
        QFETCH(QString, lotsAfter);
        ModalSteps steps({check([](TF_RecebimentoConferenciaDocumentacao* d) {
                              fill(d, "Ademir", "111.444.777-35");
                              refuseWithFirstReason(d);
                              QTest::mouseClick(d->B_Confirmar, Qt::LeftButton);
                          }),
                          login(roleA, "senha.certa")});
        QCOMPARE(PermiteIncluirRecebimento(order), allowed);
        QVERIFY(messages->shown.isEmpty());
        QCOMPARE(lots(int(order)), lotsAfter);
        // The lot of another order keeps its destination, so the downgrade is limited to the
        // refused order.
        QCOMPARE(lots(103), QString("8"));
        // The refusal is stored as such, with the reason first in the list.
        QCOMPARE(
            tdb->scalar(QString("select concat_ws('|', documentacao_aceita, id_motivo_recusa_documentacao)"
                                " from tulka_pec.recebimento_gado_assinatura where id_ordem_compra_gado = %1"
                                " and responsavel_propriedade_nome = 'Ademir'")
                            .arg(order)),
            QString("0|2"));
    }

    // The downgrade and the check go together: when storing fails, lots and checks stay.
    void failedSaveLeavesLotsAndChecks()
    {
        // Makes the insert of the check fail inside the server. If the lots were moved in a
        // transaction of their own, they would read "6,6" at the end instead of "1,1".
        tdb->exec("create function public.tst_falha() returns trigger language plpgsql as"
                  " $$ begin raise exception 'falha simulada ao gravar'; end $$;"
                  "create trigger tg_falha before insert on tulka_pec.recebimento_gado_assinatura"
                  " for each row execute function public.tst_falha()");
        TF_RecebimentoConferenciaDocumentacao d;
        ModalSteps steps({check([this](TF_RecebimentoConferenciaDocumentacao* d) {
                              fill(d, "Ademir", "11144477735");
                              refuseWithFirstReason(d);
                              QTest::mouseClick(d->B_Confirmar, Qt::LeftButton);
                              // The click returns once the login has been confirmed and the save
                              // has failed, so the server's text is already the last message. The
                              // dialog stays open and has to be closed here.
                              QVERIFY(messages->lastText().contains("falha simulada ao gravar"));
                              QVERIFY(d->isVisible());
                              d->close();
                          }),
                          login(roleA, "senha.certa")});
        d.ConferirAssinatura(101);
        QCOMPARE(steps.shown, 2);
        QVERIFY(!d.inserir_recebimento);
        // The result flags must not run ahead of the database: after a failed save they still say
        // that nothing was stored.
        QVERIFY(!d.documentacao_aceita);
        QVERIFY(d.id_recebimento_gado_assinatura.isNull());
        QCOMPARE(lots(101), QString("1,1"));
        QCOMPARE(checks(101), QString("50,51"));
        // The failed transaction has to be rolled back, not left open, or PostgreSQL would reject
        // the clerk's next statements.
        QVERIFY(!db->inTransaction());
    }

    // A wrong password keeps the login open and the password box empty; the right one
    // confirms. A cancelled login stores nothing and leaves the check open.
    void loginRetryAndCancel()
    {
        ModalSteps steps({check([this](TF_RecebimentoConferenciaDocumentacao* d) {
                              fill(d, "Ademir", "11144477735");
                              // Opens the first login, which the second step cancels; the click
                              // returns with the check still open and nothing stored. The click
                              // further down opens another login for the third step.
                              QTest::mouseClick(d->B_Confirmar, Qt::LeftButton);
                              QVERIFY(d->isVisible());
                              QCOMPARE(checks(101), QString("50,51"));
                              QTest::mouseClick(d->B_Confirmar, Qt::LeftButton);
                          }),
                          [](QWidget* w) {
                              auto* l = as<TF_LoginOrdemCompra>(w);
                              // The login proposes the session's own user.
                              QCOMPARE(l->Edit1->text(), TestDatabase::clerkName());
                              QTest::mouseClick(l->B_Cancel, Qt::LeftButton);
                              QVERIFY(!l->conectou);
                          },
                          [this](QWidget* w) {
                              auto* l = as<TF_LoginOrdemCompra>(w);
                              type(l->Edit1, roleA);
                              type(l->Edit2, "errada");
                              QTest::mouseClick(l->B_Ok, Qt::LeftButton);
                              QCOMPARE(messages->texts(), QStringList{"Senha e usuário não combinam !"});
                              QVERIFY(l->isVisible());
                              QVERIFY(l->Edit2->text().isEmpty());
                              QTRY_VERIFY(l->Edit2->hasFocus());
                              QCOMPARE(l->Edit1->text(), roleA);
                              // Typed without the type helper, because the box must already be
                              // empty and focused after the failed attempt. Enter then confirms as
                              // OK does.
                              QTest::keyClicks(l->Edit2, "Senha.Certa");
                              QTest::keyClick(l->Edit2, Qt::Key_Return);
                          }});
        QVERIFY(PermiteIncluirRecebimento(101));
        // One check and two logins: the wrong password is retried in the same window, so it adds
        // none.
        QCOMPARE(steps.shown, 3);
        // Check 51 and the new one; the unused 50 has been removed.
        QCOMPARE(count("tulka_pec.recebimento_gado_assinatura where id_ordem_compra_gado = 101"), 2);
    }

    // Only the server's acceptance of the typed password counts; the session's own trusted
    // socket login proves nothing.
    void loginDialog_data()
    {
        // "A" and "B" stand for the two roles made for this run and are replaced in loginDialog;
        // other names are used as written.
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("ok");
        QTest::newRow("right password") << "A"
                                        << "senha.certa" << true;
        QTest::newRow("upper case typed arrives lower case") << "A"
                                                             << "SENHA.Certa" << true;
        QTest::newRow("another user") << "B"
                                      << "outra.senha" << true;
        QTest::newRow("wrong password") << "A"
                                        << "senha.errada" << false;
        QTest::newRow("other user's password") << "B"
                                               << "senha.certa" << false;
        QTest::newRow("empty password") << "A"
                                        << "" << false;
        QTest::newRow("unknown user") << "ninguem_aqui"
                                      << "senha.certa" << false;
        QTest::newRow("trusted session user") << "postgres"
                                              << "qualquer" << false;
    }
    void loginDialog()
    {
        QFETCH(QString, user);
        QFETCH(QString, typed);
        QFETCH(bool, ok);
        const QString name = user == "A" ? roleA : user == "B" ? roleB : user;
        TF_LoginOrdemCompra l;
        QCOMPARE(l.windowTitle(), QString("Login"));
        QString passwordShown;
        ModalSteps steps({[&](QWidget* w) {
            auto* d = as<TF_LoginOrdemCompra>(w);
            type(d->Edit1, name);
            type(d->Edit2, typed);
            // Read while the dialog is open, since the box is emptied by the time exec returns.
            passwordShown = d->Edit2->text();
            QTest::mouseClick(d->B_Ok, Qt::LeftButton);
            // An accepted login closes the window. A refused one leaves it open for another try,
            // and ModalSteps then closes it so that exec can return.
            QCOMPARE(d->isVisible(), !ok);
        }});
        l.exec();
        QCOMPARE(passwordShown, typed.toLower());
        QCOMPARE(l.conectou, ok);
        QCOMPARE(l.current_user, ok ? name : QString());
        QVERIFY(l.Edit2->text().isEmpty());
        // codigo_user is the role's oid in the server, compared as text because scalar returns
        // text. After a refusal the message is the same for a wrong password and for an unknown
        // user.
        if (ok)
            QCOMPARE(QString::number(l.codigo_user),
                     tdb->scalar("select oid from pg_roles where rolname = '" + name + "'"));
        else
            QCOMPARE(messages->texts(), QStringList{"Senha e usuário não combinam !"});
        // The proving connection is gone.
        QTRY_COMPARE(
            tdb->scalar(
                "select count(*) from pg_stat_activity where application_name = 'tulka-recebimento-login'"
                " and datname = '" +
                tdb->name() + "'"),
            QString("0"));
    }

    // The handed-over list of servers (a primary that is down, then the one that works) is
    // where the proof goes; every socket folder of it is reached over TCP, where passwords count.
    void loginIsProvenOnTheHandedOverServerList()
    {
        // Listening on a port the system picks and closing it again gives a port number where
        // nothing answers.
        QTcpServer gone;
        QVERIFY(gone.listen(QHostAddress::LocalHost));
        const QString down = QString::number(gone.serverPort());
        gone.close();
        db->setParams({"HOST=127.0.0.1," + TestDatabase::socketDir(),
                       "PORT=" + down + "," + TestDatabase::port(), "DATABASE NAME=" + tdb->name(),
                       "TARGET SESSION ATTRS=read-write"});
        QCOMPARE(ProvaLogin(*db, roleA, "senha.certa"), Prova::Aceita);
        QCOMPARE(ProvaLogin(*db, roleA, "senha.errada"), Prova::Recusada);
        // This user needs no password on the local socket, so a refusal shows that the proof did
        // not go that way.
        QCOMPARE(ProvaLogin(*db, "postgres", "qualquer"), Prova::Recusada);
    }

    // A server that cannot be reached proves nothing either way: the clerk is told the
    // password could not be checked, not that it is wrong.
    void anUnreachableServerIsNotAWrongPassword()
    {
        QTcpServer gone;
        QVERIFY(gone.listen(QHostAddress::LocalHost));
        const QString down = QString::number(gone.serverPort());
        gone.close();
        // The one server in the list is down, so there is no other to fall back on.
        db->setParams({"HOST=127.0.0.1", "PORT=" + down, "DATABASE NAME=" + tdb->name()});
        QString motivo;
        QCOMPARE(ProvaLogin(*db, roleA, "senha.certa", &motivo), Prova::NaoConferida);
        // The reason handed back names the port that was tried, so the clerk's message can show
        // what failed.
        QVERIFY2(motivo.contains(down), qPrintable(motivo));

        TF_LoginOrdemCompra l;
        ModalSteps steps({[&](QWidget* w) {
            auto* d = as<TF_LoginOrdemCompra>(w);
            type(d->Edit1, roleA);
            type(d->Edit2, "senha.certa");
            QTest::mouseClick(d->B_Ok, Qt::LeftButton);
            // The login stays open, as after a wrong password, and is then left with Escape.
            QVERIFY(d->isVisible());
            QTest::keyClick(d->Edit2, Qt::Key_Escape);
        }});
        l.exec();
        QVERIFY(!l.conectou);
        // A single message: the text about a wrong password must not follow this one. The typed
        // password is cleared here too.
        QCOMPARE(messages->texts().size(), 1);
        QVERIFY2(messages->texts().first().startsWith("Não foi possível conferir a senha no servidor: "),
                 qPrintable(messages->texts().first()));
        QVERIFY(l.Edit2->text().isEmpty());
    }

    void cancelledLoginIsNotConnected()
    {
        TF_LoginOrdemCompra l;
        ModalSteps steps({[](QWidget* w) {
            QTest::keyClick(as<TF_LoginOrdemCompra>(w)->Edit2, Qt::Key_Escape);
        }});
        l.exec();
        QCOMPARE(steps.shown, 1);
        QVERIFY(!l.conectou);
        // Cancelling is not a failed login, so nothing is reported.
        QVERIFY(messages->shown.isEmpty());
    }

    // The card goes into the user's private folder under a plain name and opens in the viewer.
    void cardOpensFromPrivateFolder()
    {
        // Declared before the dialog, so the folder is removed after the dialog is gone.
        QTemporaryDir base;
        TF_RecebimentoConferenciaDocumentacao d;
        d.pastaBaseCartao = base.path();
        ModalSteps steps({check([this](TF_RecebimentoConferenciaDocumentacao* d) {
            // Card 2 is stored as "../../x"; just the last part, "x", is used as the file name.
            QTest::mouseClick(d->B_VisualizarCartaoAssinatura, Qt::LeftButton);
            tdb->exec("update tulka_pec.pecuarista_assinatura set cartao_assinatura_nome = '/etc/passwd' "
                      "where id_pecuarista_assinatura = 2");
            // The expected list holds "passwd" for this click although the query was not
            // refreshed, so the click has to read the current name from the table. The next click
            // finds that file already there and writes "passwd (2)" instead of replacing it.
            QTest::mouseClick(d->B_VisualizarCartaoAssinatura, Qt::LeftButton);
            QTest::mouseClick(d->B_VisualizarCartaoAssinatura, Qt::LeftButton);
            QVERIFY(messages->shown.isEmpty());
            tdb->exec("update tulka_pec.pecuarista_assinatura set cartao_assinatura_nome = null where "
                      "id_pecuarista_assinatura = 2");
            // Loads the row again with its null name, so the dialog sees a card without an
            // attachment.
            d->Q_CartaoAssinatura->refresh();
            QTest::mouseClick(d->B_VisualizarCartaoAssinatura, Qt::LeftButton);
            QCOMPARE(messages->texts(), QStringList{"Cartão de Assinatura não anexado! Verifique."});
            d->close();
        })});
        d.ConferirAssinatura(101);
        const QString pasta = QDir(base.path()).filePath("QUENDRAL");
        // Three files for four clicks: the last one, without an attachment, opened nothing.
        QCOMPARE(opened,
                 (QList<QUrl>{QUrl::fromLocalFile(pasta + "/x"), QUrl::fromLocalFile(pasta + "/passwd"),
                              QUrl::fromLocalFile(pasta + "/passwd (2)")}));
        QFile f(pasta + "/x");
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The bytes stored for card 2 in the plant, written unchanged.
        QCOMPARE(f.readAll(), QByteArray("%PDF-1.4 cartao"));
        QVERIFY(QFile(pasta + "/passwd").size() > 0);
    }
};

// The class has Q_OBJECT inside a .cpp, so the moc output is included below, after the full class
// declaration it needs.
TULKA_DATABASE_TEST_MAIN(TestConferencia)
#include "tst_conferencia.moc"
