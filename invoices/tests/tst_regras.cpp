// Money and access-key rules of producer invoices, without windows or database.
#include "ChaveTeste.h"
#include "RegrasNotaFiscal.h"

#include <QTest>

using namespace tulka::nfp;

// Qt Test runs each private slot as a test, except that a slot ending in _data only fills the
// table for the slot named before the suffix, which then runs once per row. The two names must
// therefore be renamed together. Amounts are compared as qint64 cents, so a one-cent error fails
// instead of hiding in a floating-point tolerance.
class TestRegras : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void icmsIsTruncatedToTheCent_data()
    {
        // Column types must match both the streamed values and the QFETCH types, or Qt Test aborts
        // at run time; that is why the literals are written as 17.0 and qint64(...).
        QTest::addColumn<double>("base");
        QTest::addColumn<double>("aliquota");
        QTest::addColumn<qint64>("icms");
        QTest::newRow("17% of 333.33") << 333.33 << 17.0 << qint64(5666); // 56.6661
        QTest::newRow("12% of 1200.00") << 1200.0 << 12.0 << qint64(14400);
        QTest::newRow("7% of 0.99") << 0.99 << 7.0 << qint64(6);               // 0.0693
        QTest::newRow("4 decimal rate") << 1000.0 << 12.3456 << qint64(12345); // 123.456
        QTest::newRow("just under a cent") << 0.05 << 19.9999 << qint64(0);
        QTest::newRow("no rate") << 999.99 << 0.0 << qint64(0);
        // The result needs far more than 32 bits: 1234567890123 cents times 18 / 100 is
        // 222222220222.14, cut to 222222220222.
        QTest::newRow("large base") << 12345678901.23 << 18.0 << qint64(222222220222); // 2222222202.2214
        QTest::newRow("negative base truncates toward zero") << -333.33 << 17.0 << qint64(-5666);
    }
    // Converts the base to cents first, then applies the rate. For 333.33 at 17%, 33333 * 17 / 100
    // = 5666.61, which must give 5666; rounding would give 5667.
    void icmsIsTruncatedToTheCent()
    {
        QFETCH(double, base);
        QFETCH(double, aliquota);
        QFETCH(qint64, icms);
        QCOMPARE(valorIcms(centavos(base), aliquota), icms);
    }

    // Integer division truncates just as the rule does for these non-negative bases. Exact
    // products are the delicate cases: 100 cents at 7% must give 7, and a floating-point product a
    // hair below 7 would be cut to 6.
    void icmsOfEveryCentAndRate()
    {
        // Against exact integer arithmetic for every base up to 100.00 at the usual rates.
        for (int rate : {4, 7, 12, 17, 18, 25})
            for (qint64 base = 0; base <= 10000; ++base)
                QCOMPARE(valorIcms(base, rate), base * rate / 100);
    }

    // One rounding for the unit price, the grid's (the server's round, half away from zero).
    void unitPriceRoundsHalfAwayFromZero_data()
    {
        QTest::addColumn<double>("total");
        QTest::addColumn<double>("quantidade");
        QTest::addColumn<qint64>("unitario");
        QTest::newRow("100.00 / 3") << 100.0 << 3.0 << qint64(3333);
        QTest::newRow("200.00 / 3") << 200.0 << 3.0 << qint64(6667);
        // 25 cents / 10 is 2.5 cents and must give 3. Rounding half to even would give 2 here but
        // 4 for the 3.5 of the next row, so this row tells the two rules apart.
        QTest::newRow("half of an even cent rounds up") << 0.25 << 10.0 << qint64(3); // 0.025
        QTest::newRow("half of an odd cent rounds up") << 0.35 << 10.0 << qint64(4);  // 0.035
        QTest::newRow("1.01 / 2") << 1.01 << 2.0 << qint64(51);                       // 0.505
        // A zero quantity must yield a price of zero rather than a division result.
        QTest::newRow("no quantity") << 100.0 << 0.0 << qint64(0);
        QTest::newRow("one head") << 4321.09 << 1.0 << qint64(432109);
    }
    void unitPriceRoundsHalfAwayFromZero()
    {
        QFETCH(double, total);
        QFETCH(double, quantidade);
        QFETCH(qint64, unitario);
        QCOMPARE(precoUnitario(centavos(total), quantidade), unitario);
    }

    // Most cent amounts have no exact double, so centavos has to land on the nearest cent. The
    // step of 7 shares no factor with 100, so the loop still visits every two-digit cent ending.
    void centsSurviveTheDoubleRoundTrip()
    {
        // Every amount the dataset delivers as a double comes back to the same cents.
        for (qint64 c = 0; c <= 2000000; c += 7)
            QCOMPARE(centavos(reais(c)), c);
        QCOMPARE(centavos(0.1 + 0.2), qint64(30));
        QCOMPARE(centavos(333.33), qint64(33333));
    }

    // Item ICMS is added up as given, not recomputed from the total. 12% of 0.10 is 1.2 cents, cut
    // to 1, so a thousand items give 1000 cents, whereas 12% of the summed 100.00 would give 1200.
    void sumsOfManyItemsAreExact()
    {
        // 0.10 a thousand times is exactly 100.00, where a double sum drifts.
        std::vector<ItemValores> itens(1000, ItemValores{centavos(0.1), centavos(0.1), centavos(0.01), 12});
        itens.push_back({centavos(333.33), centavos(333.33), valorIcms(centavos(333.33), 17), 17});
        const TotaisNota t = totalizaItens(itens);
        QCOMPARE(t.valor, qint64(10000 + 33333));
        QCOMPARE(t.base, qint64(10000 + 33333));
        QCOMPARE(t.icms, qint64(1000 + 5666));
        QCOMPARE(t.aliquota, 17.0); // the last item's rate
        QCOMPARE(totalizaItens({}).valor, qint64(0));
    }

    void mismatchMessage_data()
    {
        QTest::addColumn<qint64>("itens");
        QTest::addColumn<qint64>("nota");
        QTest::addColumn<QString>("texto");
        QTest::newRow("one cent")
            << qint64(10000) << qint64(10001)
            << "O Total dos Itens (R$ 100,00) não confere com o Valor Total da Nota (R$ 100,01)! ";
        QTest::newRow("no thousands separators")
            << qint64(123456789) << qint64(5)
            << "O Total dos Itens (R$ 1234567,89) não confere com o Valor Total da Nota (R$ 0,05)! ";
        // The sign belongs only before the whole part. In C++ -150 % 100 is -50, so formatting
        // quotient and remainder separately without care would print -1,-50.
        QTest::newRow("negative")
            << qint64(-150) << qint64(0)
            << "O Total dos Itens (R$ -1,50) não confere com o Valor Total da Nota (R$ 0,00)! ";
    }
    void mismatchMessage()
    {
        QFETCH(qint64, itens);
        QFETCH(qint64, nota);
        QFETCH(QString, texto);
        QCOMPARE(mensagemDivergencia(itens, nota), texto);
    }

    // The flag selects the out-of-state text when true and the in-state text when false. The first
    // is compared whole, so any change to its wording must be repeated here.
    void natureMessages()
    {
        QCOMPARE(
            mensagemNaturezaNaoParametrizada(true),
            QString("Natureza Operação Fora do Estado não esta parametrizada! Verifique em parâmetros Compra "
                    "Gado "
                    "Aba \"Faturamento\" - \"Natureza da Operação / Categoria\" - \"Faturamento Entrada\" - "
                    "\"Natureza Operação\"."));
        QVERIFY(mensagemNaturezaNaoParametrizada(false).startsWith(
            "Natureza Operação Dentro do Estado não parametrizada! Verifique em parâmetros Compra Gado Aba "
            "\""));
    }

    // Looking up a model's value must return the species of its own table row. The final
    // comparison also fixes the number and order of the rows; NFP appears twice, so a species
    // alone does not identify a model.
    void modelsSetTheirSpecies()
    {
        QStringList especies;
        for (const ModeloDocumento& m : modelosDocumento()) {
            QCOMPARE(especieDoModelo(m.valor), QString::fromUtf8(m.especie));
            especies << QString::fromUtf8(m.especie);
        }
        QCOMPARE(especies, (QStringList{"NFP", "NFP", "NFe", "NF", "GTA"}));
    }

    void pastedKeyKeepsItsDigits()
    {
        // Only separators are dropped; the 16-digit result below shows that length is not checked
        // at this step.
        QCOMPARE(digitosChave("35-2012-12.345.678/0001-95-55-001-000000123-112345678-0"),
                 QString("35201212345678000195550010000001231123456780"));
        QCOMPARE(digitosChave("3520 1212 3456\n7800"), QString("3520121234567800"));
        // Besides losing its punctuation, the 11-digit number is padded with leading zeros to 14,
        // the width of the issuer field in the key.
        QCOMPARE(numeroPadronizado("123.456.789-09"), QString("00012345678909"));
    }

    void accessKey_data()
    {
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QString>("problema"); // start of the text shown; empty when accepted
        const QDate emissao(2026, 12, 15);
        const QString cnpjPropriedade = "12345678000195";
        const QString cpfPecuarista = "00012345678909";
        const QString valida = chaveNFe(35, emissao, cnpjPropriedade, 55, 1, 123);
        QTest::newRow("issued by the property") << valida << "";
        QTest::newRow("issued by the producer's CPF")
            << chaveNFe(35, emissao, cpfPecuarista, 55, 1, 123) << "";
        QString digito = valida;
        // Index 43 is the last of the 44 digits. Adding one modulo 10 always changes it and keeps
        // it a single digit, 9 becoming 0.
        digito[43] = QChar(u'0' + (digito[43].digitValue() + 1) % 10);
        QTest::newRow("wrong check digit") << digito << "Chave de Acesso Inválida!";
        QTest::newRow("too short") << valida.left(43) << "Chave de Acesso deve possuir 44 dígitos";
        QTest::newRow("too long") << valida + "1"
                                  << "Chave de Acesso deve possuir 44 dígitos";
        QString letras = valida;
        // Replacing one character keeps the length at 44, so the key gets past the length message
        // and must be refused for its content.
        letras[30] = u'A';
        QTest::newRow("letters") << letras << "Chave de Acesso Inválida!";
        // From here on the keys are rebuilt by chaveNFe instead of edited, so their check digit
        // fits and only the one differing field can cause the refusal.
        QTest::newRow("another issuer")
            << chaveNFe(35, emissao, "99999999000191", 55, 1, 123)
            << "O CNPJ 99999999000191 informado na chave de acesso diverge do CNPJ/CPF "
               "cadastrado na Propriedade rural ou Entidade 00012345678909 !";
        QTest::newRow("another model")
            << chaveNFe(35, emissao, cnpjPropriedade, 65, 1, 123)
            << "Divergencia entre Chave de Acesso e Informação Digitada na Nota: \r\n   "
               "Modelo inválido";
        QTest::newRow("another number")
            << chaveNFe(35, emissao, cnpjPropriedade, 55, 1, 124)
            << "Divergencia entre Chave de Acesso e Informação Digitada na Nota: \r\n   "
               "Número inválido";
        QTest::newRow("another state")
            << chaveNFe(50, emissao, cnpjPropriedade, 55, 1, 123)
            << "Divergencia entre Chave de Acesso e Informação Digitada na Nota: \r\n   "
               "Estado inválido";
    }
    void accessKey()
    {
        QFETCH(QString, chave);
        QFETCH(QString, problema);
        DadosChave d{chave, 35, QDate(2026, 12, 15), 1, 123};
        // The registered numbers as stored: punctuated, short, or missing.
        NumerosEmitente n{numeroPadronizado("123.456.789-09"), "12.345.678/0001-95", "123.456.789-09", ""};
        const QString texto = conferirChaveNFe(d, n);
        // An empty expectation needs its own comparison, because startsWith with an empty string
        // is true for any text and would let every refusal pass.
        if (problema.isEmpty())
            QCOMPARE(texto, QString());
        else
            QVERIFY2(texto.startsWith(problema), qPrintable(texto));
    }

    // Series 890 to 899 are the tax office's own invoices for producers: its CNPJ stands as the
    // issuer, and the editor accepts them as the key check does.
    void taxOfficeSeriesNeedNoRegisteredIssuer_data()
    {
        QTest::addColumn<int>("serie");
        QTest::addColumn<bool>("aceita");
        QTest::newRow("890") << 890 << true;
        QTest::newRow("899") << 899 << true;
        QTest::newRow("889") << 889 << false;
        QTest::newRow("900") << 900 << false;
    }
    // The key and the typed data carry the same series, so the issuer is the only mismatch. Rows
    // 889 and 899 against 890 and 900 pin both ends of the range as inclusive.
    void taxOfficeSeriesNeedNoRegisteredIssuer()
    {
        QFETCH(int, serie);
        QFETCH(bool, aceita);
        const QDate emissao(2026, 12, 15);
        const QString fisco = "46377222000129"; // not one of the producer's numbers
        const QString chave = chaveNFe(35, emissao, fisco, 55, serie, 123);
        NumerosEmitente n{numeroPadronizado("123.456.789-09"), "12.345.678/0001-95", "123.456.789-09", ""};
        const QString texto = conferirChaveNFe({chave, 35, emissao, serie, 123}, n);
        if (aceita)
            QCOMPARE(texto, QString());
        else
            QVERIFY2(texto.startsWith("O CNPJ 46377222000129"), qPrintable(texto));
    }

    // A stored "0" padded to 14 digits equals the all-zero issuer in this key, so a plain
    // comparison of padded numbers would accept it. Blank registrations must not count as a match.
    void unregisteredNumbersMatchNothing()
    {
        const QString zeros = chaveNFe(35, QDate(2026, 12, 15), "00000000000000", 55, 1, 1);
        NumerosEmitente n{numeroPadronizado(""), "0", "", ""};
        QVERIFY(
            conferirChaveNFe({zeros, 35, QDate(2026, 12, 15), 1, 1}, n).startsWith("O CNPJ 00000000000000"));
    }

    // The validity is stored as midnight, yet 23:59 on that same day still passes; comparing full
    // date-times would reject it. The next day fails from 00:00.
    void stampValidityComparesDates()
    {
        const QDateTime validade(QDate(2026, 12, 15), QTime(0, 0));
        QVERIFY(dentroDaValidade(QDateTime(QDate(2026, 12, 15), QTime(23, 59)), validade));
        QVERIFY(dentroDaValidade(QDateTime(QDate(2026, 1, 1), QTime(8, 0)), validade));
        QVERIFY(!dentroDaValidade(QDateTime(QDate(2026, 12, 16), QTime(0, 0)), validade));
        QCOMPARE(
            mensagemTimbradoVencido(QDateTime(QDate(2026, 12, 16), QTime(9, 0)), validade),
            QString("A Data de Emissão da Nota (16/12/2026) é Maior que a Data de Validade (15/12/2026) do "
                    "Número do Timbrado! Por favor, verifique!"));
    }
};

// Runs the tests under a QCoreApplication, so no display is needed. The .moc include that follows
// is required because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestRegras)
#include "tst_regras.moc"
