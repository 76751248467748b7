// Closing an order of 10 receipts (10 producer invoices) with the integration API and the
// animal-receipt webhook registered at the local endpoint, which runs in a process of its own:
//   ours: a click on "Fechar" in the real order detail, up to the receipts shown again as
//         closed (the server routine, the API's call, one webhook document per invoice, the
//         log's rows, the commit and the reload);
//   bare: a client that makes the same statements and the same HTTP calls with nothing in
//         between (libpq, documents built by hand, one kept-alive socket; BareClosing).
// Each round closes the order (timed) and reopens it (not timed); ours and bare alternate.
// Also the former figure: the same calls made in-process against an endpoint on the same
// thread, rolled back after each round.
//
//   bench_integration_closing "host=... port=... user=... dbname=TEMPLATE" [rounds]
#include "BareClosing.h"
#include "BenchSql.h"
#include "BenchTable.h"
#include "Database.h"
#include "IntegrationEndpoint.h"
#include "IntegrationPlant.h"
#include "IntegrationSession.h"
#include "Messages.h"
#include "QuendralApi.h"
#include "Query.h"
#include "ReceivingIntegrations.h"
#include "ReceivingNotifications.h"
#include "TF_RecebimentoGadoDetalhe.h"
#include "TRecebimentoAnimais.h"
#include "Transaction.h"
#include "U_TULKA.h"
#include "widgets/TSpeedButton.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimeZone>
#include <algorithm>
#include <cstdio>
#include <libpq-fe.h>
#include <vector>

namespace {

bool run(PGconn* c, const QString& sql)
{
    PGresult* r = PQexec(c, sql.toUtf8().constData());
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
    if (!ok)
        std::fprintf(stderr, "%s", PQerrorMessage(c));
    PQclear(r);
    return ok;
}

// Order `id` on line 1 with `n` receipts, each with an item and an invoice with its item.
QString order(int id, int n)
{
    return QStringLiteral(
               "INSERT INTO tulka_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao,"
               " data_abate, id_entidade_proprietario, id_propriedade_rural, situacao, id_ordem_compra_integracao)"
               " VALUES (%1, 1, 1, timestamp '2026-12-16 00:00:00', 1, 1, 'AP', %1 + 50000);"
               "INSERT INTO tulka_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, conferente,"
               " data_emissao, id_entidade_proprietario, id_propriedade_rural, placa_caminhao)"
               " SELECT %1 * 1000 + g, %1, 'ana', localtimestamp(0), 1, 1, 'QBX' || g FROM generate_series(1, %2) g;"
               "INSERT INTO tulka_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado,"
               " id_especie_gado, quantidade) SELECT %1 * 1000 + g, %1 * 1000 + g, 1, 20 FROM generate_series(1, %2) g;"
               "INSERT INTO tulka_pec.nota_fiscal_produtor (id_nota_fiscal_produtor, id_ordem_compra_gado, id_entidade,"
               " id_propriedade_rural, codigo_natureza_operacao, numero_nota_fiscal_produtor, serie, data_emissao,"
               " valor_total, modelo_documento_fiscal)"
               " SELECT %1 * 1000 + g, %1, 1, 1, 1901, %1 * 1000 + g, 1, localtimestamp(0), 50000, 5"
               " FROM generate_series(1, %2) g;"
               "INSERT INTO tulka_pec.item_nota_fiscal_produtor (id_item_nota_fiscal_produtor, id_nota_fiscal_produtor,"
               " id_especie_gado, quantidade, valor) SELECT %1 * 1000 + g, %1 * 1000 + g, 1, 20, 50000"
               " FROM generate_series(1, %2) g;")
        .arg(id)
        .arg(n);
}

// Every question answered Yes; anything else is a failure of the round, told on standard error.
class Answers : public tulka::MessageService
{
public:
    int failures = 0;
    tulka::MessageAnswer show(tulka::MessageKind kind, const QString& text, const QString&,
                              tulka::MessageButtons) override
    {
        if (kind != tulka::MessageKind::Confirmation) {
            ++failures;
            std::fprintf(stderr, "closing: %s\n", qPrintable(text));
        }
        return tulka::MessageAnswer::Yes;
    }
};

// The former figure: the calls in-process, the endpoint on this thread, one batch rolled back.
double closeInProcess(tulka::Database& db, int id)
{
    QElapsedTimer t;
    t.start();
    tulka::IntegrationLog& log = tulka::IntegrationSession::of(db).log();
    log.comecaLote();
    {
        tulka::Transaction tr(db);
        db.exec(QStringLiteral("CALL pkg_recebimento_gado.fechar_reabrir_recebimento_oc($1::numeric, 'F')"),
                {double(id)});
        tulka::tQuendralApi(db).integrarRecebimentoGado(id, tulka::tOperacao::tInsere);
        if (tulka::ExisteRecursoApi(QStringLiteral("QuendralWebhooks"), QStringLiteral("RecebimentoAnimais"))) {
            const QString r = tulka::TRecebimentoAnimais(db).Post_RecebimentoAnimais(
                QString::number(id), QStringLiteral("I"), QStringLiteral("N"));
            if (r != QLatin1String("OK"))
                std::fprintf(stderr, "webhook: %s\n", qPrintable(r));
        }
        tr.rollback();
    }
    log.terminaLote(tulka::IntegrationLog::Destino::NaoGravado, QStringLiteral("medição"));
    return t.nsecsElapsed() / 1e6;
}

} // namespace

