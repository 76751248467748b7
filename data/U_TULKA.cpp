/*
 * Gathers the program's shared helpers: lookups of company, configuration, sequence and
 * integration data, and checks on access keys, edited records and the workstation's name. Lookups
 * mostly go through abre, which opens a query on the Data_Base connection, with values bound as
 * parameters; table, column and routine names placed in the SQL text pass nomeSqlValido first.
 * Failures are handled by function: LogotipoEmpresa turns them into no image,
 * ExecutaIntegracaoProtheus shows a message and returns false, and ProximoSequencial throws one
 * fixed text.
 */
#include "U_TULKA.h"

#include "Database.h"
#include "Dataset.h"
#include "DbError.h"
#include "Field.h"
#include "Formats.h"
#include "Messages.h"
#include "Query.h"

#include <QSysInfo>
#include <memory>
#include <utility>

namespace tulka {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

using Parametros = QList<std::pair<QString, QVariant>>;

// One short-lived query on the module's database, opened; it closes and frees itself
// when the caller's scope ends, also when a later step throws.
std::unique_ptr<Query> abre(const QStringList& sql, Parametros parametros = {})
{
    auto q = std::make_unique<Query>(nullptr, QStringLiteral("Data_Base"));
    q->setObjectName(QStringLiteral("Q_U_TULKA"));
    q->setSql(sql);
    for (const auto& [nome, valor] : parametros)
        q->paramByName(nome).setValue(valor);
    q->open();
    return q;
}

// Spelled out for ASCII because QChar::isLetter would also let accented letters into a bare SQL
// name. The underscore counts as a letter, so a name may start with it.
bool letraAscii(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
}

// QChar::isDigit would also accept the digits of other scripts.
bool digitoAscii(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// A plain SQL name ("descricao") or one qualified by its schema ("tulka_pec.raca"):
// letters, digits and underscores, not starting with a digit. Names built into a
// statement pass this first, so no text can change what the statement does; they
// stay unquoted so the server folds their case as it does for the program's own SQL.
bool nomeSqlValido(const QString& nome)
{
    // "raca" and "tulka_pec.raca" pass; "a.b.c" has three parts and fails. An empty name, ".raca"
    // and "raca." each yield an empty part and fail as well.
    const QStringList partes = nome.split(u'.');
    if (partes.size() > 2)
        return false;
    for (const QString& parte : partes) {
        if (parte.isEmpty() || !letraAscii(parte.front()))
            return false;
        for (QChar c : parte)
            if (!letraAscii(c) && !digitoAscii(c))
                return false;
    }
    return true;
}

// `papel` is the word the message uses for the name's role, as in "Nome de tabela inválido".
void exigeNomeSql(const QString& nome, const QString& papel)
{
    if (!nomeSqlValido(nome))
        throw DbError(QStringLiteral("Nome de %1 inválido: \"%2\"").arg(papel, nome));
}

// A part of the access key read as an integer; anything but digits is the standard
// conversion error.
int inteiroDaChave(const QString& parte)
{
    // The digits are checked first because toInt would also take a sign or surrounding blanks:
    // "-1", " 7" and an empty part all throw here.
    bool ok = !parte.isEmpty();
    for (QChar c : parte)
        ok = ok && digitoAscii(c);
    if (!ok)
        throw DbError(QStringLiteral("'%1' is not a valid integer value").arg(parte));
    // Callers pass nine digits at most, and 999999999 still fits an int, so the conversion cannot
    // overflow.
    return parte.toInt();
}

// A CNPJ or CPF as it stands in the key: trimmed and zero-padded to 14 digits.
QString documentoDaChave(const QString& documento)
{
    // An 11-digit CPF gets three zeros in front. Longer text is not cut, and punctuation is not
    // removed, so only bare digits can match the key.
    return documento.trimmed().rightJustified(14, u'0');
}

// The text a field value compares by, as the dataset's text form of a field gives it.
QString textoDoValor(const QVariant& v)
{
    // Null and empty text come out the same, so RegistroAlterado does not see a change from one to
    // the other.
    if (v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::Double:
        return plainNumberText(v.toDouble());
    case QMetaType::QDateTime:
        return plainDateTimeText(v.toDateTime());
    case QMetaType::QByteArray:
        return QString::fromUtf8(v.toByteArray());
    default:
        return v.toString();
    }
}

// Decides the condition for Iif. Null is false, a bool counts as itself, text is tried as "true"
// or "false" and then as a number, and other types are converted to a number. Any number but zero
// is true; a value that yields no number throws.
bool condicaoVerdadeira(const QVariant& v)
{
    if (v.isNull())
        return false;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    bool ok = false;
    double numero = 0;
    if (v.typeId() == QMetaType::QString) {
        const QString texto = v.toString().trimmed();
        if (texto.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0)
            return true;
        if (texto.compare(QStringLiteral("false"), Qt::CaseInsensitive) == 0)
            return false;
        numero = texto.toDouble(&ok);
        if (!ok)
            numero = parsePlantNumber(texto, &ok);
    } else {
        numero = v.toDouble(&ok);
    }
    if (!ok)
        throw DbError(
            QStringLiteral("Could not convert variant of type (%1) into type (Boolean)").arg(v.typeName()));
    return numero != 0;
}

// Whether the registered routine can only be reached with SELECT (a function, not a
// procedure). Unknown names go through CALL, whose error then tells what is missing.
bool somenteFuncao(const QString& rotina)
{
    // The caller has already passed the name through nomeSqlValido, so there is one dot at most
    // and text on both sides of it.
    const qsizetype ponto = rotina.indexOf(u'.');
    const bool qualificado = ponto >= 0;
    // Counting without GROUP BY returns one row even when nothing matches, so the counts can be
    // read without testing for an empty result. lower() follows the server's folding of unquoted
    // names.
    QStringList sql{QStringLiteral("SELECT count(*) FILTER (WHERE p.prokind = 'p') AS procedimentos,"),
                    QStringLiteral("       count(*) FILTER (WHERE p.prokind = 'f') AS funcoes"),
                    QStringLiteral("  FROM pg_catalog.pg_proc p"),
                    QStringLiteral("  JOIN pg_catalog.pg_namespace n ON n.oid = p.pronamespace"),
                    QStringLiteral(" WHERE p.proname = lower(:nome)")};
    // Without a schema, only routines visible through the search path count, as they would when
    // the server resolves the bare name in the call itself.
    if (qualificado)
        sql << QStringLiteral("   AND n.nspname = lower(:esquema)");
    else
        sql << QStringLiteral("   AND pg_catalog.pg_function_is_visible(p.oid)");
    Parametros parametros{{QStringLiteral("nome"), qualificado ? rotina.mid(ponto + 1) : rotina}};
    if (qualificado)
        parametros.append({QStringLiteral("esquema"), rotina.left(ponto)});
    auto q = abre(sql, parametros);
    // A procedure wins when both kinds share the name: one procedure and two functions give false,
    // hence CALL. An unknown name has zero of each and gives false too.
    return q->fieldByName(QStringLiteral("procedimentos"))->asInteger() == 0 &&
           q->fieldByName(QStringLiteral("funcoes"))->asInteger() > 0;
}

} // namespace

QString UsuarioAtual()
{
    // The login name, as the server's USER gives it, even after a SET ROLE.
    return Database::byName(QStringLiteral("Data_Base")).sessionUser();
}

// LOCALTIMESTAMP(0) has no time zone and is rounded to whole seconds. PostgreSQL fixes it at the
// start of the transaction, so repeated calls inside one transaction return the same moment; it
// cannot measure time passing there.
QDateTime DataHoraServidor()
{
    auto q = abre({QStringLiteral("SELECT LOCALTIMESTAMP(0) AS \"Data\"")});
    return q->fieldByName(QStringLiteral("Data"))->asDateTime();
}

// An invalid variant means that no company is set, which a caller can tell apart from company 0.
QVariant EmpresaAtual()
{
    auto q = abre({QStringLiteral("SELECT pkg_tulka.get_empresa() AS empresa")});
    const Field* f = q->fieldByName(QStringLiteral("EMPRESA"));
    if (q->isEmpty() || f->isNull())
        return {};
    return f->asInteger();
}

QString NomeEmpresa(double codigoEmpresa)
{
    // Zero or a negative code stands for all companies and is answered without a query. A code
    // that is not registered gives an empty string instead.
    if (codigoEmpresa <= 0)
        return QStringLiteral("<Todas>");
    auto q = abre({QStringLiteral("SELECT razao_social AS nome"), QStringLiteral("  FROM tulka_fis.empresa"),
                   QStringLiteral(" WHERE codigo_empresa = :empresa")},
                  {{QStringLiteral("empresa"), codigoEmpresa}});
    if (q->isEmpty())
        return {};
    return q->fieldByName(QStringLiteral("NOME"))->asString().toUpper();
}

std::optional<QImage> LogotipoEmpresa()
{
    // A report without a logo still prints: nothing here may stop it.
    try {
        auto q = abre({QStringLiteral("SELECT logotipo"), QStringLiteral("  FROM tulka_fis.empresa"),
                       QStringLiteral(" WHERE codigo_empresa = pkg_tulka.get_empresa()")});
        if (q->isEmpty())
            return std::nullopt;
        const Field* f = q->fieldByName(QStringLiteral("LOGOTIPO"));
        if (f->isNull())
            return std::nullopt;
        QImage imagem;
        // No format is named, so Qt recognises it from the bytes. Bytes it cannot decode count as
        // no logo, like a missing row or a null column.
        if (!imagem.loadFromData(f->asBytes()) || imagem.isNull())
            return std::nullopt;
        return imagem;
    } catch (...) {
        return std::nullopt;
    }
}

// Reads one column of the row whose key column equals `chave`. Identifiers cannot be bound as
// parameters, so the three names are checked before any SQL is built, while the key travels as a
// value.
QVariant BuscaValor(const QString& tabela, const QString& coluna, const QString& colunaChave,
                    const QVariant& chave, const QString& condicaoExtra)
{
    exigeNomeSql(tabela, QStringLiteral("tabela"));
    exigeNomeSql(coluna, QStringLiteral("coluna"));
    exigeNomeSql(colunaChave, QStringLiteral("coluna chave"));
    QStringList sql{QStringLiteral("SELECT ") + coluna + QStringLiteral(" FROM ") + tabela +
                    QStringLiteral(" WHERE ") + colunaChave + QStringLiteral(" = :chave")};
    // The parentheses keep the key match in force: without them, an extra condition "a = 1 OR b =
    // 2" would also bring rows of other keys wherever b is 2.
    if (!condicaoExtra.trimmed().isEmpty())
        sql << QStringLiteral("AND (") + condicaoExtra + QStringLiteral(")");
    auto q = abre(sql, {{QStringLiteral("chave"), chave}});
    // No row gives an invalid variant. There is no ORDER BY, so the key and the extra condition
    // must single out one row; among several, the server decides which comes first.
    if (q->isEmpty())
        return {};
    return q->field(0)->value();
}

// The query has no WHERE: the configuration table is read as holding a single row. If it is empty,
// the result is an invalid variant.
QVariant ValorConfiguracao(const QString& coluna)
{
    exigeNomeSql(coluna, QStringLiteral("coluna"));
    auto q = abre({QStringLiteral("SELECT ") + coluna + QStringLiteral(" FROM tulka.config_tulka")});
    if (q->isEmpty())
        return {};
    return q->field(0)->value();
}

// Each successful call uses up a number for good: PostgreSQL does not return it when the
// transaction rolls back, so gaps in the sequence are normal and a number must not be fetched just
// to look at it.
double ProximoSequencial(const QString& sequencia)
{
    const QString nome = sequencia.trimmed();
    // Built before anything can fail, because a malformed name, an empty result and an error from
    // the server all report this same text.
    const QString mensagem = QStringLiteral("Sequence ") + nome + QStringLiteral(" não existe!");
    if (!nomeSqlValido(nome))
        throw DbError(mensagem);
    try {
        // The name travels as data; the server resolves it as it would an unquoted name.
        auto q = abre({QStringLiteral("SELECT nextval(:sequencia::regclass) AS sequencial")},
                      {{QStringLiteral("sequencia"), nome}});
        if (q->isEmpty())
            throw DbError(mensagem);
        return q->fieldByName(QStringLiteral("SEQUENCIAL"))->asFloat();
    } catch (...) {
        // Also catches the DbError thrown a few lines above and throws it anew with the same text.
        // A missing permission or a lost connection reaches the caller in these words too.
        throw DbError(mensagem);
    }
}

// An entity that does not exist gives 0, the same answer as one whose column holds 0.
int EntidadeAtiva(double idEntidade)
{
    auto q = abre({QStringLiteral("SELECT ativa"), QStringLiteral("  FROM tulka_ven.entidade"),
                   QStringLiteral(" WHERE id_entidade = :id_entidade")},
                  {{QStringLiteral("id_entidade"), idEntidade}});
    if (q->isEmpty())
        return 0;
    return q->fieldByName(QStringLiteral("ATIVA"))->asInteger();
}

// The resource name must match whole, the API name only in part, both ignoring case. strpos is
// used for the partial match, so a '%' or '_' in nomeApi is an ordinary character, which LIKE
// would treat as a wildcard. An API without a url does not count.
bool ExisteRecursoApi(const QString& nomeApi, const QString& nomeRecurso)
{
    auto q = abre({QStringLiteral("SELECT 1 AS existe"), QStringLiteral("  FROM tulka_mat.integracao_api ia"),
                   QStringLiteral("  JOIN tulka_mat.integracao_recurso ir"),
                   QStringLiteral("    ON ir.id_integracao_api = ia.id_integracao_api"),
                   QStringLiteral(" WHERE upper(ir.nome_recurso) = upper(:NomeRecurso)"),
                   QStringLiteral("   AND strpos(upper(ia.nome), upper(:nomeApi)) > 0"),
                   QStringLiteral("   AND ia.url IS NOT NULL"), QStringLiteral(" LIMIT 1")},
                  {{QStringLiteral("NomeRecurso"), nomeRecurso}, {QStringLiteral("nomeApi"), nomeApi}});
    return !q->isEmpty();
}

bool ExisteIntegracaoProtheus()
{
    auto q = abre({QStringLiteral("SELECT 1 AS existe"), QStringLiteral("  FROM tulka_mat.integracao_api"),
                   QStringLiteral(" WHERE upper(nome) LIKE '%PROTHEUS%'"),
                   QStringLiteral("   AND url IS NOT NULL"), QStringLiteral(" LIMIT 1")});
    return !q->isEmpty();
}

// These texts are compared with integracao_recurso.nome_recurso by plain equality in
// ExecutaIntegracaoProtheus, so their spelling and capitals must agree with the registered rows.
QString nomeRecursoIntegracao(TRecursoIntegracaoProtheus recurso)
{
    using R = TRecursoIntegracaoProtheus;
    switch (recurso) {
    case R::riGRUPO:
        return QStringLiteral("GRUPO");
    case R::riFAMILIA:
        return QStringLiteral("FAMILIA");
    case R::riPRODUTO:
        return QStringLiteral("PRODUTO");
    case R::riRECEBIMENTOANIMAIS:
        return QStringLiteral("RECEBIMENTOANIMAIS");
    case R::riACERTOPECUARISTA:
        return QStringLiteral("ACERTOPECUARISTA");
    case R::riABATE:
        return QStringLiteral("ABATE");
    case R::riQUARTEIO:
        return QStringLiteral("QUARTEIO");
    case R::riDESOSSA:
        return QStringLiteral("DESOSSA");
    case R::riRECLASSIFICACAO:
        return QStringLiteral("RECLASSIFICACAO");
    case R::riREPROCESSO:
        return QStringLiteral("REPROCESSO");
    case R::riINVENTARIO:
        return QStringLiteral("INVENTARIO");
    case R::riROMANEIOEXPEDICAO:
        return QStringLiteral("ROMANEIOEXPEDICAO");
    case R::riDEVOLUCAOFISICA:
        return QStringLiteral("DEVOLUCAOFISICA");
    case R::riRECEPCAOPRODUTO:
        return QStringLiteral("RECEPCAOPRODUTO");
    }
    // Reached only by a value that has no case above.
    return {};
}

// Looks up the routine registered for the resource, checks its name and the operation, chooses
// between SELECT and CALL, and runs it with bound arguments. True means the statement ran without
// an error; each refusal and each exception caught here shows its message to the user and returns
// false, so the caller need not report it again.
bool ExecutaIntegracaoProtheus(TRecursoIntegracaoProtheus recurso, const QString& chave, int operacao,
                               const QString& extra)
{
    const QString nomeRecurso = nomeRecursoIntegracao(recurso);
    try {
        // Declared outside the inner block because only the name outlives the lookup: its query is
        // closed before the routine is examined and run.
        QString procedimento;
        {
            auto q = abre({QStringLiteral("SELECT ir.stored_procedure"),
                           QStringLiteral("  FROM tulka_mat.integracao_recurso ir,"),
                           QStringLiteral("       tulka_mat.integracao_api ia"),
                           QStringLiteral(" WHERE ir.nome_recurso = :NOME_RECURSO"),
                           QStringLiteral("   AND ir.id_integracao_api = ia.id_integracao_api"),
                           QStringLiteral("   AND upper(ia.nome) LIKE '%PROTHEUS%'"),
                           QStringLiteral("   AND ia.url IS NOT NULL")},
                          {{QStringLiteral("NOME_RECURSO"), nomeRecurso}});
            if (q->isEmpty()) {
                showInformation(
                    QStringLiteral("Recurso (") + nomeRecurso +
                    QStringLiteral(") não lozalizado no Console de Integração. Por favor verifique."));
                return false;
            }
            // A registration left blank becomes an empty name, which the check below refuses.
            procedimento = q->fieldByName(QStringLiteral("STORED_PROCEDURE"))->asString().trimmed();
        }
        // The console's table is data: a registered name only ever names a routine.
        if (!nomeSqlValido(procedimento)) {
            showInformation(QStringLiteral("Procedimento \"%1\" registrado para o recurso (%2) no Console de "
                                           "Integração não é um nome válido.")
                                .arg(procedimento, nomeRecurso));
            return false;
        }
        // `operacao` is an index into this text: 0 sends "I", 1 sends "U" and 2 sends "D". The
        // range test must come before letras.at(), which does not accept an index outside the
        // text.
        static const QString letras = QStringLiteral("IUD");
        if (operacao < 0 || operacao >= letras.size()) {
            showInformation(QStringLiteral("Operação de integração inválida: %1").arg(operacao));
            return false;
        }
        // Only this resource's routine takes a third argument; for the others `extra` is ignored.
        // The placeholder list and the binding further down both depend on this flag and must stay
        // in step.
        const bool comExtra = recurso == TRecursoIntegracaoProtheus::riRECLASSIFICACAO;
        const QString argumentos =
            comExtra ? QStringLiteral("(:chave, :operacao, :extra)") : QStringLiteral("(:chave, :operacao)");
        // PostgreSQL rejects CALL on a function and SELECT on a procedure, so the routine's kind
        // has to be known before the statement is put together.
        const QString comando =
            somenteFuncao(procedimento) ? QStringLiteral("SELECT ") : QStringLiteral("CALL ");

        // abre is not used here because it opens its query for reading, while this statement is
        // executed.
        Query chamada(nullptr, QStringLiteral("Data_Base"));
        chamada.setObjectName(QStringLiteral("Q_U_TULKA"));
        chamada.setSql(QStringList{comando + procedimento + argumentos});
        chamada.paramByName(QStringLiteral("chave")).setValue(chave);
        // The QChar is made a QString so that the parameter receives one-character text.
        chamada.paramByName(QStringLiteral("operacao")).setValue(QString(letras.at(operacao)));
        if (comExtra)
            chamada.paramByName(QStringLiteral("extra")).setValue(extra);
        chamada.execSql();
        return true;
    } catch (const DbError& e) {
        showInformation(e.message());
    } catch (const std::exception& e) {
        showInformation(QString::fromLocal8Bit(e.what()));
    }
    return false;
}

// Only a value of exactly 1 means yes.
bool UtilizaIntegracaoApi(const Dataset& dataset)
{
    return dataset.fieldByName(QStringLiteral("utiliza_integ_api_quendral"))->asFloat() == 1.0;
}

int ModoOperacaoIntegracao(const Dataset& dataset)
{
    return dataset.fieldByName(QStringLiteral("modo_operacao_integracao"))->asInteger();
}

// Returns an empty string when nothing is wrong, otherwise the text to show. A wrong length or
// check digit is reported alone; after that, disagreements with the invoice are gathered into one
// message. By position from 0, the key holds the state at 0-1, year at 2-3, month at 4-5, document
// at 6-19, model at 20-21, series at 22-24, number at 25-33 and the check digit at 43.
QString ValidaChaveAcesso(const QString& chaveAcesso, int codigoEstado, const QString& cnpjCpf,
                          const QDate& dataEmissao, int modelo, int serie, int numero,
                          const QString& cnpjCpfAlternativo)
{
    // Positions below count from 0: key characters 1-2 are mid(0, 2).
    const QString& chave = chaveAcesso;
    if (chave.size() != 44)
        return QStringLiteral("Chave de Acesso deve possuir 44 dígitos") + kCrLf;

    // Modulus 11 over characters 1-43, weights 2..9 from the right.
    int soma = 0, peso = 2;
    // Index 42 has weight 2, index 35 reaches 9 and index 34 starts again at 2. A character that
    // is not a digit makes inteiroDaChave throw, so the caller gets an exception here, not a
    // returned message.
    for (qsizetype i = 42; i >= 0; --i) {
        soma += inteiroDaChave(chave.mid(i, 1)) * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    // A sum of 102 leaves 3, so the digit is 8. Remainders 0 and 1 would give 11 and 10, which do
    // not fit in one character, and become 0.
    const int digito = resto <= 1 ? 0 : 11 - resto;
    if (QString::number(digito) != chave.mid(43, 1))
        return QStringLiteral("Chave de Acesso Inválida!") + kCrLf;

    // Without a document there is no invoice to compare with: the key has passed its own checks
    // and that is enough.
    if (cnpjCpf.trimmed().isEmpty())
        return {};

    QString linhas;
    auto acrescenta = [&](const QString& linha) {
        linhas += linha + kCrLf;
    };

    if (inteiroDaChave(chave.mid(0, 2)) != codigoEstado)
        acrescenta(QStringLiteral("   Estado inválido"));
    // Month and year are compared as two-character text, so March must stand as "03". An invalid
    // date formats as empty text and is reported under both month and year.
    if (chave.mid(4, 2) != dataEmissao.toString(QStringLiteral("MM")))
        acrescenta(QStringLiteral("   Mês Inválido"));
    if (chave.mid(2, 2) != dataEmissao.toString(QStringLiteral("yy")))
        acrescenta(QStringLiteral("   Ano Inválido"));

    // Series 890-899 are issued by the tax office, whose own CNPJ stands in the key.
    const QString documentoChave = chave.mid(6, 14);
    const QString serieChave = chave.mid(22, 3);
    bool serieNumerica = !serieChave.isEmpty();
    for (QChar c : serieChave)
        serieNumerica = serieNumerica && digitoAscii(c);
    const int serieValor = serieNumerica ? serieChave.toInt() : -1;
    const bool serieAvulsa = serieNumerica && serieValor >= 890 && serieValor <= 899;
    const QString alternativo = cnpjCpfAlternativo.trimmed();
    if (documentoChave != documentoDaChave(cnpjCpf) && !alternativo.isEmpty() &&
        documentoChave != documentoDaChave(alternativo) && !serieAvulsa)
        acrescenta(QStringLiteral("   CNPJ/CPF inválido"));

    if (inteiroDaChave(chave.mid(20, 2)) != modelo)
        acrescenta(QStringLiteral("   Modelo inválido"));
    if (inteiroDaChave(serieChave) != serie)
        acrescenta(QStringLiteral("   Série inválida"));
    // Compared as integers, so the key's leading zeros do not matter: "000001234" matches 1234.
    if (inteiroDaChave(chave.mid(25, 9)) != numero)
        acrescenta(QStringLiteral("   Número inválido"));

    if (linhas.isEmpty())
        return {};
    return QStringLiteral("Divergencia entre Chave de Acesso e Informação Digitada na Nota: ") + kCrLf +
           linhas + QStringLiteral("Por Favor Corrija a Informação e Tente Novamente!");
}

// Tells whether the current record holds changes. A missing, closed or empty dataset has none. The
// first changed field settles the answer; outside Edit and Insert, only a modified blob can count.
bool RegistroAlterado(const Dataset* dataset)
{
    if (!dataset || !dataset->isActive() || dataset->isEmpty())
        return false;
    const DatasetState estado = dataset->state();
    for (int i = 0; i < dataset->fieldCount(); ++i) {
        const Field* f = dataset->field(i);
        // A blob is judged by its modified flag in every state, without comparing its contents.
        if (f->isBlob()) {
            if (f->isModified())
                return true;
        } else if (estado == DatasetState::Edit) {
            // Comparing values, not flags, means that a field changed and then set back to its old
            // value does not count.
            if (textoDoValor(f->value()) != textoDoValor(f->oldValue()))
                return true;
        } else if (estado == DatasetState::Insert) {
            // A new record has no old values to compare with, so any filled field counts, whoever
            // filled it.
            if (!f->isNull())
                return true;
        }
    }
    return false;
}

QString NomeEstacao(const AmbienteEstacao& ambiente)
{
    // A name supplied in `ambiente` takes precedence over the one read from the system, here and
    // for the computer name below.
    const QString cliente =
        (ambiente.clientName ? *ambiente.clientName : qEnvironmentVariable("ClientName")).trimmed();
    // Remote-desktop sessions name the client computer; a local session, or a client
    // that sends garbage, does not.
    const bool semCliente = cliente.isEmpty() || cliente == QLatin1String("Console") ||
                            cliente == QLatin1String("MS Sans Serif") || cliente.size() < 4 ||
                            cliente.contains(u'?') || cliente.contains(QChar(0x00FF));
    // A client name of three characters, such as "PC1", is too short to be accepted and falls
    // through to the computer's own name.
    if (!semCliente)
        return cliente.toUpper();
    const QString computador = ambiente.computerName ? *ambiente.computerName : QSysInfo::machineHostName();
    // Only the computer name is cut to 15 characters; an accepted client name is returned at full
    // length.
    return computador.left(15).toUpper();
}

// Both values are computed before the call, unlike with the ?: operator, so neither argument may
// rely on the condition to protect it, for example from a null pointer.
QVariant Iif(const QVariant& condicao, const QVariant& seVerdadeiro, const QVariant& seFalso)
{
    return condicaoVerdadeira(condicao) ? seVerdadeiro : seFalso;
}

} // namespace tulka
