// Two trucks of one order at two desks: the documentation check confirmed for the first truck
// stays its receipt's while the receipt is typed, whatever check the second desk confirms
// meanwhile. Each desk has its own session and works its own windows, down to the login.
#include "Estacoes.h"
#include "ReceiptPlant.h"
#include "ReceivingFixture.h"
#include "ScriptedMessages.h"
#include "TF_LoginOrdemCompra.h"
#include "TF_RecebimentoConferenciaDocumentacao.h"
#include "widgets/TDBEdit.h"
#include "widgets/TSpeedButton.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace tulka;
using namespace tulka::test;

namespace {
// Order 103 goes to a destination that demands the check; its producer has a current card.
const char* const conferencia = R"SQL(
update tulka_pec.ordem_compra_gado set data_abate = localtimestamp(0);
insert into tulka_mat.fornecedor (codigo_fornecedor, razao_social, id_entidade) values (500, 'PECUARISTA UM', 1);
insert into tulka_pec.pecuarista (id_pecuarista, id_entidade) values (10, 1);
insert into tulka_pec.pecuarista_assinatura (id_pecuarista_assinatura, id_pecuarista, cartao_assinatura_nome)
     values (2, 10, 'cartao.pdf');
insert into tulka_pec.destino_abate (id_destino_abate, descricao, exige_conferencia_assinatura, tipo_destino)
     values (1, 'Lista Trace', 1, 'P');
update tulka_pec.ordem_compra_gado set id_destino_abate = 1;
)SQL";

void escreve(QLineEdit* box, const QString& text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClick(box, Qt::Key_Home);
    QTest::keyClicks(box, text);
}
} // namespace

class TestEstacoesConferencia : public QObject, tulka::test::ReceivingFixture
{
    Q_OBJECT
    QString login;

private Q_SLOTS:
    void initTestCase()
    {
        login = QString("conf_est_%1").arg(QCoreApplication::applicationPid());
        TestDatabase admin;
        admin.exec(QString("create role %1 login password 'senha.certa'").arg(login));
    }
    void cleanupTestCase()
    {
        TestDatabase admin;
        admin.exec(QString("drop role if exists %1").arg(login));
    }
    void init()
    {
        abrePlanta(receiptPlant);
        tdb->exec(conferencia);
    }
    void cleanup() { fechaPlanta(); }

    // Desk A confirms the check of its truck and types its receipt; meanwhile desk B confirms
    // the check of the next truck (and drops that receipt). A's receipt is stored with A's
    // check, which B's confirmation left in place.
    void eachTruckKeepsItsOwnCheck()
    {
        Mesa a(*tdb), b(*tdb);
        for (Mesa* m : {&a, &b})
            m->estacao->db().setParams({"HOST=" + TestDatabase::socketDir(), "PORT=" + TestDatabase::port(),
                                        "DATABASE NAME=" + tdb->name()});
        b.abreDetalhe(103);
        TF_RecebimentoGadoDetalhe& da = a.abreDetalhe(103);
        QString checaA, checaB;
        QString gravadoA;
        const QStringList vistas =
            comJanelas([&] { QTest::mouseClick(da.SpeedButton5, Qt::LeftButton); },
                       [&](QWidget* w) {
                           const bool deA = w->parentWidget() == a.detalhe.get();
                           if (auto* c = qobject_cast<TF_RecebimentoConferenciaDocumentacao*>(w)) {
                               escreve(c->DBE_Nome, deA ? "Responsavel A" : "Responsavel B");
                               escreve(c->DBE_Cpf, "11144477735");
                               QTest::mouseClick(c->B_Confirmar, Qt::LeftButton);
                               (deA ? checaA : checaB) = c->id_recebimento_gado_assinatura.toString();
                           } else if (auto* l = qobject_cast<TF_LoginOrdemCompra*>(w)) {
                               escreve(l->Edit1, login);
                               escreve(l->Edit2, "senha.certa");
                               QTest::mouseClick(l->B_Ok, Qt::LeftButton);
                           } else if (auto* e = qobject_cast<TF_RecebimentoGadoDetalheRecebimento*>(w)) {
                               if (!deA) {
                                   // B drops its receipt.
                                   messages->answers = {MessageAnswer::No};
                                   QTest::mouseClick(e->B_Sair, Qt::LeftButton);
                                   return;
                               }
                               // B's clerk clicks at his own desk (here A's modal editor would hold the
                               // mouse).
                               b.ativa();
                               b.detalhe->SpeedButton5->click();
                               a.ativa();
                               messages->shown.clear();
                               QTest::mouseClick(e->B_Grava, Qt::LeftButton);
                               gravadoA = messages->texts().join('|');
                           }
                       });
        QCOMPARE(vistas.count("F_RecebimentoGadoDetalheRecebimento"), 2);
        QVERIFY(!checaA.isEmpty() && !checaB.isEmpty() && checaA != checaB);
        QCOMPARE(gravadoA, QString());
        QCOMPARE(tdb->scalar("select string_agg(id_recebimento_gado_assinatura::text, ',') "
                             "from tulka_pec.recebimento_gado where id_ordem_compra_gado = 103"),
                 checaA);
    }
};

TULKA_DATABASE_TEST_MAIN(TestEstacoesConferencia)
#include "tst_estacoes_conferencia.moc"