using tulka::bench::median;

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s CONNINFO [rounds]\n", argv[0]);
        return 2;
    }
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 15;
    PGconn* probe = PQconnectdb(argv[1]);
    if (PQstatus(probe) != CONNECTION_OK) {
        std::fprintf(stderr, "%s", PQerrorMessage(probe));
        return 1;
    }
    const QString templateName = QString::fromUtf8(PQdb(probe));
    PQfinish(probe);
    // Copying the template needs nobody connected to it.
    PGconn* admin = PQconnectdb((QByteArray(argv[1]) + " dbname=postgres").constData());
    if (PQstatus(admin) != CONNECTION_OK) {
        std::fprintf(stderr, "%s", PQerrorMessage(admin));
        return 1;
    }
    const QString dbname = QStringLiteral("bench_integracao");
    run(admin, QStringLiteral("DROP DATABASE IF EXISTS %1").arg(dbname));
    if (!run(admin, QStringLiteral("CREATE DATABASE %1 TEMPLATE \"%2\"").arg(dbname, templateName)))
        return 1;
    const QByteArray conninfo = QByteArray(argv[1]) + " dbname=" + dbname.toUtf8();
    const auto connect = [&] {
        PGconn* c = PQconnectdb(conninfo.constData());
        if (PQstatus(c) != CONNECTION_OK) {
            std::fprintf(stderr, "%s", PQerrorMessage(c));
            std::exit(1);
        }
        return c;
    };
    PGconn* conn = connect();
    if (!run(conn, QString::fromUtf8(kIntegrationPlant)) || !run(conn, order(90, 10)) || !run(conn, order(91, 10)) ||
        !run(conn, QStringLiteral("INSERT INTO tulka.config_tulka (id_config_tulka) VALUES (1);"
                                  "UPDATE tulka_pcp.linha_producao SET utiliza_integ_api_quendral = 1"
                                  " WHERE id_linha_producao = 1")))
        return 1;

    // The outside services, in a process of their own.
    QTemporaryDir dir;
    QProcess endpointProcess;
    endpointProcess.setStandardOutputFile(dir.filePath(QStringLiteral("endpoint.log")));
    endpointProcess.setStandardErrorFile(QProcess::nullDevice());
    endpointProcess.start(QStringLiteral(TULKA_ENDPOINT_BIN), {QStringLiteral("--porta"), QStringLiteral("0")});
    QString url;
    for (int i = 0; i < 500 && url.isEmpty(); ++i) {
        QThread::msleep(10);
        QFile f(dir.filePath(QStringLiteral("endpoint.log")));
        if (f.open(QIODevice::ReadOnly))
            url = QString::fromUtf8(f.readLine()).trimmed();
    }
    if (!url.startsWith(QLatin1String("http://127.0.0.1:"))) {
        std::fprintf(stderr, "the endpoint did not start\n");
        return 1;
    }
    run(conn, QStringLiteral("UPDATE tulka_mat.integracao_api SET url = '%1'").arg(url));

    tulka::Database db(QStringLiteral("Data_Base"));
    db.attachHandle(conn);
    db.exec(QStringLiteral("CALL pkg_tulka.set_empresa(1)"));
    db.captureSession();
    Answers answers;
    tulka::MessageService::setInstance(&answers);
    tulka::installReceivingIntegrations();

    // The order detail over order 90, as the board hands it over.
    tulka::Query ordens;
    ordens.setSql(QStringList{
        "SELECT C.id_ordem_compra_gado \"Número Ordem Compra\", '' \"Assessor Pecuário\", P.nome \"Pecuarista\",",
        "       PR.descricao \"Propriedade Rural\", 'Cuiabá' \"Cidade\", 'MT' \"UF\", 80 \"Distância Asfalto\",",
        "       12 \"Distância Terra\", 92 \"Distância Total\", C.data_compra \"Data\",",
        "       C.data_fechamento \"Data Fechamento\", C.situacao \"Descrição Situação\",",
        "       C.data_aprovacao \"Data Aprovação\", C.usuario \"Comprador\",",
        "       C.usuario_fechamento \"Usuário Fechamento\", C.usuario_aprovacao \"Usuário Aprovação\"",
        "  FROM tulka_pec.ordem_compra_gado C",
        "  LEFT JOIN tulka_ven.entidade P ON P.id_entidade = C.id_entidade_proprietario",
        "  LEFT JOIN tulka_pec.propriedade_rural PR ON PR.id_propriedade_rural = C.id_propriedade_rural",
        " WHERE C.id_ordem_compra_gado = :ID"});
    ordens.paramByName(QStringLiteral("ID")).setValue(90.0);
    ordens.open();
    tulka::TF_RecebimentoGadoDetalhe detalhe;
    detalhe.setOrdem(&ordens, 1);
    detalhe.show();
    QApplication::processEvents();
    const auto click = [&] {
        QElapsedTimer t;
        t.start();
        detalhe.B_FecharRecebimento->click();
        return t.nsecsElapsed() / 1e6;
    };

    // The bare client: its own two connections, kept open, and one kept-alive socket.
    PGconn* bareMain = connect();
    PGconn* bareLog = connect();
    run(bareMain, QStringLiteral("SET TimeZone = '%1'").arg(QString::fromUtf8(QTimeZone::systemTimeZoneId())));
    const QUrl endpointUrl(url);
    tulka::bench::BareClosing bare(bareMain, bareLog, endpointUrl.host(), quint16(endpointUrl.port()), "tulka",
                                   "segredo-api", "segredo-webhook");

    // A first round of each warms the connections, the statements and the sockets.
    click();
    click();
    if (!bare.fecha(91) || !run(conn, QStringLiteral("CALL pkg_recebimento_gado.fechar_reabrir_recebimento_oc(91, 'R')")))
        return 1;
    std::vector<double> ours, bareTimes;
    for (int i = 0; i < rounds; ++i) {
        ours.push_back(click());
        click(); // reopens: not timed
        QElapsedTimer t;
        t.start();
        if (!bare.fecha(91))
            return 1;
        bareTimes.push_back(t.nsecsElapsed() / 1e6);
        run(conn, QStringLiteral("CALL pkg_recebimento_gado.fechar_reabrir_recebimento_oc(91, 'R')"));
    }
    if (answers.failures > 0)
        return 1;
    const double oursMs = median(ours), bareMs = median(bareTimes);

    // The former figure, for comparison with earlier runs.
    tulka::endpoint::IntegrationEndpoint inProcess;
    inProcess.listen();
    run(conn, QStringLiteral("UPDATE tulka_mat.integracao_api SET url = 'http://127.0.0.1:%1'").arg(inProcess.port()));
    std::vector<double> former;
    closeInProcess(db, 90);
    for (int i = 0; i < rounds; ++i)
        former.push_back(closeInProcess(db, 90));

    std::printf("closing an order of 10 receipts (10 invoices), median of %d rounds\n", rounds);
    std::printf("  the order detail, click on \"Fechar\" to the receipts shown closed: %7.1f ms\n", oursMs);
    std::printf("  a bare client, same %d statements and %d HTTP calls:              %7.1f ms  ratio %.2f\n",
                bare.statements(), bare.requests(), bareMs, oursMs / bareMs);
    std::printf("  former figure (calls in-process, endpoint on the same thread):    %7.1f ms\n", median(former));
    tulka::bench::recordFigure("closing an order of 10 receipts, click to the receipts shown", oursMs, bareMs,
                               "ratio <= 1.25");

    detalhe.close();
    db.detachHandle();
    PQfinish(conn);
    PQfinish(bareMain);
    PQfinish(bareLog);
    endpointProcess.kill();
    endpointProcess.waitForFinished();
    tulka::MessageService::setInstance(nullptr);
    // The session's integration log keeps its own connection until the module's ends.
    run(admin, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(dbname));
    PQfinish(admin);
    return 0;
}
