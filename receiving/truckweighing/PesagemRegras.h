#pragma once

#include "ReceiptTicket.h"
#include "WeighingTicket.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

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

// A date typed for a receipt or its truck is plausible within 30 days of the date it goes
// with (the receipt's date, the slaughter day), either way, to the minute. Empty dates pass.
bool dataForaDoPrazo(const QDateTime& data, const QDateTime& referencia);

// The dates of a truck weighing row, in the order they are checked.
enum class DataPesagem
{
    PesoBruto,
    Tara,
    Embarque,
    Chegada
};
// The first of the weighing's dates that is not plausible (only the gross and tare dates
// unless comViagem), or nothing.
std::optional<DataPesagem> dataPesagemImplausivel(const Dataset& pesagem, const QDateTime& referencia,
                                                  bool comViagem);
// The same against a day (the slaughter day): the dates' days within 30 days of it.
std::optional<DataPesagem> dataPesagemImplausivel(const Dataset& pesagem, const QDate& dia, bool comViagem);
// "Operação não permitida! Data do Peso Bruto Inválida, Verifique!" and the like.
QString mensagemDataPesagem(DataPesagem data);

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
