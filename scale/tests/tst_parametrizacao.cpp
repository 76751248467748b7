// Loading the workstation's scale parameters from a result row, and the text helpers.

#include "ParametrizacaoPeriferico.h"
#include "TextoRotinas.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace tulka;

// The parity and flow enums travel through addColumn() and QFETCH in textosDeParidadeEFluxo(),
// which need both types known to the Qt metatype system.
Q_DECLARE_METATYPE(TParidadePeriferico)
Q_DECLARE_METATYPE(TControleFluxo)

namespace {

// The record's fields the tables below look at, by name.
QVariant campo(const TParametrizacaoPeriferico& p, const QString& nome)
{
    // Maps a field name to a function that reads it, so the rows of colunas_data() can name the
    // field they check. The functions capture the record by reference, which is sound because the
    // table does not outlive this call. A field used in a new row needs an entry here as well.
    const QHash<QString, std::function<QVariant()>> campos = {
        {"Parametrizado",
         [&] {
             return QVariant(p.Parametrizado);
         }},
        {"ArmazenaBuffer",
         [&] {
             return QVariant(p.ArmazenaBuffer);
         }},
        {"Balanca",
         [&] {
             return QVariant(p.Balanca);
         }},
        {"TipoRotinaBalanca",
         [&] {
             return QVariant(p.TipoRotinaBalanca);
         }},
        {"PortaComunicacao",
         [&] {
             return QVariant(p.PortaComunicacao);
         }},
        {"TempoEspera",
         [&] {
             return QVariant(p.TempoEspera);
         }},
        {"CaracterEstab",
         [&] {
             return QVariant(p.CaracterEstab);
         }},
        {"TamanhoBuffer",
         [&] {
             return QVariant(p.TamanhoBuffer);
         }},
        {"VariacaoVerificacaoPeso",
         [&] {
             return QVariant(p.VariacaoVerificacaoPeso);
         }},
        {"BitsParada",
         [&] {
             return QVariant(p.BitsParada);
         }},
        {"FormaEnvioPeso",
         [&] {
             return QVariant(p.FormaEnvioPeso);
         }},
        {"portaTcp",
         [&] {
             // Converted to int so that it compares with the plain int in the expected column.
             return QVariant(int(p.portaTcp()));
         }},
        {"UsaSpoolImpressaoEtiqueta",
         [&] {
             return QVariant(p.UsaSpoolImpressaoEtiqueta);
         }},
        {"EquipClasBitsParada",
         [&] {
             return QVariant(p.EquipClasBitsParada);
         }},
        {"PosicaoInicialToucinho",
         [&] {
             return QVariant(int(p.PosicaoInicialToucinho));
         }},
        {"id_parametro_balanca_item",
         [&] {
             return p.id_parametro_balanca_item;
         }},
    };
    // An unknown name gives an invalid QVariant, which colunas() reports as a missing table entry
    // and not as a wrong value.
    return campos.value(nome, [] { return QVariant(); })();
}

} // namespace

// Follows the parameters from the SQL statement, through the row it returns, to the filled record.
// Most tests skip the database and hand parametrizacaoDaLinha() a map of column names to values.
// consulta() then ties the two ends together by checking that the columns read are also selected.
// The padding and check digit helpers of the text routines are tested at the end.
class TesteParametrizacao : public QObject
{
    Q_OBJECT
private slots:
    void semLinhaValemOsPadroes()
    {
        // A missing row and a row without columns must give the same result, so both pass through
        // the same checks.
        for (const auto& semLinha :
             {std::optional<QVariantMap>(), std::optional<QVariantMap>(QVariantMap())}) {
            const TParametrizacaoPeriferico p = parametrizacaoDaLinha(semLinha);
            QVERIFY(!p.Parametrizado);
            // Both stability modes are 1 when no row was found, but 0 when a row exists with Null
            // in those columns, as linhaComColunasNulas() checks. The two cases must not be
            // merged.
            QCOMPARE(p.UtilizaEstabilizacaoBalanca, 1);
            QCOMPARE(p.UtilizaEstabilizacaoBalancao, 1);
            QVERIFY(p.Balanca.isEmpty() && p.TipoRotinaBalanca.isEmpty() && p.PortaComunicacao.isEmpty());
            QCOMPARE(p.TempoEspera, 0);
            QCOMPARE(p.TamanhoString, 0);
            QCOMPARE(p.CaracterInicio, 0);
            QCOMPARE(p.BitsSegundos, 0);
            QCOMPARE(p.BitsParada, 0.0);
            // No parity is the default without a row. An empty parity text in a found row gives
            // ppEspaco instead.
            QCOMPARE(p.Paridade, TParidadePeriferico::ppNenhum);
            QCOMPARE(p.ControleFluxo, TControleFluxo::cfNenhum);
            // A null QVariant also converts to 0, so this accepts an unset key as well as a key of
            // 0.
            QCOMPARE(p.id_parametro_balanca_item.toDouble(), 0.0);
        }
    }

