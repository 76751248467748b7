// The technician's command run as plant staff run it: against a workstation's stored
// scale parameters in a fresh database, the scale simulator on a pseudo-terminal or a
// TCP port, and the failures a technician meets at a new workstation.

#include "ApoioTeste.h"
#include "TestDatabase.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <libpq-fe.h>
#include <vector>

using tulka::test::TestDatabase;
using tulka::teste::Simulador;

namespace {

// Stored by gravaEstacao and passed as --station by the tests, so both sides must use this one
// name.
const QString kEstacao = QStringLiteral("ESTACAO-TECNICO");

// How a scale model's frames are stored (the simulator's --help gives the same).
struct Modelo
{
    int idBalanca;
    int inicio;
    int fim;
    int posicaoEstab;
    int posicaoPeso;
    int tamanho;
    QString caracterEstab;
};

// The positions count from 1, after the start byte where there is one. They must agree with the
// frames the simulator sends, or the command reads the wrong characters.
Modelo modelo(const QString& nome)
{
    // Start STX (2), end CR (13). In "E012340000000" position 1 is the stability mark and the six
    // characters from position 2 are 012340.
    if (nome == QLatin1String("toledo"))
        return {1, 2, 13, 1, 2, 6, QStringLiteral("E")};
    // Start STX (2), end ETX (3). In " 012340E" the weight fills positions 1 to 7, leading space
    // included, and the mark follows at 8.
    if (nome == QLatin1String("lider"))
        return {2, 2, 3, 8, 1, 7, QStringLiteral("E")};
    // No start byte, end LF (10). In "ST,GS, 012340kg" the mark is the S at position 1 and the
    // weight takes the seven characters from position 7.
    return {3, 0, 10, 1, 7, 7, QStringLiteral("S")}; // "g": the generic interpreter
}

// Where the scale is, as stored for the workstation's scale item.
struct Ligacao
{
    // The default is a serial scale; the QVariants left unset reach the database as NULL.
    QString comunicacao = QStringLiteral("S");
    QVariant porta;
    QVariant ip;
    QVariant ipPorta;
    int detectar = 0;
};

// Runs one statement with text parameters. QFAIL marks the test as failed but returns only from
// this helper, so the calling function carries on with its next statement.
void executa(pg_conn* c, const char* sql, const QVariantList& valores = {})
{
    std::vector<QByteArray> textos;
    std::vector<const char*> ponteiros;
    for (const QVariant& v : valores)
        textos.push_back(v.isNull() ? QByteArray() : v.toString().toUtf8());
    // The pointers lead into textos, which must stay unchanged until the statement has run. A null
    // QVariant becomes a null pointer, which libpq sends as SQL NULL, distinct from an empty
    // string.
    for (std::size_t i = 0; i < textos.size(); ++i)
        ponteiros.push_back(valores[int(i)].isNull() ? nullptr : textos[i].constData());
    // No parameter types are given, so the server infers each one from the column it goes into.
    PGresult* r = PQexecParams(c, sql, int(ponteiros.size()), nullptr, ponteiros.data(), nullptr, nullptr, 0);
    // Copied before PQclear, which frees the text the result owns.
    const QByteArray erro = PQresultErrorMessage(r);
    const auto estado = PQresultStatus(r);
    PQclear(r);
    if (estado != PGRES_COMMAND_OK && estado != PGRES_TUPLES_OK)
        QFAIL(erro.constData());
}

// The workstation's scale, in the shape the demo plant stores it: the models, the
// workstation's row for company 1 and its default scale item.
void gravaEstacao(const TestDatabase& db, const QString& nomeModelo, const Ligacao& ligacao)
{
    // Rows go in from the general to the particular: company, scale models, workstation, scale
    // item. Each later row names the ids written before it.
    const Modelo m = modelo(nomeModelo);
    pg_conn* c = db.handle();
    executa(
        c, "INSERT INTO tulka_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'Frigorífico de teste')");
    // The ids 1, 2 and 3 are those that modelo() returns as idBalanca.
    executa(
        c,
        "INSERT INTO tulka_pcp.balanca (id_balanca, descricao, nome_modelo_balanca, rotina, "
        "forma_envio_peso) VALUES (1, 'Toledo 9091', 'TOLEDO', 'P', 0), (2, 'Líder 2000', 'LIDER', 'P', 0), "
        "(3, 'Indicador genérico', 'GENERICA', 'G', 0)");
    // The workstation's row carries the Toledo framing whichever model is tested. What varies with
    // the model is written to the item below.
    executa(
        c,
        "INSERT INTO tulka_pcp.parametro_balanca (id_parametro_balanca, estacao, codigo_empresa, balanca, "
        "armazena_buffer, bits_dados, bits_parada, bits_segundos, caracter_estab, caracter_zerada, "
        "controle_fluxo, fim_string, inicio_string, mascara_string_peso, numero_decimais, paridade, "
        "posicoes_estab, posicoes_peso, quantidade_verificacao_peso, sleep, tamanho_string, "
        "utiliza_estabilizacao_balanca, variacao_verificacao_peso, utiliza_estabilizacao_balancao, "
        "terminal_sem_porta_serial, usa_spool_impressao_etiqueta, utiliza_rfid, trocar_prod_balanca_zerada, "
        "terminal_dif) VALUES (1, $1, 1, 'TOLEDO', 0, 8, 1, 9600, 'E', 'Z', 'NENHUM', 13, 2, '#,##0', 0, "
        "'NENHUM', 1, 2, 3, 0, 6, 1, 10, 1, 0, 0, 0, 0, 0)",
        {kEstacao});
    // The only item, marked as default, so the command finds it without --item. The order of the
    // values must follow $1 to $12: fim is $3 and inicio $4, the reverse of their order in Modelo.
    executa(
        c,
        "INSERT INTO tulka_pcp.parametro_balanca_item (id_parametro_balanca_item, id_parametro_balanca, "
        "id_balanca, descricao, padrao, armazena_buffer, bits_dados, bits_parada, bits_segundos, "
        "caracter_estab, controle_fluxo, fim_string, inicio_string, mascara_string_peso, numero_decimais, "
        "paridade, porta, posicoes_estab, posicoes_peso, quantidade_verificacao_peso, sleep, tamanho_string, "
        "utiliza_estabilizacao_balanca, variacao_verificacao_peso, forma_envio_peso, "
        "comando_leitura_balanca, "
        "protocolo_captura_peso, comunicacao, detectar_porta_serial, ip, ip_porta, tamanho_buffer) VALUES "
        "(1, 1, $1, 'Balança rodoviária', 1, 0, 8, 1, 9600, $2, 'NENHUM', $3, $4, '#,##0', 0, 'NENHUM', $5, "
        "$6, $7, 3, 50, $8, 1, 10, 0, 0, 0, $9, $10, $11, $12, 0)",
        {m.idBalanca, m.caracterEstab, m.fim, m.inicio, ligacao.porta, m.posicaoEstab, m.posicaoPeso,
         m.tamanho, ligacao.comunicacao, ligacao.detectar, ligacao.ip, ligacao.ipPorta});
}

// codigo stays -1 for a run that crashed or was killed, a value none of the command's own exit
// statuses uses.
struct Resultado
{
    int codigo = -1;
    QString saida;
    QString erros;
};

} // namespace

