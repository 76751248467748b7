/*
 * Rewords a database's foreign key refusal in the plant's own terms. palavrasDaRecusa checks the
 * SQLSTATE, then pulls table names and key values out of the server's text with regular
 * expressions. A refused deletion goes to exclusaoRecusada, which has full sentences for known
 * pairs of tables and a general one for the rest, while a missing reference is worded on the spot.
 * Anything not recognised gives an empty string.
 */
#include "RecusaBanco.h"

#include "DbError.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace tulka {

namespace {

// Exists only to provide tr(). Its name is the translation context and must match the one in the
// QT_TRANSLATE_NOOP entries, or their translations would not be found.
class RecusaBanco
{
    Q_DECLARE_TR_FUNCTIONS(RecusaBanco)
};

// A table as the plant calls what it holds.
QString coisa(const QString& tabela)
{
    // Drops a schema prefix and the case, so X.RACA is looked up as raca; a name without a dot is
    // kept whole.
    const QString t = tabela.section(u'.', -1).toLower();
    // The macro only marks the texts for translation. They are stored untranslated and pass
    // through tr() at each call, so the static table does not freeze a language.
    static const std::pair<const char*, const char*> nomes[] = {
        {"recebimento_gado", QT_TRANSLATE_NOOP("RecusaBanco", "recebimento")},
        {"item_recebimento_gado", QT_TRANSLATE_NOOP("RecusaBanco", "item do recebimento")},
        {"pesagem_gado", QT_TRANSLATE_NOOP("RecusaBanco", "pesagem do caminhão")},
        {"lote_abate_curral", QT_TRANSLATE_NOOP("RecusaBanco", "alocação em curral")},
        {"lote_abate_pesagem", QT_TRANSLATE_NOOP("RecusaBanco", "pesagem do curral")},
        {"lote_matanca", QT_TRANSLATE_NOOP("RecusaBanco", "lote de matança")},
        {"lote_abate", QT_TRANSLATE_NOOP("RecusaBanco", "lote de abate")},
        {"nota_fiscal_produtor", QT_TRANSLATE_NOOP("RecusaBanco", "nota fiscal de produtor")},
        {"item_nota_fiscal_produtor", QT_TRANSLATE_NOOP("RecusaBanco", "item da nota fiscal")},
        {"atestado_sanitario", QT_TRANSLATE_NOOP("RecusaBanco", "atestado sanitário")},
        {"nota_entrada_documentos", QT_TRANSLATE_NOOP("RecusaBanco", "nota de entrada")},
        {"recebimento_gado_assinatura", QT_TRANSLATE_NOOP("RecusaBanco", "conferência de documentação")},
        {"ordem_compra_gado", QT_TRANSLATE_NOOP("RecusaBanco", "ordem de compra")},
        {"especie_gado", QT_TRANSLATE_NOOP("RecusaBanco", "espécie")},
        {"raca", QT_TRANSLATE_NOOP("RecusaBanco", "raça")},
        {"entidade", QT_TRANSLATE_NOOP("RecusaBanco", "cadastro de entidades")},
        {"propriedade_rural", QT_TRANSLATE_NOOP("RecusaBanco", "propriedade rural")},
        {"natureza_operacao", QT_TRANSLATE_NOOP("RecusaBanco", "natureza de operação")},
        {"controle_timbrado", QT_TRANSLATE_NOOP("RecusaBanco", "timbrado")},
        {"transportadora", QT_TRANSLATE_NOOP("RecusaBanco", "transportadora")},
        {"motivo_recusa_documentacao", QT_TRANSLATE_NOOP("RecusaBanco", "motivo de recusa")},
    };
    // Names are compared whole, so lote_abate does not catch lote_abate_curral and the order of
    // entries does not matter. A table not listed keeps its own name, in lower case.
    for (const auto& [tabelaConhecida, nome] : nomes)
        if (t == QLatin1String(tabelaConhecida))
            return RecusaBanco::tr(nome);
    return t;
}

// A deleted record that others still point to: what the user tried to delete, and why not.
QString exclusaoRecusada(const QString& tabela, const QString& dependente)
{
    struct Caso
    {
        const char *tabela, *dependente, *texto;
    };
    // Both tables must match, because the advice depends on what still points to the record: one
    // recebimento_gado has a sentence for its items and another for its invoices.
    static const Caso casos[] = {
        {"recebimento_gado", "item_recebimento_gado",
         QT_TRANSLATE_NOOP("RecusaBanco", "Não é possível excluir o recebimento: o recebimento tem itens. "
                                          "Exclua os itens antes de excluí-lo.")},
        {"recebimento_gado", "nota_fiscal_produtor",
         QT_TRANSLATE_NOOP("RecusaBanco", "Não é possível excluir o recebimento: há notas fiscais de "
                                          "produtor ligadas a ele.")},
        {"pesagem_gado", "recebimento_gado",
         QT_TRANSLATE_NOOP("RecusaBanco", "Não é possível excluir a pesagem: ela é a pesagem de um "
                                          "recebimento.")},
        {"item_recebimento_gado", "lote_abate_curral",
         QT_TRANSLATE_NOOP("RecusaBanco", "Não é possível excluir o item: seus animais estão alocados em "
                                          "currais. Exclua as alocações antes de excluí-lo.")},
        {"item_recebimento_gado", "lote_abate_pesagem",
         QT_TRANSLATE_NOOP("RecusaBanco", "Não é possível excluir o item: o item tem pesagens. Estorne as "
                                          "pesagens antes de excluí-lo.")},
        {"item_recebimento_gado", "lote_matanca",
         QT_TRANSLATE_NOOP("RecusaBanco", "Não é possível excluir o item: seus animais já estão em lotes "
                                          "de matança.")},
        {"lote_abate_curral", "lote_abate_pesagem",
         QT_TRANSLATE_NOOP("RecusaBanco", "Não é possível excluir a alocação: o curral tem pesagens.")},
        {"nota_fiscal_produtor", "item_nota_fiscal_produtor",
         QT_TRANSLATE_NOOP("RecusaBanco", "Não é possível excluir a nota fiscal: a nota tem itens. Exclua os "
                                          "itens antes de excluí-la.")},
        {"nota_fiscal_produtor", "atestado_sanitario",
         QT_TRANSLATE_NOOP("RecusaBanco", "Não é possível excluir a nota fiscal: a nota tem atestados "
                                          "sanitários. Exclua os atestados antes de excluí-la.")},
        {"nota_fiscal_produtor", "nota_entrada_documentos",
         QT_TRANSLATE_NOOP("RecusaBanco", "Não é possível excluir a nota fiscal: ela está referenciada em "
                                          "uma nota de entrada.")},
    };
    const QString t = tabela.section(u'.', -1).toLower(), d = dependente.section(u'.', -1).toLower();
    for (const Caso& c : casos)
        if (t == QLatin1String(c.tabela) && d == QLatin1String(c.dependente))
            return RecusaBanco::tr(c.texto);
    // For raca used by item_recebimento_gado this reads "o registro de raça é usado em item do
    // recebimento". Passing both names to one arg() call keeps a % sign in the first from being
    // taken as a place for the second.
    return RecusaBanco::tr("Não é possível excluir: o registro de %1 é usado em %2.").arg(coisa(t), coisa(d));
}

QString captura(const QString& texto, const char* padrao, int grupo = 1)
{
    // No match gives an empty string, which the caller uses as its test for whether the message
    // has the expected form.
    const QRegularExpressionMatch m = QRegularExpression(QString::fromLatin1(padrao)).match(texto);
    return m.hasMatch() ? m.captured(grupo) : QString();
}

} // namespace

