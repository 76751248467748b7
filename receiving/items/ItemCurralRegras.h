#pragma once

#include <QString>
#include <optional>

namespace tulka::itemcurral {

// Heads of a receipt item spread over its pens, as the database sums them per column
// (live, dead, rejected, emergency). A column without a sum (no pens, or a sum the
// server could not make) makes the whole count 0, so a broken sum never blocks closing.
double cabecasDistribuidas(std::optional<double> vivos, std::optional<double> mortos,
                           std::optional<double> rejeitados, std::optional<double> emergencia);

// Whether the pens hold more heads than the item received.
bool excedeQuantidade(double distribuidas, double quantidadeItem);

// A pen row may be deleted while the receipt is open, its slaughter lot has no carcass
// weighing and no slaughter lot of the order is closed.
bool podeExcluirCurral(bool recebimentoAberto, double carcacasPesadas, bool escalaFechada);

// The order's lot number is stored only where lot numbers are typed by hand ("M") and
// only when it changed.
bool gravaNumeroLote(const QString& tipoLoteAbate, double numero, double numeroAnterior);

// Lot numbers may be typed while no carcass of the order was weighed and lots are manual.
bool numeroLoteEditavel(const QString& tipoLoteAbate, bool existeCarcacaPesada);

} // namespace tulka::itemcurral
