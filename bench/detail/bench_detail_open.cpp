// Opening an order's receiving detail (its weighings, receipts, invoices, their totals, the
// settlement check and the company parameters) for an order with 10 receipts and 10
// invoices over a plant-sized history: from a click on the board's "Detalhe" to the detail
// window painted, against the same statements run bare through libpq with text results in
// the same run.
//
//   bench_detail_open CONNINFO [rounds]
// The database must hold the schema, the demo data and db/generate-history's history.
#include "BenchSql.h"
#include "BenchTable.h"
#include "Database.h"
#include "DetalheStatements.h"
#include "Query.h"
#include "SqlParams.h"
#include "U_TULKA.h"

#include "TF_RecebimentoGado.h"
#include "TF_RecebimentoGadoDetalhe.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <libpq-fe.h>
#include <vector>

namespace {
// One statement of the bare run: its text in lines, joined with newlines before parsing, and its
// parameters by name. Values are doubles because each one here is an id or a code, sent later as a
// whole number.
struct Statement
{
    QStringList sql;
    QList<QPair<QString, double>> params;
};

// Ends the detail's modal run right after its first paint, noting when that paint was over.
class AfterFirstPaint : public QObject
{
public:
    // Keeps a reference to the caller's timer, not a copy, so the timer must outlive this object
    // and be started before the window is opened. Once installed, the filter sees the window's
    // events before the window does.
    AfterFirstPaint(QWidget* window, const QElapsedTimer& clock) : m_window(window), m_clock(clock)
    {
        window->installEventFilter(this);
    }
    // Stays at -1 until a paint has been timed; main takes a negative value to mean that the
    // window closed unpainted.
    double paintedMs = -1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && event->type() == QEvent::Paint) {
            // Taken off at the first paint, so that later paints cannot queue a second reading and
            // a second close.
            m_window->removeEventFilter(this);
            // Runs once this paint and its children's are over.
            QTimer::singleShot(0, m_window, [this] {
                // Read before close(), so closing the window is not in the figure. The window is
                // the timer's context object, which drops the call if the window is destroyed
                // first.
                paintedMs = m_clock.nsecsElapsed() / 1e6;
                m_window->close();
            });
        }
        // False passes the event on. Returning true for the paint would swallow it, and the window
        // would never be drawn.
        return false;
    }

private:
    QWidget* m_window;
    const QElapsedTimer& m_clock;
};
} // namespace

using tulka::bench::median;
using tulka::bench::scalar;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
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
    // An order of its own: 10 receipts of two species, 10 invoices with items, 10 weighings.
    const QString ordem = scalar(conn, R"SQL(
with o as (
    select coalesce(max(id_ordem_compra_gado), 0) + 1 id from tulka_pec.ordem_compra_gado
), base as (
    select o.id, p.id_entidade, p.id_propriedade_rural, l.id_linha_producao, l.codigo_empresa
      from o,
           (select id_entidade, id_propriedade_rural from tulka_pec.propriedade_rural order by 2 limit 1) p,
           (select id_linha_producao, codigo_empresa from tulka_pcp.linha_producao
             where tipo_processo = 'M' and ativa = 1 order by 1 limit 1) l
)
insert into tulka_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao, data_abate, situacao,
       id_entidade_proprietario, id_propriedade_rural, valor_total, observacao_recebimento)
select id, codigo_empresa, id_linha_producao, current_date + 40, 'AP', id_entidade, id_propriedade_rural, 10000,
       'bench detail' from base