    // A found row whose columns are all Null: zeros, including both stability modes,
    // the generic routine, and space parity for the empty parity text.
    void linhaComColunasNulas()
    {
        // One column is enough to make the map count as a found row. The other columns are absent,
        // which has to act like Null.
        const TParametrizacaoPeriferico p = parametrizacaoDaLinha(QVariantMap{{"ID_PARAMETRO_BALANCA", 7}});
        QVERIFY(p.Parametrizado);
        QCOMPARE(p.UtilizaEstabilizacaoBalanca, 0);
        QCOMPARE(p.UtilizaEstabilizacaoBalancao, 0);
        QCOMPARE(p.TipoRotinaBalanca, QStringLiteral("G"));
        QCOMPARE(p.Paridade, TParidadePeriferico::ppEspaco);
        QCOMPARE(p.ControleFluxo, TControleFluxo::cfNenhum);
        QCOMPARE(p.id_parametro_balanca.toDouble(), 7.0);
        QCOMPARE(p.id_parametro_balanca_item.toDouble(), 0.0);
    }

    void colunas_data()
    {
        QTest::addColumn<QVariantMap>("linha");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QVariant>("esperado");
        // An invalid QVariant stands for a database Null: the column is present but must not win
        // over the next source.
        const QVariant nulo;
        QTest::newRow("item before workstation")
            << QVariantMap{{"ITEM_SLEEP", 300}, {"SLEEP", 100}} << "TempoEspera" << QVariant(300);
        QTest::newRow("null item falls to workstation")
            << QVariantMap{{"ITEM_SLEEP", nulo}, {"SLEEP", 100}} << "TempoEspera" << QVariant(100);
        // Zero is a real value. Only Null passes the choice on, so the item's 0 wins over the
        // model's 1.
        QTest::newRow("item before model")
            << QVariantMap{{"ITEM_FORMA_ENVIO_PESO", 0}, {"MODELO_FORMA_ENVIO_PESO", 1}} << "FormaEnvioPeso"
            << QVariant(0);
        QTest::newRow("null item falls to model")
            << QVariantMap{{"MODELO_FORMA_ENVIO_PESO", 1}} << "FormaEnvioPeso" << QVariant(1);
        QTest::newRow("model name before workstation's, upper-cased")
            << QVariantMap{{"MODELO_NOME_MODELO_BALANCA", "lider"}, {"BALANCA", "toledo"}} << "Balanca"
            << QVariant("LIDER");
        QTest::newRow("workstation's scale name")
            << QVariantMap{{"BALANCA", "toledo"}} << "Balanca" << QVariant("TOLEDO");
        QTest::newRow("routine upper-cased")
            << QVariantMap{{"MODELO_ROTINA", "p"}} << "TipoRotinaBalanca" << QVariant("P");
        QTest::newRow("port upper-cased, item first")
            << QVariantMap{{"ITEM_PORTA", "com3"}, {"PORTA", "COM1"}} << "PortaComunicacao"
            << QVariant("COM3");
        // Device paths are case-sensitive on Linux, so upper-casing this one would name another
        // device.
        QTest::newRow("device path kept as typed")
            << QVariantMap{{"ITEM_PORTA", "/dev/ttyUSB0"}} << "PortaComunicacao" << QVariant("/dev/ttyUSB0");
        QTest::newRow("bare device name keeps its case")
            << QVariantMap{{"ITEM_PORTA", "ttyUSB0"}} << "PortaComunicacao" << QVariant("ttyUSB0");
        QTest::newRow("pts name keeps its case")
            << QVariantMap{{"PORTA", "pts/0"}} << "PortaComunicacao" << QVariant("pts/0");
        // The upper-casing applies to COM followed by a number: "com3" becomes "COM3", while
        // "comx" is left as typed.
        QTest::newRow("a name like COM but not COMn keeps its case")
            << QVariantMap{{"PORTA", "comx"}} << "PortaComunicacao" << QVariant("comx");
        QTest::newRow("stability character: first only")
            << QVariantMap{{"CARACTER_ESTAB", "ST"}} << "CaracterEstab" << QVariant("S");
        // Unlike the wait time, this field has no fallback: the workstation's 30 is ignored and
        // the size stays 0.
        QTest::newRow("buffer size only from the item")
            << QVariantMap{{"TAMANHO_BUFFER", 30}} << "TamanhoBuffer" << QVariant(0);
        QTest::newRow("buffer size of the item")
            << QVariantMap{{"ITEM_TAMANHO_BUFFER", 30}} << "TamanhoBuffer" << QVariant(30);
        // Halves go to the even neighbour, so 2.5 becomes 2. The field still holds a double, hence
        // the expected 2.0.
        QTest::newRow("tolerance read as integer, .5 to even")
            << QVariantMap{{"VARIACAO_VERIFICACAO_PESO", 2.5}} << "VariacaoVerificacaoPeso" << QVariant(2.0);
        QTest::newRow("tolerance read as integer, rounded")
            << QVariantMap{{"VARIACAO_VERIFICACAO_PESO", 3.7}} << "VariacaoVerificacaoPeso" << QVariant(4.0);
        QTest::newRow("numeric text") << QVariantMap{{"SLEEP", "250"}} << "TempoEspera" << QVariant(250);
        QTest::newRow("stop bits keep the half")
            << QVariantMap{{"BITS_PARADA", 1.5}} << "BitsParada" << QVariant(1.5);
        // This column is rounded where BITS_PARADA is not: 1.5 lies between 1 and 2 and goes to
        // the even 2.
        QTest::newRow("classification stop bits as integer")
            << QVariantMap{{"EQUIP_CLAS_BITS_PARADA", 1.5}} << "EquipClasBitsParada" << QVariant(2.0);
        QTest::newRow("buffer flag 1")
            << QVariantMap{{"ITEM_ARMAZENA_BUFFER", 1}} << "ArmazenaBuffer" << QVariant(true);
        // The flag is compared with 1 and not tested for being nonzero, so 2 leaves the buffer
        // off.
        QTest::newRow("buffer flag 2 is not 1")
            << QVariantMap{{"ARMAZENA_BUFFER", 2}} << "ArmazenaBuffer" << QVariant(false);
        QTest::newRow("names in any case")
            << QVariantMap{{"item_sleep", 250}} << "TempoEspera" << QVariant(250);
        // A signed 16-bit conversion would turn 50000 into -15536, so the port has to come out of
        // portaTcp() unsigned or wider.
        QTest::newRow("TCP port above 32767")
            << QVariantMap{{"ITEM_IP_PORTA", 50000}} << "portaTcp" << QVariant(50000);
        // 65537 is 65536 + 1, so the low 16 bits leave 1. The value wraps and is neither refused
        // nor limited to the maximum.
        QTest::newRow("16-bit field keeps the low bits")
            << QVariantMap{{"EQUIP_CLAS_INICIO_TOUCINHO", 65537}} << "PosicaoInicialToucinho" << QVariant(1);
        QTest::newRow("item key") << QVariantMap{{"ITEM_ID_PARAMETRO_BALANCA_ITEM", 42}}
                                  << "id_parametro_balanca_item" << QVariant(42.0);
    }
    void colunas()
    {
        QFETCH(QVariantMap, linha);
        QFETCH(QString, campo);
        QFETCH(QVariant, esperado);
        // The leading :: is required because QFETCH has just declared a local variable campo that
        // hides the function.
        const QVariant obtido = ::campo(parametrizacaoDaLinha(linha), campo);
        QVERIFY2(obtido.isValid(), qPrintable("no such field in the test table: " + campo));
        QCOMPARE(obtido, esperado);
    }

