// Closing an order's receipts with the integration API and the animal-receipt webhook
// registered on the local endpoint, against the same closing with nothing registered:
// the server routine that closes, the API call and one webhook document per invoice,
// in one transaction (rolled back after each round so every round closes the same).
// Also the closing of an order four times as large, to show the work grows linearly.
//
//   bench_integration_closing "host=... port=... user=... dbname=TEMPLATE" [rounds]
#include "BenchSql.h"
#include "BenchTable.h"
#include "Database.h"
#include "IntegrationEndpoint.h"
#include "IntegrationPlant.h"
#include "QuendralApi.h"
#include "ReceivingNotifications.h"
#include "TRecebimentoAnimais.h"
#include "Transaction.h"
#include "U_TULKA.h"

#include <QCoreApplication>
#include <QElapsedTimer>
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

// Order `id` on line 1 with `n` receipts, each with an item, a pen and an invoice.
QString order(int id, int n)
{
    return QStringLiteral(
               "INSERT INTO tulka_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, "
               "id_linha_producao, data_abate,"
               " id_entidade_proprietario, id_propriedade_rural, situacao, id_ordem_compra_integracao)"
               " VALUES (%1, 1, 1, timestamp '2026-12-16 00:00:00', 1, 1, 'AP', %1 + 50000);"
               "INSERT INTO tulka_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, "
               "conferente, data_emissao,"
               " id_entidade_proprietario, id_propriedade_rural, placa_caminhao)"
               " SELECT %1 * 1000 + g, %1, 'ana', localtimestamp(0), 1, 1, 'QBX' || g FROM "
               "generate_series(1, %2) g;"
               "INSERT INTO tulka_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, "
               "id_especie_gado, quantidade)"
               " SELECT %1 * 1000 + g, %1 * 1000 + g, 1, 20 FROM generate_series(1, %2) g;"
               "INSERT INTO tulka_pec.nota_fiscal_produtor (id_nota_fiscal_produtor, id_ordem_compra_gado, "
               "id_entidade,"
               " id_propriedade_rural, codigo_natureza_operacao, numero_nota_fiscal_produtor, serie, "
               "data_emissao, valor_total,"
               " modelo_documento_fiscal)"
               " SELECT %1 * 1000 + g, %1, 1, 1, 1901, %1 * 1000 + g, 1, localtimestamp(0), 50000, 5 FROM "
               "generate_series(1, %2) g;"
               "INSERT INTO tulka_pec.item_nota_fiscal_produtor (id_item_nota_fiscal_produtor, "
               "id_nota_fiscal_produtor,"
               " id_especie_gado, quantidade, valor)"
               " SELECT %1 * 1000 + g, %1 * 1000 + g, 1, 20, 50000 FROM generate_series(1, %2) g;")
        .arg(id)
        .arg(n);
}

// One closing as the order detail runs it, rolled back at the end.
double closeOnce(tulka::Database& db, int id)
{
    QElapsedTimer t;
    t.start();
    {
        tulka::Transaction tr(db);
        db.exec(QStringLiteral("CALL pkg_recebimento_gado.fechar_reabrir_recebimento_oc($1::numeric, 'F')"),
                {double(id)});
        tulka::tQuendralApi(db).integrarRecebimentoGado(id, tulka::tOperacao::tInsere);
        if (tulka::ExisteRecursoApi(QStringLiteral("QuendralWebhooks"),
                                    QStringLiteral("RecebimentoAnimais"))) {
            const QString r = tulka::TRecebimentoAnimais(db).Post_RecebimentoAnimais(
                QString::number(id), QStringLiteral("I"), QStringLiteral("N"));
            if (r != QLatin1String("OK"))
                std::fprintf(stderr, "webhook: %s\n", qPrintable(r));
        }
        tr.rollback();
    }
    return t.nsecsElapsed() / 1e6;
}

} // namespace

using tulka::bench::median;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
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
    PGconn* conn = PQconnectdb(conninfo.constData());
    if (PQstatus(conn) != CONNECTION_OK || !run(conn, QString::fromUtf8(kIntegrationPlant)) ||
        !run(conn, order(90, 10)) || !run(conn, order(91, 40)))
        return 1;

    tulka::endpoint::IntegrationEndpoint endpoint;
    if (!endpoint.listen())
        return 1;
    tulka::Database db(QStringLiteral("Data_Base"));
    db.attachHandle(conn);

    const auto measure = [&](int id) {
        std::vector<double> v;
        closeOnce(db, id);
        for (int i = 0; i < rounds; ++i)
            v.push_back(closeOnce(db, id));
        return median(v);
    };
    run(conn,
        QStringLiteral(
            "UPDATE tulka_mat.integracao_api SET url = 'http://127.0.0.1:%1';"
            "UPDATE tulka_pcp.linha_producao SET utiliza_integ_api_quendral = 1 WHERE id_linha_producao = 1")
            .arg(endpoint.port()));
    const double with10 = measure(90), with40 = measure(91);
    const int requests = int(endpoint.received().size());
    run(conn, QStringLiteral("UPDATE tulka_mat.integracao_api SET url = NULL;"
                             "UPDATE tulka_pcp.linha_producao SET utiliza_integ_api_quendral = 0 WHERE "
                             "id_linha_producao = 1"));
    const double bare10 = measure(90), bare40 = measure(91);

    std::printf("closing an order, median of %d rounds (%d requests received by the endpoint)\n", rounds,
                requests);
    std::printf("  10 receipts, nothing registered:          %7.1f ms\n", bare10);
    std::printf("  10 receipts, API + webhook on endpoint:    %7.1f ms  ratio %.1f\n", with10,
                with10 / bare10);
    std::printf("  40 receipts, nothing registered:          %7.1f ms  (%.2f x the 10-receipt closing)\n",
                bare40, bare40 / bare10);
    std::printf("  40 receipts, API + webhook on endpoint:    %7.1f ms  (%.2f x the 10-receipt closing)\n",
                with40, with40 / with10);
    tulka::bench::recordFigure("closing an order of 10 receipts with integrations", with10, bare10,
                               "bare: nothing registered");

    db.detachHandle();
    PQfinish(conn);
    run(admin, QStringLiteral("DROP DATABASE IF EXISTS %1").arg(dbname));
    PQfinish(admin);
    return 0;
}
