/*
 * Decides what a truck weighing may hold and prepares what is read or printed about it, with free
 * functions that keep no state between calls. The checks change nothing in the row: they answer
 * with a message, a flag or the first bad date, and the caller must stop the storing itself. The
 * SQL functions return only text; the caller runs it and, for the receipt's ticket, hands the rows
 * back to be copied into ticket values. Column names tie those two steps together, so an alias
 * changed in a statement must also change where the row is read.
 */
#include "PesagemRegras.h"

#include "Dataset.h"
#include "Field.h"
#include "Formats.h"

#include <QCoreApplication>
#include <cmath>

namespace tulka::pesagem {

// The result may be negative and is not clipped: 30000 less 31550 gives -1550, which
// liquidoRecusado later turns into a message. With only the gross weighed, 30000 and a null tare
// give 30000.
double pesoLiquido(const QVariant& bruto, const QVariant& tara)
{
    const double b = bruto.isNull() ? 0.0 : bruto.toDouble();
    const double t = tara.isNull() ? 0.0 : tara.toDouble();
    return b - t;
}

// Judges the "Peso Líquido" already in the row and does not work it out again, so the net must be
// brought up to date before this is called. The gross and the tare are read only to word the
// message.
QString liquidoRecusado(const Dataset& pesagem)
{
    const auto valor = [&](const char* nome) {
        return pesagem.fieldByName(QString::fromUtf8(nome))->value();
    };
    const QVariant liquido = valor("Peso Líquido");
    // A row without a net weight passes, and so does a net of exactly 0; only a value below 0 goes
    // on to the message.
    if (liquido.isNull() || liquido.toDouble() >= 0)
        return {};
    // A null weight prints as 0 here, matching how pesoLiquido counts it.
    const auto kg = [](const QVariant& v) {
        return formatFloat(QStringLiteral("#,##0"), v.isNull() ? 0.0 : v.toDouble());
    };
    return QCoreApplication::translate("tulka::TF_RecebimentoGadoDetalhePesagem",
                                       "O peso líquido não pode ser negativo: a tara (%1 kg) é maior que o "
                                       "peso bruto (%2 kg). Verifique as pesagens; nada foi gravado.")
        .arg(kg(valor("Tara")), kg(valor("Peso Bruto")));
}

QString pesoRecusado(double peso)
{
    // This test has to come first: every comparison with NaN is false, so NaN would slip through
    // both range checks below. It also catches both infinities.
    if (!std::isfinite(peso))
        return QCoreApplication::translate("tulka::TF_RecebimentoGadoDetalhePesagem",
                                           "O peso lido não é um número. Nada foi gravado.");
    if (peso < 0)
        return QCoreApplication::translate("tulka::TF_RecebimentoGadoDetalhePesagem",
                                           "O peso não pode ser negativo. Nada foi gravado.");
    // The limit itself is accepted. A larger value would not fit the whole digits of the column,
    // so it is refused here with a readable message and not left to a database error.
    if (peso > kPesoMaximo)
        return QCoreApplication::translate(
            "tulka::TF_RecebimentoGadoDetalhePesagem",
            "O peso é maior que o máximo aceito (999999999999 kg). Nada foi gravado.");
    return {};
}

bool dataForaDoPrazo(const QDateTime& data, const QDateTime& referencia)
{
    // 30 days are 2,592,000 seconds. The comparison is strict, so a date exactly 30 days away
    // still passes and one a second further does not, before or after the reference.
    constexpr qint64 limite = 30LL * 24 * 60 * 60;
    return data.isValid() && referencia.isValid() && qAbs(referencia.secsTo(data)) > limite;
}

namespace {

// Shared walk behind both dataPesagemImplausivel overloads. They differ only in the test they pass
// in, so the order of the dates and the skipping of the travel dates cannot drift apart between
// them.
template <typename ForaDoPrazo>
std::optional<DataPesagem> primeiraImplausivel(const Dataset& pesagem, bool comViagem,
                                               ForaDoPrazo foraDoPrazo)
{
    // The order of this table decides which date is reported when several are wrong: with a bad
    // tare date and a bad arrival date, the tare is returned and the arrival shows up only on the
    // next check.
    const std::pair<DataPesagem, const char*> datas[] = {{DataPesagem::PesoBruto, "Data Peso Bruto"},
                                                         {DataPesagem::Tara, "Data Tara"},
                                                         {DataPesagem::Embarque, "Data Embarque"},
                                                         {DataPesagem::Chegada, "Data Chegada"}};
    for (const auto& [qual, campo] : datas) {
        if (!comViagem && (qual == DataPesagem::Embarque || qual == DataPesagem::Chegada))
            continue;
        // findField is used so that a list without one of these columns can still be checked; the
        // missing date is passed over.
        const Field* f = pesagem.findField(QString::fromUtf8(campo));
        if (f && foraDoPrazo(f->asDateTime()))
            return qual;
    }
    return std::nullopt;
}

} // namespace

std::optional<DataPesagem> dataPesagemImplausivel(const Dataset& pesagem, const QDateTime& referencia,
                                                  bool comViagem)
{
    return primeiraImplausivel(pesagem, comViagem,
                               [&](const QDateTime& data) { return dataForaDoPrazo(data, referencia); });
}

// Counts calendar days and ignores the time of day, unlike the overload with a QDateTime. For 31
// January, a date of 1 January at 00:00 is 30 days away and passes, whereas against 31 January at
// 10:00 the other overload finds 30 days and 10 hours and reports it. An invalid day lets all
// dates pass.
std::optional<DataPesagem> dataPesagemImplausivel(const Dataset& pesagem, const QDate& dia, bool comViagem)
{
    return primeiraImplausivel(pesagem, comViagem, [&](const QDateTime& data) {
        return data.isValid() && dia.isValid() && qAbs(dia.daysTo(data.date())) > 30;
    });
}

QString mensagemDataPesagem(DataPesagem data)
{
    switch (data) {
    case DataPesagem::PesoBruto:
        return QCoreApplication::translate("tulka::TF_RecebimentoGadoDetalhePesagem",
                                           "Operação não permitida! Data do Peso Bruto Inválida, Verifique!");
    case DataPesagem::Tara:
        return QCoreApplication::translate("tulka::TF_RecebimentoGadoDetalhePesagem",
                                           "Operação não permitida! Data da Tara Inválida, Verifique!");
    case DataPesagem::Embarque:
        return QCoreApplication::translate("tulka::TF_RecebimentoGadoDetalhePesagem",
                                           "Operação não permitida! Data de Embarque Inválida, Verifique!");
    // Arrival leaves the switch and takes the return below it, so the function has a result on
    // every path.
    case DataPesagem::Chegada:
        break;
    }
    return QCoreApplication::translate("tulka::TF_RecebimentoGadoDetalhePesagem",
                                       "Operação não permitida! Data de Chegada Inválida, Verifique!");
}

QString pesquisaPesagemSql(const QDate& dataAbate, bool semCanceladas)
{
    // The lookup dialog takes its statement as text: the date is written from a QDate in
    // ISO form, never from typed text, and is read the same way under any DateStyle.
    const QDate data = dataAbate.isValid() ? dataAbate : QDate::currentDate();
    // Three days are added to the creation time, not taken from the date. For a slaughter on 10
    // May, a weighing created on 7 May at 00:00 is listed and one from 6 May at 23:59 is not.
    // There is no upper limit, so later weighings appear too. A null in cancelado counts as not
    // cancelled.
    return QStringLiteral(
               "SELECT P.id_pesagem AS \"Número\", P.placa AS \"Placa\", P.data_criacao AS \"Data\",\n"
               "       to_char(P.peso_bruto, 'FM9999990D00') AS \"Peso Bruto\",\n"
               "       to_char(P.tara, 'FM9999990D00') AS \"Tara\", P.observacao AS \"Observação\"\n"
               "  FROM tulka_pec.pesagem P\n"
               "  JOIN tulka_pec.categoria_pesagem CA ON CA.id_categoria_pesagem = P.id_categoria_pesagem\n"
               " WHERE CA.visualiza_recebimento = 1\n"
               "   AND P.data_criacao + interval '3 days' >= DATE '%1'\n"
               "%2"
               " ORDER BY P.data_criacao DESC, P.id_pesagem DESC")
        .arg(data.toString(Qt::ISODate),
             semCanceladas ? QStringLiteral("   AND coalesce(P.cancelado, 0) = 0\n") : QString());
}

// The number goes in as a bound parameter here, since this statement is run as a query and not
// given to the lookup as text.
QStringList pesagemEscolhidaSql()
{
    return {
        "SELECT peso_bruto, data_peso_bruto, tara, data_tara, peso_liquido, placa, uf_placa",
        "  FROM tulka_pec.pesagem",
        " WHERE id_pesagem = :ID_PESAGEM",
    };
}

// Reads the row the dataset stands on without moving it, so the caller must have placed it on the
// weighing to print. metodoC is passed through, as it is no column of the row.
ticket::WeighingTicketValues valoresTicket(const Dataset& pesagem, bool metodoC)
{
    auto campo = [&](const char* nome) {
        return pesagem.fieldByName(QString::fromUtf8(nome));
    };
    ticket::WeighingTicketValues v;
    v.codigo = campo("id_pesagem_gado")->asString();
    v.data = campo("Data")->asDateTime();
    v.placa = campo("Placa")->asString();
    v.dataPesoBruto = campo("Data Peso Bruto")->asDateTime();
    v.pesoBruto = campo("Peso Bruto")->asFloat();
    v.dataTara = campo("Data Tara")->asDateTime();
    v.tara = campo("Tara")->asFloat();
    v.pesoLiquido = campo("Peso Líquido")->asFloat();
    v.observacao = campo("Observação")->asString();
    v.balanceiro = campo("Balanceiro")->asString();
    v.metodoC = metodoC;
    return v;
}

// The join drops a receipt that has no weighing linked to it, so the result may be empty and must
// be checked before a ticket is filled. Dates and times leave the database as finished text. The
// quoted aliases keep their capitals and accents, and valoresTicketRecebimento asks for them in
// that spelling.
QStringList ticketRecebimentoSql()
{
    return {
        "SELECT PG.id_pesagem_gado, PG.data, R.placa_caminhao placa, PG.peso_bruto, PG.tara, "
        "PG.peso_liquido,",
        "       R.observacao, to_char(PG.data_peso_bruto, 'DD/MM/YYYY') data_peso_bruto,",
        "       to_char(PG.data_tara, 'DD/MM/YYYY') data_tara,",
        "       to_char(PG.data_peso_bruto, 'HH24:MI') \"HORÁRIO PESO BRUTO\",",
        "       to_char(PG.data_tara, 'HH24:MI') \"HORÁRIO TARA\"",
        "  FROM tulka_pec.recebimento_gado R",
        "  JOIN tulka_pec.pesagem_gado PG ON PG.id_pesagem_gado = R.id_pesagem_gado",
        " WHERE R.id_recebimento_gado = :ID_RECEBIMENTO_GADO",
    };
}

QStringList pesagensCurralSql()
{
    return {
        "SELECT LAP.id_lote_abate_pesagem, LAP.numero_curral, LAP.quantidade, LAP.peso",
        "  FROM tulka_pec.lote_abate_pesagem LAP",
        "  JOIN tulka_pec.item_recebimento_gado I ON I.id_item_recebimento_gado = "
        "LAP.id_item_recebimento_gado",
        " WHERE I.id_recebimento_gado = :ID_RECEBIMENTO_GADO",
        " ORDER BY LAP.id_lote_abate_pesagem DESC",
    };
}

// The ticket dataset must stand on a row. The weighing's dates and times are copied as text
// because ticketRecebimentoSql has already formatted them; only "data" is read as a date and time.
ticket::ReceiptTicketValues valoresTicketRecebimento(const Dataset& ticket, Dataset* currais)
{
    auto campo = [&](const char* nome) {
        return ticket.fieldByName(QString::fromUtf8(nome));
    };
    ticket::ReceiptTicketValues v;
    v.codigo = campo("id_pesagem_gado")->asString();
    v.data = campo("data")->asDateTime();
    v.placa = campo("placa")->asString();
    v.pesoBruto = campo("peso_bruto")->asFloat();
    v.tara = campo("tara")->asFloat();
    v.pesoLiquido = campo("peso_liquido")->asFloat();
    v.observacao = campo("observacao")->asString();
    v.dataPesoBruto = campo("data_peso_bruto")->asString();
    v.dataTara = campo("data_tara")->asString();
    v.horarioPesoBruto = campo("HORÁRIO PESO BRUTO")->asString();
    v.horarioTara = campo("HORÁRIO TARA")->asString();
    if (!currais)
        return v;
    // Starts from the first row wherever the cursor was, and leaves the dataset at its end. A
    // receipt without pen weighings gives an empty list, the same as passing no dataset.
    for (currais->first(); !currais->eof(); currais->next())
        v.currais.push_back({currais->fieldByName(QStringLiteral("numero_curral"))->asFloat(),
                             currais->fieldByName(QStringLiteral("quantidade"))->asFloat(),
                             currais->fieldByName(QStringLiteral("peso"))->asFloat()});
    return v;
}

} // namespace tulka::pesagem