returning id_ordem_compra_gado
)SQL");
    // A DO block takes no parameters, so the order's number is written into its text. Each pass
    // adds a weighing, a receipt with its items and an invoice whose items add up to its total:
    // for i = 3, gross 30003 less tare 12000 is net 18003, and two items of 1500 make the 3000 of
    // invoice 900003. The analyze after it lets the planner know the new rows.
    scalar(conn, qPrintable(QStringLiteral(R"SQL(
do $$
declare
    v_ordem numeric := %1; v_ent numeric; v_prop numeric; v_nat numeric; r numeric; n numeric; p numeric;
begin
    select id_entidade_proprietario, id_propriedade_rural into v_ent, v_prop
      from tulka_pec.ordem_compra_gado where id_ordem_compra_gado = v_ordem;
    select codigo_natureza_operacao into v_nat from tulka_mat.natureza_operacao order by 1 limit 1;
    for i in 1..10 loop
        p := nextval('tulka_pec.sq_pesagem_gado');
        insert into tulka_pec.pesagem_gado (id_pesagem_gado, id_ordem_compra_gado, peso_bruto, tara, peso_liquido,
               placa_caminhao) values (p, v_ordem, 30000 + i, 12000, 18000 + i, 'BEN' || lpad(i::text, 4, '0'));
        r := nextval('tulka_pec.sq_recebimento_gado');
        insert into tulka_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, id_entidade_proprietario,
               id_propriedade_rural, id_pesagem_gado, conferente, observacao)
        values (r, v_ordem, v_ent, v_prop, p, 'bench', repeat('observação ', 40));
        insert into tulka_pec.item_recebimento_gado (id_recebimento_gado, id_especie_gado, quantidade)
        select r, id_especie_gado, 10 + i from tulka_pec.especie_gado order by id_especie_gado limit 2;
        n := nextval('tulka_pec.sq_nota_fiscal_produtor');
        insert into tulka_pec.nota_fiscal_produtor (id_nota_fiscal_produtor, id_ordem_compra_gado, id_recebimento_gado,
               id_entidade, id_propriedade_rural, codigo_natureza_operacao, numero_nota_fiscal_produtor, valor_total,
               valor_icms, modelo_documento_fiscal, data_emissao)
        values (n, v_ordem, r, v_ent, v_prop, v_nat, 900000 + i, 1000 * i, 12 * i, 4, current_date);
        insert into tulka_pec.item_nota_fiscal_produtor (id_nota_fiscal_produtor, id_especie_gado, quantidade, valor)
        select n, id_especie_gado, 10 + i, 500 * i from tulka_pec.especie_gado order by id_especie_gado limit 2;
    end loop;
end $$;
analyze;
)SQL")
                                .arg(ordem)));
    const double id = ordem.toDouble();
    // Read back from the order, because the insert took whichever active line came first and that
    // line decides the company.
    const double empresa =
        scalar(conn, qPrintable(QStringLiteral("select codigo_empresa from tulka_pec.ordem_compra_gado "
                                               "where id_ordem_compra_gado = %1")
                                    .arg(ordem)))
            .toDouble();
    // Counted after the insert, so the ten new receipts are included.
    const QString receipts = scalar(conn, "select count(*) from tulka_pec.recebimento_gado");

    namespace d = tulka::detalhe;
    // The eight statements of the bare run, each of which must return a row set, since the loop
    // below accepts nothing but PGRES_TUPLES_OK. Parameter names are matched without regard to
    // case, so their spelling here need not follow the SQL's capitals.
    const QList<Statement> statements{
        {d::pesagemSql(), {{"Id_Ordem_Compra_Gado", id}, {"Id_Pesagem_Gado", 0}}},
        {d::recebimentoSql(), {{"ID_ORDEM_COMPRA", id}}},
        {d::notaFiscalSql(), {{"ID_ORDEM_COMPRA_GADO", id}}},
        {{"SELECT codigo_pais_empresa FROM tulka.config_tulka"}, {}},
        {d::totalNotaSql(), {{"ID_ORDEM_COMPRA_GADO", id}}},
        {d::totalRecebimentoSql(), {{"ID_ORDEM_COMPRA", id}}},
        {d::consultaAcertoSql(), {{"ID_ORDEM_COMPRA_GADO", id}}},
        {d::parametroSql(), {{"CODIGO_EMPRESA", empresa}}},
    };

    tulka::Database db(QStringLiteral("Data_Base"));
    db.attachHandle(conn);
    // The false makes the setting last for the whole session rather than one transaction. The bare
    // statements and the windows share this connection, so both run under it.
    scalar(conn, qPrintable(QStringLiteral("select set_config('tulka.empresa', '%1', false)").arg(empresa)));
    const double linha =
        scalar(conn, qPrintable(QStringLiteral("select id_linha_producao from tulka_pec.ordem_compra_gado "
                                               "where id_ordem_compra_gado = %1")
                                    .arg(ordem)))
            .toDouble();

    // The board on the order's line and day, the order the current row.
    tulka::TF_RecebimentoGado board;
    board.resize(1200, 700);
    board.vTelaRecebimentoNova = true; // skip the installation's configuration refusals
    board.show();
    QApplication::processEvents();
    // The combo box has to be filled by now, which is why the board is shown and its events
    // processed first. findData gives -1 when no entry carries this line.
    const int index = board.DBLookupComboBox1->findData(linha);
    if (index < 0) {
        std::fprintf(stderr, "bench_detail_open: the order's line is not on the board\n");
        return 1;
    }
    board.DBLookupComboBox1->setCurrentIndex(index);
    // The same 40 days as current_date + 40 in the insert. The server and this machine must agree
    // on today's date, or the list is for another day and the locate below does not find the
    // order.
    board.setDataAbate(QDate::currentDate().addDays(40));
    board.B_LocalizaClick();
    // Makes the new order the grid's current row, the one the click below is meant to open.
    if (!board.MainTable->locate(QStringLiteral("Número Ordem Compra"), id)) {
        std::fprintf(stderr, "bench_detail_open: order %s is not on the board\n", qPrintable(ordem));
        return 1;
    }

    std::vector<double> bare, layer;
    // Set back to 0 in every round, so the printed count is that of one round and not the sum of
    // them all.
    int rows = 0;
    for (int i = 0; i < rounds + 3; ++i) {
        QElapsedTimer t;
        t.start();
        rows = 0;
        for (const Statement& s : statements) {
            // Parsing the names and building the value texts happen inside the timed part, so the
            // bare figure includes them.
            const tulka::ParsedStatement p = tulka::parseNamedParameters(s.sql.join('\n'));
            std::vector<QByteArray> texts;
            // Follows the order of the parsed names, because the values are bound by position as
            // $1, $2 and so on. Each name needs exactly one match in params, otherwise the later
            // values would shift.
            for (const QString& n : p.names)
                for (const auto& [name, value] : s.params)
                    if (name.compare(n, Qt::CaseInsensitive) == 0)
                        texts.push_back(QByteArray::number(value, 'f', 0));
            // These pointers lead into texts, which must not change until the statement has run.
            std::vector<const char*> values;
            for (const QByteArray& v : texts)
                values.push_back(v.constData());
            PGresult* r = PQexecParams(conn, p.text.toUtf8().constData(), int(values.size()), nullptr,
                                       values.data(), nullptr, nullptr, 0);
            if (PQresultStatus(r) != PGRES_TUPLES_OK) {
                std::fprintf(stderr, "%s", PQresultErrorMessage(r));
                return 1;
            }
            rows += PQntuples(r);
            PQclear(r);
        }
        const double bareMs = t.nsecsElapsed() / 1e6;

        // The click, the window's statements, its grids filled and the first paint; the
        // board's own refresh once the detail is closed is not part of it.
        t.restart();
        // Made after the restart and before the click: the filter has to be in place when the
        // detail first paints. Each round needs a new one, since a filter removes itself after one
        // paint.
        AfterFirstPaint painted(board.detalhe(), t);
        // click() runs the handler at once and comes back after the detail's modal run, which the
        // filter ends. By then paintedMs is set, however long the closing and the board's own
        // refresh took.
        board.B_Altera->click();
        if (painted.paintedMs < 0) {
            std::fprintf(stderr, "bench_detail_open: the detail closed without being painted\n");
            return 1;
        }
        // The first three rounds only warm the caches and are not kept.
        if (i >= 3) {
            bare.push_back(bareMs);
            layer.push_back(painted.paintedMs);
        }
    }
    const double b = median(bare), l = median(layer);
    std::printf(
        "order detail open: order %s with 10 receipts and 10 invoices (%d rows), %s receipts in the history, "
        "%d rounds (medians)\n",
        qPrintable(ordem), rows, qPrintable(receipts), rounds);
    std::printf("  bare libpq, eight statements                    %8.2f ms\n", b);
    // The ratio compares a click with its window work to the bare statements: 23 ms against 20 ms
    // is 1.15 and still counts as met.
    std::printf(
        "  click on \"Detalhe\" to the detail painted        %8.2f ms   ratio %.3f (target <= 1.15): %s\n", l,
        l / b, l / b <= 1.15 ? "met" : "not met");
    tulka::bench::recordFigure("order detail, click to painted", l, b, "ratio <= 1.15");
    // The board goes first, while the layer still has its connection; then the layer lets go of it
    // and only then is it closed.
    board.close();
    db.detachHandle();
    PQfinish(conn);
    return 0;
}
