#pragma once

// What the storing benchmarks share: their own purchase order on the history's first
// slaughter line (two species bought) and the order list row the detail opens on.
#include "BenchSql.h"
#include "Query.h"

#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <libpq-fe.h>
#include <vector>

namespace tulka::bench {

// The connection named on the command line ("CONNINFO [rounds]"), in UTF-8; ends the
// benchmark with its usage or the server's message when there is none.
inline PGconn* connectFromArguments(int argc, char** argv, int& rounds)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s CONNINFO [rounds]\n", argv[0]);
        std::exit(2);
    }
    rounds = argc > 2 ? std::atoi(argv[2]) : 15;
    PGconn* conn = PQconnectdb(argv[1]);
    if (PQstatus(conn) != CONNECTION_OK) {
        std::fprintf(stderr, "%s", PQerrorMessage(conn));
        std::exit(1);
    }
    PQsetClientEncoding(conn, "UTF8");
    return conn;
}

struct BenchOrder
{
    int empresa = 0;
    QString id;
    QString pesagemRecebimento; // the company's setting before the benchmark changed it
};

// A new approved order slaughtering `days` from today, with 20 heads of each of two species,
// on a company whose trucks are weighed apart (`apart`) or inside each receipt.
inline BenchOrder createOrder(PGconn* c, int days, bool apart, const char* note)
{
    const QStringList row = scalar(c,
                                   QStringLiteral(R"SQL(
with o as (
    select coalesce(max(id_ordem_compra_gado), 0) + 1 id from tulka_pec.ordem_compra_gado
), base as (
    select o.id, p.id_entidade, p.id_propriedade_rural, l.id_linha_producao, l.codigo_empresa
      from o,
           (select id_entidade, id_propriedade_rural from tulka_pec.propriedade_rural order by 2 limit 1) p,
           (select id_linha_producao, codigo_empresa from tulka_pcp.linha_producao
             where tipo_processo = 'M' and ativa = 1 order by 1 limit 1) l
), nova as (
    insert into tulka_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao, data_abate,
           situacao, id_entidade_proprietario, id_propriedade_rural, valor_total, observacao_recebimento)
    select id, codigo_empresa, id_linha_producao, current_date + %1, 'AP', id_entidade, id_propriedade_rural,
           10000, '%2' from base
    returning codigo_empresa, id_ordem_compra_gado
), itens as (
    insert into tulka_pec.item_ordem_compra_gado (id_ordem_compra_gado, id_especie_gado, quantidade)
    select n.id_ordem_compra_gado, e.id_especie_gado, 20
      from nova n, (select id_especie_gado from tulka_pec.especie_gado order by 1 limit 2) e
)
select n.codigo_empresa || ' ' || n.id_ordem_compra_gado || ' ' || coalesce(p.pesagem_recebimento::text, 'null')
  from nova n left join tulka_pec.parametros p on p.codigo_empresa = n.codigo_empresa)SQL")
                                       .arg(days)
                                       .arg(QString::fromUtf8(note)),
                                   OnError::Stop)
                                .split(' ');
    BenchOrder o{row.value(0).toInt(), row.value(1), row.value(2)};
    scalar(c, QStringLiteral("select set_config('tulka.empresa', '%1', false)").arg(o.empresa),
           OnError::Stop);
    scalar(
        c,
        QStringLiteral("update tulka_pec.parametros set pesagem_recebimento = %1 where codigo_empresa = %2")
            .arg(apart ? 1 : 0)
            .arg(o.empresa),
        OnError::Stop);
    return o;
}

// Removes what the benchmark stored and gives the company its setting back.
inline void dropOrder(PGconn* c, const BenchOrder& o)
{
    scalar(c,
           QStringLiteral(
               "delete from tulka_pec.item_recebimento_gado where id_recebimento_gado in "
               "(select id_recebimento_gado from tulka_pec.recebimento_gado where id_ordem_compra_gado = %1);"
               "delete from tulka_pec.recebimento_gado where id_ordem_compra_gado = %1;"
               "delete from tulka_pec.pesagem_gado where id_ordem_compra_gado = %1;"
               "delete from tulka_pec.item_ordem_compra_gado where id_ordem_compra_gado = %1;"
               "delete from tulka_pec.ordem_compra_gado where id_ordem_compra_gado = %1;"
               "update tulka_pec.parametros set pesagem_recebimento = %2 where codigo_empresa = %3")
               .arg(o.id, o.pesagemRecebimento)
               .arg(o.empresa),
           OnError::Stop);
}

// The board's order list row the detail opens on.
inline void openOrderRow(Query& ordens, const BenchOrder& o)
{
    ordens.setSql(
        QStringList{"SELECT C.id_ordem_compra_gado \"Número Ordem Compra\", 92 \"Distância Total\", "
                    "C.data_compra \"Data\", C.situacao \"Descrição Situação\"",
                    "  FROM tulka_pec.ordem_compra_gado C WHERE C.id_ordem_compra_gado = :ID"});
    ordens.paramByName(QStringLiteral("ID")).setValue(o.id.toDouble());
    ordens.open();
}

} // namespace tulka::bench
