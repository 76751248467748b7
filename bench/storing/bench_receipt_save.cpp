// Saving a new receipt: the receipt editor opened from the order detail's "Recebimento"
// tab on an order of a plant-sized history (trucks weighed apart, two species bought, the
// items of the receipt made automatically), "&Grava" clicked, and the time runs from the
// click to the detail's receipt grid and totals repainted with the new receipt. The bare
// figure writes the same rows with libpq (the receipt row and its items copied from the one
// the window saved, in one transaction) and reads the receipt list and totals back with the
// detail's own statements. With TULKA_BENCH_CLERK the windows run as that login, under the
// grants and the companies' row-level security, and the bare figure as CONNINFO's
// superuser, without them.
//
//   bench_receipt_save CONNINFO [rounds]
// The database must hold the schema, the demo data and db/generate-history's history.
#include "BenchOrder.h"
#include "BenchTable.h"
#include "DBGrid.h"
#include "Database.h"
#include "DetalheStatements.h"
#include "Field.h"
#include "ModalWindows.h"
#include "ScriptedMessages.h"
#include "SqlParams.h"
#include "TF_RecebimentoGado.h"
#include "TF_RecebimentoGadoDetalhe.h"
#include "TF_RecebimentoGadoDetalheRecebimento.h"
#include "widgets/TSpeedButton.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTabWidget>
#include <QTest>

using namespace tulka;
using namespace tulka::bench;

