// The database's refusals a clerk's action draws, as the clerk reads them: the thing named in
// his words and his language, never a table name.
#include "DbError.h"
#include "LanguageDispatcher.h"
#include "RecusaBanco.h"

#include <QApplication>
#include <QTest>

using namespace tulka;

namespace {
// A server error as the dataset layer reports it: SQLSTATE, message, detail.
using Erro = QStringList;

// Builds the refusal for deleting a row that others still point to: tabela is the table deleted
// from, dependente the one holding the reference. The message names both, the detail only the
// dependent one, so a test row can check that the sentence tells the two apart.
Erro exclusao(const char* tabela, const char* dependente)
{
    return {
        QStringLiteral("23503"),
        QStringLiteral("update or delete on table \"%1\" violates foreign key constraint \"fk_x\" on table "
                       "\"%2\"")
            .arg(QLatin1String(tabela), QLatin1String(dependente)),
        QStringLiteral("Key (id)=(11) is still referenced from table \"%1\".")
            .arg(QLatin1String(dependente))};
}
} // namespace

class TestRecusaBanco : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void wordedAsTheClerkReadsIt_data()
    {
        // Each row holds the active language (1 Portuguese, 2 Spanish, 3 English), the three parts
        // of the refusal and the sentence expected for them.
        QTest::addColumn<int>("idioma");
        QTest::addColumn<Erro>("erro");
        QTest::addColumn<QString>("texto");
        QTest::newRow("a receipt with items") << 1 << exclusao("recebimento_gado", "item_recebimento_gado")
                                              << "Não é possível excluir o recebimento: o recebimento tem "
                                                 "itens. Exclua os itens antes de excluí-lo.";
        QTest::newRow("the same in English")
            << 3 << exclusao("recebimento_gado", "item_recebimento_gado")
            << "The receipt cannot be deleted: the receipt has items. Delete the items first.";
        QTest::newRow("an invoice with certificates, in Spanish")
            << 2 << exclusao("nota_fiscal_produtor", "atestado_sanitario")
            << "No es posible borrar la factura: la factura tiene certificados sanitarios. Borre los "
               "certificados "
               "antes de borrarla.";
        QTest::newRow("a pen with weighings") << 1 << exclusao("lote_abate_curral", "lote_abate_pesagem")
                                              << "Não é possível excluir a alocação: o curral tem pesagens.";
        // Unlike the rows above, this pair expects a general sentence made of the two tables'
        // names in the clerk's words.
        QTest::newRow("any other link: both things named")
            << 1 << exclusao("especie_gado", "item_nota_fiscal_produtor")
            << "Não é possível excluir: o registro de espécie é usado em item da nota fiscal.";
        // SQLSTATE 23503 covers this direction too: here the new row points at something absent.
        // The expected sentence takes 77 from Key (id_raca)=(77) and shows the table raca as raça,
        // so the code alone cannot choose the wording.
        QTest::newRow("a code the register does not hold")
            << 1
            << Erro{"23503",
                    "insert or update on table \"item_recebimento_gado\" violates foreign key constraint "
                    "\"fk_item_receb_raca\"",
                    "Key (id_raca)=(77) is not present in table \"raca\"."}
            << "O código 77 não está cadastrado em raça.";
        QTest::newRow("not a link: the server's wording")
            << 1 << Erro{"23505", "duplicate key value violates unique constraint \"pk_raca\"", ""} << "";
    }
    void wordedAsTheClerkReadsIt()
    {
        QFETCH(int, idioma);
        QFETCH(Erro, erro);
        LanguageDispatcher idiomas;
        idiomas.setActiveLanguage(idioma);
        // DbError takes the message before the SQLSTATE while Erro stores the SQLSTATE first,
        // hence the order 1, 0, 2. The language has to be set before this call, since the sentence
        // depends on it.
        QTEST(palavrasDaRecusa(DbError(erro[1], erro[0], erro[2], {}, QStringLiteral("ERROR"))), "texto");
        idiomas.setActiveLanguage(1);
    }
};

QTEST_MAIN(TestRecusaBanco)
#include "tst_recusa_banco.moc"
