#pragma once

#include "WeighingTicket.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace tulka {

class Dataset;

namespace pesagem {

// The weights of a truck weighing are numeric(15,3): at most 12 whole digits.
inline constexpr double kPesoMaximo = 999999999999.0;

// Net weight of a truck: gross less tare, a missing weight counting as 0.
double pesoLiquido(const QVariant& bruto, const QVariant& tara);

// Why a weight cannot be stored (negative, not a number, too large), or empty when it can.
QString pesoRecusado(double peso);

// The weighings made elsewhere that the receiving may take (categories shown to the
// receiving, created at most 3 days before the slaughter date), newest first, equal
// creation times by the higher number first.
QString pesquisaPesagemSql(const QDate& dataAbate);
// Gross, tare, net, their dates and the plate of one weighing, by :ID_PESAGEM.
QStringList pesagemEscolhidaSql();

// The values the weighing ticket prints from the current row of the order's weighings.
ticket::WeighingTicketValues valoresTicket(const Dataset& pesagem, bool metodoC);

} // namespace pesagem
} // namespace tulka
