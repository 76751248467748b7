/*
 * Pure decisions on pen head counts, pen deletion and lot numbers, computed from the arguments
 * alone, without database or window.
 */
#include "ItemCurralRegras.h"

namespace tulka::itemcurral {

double cabecasDistribuidas(std::optional<double> vivos, std::optional<double> mortos,
                           std::optional<double> rejeitados, std::optional<double> emergencia)
{
    // With 10 live, 2 dead and no rejected sum the result is 0, not 12, which excedeQuantidade
    // accepts for any item quantity from 0 up.
    if (!vivos || !mortos || !rejeitados || !emergencia)
        return 0;
    return *vivos + *mortos + *rejeitados + *emergencia;
}

bool excedeQuantidade(double distribuidas, double quantidadeItem)
{
    return distribuidas > quantidadeItem;
}

bool podeExcluirCurral(bool recebimentoAberto, double carcacasPesadas, bool escalaFechada)
{
    return recebimentoAberto && carcacasPesadas == 0 && !escalaFechada;
}

bool gravaNumeroLote(const QString& tipoLoteAbate, double numero, double numeroAnterior)
{
    return tipoLoteAbate == QLatin1String("M") && numero != numeroAnterior;
}

bool numeroLoteEditavel(const QString& tipoLoteAbate, bool existeCarcacaPesada)
{
    return tipoLoteAbate == QLatin1String("M") && !existeCarcacaPesada;
}

} // namespace tulka::itemcurral
