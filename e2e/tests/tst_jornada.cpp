// One truck of the demo plant from the board to closed receipts, through the real windows:
// the scale simulator on a pseudo-terminal, the local integration endpoint, a login
// proven against the cluster. The same journey behind a connection pooler, and with one
// fault per step: the database session dropped, the scale lost, the endpoint down.
#include "DBGrid.h"
#include "Database.h"
#include "IntegrationEndpoint.h"
#include "Jornada.h"
#include "PdfText.h"
#include "PlantaJornada.h"
#include "Query.h"
#include "ReceivingFixture.h"
#include "ReceivingIntegrations.h"
#include "ScaleWiring.h"
#include "ScriptedMessages.h"
#include "SessionPooler.h"
#include "TF_RecebimentoGado.h"
#include "TestDatabase.h"

#include <QApplication>
#include <QBrush>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <libpq-fe.h>

using namespace tulka;
using tulka::endpoint::IntegrationEndpoint;
using tulka::test::ScriptedMessages;
using tulka::test::TestDatabase;

namespace {

QByteArray conteudo(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The board as the user reads it: its totals, and whether the order's row shows received.
struct Quadro
{
    int recebido = 0, diferenca = 0;
    QColor corOrdem;
};

Quadro leQuadro(double ordem)
{
    Quadro q;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* b = qobject_cast<TF_RecebimentoGado*>(w);
        if (!b || !b->isVisible())
            continue;
        q.recebido = b->LB_GeralRecebido->text().remove(u'.').toInt();
        q.diferenca = b->LB_DiferencaTotal->text().remove(u'.').toInt();
        if (b->MainTable->locate(QStringLiteral("Número Ordem Compra"), ordem)) {
            QAbstractItemModel* m = b->DBGrid1->model();
            q.corOrdem =
                m->data(m->index(b->MainTable->currentRow(), 1), Qt::ForegroundRole).value<QBrush>().color();
        }
    }
    return q;
}

} // namespace

class TestJornada : public QObject, tulka::test::ReceivingFixture
{
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_login, m_senha = QStringLiteral("senha.da.jornada-7");
    std::unique_ptr<IntegrationEndpoint> endpoint;
    quint16 m_portaEndpoint = 0;
    QString m_senhaEndpoint = QStringLiteral("segredo-do-endpoint");

