/*
 * Runs the U_TULKA functions against a real test database and compares values, messages and stored
 * rows. Before each test and data row, init() makes a new database with two companies and two
 * entities and attaches its handle to db. The functions are not given a connection, so db must
 * exist while they run. Because tdb and db share one session, what a test sets or breaks through
 * tdb is felt by the function under test. The tests are independent and cover session values,
 * lookups, sequences, the integration console, access keys, changed records and workstation names.
 */
#include "Database.h"
#include "MemoryDataset.h"
#include "Query.h"
#include "ScriptedMessages.h"
#include "TestDatabase.h"
#include "U_TULKA.h"

#include <QApplication>
#include <QBuffer>
#include <QTest>
#include <memory>

using namespace tulka;
using tulka::test::ScriptedMessages;
using tulka::test::TestDatabase;

// Lets the enum serve as a column type in the data table of integrationProcedure.
Q_DECLARE_METATYPE(tulka::TRecursoIntegracaoProtheus)

namespace {
const QString kCrLf = QStringLiteral("\r\n");
// A field report from ValidaChaveAcesso is this heading, then one line per differing field,
// indented three spaces and ended by CR LF, then kRodape with no line break after it. Length and
// check digit messages come without heading or footer.
const QString kCabecalho =
    QStringLiteral("Divergencia entre Chave de Acesso e Informação Digitada na Nota: \r\n");
const QString kRodape = QStringLiteral("Por Favor Corrija a Informação e Tente Novamente!");

// A valid key: SP (35), March 2025, CNPJ 12345678000195, model 55, series 1, number 12345.
const QString kChave = QStringLiteral("35250312345678000195550010000123451876543215");
// The same invoice with the year 24 in the key.
const QString kChaveAno24 = QStringLiteral("35240312345678000195550010000123451876543213");
// Series 890 (issued by the tax office).
const QString kChaveSerie890 = QStringLiteral("35250312345678000195558900000123451876543214");
// Issued under the CPF 12345678901.
const QString kChaveCpf = QStringLiteral("35250300012345678901550010000123451876543213");
} // namespace

class TestUTulka : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> tdb;
    std::unique_ptr<Database> db;

    // A stand-in for the integration console: an outside ERP whose registered routines
    // write what they receive into a table.
    void integrationConsole()
    {
        // The registrations cover the ways a call can go. RECLASSIFICACAO is stored in capitals
        // with spaces around it, ABATE names a function instead of a procedure, DESOSSA raises an
        // error, QUARTEIO holds whole statements in place of a name, INVENTARIO names a routine
        // that does not exist, and GRUPO belongs to another API. PRODUTO is left out on purpose
        // for the missing resource row.
        tdb->exec(R"SQL(
            CREATE TABLE tulka_mat.tst_evento (chave text, operacao text, extra text);
            CREATE PROCEDURE tulka_mat.prc_tst_integracao(p_chave varchar, p_operacao varchar)
            LANGUAGE sql AS $$ INSERT INTO tulka_mat.tst_evento VALUES (p_chave, p_operacao, NULL) $$;
            CREATE PROCEDURE tulka_mat.prc_tst_reclass(p_chave varchar, p_operacao varchar, p_extra varchar)
            LANGUAGE sql AS $$ INSERT INTO tulka_mat.tst_evento VALUES (p_chave, p_operacao, p_extra) $$;
            CREATE FUNCTION tulka_mat.fn_tst_integracao(p_chave varchar, p_operacao varchar) RETURNS void
            LANGUAGE sql AS $$ INSERT INTO tulka_mat.tst_evento VALUES (p_chave, p_operacao, 'funcao') $$;
            CREATE PROCEDURE tulka_mat.prc_tst_falha(p_chave varchar, p_operacao varchar)
            LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'Falha ao integrar %', p_chave; END $$;

            INSERT INTO tulka_mat.integracao_api (id_integracao_api, nome, url) VALUES
                (901, 'Protheus Matriz', 'http://protheus.local/rest'),
                (902, 'Outra API', 'http://outra.local');
            INSERT INTO tulka_mat.integracao_recurso (id_integracao_api, nome_recurso, stored_procedure) VALUES
                (901, 'RECEBIMENTOANIMAIS', 'tulka_mat.prc_tst_integracao'),
                (901, 'RECLASSIFICACAO', ' TULKA_MAT.PRC_TST_RECLASS '),
                (901, 'ABATE', 'tulka_mat.fn_tst_integracao'),
                (901, 'DESOSSA', 'tulka_mat.prc_tst_falha'),
                (901, 'QUARTEIO', 'tulka_mat.prc_tst_integracao(''q'', ''I''); DROP TABLE tulka_mat.tst_evento; --'),
                (901, 'INVENTARIO', 'tulka_mat.prc_nao_existe'),
                (902, 'GRUPO', 'tulka_mat.prc_tst_integracao');
        )SQL");
    }
    // Gives one text per recorded call in the form key|operation|extra, for example "4711|I|-".
    QStringList eventos() const
    {
        QStringList out;
        // concat_ws skips Null arguments, so without the coalesce a missing extra text would
        // vanish instead of showing as "-". The table has no sequence number; ctid, the physical
        // row position, gives the order of insertion as long as rows are just added.
        const QString todos =
            tdb->scalar("SELECT string_agg(concat_ws('|', chave, operacao, coalesce(extra, '-')),"
                        " E'\\n' ORDER BY ctid) FROM tulka_mat.tst_evento");
        // Splitting an empty text would give a list with one empty entry, which would not equal
        // the empty list expected when no call was recorded.
        if (!todos.isEmpty())
            out = todos.split(u'\n');
        return out;
    }

