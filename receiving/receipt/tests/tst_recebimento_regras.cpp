// The receipt rules without a window: the values a new receipt starts with and every save
// rule, in its order, on the stand-in database.
#include "Database.h"
#include "DetalheStatements.h"
#include "Query.h"
#include "RecebimentoRegras.h"
#include "ReceiptPlant.h"
#include "ReceivingFixture.h"
#include "ScriptedMessages.h"
#include "TestDatabase.h"
#include "Transaction.h"
#include "UpdateSql.h"

#include <QTest>
#include <memory>

using namespace tulka;
using namespace tulka::recebimento;
using tulka::test::ScriptedMessages;
using tulka::test::TestDatabase;

// Builds a new receipt for order 103 on a planted database and checks three things: the fields it
// starts with, which refusal each broken save rule gives, and how travel time is written. Most
// tests go through novoRecebimento, which leaves a valid record in insert state; a case then
// spoils chosen fields and calls regrasGravacao, which returns a refusal or nothing. The query and
// its update statements are members shared by the tests, rebuilt on each call and dropped in
// cleanup. The two enum declarations let the expected message kind and focus travel as data
// columns.
Q_DECLARE_METATYPE(tulka::recebimento::Foco)
Q_DECLARE_METATYPE(tulka::MessageKind)

namespace {
// The reference point for the 30-day limits and the travel times. No test assigns it to Data
// Emissão; startingValues expects valoresIniciais to put exactly this moment there, so it must
// agree with what the planted database yields.
const QDateTime emissao(QDate(2026, 3, 10), QTime(8, 0));
} // namespace

// QObject has to stay the first base because moc requires it. The fixture is a private base and
// supplies the tdb and db used throughout.
class TestRecebimentoRegras : public QObject, tulka::test::ReceivingFixture
{
    Q_OBJECT
    std::unique_ptr<Query> recebimentos;
    // The query keeps a raw pointer to this object, so the query has to be released before it.
    std::unique_ptr<UpdateSql> update;

    // A new receipt of order 103 with its starting values, ready to pass every rule.
    Contexto novoRecebimento(int informarVeiculo = 0)
    {
        // The query is replaced before the update object, so on a second call in the same test the
        // old query is gone before the object it points at.
        recebimentos = std::make_unique<Query>();
        update = std::make_unique<UpdateSql>();
        update->insertSql = detalhe::recebimentoInsertSql();
        update->modifySql = detalhe::recebimentoModifySql();
        recebimentos->setSql(detalhe::recebimentoSql());
        // With cached updates the record reaches the database through applyUpdates and the insert
        // statement above, which is why the tests that save call post and then applyUpdates.
        recebimentos->setCachedUpdates(true);
        recebimentos->setUpdateObject(update.get());
        // Must name the same order as carregaOrdem below, or the dataset and the context would
        // describe different orders.
        recebimentos->paramByName("ID_ORDEM_COMPRA").setValue(103.0);
        recebimentos->open();
        Contexto c;
        c.ordem = carregaOrdem(103, 1);
        c.parametros.informarVeiculoPonto1 = informarVeiculo;
        // valoresIniciais writes into the current record, so the insert has to come first.
        recebimentos->insert();
        valoresIniciais(*recebimentos, c);
        // Starting values alone don't fill a whole receipt. These add the vehicle, driver and
        // dates: boarding is 9 March 08:00 and arrival 10 March 10:00, both well within 30 days of
        // the receipt date.
        const QVariantMap valid{{"Placa", "ABC1D23"},
                                {"UF Placa", "MS"},
                                {"codigo_motorista", 22},
                                {"Motorista", "Motorista Seis"},
                                {"Data Embarque", emissao.addDays(-1)},
                                {"Chegada", emissao.addSecs(2 * 3600)}};
        // QVariantMap iterates in key order, so the fields are set sorted by name and not in the
        // order written above.
        for (auto it = valid.begin(); it != valid.end(); ++it)
            recebimentos->fieldByName(it.key())->setValue(it.value());
        return c;
    }

private Q_SLOTS:
    // Qt Test runs init and cleanup around every data row, so what one row changes goes through
    // its own open and close of the plant.
    void init()
    {
        abrePlanta(tulka::test::receiptPlant);
        conectaModulo();
    }
    void cleanup()
    {
        // Query first, then the update object it points at, and the plant last, once nothing here
        // uses the database.
        recebimentos.reset();
        update.reset();
        fechaPlanta();
    }

