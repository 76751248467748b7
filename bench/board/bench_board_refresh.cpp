// The board's refresh (the order list and both totals) for a slaughter day of 200
// orders over a plant-sized history, through the dataset layer, against the same
// three statements run bare through libpq with text results in the same run.
//
//   bench_board_refresh CONNINFO [rounds]
// The database must hold the schema, the demo data and db/generate-history's history.
#include "BoardStatements.h"
#include "Database.h"
#include "Query.h"
#include "SqlParams.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <libpq-fe.h>
#include <vector>

namespace {
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

QString scalar(PGconn* c, const char* sql)
{
    PGresult* r = PQexec(c, sql);
    const QString v = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) > 0 ? QString::fromUtf8(PQgetvalue(r, 0, 0))
                                                                              : QString();
    if (PQresultStatus(r) != PGRES_TUPLES_OK && PQresultStatus(r) != PGRES_COMMAND_OK)
        std::fprintf(stderr, "%s", PQresultErrorMessage(r));
    PQclear(r);
    return v;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s CONNINFO [rounds]\n", argv[0]);
        return 2;
    }
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 30;
    PGconn* conn = PQconnectdb(argv[1]);
    if (PQstatus(conn) != CONNECTION_OK) {
        std::fprintf(stderr, "%s", PQerrorMessage(conn));
        return 1;
    }
    const QString orders = scalar(conn, "select count(*) from tulka_pec.ordem_compra_gado");
    // A busy slaughter day of its own: 200 orders, 30 days ahead, on the first slaughter line.
    scalar(conn, R"SQL(
do $$
declare
    linha numeric; empresa numeric; dia timestamp := current_date + 30; base numeric;
begin
    select id_linha_producao, codigo_empresa into linha, empresa from tulka_pcp.linha_producao
     where tipo_processo = 'M' and ativa = 1 order by id_linha_producao limit 1;
    delete from tulka_pec.ordem_compra_gado where data_abate = dia and observacao_recebimento = 'bench';
    select coalesce(max(id_ordem_compra_gado), 0) + 1 into base from tulka_pec.ordem_compra_gado;
    insert into tulka_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao, data_abate,
           situacao, id_entidade_proprietario, id_propriedade_rural, valor_total, observacao_recebimento)
    select base + g, empresa, linha, dia, case when g % 3 = 0 then 'RE' else
           (select case when aprovacao_ordem_compra = 1 then 'AP' else 'FE' end from tulka_pec.parametros
             where codigo_empresa = empresa) end,
           p.id_entidade, p.id_propriedade_rural, 1000 + g, 'bench'
      from generate_series(0, 199) g
      join (select row_number() over (order by id_propriedade_rural) - 1 rn, id_entidade, id_propriedade_rural,
                   count(*) over () n
              from tulka_pec.propriedade_rural) p on p.rn = g % p.n;
    insert into tulka_pec.item_ordem_compra_gado (id_ordem_compra_gado, id_especie_gado, quantidade)
    select base + g, e.id_especie_gado, 10 + g % 7 from generate_series(0, 199) g
      cross join (select id_especie_gado from tulka_pec.especie_gado order by 1 limit 2) e;
end $$;
analyze tulka_pec.ordem_compra_gado;
)SQL");
    const QString linha = scalar(conn, "select id_linha_producao from tulka_pcp.linha_producao where tipo_processo = "
                                       "'M' and ativa = 1 order by id_linha_producao limit 1");
    const QDateTime dia = QDate::currentDate().addDays(30).startOfDay();

    tulka::Database db(QStringLiteral("Data_Base"));
    db.attachHandle(conn);
    const QList<QStringList> statements{tulka::board::ordensSql(), tulka::board::totalAReceberSql(),
                                        tulka::board::totalRecebidasSql()};
    const QByteArray linhaText = linha.toUtf8(), diaText = tulka::Database::parameterText(dia);

    std::vector<double> bare, layer;
    int listed = 0;
    for (int i = 0; i < rounds + 3; ++i) {
        QElapsedTimer t;
        t.start();
        for (const QStringList& s : statements) {
            const tulka::ParsedStatement p = tulka::parseNamedParameters(s.join('\n'));
            std::vector<const char*> values;
            for (const QString& n : p.names)
                values.push_back(n == QLatin1String("ID_LINHA_PRODUCAO") ? linhaText.constData() : diaText.constData());
            PGresult* r = PQexecParams(conn, p.text.toUtf8().constData(), int(values.size()), nullptr, values.data(),
                                       nullptr, nullptr, 0);
            if (PQresultStatus(r) != PGRES_TUPLES_OK) {
                std::fprintf(stderr, "%s", PQresultErrorMessage(r));
                return 1;
            }
            PQclear(r);
        }
        const double bareMs = t.nsecsElapsed() / 1e6;

        t.restart();
        for (const QStringList& s : statements) {
            tulka::Query q;
            q.setSql(s);
            q.paramByName(QStringLiteral("ID_LINHA_PRODUCAO")).setValue(linha.toDouble());
            q.paramByName(QStringLiteral("DATA_ABATE")).setValue(dia);
            q.open();
            if (&s == &statements.first())
                listed = q.recordCount();
        }
        const double layerMs = t.nsecsElapsed() / 1e6;
        if (i >= 3) {
            bare.push_back(bareMs);
            layer.push_back(layerMs);
        }
    }
    const double b = median(bare), l = median(layer);
    std::printf("board refresh: %d orders listed for the day, %s orders in the history, %d rounds (medians)\n",
                listed, qPrintable(orders), rounds);
    std::printf("  bare libpq, three statements   %8.2f ms\n", b);
    std::printf("  through the dataset layer      %8.2f ms   ratio %.3f (target <= 1.25; <= 100 ms)\n", l, l / b);
    db.detachHandle();
    PQfinish(conn);
    return 0;
}