namespace {

void exec(PGconn* c, const QByteArray& sql, const std::vector<QByteArray>& values = {})
{
    std::vector<const char*> v;
    for (const QByteArray& x : values)
        v.push_back(x.constData());
    PGresult* r = PQexecParams(c, sql.constData(), int(v.size()), nullptr, v.data(), nullptr, nullptr, 0);
    if (PQresultStatus(r) != PGRES_COMMAND_OK && PQresultStatus(r) != PGRES_TUPLES_OK) {
        std::fprintf(stderr, "%s", PQresultErrorMessage(r));
        std::exit(1);
    }
    PQclear(r);
}

// A detail statement with its :ID_ORDEM_COMPRA as $1.
QByteArray positional(const QStringList& sql)
{
    return parseNamedParameters(sql.join('\n')).text.toUtf8();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    int rounds = 0;
    PGconn* conn = connectFromArguments(argc, argv, rounds);
    const BenchOrder order = createOrder(conn, 42, true, "bench receipt save");

    const QStringList plate =
        scalar(conn,
               QStringLiteral(
                   "select numero_placa || ' ' || uf_placa || ' ' || (select min(f.codigo_funcionario) from "
                   "tulka_rh.funcionario f join tulka_ven.entidade e on e.id_entidade = "
                   "f.id_entidade where e.ativa = 1) from tulka_fro.equipamento "
                   "where ativo_inativo = 'A' and carimbo_recepcao is not null "
                   "and numero_placa is not null and uf_placa is not null "
                   "order by codigo_equipamento limit 1"),
               OnError::Stop)
            .split(' ');
    if (plate.size() != 3) {
        std::fprintf(
            stderr,
            "bench_receipt_save: no active truck with its stamp or no active driver in this database\n");
        return 1;
    }

    PGconn* janela = windowsConnection(conn, argv[1]);
    const QByteArray comoQuem(PQuser(janela));
    scalar(janela, QStringLiteral("select set_config('tulka.empresa', '%1', false)").arg(order.empresa),
           OnError::Stop);
    Database db(QStringLiteral("Data_Base"));
    db.attachHandle(janela);
    test::ScriptedMessages messages;
    TF_RecebimentoGado board;
    Query ordens;
    openOrderRow(ordens, order);
    TF_RecebimentoGadoDetalhe& d = *board.detalhe();
    d.setOrdem(&ordens, order.empresa);
    d.show();
    d.PageControl1->setCurrentWidget(d.TabRecebimento);

    std::vector<double> ours;
    for (int i = 0; i < rounds + 2; ++i) {
        bool seen = false; // the modal watch calls again while the window is worked
        QString other;
        QElapsedTimer t;
        test::withModals(
            [&] { QTest::mouseClick(d.SpeedButton5, Qt::LeftButton); },
            [&](QWidget* w) {
                auto* editor = qobject_cast<TF_RecebimentoGadoDetalheRecebimento*>(w);
                if (!editor) {
                    other = w->metaObject()->className();
                    return;
                }
                if (seen)
                    return;
                seen = true;
                // The truck at the gate, as the clerk types it on "Transporte".
                editor->Q_Recebimento()->fieldByName(QStringLiteral("Placa"))->setValue(plate[0]);
                editor->Q_Recebimento()->fieldByName(QStringLiteral("UF Placa"))->setValue(plate[1]);
                editor->Q_Recebimento()->fieldByName(QStringLiteral("codigo_motorista"))->setValue(plate[2]);
                const QDateTime now =
                    editor->Q_Recebimento()->fieldByName(QStringLiteral("Data Emissão"))->asDateTime();
                editor->Q_Recebimento()
                    ->fieldByName(QStringLiteral("Data Embarque"))
                    ->setValue(now.addSecs(-4 * 3600));
                editor->Q_Recebimento()->fieldByName(QStringLiteral("Chegada"))->setValue(now.addSecs(-600));
                t.start();
                QTest::mouseClick(editor->B_Grava, Qt::LeftButton);
                if (editor->isVisible()) {
                    std::fprintf(stderr, "bench_receipt_save: the receipt was not saved: %s\n",
                                 qPrintable(messages.texts().join(QLatin1String(" / "))));
                    std::exit(1);
                }
            });
        d.DBGrid3->viewport()->repaint();
        const double ms = t.nsecsElapsed() / 1e6;
        if (!seen || d.Q_Recebimento->recordCount() != i + 1) {
            std::fprintf(stderr, "bench_receipt_save: round %d saved nothing (%s %s)\n", i, qPrintable(other),
                         qPrintable(messages.texts().join(QLatin1String(" / "))));
            return 1;
        }
        if (i >= 2)
            ours.push_back(ms);
    }
    d.close();
    db.detachHandle();
    finishWindowsConnection(conn, janela);

    // The same rows bare: a copy of the last receipt and its items, then the list and totals.
    const QByteArray id = order.id.toUtf8();
    const QByteArray list = positional(detalhe::recebimentoSql());
    const QByteArray totals = positional(detalhe::totalRecebimentoSql());
    std::vector<double> bare;
    for (int i = 0; i < rounds + 2; ++i) {
        QElapsedTimer t;
        t.start();
        exec(conn, "BEGIN");
        exec(conn, R"SQL(
with modelo as (
    select * from tulka_pec.recebimento_gado where id_ordem_compra_gado = $1
     order by id_recebimento_gado desc limit 1
), novo as (
    insert into tulka_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, conferente, data_emissao,
           id_entidade_proprietario, id_propriedade_rural, pecuarista_principal, observacao, id_pesagem_gado,
           tempo_viagem, meio_transporte, sequencial_transportadora, km_recebimento, km_negociado)
    select nextval('tulka_pec.sq_recebimento_gado'), id_ordem_compra_gado, conferente, data_emissao,
           id_entidade_proprietario, id_propriedade_rural, pecuarista_principal, observacao, id_pesagem_gado,
           tempo_viagem, meio_transporte, sequencial_transportadora, km_recebimento, km_negociado
      from modelo
    returning id_recebimento_gado
)
insert into tulka_pec.item_recebimento_gado (id_recebimento_gado, id_especie_gado, quantidade)
select novo.id_recebimento_gado, i.id_especie_gado, i.quantidade
  from novo, tulka_pec.item_recebimento_gado i
 where i.id_recebimento_gado = (select id_recebimento_gado from modelo))SQL",
             {id});
        exec(conn, "COMMIT");
        exec(conn, list, {id});
        exec(conn, totals, {id});
        if (i >= 2)
            bare.push_back(t.nsecsElapsed() / 1e6);
    }
    dropOrder(conn, order);
    PQfinish(conn);

    const double o = median(ours), b = median(bare);
    std::printf("saving a new receipt, median of %d rounds (items made automatically, list of up to %d "
                "receipts), the windows as %s\n",
                rounds, rounds + 2, comoQuem.constData());
    std::printf("  bare: rows written and committed, list and totals read   %8.2f ms\n", b);
    std::printf("  \"&Grava\" to the detail repainted with the receipt        %8.2f ms   ratio %.2f\n", o,
                o / b);
    tulka::bench::recordFigure("receipt save", o, b, "");
    return 0;
}
