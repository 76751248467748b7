#pragma once

#include "Messages.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>

namespace tulka {

class Dataset;
class Query;

namespace recebimento {

// The purchase order as its receipts need it, read from the database when the editor opens.
struct Ordem
{
    double id = 0;
    QDateTime dataAbate;
    QVariant idEntidadeProprietario, codigoPecuarista, idPropriedade;
    QString pecuarista, propriedade;
    // The different supplier fixed on the order; idPropriedadeReceb Null or 0 when none.
    QVariant idPropriedadeReceb, idEntidadeReceb, codigoEntidadeReceb;
    QString descricaoPropriedadeReceb, nomePecuaristaReceb;
    QVariant transportadora, distanciaTotal;
    int pesarBalanca = 0;
    int pesoMorto = 0;
    // The production line weighs each item in the receipt weighing window.
    int pesagemItemRecebimento = 0;

    bool temFornecedorFixo() const
    {
        return !idPropriedadeReceb.isNull() && idPropriedadeReceb.toDouble() != 0;
    }
};
// Throws DbError when the order does not exist or the database fails.
Ordem carregaOrdem(double idOrdem, int codigoEmpresa);

// The company's receiving parameters the receipt follows.
struct Parametros
{
    int pesagemRecebimento = 1;
    int itensCompraAutomatico = 0;
    int informarVeiculoPonto1 = 0;
};
// From the detail's parameter row (defaults when it has none).
Parametros parametrosDe(const Dataset& parametro);

// The box a refusal sends the user to.
enum class Foco
{
    Nenhum,
    Pecuarista,
    Propriedade,
    KmRecebimento,
    Transportadora,
    Motorista,
    Placa,
    DataEmissao,
    Embarque,
    Chegada,
    DataPesoBruto,
    DataTara
};

// Why a receipt cannot be saved: the message as it is shown and where the focus goes.
struct Recusa
{
    MessageKind tipo = MessageKind::Warning;
    QString texto;
    QString titulo;
    Foco foco = Foco::Nenhum;
};

// Everything the save rules read besides the receipt itself.
struct Contexto
{
    Ordem ordem;
    Parametros parametros;
    // The editor's truck weighing row (weighing inside the receipt); may be null.
    Query* pesagem = nullptr;
    // Whether the header's travel time is on show (weighings made apart).
    bool tempoCabecalhoVisivel = false;
    // The documentation check confirmed for this truck; Null when none was asked for (the
    // order's latest check is taken then).
    QVariant conferencia;
};

// The values a new receipt starts with (after-insert of the receipts).
void valoresIniciais(Dataset& recebimento, const Contexto& contexto);

// The save rules in their order (before-post of the receipts). The first refusal is given
// back, with the fields the rule clears already cleared; nothing is written then by the rules
// that did not run. Side effects that belong to the save (the truck weighing row, the order's
// different supplier) are written on the open transaction of the save.
std::optional<Recusa> regrasGravacao(Dataset& recebimento, Contexto& contexto);

// "hh:mm" between boarding and arrival as the server computes it; empty when either is missing
// or the arrival comes before the boarding.
QString tempoViagem(const QDateTime& embarque, const QDateTime& chegada);

// The property's latest block state: the refusal when it is blocked.
std::optional<Recusa> propriedadeBloqueada(const QVariant& idPropriedade);

// The vehicle of a plate and state, as the register holds it.
struct Veiculo
{
    bool encontrado = false;
    QVariant codigo, carimbo, codigoTipo, descricaoTipo;
    bool ativo = false;
    bool tipoVisivel = false;
};
Veiculo buscaVeiculo(const QString& placa, const QString& uf);

// A value left blank (Null or spaces), or blank or 0.
bool vazio(const QVariant& v);
bool vazioOuZero(const QVariant& v);

} // namespace recebimento
} // namespace tulka