    QString impressora() const { return m_dir.filePath(QStringLiteral("impressora.prn")); }
    void ligaEndpoint()
    {
        endpoint = std::make_unique<IntegrationEndpoint>();
        QVERIFY(endpoint->listen(m_portaEndpoint));
        m_portaEndpoint = endpoint->port();
        endpoint->setCredentials(QStringLiteral("tulka"), m_senhaEndpoint);
    }
    int conta(const QString& sql)
    {
        return tdb->scalar(QStringLiteral("SELECT count(*) FROM ") + sql).toInt();
    }
    e2e::DadosJornada dados()
    {
        e2e::DadosJornada d;
        d.portaBalanca = m_dir.filePath(QStringLiteral("balanca"));
        d.usuarioLogin = m_login;
        d.senhaLogin = m_senha;
        d.saida = QDir(m_dir.filePath(QStringLiteral("tickets")));
        return d;
    }
    // Everything one truck leaves behind once its receipts are closed (again).
    void confereFinal(const e2e::Jornada& j)
    {
        // The weighing window keeps its plate mask's space in the stored plate ("ABC 1D23").
        QCOMPARE(
            tdb->scalar("SELECT string_agg(concat_ws('|', peso_bruto::int, tara::int, peso_liquido::int, "
                        "replace(placa_caminhao, ' ', '')), ',') FROM tulka_pec.pesagem_gado "
                        "WHERE id_ordem_compra_gado = 1001"),
            QString("34120|15870|18250|ABC1D23"));
        QCOMPARE(
            tdb->scalar(
                "SELECT string_agg(concat_ws('|', r.placa_caminhao, r.sequencial_transportadora, "
                "r.codigo_motorista, r.id_pesagem_gado IS NOT NULL, r.data_fechamento IS NOT NULL), ',') "
                "FROM tulka_pec.recebimento_gado r WHERE r.id_ordem_compra_gado = 1001"),
            QString("ABC1D23|1|4|t|t"));
        QCOMPARE(tdb->scalar(
                     "SELECT string_agg(i.id_especie_gado || 'x' || i.quantidade || '@' || c.numero_curral "
                     "|| ':' || c.quantidade, ',' ORDER BY i.id_especie_gado) "
                     "FROM tulka_pec.item_recebimento_gado i JOIN tulka_pec.recebimento_gado r "
                     "USING (id_recebimento_gado) JOIN tulka_pec.lote_abate_curral c "
                     "ON c.id_item_recebimento_gado = i.id_item_recebimento_gado "
                     "WHERE r.id_ordem_compra_gado = 1001"),
                 QString("1x18@11:18,2x12@12:12"));
        QCOMPARE(tdb->scalar("SELECT concat_ws('|', n.numero_nota_fiscal_produtor, n.especie, "
                             "length(n.chave_acesso), n.valor_total, (SELECT sum(quantidade) FROM "
                             "tulka_pec.item_nota_fiscal_produtor i WHERE i.id_nota_fiscal_produtor = "
                             "n.id_nota_fiscal_produtor)) FROM tulka_pec.nota_fiscal_produtor n "
                             "WHERE n.id_ordem_compra_gado = 1001"),
                 QString("4455|NFe|44|168000.00|30"));
        QCOMPARE(
            tdb->scalar("SELECT situacao FROM tulka_pec.ordem_compra_gado WHERE id_ordem_compra_gado = 1001"),
            QString("RE"));
        // What the outside systems heard, in order: closed, reopened, closed again.
        QStringList ouvido;
        for (const auto& r : endpoint->received()) {
            QVERIFY2(r.authorized, qPrintable(r.path));
            ouvido << QString::fromLatin1(r.method) + u' ' + r.path;
        }
        QVERIFY2(ouvido.size() >= 6, qPrintable(ouvido.join('\n')));
        QVERIFY2(ouvido.filter("recebimento-animais").size() == 3, qPrintable(ouvido.join('\n')));
        QVERIFY2(ouvido.filter("/recebimento").size() >= 3, qPrintable(ouvido.join('\n')));
        QVERIFY(
            conta("tulka_mat.integracao_log WHERE chave IN ('1001', '551001') AND situacao = 'Executada'") >=
            3);
        // The tickets: the printer's bytes are the exported ones; the PDF reads the weights.
        const QStringList tickets = j.tickets();
        QCOMPARE(tickets.size(), 2);
        QCOMPARE(conteudo(impressora()), conteudo(tickets.at(1)));
        const QString pdf = test::pdfText(tickets.at(0));
        for (const char* t : {"Peso Bruto", "34.120,00", "15.870,00", "18.250,00", "ABC 1D23"})
            QVERIFY2(pdf.contains(QLatin1String(t)), qPrintable(pdf));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_login = QStringLiteral("jornada_%1").arg(QCoreApplication::applicationPid());
        TestDatabase admin;
        admin.exec(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2'").arg(m_login, m_senha));
        qputenv("ClientName", "DEMO-ESTACAO");
        QFile conf(m_dir.filePath(QStringLiteral("recebimento.conf")));
        QVERIFY(conf.open(QIODevice::WriteOnly));
        conf.write(QStringLiteral("[ticket]\ndevice=%1\n[integracao]\nconnect_timeout=3\nread_timeout=10\n")
                       .arg(impressora())
                       .toUtf8());
        conf.close();
        qputenv("TULKA_SETTINGS", conf.fileName().toUtf8());
        installScaleServices();
        installReceivingIntegrations();
    }
    void cleanupTestCase()
    {
        if (m_login.isEmpty()) // the case never got as far as making its login
            return;
        TestDatabase admin;
        admin.exec(QStringLiteral("DROP ROLE IF EXISTS %1").arg(m_login));
    }
    void init()
    {
        abrePlanta(sqlDaPasta(QStringLiteral(TULKA_DEMO_SQL_DIR)));
        // The windows run as the demo's clerk (company 1 only, not a superuser); the plant is
        // prepared on the administrator's connection.
        conectaModulo(tdb->connect(QStringLiteral("conferente")));
        db->captureSession();
        m_portaEndpoint = 0;
        ligaEndpoint();
        e2e::PlantaJornada planta;
        planta.portaBalanca = dados().portaBalanca;
        planta.urlIntegracao = QStringLiteral("http://127.0.0.1:%1").arg(m_portaEndpoint);
        planta.usuarioIntegracao = QStringLiteral("tulka");
        planta.senhaIntegracao = m_senhaEndpoint;
        Database admin(QStringLiteral("Jornada_Admin"));
        admin.attachHandle(tdb->handle());
        e2e::preparaPlanta(admin, planta);
        admin.detachHandle();
        QFile::remove(impressora());
    }
    void cleanup()
    {
        endpoint.reset();
        fechaPlanta();
    }

    void umCaminhaoDoQuadroAoFechamento()
    {
        e2e::Jornada j(dados(), *messages);
        QStringList passos;
        Quadro antes, depois;
        j.aposPasso = [&](const QString& passo) {
            passos << passo;
            if (passo == QLatin1String("quadro"))
                antes = leQuadro(1001);
            if (passo == QLatin1String("quadro-final"))
                depois = leQuadro(1001);
        };
        const QStringList problemas = j.percorre();
        QVERIFY2(problemas.isEmpty(), qPrintable(problemas.join('\n') + "\n" + passos.join(' ')));
        QCOMPARE(passos.first(), QString("quadro"));
        QCOMPARE(passos.last(), QString("quadro-final"));
        QVERIFY(passos.contains("item-2-curral"));
        confereFinal(j);
        // The board counts the truck's thirty heads as received and shows the order so.
        QCOMPARE(depois.recebido - antes.recebido, 30);
        QCOMPARE(antes.diferenca - depois.diferenca, 30);
        QCOMPARE(depois.corOrdem, QColor(Qt::blue));
        QVERIFY(antes.corOrdem != QColor(Qt::blue));
    }

    // The same truck with the workstation behind a pooler in session mode (PgBouncer): the
    // board, the login proof (a password the pooler checks against the server's), the
    // receipt, the invoice, and the closing with its log written on a second connection, all
    // through it.
    void umCaminhaoPeloPooler()
    {
        test::SessionPooler pooler;
        db->detachHandle();
        PQfinish(sessao);
        sessao = PQconnectdb(QStringLiteral("host=%1 port=%2 dbname=%3 user=postgres")
                                 .arg(pooler.socketDir(), pooler.port(), tdb->name())
                                 .toUtf8()
                                 .constData());
        QCOMPARE(PQstatus(sessao), CONNECTION_OK);
        db->setParams(
            {"HOST=" + pooler.socketDir(), "PORT=" + pooler.port(), "DATABASE NAME=" + tdb->name()});
        db->attachHandle(sessao);
        db->exec(QStringLiteral("CALL pkg_tulka.set_empresa(1)"));
        db->captureSession();
        e2e::Jornada j(dados(), *messages);
        const QStringList problemas = j.percorre();
        QVERIFY2(problemas.isEmpty(), qPrintable(problemas.join('\n')));
        confereFinal(j);
        QVERIFY2(db->preparedCount() > 0, "the lists run as prepared statements of the session");
        db->detachHandle();
        PQfinish(sessao);
        sessao = nullptr;
    }

    // A fault at a step's decisive moment: a clear message, the step's rows as they were
    // before it, and the same step done again finishes the journey.
    void umaFalhaNoCaminho_data()
    {
        QTest::addColumn<QString>("passo");
        QTest::addColumn<QString>("falha");
        QTest::addColumn<QString>("linhas"); // what the step writes, unchanged while the fault lasts
        // Rows of order 1001 as JSON, from these tables (joined to the receipt or invoice).
        auto linhas = [](const QStringList& consultas) {
            QStringList partes;
            for (const QString& c : consultas)
                partes << "(SELECT json_agg(x) FROM (" + c + ") x)";
            return "SELECT json_build_array(" + partes.join(", ") + ")::text";
        };
        const QString pesagens =
            linhas({"SELECT * FROM tulka_pec.pesagem_gado WHERE id_ordem_compra_gado = 1001"});
        const QString recebimentos = linhas(
            {"SELECT * FROM tulka_pec.recebimento_gado WHERE id_ordem_compra_gado = 1001",
             "SELECT c.* FROM tulka_pec.lote_abate_curral c JOIN tulka_pec.item_recebimento_gado i USING "
             "(id_item_recebimento_gado) JOIN tulka_pec.recebimento_gado r USING (id_recebimento_gado) WHERE "
             "r.id_ordem_compra_gado = 1001"});
        const QString notas =
            linhas({"SELECT * FROM tulka_pec.nota_fiscal_produtor WHERE id_ordem_compra_gado = 1001",
                    "SELECT i.* FROM tulka_pec.item_nota_fiscal_produtor i JOIN "
                    "tulka_pec.nota_fiscal_produtor n USING "
                    "(id_nota_fiscal_produtor) WHERE n.id_ordem_compra_gado = 1001"});
        const QString fechamento =
            linhas({"SELECT * FROM tulka_pec.recebimento_gado WHERE id_ordem_compra_gado = 1001",
                    "SELECT situacao FROM tulka_pec.ordem_compra_gado WHERE id_ordem_compra_gado = 1001"});
        // clang-format off
        QTest::newRow("session dropped at the gross weighing") << "pesagem-bruto" << "banco" << pesagens;
        QTest::newRow("scale lost at the gross weighing")      << "pesagem-bruto" << "balanca" << pesagens;
        QTest::newRow("session dropped at the receipt")        << "recebimento" << "banco" << recebimentos;
        QTest::newRow("session dropped at the invoice")        << "nota-fiscal" << "banco" << notas;
        QTest::newRow("endpoint down at the closing")          << "fechamento" << "endpoint" << fechamento;
        // clang-format on
    }
    void umaFalhaNoCaminho()
    {
        QFETCH(QString, passo);
        QFETCH(QString, falha);
        QFETCH(QString, linhas);
        e2e::Jornada j(dados(), *messages);
        int injetadas = 0;
        QString antes, durante;
        j.injetaFalha = [&](const QString& p) {
            if (p != passo || injetadas > 0)
                return false;
            ++injetadas;
            antes = tdb->scalar(linhas);
            if (falha == "banco") {
                // The session dropped and the server away until it is back.
                tdb->refuseNewConnections();
                tdb->killConnection(sessao);
            } else if (falha == "balanca") {
                j.desligaBalanca();
            } else {
                endpoint.reset();
            }
            return true;
        };
        j.reparaFalha = [&](const QString&) {
            durante = tdb->scalar(linhas);
            if (falha == "banco")
                tdb->exec(QStringLiteral("ALTER DATABASE %1 WITH ALLOW_CONNECTIONS true").arg(tdb->name()));
            else if (falha == "balanca")
                j.ligaBalanca(34120);
            else
                ligaEndpoint();
        };
        const QStringList problemas = j.percorre();
        QVERIFY2(problemas.isEmpty(), qPrintable(problemas.join('\n')));
        QCOMPARE(injetadas, 1);
        QCOMPARE(durante, antes);
        QCOMPARE(j.mensagensDeFalha().size(), 1);
        qInfo().noquote() << j.mensagensDeFalha().first();
        confereFinal(j);
    }
};

TULKA_DATABASE_TEST_MAIN(TestJornada)
#include "tst_jornada.moc"
