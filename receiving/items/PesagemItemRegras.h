#pragma once

#include <QString>
#include <optional>

namespace tulka::pesagemitem {

// Rules of the receipt item weighing by pen, without widgets.

// The condition of the animals of a weighing, by the radio button checked:
// "V" live, "M" dead, "R" rejected, "E" emergency.
enum class Condicao
{
    Vivos,
    Mortos,
    Rejeitados,
    Emergencia
};
QString tipoPesagem(Condicao condicao);

// Net weight of a scale reading with the tare in the tare field.
double pesoLiquido(double pesoBalanca, double tara);

// Why a weighing cannot be confirmed (weight first, then quantity); nothing when it can. A
// net weight below zero (a tare larger than what the scale shows) is never stored.
std::optional<QString> recusaConfirmacao(double peso, double quantidade);

// The weight of a weighing taken from the scale cannot be changed afterwards; a typed one can,
// and the quantity of any weighing can.
bool recusaAlteracaoPeso(bool editando, double manual, double pesoNovo, double pesoGravado);
QString mensagemPesoAutomatico();

// The pen box's label and the grids' pen column: the company's own word for the pen when it
// has one.
struct RotuloLocal
{
    QString rotulo; // "Local (F9)" or the word followed by "(F9)"
    QString coluna; // "Local" or the word
};
RotuloLocal rotuloLocal(const QString& localRecebimentoAnimais);

// Reversal of the item's last weighing.
struct EstadoEstorno
{
    std::optional<double> ultimaPesagem; // empty: the item has no weighing
    bool loteNaEscala = false;           // its pen lot is already in the slaughter schedule
    bool lotesLiberados = false;         // a lot of the order is released for invoicing
};
// The refusal's text, or nothing when the weighing may be reversed.
std::optional<QString> recusaEstorno(const EstadoEstorno& estado);

} // namespace tulka::pesagemitem
