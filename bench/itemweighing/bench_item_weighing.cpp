// A receipt item weighed pen by pen while the scale simulator streams toledo frames on a
// pseudo-terminal, through the real weighing window (offscreen) over the given database:
//  - stored: from the moment the bytes of the first stable frame reach the serial port,
//    with "Confirma" waiting for it, to the weighing committed and the grid repainted with
//    it (target 50 ms);
//  - latency: how long input events posted to the window wait before they are handled
//    while the scale streams fast (target 16 ms, one frame of the screen).
// Each figure is printed with its ratio to the target.
//
//   bench_item_weighing CONNINFO [rounds]
// The database must hold the schema and the demo data (a history makes it plant-sized).
// The bench adds one receipt with one item to an order and removes them when it ends.
#include "ApoioTeste.h"
#include "BenchSql.h"
#include "BenchTable.h"
#include "DBGrid.h"
#include "Database.h"
#include "DatasetModel.h"
#include "PesagemAoVivo.h"
#include "Query.h"
#include "ScaleWiring.h"
#include "SerialDeviceMap.h"
#include "TF_RecebimentoGadoDetalhe.h"
#include "TF_RecebimentoGadoDetalheRecebimento.h"
#include "TF_RecebimentoGadoDetalheRecebimentoPesagem.h"
#include "widgets/TNumEdit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <libpq-fe.h>
#include <vector>

using namespace tulka;
using tulka::bench::scalar;

