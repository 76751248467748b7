// The rules of the receipt item weighing by pen, without a window.
#include "PesagemItemRegras.h"

#include <QTest>

using namespace tulka::pesagemitem;
using Numero = std::optional<double>;

// Lets a QVariant carry an optional<double>, which the Numero column of reversal_data and its
// QFETCH depend on.
Q_DECLARE_METATYPE(Numero)

class TestPesagemItemRegras : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void conditionCodes()
    {
        QCOMPARE(tipoPesagem(Condicao::Vivos), QString("V"));
        QCOMPARE(tipoPesagem(Condicao::Mortos), QString("M"));
        QCOMPARE(tipoPesagem(Condicao::Rejeitados), QString("R"));
        QCOMPARE(tipoPesagem(Condicao::Emergencia), QString("E"));
    }

    void netWeightIsTheReadingLessTheTare() { QCOMPARE(pesoLiquido(5000, 400), 4600.0); }

    // Each row expects either a refusal text or a null string for a weighing that may be
    // confirmed. The rows also fix the order of the checks: with 0 weight and 0 heads, the weight
    // message wins.
    void confirmation_data()
    {
        QTest::addColumn<double>("peso");
        QTest::addColumn<double>("quantidade");
        QTest::addColumn<QString>("recusa");
        QTest::newRow("weight and heads") << 4600.0 << 10.0 << QString();
        QTest::newRow("no weight") << 0.0 << 10.0 << "Peso não informado!";
        QTest::newRow("no weight, no heads: weight first") << 0.0 << 0.0 << "Peso não informado!";
        QTest::newRow("no heads") << 4600.0 << 0.0 << "Quantidade não informada!";
        // A reading of 4600 with a tare of 5000 nets -400. That gets its own message rather than
        // the one for a missing weight, so zero and negative must be told apart.
        QTest::newRow("tare above the weight")
            << -400.0 << 10.0 << "O peso líquido não pode ser negativo. Confira a tara!";
    }
    void confirmation()
    {
        QFETCH(double, peso);
        QFETCH(double, quantidade);
        QFETCH(QString, recusa);
        // An empty optional means no refusal; value_or turns it into the null string of the
        // accepted row, so one comparison covers both outcomes.
        QCOMPARE(recusaConfirmacao(peso, quantidade).value_or(QString()), recusa);
    }

    // A refusal needs three things at once: an existing weighing being edited, a manual mark of 0
    // and a weight other than the stored 4600. The other three rows each break one of them and
    // pass.
    void weightOfAScaleWeighing_data()
    {
        QTest::addColumn<bool>("editando");
        QTest::addColumn<double>("manual");
        QTest::addColumn<double>("novo");
        QTest::addColumn<bool>("recusa");
        QTest::newRow("scale weight changed") << true << 0.0 << 4700.0 << true;
        QTest::newRow("scale weight kept (quantity changed)") << true << 0.0 << 4600.0 << false;
        QTest::newRow("typed weight changed") << true << 1.0 << 4700.0 << false;
        QTest::newRow("new weighing") << false << 0.0 << 4700.0 << false;
    }
    void weightOfAScaleWeighing()
    {
        QFETCH(bool, editando);
        QFETCH(double, manual);
        QFETCH(double, novo);
        QFETCH(bool, recusa);
        QCOMPARE(recusaAlteracaoPeso(editando, manual, novo, 4600), recusa);
    }

    void penLabel_data()
    {
        QTest::addColumn<QString>("local");
        QTest::addColumn<QString>("rotulo");
        QTest::addColumn<QString>("coluna");
        // The default label has a space before the key and the company's own word has none; both
        // are compared literally.
        QTest::newRow("none") << QString() << "Local (F9)"
                              << "Local";
        QTest::newRow("company word") << "Baia"
                                      << "Baia(F9)"
                                      << "Baia";
    }
    void penLabel()
    {
        QFETCH(QString, local);
        QFETCH(QString, rotulo);
        QFETCH(QString, coluna);
        const RotuloLocal r = rotuloLocal(local);
        QCOMPARE(r.rotulo, rotulo);
        QCOMPARE(r.coluna, coluna);
    }

    // Rows with several flags set pin the priority: a missing weighing outranks both flags, and
    // the slaughter schedule outranks the release for invoicing.
    void reversal_data()
    {
        QTest::addColumn<Numero>("ultima");
        QTest::addColumn<bool>("escala");
        QTest::addColumn<bool>("liberados");
        QTest::addColumn<QString>("recusa");
        QTest::newRow("allowed") << Numero(7) << false << false << QString();
        QTest::newRow("no weighing") << Numero() << true << true << "Não existe pesagem a estornar!";
        QTest::newRow("scheduled first")
            << Numero(7) << true << true
            << "A pesagem não pode ser estornada! Este lote já foi alocado na escala "
               "de abate";
        QTest::newRow("released")
            << Numero(7) << false << true
            << "A pesagem não pode ser estornada. Lotes já liberados para o faturamento";
    }
    void reversal()
    {
        QFETCH(Numero, ultima);
        QFETCH(bool, escala);
        QFETCH(bool, liberados);
        QFETCH(QString, recusa);
        // The braces fill the members by position, and the two bools would compile if swapped; the
        // "scheduled first" and "released" rows would catch it.
        QCOMPARE(recusaEstorno({ultima, escala, liberados}).value_or(QString()), recusa);
    }
};

QTEST_APPLESS_MAIN(TestPesagemItemRegras)
#include "tst_pesagem_item_regras.moc"
