#pragma once

#include "ReceiptTicket.h"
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
// Why a truck weighing (the current row of a weighing list) cannot be stored: a tare heavier
// than the gross leaves a negative net weight. Empty when it can.
QString liquidoRecusado(const Dataset& pesagem);

// The weighings made elsewhere that the receiving may take (categories shown to the
// receiving, created at most 3 days before the slaughter date), newest first, equal
// creation times by the higher number first. The receipt's weighing tab also leaves out
// the cancelled ones.
QString pesquisaPesagemSql(const QDate& dataAbate, bool semCanceladas = false);
// Gross, tare, net, their dates, the plate and its state of one weighing, by :ID_PESAGEM.
QStringList pesagemEscolhidaSql();

// The values the weighing ticket prints from the current row of the order's weighings.
ticket::WeighingTicketValues valoresTicket(const Dataset& pesagem, bool metodoC);

// The receipt's truck weighing as its ticket prints it, by :ID_RECEBIMENTO_GADO (the plate
// and the observation are the receipt's).
QStringList ticketRecebimentoSql();
// The pen weighings of the receipt's items, newest first, by :ID_RECEBIMENTO_GADO.
QStringList pesagensCurralSql();
// The values of the receipt's ticket from a row of ticketRecebimentoSql and, when given,
// the rows of pesagensCurralSql.
ticket::ReceiptTicketValues valoresTicketRecebimento(const Dataset& ticket, Dataset* currais);

} // namespace pesagem
} // namespace tulka
