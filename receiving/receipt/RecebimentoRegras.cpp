/*
 * Loads an order, fills in a new receipt from it and checks the receipt before it is saved.
 * carregaOrdem() and parametrosDe() supply the values a Contexto carries; valoresIniciais() uses
 * them for the new row and regrasGravacao() for the save. The save check is not read-only: along
 * the way it completes fields of the receipt, applies the truck weighing and may fix the supplier
 * on the order. It stops at the first rule broken and returns a Recusa with the message and the
 * field to focus, or nothing when the receipt may be saved.
 */
#include "RecebimentoRegras.h"

#include "DbError.h"
#include "PesagemRegras.h"
#include "Query.h"
#include "RecebimentoStatements.h"
#include "U_TULKA.h"

#include <QCoreApplication>
#include <initializer_list>
#include <memory>
#include <utility>

// The rules' texts, under one translation context.
class RecebimentoRegras
{
    // The functions below are free functions with no tr() of their own, so they borrow this one.
    // Translations are filed under this context name, and renaming it would detach the existing
    // ones.
    Q_DECLARE_TR_FUNCTIONS(RecebimentoRegras)
};

namespace tulka::recebimento {

namespace {

using Binds = std::initializer_list<std::pair<const char*, QVariant>>;

// Parameters are set between setSql and open, since they belong to the statement and must have
// their values when it runs. The caller owns the open query and reads its current row.
std::unique_ptr<Query> abre(const QStringList& sql, Binds binds)
{
    auto q = std::make_unique<Query>();
    q->setSql(sql);
    for (const auto& [name, value] : binds)
        q->paramByName(QString::fromLatin1(name)).setValue(value);
    q->open();
    return q;
}

Field* campo(Dataset& d, const char* name)
{
    // Field names here carry accents and the source is UTF-8. Read as Latin-1, the ú of "Número"
    // would become two characters and the name would no longer match; colunaDe() can use Latin-1
    // because its column names are plain ASCII.
    return d.fieldByName(QString::fromUtf8(name));
}

QVariant valor(Dataset& d, const char* name)
{
    return campo(d, name)->value();
}

void poe(Dataset& d, const char* name, const QVariant& v)
{
    campo(d, name)->setValue(v);
}

QVariant colunaDe(const Query& q, const char* name)
{
    // An empty result reads as null, so callers can treat a missing row and a null column alike
    // and need no check of their own.
    return q.isEmpty() ? QVariant() : q.fieldByName(QString::fromLatin1(name))->value();
}

Recusa recusa(MessageKind tipo, const QString& texto, Foco foco, const QString& titulo = {})
{
    return Recusa{tipo, texto, titulo, foco};
}

// More than 30 days away from the receipt date, either way, to the minute.
bool foraDoPrazo(const QDateTime& data, const QDateTime& emissao)
{
    return pesagem::dataForaDoPrazo(data, emissao);
}

} // namespace

Ordem carregaOrdem(double idOrdem, int codigoEmpresa)
{
    const auto q =
        abre(ordemSql(), {{"ID_ORDEM_COMPRA_GADO", idOrdem}, {"CODIGO_EMPRESA", double(codigoEmpresa)}});
    // A missing order is an error and not a refusal, because no receipt can be built without it.
    // The number is formatted with 'f' and no decimals: the default would show 1234567 as
    // 1.23457e+06.
    if (q->isEmpty())
        throw DbError(RecebimentoRegras::tr("A Ordem de Compra %1 não foi encontrada.")
                          .arg(QString::number(idOrdem, 'f', 0)));
    Ordem o;
    o.id = idOrdem;
    o.dataAbate = q->fieldByName(QStringLiteral("data_abate"))->asDateTime();
    o.idEntidadeProprietario = colunaDe(*q, "id_entidade_proprietario");
    o.codigoPecuarista = colunaDe(*q, "codigo_entidade");
    o.pecuarista = colunaDe(*q, "nome").toString();
    o.idPropriedade = colunaDe(*q, "id_propriedade_rural");
    o.propriedade = colunaDe(*q, "descricao").toString();
    o.idPropriedadeReceb = colunaDe(*q, "id_propriedade_rural_receb");
    o.descricaoPropriedadeReceb = colunaDe(*q, "descricao_propriedade_receb").toString();
    o.idEntidadeReceb = colunaDe(*q, "id_entidade_proprietario_receb");
    o.codigoEntidadeReceb = colunaDe(*q, "codigo_entidade_receb");
    o.nomePecuaristaReceb = colunaDe(*q, "nome_pecuarista_receb").toString();
    o.transportadora = colunaDe(*q, "sequencial_transportadora");
    o.distanciaTotal = colunaDe(*q, "distancia_total");
    // These three flags read a null column as 0.
    o.pesarBalanca = colunaDe(*q, "pesar_balanca").toInt();
    o.pesoMorto = colunaDe(*q, "peso_morto").toInt();
    o.pesagemItemRecebimento = colunaDe(*q, "pesagem_item_recebimento").toInt();
    return o;
}

Parametros parametrosDe(const Dataset& parametro)
{
    Parametros p;
    // With no parameter row the defaults of Parametros apply.
    if (!parametro.isActive() || parametro.isEmpty())
        return p;
    auto inteiro = [&](const char* name) {
        // A column missing from the dataset counts as 0, just like one holding 0. For
        // pesagem_recebimento that is not neutral: 0 is the value that gives the receipt its own
        // truck weighing.
        const Field* f = parametro.findField(QString::fromLatin1(name));
        return f ? int(f->asFloat()) : 0;
    };
    p.pesagemRecebimento = inteiro("pesagem_recebimento");
    p.itensCompraAutomatico = inteiro("itens_compra_automatico");
    p.informarVeiculoPonto1 = inteiro("informar_veiculo_ponto1");
    return p;
}

// Expects a row already in insert mode and only sets fields; posting is left to the caller. The
// order's data is copied twice, once as the order's own columns and once as the supplier of this
// receipt, which may differ.
void valoresIniciais(Dataset& r, const Contexto& c)
{
    const Ordem& o = c.ordem;
    // Only at 0 does the receipt bring its own weighing, so only then is a weighing number drawn.
    // regrasGravacao() tests the same parameter before it applies that weighing.
    if (c.parametros.pesagemRecebimento == 0)
        poe(r, "Código Pesagem Gado", ProximoSequencial(QStringLiteral("TULKA_PEC.SQ_PESAGEM_GADO")));
    poe(r, "Número Recebimento", ProximoSequencial(QStringLiteral("tulka_pec.sq_recebimento_gado")));
    poe(r, "Número Ordem", o.id);
    poe(r, "Conferente", UsuarioAtual());
    // The receipt is dated with the slaughter date, not with today; an invalid date is stored as
    // null, which the last rule of the save then refuses.
    poe(r, "Data Emissão", o.dataAbate.isValid() ? QVariant(o.dataAbate) : QVariant());
    poe(r, "codigo_pecuarista_oc", o.codigoPecuarista);
    poe(r, "nome_pecuraista_oc", o.pecuarista);
    poe(r, "id_propriedade_rural_oc", o.idPropriedade);
    poe(r, "descricao_propriedade_oc", o.propriedade);
    poe(r, "id_propriedade_rural_receb", o.idPropriedadeReceb);
    poe(r, "id_entidade_proprietario_receb", o.idEntidadeReceb);
    poe(r, "codigo_pecuarista_receb", o.codigoEntidadeReceb);
    // A supplier fixed on the order takes the place of the order's producer. pecuarista_principal
    // records the choice: at 1 regrasGravacao() applies the rules for a different supplier, at 0
    // it skips them.
    if (o.temFornecedorFixo()) {
        poe(r, "Código Propriedade Rural", o.idPropriedadeReceb);
        poe(r, "Propriedade Rural", o.descricaoPropriedadeReceb);
        poe(r, "Código Pecuarista", o.codigoEntidadeReceb);
        poe(r, "Pecuarista", o.nomePecuaristaReceb);
        poe(r, "id_entidade_proprietario", o.idEntidadeReceb);
        poe(r, "pecuarista_principal", 1.0);
    } else {
        poe(r, "Código Propriedade Rural", o.idPropriedade);
        poe(r, "Propriedade Rural", o.propriedade);
        poe(r, "Código Pecuarista", o.codigoPecuarista);
        poe(r, "Pecuarista", o.pecuarista);
        poe(r, "id_entidade_proprietario", o.idEntidadeProprietario);
        poe(r, "pecuarista_principal", 0.0);
    }
    poe(r, "meio_transporte", QStringLiteral("CA"));
    poe(r, "KM Negociado", 0.0);
    poe(r, "Chegada", DataHoraServidor());
    // A transporter code of 0 means none and is stored as null. The name below uses the same test,
    // so no lookup is made for a code that is not there.
    poe(r, "Transportadora", vazioOuZero(o.transportadora) ? QVariant() : o.transportadora);
    poe(r, "Razão Social",
        vazioOuZero(o.transportadora)
            ? QVariant()
            : BuscaValor(QStringLiteral("tulka_ven.transportadora"), QStringLiteral("razao_social"),
                         QStringLiteral("sequencial_transportadora"), o.transportadora));
    poe(r, "KM Recebimento", o.distanciaTotal);
    // The check confirmed for this truck, never the one another truck's window confirmed since.
    if (!c.conferencia.isNull()) {
        poe(r, "id_recebimento_gado_assinatura", c.conferencia);
        return;
    }
    // With no confirmed check handed over, the latest one of the order is taken, the higher id
    // deciding between equal times. If the order has none, the field becomes null.
    const auto assinatura =
        abre({"SELECT id_recebimento_gado_assinatura FROM tulka_pec.recebimento_gado_assinatura",
              " WHERE id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO",
              " ORDER BY data_conferencia DESC, id_recebimento_gado_assinatura DESC LIMIT 1"},
             {{"ID_ORDEM_COMPRA_GADO", o.id}});
    poe(r, "id_recebimento_gado_assinatura", colunaDe(*assinatura, "id_recebimento_gado_assinatura"));
}

QString tempoViagem(const QDateTime& embarque, const QDateTime& chegada)
{
    // Travel time needs both times in the right order; equal times are accepted and still go to
    // the database. The empty string returned otherwise means unknown, and regrasGravacao() then
    // keeps the value already in the receipt.
    if (!embarque.isValid() || !chegada.isValid() || chegada < embarque)
        return {};
    const QString formato = QStringLiteral("dd/MM/yyyy HH:mm:ss");
    // The times are sent as text, so this format has to agree with the one tempoViagemSql() reads;
    // changing one side alone could swap day and month.
    const auto q = abre(tempoViagemSql(),
                        {{"CHEGADA", chegada.toString(formato)}, {"EMBARQUE", embarque.toString(formato)}});
    return colunaDe(*q, "tempo_viagem").toString();
}

std::optional<Recusa> propriedadeBloqueada(const QVariant& idPropriedade)
{
    // With no property chosen there is nothing to block and no query is made.
    if (vazioOuZero(idPropriedade))
        return std::nullopt;
    const auto q = abre(recebimento::verificaSituacaoSql(), {{"ID_PROPRIEDADE_RURAL", idPropriedade}});
    // Only type B blocks. A property without a situation row yields an empty text here and passes.
    if (colunaDe(*q, "tipo").toString() != QLatin1String("B"))
        return std::nullopt;
    return recusa(MessageKind::Warning,
                  RecebimentoRegras::tr("Atenção! Propriedade Rural Bloqueada!") + QLatin1Char('\n') +
                      RecebimentoRegras::tr("Motivo: ") + colunaDe(*q, "motivo").toString(),
                  Foco::Propriedade, RecebimentoRegras::tr("Atenção"));
}

Veiculo buscaVeiculo(const QString& placa, const QString& uf)
{
    Veiculo v;
    const auto q = abre(veiculoSql(), {{"PLACA", placa}, {"UF", uf}});
    if (q->isEmpty())
        return v;
    v.encontrado = true;
    v.codigo = colunaDe(*q, "codigo_equipamento");
    v.carimbo = colunaDe(*q, "carimbo_recepcao");
    // Anything but "A", including a null column, counts as inactive.
    v.ativo = colunaDe(*q, "ativo_inativo").toString() == QLatin1String("A");
    v.codigoTipo = colunaDe(*q, "codigo_tipo");
    v.descricaoTipo = colunaDe(*q, "descricao_tipo");
    v.tipoVisivel = colunaDe(*q, "visibilidade_compras").toInt() == 1;
    return v;
}

// Must run inside the caller's transaction, which has to be rolled back on a refusal: the weighing
// and the fixed supplier are written before the later rules are checked. Values already set on the
// receipt's row are not taken back, so a second attempt starts from them.
std::optional<Recusa> regrasGravacao(Dataset& r, Contexto& c)
{
    const Ordem& o = c.ordem;
    // 1. The property belongs to the producer.
    if (abre(propriedadeDoPecuaristaSql(), {{"ID_PROPRIEDADE_RURAL", valor(r, "Código Propriedade Rural")},
                                            {"CODIGO_ENTIDADE", valor(r, "Código Pecuarista")}})
            ->isEmpty())
        return recusa(MessageKind::Warning,
                      RecebimentoRegras::tr("A Propriedade Rural não é do Pecuarista Informado!"),
                      Foco::Propriedade);
    // 2. The distance travelled.
    if (vazioOuZero(valor(r, "KM Recebimento")))
        return recusa(
            MessageKind::Warning,
            RecebimentoRegras::tr(
                "Atenção! Distância \"KM\" não informada no Cadastro de Propriedade Rural! Por favor, "
                "verifique."),
            Foco::KmRecebimento);
    // 3. The receipt's own truck weighing goes with it, its dates as plausible as the receipt's.
    if (c.parametros.pesagemRecebimento == 0 && c.pesagem && c.pesagem->isActive() &&
        (c.pesagem->isEditing() || c.pesagem->updatesPending())) {
        Query& p = *c.pesagem;
        // The dates are checked before the weighing row is touched, so a refused date leaves it as
        // the user typed it. The focus goes to the date at fault, gross or tare.
        if (const auto data =
                pesagem::dataPesagemImplausivel(p, campo(r, "Data Emissão")->asDateTime(), false))
            return recusa(MessageKind::Warning, pesagem::mensagemDataPesagem(*data),
                          *data == pesagem::DataPesagem::PesoBruto ? Foco::DataPesoBruto : Foco::DataTara);
        // Applied by an earlier, refused save whose transaction rolled back: applied again.
        if (!p.isEditing())
            p.edit();
        // The weighing keeps its own copy of the truck data. The receipt is the source, so a
        // different plate in the weighing row is overwritten here.
        poe(p, "Placa", valor(r, "Placa"));
        poe(p, "UF Placa", valor(r, "UF Placa"));
        poe(p, "Km Rodado", valor(r, "KM Recebimento"));
        poe(p, "Motorista", valor(r, "Motorista"));
        poe(p, "Observação", valor(r, "Observação"));
        // Posting closes the edit and only then can the change be sent; the edit mode forced above
        // makes sure there is something to post on a repeated save.
        p.post();
        p.applyUpdates();
    }
    // 4. City of the property.
    {
        const auto q =
            abre(cidadePropriedadeSql(), {{"ID_PROPRIEDADE_RURAL", valor(r, "Código Propriedade Rural")}});
        // Both are taken from the property at each save, so a value set earlier is replaced, by
        // null if the property has no city row.
        poe(r, "Cidade", colunaDe(*q, "cidade"));
        poe(r, "UF", colunaDe(*q, "uf"));
    }
    // 5. Travel time of the truck weighing made apart.
    if (c.tempoCabecalhoVisivel && !vazioOuZero(valor(r, "Código Pesagem Gado"))) {
        const auto q = abre({"SELECT data_embarque, data_chegada FROM tulka_pec.pesagem_gado",
                             " WHERE id_pesagem_gado = :ID_PESAGEM_GADO"},
                            {{"ID_PESAGEM_GADO", valor(r, "Código Pesagem Gado")}});
        const QString tempo = tempoViagem(colunaDe(*q, "data_embarque").toDateTime(),
                                          colunaDe(*q, "data_chegada").toDateTime());
        // An unknown travel time does not erase one already entered.
        if (!tempo.isEmpty()) {
            poe(r, "tempo_viagem", tempo);
            poe(r, "tempo", tempo);
        }
    }
    // 6. The producer is active.
    if (EntidadeAtiva(valor(r, "id_entidade_proprietario").toDouble()) == 0)
        return recusa(
            MessageKind::Error,
            RecebimentoRegras::tr(
                "Atenção! Esse Pecuarista encontra-se inativado no Sistema. Verificar o Cadastro de "
                "Entidades! "),
            Foco::Pecuarista);
    // 7. The transporter is active; a code of no transporter entity is dropped.
    if (!vazio(valor(r, "Razão Social")) && !vazioOuZero(valor(r, "Transportadora"))) {
        const QVariant entidade =
            BuscaValor(QStringLiteral("tulka_ven.transportadora"), QStringLiteral("id_entidade"),
                       QStringLiteral("sequencial_transportadora"), valor(r, "Transportadora"));
        // Null covers both a code that does not exist and a transporter without an entity. Code
        // and name are cleared together and the save goes on without a transporter; only an
        // inactive one is refused.
        if (entidade.isNull()) {
            poe(r, "Transportadora", QVariant());
            poe(r, "Razão Social", QVariant());
        } else if (EntidadeAtiva(entidade.toDouble()) == 0) {
            return recusa(
                MessageKind::Error,
                RecebimentoRegras::tr(
                    "Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro "
                    "de Entidades! "),
                Foco::Transportadora);
        }
    }
    // 8. The driver is active; a code of no employee is dropped.
    if (!vazioOuZero(valor(r, "codigo_motorista"))) {
        const auto q =
            abre({"SELECT id_entidade FROM tulka_rh.funcionario WHERE codigo_funcionario = :CODIGO"},
                 {{"CODIGO", valor(r, "codigo_motorista")}});
        if (q->isEmpty())
            poe(r, "codigo_motorista", QVariant());
        else if (EntidadeAtiva(colunaDe(*q, "id_entidade").toDouble()) == 0)
            return recusa(
                MessageKind::Error,
                RecebimentoRegras::tr(
                    "Atenção! Esse Motorista encontra-se inativado no Sistema. Verificar o Cadastro de "
                    "Entidades! "),
                Foco::Motorista);
    }
    // 9. A different supplier: not the order's producer, not a blocked property, and fixed on the order.
    if (valor(r, "pecuarista_principal").toInt() == 1) {
        // An empty code reads as 0 on either side, so two empty codes also count as the same
        // producer and are refused.
        if (valor(r, "Código Pecuarista").toDouble() == o.codigoPecuarista.toDouble()) {
            // The supplier is cleared so that the user has to choose another one; leaving it would
            // show a choice that cannot be saved.
            for (const char* f :
                 {"Código Pecuarista", "Pecuarista", "Código Propriedade Rural", "Propriedade Rural"})
                poe(r, f, QVariant());
            return recusa(
                MessageKind::Warning,
                RecebimentoRegras::tr(
                    "Flag de Fornecedor diferente da OC foi marcada! O Pecuarista não pode ser o mesmo "
                    "informado na OC!"),
                Foco::Pecuarista);
        }
        if (auto bloqueio = propriedadeBloqueada(valor(r, "Código Propriedade Rural"))) {
            poe(r, "Propriedade Rural", QVariant());
            return bloqueio;
        }
        // A supplier already fixed on the order is not overwritten: the first receipt with a
        // different supplier settles it.
        if (!o.temFornecedorFixo()) {
            Query q;
            q.setSql(fixaFornecedorOrdemSql());
            q.paramByName(QStringLiteral("ID_PROPRIEDADE_RURAL"))
                .setValue(valor(r, "Código Propriedade Rural"));
            q.paramByName(QStringLiteral("ID_ENTIDADE")).setValue(valor(r, "id_entidade_proprietario"));
            q.paramByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).setValue(o.id);
            q.execSql();
        }
    }
    // 10. The vehicle.
    const QString placa = valor(r, "Placa").toString().trimmed();
    const QString uf = valor(r, "UF Placa").toString().trimmed();
    // Stays false unless the lookup below finds an active vehicle, so a plate that is not found
    // cannot pass the last vehicle check.
    bool veiculoAtivo = false;
    // One of the two is enough to try the lookup. It runs whatever the parameter says, so the
    // receipt gets its vehicle code and stamp even where the vehicle is not mandatory.
    if (!placa.isEmpty() || !uf.isEmpty()) {
        const Veiculo v = buscaVeiculo(placa, uf);
        if (v.encontrado) {
            poe(r, "carimbo_recepcao", v.carimbo);
            poe(r, "equipamento_codigo", v.codigo);
            veiculoAtivo = v.ativo;
        }
    }
    // From here on the vehicle is mandatory. The checks go from missing input to missing
    // registration, so the user is told the first thing to put right; a plate without its UF, for
    // example, is reported as not informed and not as not found.
    if (c.parametros.informarVeiculoPonto1 != 0) {
        const QString titulo = RecebimentoRegras::tr("Atenção");
        const QString qual = placa + QStringLiteral(" - ") + uf;
        if (placa.isEmpty() || uf.isEmpty())
            return recusa(MessageKind::Warning,
                          RecebimentoRegras::tr("Atenção! Placa ou UF Placa do Veículo não informados"),
                          Foco::Placa, titulo);
        if (vazioOuZero(valor(r, "equipamento_codigo")))
            return recusa(MessageKind::Warning,
                          RecebimentoRegras::tr("Atenção! Veículo não Localizado com a Placa Informada: ") +
                              qual,
                          Foco::Placa, titulo);
        if (vazio(valor(r, "carimbo_recepcao")))
            return recusa(
                MessageKind::Warning,
                RecebimentoRegras::tr(
                    "Atenção! Veículo não Possui Carimbo Recepção Informado! Verifique o Veículo: ") +
                    qual,
                Foco::Placa, titulo);
        if (vazioOuZero(valor(r, "codigo_motorista")))
            return recusa(MessageKind::Warning, RecebimentoRegras::tr("Atenção! Motorista não Informado!"),
                          Foco::Motorista, titulo);
        if (!veiculoAtivo)
            return recusa(
                MessageKind::Warning,
                RecebimentoRegras::tr("Atenção! Veículo encontra-se Inativo no sistema. Verifique!"),
                Foco::Placa, titulo);
    }
    // 11. Dates within 30 days of the receipt date.
    const QDateTime emissao = campo(r, "Data Emissão")->asDateTime();
    // The receipt date is the reference for the two checks below, so it must be known to be valid
    // before they use it.
    if (campo(r, "Data Emissão")->isNull() || !emissao.isValid())
        return recusa(MessageKind::Warning,
                      RecebimentoRegras::tr("Operação não permitida! Data de Emissão Inválida, Verifique!"),
                      Foco::DataEmissao);
    if (foraDoPrazo(campo(r, "Data Embarque")->asDateTime(), emissao))
        return recusa(MessageKind::Warning,
                      RecebimentoRegras::tr("Operação não permitida! Data de Embarque Inválida, Verifique!"),
                      Foco::Embarque);
    if (foraDoPrazo(campo(r, "Chegada")->asDateTime(), emissao))
        return recusa(MessageKind::Warning,
                      RecebimentoRegras::tr("Operação não permitida! Data de Chegada Inválida, Verifique!"),
                      Foco::Chegada);
    return std::nullopt;
}

bool vazio(const QVariant& v)
{
    // Text made only of spaces is empty, but a 0 is not: it reads as "0". Use vazioOuZero() for
    // codes and distances, where 0 also means not informed.
    return v.isNull() || v.toString().trimmed().isEmpty();
}

bool vazioOuZero(const QVariant& v)
{
    // Text that is not a number converts to 0 and therefore counts as zero too, so "ABC" gives
    // true. For names and other texts only vazio() is suitable.
    return vazio(v) || v.toDouble() == 0;
}

} // namespace tulka::recebimento
