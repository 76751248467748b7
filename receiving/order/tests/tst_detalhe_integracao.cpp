// Closing and reopening an order's receipts through the real window with the real outside
// calls: the integration API and the webhook on the local endpoint, the database reached
// through a line that can be cut. Whatever fails, the outside systems and the database end up
// agreeing (at once, or through the log's replay), and no wait is without end.
#include "CloseWhenShown.h"
#include "CuttingProxy.h"
#include "Database.h"
#include "IntegrationEndpoint.h"
#include "OrderPlant.h"
#include "Query.h"
#include "ReceivingFixture.h"
#include "ReceivingIntegrations.h"
#include "Reenvio.h"
#include "ScriptedMessages.h"
#include "TF_Aguarde.h"
#include "TF_RecebimentoGadoDetalhe.h"
#include "TestDatabase.h"
#include "widgets/TSpeedButton.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <libpq-fe.h>

using namespace tulka;
using tulka::endpoint::Answer;
using tulka::endpoint::IntegrationEndpoint;
using tulka::test::CloseWhenShown;
using tulka::test::CuttingProxy;
using tulka::test::ScriptedMessages;
using tulka::test::TestDatabase;

namespace {

// Order 103 of line 10, which uses the integration API on-line: two receipts, two invoices.
const char* const plant = R"SQL(
update tulka_pcp.linha_producao set utiliza_integ_api_quendral = 1 where id_linha_producao = 10;
insert into tulka_pec.especie_gado (id_especie_gado, descricao, sexo) values (1, 'Boi', 'M');
insert into tulka_mat.natureza_operacao (codigo_natureza_operacao, nome) values (1101, 'Compra de gado');
insert into tulka_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao, data_abate, situacao,
        id_entidade_proprietario, id_entidade_acessor, id_propriedade_rural, valor_total, data_compra, usuario,
        id_ordem_compra_integracao)
  values (103, 1, 10, current_date + 1, 'AP', 1, 2, 1, 3000, '2026-03-02', 'comprador', 5103);
insert into tulka_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, id_entidade_proprietario,
        id_propriedade_rural, conferente, placa_caminhao) values
  (11, 103, 1, 1, 'conferente', 'ABC1D23'), (12, 103, 1, 1, 'conferente', 'XYZ9999');
insert into tulka_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, id_especie_gado, quantidade)
  values (1, 11, 1, 15), (2, 12, 1, 4);
insert into tulka_pec.nota_fiscal_produtor (id_nota_fiscal_produtor, id_ordem_compra_gado, id_entidade,
        id_propriedade_rural, codigo_natureza_operacao, numero_nota_fiscal_produtor, data_emissao, valor_total,
        modelo_documento_fiscal) values
  (61, 103, 1, 1, 1101, 900, '2026-03-04', 1000, 4), (62, 103, 1, 1, 1101, 901, '2026-03-04', 100, 4);
insert into tulka_pec.item_nota_fiscal_produtor (id_nota_fiscal_produtor, id_especie_gado, quantidade, valor)
  values (61, 1, 15, 1000), (62, 1, 4, 100);
insert into tulka_mat.integracao_api (id_integracao_api, nome, url) values
  (1, 'QUENDRALAPI', 'http://127.0.0.1:9'), (2, 'QuendralWebhooks', 'http://127.0.0.1:9');
insert into tulka_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, nome_recurso, stored_procedure) values
  (1, 1, 'Recebimento', '/recebimento'), (2, 2, 'RecebimentoAnimais', 'recebimento-animais');
)SQL";

Answer answer(const QString& spec)
{
    return *Answer::parse(spec);
}

} // namespace

class TestDetalheIntegracao : public QObject, tulka::test::ReceivingFixture
{
    Q_OBJECT
    QTemporaryDir settingsDir;
    std::unique_ptr<CuttingProxy> network;
    std::unique_ptr<IntegrationEndpoint> endpoint;
    std::unique_ptr<Query> ordens;

