/*
 * Turns one reading into the exact bytes a scale model sends, and describes how those bytes are
 * read back. The functions keep no state: modeloDoNome picks the layout, foraDoQuadro tells
 * whether a weight fits it, and quadro builds the frame. quadro does not check the width itself,
 * so callers ask foraDoQuadro first; an oversized number would push the later fields out of place.
 * Each layout is spread over several switches, so a change to one has to be carried through all of
 * them.
 */
#include "Quadros.h"

#include <algorithm>
#include <cstdlib>

namespace tulka::simulador {

namespace {

// Digits of |unidades|, zero-padded to largura (foraDoQuadro refuses what is longer).
QByteArray digitos(long long unidades, int largura)
{
    // The sign is dropped here and written by the caller where the layout has a place for it.
    // rightJustified pads but does not cut: 1234 in six places gives "001234", while 1234567 stays
    // seven digits long.
    return QByteArray::number(std::llabs(unidades)).rightJustified(largura, '0');
}

// How many digits the model's weight field holds for this sign and decimals.
int digitosDoCampo(Modelo m, bool negativo, int decimais)
{
    switch (m) {
    case Modelo::Toledo:
        // The minus takes the first of the six weight places, so 999999 and -99999 fit but -100000
        // does not.
        return negativo ? 5 : 6;
    case Modelo::Lider:
    case Modelo::GenericoSequencia:
        return 6;
    case Modelo::Generico:
        // The decimal point takes one of the six characters, which leaves five for digits.
        return decimais > 0 ? 5 : 6;
    case Modelo::Protocolo2:
        // The point does not cost a digit here, because quadro widens the field from six to seven
        // characters when there are decimals.
        return 6;
    }
    return 6;
}

// Digits with a decimal point where the implied decimals are, in largura characters.
QByteArray digitosComPonto(long long unidades, int decimais, int largura)
{
    if (decimais <= 0)
        return digitos(unidades, largura);
    // One character is kept back for the point. With 12345, one decimal and a width of 7, the
    // digits are "012345" and the result is "01234.5".
    QByteArray d = digitos(unidades, largura - 1);
    d.insert(d.size() - decimais, '.');
    return d;
}

} // namespace

std::optional<Modelo> modeloDoNome(const QString& nome)
{
    // Case and surrounding blanks do not matter. An unknown name gives nullopt instead of a
    // default, so the caller can report it.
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
    // These names must stay the ones modeloDoNome accepts, since error messages and the help text
    // show them to the user as valid input.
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

QString foraDoQuadro(Modelo m, long long unidades, int decimais)
{
    // The room depends on the sign and the decimals as well as the model, so the digits are
    // counted without the minus and compared with what is left for them.
    const int largura = digitosDoCampo(m, unidades < 0, decimais);
    if (QByteArray::number(std::llabs(unidades)).size() <= largura)
        return QString();
    return QStringLiteral("the %1 frame carries %2 digits%3; %4 (%5 decimals) does not fit")
        .arg(nomeDoModelo(m))
        .arg(largura)
        .arg(unidades < 0 ? QStringLiteral(" with a minus sign") : QString())
        .arg(unidades)
        .arg(decimais);
}

int tamanhoQuadro(Modelo m)
{
    switch (m) {
    case Modelo::Toledo:
        // STX, status, six of weight, six of tare and CR make 15; the optional check byte comes
        // after the end character and is not counted.
        return 15;
    case Modelo::Lider:
        // STX, seven of sign and weight, status and ETX make 10; the CR LF after ETX is not
        // counted.
        return 10;
    default:
        return 0;
    }
}

QByteArray quadro(Modelo m, const Leitura& l, bool digitoVerificador)
{
    // A blank stands in for the plus sign, so the digits keep their position whatever the sign.
    const char sinal = l.unidades < 0 ? '-' : ' ';
    switch (m) {
    case Modelo::Toledo: {
        // STX, status, weight (6), tare (6), CR [, check byte].
        QByteArray q = QByteArray("\x02") + (l.estavel ? 'E' : 'M') +
                       (l.unidades < 0 ? QByteArray("-") + digitos(l.unidades, 5) : digitos(l.unidades, 6)) +
                       "000000" + "\r";
        if (digitoVerificador) {
            unsigned soma = 0;
            for (const char c : q)
                soma += static_cast<unsigned char>(c);
            // A stable 1234 sums to 670, whose low seven bits are 30, so the check byte is 128 -
            // 30 = 98. The outer mask matters when those bits are 0: it turns 128 into 0 and keeps
            // the byte within seven bits.
            q += char((0x80u - (soma & 0x7Fu)) & 0x7Fu);
        }
        return q;
    }
    case Modelo::Lider:
        // STX, sign and weight (7), status, ETX, CR LF.
        return QByteArray("\x02") + sinal + digitos(l.unidades, 6) + (l.estavel ? 'E' : 'M') + "\x03\r\n";
    // With one decimal, 1234 becomes "ST,GS, 0123.4kg": the number takes six characters with or
    // without a point, so "kg" stays in place.
    case Modelo::Generico:
        // "ST,GS, 001234kg" stable, "US,GS, ..." in motion.
        return QByteArray(l.estavel ? "ST" : "US") + ",GS," + sinal +
               digitosComPonto(l.unidades, l.decimais, 6) + "kg\r\n";
    // This layout has no mark for motion, so a reader cannot tell an unsettled weight; the caller
    // has to send settled readings only.
    case Modelo::GenericoSequencia:
        // Sequence number, a blank, the weight: sent once the weighing is done.
        return digitos(l.sequencia, 4) + ' ' + digitos(l.unidades, 6) + "\r\n";
    // The U comes before the minus, as in "[U-001234]", and a positive weight gets no blank in
    // place of the sign.
    case Modelo::Protocolo2:
        // "[1234.5]" stable, "[U1234.5]" in motion.
        return QByteArray("[") + (l.estavel ? "" : "U") + (l.unidades < 0 ? "-" : "") +
               digitosComPonto(l.unidades, l.decimais, l.decimais > 0 ? 7 : 6) + "]\r\n";
    }
    return QByteArray();
}

QString parametrosDoModelo(Modelo m, bool digitoVerificador)
{
    switch (m) {
    case Modelo::Toledo:
        // The help text cuts the third and fourth words out of this string by position, so
        // TAMANHO_QUADRO and DIGITO_VERIFICADOR must stay there. Only this model looks at
        // digitoVerificador.
        return QStringLiteral("NOME_MODELO_BALANCA=TOLEDO ROTINA=P TAMANHO_QUADRO=15 DIGITO_VERIFICADOR=%1 "
                              "INICIO_STRING=2 FIM_STRING=13 POSICOES_ESTAB=1 CARACTER_ESTAB=E "
                              "POSICOES_PESO=2 TAMANHO_STRING=6")
            .arg(digitoVerificador ? 1 : 0);
    case Modelo::Lider:
        return QStringLiteral(
            "NOME_MODELO_BALANCA=LIDER ROTINA=P TAMANHO_QUADRO=10 INICIO_STRING=2 "
            "FIM_STRING=3 POSICOES_ESTAB=8 CARACTER_ESTAB=E POSICOES_PESO=1 TAMANHO_STRING=7");
    case Modelo::Generico:
        return QStringLiteral("ROTINA=G INICIO_STRING=0 FIM_STRING=10 POSICOES_ESTAB=1 CARACTER_ESTAB=S "
                              "POSICOES_PESO=7 TAMANHO_STRING=7 UTILIZA_ESTABILIZACAO_BALANCA=1");
    case Modelo::GenericoSequencia:
        return QStringLiteral("ROTINA=G INICIO_STRING=0 FIM_STRING=10 FORMA_ENVIO_PESO=1 "
                              "POSICAO_INICIO_SEQ_PESAGEM=1 TAMANHO_STRING=6\n"
                              "      (the weighing windows never switch sequence numbers on: only the\n"
                              "      technician's tool reads these frames)");
    case Modelo::Protocolo2:
        return QStringLiteral("ROTINA=G PROTOCOLO_CAPTURA_PESO=2 INICIO_STRING=91 FIM_STRING=93 "
                              "UTILIZA_ESTABILIZACAO_BALANCA=1\n"
                              "      (the weighing windows never switch protocol 2 on: only the\n"
                              "      technician's tool reads these frames)");
    }
    return QString();
}

} // namespace tulka::simulador