    void startingValues_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("produtor");
        QTest::addColumn<double>("propriedade");
        QTest::addColumn<double>("principal");
        QTest::newRow("the order's producer") << ""
                                              << "100" << 1.0 << 0.0;
        // The order already carries property 2 and owner entity 3, so the receipt must start with
        // producer 300, property 2 and the different-supplier flag at 1, instead of 100, 1 and 0.
        QTest::newRow("the order's fixed different supplier")
            << "update tulka_pec.ordem_compra_gado set id_propriedade_rural_receb = 2, "
               "id_entidade_proprietario_receb = 3"
            << "300" << 2.0 << 1.0;
    }
    void startingValues()
    {
        QFETCH(QString, setup);
        QFETCH(QString, produtor);
        QFETCH(double, propriedade);
        QFETCH(double, principal);
        if (!setup.isEmpty())
            tdb->exec(setup);
        // Two signatures exist for the order, and the receipt must take 42, which has both the
        // higher id and the later date. They are inserted before novoRecebimento because the
        // starting values are worked out there.
        tdb->exec("insert into tulka_pec.recebimento_gado_assinatura (id_recebimento_gado_assinatura, "
                  "id_ordem_compra_gado, data_conferencia, documentacao_aceita) values "
                  "(41, 103, '2026-03-01', 1), (42, 103, '2026-03-05', 1)");
        novoRecebimento();
        Query& r = *recebimentos;
        // Reading last_value doesn't advance the sequence as nextval would, so it still shows the
        // number the receipt has just taken.
        QCOMPARE(
            r.fieldByName("Número Recebimento")->asString(),
            tdb->scalar("select last_value from tulka_pec.sq_recebimento_gado")); // drawn from the sequence
        QCOMPARE(r.fieldByName("Número Ordem")->asFloat(), 103.0);
        QCOMPARE(r.fieldByName("Conferente")->asString(), TestDatabase::clerkName());
        QCOMPARE(r.fieldByName("Data Emissão")->asDateTime(), emissao);
        QCOMPARE(r.fieldByName("Código Pecuarista")->asString(), produtor);
        QCOMPARE(r.fieldByName("Código Propriedade Rural")->asFloat(), propriedade);
        QCOMPARE(r.fieldByName("pecuarista_principal")->asFloat(), principal);
        // Stays 100 in both rows: the order's own producer is kept even when the receipt starts
        // with supplier 300.
        QCOMPARE(r.fieldByName("codigo_pecuarista_oc")->asString(), QString("100"));
        QCOMPARE(r.fieldByName("meio_transporte")->asString(), QString("CA"));
        QCOMPARE(r.fieldByName("KM Negociado")->asFloat(), 0.0);
        QCOMPARE(r.fieldByName("KM Recebimento")->asFloat(), 92.0);
        QCOMPARE(r.fieldByName("Transportadora")->asFloat(), 9.0);
        QCOMPARE(r.fieldByName("id_recebimento_gado_assinatura")->asFloat(), 42.0);
        QVERIFY(r.fieldByName("Código Pesagem Gado")->isNull()); // weighings made apart
    }

    // Each row gives the vehicle parameter, the fields to overwrite in a valid receipt, and the
    // expected text, kind, focus and cleared fields. An empty text means that the receipt must
    // pass.
    void saveRules_data()
    {
        QTest::addColumn<int>("informarVeiculo");
        QTest::addColumn<QVariantMap>("valores");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<tulka::MessageKind>("tipo");
        QTest::addColumn<tulka::recebimento::Foco>("foco");
        QTest::addColumn<QStringList>("limpos");
        // Error is expected just for an inactive producer, transporter or driver; an inactive
        // vehicle and a blocked property are warnings.
        const auto W = MessageKind::Warning, E = MessageKind::Error;
        const QVariant nulo;
        // Two rules are broken at once, property 2 not belonging to producer 100 and the distance
        // being null. The expected text is that of the rule that must run first.
        QTest::newRow("a property of another producer, before the missing distance")
            << 0 << QVariantMap{{"Código Propriedade Rural", 2}, {"KM Recebimento", nulo}}
            << "A Propriedade Rural não é do Pecuarista Informado!" << W << Foco::Propriedade
            << QStringList();
        // A distance of zero counts as not informed.
        QTest::newRow("no distance") << 0 << QVariantMap{{"KM Recebimento", 0}}
                                     << "Atenção! Distância \"KM\" não informada no Cadastro de Propriedade "
                                        "Rural! Por favor, verifique."
                                     << W << Foco::KmRecebimento << QStringList();
        // Producer, entity and property change together so that the property still matches its
        // producer; otherwise the ownership refusal of the first row would come instead.
        QTest::newRow("inactive producer") << 0
                                           << QVariantMap{{"Código Pecuarista", 700},
                                                          {"id_entidade_proprietario", 7},
                                                          {"Código Propriedade Rural", 4}}
                                           << "Atenção! Esse Pecuarista encontra-se inativado no Sistema. "
                                              "Verificar o Cadastro de Entidades! "
                                           << E << Foco::Pecuarista << QStringList();
        QTest::newRow("inactive transporter")
            << 0 << QVariantMap{{"Transportadora", 8}, {"Razão Social", "Transportes Parados"}}
            << "Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de "
               "Entidades! "
            << E << Foco::Transportadora << QStringList();
        QTest::newRow("inactive driver")
            << 0 << QVariantMap{{"codigo_motorista", 21}}
            << "Atenção! Esse Motorista encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "
            << E << Foco::Motorista << QStringList();
        // Only the flag changes. The producer is still 100, the same as codigo_pecuarista_oc, so
        // the rule refuses and empties the producer and property fields, codes and names alike.
        QTest::newRow("different supplier flagged with the order's producer")
            << 0 << QVariantMap{{"pecuarista_principal", 1}}
            << "Flag de Fornecedor diferente da OC foi marcada! O Pecuarista não pode ser o mesmo informado "
               "na OC!"
            << W << Foco::Pecuarista
            << QStringList{"Código Pecuarista", "Pecuarista", "Código Propriedade Rural",
                           "Propriedade Rural"};
        // The property name is filled in so that the check for its clearing means something; a
        // field never set would be null anyway.
        QTest::newRow("different supplier from a blocked property")
            << 0
            << QVariantMap{{"pecuarista_principal", 1},
                           {"Código Pecuarista", 300},
                           {"id_entidade_proprietario", 3},
                           {"Código Propriedade Rural", 3},
                           {"Propriedade Rural", "Fazenda Embargada"}}
            << "Atenção! Propriedade Rural Bloqueada!\nMotivo: Embargo ambiental" << W << Foco::Propriedade
            << QStringList{"Propriedade Rural"};
        // From here the vehicle parameter is above zero. With 0 the same missing plate is
        // accepted, as a later row shows.
        QTest::newRow("vehicle: no plate")
            << 1 << QVariantMap{{"Placa", nulo}} << "Atenção! Placa ou UF Placa do Veículo não informados"
            << W << Foco::Placa << QStringList();
        QTest::newRow("vehicle: not registered")
            << 1 << QVariantMap{{"Placa", "XYZ9999"}}
            << "Atenção! Veículo não Localizado com a Placa Informada: XYZ9999 - MS" << W << Foco::Placa
            << QStringList();
        QTest::newRow("vehicle: no stamp")
            << 1 << QVariantMap{{"Placa", "SEM1C00"}}
            << "Atenção! Veículo não Possui Carimbo Recepção Informado! Verifique o Veículo: SEM1C00 - MS"
            << W << Foco::Placa << QStringList();
        QTest::newRow("vehicle: no driver")
            << 1 << QVariantMap{{"codigo_motorista", nulo}} << "Atenção! Motorista não Informado!" << W
            << Foco::Motorista << QStringList();
        QTest::newRow("vehicle: inactive") << 2 << QVariantMap{{"Placa", "INA 0T00"}}
                                           << "Atenção! Veículo encontra-se Inativo no sistema. Verifique!"
                                           << W << Foco::Placa << QStringList();
        QTest::newRow("no receipt date") << 0 << QVariantMap{{"Data Emissão", nulo}}
                                         << "Operação não permitida! Data de Emissão Inválida, Verifique!"
                                         << W << Foco::DataEmissao << QStringList();
        // The limit is 8 February 08:00, 30 days before 10 March 08:00. This row boards at 07:59
        // and is refused; the passing row below boards at 08:00 exactly.
        QTest::newRow("boarding 30 days and one minute before")
            << 0 << QVariantMap{{"Data Embarque", emissao.addDays(-30).addSecs(-60)}}
            << "Operação não permitida! Data de Embarque Inválida, Verifique!" << W << Foco::Embarque
            << QStringList();
        // The upper limit is 9 April 08:00, so 08:01 is refused and 08:00 passes below.
        QTest::newRow("arrival 30 days and one minute after")
            << 0 << QVariantMap{{"Chegada", emissao.addDays(30).addSecs(60)}}
            << "Operação não permitida! Data de Chegada Inválida, Verifique!" << W << Foco::Chegada
            << QStringList();
        QTest::newRow("passes: boarding exactly 30 days before, arrival 30 days after")
            << 0 << QVariantMap{{"Data Embarque", emissao.addDays(-30)}, {"Chegada", emissao.addDays(30)}}
            << "" << W << Foco::Nenhum << QStringList();
        QTest::newRow("passes: no vehicle asked, no plate, no driver")
            << 0 << QVariantMap{{"Placa", nulo}, {"UF Placa", nulo}, {"codigo_motorista", nulo}} << "" << W
            << Foco::Nenhum << QStringList();
        // Null boarding and arrival dates skip the 30-day checks, whereas a null receipt date is
        // refused above.
        QTest::newRow("passes: every vehicle check, empty dates")
            << 3 << QVariantMap{{"Data Embarque", nulo}, {"Chegada", nulo}} << "" << W << Foco::Nenhum
            << QStringList();
    }
    void saveRules()
    {
        QFETCH(int, informarVeiculo);
        QFETCH(QVariantMap, valores);
        QFETCH(QString, mensagem);
        QFETCH(tulka::MessageKind, tipo);
        QFETCH(tulka::recebimento::Foco, foco);
        QFETCH(QStringList, limpos);
        Contexto c = novoRecebimento(informarVeiculo);
        // The case's values go on top of the valid ones, and a null QVariant empties the field.
        for (auto it = valores.begin(); it != valores.end(); ++it)
            recebimentos->fieldByName(it.key())->setValue(it.value());
        // The rules and the save share one transaction, which this test does not commit.
        Transaction t(*db);
        const std::optional<Recusa> recusa = regrasGravacao(*recebimentos, c);
        if (mensagem.isEmpty()) {
            // The message argument is evaluated even when the check passes, so the text may be
            // read only if there is a refusal.
            QVERIFY2(!recusa, qPrintable(recusa ? recusa->texto : QString()));
            // No test sets Cidade, so the value must have been filled in by the code under test.
            QCOMPARE(recebimentos->fieldByName("Cidade")->asString(), QString("Campo Grande"));
            recebimentos->post();
            recebimentos->applyUpdates(); // the stored statement takes what the rules left
            return;
        }
        QVERIFY(recusa);
        QCOMPARE(recusa->texto, mensagem);
        QCOMPARE(recusa->tipo, tipo);
        QCOMPARE(recusa->foco, foco);
        // The title is compared just for the blocked property and for texts naming the vehicle or
        // plate. The missing-driver text matches none of these conditions.
        if (mensagem.startsWith("Atenção! Propriedade Rural Bloqueada") || mensagem.contains("Veículo") ||
            mensagem.contains("Placa"))
            QCOMPARE(recusa->titulo, QString("Atenção"));
        for (const QString& f : limpos)
            QVERIFY2(recebimentos->fieldByName(f)->isNull(), qPrintable(f));
        // A refusal neither posts nor cancels: the record stays open for correction.
        QCOMPARE(recebimentos->state(), DatasetState::Insert);
    }

    // The first flagged receipt fixes its producer and property on the order; later ones keep them.
    void differentSupplierIsFixedOnTheOrderOnce()
    {
        // Saves one flagged receipt and commits, so the next call loads an order whose supplier is
        // already fixed.
        auto flagged = [&](double produtor, double entidade, double propriedade) {
            Contexto c = novoRecebimento();
            for (const auto& [name, v] : {std::pair<const char*, double>{"pecuarista_principal", 1},
                                          {"Código Pecuarista", produtor},
                                          {"id_entidade_proprietario", entidade},
                                          {"Código Propriedade Rural", propriedade}})
                recebimentos->fieldByName(name)->setValue(v);
            Transaction t(*db);
            QVERIFY(!regrasGravacao(*recebimentos, c));
            recebimentos->post();
            recebimentos->applyUpdates();
            t.commit();
        };
        // Property 5 belongs to entity 3 like property 2, so the second receipt passes the
        // ownership rule and differs from the first only in its property.
        tdb->exec(
            "insert into tulka_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao) values "
            "(5, 3, 'Fazenda Cinco')");
        flagged(300, 3, 2);
        // Property first, then owner. concat_ws skips nulls, so an order with nothing fixed would
        // give an empty string.
        const QString fixo =
            "select concat_ws(',', id_propriedade_rural_receb, id_entidade_proprietario_receb) "
            "from tulka_pec.ordem_compra_gado where id_ordem_compra_gado = 103";
        QCOMPARE(tdb->scalar(fixo), QString("2,3"));
        flagged(300, 3, 5);
        QCOMPARE(tdb->scalar(fixo), QString("2,3"));
        // Both receipts were stored with the flag, so the unchanged order isn't due to a second
        // save that failed.
        QCOMPARE(
            tdb->scalar("select count(*) from tulka_pec.recebimento_gado where pecuarista_principal = 1"),
            QString("2"));
    }

    void travelTimeFromTheServer_data()
    {
        QTest::addColumn<qint64>("segundos");
        QTest::addColumn<QString>("tempo");
        QTest::newRow("2h30") << qint64(2 * 3600 + 30 * 60) << "02:30";
        // Hours run past 24 instead of turning into days.
        QTest::newRow("26h05") << qint64(26 * 3600 + 5 * 60) << "26:05";
        // 10780 seconds are 179 minutes and 40 seconds. Rounding to the nearest minute gives 180,
        // which carries into the hour; cutting off the seconds would give 02:59.
        QTest::newRow("2h59m40s rounds to 3h") << qint64(2 * 3600 + 59 * 60 + 40) << "03:00";
    }
    void travelTimeFromTheServer()
    {
        QFETCH(qint64, segundos);
        QFETCH(QString, tempo);
        QCOMPARE(tempoViagem(emissao, emissao.addSecs(segundos)), tempo);
        // Without a boarding time there is no duration, and the result is empty text, not 00:00.
        QCOMPARE(tempoViagem(QDateTime(), emissao), QString());
        QCOMPARE(tempoViagem(emissao.addSecs(segundos), emissao), QString()); // arrival before boarding
    }
};

// Supplies the program's main. The moc include after it is needed because a class with Q_OBJECT is
// defined in this source file and not in a header.
TULKA_DATABASE_TEST_MAIN(TestRecebimentoRegras)
#include "tst_recebimento_regras.moc"