    void writeSettings(const QString& integracao)
    {
        QFile f(settingsDir.filePath(QStringLiteral("recebimento.conf")));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("[integracao]\n" + integracao.toUtf8());
    }
    // The board's order list on the order, as the board hands it over.
    Query* ordem(double id)
    {
        ordens = std::make_unique<Query>();
        ordens->setSql(test::ordemDoQuadroSql());
        ordens->paramByName("ID").setValue(id);
        ordens->open();
        return ordens.get();
    }
    void abre(TF_RecebimentoGadoDetalhe& d)
    {
        d.setOrdem(ordem(103), 1);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
    }
    void fechaOuReabre(TF_RecebimentoGadoDetalhe& d)
    {
        messages->answers << MessageAnswer::Yes;
        QTest::mouseClick(d.B_FecharRecebimento, Qt::LeftButton);
    }
    bool fechadoNoBanco()
    {
        return tdb->scalar("select data_fechamento is not null from tulka_pec.recebimento_gado"
                           " where id_recebimento_gado = 11") == "t";
    }
    // What the integration API was last told of the order: closed (PUT) or not (a deletion, or nothing).
    bool fechadoNaApi()
    {
        bool fechado = false;
        for (const auto& r : endpoint->received())
            if (r.path == "/recebimento")
                fechado = r.method == "PUT";
        return fechado;
    }
    int chamadasApi()
    {
        int n = 0;
        for (const auto& r : endpoint->received())
            n += r.path == "/recebimento";
        return n;
    }
    QString pendentes()
    {
        return tdb->scalar("select string_agg(identificador || ' ' || situacao, ', ' order by id_integracao_log)"
                           "  from tulka_mat.integracao_log where resolve_integracao = 1");
    }
    // The administrator's replay of the API's pending calls of line 10.
    integracao::Totais reenvia()
    {
        return integracao::reenviar(*db, integracao::listar(*db, integracao::Filtro{10, {}, {}, {}}), false,
                                    [](int, int, const integracao::Pendencia&, integracao::Resultado, const QString&) {});
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(settingsDir.isValid());
        qputenv("TULKA_SETTINGS", settingsDir.filePath(QStringLiteral("recebimento.conf")).toUtf8());
        qputenv("ClientName", "ESTACAO-DETALHE");
        installReceivingIntegrations();
    }
    void init()
    {
        writeSettings(QStringLiteral("connect_timeout=5\nread_timeout=20\n"));
        abrePlanta(QString::fromUtf8(test::orderPlant) + QString::fromUtf8(plant));
        endpoint = std::make_unique<IntegrationEndpoint>();
        QVERIFY(endpoint->listen());
        tdb->exec(QStringLiteral("update tulka_mat.integracao_api set url = 'http://127.0.0.1:%1'").arg(endpoint->port()));
        // The workstation reaches the server through a line the test can cut; the log's
        // connection, opened from the same parameters, goes through it too.
        network = std::make_unique<CuttingProxy>();
        db = std::make_unique<Database>("Data_Base");
        db->setParams({"HOST=" + network->socketDir(), "PORT=" + TestDatabase::port(),
                       "DATABASE NAME=" + tdb->name(), "USER NAME=postgres"});
        db->setWaitIndicatorDelay(-1);
        db->exec("call pkg_tulka.set_empresa(1)");
        db->captureSession();
    }
    void cleanup()
    {
        setWaitIndicatorFactory({});
        ordens.reset();
        db.reset();
        network.reset();
        endpoint.reset();
        fechaPlanta();
    }

    // The COMMIT went out and its reply was lost (or it never arrived): the server is asked
    // what became of it, the user reads the truth, and the API is told the reverse only of a
    // change that is not stored.
    void lostCommitReply_data()
    {
        QTest::addColumn<bool>("fechar");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QString>("told");
        QTest::newRow("closing stored") << true << true
                                        << "A conexão com o banco de dados caiu ao confirmar o fechamento, mas o "
                                           "recebimento foi fechado.";
        QTest::newRow("closing not stored") << true << false
                                            << "A conexão com o banco de dados caiu ao confirmar o fechamento e o "
                                               "recebimento não foi fechado: nada foi gravado. Feche novamente.";
        QTest::newRow("reopening stored") << false << true
                                          << "A conexão com o banco de dados caiu ao confirmar a reabertura, mas o "
                                             "recebimento foi reaberto.";
        QTest::newRow("reopening not stored")
            << false << false
            << "A conexão com o banco de dados caiu ao confirmar a reabertura e o recebimento não foi reaberto: "
               "nada foi gravado. Reabra novamente.";
    }
    void lostCommitReply()
    {
        QFETCH(bool, fechar);
        QFETCH(bool, stored);
        QFETCH(QString, told);
        if (!fechar)
            tdb->exec("call pkg_recebimento_gado.fechar_reabrir_recebimento_oc(103, 'F')");
        TF_RecebimentoGadoDetalhe d;
        abre(d);
        network->cutAt("COMMIT", stored ? CuttingProxy::Cut::AfterSending : CuttingProxy::Cut::BeforeSending);
        fechaOuReabre(d);
        QVERIFY(network->hasCut());
        QCOMPARE(messages->lastText(), told);
        QCOMPARE(fechadoNoBanco(), fechar == stored);
        // The API holds what the database holds: told once, and told the reverse only when
        // the change was not stored.
        QCOMPARE(fechadoNaApi(), fechadoNoBanco());
        QCOMPARE(chamadasApi(), stored ? 1 : 2);
        QCOMPARE(d.B_FecharRecebimento->text(), QString(fechadoNoBanco() ? "&Reabrir" : "&Fechar"));
        // Nothing is left for a replay to send.
        QCOMPARE(pendentes(), QString());
    }