// The tests start the built command as a separate process and judge it from outside, by exit
// status, both output streams and the database content. Each run gets its own TestDatabase, so a
// port stored by one test cannot reach another. The simulator must be running before the command
// starts.
class TesteTecnico : public QObject
{
    Q_OBJECT
    QTemporaryDir m_tmp;

    // COM1..COM20 lead to paths that do not exist unless given here, so no test
    // touches a real serial device of this machine.
    QString mapaSerial(const QHash<int, QString>& entradas) const
    {
        // Yields one string such as "COM1=...;COM2=...", the form TULKA_SERIAL_MAP takes. All
        // twenty names are listed because detection goes through COM1 to COM20, and a name left
        // out would fall back to its /dev/ttyS device.
        QStringList partes;
        for (int n = 1; n <= 20; ++n)
            partes << QStringLiteral("COM%1=%2")
                          .arg(n)
                          .arg(entradas.value(
                              n, m_tmp.filePath(QStringLiteral("sem-dispositivo-COM%1").arg(n))));
        return partes.join(u';');
    }

    // Runs the command to its end and collects what it left. mapa gives the COM numbers that lead
    // to a real path, for example {5, link} for a simulator on COM5.
    Resultado roda(const TestDatabase& db, const QStringList& argumentos,
                   const QHash<int, QString>& mapa = {})
    {
        // Starts from the surrounding environment and replaces the PG* values, so that the command
        // connects to the test database by default; a --dbname among the arguments still takes
        // precedence.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PGHOST"), TestDatabase::socketDir());
        env.insert(QStringLiteral("PGPORT"), TestDatabase::port());
        env.insert(QStringLiteral("PGDATABASE"), db.name());
        env.insert(QStringLiteral("PGUSER"), QStringLiteral("postgres"));
        env.insert(QStringLiteral("TULKA_SERIAL_MAP"), mapaSerial(mapa));
        env.insert(QStringLiteral("TMPDIR"), m_tmp.path());
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(TULKA_BALANCA_TECNICO), argumentos);
        Resultado r;
        // The limit lies well above the 30 seconds the reading tests allow the command. After
        // kill() a second wait is needed so that the exit status is known; it is then not
        // NormalExit and codigo becomes -1.
        if (!p.waitForFinished(60000)) {
            p.kill();
            p.waitForFinished();
        }
        r.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.saida = QString::fromUtf8(p.readAllStandardOutput());
        r.erros = QString::fromUtf8(p.readAllStandardError());
        return r;
    }

    // Attached to the checks so that a failure shows the whole run, not just the condition that
    // did not hold.
    static QString explica(const Resultado& r)
    {
        return QStringLiteral("exit %1\n--- stdout\n%2--- stderr\n%3").arg(r.codigo).arg(r.saida, r.erros);
    }

