// The pen allocation rules of a receipt item, without a window.
#include "ItemCurralRegras.h"

#include <QTest>

using namespace tulka::itemcurral;
using Soma = std::optional<double>;

// QTest keeps column values by meta-type; this lets the optional pass through addColumn and
// QFETCH. It stays at global scope because the macro specialises a Qt template.
Q_DECLARE_METATYPE(Soma)

class TestItemCurralRegras : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // QtTest pairs this slot with the test of the same name by the _data suffix and runs that test
    // once per row. Column names and types must match its QFETCH lines.
    void distributedHeadsAgainstTheItem_data()
    {
        QTest::addColumn<Soma>("vivos");
        QTest::addColumn<Soma>("mortos");
        QTest::addColumn<Soma>("rejeitados");
        QTest::addColumn<Soma>("emergencia");
        QTest::addColumn<double>("quantidade");
        QTest::addColumn<double>("distribuidas");
        QTest::addColumn<bool>("excede");
        // The limit is inclusive: 12 + 1 + 7 + 0 = 20 equals the item's 20 heads and does not
        // exceed it.
        QTest::newRow("12+1+7 of 20 closes")
            << Soma(12) << Soma(1) << Soma(7) << Soma(0) << 20.0 << 20.0 << false;
        QTest::newRow("one emergency more refuses")
            << Soma(12) << Soma(1) << Soma(7) << Soma(1) << 20.0 << 21.0 << true;
        QTest::newRow("fewer is fine") << Soma(5) << Soma(0) << Soma(0) << Soma(0) << 20.0 << 5.0 << false;
        QTest::newRow("no pens") << Soma() << Soma() << Soma() << Soma() << 0.0 << 0.0 << false;
        // An empty sum is not a zero: 30 live heads alone would exceed 20, yet one missing value
        // makes the whole total 0, so nothing is refused.
        QTest::newRow("one empty sum counts nothing")
            << Soma(30) << Soma() << Soma(0) << Soma(0) << 20.0 << 0.0 << false;
    }
    void distributedHeadsAgainstTheItem()
    {
        QFETCH(Soma, vivos);
        QFETCH(Soma, mortos);
        QFETCH(Soma, rejeitados);
        QFETCH(Soma, emergencia);
        QFETCH(double, quantidade);
        QFETCH(double, distribuidas);
        QFETCH(bool, excede);
        // The computed total feeds the limit check below, so the two rules are tested as a chain.
        const double d = cabecasDistribuidas(vivos, mortos, rejeitados, emergencia);
        QCOMPARE(d, distribuidas);
        QCOMPARE(excedeQuantidade(d, quantidade), excede);
    }

    void penDeletion_data()
    {
        QTest::addColumn<bool>("aberto");
        QTest::addColumn<double>("carcacas");
        QTest::addColumn<bool>("fechada");
        QTest::addColumn<bool>("pode");
        // The only row that allows deletion; each later row changes one condition from it, so a
        // failure points to a single guard.
        QTest::newRow("open, no carcass") << true << 0.0 << false << true;
        QTest::newRow("carcass weighed") << true << 3.0 << false << false;
        QTest::newRow("receipt closed") << false << 0.0 << false << false;
        QTest::newRow("schedule closed") << true << 0.0 << true << false;
    }
    void penDeletion()
    {
        QFETCH(bool, aberto);
        QFETCH(double, carcacas);
        QFETCH(bool, fechada);
        QFETCH(bool, pode);
        QCOMPARE(podeExcluirCurral(aberto, carcacas, fechada), pode);
    }

    void lotNumber_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<double>("numero");
        QTest::addColumn<double>("anterior");
        QTest::addColumn<bool>("carcaca");
        QTest::addColumn<bool>("grava");
        QTest::addColumn<bool>("editavel");
        QTest::newRow("manual, changed") << "M" << 8.0 << 5.0 << false << true << true;
        QTest::newRow("manual, same") << "M" << 5.0 << 5.0 << false << false << true;
        // A weighed carcass locks the field but does not enter the storing decision, so 8 against
        // 5 is still stored.
        QTest::newRow("manual, carcass weighed") << "M" << 8.0 << 5.0 << true << true << false;
        QTest::newRow("automatic") << "A" << 8.0 << 5.0 << false << false << false;
        QTest::newRow("not set") << "" << 8.0 << 5.0 << false << false << false;
    }
    void lotNumber()
    {
        QFETCH(QString, tipo);
        QFETCH(double, numero);
        QFETCH(double, anterior);
        QFETCH(bool, carcaca);
        QFETCH(bool, grava);
        QFETCH(bool, editavel);
        QCOMPARE(gravaNumeroLote(tipo, numero, anterior), grava);
        QCOMPARE(numeroLoteEditavel(tipo, carcaca), editavel);
    }
};

// No application object is created, so tests added here cannot rely on widgets or an event loop.
QTEST_APPLESS_MAIN(TestItemCurralRegras)
#include "tst_item_curral_regras.moc"