namespace {

double percentil(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

void espera(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
}

template <typename F> bool esperaAte(F condicao, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!condicao()) {
        if (t.elapsed() > ms)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

void imprime(const char* nome, const std::vector<double>& v, double alvo)
{
    const double mediana = percentil(v, 0.5), p95 = percentil(v, 0.95), maximo = percentil(v, 1);
    std::printf(
        "  %-9s median %7.2f ms  p95 %7.2f ms  max %7.2f ms   target %4.0f ms   ratio p95/target %.2f  "
        "(%zu samples)\n",
        nome, mediana, p95, maximo, alvo, p95 / alvo, v.size());
}

// Records when each posted input event is handled.
class Relogio : public QObject
{
public:
    QElapsedTimer base;
    std::vector<qint64> postados;
    std::vector<double> atrasos;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Shift) {
            const qint64 agora = base.nsecsElapsed();
            const size_t i = atrasos.size();
            if (i < postados.size())
                atrasos.push_back(double(agora - postados[i]) / 1e6);
            return true;
        }
        return false;
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s CONNINFO [rounds]\n", argv[0]);
        return 2;
    }
    const int rodadas = argc > 2 ? std::max(1, std::atoi(argv[2])) : 20;
    QTemporaryDir tmp;
    qputenv("TMPDIR", tmp.path().toLocal8Bit());
    PGconn* conn = PQconnectdb(argv[1]);
    if (PQstatus(conn) != CONNECTION_OK) {
        std::fprintf(stderr, "%s", PQerrorMessage(conn));
        return 1;
    }
    // A receipt of its own, with one item, on the newest order that has receipts and is still being
    // received (a received order's receipts are closed: they take no new receipt nor weighing).
    const QString ordem =
        scalar(conn, "select r.id_ordem_compra_gado from tulka_pec.recebimento_gado r "
                     "join tulka_pec.ordem_compra_gado o on o.id_ordem_compra_gado = r.id_ordem_compra_gado "
                     "where o.situacao <> 'RE' order by r.id_recebimento_gado desc limit 1");
    const QString empresa = scalar(
        conn,
        QString("select codigo_empresa from tulka_pec.ordem_compra_gado where id_ordem_compra_gado = %1")
            .arg(ordem.toLongLong()));
    if (ordem.isEmpty() || empresa.isEmpty()) {
        std::fprintf(stderr, "the database has no receipt to copy\n");
        return 1;
    }
    scalar(conn, QString("call pkg_tulka.set_empresa(%1)").arg(empresa.toInt()));
    const QString recebimento = scalar(
        conn,
        QString("insert into tulka_pec.recebimento_gado (id_ordem_compra_gado, id_entidade_proprietario, "
                "id_propriedade_rural, conferente, data_emissao) select id_ordem_compra_gado, "
                "id_entidade_proprietario, id_propriedade_rural, 'bench', localtimestamp(0) from "
                "tulka_pec.recebimento_gado where id_ordem_compra_gado = %1 order by id_recebimento_gado "
                "desc limit 1 returning id_recebimento_gado")
            .arg(ordem.toLongLong()));
    const QString item = scalar(
        conn, QString("insert into tulka_pec.item_recebimento_gado (id_recebimento_gado, id_especie_gado, "
                      "quantidade) select %1, min(id_especie_gado), 1 from tulka_pec.especie_gado returning "
                      "id_item_recebimento_gado")
                  .arg(recebimento.toLongLong()));
    const auto limpa = [&] {
        scalar(conn, "delete from tulka_pec.lote_abate_pesagem where id_item_recebimento_gado = " + item);
        scalar(conn, "delete from tulka_pec.lote_abate_curral where id_item_recebimento_gado = " + item);
        scalar(conn, "delete from tulka_pec.item_recebimento_gado where id_item_recebimento_gado = " + item);
        scalar(conn, "delete from tulka_pec.recebimento_gado where id_recebimento_gado = " + recebimento);
    };
    const QString historia = scalar(conn, "select count(*) from tulka_pec.lote_abate_pesagem");
    int saida = 0;
    {
        Database db(QStringLiteral("Data_Base"));
        db.attachHandle(conn);
        installScaleServices();
        teste::mapeiaComsInexistentes(tmp.path());

        // The scale settles for 700 ms of every second.
        teste::Simulador simulador({"--weight", "5000", "--motion-ms", "300", "--cycle-ms", "1000", "--noise",
                                    "40", "--rate", "50", "--pty"});
        if (!simulador.iniciado()) {
            std::fprintf(stderr, "the scale simulator did not start\n");
            limpa();
            return 1;
        }
        SerialDeviceMap::instance().set(QStringLiteral("COM1"), simulador.pty());
        TParametrizacaoPeriferico p = teste::parametrosDoModelo(QStringLiteral("toledo"));
        p.balancaComunicacao = QStringLiteral("S");
        p.TamanhoQuadro = 15;
        p.MascaraStringPeso = QStringLiteral("#,##0");

        Query ordens;
        ordens.setSql(QStringList{
            "SELECT id_ordem_compra_gado \"Número Ordem Compra\" FROM tulka_pec.ordem_compra_gado",
            " WHERE id_ordem_compra_gado = :ID"});
        ordens.paramByName("ID").setValue(ordem.toDouble());
        ordens.open();
        auto detalhe = std::make_unique<TF_RecebimentoGadoDetalhe>();
        detalhe->setOrdem(&ordens, empresa.toInt());
        detalhe->Q_Recebimento->locate("Número Recebimento", recebimento.toDouble());
        auto editor = std::make_unique<TF_RecebimentoGadoDetalheRecebimento>(detalhe.get());
        editor->Q_Item->paramByName("ID_RECEBIMENTO_GADO").setValue(recebimento.toDouble());
        editor->Q_Item->open();
        editor->Q_Item->edit();
        auto janela = std::make_unique<TF_RecebimentoGadoDetalheRecebimentoPesagem>(editor.get());
        janela->parametroPeriferico = p;
        janela->prazoPesoMs = 5000;
        janela->MainTable = editor->Q_Item;
        janela->show();
        janela->NumEditLocal->setValue(7);
        janela->NumEditQuantidade->setValue(1);
        PesagemAoVivo* balanca = janela->balanca();
        if (!esperaAte([&] { return balanca->ultimaLeitura().has_value(); }, 5000)) {
            std::fprintf(stderr, "no reading from the scale\n");
            saida = 1;
        }

        // Stored: "Confirma" is pressed while the scale moves and waits for the next stable frame.
        QElapsedTimer relogio;
        relogio.start();
        qint64 chegada = 0, estavel = 0;
        bool aguardando = false;
        QObject::connect(&balanca->portaSerial(), &QIODevice::readyRead,
                         [&] { chegada = relogio.nsecsElapsed(); });
        QObject::connect(balanca, &PesagemAoVivo::leitura, [&](const LeituraPeso& l) {
            if (aguardando && l.estavel && estavel == 0)
                estavel = chegada;
        });
        std::vector<double> gravacoes;
        for (int r = 0; r < rodadas && saida == 0; ++r) {
            if (!esperaAte([&] { return balanca->ultimaLeitura() && !balanca->ultimaLeitura()->estavel; },
                           3000))
                break;
            const int antes = janela->DBG_Pesagem->datasetModel()->rowCount();
            estavel = 0;
            aguardando = true;
            janela->b_confirma->click();
            aguardando = false;
            janela->DBG_Pesagem->viewport()->repaint();
            const qint64 fim = relogio.nsecsElapsed();
            if (janela->DBG_Pesagem->datasetModel()->rowCount() != antes + 1 || estavel == 0) {
                std::fprintf(stderr, "round %d: the weighing was not stored\n", r);
                saida = 1;
                break;
            }
            gravacoes.push_back(double(fim - estavel) / 1e6);
            espera(50);
        }

        // Latency: key events posted every 4 ms for 3 s while the scale streams.
        Relogio latencia;
        latencia.base.start();
        janela->NumEditQuantidade->installEventFilter(&latencia);
        QTimer posta;
        posta.setInterval(4);
        QObject::connect(&posta, &QTimer::timeout, [&] {
            latencia.postados.push_back(latencia.base.nsecsElapsed());
            QApplication::postEvent(janela->NumEditQuantidade,
                                    new QKeyEvent(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier));
        });
        posta.start();
        espera(3000);
        posta.stop();
        espera(100);

        std::printf(
            "item weighing by pen: scale simulator streaming toledo frames at 50/s on a pty, %s weighings "
            "in the history\n",
            historia.toUtf8().constData());
        imprime("stored", gravacoes, 50);
        imprime("latency", latencia.atrasos, 16);
        tulka::bench::recordFigure("item weighing stored from a stable frame", percentil(gravacoes, 0.5), 0,
                                   "<= 50 ms");
        tulka::bench::recordFigure("item weighing window, event latency while the scale streams",
                                   percentil(latencia.atrasos, 0.5), 0, "<= 16 ms");
        editor->Q_Item->cancel();
        janela.reset();
        editor.reset();
        detalhe.reset();
    }
    limpa();
    PQfinish(conn);
    return saida;
}