private slots:
    // If the temporary directory could not be made, failing here keeps Qt Test from running the
    // other tests, which build their paths in it.
    void initTestCase() { QVERIFY(m_tmp.isValid()); }

    // The stored parameters are printed and the simulator's settled weight comes
    // through, marked stable, beside the frame it came in.
    void leABalancaParametrizada_data()
    {
        // quadro is the frame as the command prints it, with control bytes written as names. It
        // carries the same 12340 that the simulator is told to send.
        QTest::addColumn<QString>("nomeModelo");
        QTest::addColumn<bool>("porRede");
        QTest::addColumn<QString>("modeloMostrado");
        QTest::addColumn<QString>("quadro");
        QTest::newRow("toledo on a serial port") << "toledo" << false << "\"TOLEDO\""
                                                 << "<STX>E012340000000<CR>";
        QTest::newRow("lider behind a network converter") << "lider" << true << "\"LIDER\""
                                                          << "<STX> 012340E<ETX>";
        QTest::newRow("generic indicator on a serial port") << "g" << false << "\"GENERICA\""
                                                            << "ST,GS, 012340kg<CR><LF>";
    }
    void leABalancaParametrizada()
    {
        QFETCH(QString, nomeModelo);
        QFETCH(bool, porRede);
        QFETCH(QString, modeloMostrado);
        QFETCH(QString, quadro);
        const QString link = m_tmp.filePath(QStringLiteral("balanca-") + nomeModelo);
        // TCP port 0 leaves the choice of a free port to the system; the number is asked for
        // afterwards through portaTcp(). On a pseudo-terminal the link gives the device a path
        // known in advance, which the COM map can name.
        Simulador sim(porRede
                          ? QStringList{"--model", nomeModelo, "--weight", "12340", "--tcp", "0"}
                          : QStringList{"--model", nomeModelo, "--weight", "12340", "--pty", "--link", link});
        QVERIFY2(sim.iniciado(), qPrintable(sim.saida()));
        TestDatabase db;
        Ligacao ligacao;
        if (porRede) {
            ligacao.comunicacao = QStringLiteral("I");
            ligacao.ip = QStringLiteral("127.0.0.1");
            ligacao.ipPorta = sim.portaTcp();
        } else {
            ligacao.porta = QStringLiteral("COM7");
        }
        gravaEstacao(db, nomeModelo, ligacao);

        // --count ends a good run after five readings; --seconds only bounds a run in which the
        // readings do not come. In the network case COM7 leads to a link that was not created, and
        // the scale is reached by address.
        const Resultado r = roda(
            db, {"--station", kEstacao, "--company", "1", "--count", "5", "--seconds", "30"}, {{7, link}});
        QVERIFY2(r.codigo == 0, qPrintable(explica(r)));
        QVERIFY2(r.saida.contains(QRegularExpression(QStringLiteral("Modelo da balança \\.+ ") +
                                                     QRegularExpression::escape(modeloMostrado))),
                 qPrintable(explica(r)));
        const QString onde =
            porRede ? QStringLiteral("127.0.0.1:%1").arg(sim.portaTcp()) : QStringLiteral("COM7 -> ") + link;
        QVERIFY2(r.saida.contains(onde), qPrintable(explica(r)));
        QVERIFY2(r.saida.contains(QRegularExpression(QStringLiteral("Velocidade \\.+ 9600 bps"))),
                 qPrintable(explica(r)));
        // Matches one whole line for a stable reading. The displayed weight may have any format,
        // but the number in parentheses and the frame must be exact. MultilineOption lets ^ and $
        // match at each line.
        const QRegularExpression estavel(
            QStringLiteral("^\\d\\d:\\d\\d:\\d\\d\\.\\d{3}  peso +\\S+  \\(12340\\)  "
                           "estável +quadro ") +
                QRegularExpression::escape(quadro) + u'$',
            QRegularExpression::MultilineOption);
        int leituras = 0;
        for (auto it = estavel.globalMatch(r.saida); it.hasNext(); it.next())
            ++leituras;
        // Of the five readings up to two may still be unstable, as the weight can need a few
        // frames to settle.
        QVERIFY2(leituras >= 3, qPrintable(explica(r)));
        QVERIFY2(r.saida.contains(QStringLiteral("5 leitura(s)")), qPrintable(explica(r)));
    }

    // Every workstation scale the demo plant stores reads stable weights, with no frame
    // refused, from the simulator speaking that model (the stored port replaced by the
    // simulator's, the framing as stored).
    void demoLeEstavel()
    {
        TestDatabase db;
        for (const char* arquivo : {"10_cadastros.sql", "30_balanca_integracao.sql"}) {
            QFile f(QStringLiteral(TULKA_DEMO_DIR "/") + QLatin1String(arquivo));
            QVERIFY2(f.open(QIODevice::ReadOnly), arquivo);
            db.exec(QString::fromUtf8(f.readAll()));
        }
        // scalar() returns a single value, so the stations are packed into one string: fields
        // joined by ';', stations by '|'. The condition on padrao sits in the join, not in a
        // WHERE, so a workstation without an item is kept, with its own model name and 'S' as
        // connection.
        const QStringList estacoes =
            db.scalar(
                  "SELECT string_agg(p.estacao || ';' || p.codigo_empresa || ';' || "
                  "coalesce(b.nome_modelo_balanca, p.balanca) || ';' || coalesce(i.comunicacao, 'S'), '|' "
                  "ORDER BY p.codigo_empresa) FROM tulka_pcp.parametro_balanca p "
                  "LEFT JOIN tulka_pcp.parametro_balanca_item i ON i.id_parametro_balanca = "
                  "p.id_parametro_balanca AND coalesce(i.padrao, 1) = 1 "
                  "LEFT JOIN tulka_pcp.balanca b ON b.id_balanca = i.id_balanca")
                .split(u'|');
        // Guards the loop against passing on no data: an empty result would split into one empty
        // string, not into an empty list.
        QVERIFY(estacoes.size() >= 2);
        for (const QString& e : estacoes) {
            const QStringList c = e.split(u';');
            const QString modeloBalanca = c[2].toLower();
            // The lower-case name is handed to the simulator as its model, so a demo station of
            // another kind must stop the test here.
            QVERIFY2(modeloBalanca == QLatin1String("toledo") || modeloBalanca == QLatin1String("lider"),
                     qPrintable(e));
            const bool porRede = c[3] == QLatin1String("I");
            QStringList argumentos{"--model", modeloBalanca, "--weight", "18450", "--rate", "20"};
            if (modeloBalanca == QLatin1String("toledo"))
                argumentos << "--check-byte";
            argumentos << (porRede ? QStringList{"--tcp", "0"} : QStringList{"--pty"});
            Simulador sim(argumentos);
            QVERIFY2(sim.iniciado(), qPrintable(sim.saida()));
            // The bench options replace only where the scale is. The framing still comes from the
            // demo rows, which is what this test is about.
            const QStringList onde =
                porRede ? QStringList{"--tcp", QStringLiteral("127.0.0.1:%1").arg(sim.portaTcp())}
                        : QStringList{"--port", sim.pty()};
            const Resultado r = roda(
                db,
                QStringList{"--station", c[0], "--company", c[1], "--count", "5", "--seconds", "30"} + onde);
            QVERIFY2(r.codigo == 0, qPrintable(e + u'\n' + explica(r)));
            // Stricter than the test above: all five readings must be stable, the first included.
            QVERIFY2(r.saida.contains(QStringLiteral("5 leitura(s), 5 estável(is)")), qPrintable(explica(r)));
            QVERIFY2(r.saida.contains(QStringLiteral("(18450)  estável")), qPrintable(explica(r)));
            QVERIFY2(r.saida.contains(QStringLiteral("; 0 quadro(s) danificado(s)")), qPrintable(explica(r)));
            // The comparison is case-sensitive, so it looks for the warnings about stored
            // parameters and not for the command's "Aviso:" lines about the connection.
            QVERIFY2(!r.saida.contains(QStringLiteral("AVISO")), qPrintable(explica(r)));
        }
    }

    // What the stored parameters ask of the generic interpreter and the windows never
    // switch on is shown as a warning.
    void avisaOQueAsJanelasNaoFazem_data()
    {
        // ajuste is the SET part of an UPDATE that changes one stored value; aviso is the text
        // that must follow "AVISO: ".
        QTest::addColumn<QString>("ajuste");
        QTest::addColumn<QString>("aviso");
        QTest::newRow("protocol 2") << "protocolo_captura_peso = 2"
                                    << "protocolo de captura do peso 2";
        QTest::newRow("sequence numbers") << "forma_envio_peso = 1"
                                          << "forma de envio do peso 1";
        QTest::newRow("buffer size") << "tamanho_buffer = 30"
                                     << "tamanho do buffer 30";
    }
    void avisaOQueAsJanelasNaoFazem()
    {
        QFETCH(QString, ajuste);
        QFETCH(QString, aviso);
        TestDatabase db;
        Ligacao ligacao;
        // COM9 leads to no device here, so the run cannot go on to read. The warnings are printed
        // before the port is opened, and the exit status is left unchecked.
        ligacao.porta = QStringLiteral("COM9");
        gravaEstacao(db, QStringLiteral("g"), ligacao);
        // Needs no WHERE, since gravaEstacao writes a single item.
        db.exec(QStringLiteral("UPDATE tulka_pcp.parametro_balanca_item SET %1").arg(ajuste));
        const Resultado r = roda(db, {"--station", kEstacao});
        QVERIFY2(r.saida.contains(QStringLiteral("AVISO: ") + aviso), qPrintable(explica(r)));
    }

    // Detection finds the scale on another COM name, has the server store that name
    // for the scale item, and reads on from there.
    void detectaEGravaAPorta()
    {
        const QString link = m_tmp.filePath(QStringLiteral("balanca-detectada"));
        Simulador sim({"--model", "toledo", "--weight", "8000", "--pty", "--link", link});
        QVERIFY2(sim.iniciado(), qPrintable(sim.saida()));
        TestDatabase db;
        Ligacao ligacao;
        // COM3 is stored but leads to no device, while the simulator's link sits behind COM5.
        // Detection therefore has to move to another name, and the new name has to be stored.
        ligacao.porta = QStringLiteral("COM3");
        gravaEstacao(db, QStringLiteral("toledo"), ligacao);

        const Resultado r =
            roda(db, {"--station", kEstacao, "--detect", "--count", "3", "--seconds", "30"}, {{5, link}});
        QVERIFY2(r.codigo == 0, qPrintable(explica(r)));
        QVERIFY2(r.saida.contains(QStringLiteral("Balança encontrada em COM5; porta gravada")),
                 qPrintable(explica(r)));
        // Asks the database itself, since the message alone would not prove that the row was
        // changed.
        QCOMPARE(
            db.scalar(
                "SELECT porta FROM tulka_pcp.parametro_balanca_item WHERE id_parametro_balanca_item = 1"),
            QStringLiteral("COM5"));
        QVERIFY2(r.saida.contains(QRegularExpression(QStringLiteral("\\(8000\\)  estável"))),
                 qPrintable(explica(r)));
    }

    // Each failure ends with its own status and a message that says what is wrong;
    // the stored parameters are left as they were.
    void falhasComMensagemClara_data()
    {
        // naSaida is text expected on stdout, left empty where the run fails before printing
        // anything useful. portaGravada is both the port stored beforehand and the one that must
        // still be there afterwards.
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("naSaida");
        QTest::addColumn<QString>("portaGravada");
        const QString com9 = QStringLiteral("COM9");
        QTest::newRow("unknown workstation")
            << QStringList{"--station", "ESTACAO-NOVA"} << 3
            << "nenhuma parametrização de balança para a estação \"ESTACAO-NOVA\" na empresa 1"
            << "Valores padrão" << com9;
        // The station is stored only for company 1, so the same name under company 2 counts as not
        // parametrized.
        QTest::newRow("workstation of another company")
            << QStringList{"--station", kEstacao, "--company", "2"} << 3 << "na empresa 2"
            << "Parametrizada" << com9;
        QTest::newRow("stored port without a device")
            << QStringList{"--station", kEstacao} << 4
            << "Porta de Comunicação parametrizada \"COM9\" não existe ou está indisponível."
            << "COM9 -> " << com9;
        QTest::newRow("bench port that does not exist")
            << QStringList{"--station", kEstacao, "--port", "/dev/nao-existe-tty"} << 4
            << "não foi possível abrir a porta serial /dev/nao-existe-tty"
            << "Teste de bancada" << com9;
        // PORTA_FECHADA is a marker that the test replaces with a real port number once it has
        // found one.
        QTest::newRow("converter that does not answer")
            << QStringList{"--station", kEstacao, "--tcp", "127.0.0.1:PORTA_FECHADA"} << 4
            << "não foi possível conectar à balança em 127.0.0.1:"
            << "Teste de bancada" << com9;
        // No COM name leads to a device, so detection has to go through the whole range; "testando
        // COM20" shows that it reached the last name.
        QTest::newRow("detection without a scale")
            << QStringList{"--station", kEstacao, "--detect"} << 4 << "Balança não localizada"
            << "testando COM20" << com9;
        QTest::newRow("database that does not exist")
            << QStringList{"--station", kEstacao, "--dbname", "nao_existe_tecnico"} << 2
            << "não foi possível conectar ao banco de dados" << QString() << com9;
        QTest::newRow("malformed converter address")
            << QStringList{"--station", kEstacao, "--tcp", "127.0.0.1"} << 1 << "--tcp espera HOST:PORTA"
            << QString() << com9;
        // The count is rejected before the database is opened, so the row needs no --station.
        QTest::newRow("negative count")
            << QStringList{"--count", "-2"} << 1 << "--count espera" << QString() << com9;
        // A stored device path is kept as typed; with nothing behind it the error names it.
        QTest::newRow("stored device path with no device")
            << QStringList{"--station", kEstacao} << 4 << "balanca"
            << "Porta serial" << m_tmp.filePath(QStringLiteral("balanca"));
    }

    void falhasComMensagemClara()
    {
        QFETCH(QStringList, argumentos);
        QFETCH(int, codigo);
        QFETCH(QString, mensagem);
        QFETCH(QString, naSaida);
        QFETCH(QString, portaGravada);
        // A port nothing listens on: taken free, then released.
        quint16 fechada = 0;
        {
            // The system picks a free port and the end of the block closes the server. Connecting
            // to that number afterwards should be refused quickly, not left waiting.
            QTcpServer s;
            QVERIFY(s.listen(QHostAddress::LocalHost));
            fechada = s.serverPort();
        }
        // Changes only the row that holds the marker; the other argument lists pass through as
        // they are.
        argumentos.replaceInStrings(QStringLiteral("PORTA_FECHADA"), QString::number(fechada));
        TestDatabase db;
        Ligacao ligacao;
        ligacao.porta = portaGravada;
        gravaEstacao(db, QStringLiteral("toledo"), ligacao);

        const Resultado r = roda(db, argumentos);
        QVERIFY2(r.codigo == codigo, qPrintable(explica(r)));
        QVERIFY2(r.erros.contains(mensagem), qPrintable(explica(r)));
        if (!naSaida.isEmpty())
            QVERIFY2(r.saida.contains(naSaida), qPrintable(explica(r)));
        // Failed runs, the failed detection among them, must leave the stored port untouched. The
        // table holds a single item, so the query needs no condition.
        QCOMPARE(db.scalar("SELECT porta FROM tulka_pcp.parametro_balanca_item"), portaGravada);
    }
};

// The include after this line brings in the meta-object code, needed because the class with
// Q_OBJECT is declared in a source file and not in a header.
TULKA_DATABASE_TEST_MAIN(TesteTecnico)
#include "tst_tecnico.moc"