QString palavrasDaRecusa(const DbError& e)
{
    const QString estado = e.sqlState();
    const QString& m = e.message();
    const QString& detalhe = e.detail();
    // 23503 is the SQLSTATE for a foreign key violation. It covers both directions, a record still
    // in use and a reference to a missing one, so the text has to tell them apart. The patterns
    // follow the server's English wording; with other wording the result is empty.
    if (estado == QLatin1String("23503")) {
        // Deleting (or changing the key of) a record others point to.
        const QString tabela = captura(m, "update or delete on table \"([^\"]+)\"");
        // The message names two tables, as in: update or delete on table "raca" violates foreign
        // key constraint "fk" on table "lote". The anchor at the end skips the first and captures
        // lote.
        const QString dependente = captura(m, "on table \"([^\"]+)\"\\s*$");
        if (!tabela.isEmpty() && !dependente.isEmpty())
            return exclusaoRecusada(tabela, dependente);
        // Pointing to a record the register does not hold.
        const QRegularExpressionMatch chave =
            QRegularExpression(
                QStringLiteral("Key \\((.*)\\)=\\((.*)\\) is not present in table \"([^\"]+)\""))
                .match(detalhe);
        // The detail Key (cod)=(7) is not present in table "raca" gives 7 as the second group and
        // raca as the third, hence "O código 7 não está cadastrado em raça."
        if (chave.hasMatch())
            return RecusaBanco::tr("O código %1 não está cadastrado em %2.")
                .arg(chave.captured(2), coisa(chave.captured(3)));
        return {};
    }
    return {};
}

} // namespace tulka