private Q_SLOTS:
    void init()
    {
        tdb = std::make_unique<TestDatabase>();
        tdb->exec(
            "INSERT INTO tulka_fis.empresa (codigo_empresa, razao_social) VALUES"
            " (1, 'Frigorífico São João Ltda'), (2, 'Sem Logo S.A.');"
            "INSERT INTO tulka_ven.entidade (id_entidade, codigo_entidade, nome, cpf_cnpj, ativa) VALUES"
            " (10, 100, 'Pecuarista Ativo', '12345678901', 1), (11, 110, 'Pecuarista Inativo', NULL, 0);");
        db = std::make_unique<Database>("Data_Base");
        // db uses tdb's own handle here instead of opening a second session. The company chosen
        // through tdb is therefore the one EmpresaAtual() sees, and killing tdb->handle() cuts off
        // the tested functions.
        db->attachHandle(tdb->handle());
    }
    void cleanup()
    {
        // db still refers to tdb's handle, so it has to go before tdb does.
        db.reset();
        tdb.reset();
    }

    void sessionValues()
    {
        QCOMPARE(UsuarioAtual(), QString("postgres"));
        const QDateTime agora = DataHoraServidor();
        // The two clocks are read at different moments and may belong to different machines, so a
        // minute of difference is accepted.
        QVERIFY(qAbs(agora.secsTo(QDateTime::currentDateTime())) < 60);
        // The server time is expected in whole seconds.
        QCOMPARE(agora.time().msec(), 0);

        QVERIFY(EmpresaAtual().isNull()); // no company chosen yet
        tdb->exec("CALL pkg_tulka.set_empresa(1)");
        QCOMPARE(EmpresaAtual(), QVariant(1));
        // Two QVariants holding different number types can still compare equal, so the comparison
        // above would let 1.0 pass. This one pins the type.
        QCOMPARE(EmpresaAtual().typeId(), int(QMetaType::Int));
    }

    void companyName()
    {
        // The stored name is in mixed case. The result is in capitals, accented letters included.
        QCOMPARE(NomeEmpresa(1), QString("FRIGORÍFICO SÃO JOÃO LTDA"));
        // An unknown company gives an empty text, not an error.
        QCOMPARE(NomeEmpresa(3), QString());
        // 0 or less never needs the server: it answers even with no database at all.
        db.reset();
        QCOMPARE(NomeEmpresa(0), QString("<Todas>"));
        QCOMPARE(NomeEmpresa(-5), QString("<Todas>"));
        QVERIFY_THROWS_EXCEPTION(DbError, NomeEmpresa(1));
    }

    // Takes LogotipoEmpresa() through its results: no company, a readable picture, bytes that are
    // no picture, a Null column and a dead connection. The last four need a company chosen first,
    // otherwise the missing row would already explain an empty result.
    void companyLogo()
    {
        QVERIFY(!LogotipoEmpresa()); // no current company: no row

        // PNG is lossless, so both the size and the exact colour can be compared after the round
        // trip through the column. The sides differ, 12 by 7, so that a swap would show.
        QImage imagem(12, 7, QImage::Format_RGB32);
        imagem.fill(Qt::darkGreen);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        imagem.save(&buffer, "PNG");
        db->exec("UPDATE tulka_fis.empresa SET logotipo = $1 WHERE codigo_empresa = 1", {png});
        db->exec("UPDATE tulka_fis.empresa SET logotipo = $1 WHERE codigo_empresa = 2",
                 {QByteArray("not a picture")});

        db->exec("CALL pkg_tulka.set_empresa(1)");
        const std::optional<QImage> logo = LogotipoEmpresa();
        // Must come before the two comparisons: a failed QVERIFY leaves the test, so an empty
        // optional is not dereferenced.
        QVERIFY(logo);
        QCOMPARE(logo->size(), QSize(12, 7));
        QCOMPARE(logo->pixelColor(3, 3), QColor(Qt::darkGreen));

        db->exec("CALL pkg_tulka.set_empresa(2)");
        QVERIFY(!LogotipoEmpresa()); // unreadable picture
        db->exec("UPDATE tulka_fis.empresa SET logotipo = NULL WHERE codigo_empresa = 2");
        QVERIFY(!LogotipoEmpresa()); // Null column

        tdb->killConnection(tdb->handle());
        QVERIFY(!LogotipoEmpresa()); // any error: no picture, no exception
    }

    // The arguments of BuscaValor are table, wanted column, key column, key value and an optional
    // extra condition. Numeric columns come back as doubles, hence 10.0 and 110.0 in the expected
    // values.
    void lookUpValues()
    {
        QCOMPARE(BuscaValor("tulka_ven.entidade", "nome", "id_entidade", 10.0), QVariant("Pecuarista Ativo"));
        // The key is text on the wire: a numeric key finds a text column and vice versa.
        QCOMPARE(BuscaValor("TULKA_VEN.ENTIDADE", "id_entidade", "cpf_cnpj", 12345678901.0), QVariant(10.0));
        QCOMPARE(BuscaValor("tulka_ven.entidade", "codigo_entidade", "id_entidade", "11"), QVariant(110.0));
        // Entity 10 meets the extra condition. Entity 11 below exists but is inactive, so the same
        // condition leaves it without a row.
        QCOMPARE(BuscaValor("tulka_ven.entidade", "nome", "id_entidade", 10.0, "ativa = 1"),
                 QVariant("Pecuarista Ativo"));
        // No row is Null: not an empty text, not 0.
        const QVariant nenhum = BuscaValor("tulka_ven.entidade", "nome", "id_entidade", 11.0, "ativa = 1");
        QVERIFY(nenhum.isNull());
        QVERIFY(!nenhum.isValid());
        QVERIFY(BuscaValor("tulka_ven.entidade", "nome", "id_entidade", 999.0).isNull());
        // A Null key finds nothing and is no error.
        QVERIFY(BuscaValor("tulka_ven.entidade", "nome", "id_entidade", QVariant()).isNull());
        // A row whose column is Null reads the same as no row.
        QVERIFY(BuscaValor("tulka_ven.entidade", "cpf_cnpj", "id_entidade", 11.0).isNull());
        // A hostile key is only ever a value.
        QVERIFY(BuscaValor("tulka_ven.entidade", "nome", "cpf_cnpj", "x' OR '1'='1").isNull());
        // Both entities are still there after the hostile key.
        QCOMPARE(tdb->scalar("SELECT count(*) FROM tulka_ven.entidade"), QString("2"));

        QVERIFY(ValorConfiguracao("arquivo_balancao").isNull()); // the table has no row
        tdb->exec("INSERT INTO tulka.config_tulka (arquivo_balancao, codigo_pais_empresa)"
                  " VALUES ('/srv/balanca/peso.txt', 5860)");
        QCOMPARE(ValorConfiguracao("arquivo_balancao"), QVariant("/srv/balanca/peso.txt"));
        // The column name may be given in any case.
        QCOMPARE(ValorConfiguracao("CODIGO_PAIS_EMPRESA"), QVariant(5860.0));
        // The row exists by now, so this Null comes from the column itself and not from a missing
        // row as in the first check.
        QVERIFY(ValorConfiguracao("calculo_faturamento").isNull());

        QCOMPARE(EntidadeAtiva(10), 1);
        QCOMPARE(EntidadeAtiva(11), 0);
        // Entity 12 does not exist and counts as inactive, the same 0 as for the inactive entity
        // 11.
        QCOMPARE(EntidadeAtiva(12), 0);
    }

    void databaseErrorsReachTheCaller()
    {
        try {
            // The name is well formed, so it passes the name check and the server itself reports
            // the undefined column, SQLSTATE 42703. Names refused before sending carry no state.
            ValorConfiguracao("coluna_que_nao_existe");
            QFAIL("no error for a missing column");
        } catch (const DbError& e) {
            QCOMPARE(e.sqlState(), QString("42703"));
        }
        QVERIFY_THROWS_EXCEPTION(DbError, BuscaValor("tulka.tabela_nenhuma", "x", "y", 1.0));
        // The failed queries left nothing behind: the connection still answers.
        QCOMPARE(UsuarioAtual(), QString("postgres"));
        // New connections have to be refused before the session is killed. Otherwise a reconnect
        // could succeed and the calls below would get their answers.
        tdb->refuseNewConnections();
        tdb->killConnection(tdb->handle());
        QVERIFY_THROWS_EXCEPTION(DbError, DataHoraServidor());
        QVERIFY_THROWS_EXCEPTION(DbError, EntidadeAtiva(10));
        // The login was read with the session's settings: it is known without the server.
        QCOMPARE(UsuarioAtual(), QString("postgres"));
    }

    // Table and column names cannot be sent as parameters, so they become part of the statement
    // and have to be checked first. A plain name or schema.name is accepted elsewhere in these
    // tests; the rows here fall outside that form, including quoted names that PostgreSQL itself
    // would accept.
    void namesBuiltIntoStatementsAreChecked_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::newRow("statement") << "tulka_ven.entidade; DROP TABLE tulka_ven.entidade";
        QTest::newRow("comment") << "tulka_ven.entidade--";
        QTest::newRow("alias") << "tulka_ven.entidade e";
        QTest::newRow("three parts") << "a.tulka_ven.entidade";
        QTest::newRow("quoted") << "\"tulka_ven\".\"entidade\"";
        QTest::newRow("empty") << "";
        QTest::newRow("dot only") << ".";
        QTest::newRow("trailing dot") << "tulka_ven.";
        QTest::newRow("digit first") << "1entidade";
        // A pattern ending in $ can match just before a final line break, so a check written that
        // way would let this row through.
        QTest::newRow("new line") << "tulka_ven.entidade\n";
        QTest::newRow("subquery") << "(SELECT 1)";
    }
    void namesBuiltIntoStatementsAreChecked()
    {
        QFETCH(QString, nome);
        // Gives ValorConfiguracao a row to read, so that an empty table cannot be what stops it.
        tdb->exec("INSERT INTO tulka.config_tulka (arquivo_balancao) VALUES ('x')");
        // Passes if f throws the error raised for a bad name. The test macros return from the
        // lambda and not from the slot, so after one failure the remaining calls are still tried.
        auto refused = [&](const std::function<void()>& f) {
            try {
                f();
            } catch (const DbError& e) {
                QVERIFY2(e.message().contains("inválido"), qPrintable(e.message()));
                QVERIFY(e.sqlState().isEmpty()); // refused here, never sent
                return;
            }
            QFAIL("a bad name was accepted");
        };
        // The bad name is put in each place where a name enters the statement: table, wanted
        // column, key column and configuration column.
        refused([&] { BuscaValor(nome, "nome", "id_entidade", 10.0); });
        refused([&] { BuscaValor("tulka_ven.entidade", nome, "id_entidade", 10.0); });
        refused([&] { BuscaValor("tulka_ven.entidade", "nome", nome, 10.0); });
        refused([&] { ValorConfiguracao(nome); });
        // The table survived the DROP in the first row and still has both entities.
        QCOMPARE(tdb->scalar("SELECT count(*) FROM tulka_ven.entidade"), QString("2"));
    }

    void nextSequenceNumber()
    {
        // setval marks 41 as already used, so the next number is 42. The second call gives 43,
        // which shows that the spaces and the capitals led to the same sequence.
        tdb->exec("SELECT setval('tulka_pec.sq_recebimento_gado', 41)");
        QCOMPARE(ProximoSequencial("  tulka_pec.sq_recebimento_gado  "), 42.0);
        QCOMPARE(ProximoSequencial("TULKA_PEC.SQ_RECEBIMENTO_GADO"), 43.0);
        QCOMPARE(tdb->scalar("SELECT last_value FROM tulka_pec.sq_recebimento_gado"), QString("43"));
    }

    // The message repeats the name with the outer spaces removed but otherwise as given. For the
    // blank row nothing is left of it, which is why two spaces stand between "Sequence" and "não".
    void sequenceErrors_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("unknown") << " tulka_pec.sq_nao_existe  "
                                 << "Sequence tulka_pec.sq_nao_existe não existe!";
        QTest::newRow("unknown schema") << "nenhum.sq_x"
                                        << "Sequence nenhum.sq_x não existe!";
        // This name exists in the database but is no sequence, and it gets the same message as an
        // unknown one.
        QTest::newRow("a table") << "tulka_ven.entidade"
                                 << "Sequence tulka_ven.entidade não existe!";
        QTest::newRow("blank") << "   "
                               << "Sequence  não existe!";
        QTest::newRow("hostile") << " x'); DROP TABLE tulka_ven.entidade; -- "
                                 << "Sequence x'); DROP TABLE tulka_ven.entidade; -- não existe!";
    }
    void sequenceErrors()
    {
        QFETCH(QString, nome);
        QFETCH(QString, mensagem);
        try {
            ProximoSequencial(nome);
            QFAIL("no error");
        } catch (const DbError& e) {
            QCOMPARE(e.message(), mensagem);
            // fromStdString decodes UTF-8, so the accented "não" matches only if what() delivers
            // UTF-8.
            QCOMPARE(QString::fromStdString(e.what()), mensagem);
        }
        QCOMPARE(tdb->scalar("SELECT count(*) FROM tulka_ven.entidade"), QString("2"));
    }

    // The caller gets the same message when the server cannot be reached as when the sequence is
    // unknown. Refusing new connections first keeps a reconnect from hiding the loss.
    void sequenceErrorOnLostConnection()
    {
        tdb->refuseNewConnections();
        tdb->killConnection(tdb->handle());
        try {
            ProximoSequencial("tulka_pec.sq_recebimento_gado");
            QFAIL("no error");
        } catch (const DbError& e) {
            QCOMPARE(e.message(), QString("Sequence tulka_pec.sq_recebimento_gado não existe!"));
        }
    }

    void registeredApis()
    {
        tdb->exec(
            "INSERT INTO tulka_mat.integracao_api (id_integracao_api, nome, url) VALUES"
            " (1, 'QUENDRALAPI', 'https://api.local'), (2, 'Protheus', NULL), (3, 'QuendralWebhooks', NULL);"
            "INSERT INTO tulka_mat.integracao_recurso (id_integracao_api, nome_recurso) VALUES"
            " (1, 'Recebimento'), (2, 'RECEBIMENTOANIMAIS'), (3, 'RecebimentoAnimais');");
        // Neither the API name nor the resource name depends on case: the rows hold QUENDRALAPI
        // and Recebimento.
        QVERIFY(ExisteRecursoApi("quendralapi", "RECEBIMENTO"));
        QVERIFY(ExisteRecursoApi("Quendral", "recebimento")); // the API's name contains the text
        QVERIFY(!ExisteRecursoApi("QUENDRALAPI", "EscalaAbate"));
        // Name and resource match exactly here, so the missing URL is the one reason for the
        // refusal.
        QVERIFY(!ExisteRecursoApi("QuendralWebhooks", "RecebimentoAnimais")); // no URL
        QVERIFY(!ExisteRecursoApi("%", "Recebimento"));                       // text, not a pattern

        QVERIFY(!ExisteIntegracaoProtheus()); // registered without a URL
        // Setting the URL is the single change between the two checks, so it alone turns the
        // answer.
        tdb->exec("UPDATE tulka_mat.integracao_api SET url = 'http://protheus' WHERE id_integracao_api = 2");
        QVERIFY(ExisteIntegracaoProtheus());
    }

    // Operations 0, 1 and 2 reach the routine as I, U and D. An empty mensagem means that no box
    // may appear, and gravado lists the calls that must have been recorded, in the form eventos()
    // returns.
    void integrationProcedure_data()
    {
        QTest::addColumn<TRecursoIntegracaoProtheus>("recurso");
        QTest::addColumn<QString>("chave");
        QTest::addColumn<int>("operacao");
        QTest::addColumn<QString>("extra");
        QTest::addColumn<bool>("resultado");
        QTest::addColumn<QString>("mensagem"); // the information box, or none
        QTest::addColumn<QStringList>("gravado");

        using R = TRecursoIntegracaoProtheus;
        const QString hostil = "1'); DROP TABLE tulka_mat.tst_evento; --";
        // This resource's routine takes two arguments, so the extra text is not passed on and the
        // record shows "-".
        QTest::newRow("insert") << R::riRECEBIMENTOANIMAIS << "4711" << 0 << "ignorado" << true << QString()
                                << QStringList{"4711|I|-"};
        QTest::newRow("hostile key is data") << R::riRECEBIMENTOANIMAIS << hostil << 2 << QString() << true
                                             << QString() << QStringList{hostil + "|D|-"};
        // The registered name has spaces around it and is in capitals, yet the call reaches the
        // routine. It takes a third argument, and the quote and the dashes in it arrive as plain
        // data.
        QTest::newRow("reclassification passes the extra text")
            << R::riRECLASSIFICACAO << "12" << 1 << "O'Brien; --" << true << QString()
            << QStringList{"12|U|O'Brien; --"};
        // PostgreSQL runs a function with SELECT and a procedure with CALL, so the registration
        // alone does not tell how to run it. The "funcao" mark proves that the function ran.
        QTest::newRow("registered function")
            << R::riABATE << "7" << 0 << QString() << true << QString() << QStringList{"7|I|funcao"};
        // The text raised inside the procedure is shown as it is, with no SQLSTATE or prefix
        // added.
        QTest::newRow("failing procedure")
            << R::riDESOSSA << "99" << 0 << QString() << false << "Falha ao integrar 99" << QStringList{};
        QTest::newRow("missing resource")
            << R::riPRODUTO << "1" << 0 << QString() << false
            << "Recurso (PRODUTO) não lozalizado no Console de Integração. Por favor verifique."
            << QStringList{};
        // GRUPO is registered, but under API 902. The result is the same as for a resource that is
        // not registered at all.
        QTest::newRow("resource of another api")
            << R::riGRUPO << "1" << 0 << QString() << false
            << "Recurso (GRUPO) não lozalizado no Console de Integração. Por favor verifique."
            << QStringList{};
        // The text begins with a routine that exists, so it must be refused as a whole. An empty
        // record shows that not even that first call ran.
        QTest::newRow("registered name is not a name")
            << R::riQUARTEIO << "1" << 0 << QString() << false
            << "Procedimento \"tulka_mat.prc_tst_integracao('q', 'I'); DROP TABLE tulka_mat.tst_evento; --\" "
               "registrado para o recurso (QUARTEIO) no Console de Integração não é um nome válido."
            << QStringList{};
        QTest::newRow("registered routine missing")
            << R::riINVENTARIO << "1" << 0 << QString() << false
            << "procedure tulka_mat.prc_nao_existe(unknown, unknown) does not exist" << QStringList{};
        // The resource is a working one, so the empty record shows that operation 3 never reached
        // its routine.
        QTest::newRow("unknown operation") << R::riRECEBIMENTOANIMAIS << "1" << 3 << QString() << false
                                           << "Operação de integração inválida: 3" << QStringList{};
    }
    void integrationProcedure()
    {
        QFETCH(TRecursoIntegracaoProtheus, recurso);
        QFETCH(QString, chave);
        QFETCH(int, operacao);
        QFETCH(QString, extra);
        QFETCH(bool, resultado);
        QFETCH(QString, mensagem);
        QFETCH(QStringList, gravado);

        // The routines and registrations must be in place before the call, since each data row
        // starts from a new database.
        integrationConsole();
        ScriptedMessages mensagens;
        bool obtido = false;
        // Failures are reported by the return value and a message box, so an exception of any type
        // fails the test.
        try {
            obtido = ExecutaIntegracaoProtheus(recurso, chave, operacao, extra);
        } catch (...) {
            QFAIL("ExecutaIntegracaoProtheus threw");
        }
        QCOMPARE(obtido, resultado);
        if (mensagem.isEmpty()) {
            QCOMPARE(mensagens.shown.size(), 0);
        } else {
            // The count is checked before shown[0] is read; a failed QCOMPARE leaves the test and
            // avoids an index into an empty list.
            QCOMPARE(mensagens.shown.size(), 1);
            QCOMPARE(mensagens.shown[0].kind, MessageKind::Information);
            QCOMPARE(mensagens.shown[0].buttons, MessageButtons::Ok);
            QCOMPARE(mensagens.shown[0].text, mensagem);
        }
        // This query runs on the session that the tested call used, so it also shows that a failed
        // call left the session usable.
        QCOMPARE(eventos(), gravado);
    }

    void integrationInsideCallersTransaction()
    {
        // Closing receipts runs every step in one transaction: finding out how to call
        // a registered function must not break it.
        integrationConsole();
        ScriptedMessages mensagens;
        db->startTransaction();
        QVERIFY(ExecutaIntegracaoProtheus(TRecursoIntegracaoProtheus::riABATE, "1", 0));
        // In PostgreSQL an error inside a transaction makes the statements after it fail. This
        // second call succeeding shows that the function call before it caused none.
        QVERIFY(ExecutaIntegracaoProtheus(TRecursoIntegracaoProtheus::riRECEBIMENTOANIMAIS, "2", 0));
        db->commit();
        // The parentheses keep the comma in the braces from splitting the macro's arguments.
        QCOMPARE(eventos(), (QStringList{"1|I|funcao", "2|I|-"}));
        QVERIFY(mensagens.shown.isEmpty());
    }

    // The resource name is the enumerator without its "ri" prefix. It has to match the
    // nome_recurso in the console, so renaming an enumerator changes which registration is found.
    void resourceNames()
    {
        using R = TRecursoIntegracaoProtheus;
        QCOMPARE(nomeRecursoIntegracao(R::riGRUPO), QString("GRUPO"));
        QCOMPARE(nomeRecursoIntegracao(R::riRECEBIMENTOANIMAIS), QString("RECEBIMENTOANIMAIS"));
        QCOMPARE(nomeRecursoIntegracao(R::riRECEPCAOPRODUTO), QString("RECEPCAOPRODUTO"));
        // Pins the numeric values, so that an enumerator added or moved ahead of these two does
        // not shift them unnoticed.
        QCOMPARE(int(R::riRECLASSIFICACAO), 8);
        QCOMPARE(int(R::riRECEPCAOPRODUTO), 13);
    }

    void integrationFlagsOfARow()
    {
        Query q;
        // Three rows made up without a table: both fields set, the flag off with a mode present,
        // and both Null. Both functions read the row the query stands on.
        q.setSql("SELECT * FROM (VALUES (1, 2), (0, 1), (NULL, NULL))"
                 " AS t(utiliza_integ_api_quendral, modo_operacao_integracao)");
        q.open();
        // open() already stands on the first row, so no next() is needed before reading.
        QVERIFY(UtilizaIntegracaoApi(q));
        QCOMPARE(ModoOperacaoIntegracao(q), 2);
        q.next();
        QVERIFY(!UtilizaIntegracaoApi(q));
        QCOMPARE(ModoOperacaoIntegracao(q), 1);
        q.next();
        // A Null flag counts as off, and a Null mode below reads as 0.
        QVERIFY(!UtilizaIntegracaoApi(q));
        QCOMPARE(ModoOperacaoIntegracao(q), 0);
    }

    // The key is read by position: state 35, year 25, month 03, fourteen digits of issuer
    // document, model 55, series 001, number 000012345, then further digits with the check digit
    // last. It holds no day of issue, so the 14 in marco25 plays no part. The message column holds
    // the whole text that ValidaChaveAcesso must return, empty when nothing is wrong.
    void accessKey_data()
    {
        QTest::addColumn<QString>("chave");
        QTest::addColumn<int>("estado");
        QTest::addColumn<QString>("cnpj");
        QTest::addColumn<QDate>("emissao");
        QTest::addColumn<int>("modelo");
        QTest::addColumn<int>("serie");
        QTest::addColumn<int>("numero");
        QTest::addColumn<QString>("alternativo");
        QTest::addColumn<QString>("mensagem");

        const QString cnpj = "12345678000195", outro = "99888777000166";
        const QDate marco25(2025, 3, 14);
        const QString tamanho = "Chave de Acesso deve possuir 44 dígitos\r\n";
        // The typed fields agree with the key, so the length is the one thing left to report.
        QTest::newRow("43 characters")
            << kChave.left(43) << 35 << cnpj << marco25 << 55 << 1 << 12345 << "" << tamanho;
        QTest::newRow("45 characters")
            << kChave + "0" << 35 << cnpj << marco25 << 55 << 1 << 12345 << "" << tamanho;
        QTest::newRow("empty") << "" << 35 << cnpj << marco25 << 55 << 1 << 12345 << "" << tamanho;
        // The check digit weighs the first 43 digits from the right by 2 to 9 in turn. For kChave
        // that gives 765; 765 modulo 11 is 6, and 11 - 6 = 5, so a 6 is wrong. The typed fields
        // differ as well, yet one message comes back: the fields are not compared when this check
        // fails.
        QTest::newRow("wrong check digit") << kChave.left(43) + "6" << 99 << outro << QDate(2020, 1, 1) << 4
                                           << 9 << 1 << outro << "Chave de Acesso Inválida!\r\n";
        QTest::newRow("letter as check digit")
            << kChave.left(43) + "X" << 35 << cnpj << marco25 << 55 << 1 << 12345 << ""
            << "Chave de Acesso Inválida!\r\n";
        QTest::newRow("agrees") << kChave << 35 << cnpj << marco25 << 55 << 1 << 12345 << ""
                                << "";
        // Every typed field differs from the key, but a blank issuer document switches the whole
        // comparison off.
        QTest::newRow("no issuer document: fields not compared")
            << kChave << 41 << "  " << QDate(2020, 1, 1) << 4 << 2 << 3 << outro << "";
        // Lowering the year digit from 5 to 4, which has weight 9, takes the sum from 765 to 756.
        // 756 modulo 11 is 8, so the check digit becomes 3 and the key stays valid; the year is
        // all that differs.
        QTest::newRow("year 24 against 2025") << kChaveAno24 << 35 << cnpj << marco25 << 55 << 1 << 12345
                                              << "" << kCabecalho + "   Ano Inválido\r\n" + kRodape;
        // Fixes the order of the lines too: state, month, year, document, model, series, number.
        // The document is reported because the alternative one does not match either.
        QTest::newRow("every field differs")
            << kChave << 41 << outro << QDate(2024, 11, 2) << 4 << 2 << 3 << outro
            << kCabecalho +
                   "   Estado inválido\r\n   Mês Inválido\r\n   Ano Inválido\r\n   CNPJ/CPF inválido\r\n"
                   "   Modelo inválido\r\n   Série inválida\r\n   Número inválido\r\n" +
                   kRodape;
        // The typed document differs from the key, but the alternative one equals it once the
        // spaces around it are removed. One match is enough.
        QTest::newRow("alternative document matches")
            << kChave << 35 << outro << marco25 << 55 << 1 << 12345 << " " + cnpj + " "
            << "";
        // The same mismatch without an alternative document stays silent. Reporting it takes an
        // alternative that is given and does not match.
        QTest::newRow("no alternative document: document not reported")
            << kChave << 35 << outro << marco25 << 55 << 1 << 12345 << ""
            << "";
        // Typed and alternative documents both differ from the key, which would be reported for
        // series 1. With 890 in the key it is not.
        QTest::newRow("series 890 never reports the document")
            << kChaveSerie890 << 35 << outro << marco25 << 55 << 890 << 12345 << outro << "";
        // An 11-digit CPF fills the key's 14 places as 00012345678901. The alternative document is
        // a wrong one, so a failed match of the typed CPF would be reported.
        QTest::newRow("CPF padded with zeros")
            << kChaveCpf << 35 << " 12345678901 " << marco25 << 55 << 1 << 12345 << outro << "";
        // Series 890 exempts the document, not the series itself: 891 against 890 is still
        // reported.
        QTest::newRow("typed series differs") << kChaveSerie890 << 35 << cnpj << marco25 << 55 << 891 << 12345
                                              << "" << kCabecalho + "   Série inválida\r\n" + kRodape;
    }
    void accessKey()
    {
        QFETCH(QString, chave);
        QFETCH(int, estado);
        QFETCH(QString, cnpj);
        QFETCH(QDate, emissao);
        QFETCH(int, modelo);
        QFETCH(int, serie);
        QFETCH(int, numero);
        QFETCH(QString, alternativo);
        QFETCH(QString, mensagem);
        QCOMPARE(ValidaChaveAcesso(chave, estado, cnpj, emissao, modelo, serie, numero, alternativo),
                 mensagem);
    }

    void accessKeyWithLettersIsAConversionError()
    {
        QString chave = kChave;
        // Index 9 falls within the issuer document, at its fourth digit. The length stays 44, so
        // the key passes the length check and fails when the letter is converted; the message
        // quotes that single character.
        chave[9] = u'A';
        try {
            ValidaChaveAcesso(chave, 35, "12345678000195", QDate(2025, 3, 1), 55, 1, 12345);
            QFAIL("no conversion error");
        } catch (const DbError& e) {
            QCOMPARE(e.message(), QString("'A' is not a valid integer value"));
        }
    }

    // Follows one query through its states. Outside editing nothing counts as changed. For
    // ordinary fields the current value is compared with the original; for binary ones, having
    // been written is enough.
    void recordChanged()
    {
        QVERIFY(!RegistroAlterado(nullptr));
        // The doubled backslash reaches the server as '\x0102', the two bytes 01 and 02. The test
        // writes the same two bytes later.
        tdb->exec("CREATE TABLE tst_reg (id numeric PRIMARY KEY, nome text, valor numeric, foto bytea);"
                  "INSERT INTO tst_reg VALUES (1, 'Um', 10, '\\x0102')");
        Query q;
        q.setSql("SELECT id, nome, valor, foto FROM tst_reg ORDER BY id");
        QVERIFY(!RegistroAlterado(&q)); // closed
        q.open();
        QVERIFY(!RegistroAlterado(&q)); // browsing

        q.edit();
        // Entering edit mode alone is no change.
        QVERIFY(!RegistroAlterado(&q));
        q.fieldByName("nome")->setValue("Um");
        q.fieldByName("valor")->setValue("10"); // the same value written again is no change
        QVERIFY(!RegistroAlterado(&q));
        q.fieldByName("valor")->setValue(10.5);
        QVERIFY(RegistroAlterado(&q));
        // Going back to the original 10 undoes the change: values are compared, not the history of
        // writes.
        q.fieldByName("valor")->setValue(10.0);
        QVERIFY(!RegistroAlterado(&q));
        q.fieldByName("foto")->setValue(QByteArray("\x01\x02", 2)); // binary: the mark counts, not the value
        QVERIFY(RegistroAlterado(&q));
        // cancel() drops the mark on the binary field along with the values, so the next step
        // starts clean.
        q.cancel();
        QVERIFY(!RegistroAlterado(&q));

        q.append();
        QVERIFY(!RegistroAlterado(&q)); // a new record with nothing in it
        q.fieldByName("nome")->setValue("Dois");
        QVERIFY(RegistroAlterado(&q));
        q.cancel();
        q.append();
        q.fieldByName("foto")->setValue(QVariant()); // Null, but written
        QVERIFY(RegistroAlterado(&q));
        q.cancel();

        tdb->exec("DELETE FROM tst_reg");
        // The rows were deleted behind the query's back on the server. Closing and opening again
        // makes it read the empty table.
        q.close();
        q.open();
        QVERIFY(!RegistroAlterado(&q)); // empty
    }

    // Does for a memo field what recordChanged does for a binary one, on a dataset held in memory.
    // post() ends the editing and with it the mark, as the checks after both calls show.
    void memoChangedByMark()
    {
        MemoryDataset m;
        m.addField("codigo", FieldType::Number);
        m.addField("observacao", FieldType::Memo);
        m.open();
        m.append();
        m.fieldByName("codigo")->setValue(1.0);
        m.fieldByName("observacao")->setValue("texto");
        m.post();
        QVERIFY(!RegistroAlterado(&m));
        m.edit();
        m.fieldByName("observacao")->setValue("texto"); // same text, but the memo was written
        QVERIFY(RegistroAlterado(&m));
        m.post();
        QVERIFY(!RegistroAlterado(&m));
    }

    // A usable client name wins over the computer name, and the result is in capitals. The client
    // name is passed over when it has fewer than four characters after trimming, is "Console", or
    // looks like the unusable texts in the rows below.
    void workstationName_data()
    {
        QTest::addColumn<QString>("cliente");
        QTest::addColumn<QString>("computador");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("remote client") << "balanca02"
                                       << "srv-ts"
                                       << "BALANCA02";
        QTest::newRow("client trimmed") << "  term7  "
                                        << "srv-ts"
                                        << "TERM7";
        QTest::newRow("four characters") << "abcd"
                                         << "srv-ts"
                                         << "ABCD";
        // One character fewer than the row above: "abcd" is accepted and "abc" is not, which puts
        // the limit at four.
        QTest::newRow("three characters") << "abc"
                                          << "srv-ts"
                                          << "SRV-TS";
        QTest::newRow("blank") << "   "
                               << "srv-ts"
                               << "SRV-TS";
        QTest::newRow("local console") << "Console"
                                       << "balanca01"
                                       << "BALANCA01";
        QTest::newRow("font name") << "MS Sans Serif"
                                   << "balanca01"
                                   << "BALANCA01";
        QTest::newRow("question mark") << "pc?01"
                                       << "balanca01"
                                       << "BALANCA01";
        QTest::newRow("y diaeresis") << QString("pc") + QChar(0xFF) + "01"
                                     << "balanca01"
                                     << "BALANCA01";
        // The name is cut to 15 characters: "ESTACAO-DE-PESA" drops the last six of 21. The empty
        // client name leads to the computer name here.
        QTest::newRow("long computer name") << ""
                                            << "estacao-de-pesagem-01"
                                            << "ESTACAO-DE-PESA";
    }
    void workstationName()
    {
        QFETCH(QString, cliente);
        QFETCH(QString, computador);
        QFETCH(QString, esperado);
        // The braced pair stands in for the values that NomeEstacao() otherwise takes from the
        // system, so the rows do not depend on the machine.
        QCOMPARE(NomeEstacao({cliente, computador}), esperado);
    }

    void workstationNameFromTheSystem()
    {
        // The environment belongs to the whole process, so the old value is kept and put back for
        // the tests that follow.
        const QByteArray antes = qgetenv("ClientName");
        qputenv("ClientName", "remoto42");
        QCOMPARE(NomeEstacao(), QString("REMOTO42"));
        qunsetenv("ClientName");
        // With ClientName gone the machine's own name is used, under the same limit of 15
        // characters and in capitals.
        QCOMPARE(NomeEstacao(), QSysInfo::machineHostName().left(15).toUpper());
        // qgetenv gives a null array for an unset variable and an empty one for a variable set to
        // nothing. In the unset case there is nothing to put back.
        if (!antes.isNull())
            qputenv("ClientName", antes);
    }

    // Conditions may be booleans, numbers or text, and Null counts as false. The two results
    // differ in type, "sim" and 2.5, so the chosen one must come back with its own type.
    void iif_data()
    {
        QTest::addColumn<QVariant>("condicao");
        QTest::addColumn<QVariant>("esperado");
        QTest::newRow("true") << QVariant(true) << QVariant("sim");
        QTest::newRow("false") << QVariant(false) << QVariant(2.5);
        QTest::newRow("one") << QVariant(1.0) << QVariant("sim");
        QTest::newRow("zero") << QVariant(0) << QVariant(2.5);
        QTest::newRow("text true") << QVariant("True") << QVariant("sim");
        QTest::newRow("text zero") << QVariant("0") << QVariant(2.5);
        QTest::newRow("null") << QVariant() << QVariant(2.5);
    }
    void iif()
    {
        QFETCH(QVariant, condicao);
        QFETCH(QVariant, esperado);
        QCOMPARE(Iif(condicao, "sim", 2.5), esperado);
        // A text that reads neither as true or false nor as a number is an error and does not
        // quietly count as false.
        QVERIFY_THROWS_EXCEPTION(DbError, Iif("talvez", 1, 2));
    }
};

TULKA_DATABASE_TEST_MAIN(TestUTulka)

#include "tst_utulka.moc"