    void textosDeParidadeEFluxo_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<TParidadePeriferico>("paridade");
        QTest::addColumn<TControleFluxo>("fluxo");
        using P = TParidadePeriferico;
        using F = TControleFluxo;
        QTest::newRow("NENHUM") << "NENHUM" << P::ppNenhum << F::cfNenhum;
        QTest::newRow("nenhum") << "nenhum" << P::ppNenhum << F::cfNenhum;
        QTest::newRow("Par") << "Par" << P::ppPar << F::cfNenhum;
        QTest::newRow("ÍMPAR") << QStringLiteral("ÍMPAR") << P::ppImpar << F::cfNenhum;
        QTest::newRow("ímpar") << QStringLiteral("ímpar") << P::ppImpar << F::cfNenhum;
        // The accent is part of the word: without it the text is unknown, and an unknown parity
        // text falls to ppEspaco, not to ppNenhum.
        QTest::newRow("impar without accent") << "impar" << P::ppEspaco << F::cfNenhum;
        QTest::newRow("IMPAR without accent") << "IMPAR" << P::ppEspaco << F::cfNenhum;
        QTest::newRow("marca") << "marca" << P::ppMarca << F::cfNenhum;
        QTest::newRow("empty") << "" << P::ppEspaco << F::cfNenhum;
        // Each text goes through both conversions, so a flow word is also an unknown parity text
        // and gives ppEspaco. Unknown flow texts fall to cfNenhum.
        QTest::newRow("hardware") << "hardware" << P::ppEspaco << F::cfHardware;
        QTest::newRow("SOFTWARE") << "SOFTWARE" << P::ppEspaco << F::cfSoftware;
    }
    void textosDeParidadeEFluxo()
    {
        QFETCH(QString, texto);
        QFETCH(TParidadePeriferico, paridade);
        QFETCH(TControleFluxo, fluxo);
        QCOMPARE(paridadeDoTexto(texto), paridade);
        QCOMPARE(controleFluxoDoTexto(texto), fluxo);
        // The same rule for the scale and every other device of the row.
        const TParametrizacaoPeriferico p = parametrizacaoDaLinha(QVariantMap{
            {"PARIDADE", texto}, {"PARIDADE_LEITOR_2", texto}, {"EQUIP_CLAS_CONTROLE_FLUXO", texto}});
        QCOMPARE(p.Paridade, paridade);
        QCOMPARE(p.ParidadeLeitor2, paridade);
        QCOMPARE(p.EquipClasControleFluxo, fluxo);
    }

    // The statement delivers every column the mapping reads, and the item filter
    // follows the item id.
    void consulta()
    {
        // Item 0 means that no particular item is wanted, so the statement selects the default
        // item and a missing PADRAO counts as 1.
        const ConsultaParametrizacao padrao =
            consultaParametrizacaoPeriferico(3, QStringLiteral("BALANCA01"), 0);
        QVERIFY(padrao.sql.startsWith(QLatin1String("/*ROTINASBALANCA*/")));
        QVERIFY(padrao.sql.contains(QLatin1String("COALESCE(PBI.PADRAO, 1) = 1")));
        QVERIFY(!padrao.sql.contains(QLatin1String(":ITEM_BALANCA")));
        // The whole map is compared, so a value for ITEM_BALANCA would fail here. The statement
        // has no such placeholder in this case.
        QCOMPARE(padrao.parametros, (QVariantMap{{"NOME_ESTACAO", "BALANCA01"}, {"CODIGO_EMPRESA", 3}}));

        const ConsultaParametrizacao item =
            consultaParametrizacaoPeriferico(3, QStringLiteral("BALANCA01"), 9);
        QVERIFY(item.sql.contains(QLatin1String("PBI.ID_PARAMETRO_BALANCA_ITEM = :ITEM_BALANCA")));
        QVERIFY(!item.sql.contains(QLatin1String("PADRAO")));
        QCOMPARE(item.parametros.value("ITEM_BALANCA"), QVariant(9));

        QSet<QString> entregues;
        // Collects the names the statement delivers. The first alternative takes the alias after
        // AS, the second a P. or B. column without alias that is followed by a comma or by FROM on
        // the next line. Another table prefix without an alias would not be recognised, so a new
        // column written that way makes this test fail.
        const QRegularExpression coluna(
            QStringLiteral(R"((?:AS\s+(\w+))|(?:\b[PB]\.(\w+)\s*(?:,|\n\s*FROM)))"));
        for (auto it = coluna.globalMatch(padrao.sql); it.hasNext();) {
            const auto m = it.next();
            // Only one of the two groups is filled per match. Upper case makes the comparison
            // below independent of how the names are written.
            entregues.insert((m.captured(1).isEmpty() ? m.captured(2) : m.captured(1)).toUpper());
        }
        QStringList lidas;
        // The unknown column "X" only makes the row non-empty. With an empty map the mapping would
        // treat the row as missing, and the point here is to have it record in lidas the column
        // names it asks for.
        parametrizacaoDaLinha(QVariantMap{{"X", QVariant()}}, &lidas);
        // Guards the loop below, which would pass without checking anything if no names had been
        // recorded.
        QVERIFY(lidas.size() > 100);
        // The check goes one way: a column that is read but not selected fails, while one that is
        // selected and never read goes unnoticed. std::as_const keeps the loop from detaching the
        // list.
        for (const QString& c : std::as_const(lidas))
            QVERIFY2(entregues.contains(c.toUpper()), qPrintable(c + " is read but not selected"));
    }

    void carregaPelaCamadaDeDados()
    {
        QString sqlRecebido;
        QVariantMap parametrosRecebidos;
        // The lambda takes the place of the database call. It keeps the statement and parameters
        // it is given and answers with one row, so the path from query to record runs without a
        // connection.
        const TParametrizacaoPeriferico p = CarregaParametrizacaoPeriferico(
            5, QStringLiteral("ESTACAO"), 0, [&](const QString& sql, const QVariantMap& parametros) {
                sqlRecebido = sql;
                parametrosRecebidos = parametros;
                // The lower-case name and value show that the column lookup ignores case and that
                // the port is still normalised to "COM2" on this path.
                return std::optional<QVariantMap>(QVariantMap{{"porta", "com2"}});
            });
        QCOMPARE(sqlRecebido, consultaParametrizacaoPeriferico(5, QStringLiteral("ESTACAO"), 0).sql);
        QCOMPARE(parametrosRecebidos.value("CODIGO_EMPRESA"), QVariant(5));
        QVERIFY(p.Parametrizado);
        QCOMPARE(p.PortaComunicacao, QStringLiteral("COM2"));
    }

    void completaEsquerda_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("largura");
        QTest::addColumn<QString>("espacos");
        QTest::addColumn<QString>("zeros");
        QTest::newRow("short") << "12" << 5 << "   12"
                               << "00012";
        QTest::newRow("exact") << "12345" << 5 << "12345"
                               << "12345";
        // The width is a minimum: a longer text is returned whole and not cut.
        QTest::newRow("longer") << "1234567" << 5 << "1234567"
                                << "1234567";
        // The padding counts the blanks that are then trimmed away.
        QTest::newRow("blanks count before trimming") << " 12 " << 6 << "  12"
                                                      << "0012";
        QTest::newRow("empty") << "" << 3 << "   "
                               << "000";
    }
    void completaEsquerda()
    {
        QFETCH(QString, texto);
        QFETCH(int, largura);
        QFETCH(QString, espacos);
        QFETCH(QString, zeros);
        // Both helpers follow the same width rule and differ only in the fill character, so each
        // row gives one expected text for each of them.
        QCOMPARE(CompletaEspacosEsquerda(texto, largura), espacos);
        QCOMPARE(CompletaZerosEsquerda(texto, largura), zeros);
    }

    void digitoModulo11_data()
    {
        QTest::addColumn<QString>("digitos");
        QTest::addColumn<int>("pesoMaximo");
        // Chooses the plain remainder of the division by 11 in place of the finished check digit.
        QTest::addColumn<bool>("bruto");
        QTest::addColumn<QString>("esperado");
        // An electronic invoice access key of the tax authority's manual; its check digit is 5.
        QTest::newRow("access key") << "5206043300991100250655012000000780026730161" << 9 << false << "5";
        // The raw remainder is 6 and the check digit in the row above is 11 - 6 = 5.
        QTest::newRow("access key, raw") << "5206043300991100250655012000000780026730161" << 9 << true << "6";
        // Weights start at 2 on the rightmost digit: 3*2 + 2*3 + 1*4 = 16, the remainder by 11 is
        // 5, and 11 - 5 gives 6.
        QTest::newRow("123") << "123" << 9 << false << "6";
        // With 3 as the highest weight the sequence is 2, 3, 2, 3, 2. The sum is 12 and the
        // remainder 1.
        QTest::newRow("weights wrap at the highest") << "11111" << 3 << true << "1";
        QTest::newRow("11 - 1 = 10 becomes 0") << "11111" << 3 << false << "0";
        // A sum of 0 leaves remainder 0, and 11 - 0 = 11 is not a single digit. Like 10, it is
        // replaced by 0.
        QTest::newRow("remainder 0 gives 11, becomes 0") << "0" << 9 << false << "0";
    }
    void digitoModulo11()
    {
        QFETCH(QString, digitos);
        QFETCH(int, pesoMaximo);
        QFETCH(bool, bruto);
        QFETCH(QString, esperado);
        QCOMPARE(DigitoModulo11(digitos, pesoMaximo, bruto), esperado);
    }

    void digitoModulo11RecusaLetras()
    {
        // A character that is not a digit raises std::invalid_argument, so a malformed text cannot
        // yield a check digit. Callers must be ready for the exception.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, DigitoModulo11(QStringLiteral("12a4"), 9, false));
    }
};

QTEST_GUILESS_MAIN(TesteParametrizacao)
#include "tst_parametrizacao.moc"
