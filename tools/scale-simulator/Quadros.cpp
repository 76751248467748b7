#include "Quadros.h"

#include <algorithm>
#include <cstdlib>

namespace tulka::simulador {

namespace {

// Digits of |unidades|, zero-padded to largura and capped at the largest that fits.
QByteArray digitos(long long unidades, int largura)
{
    long long maximo = 1;
    for (int i = 0; i < largura; ++i)
        maximo *= 10;
    const long long v = std::min(std::llabs(unidades), maximo - 1);
    return QByteArray::number(v).rightJustified(largura, '0');
}

// Digits with a decimal point where the implied decimals are, in largura characters.
QByteArray digitosComPonto(long long unidades, int decimais, int largura)
{
    if (decimais <= 0)
        return digitos(unidades, largura);
    QByteArray d = digitos(unidades, largura - 1);
    d.insert(d.size() - decimais, '.');
    return d;
}

} // namespace

std::optional<Modelo> modeloDoNome(const QString& nome)
{
    const QString n = nome.trimmed().toLower();
    if (n == QLatin1String("toledo"))
        return Modelo::Toledo;
    if (n == QLatin1String("lider"))
        return Modelo::Lider;
    if (n == QLatin1String("g"))
        return Modelo::Generico;
    if (n == QLatin1String("g-seq"))
        return Modelo::GenericoSequencia;
    if (n == QLatin1String("p2"))
        return Modelo::Protocolo2;
    return std::nullopt;
}

QString nomeDoModelo(Modelo m)
{
    switch (m) {
    case Modelo::Toledo:
        return QStringLiteral("toledo");
    case Modelo::Lider:
        return QStringLiteral("lider");
    case Modelo::Generico:
        return QStringLiteral("g");
    case Modelo::GenericoSequencia:
        return QStringLiteral("g-seq");
    case Modelo::Protocolo2:
        return QStringLiteral("p2");
    }
    return QString();
}

QByteArray quadro(Modelo m, const Leitura& l)
{
    const char sinal = l.unidades < 0 ? '-' : ' ';
    switch (m) {
    case Modelo::Toledo:
        // STX, status, weight (6), tare (6), CR.
        return QByteArray("\x02") + (l.estavel ? 'E' : 'M') +
               (l.unidades < 0 ? QByteArray("-") + digitos(l.unidades, 5) : digitos(l.unidades, 6)) +
               "000000" + "\r";
    case Modelo::Lider:
        // STX, sign and weight (7), status, ETX, CR LF.
        return QByteArray("\x02") + sinal + digitos(l.unidades, 6) + (l.estavel ? 'E' : 'M') + "\x03\r\n";
    case Modelo::Generico:
        // "ST,GS, 001234kg" stable, "US,GS, ..." in motion.
        return QByteArray(l.estavel ? "ST" : "US") + ",GS," + sinal +
               digitosComPonto(l.unidades, l.decimais, 6) + "kg\r\n";
    case Modelo::GenericoSequencia:
        // Sequence number, a blank, the weight: sent once the weighing is done.
        return digitos(l.sequencia, 4) + ' ' + digitos(l.unidades, 6) + "\r\n";
    case Modelo::Protocolo2:
        // "[1234.5]" stable, "[U1234.5]" in motion.
        return QByteArray("[") + (l.estavel ? "" : "U") + (l.unidades < 0 ? "-" : "") +
               digitosComPonto(l.unidades, l.decimais, l.decimais > 0 ? 7 : 6) + "]\r\n";
    }
    return QByteArray();
}

QString parametrosDoModelo(Modelo m)
{
    switch (m) {
    case Modelo::Toledo:
        return QStringLiteral("NOME_MODELO_BALANCA=TOLEDO ROTINA=P INICIO_STRING=2 FIM_STRING=13 "
                              "POSICOES_ESTAB=1 CARACTER_ESTAB=E POSICOES_PESO=2 TAMANHO_STRING=6");
    case Modelo::Lider:
        return QStringLiteral("NOME_MODELO_BALANCA=LIDER ROTINA=P INICIO_STRING=2 FIM_STRING=3 "
                              "POSICOES_ESTAB=8 CARACTER_ESTAB=E POSICOES_PESO=1 TAMANHO_STRING=7");
    case Modelo::Generico:
        return QStringLiteral("ROTINA=G INICIO_STRING=0 FIM_STRING=10 POSICOES_ESTAB=1 CARACTER_ESTAB=S "
                              "POSICOES_PESO=7 TAMANHO_STRING=7 UTILIZA_ESTABILIZACAO_BALANCA=1");
    case Modelo::GenericoSequencia:
        return QStringLiteral("ROTINA=G INICIO_STRING=0 FIM_STRING=10 FORMA_ENVIO_PESO=1 "
                              "POSICAO_INICIO_SEQ_PESAGEM=1 TAMANHO_STRING=6");
    case Modelo::Protocolo2:
        return QStringLiteral("ROTINA=G PROTOCOLO_CAPTURA_PESO=2 INICIO_STRING=91 FIM_STRING=93 "
                              "UTILIZA_ESTABILIZACAO_BALANCA=1");
    }
    return QString();
}

} // namespace tulka::simulador