    void aClosingTheApiRefusedIsNeverReplayed()
    {
        TF_RecebimentoGadoDetalhe d;
        abre(d);
        endpoint->queueAnswer(answer("error:503:manutenção"));
        fechaOuReabre(d);
        QVERIFY2(messages->lastText().contains("HTTP 503"), qPrintable(messages->lastText()));
        QVERIFY(!fechadoNoBanco());
        QCOMPARE(pendentes(), QString());
        QCOMPARE(tdb->scalar("select situacao from tulka_mat.integracao_log where identificador like 'enviar%'"),
                 QString("Cancelada"));
        const integracao::Totais t = reenvia();
        QCOMPARE(t.resolvidos + t.falhas + t.dispensados, 0);
        QCOMPARE(chamadasApi(), 1); // the refused one, never again
    }

    // An answer that drips without end: the call ends at its deadline, the closing is rolled
    // back, and the API's possible closing is left to the replay to undo.
    void aDrippingAnswerEndsAtItsDeadline()
    {
        writeSettings(QStringLiteral("connect_timeout=5\nread_timeout=1\n"));
        endpoint->queueAnswer(answer("drip:200"));
        TF_RecebimentoGadoDetalhe d;
        abre(d);
        QElapsedTimer t;
        t.start();
        fechaOuReabre(d);
        QVERIFY2(t.elapsed() < 8000, qPrintable(QString::number(t.elapsed())));
        QVERIFY2(messages->lastText().contains("Tempo esgotado aguardando a resposta"), qPrintable(messages->lastText()));
        QVERIFY(!fechadoNoBanco());
        QCOMPARE(d.B_FecharRecebimento->text(), QString("&Fechar"));
        QCOMPARE(pendentes(), QString("excluirRecebimento (Ordem Compra Gado) Falha na Execução"));
        // The replay tells the API that the order is open, which it is.
        QCOMPARE(reenvia().resolvidos, 1);
        QCOMPARE(fechadoNaApi(), false);
        QCOMPARE(chamadasApi(), 2);
    }

    void cancelEndsAWaitingCallAtOnce()
    {
        writeSettings(QStringLiteral("connect_timeout=5\nread_timeout=120\n"));
        installWaitIndicator();
        endpoint->queueAnswer(answer("drip:200"));
        TF_RecebimentoGadoDetalhe d;
        abre(d);
        QElapsedTimer sinceCancel;
        CloseWhenShown modals([&](QWidget* w) {
            if (auto* aguarde = qobject_cast<TF_Aguarde*>(w)) {
                sinceCancel.start();
                QTest::mouseClick(aguarde->B_Cancelar, Qt::LeftButton);
            }
        });
        fechaOuReabre(d);
        QVERIFY(sinceCancel.isValid());
        QVERIFY2(sinceCancel.elapsed() < 3000, qPrintable(QString::number(sinceCancel.elapsed())));
        QVERIFY2(messages->lastText().contains("cancelada pelo usuário"), qPrintable(messages->lastText()));
        QVERIFY(!fechadoNoBanco());
        QCOMPARE(d.B_FecharRecebimento->text(), QString("&Fechar"));
    }

    // A log connection whose server never finishes the login does not freeze the window; the
    // wait offers "Cancelar", and nothing is sent unlogged.
    void aLogConnectionThatHangsCanBeCancelled()
    {
        QTcpServer silent; // accepts, and never says a word
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        db.reset();
        db = std::make_unique<Database>("Data_Base");
        db->attachHandle(tdb->handle());
        db->setParams({"HOST=127.0.0.1", QString("PORT=%1").arg(silent.serverPort()), "DATABASE NAME=" + tdb->name(),
                       "USER NAME=postgres"});
        db->setWaitIndicatorDelay(200);
        installWaitIndicator();
        TF_RecebimentoGadoDetalhe d;
        abre(d);
        QString step;
        CloseWhenShown modals([&](QWidget* w) {
            if (auto* aguarde = qobject_cast<TF_Aguarde*>(w)) {
                step = d.StatusLine->text();
                QTest::mouseClick(aguarde->B_Cancelar, Qt::LeftButton);
            }
        });
        fechaOuReabre(d);
        QCOMPARE(step, QString("Comunicando com a API de Integração..."));
        QVERIFY2(messages->lastText().contains("Conexão com o banco de dados cancelada pelo usuário."),
                 qPrintable(messages->lastText()));
        QCOMPARE(endpoint->received().size(), 0);
        QVERIFY(!fechadoNoBanco());
        db->detachHandle();
    }
};

TULKA_DATABASE_TEST_MAIN(TestDetalheIntegracao)
#include "tst_detalhe_integracao.moc"
