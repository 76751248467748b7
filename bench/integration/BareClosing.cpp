/*
 * Closes an order by hand, with plain libpq calls and one socket, as the bare baseline for the
 * order detail's closing. fecha drives it: a transaction on m_main closes the order, documents are
 * built from text results, each gets its row through m_log before it is sent, and each reply's
 * outcome is stored together with the next log row or, for the last one, by a procedure call after
 * the COMMIT. A failed statement or request does not stop the run but sets m_failed, which fecha
 * clears at its start and reports at its end through ok. The statements and requests are counted
 * along the way.
 */
#include "BareClosing.h"

#include "DetalheStatements.h"
#include "SqlParams.h"

#include <QDateTime>
#include <cstdio>
#include <vector>

namespace tulka::bench {

namespace {

// Turns a statement with named parameters into one with $1, $2 and so on. Only the text is kept,
// so the caller must list the values in the order in which the names appear.
QString positional(const QStringList& lines)
{
    return parseNamedParameters(lines.join(u'\n')).text;
}

QByteArray quoted(const char* text, int length)
{
    QByteArray out = "\"";
    for (int i = 0; i < length; ++i) {
        const char c = text[i];
        if (c == '"' || c == '\\')
            out += '\\';
        // The cast matters where char is signed: without it the bytes of accented UTF-8 letters
        // would be negative, count as below 0x20 and be escaped one by one.
        if (static_cast<unsigned char>(c) < 0x20)
            out += "\\u" + QByteArray::number(c, 16).rightJustified(4, '0');
        else
            out += c;
    }
    return out + '"';
}

// PostgreSQL's built-in type numbers for int8, int2, int4, float4, float8 and numeric. A column of
// another type, a boolean for instance, is written as a string.
bool numeric(Oid type)
{
    return type == 20 || type == 21 || type == 23 || type == 700 || type == 701 || type == 1700;
}

// One row as an object, by hand: numbers bare, everything else a string (timestamps in the
// documents' form), Null left out or written as null.
QByteArray object(PGresult* r, int row, bool omitNulls)
{
    QByteArray out = "{";
    // A flag rather than c > 0, because leading nulls may have been left out: if column 0 is
    // skipped, column 1 must still come without a comma.
    bool first = true;
    for (int c = 0; c < PQnfields(r); ++c) {
        const bool null = PQgetisnull(r, row, c);
        if (null && omitNulls)
            continue;
        if (!first)
            out += ',';
        first = false;
        // The column name becomes the member name unescaped, so the aliases in the statements must
        // be plain names. Members keep the column order, which fecha relies on when it cuts off
        // the last one.
        out += '"' + QByteArray(PQfname(r, c)) + "\":";
        if (null) {
            out += "null";
            continue;
        }
        const char* v = PQgetvalue(r, row, c);
        const Oid type = PQftype(r, c);
        // Numbers are copied as the server wrote them, so 10.50 keeps its final zero. A timestamp
        // is cut to 19 characters, which drops a fraction: "2024-05-07 10:20:30.123" ends at the
        // 30.
        if (numeric(type))
            out += v;
        else if (type == 1114) // timestamp: "yyyy-mm-dd hh:nn:ss"
            out += quoted(v, std::min(19, PQgetlength(r, row, c)));
        else
            out += quoted(v, PQgetlength(r, row, c));
    }
    return out + '}';
}

// The whole result as an array of objects; a result without rows gives [].
QByteArray array(PGresult* r, bool omitNulls)
{
    QByteArray out = "[";
    for (int row = 0; row < PQntuples(r); ++row) {
        if (row > 0)
            out += ',';
        out += object(r, row, omitNulls);
    }
    return out + ']';
}

// The statements below are the order detail's closing, as its code sends them.
const QString kExisteRecurso = QStringLiteral(
    "SELECT 1 AS existe FROM tulka_mat.integracao_api ia JOIN tulka_mat.integracao_recurso ir"
    " ON ir.id_integracao_api = ia.id_integracao_api WHERE upper(ir.nome_recurso) = upper($1)"
    " AND strpos(upper(ia.nome), upper($2)) > 0 AND ia.url IS NOT NULL LIMIT 1");
// Takes no parameters and gives one row or none, so only the presence of a row carries meaning.
const QString kExisteProtheus = QStringLiteral("SELECT 1 AS existe FROM tulka_mat.integracao_api WHERE upper(nome) "
                                               "LIKE '%PROTHEUS%' AND url IS NOT NULL LIMIT 1");
// The queries behind the receipt's document, each with the order's id as $1. Entry i fills the
// member named by kMembrosApi[i]. The weighings are chosen with IN rather than a join, so one that
// serves two receipts is listed once.
const char* const kCorpoApi[] = {
    "SELECT substr(tulka.so_numero(e.cgc), 1, 20) AS cnpj FROM tulka_fis.empresa e JOIN tulka_pec.ordem_compra_gado oc"
    " ON oc.codigo_empresa = e.codigo_empresa WHERE oc.id_ordem_compra_gado = $1",
    "SELECT r.id_recebimento_gado, r.data_emissao, r.conferente, r.id_propriedade_rural, r.id_ordem_compra_gado,"
    " r.id_entidade_proprietario, r.observacao, r.id_pesagem_gado, r.meio_transporte, r.pecuarista_principal,"
    " r.km_recebimento, r.km_negociado, r.data_embarque, r.data_chegada, r.placa_caminhao, r.valor_frete,"
    " r.km_negociado_terra, r.tempo_viagem, r.cabecas_negociada, r.uf_placa, r.usuario_fechamento, r.data_fechamento,"
    " oc.id_ordem_compra_integracao, oc.data_abate FROM tulka_pec.recebimento_gado r JOIN tulka_pec.ordem_compra_gado oc"
    " ON oc.id_ordem_compra_gado = r.id_ordem_compra_gado WHERE r.id_ordem_compra_gado = $1 ORDER BY r.id_recebimento_gado",
    "SELECT i.id_item_recebimento_gado, i.id_especie_gado, i.id_recebimento_gado, i.quantidade, i.id_raca"
    " FROM tulka_pec.item_recebimento_gado i JOIN tulka_pec.recebimento_gado r ON r.id_recebimento_gado = "
    "i.id_recebimento_gado WHERE r.id_ordem_compra_gado = $1 ORDER BY i.id_item_recebimento_gado",
    "SELECT c.id_lote_abate_curral, c.id_lote_abate, c.quantidade, c.numero_curral, c.observacao,"
    " c.id_item_recebimento_gado, c.situacao, c.quantidade_morto, c.quantidade_rejeitado, c.rastreado,"
    " c.quantidade_emergencia FROM tulka_pec.lote_abate_curral c JOIN tulka_pec.item_recebimento_gado i"
    " ON i.id_item_recebimento_gado = c.id_item_recebimento_gado JOIN tulka_pec.recebimento_gado r"
    " ON r.id_recebimento_gado = i.id_recebimento_gado WHERE r.id_ordem_compra_gado = $1 ORDER BY c.id_lote_abate_curral",
    "SELECT p.* FROM tulka_pec.pesagem_gado p WHERE p.id_pesagem_gado IN (SELECT r.id_pesagem_gado FROM "
    "tulka_pec.recebimento_gado r WHERE r.id_ordem_compra_gado = $1) ORDER BY p.id_pesagem_gado",
    "SELECT n.* FROM tulka_pec.nota_fiscal_produtor n WHERE n.id_ordem_compra_gado = $1 ORDER BY "
    "n.id_nota_fiscal_produtor",
    "SELECT i.* FROM tulka_pec.item_nota_fiscal_produtor i JOIN tulka_pec.nota_fiscal_produtor n"
    " ON n.id_nota_fiscal_produtor = i.id_nota_fiscal_produtor WHERE n.id_ordem_compra_gado = $1"
    " ORDER BY i.id_item_nota_fiscal_produtor",
};
// Must keep the order and the length of kCorpoApi: fecha walks both with one index up to 7.
const char* const kMembrosApi[] = {"cnpj", "recebimento", "recebimento_item", "recebimento_curral",
                                   "recebimento_pesagens", "recebimento_npr", "recebimento_npr_item"};
// One row per invoice. The invoice's id must stay the last column, because fecha reads it by
// position and then cuts it out of the document. A document model outside the listed ones yields
// null, and the left join keeps an invoice whose rural property is not found.
const QString kNotas = QStringLiteral(
    "SELECT oc.codigo_empresa, CASE WHEN n.codigo_natureza_operacao IN (1901, 2901) THEN 'B' ELSE 'N' END AS tipo,"
    " n.id_ordem_compra_gado AS id_ordem_compra, CASE n.modelo_documento_fiscal WHEN 1 THEN '1B' WHEN 4 THEN '04'"
    " WHEN 5 THEN '55' WHEN 6 THEN '01' WHEN 7 THEN 'GTA' END AS modelo_documento, n.especie,"
    " n.numero_nota_fiscal_produtor AS documento, n.serie, n.chave_acesso, p.cpf_cnpj AS cnpj,"
    " pr.cnpj_propriedade AS cnpj_propriedade_rural, n.data_emissao, n.data_entrada, n.valor_total,"
    " n.id_nota_fiscal_produtor FROM tulka_pec.ordem_compra_gado oc JOIN tulka_pec.nota_fiscal_produtor n"
    " ON n.id_ordem_compra_gado = oc.id_ordem_compra_gado JOIN tulka_ven.entidade p ON p.id_entidade = n.id_entidade"
    " LEFT JOIN tulka_pec.propriedade_rural pr ON pr.id_propriedade_rural = n.id_propriedade_rural"
    " WHERE oc.id_ordem_compra_gado = $1 ORDER BY n.id_nota_fiscal_produtor");
// The unit value is rounded to cents: 500 for 12 head gives 41.67. With a quantity of 0, nullif
// turns the divisor into null, so the unit value is null instead of the statement failing.
const QString kItens = QStringLiteral(
    "SELECT e.codigo_material_recebimento AS codigo_produto, i.quantidade, round(i.valor / nullif(i.quantidade, 0), 2)"
    " AS valor_unitario, i.valor AS valor_total FROM tulka_pec.item_nota_fiscal_produtor i JOIN tulka_pec.especie_gado e"
    " ON e.id_especie_gado = i.id_especie_gado WHERE i.id_nota_fiscal_produtor = $1 ORDER BY "
    "i.id_item_nota_fiscal_produtor");
// Adds the log row of a document about to be sent and, through $7, can store the outcome of the
// call before it in the same round trip. fecha uses both returned columns: the new row's id and
// the count of earlier pending ones.
const QString kRegistraEnvio = QStringLiteral(
    "SELECT id_integracao_log, pendentes_anteriores FROM pkg_integracao_log.registrar_envio("
    "p_id_integracao_recurso => $1::numeric, p_identificador => $2, p_chave => $3, p_jsonenvio => $4,"
    " p_id_quendralapi_contingencia => $5::numeric, p_timestamp => $6::timestamp,"
    " p_resultados => $7::jsonb, p_liberar => $8::numeric[])");

// The outcome of one call as a JSON array with a single element, the form the log routines take as
// jsonb. The id is written as a bare number, so it must not be empty. The reply goes in twice,
// escaped as a string both times, and ultima adds the closing message and the current time.
QByteArray resultado(const QByteArray& id, const char* situacao, const QByteArray& retorno, bool ultima)
{
    QByteArray r = "[{\"id\":" + id + ",\"situacao\":\"" + situacao + "\",\"json_retorno\":" +
                   quoted(retorno.constData(), int(retorno.size())) +
                   ",\"mensagem_retorno\":" + quoted(retorno.constData(), int(retorno.size())) + ",\"resolve\":0";
    if (ultima)
        r += ",\"ultima_mensagem\":\"Integração OK\",\"ponteiro\":\"" +
             QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toLatin1() + '"';
    return r + "}]";
}

} // namespace

// Only stores what it is given. The socket is not connected here but at the first request, so that
// first call bears the cost of connecting.
BareClosing::BareClosing(PGconn* main, PGconn* log, const QString& host, quint16 port, const QByteArray& user,
                         const QByteArray& apiPassword, const QByteArray& webhookPassword)
    : m_main(main), m_log(log), m_host(host), m_port(port), m_user(user), m_apiPassword(apiPassword),
      m_webhookPassword(webhookPassword)
{
}

// Sends one statement with text parameters and counts it. The result comes back even after a
// failure, and the caller must clear it. A failure is printed and remembered in m_failed, while
// the run goes on.
PGresult* BareClosing::exec(PGconn* c, const QString& sql, const QList<QByteArray>& values)
{
    ++m_statements;
    const QByteArray text = sql.toUtf8();
    std::vector<const char*> v;
    // A null QByteArray, such as the {} in the callers' lists, is sent as SQL NULL; an empty but
    // non-null one would be sent as an empty text. The pointers stay valid because values outlives
    // the call.
    for (const QByteArray& value : values)
        v.push_back(value.isNull() ? nullptr : value.constData());
    PGresult* r = PQexecParams(c, text.constData(), int(v.size()), nullptr, v.data(), nullptr, nullptr, 0);
    if (PQresultStatus(r) != PGRES_TUPLES_OK && PQresultStatus(r) != PGRES_COMMAND_OK) {
        std::fprintf(stderr, "bare closing: %s", PQresultErrorMessage(r));
        m_failed = true;
    }
    return r;
}

// Frees the result but answers for the whole run: it is false if any statement or request since
// the start of fecha has failed, not just this one.
bool BareClosing::ok(PGresult* r)
{
    PQclear(r);
    return !m_failed;
}

QByteArray BareClosing::http(const QByteArray& method, const QByteArray& path, const QByteArray& body,
                             const QByteArray& password)
{
    ++m_requests;
    // HTTP/1.1 keeps a connection open by default, so the later requests reuse the socket. It is
    // connected again only when it is found closed.
    if (m_socket.state() != QAbstractSocket::ConnectedState) {
        m_socket.connectToHost(m_host, m_port);
        if (!m_socket.waitForConnected(5000)) {
            m_failed = true;
            return {};
        }
    }
    // Content-Length is the body's size in bytes, not characters, which matters for accented text
    // in UTF-8. The empty line ends the headers.
    QByteArray request = method + ' ' + path + " HTTP/1.1\r\nHost: " + m_host.toLatin1() + ':' +
                         QByteArray::number(m_port) + "\r\nContent-Type: application/json\r\nAuthorization: Basic " +
                         (m_user + ':' + password).toBase64() +
                         "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
    m_socket.write(request);
    QByteArray in;
    qsizetype end = -1;
    qint64 length = 0;
    while (true) {
        // Looks for the blank line that ends the headers until it is found once, so the length is
        // worked out a single time.
        if (end < 0 && (end = in.indexOf("\r\n\r\n")) >= 0) {
            const qsizetype at = in.toLower().indexOf("content-length:");
            // The search runs on a lower-case copy because header names ignore case, and positions
            // are the same in both. The name with its colon is 15 bytes long, so "Content-Length:
            // 27" leaves " 27", trimmed to 27. A match beyond the headers is ignored, and without
            // the header the length is 0.
            length = at >= 0 && at < end ? in.mid(at + 15, in.indexOf('\r', at) - at - 15).trimmed().toLongLong() : 0;
        }
        // Complete once the headers, the 4 bytes of the blank line and the announced body are all
        // in.
        if (end >= 0 && in.size() >= end + 4 + length)
            break;
        // The ten seconds apply to each wait for more data, not to the reply as a whole.
        if (!m_socket.waitForReadyRead(10000)) {
            m_failed = true;
            return {};
        }
        in += m_socket.readAll();
    }
    // Any status other than 200 marks the run as failed, but the body is still returned, so it
    // reaches the log as the reply.
    if (!in.startsWith("HTTP/1.1 200")) {
        std::fprintf(stderr, "bare closing: %s\n", in.left(in.indexOf('\r')).constData());
        m_failed = true;
    }
    return in.mid(end + 4, length);
}

bool BareClosing::fecha(int idOrdem)
{
    // Counters and the failure flag start afresh, so they describe this closing alone even when
    // the object is used again.
    m_statements = m_requests = 0;
    m_failed = false;
    const QByteArray id = QByteArray::number(idOrdem);
    // The connection is proved, and the webhook needs an invoice.
    PQclear(exec(m_main, positional(detalhe::transacaoSql())));
    PQclear(exec(m_main, kExisteRecurso, {"RecebimentoAnimais", "QuendralWebhooks"}));
    PQclear(exec(m_main, QStringLiteral("SELECT 1 FROM tulka_pec.nota_fiscal_produtor\n WHERE id_ordem_compra_gado = "
                                        "$1 LIMIT 1"),
                 {id}));
    // From here to the COMMIT the work on m_main is one transaction, which stays open during the
    // HTTP calls. No BEGIN is sent on m_log, so its rows are committed one by one, whatever
    // becomes of the closing.
    PQclear(exec(m_main, QStringLiteral("BEGIN")));
    // The shared text is an expression without its verb, hence the SELECT put before it.
    PQclear(exec(m_main, QStringLiteral("SELECT ") + detalhe::esperaBloqueioSql()));
    PQclear(exec(m_main, positional(detalhe::bloqueiaOrdemSql()), {id}));
    PQclear(exec(m_main, positional(detalhe::situacaoFechamentoSql()), {id}));
    PQclear(exec(m_main, kExisteProtheus));
    // The values are bound by position, so the statement's first name must be the order's id and
    // its second the action.
    PQclear(exec(m_main, positional(detalhe::fecharReabrirSql()), {id, "F"}));
    // Makes deferred constraints be checked now rather than at the COMMIT, ahead of the calls to
    // the outside.
    PQclear(exec(m_main, QStringLiteral("SET CONSTRAINTS ALL IMMEDIATE")));

    // The integration API: its line, contingency and resource, the receipt's document, its row
    // in the log, the call.
    PGresult* linha = exec(m_main,
                           QStringLiteral("SELECT lp.utiliza_integ_api_quendral, lp.modo_operacao_integracao, "
                                          "lp.id_linha_producao, oc.id_ordem_compra_integracao FROM "
                                          "tulka_pec.ordem_compra_gado oc JOIN tulka_pcp.linha_producao lp ON "
                                          "lp.id_linha_producao = oc.id_linha_producao WHERE oc.id_ordem_compra_gado = $1"),
                           {id});
    // Copied into a QByteArray before the result is cleared, since PQgetvalue points into the
    // result's own memory. Column 2 is id_linha_producao.
    const QByteArray idLinha = PQgetvalue(linha, 0, 2);
    PQclear(linha);
    PQclear(exec(m_main,
                 QStringLiteral("SELECT max(id_quendralapi_contingencia) FROM tulka_pcp.quendralapi_contingencia"
                                " WHERE id_linha_producao = $1::numeric AND data_fim IS NULL"),
                 {idLinha}));
    PGresult* recurso = exec(m_main,
                             QStringLiteral("SELECT ir.id_integracao_recurso, ir.id_integracao_api, ir.nome_recurso, "
                                            "ir.stored_procedure FROM tulka_mat.integracao_recurso ir JOIN "
                                            "tulka_mat.integracao_api ia ON ia.id_integracao_api = ir.id_integracao_api"
                                            " WHERE ir.nome_recurso = $1 AND upper(ia.nome) = 'QUENDRALAPI' ORDER BY "
                                            "ir.id_integracao_recurso"),
                             {"Recebimento"});
    const QByteArray idRecursoApi = PQgetvalue(recurso, 0, 0);
    // Goes into the request line as stored, so this value must carry its own leading slash; the
    // webhook's path further down has one added.
    const QByteArray caminhoApi = PQgetvalue(recurso, 0, 3);
    PQclear(recurso);
    QByteArray documento = "{";
    // Builds {"cnpj":[...],"recebimento":[...] and so on, with a comma before each member but the
    // first. Each member is an array, even where one row is expected, and null columns are left
    // out.
    for (int i = 0; i < 7; ++i) {
        PGresult* r = exec(m_main, QString::fromLatin1(kCorpoApi[i]), {id});
        documento += (i ? ",\"" : "\"") + QByteArray(kMembrosApi[i]) + "\":" + array(r, true);
        PQclear(r);
    }
    documento += '}';
    PGresult* linhaLog = exec(m_log, kRegistraEnvio,
                              {idRecursoApi, "enviarRecebimento (Ordem Compra Gado)", id, documento, "0", {}, {}, {}});
    // Not const, because the loop over the invoices puts each new log id here.
    QByteArray idLog = PQgetvalue(linhaLog, 0, 0);
    PQclear(linhaLog);
    QByteArray retorno = http("PUT", caminhoApi, documento, m_apiPassword);
    // The outcome waits here instead of being written at once: the next kRegistraEnvio carries it,
    // or the final CALL if there is no invoice.
    QByteArray aGravar = resultado(idLog, "Executada", retorno, false);
    // Collects the log ids of this closing, separated by commas, for the array passed at the end.
    QByteArray lote = idLog;

    // The webhook: one document per invoice, each with its row in the log before it leaves.
    PQclear(exec(m_main, kExisteRecurso, {"RecebimentoAnimais", "QuendralWebhooks"}));
    // The repeated lookup belongs to the sequence being measured; taking it out would change both
    // the time and the statement count.
    PQclear(exec(m_main, kExisteRecurso, {"RecebimentoAnimais", "QuendralWebhooks"}));
    PGresult* notas = exec(m_main, kNotas, {id});
    PGresult* servico = exec(m_main,
                             QStringLiteral("SELECT ir.stored_procedure FROM tulka_mat.integracao_api ia JOIN "
                                            "tulka_mat.integracao_recurso ir ON ir.id_integracao_api = "
                                            "ia.id_integracao_api WHERE upper(ir.nome_recurso) = upper($1) AND "
                                            "strpos(upper(ia.nome), upper($2)) > 0 AND ia.url IS NOT NULL ORDER BY "
                                            "ir.id_integracao_recurso LIMIT 1"),
                             {"RecebimentoAnimais", "QuendralWebhooks"});
    const QByteArray caminho = '/' + QByteArray(PQgetvalue(servico, 0, 0));
    PQclear(servico);
    QByteArray idRecursoWebhook;
    for (int n = 0; n < PQntuples(notas); ++n) {
        // The index of the last column as well as the number of those before it: with the 14
        // columns of kNotas it is 13, the invoice's id.
        const int colunas = PQnfields(notas) - 1; // all but the invoice's id
        const QByteArray idNota = PQgetvalue(notas, n, colunas);
        PGresult* itens = exec(m_main, kItens, {idNota});
        QByteArray dados = object(notas, n, false);
        // Reopens the object to change its end: the brace goes, then everything from the id's
        // member on. {"valor_total":3000,"id_nota_fiscal_produtor":77} becomes
        // {"valor_total":3000, ready for the items and a new brace. Nulls are written out in this
        // document, unlike in the receipt's.
        dados.chop(1);
        dados = dados.left(dados.lastIndexOf(",\"id_nota_fiscal_produtor\""));
        // An invoice without items gets no "itens" member at all, rather than an empty array.
        if (PQntuples(itens) > 0)
            dados += ",\"itens\":" + array(itens, false);
        dados += '}';
        PQclear(itens);
        const QByteArray doc = "{\"documento\":\"RecebimentoAnimais\",\"operacao\":\"insert\",\"id_integracao\":" +
                               idNota + ",\"dados\":" + dados + '}';
        // The resource is looked up for the first invoice only, and its id is kept for the rest.
        // The path is passed without the slash added above, to match the stored value.
        if (n == 0) {
            PQclear(exec(m_log,
                         QStringLiteral("SELECT id_integracao_api, url, btrim(usuario) FROM tulka_mat.integracao_api "
                                        "WHERE upper(nome) = upper($1)"),
                         {"QuendralWebhooks"}));
            PGresult* r = exec(m_log,
                               QStringLiteral("SELECT ir.id_integracao_recurso FROM tulka_mat.integracao_recurso ir"
                                              " WHERE ir.id_integracao_api = $1::numeric AND upper(ir.nome_recurso) = "
                                              "upper(coalesce((SELECT r2.nome_recurso FROM tulka_mat.integracao_recurso"
                                              " r2 WHERE r2.id_integracao_api = $1::numeric AND upper(r2.stored_procedure)"
                                              " = upper($2) ORDER BY r2.id_integracao_recurso LIMIT 1), $2)) AND "
                                              "strpos(upper(ir.stored_procedure), upper($2)) > 0 ORDER BY "
                                              "ir.id_integracao_recurso LIMIT 1"),
                               {"2", caminho.mid(1)});
            idRecursoWebhook = PQgetvalue(r, 0, 0);
            PQclear(r);
        }
        PGresult* l = exec(m_log, kRegistraEnvio,
                           {idRecursoWebhook, "INCLUSÃO", id, doc, "0",
                            QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toLatin1(),
                            aGravar, {}});
        // Compared as text, since results arrive in text form. When no earlier row was pending,
        // the outcome of this call also carries the closing message and time.
        const bool primeira = QByteArray(PQgetvalue(l, 0, 1)) == "0";
        idLog = PQgetvalue(l, 0, 0);
        // After the receipt and two invoices this reads, for example, 41,42,43.
        lote += ',' + idLog;
        PQclear(l);
        if (n == 0) {
            // to_regproc gives null for an unknown function instead of an error. Both results are
            // discarded: the statements are sent for their cost, while the request below uses the
            // password given to the constructor.
            PQclear(exec(m_log, QStringLiteral("SELECT to_regproc('pkg_integracao.senha_api')")));
            PQclear(exec(m_log, QStringLiteral("SELECT pkg_integracao.senha_api($1::numeric)"), {"2"}));
        }
        retorno = http("POST", caminho, doc, m_webhookPassword);
        // Replaces the outcome that the log statement above has just stored, so one outcome at
        // most is ever waiting.
        aGravar = resultado(idLog, "Integração Concluida", retorno, primeira);
    }
    PQclear(notas);

    // Must come before the COMMIT, which ends the transaction it asks about. It gives null if that
    // transaction was never assigned an id.
    PQclear(exec(m_main, QStringLiteral("SELECT pg_current_xact_id_if_assigned()::text")));
    PQclear(exec(m_main, QStringLiteral("COMMIT")));
    // Stores the last outcome, which no later log row can carry, and passes the ids of all the
    // closing's rows as an array literal such as {41,42,43}. It runs after the COMMIT, on the
    // log's connection.
    PQclear(exec(m_log,
                 QStringLiteral("CALL pkg_integracao_log.registrar_resultados($1::jsonb, $2::numeric[], $3, "
                                "$4::numeric[])"),
                 {aGravar, {}, {}, '{' + lote + '}'}));
    // The receipts as stored, with the caption that follows them.
    return ok(exec(m_main, positional(detalhe::recebimentoSql()), {id}));
}

} // namespace tulka::bench
