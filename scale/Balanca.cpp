/*
 * Turns scale text into a weight and a stability verdict in two steps that the caller joins:
 * geraStringLeitura cuts fixed-length frames out of a running stream, and processarString
 * interprets one packet. A packet passes a length test, then, where weighings carry a sequence
 * number, a test for a new number, and then goes to protocol 2 or to the reading by position.
 * FPesoAnterior and FPesoEstavelAnterior hold the reading that a refused packet falls back on, so
 * the order in which they are updated matters.
 */
#include "Balanca.h"

#include "NumeroTexto.h"

#include <QVarLengthArray>

#include <cmath>
#include <limits>

namespace tulka {

namespace {

// A short working copy of packet text, kept on the stack for the usual packet sizes.
class Texto
{
public:
    Texto() = default;
    explicit Texto(QStringView v) { m_c.append(reinterpret_cast<const char16_t*>(v.data()), v.size()); }

    static Texto semCrLf(QStringView v)
    {
        Texto t;
        for (const QChar c : v)
            if (c != u'\r' && c != u'\n')
                t.m_c.append(c.unicode());
        return t;
    }

    QStringView view() const { return QStringView(m_c.data(), m_c.size()); }
    qsizetype size() const { return m_c.size(); }
    bool contem(char16_t c) const { return view().contains(QChar(c)); }
    char16_t at(qsizetype i) const { return m_c.at(i); }

    void removePrimeiro(char16_t c)
    {
        const qsizetype i = view().indexOf(QChar(c));
        if (i >= 0)
            m_c.remove(i);
    }
    void removeTodos(char16_t c)
    {
        qsizetype j = 0;
        for (qsizetype i = 0; i < m_c.size(); ++i)
            if (m_c[i] != c)
                m_c[j++] = m_c[i];
        m_c.resize(j);
    }
    void troca(char16_t de, char16_t para)
    {
        for (char16_t& c : m_c)
            if (c == de)
                c = para;
    }
    void removeInicio() { m_c.remove(0); }

private:
    QVarLengthArray<char16_t, 128> m_c;
};

// Tells whether verificacao is exactly the digits of campo, in order. A leftover letter or sign
// breaks the match: "12A" against itself matches 1 and 2, then ends with j at 2 and a size of 3,
// so false.
bool igualSomenteNumeros(const Texto& campo, const Texto& verificacao)
{
    qsizetype j = 0;
    const QStringView v = verificacao.view();
    for (const QChar c : campo.view()) {
        if (c < u'0' || c > u'9')
            continue;
        if (j >= v.size() || v.at(j) != c)
            return false;
        ++j;
    }
    return j == v.size();
}

// Steps shared by the weight and the sequence number: at most one "," and one "." are
// dropped; what is left must be digits, blanks and at most one more "."; then it is
// read as a decimal number in the user's locale.
std::optional<double> leCampoNumerico(QStringView bruto)
{
    Texto campo(bruto);
    campo.removePrimeiro(u',');
    campo.removePrimeiro(u'.');
    // The check runs on a copy because campo must keep its blanks and a second "." for the
    // conversion. A field "1.234,50" has by now become "123450", which LePeso with two decimal
    // places divides into 1234.5.
    Texto verificacao = campo;
    verificacao.removePrimeiro(u'.');
    verificacao.removeTodos(u' ');
    if (!igualSomenteNumeros(campo, verificacao))
        return std::nullopt;
    return textoParaNumero(campo.view(), formatoNumerico().decimal);
}

void incrementa(std::int32_t& contador)
{
    if (contador < std::numeric_limits<std::int32_t>::max())
        ++contador;
}

} // namespace

void TBalanca::RestauraLeituraAnterior()
{
    FPeso = FPesoAnterior;
    FPesoEstavel = FPesoEstavelAnterior;
}

double TBalanca::FatorDecimais() const
{
    return std::pow(10.0, FCasasDecimaisPeso);
}

// Counts the position in the packet as received, while LePeso counts after CR and LF are dropped.
QStringView TBalanca::CaracterEstabilizacao(QStringView pacote) const
{
    return copia(pacote, FPosicaoCaracterEstabilizacao, 1);
}

// A field that cannot be read yields FPesoAnterior, which processarString then counts as a repeat
// of the previous weight.
double TBalanca::LePeso(QStringView pacote)
{
    const Texto t = Texto::semCrLf(pacote);
    const auto valor = leCampoNumerico(copia(t.view(), FPosicaoInicioPeso, FTamanhoPeso));
    if (!valor)
        return FPesoAnterior;
    const double peso = *valor / FatorDecimais();
    return std::isfinite(peso) ? peso : FPesoAnterior;
}

double TBalanca::LeSequenciaPesagem(QStringView pacote)
{
    const Texto t = Texto::semCrLf(pacote);
    const QStringView resto = copia(t.view(), FPosicaoInicioIndicadorPesagem, t.size());
    // indexOf counts from 0, so adding 1 makes the length include the blank: "12 000500" read from
    // position 1 gives length 3 and a weight start of 4. Without a blank the length is 0.
    FTamanhoIndicadorPesagem = static_cast<std::int16_t>(resto.indexOf(u' ') + 1);
    // The weight starts right after the blank that ends the sequence number.
    FPosicaoInicioPeso = static_cast<std::int16_t>(FPosicaoInicioIndicadorPesagem + FTamanhoIndicadorPesagem);
    const auto valor =
        leCampoNumerico(copia(t.view(), FPosicaoInicioIndicadorPesagem, FTamanhoIndicadorPesagem));
    return valor ? *valor : vSeqPesagemAnterior;
}

double TBalanca::LePesoProtocolo2(QStringView pacote)
{
    const QChar decimal = formatoNumerico().decimal;
    Texto t = Texto::semCrLf(pacote);
    t.removePrimeiro(u'[');
    t.removePrimeiro(u']');
    t.troca(u'.', decimal.unicode());
    const char16_t primeiro = t.size() > 0 ? t.at(0) : 0;
    FPesoEstavel = primeiro == u'-' || (primeiro >= u'0' && primeiro <= u'9');
    // "U" in front marks an unstable weight.
    if (primeiro == u'U')
        t.removeInicio();
    const auto lido = textoParaNumero(t.view(), decimal);
    if (!lido) {
        // The previous reading stays, with its own verdict.
        FPesoEstavel = FPesoEstavelAnterior;
        return FPesoAnterior;
    }
    const double peso = *lido;
    // A new weight becomes FPesoAnterior only once it is taken, so its repeats start counting
    // after that. From a fresh start with FUtilizaEstabilizacaoBalanca 0 and
    // FQuantidadeVerificacoesPeso 2, five packets of "5" leave the counter at 0, 0, 0, 1, 2: the
    // third is taken as unstable and the fifth is stable.
    if (peso == FPesoAnterior)
        incrementa(QuantidadeVezesPesoVerificado);
    else
        QuantidadeVezesPesoVerificado = 0;
    if (FUtilizaEstabilizacaoBalanca == 0 && QuantidadeVezesPesoVerificado < FQuantidadeVerificacoesPeso)
        FPesoEstavel = false;
    if (FQuantidadeVerificacoesPeso == 0 && FUtilizaEstabilizacaoBalanca == 0)
        FPesoEstavel = false;
    // FPeso still holds the value from before this packet, because processarString assigns the
    // result after the return. That older value is what it goes back to while the new weight is
    // not yet taken.
    FPesoAnterior = FPeso;
    return peso;
}

// Tests the shape only: at most one each of "[", "]", "." and "U", with "U" in front once the
// others are gone. "[U12.5]" passes, "12U.5" and "1.2.3" do not. Whether the rest is a number is
// left to LePesoProtocolo2.
bool TBalanca::passaPortaProtocolo2(QStringView pacote) const
{
    Texto c(pacote);
    c.removePrimeiro(u'[');
    c.removePrimeiro(u']');
    if (c.contem(u'[') || c.contem(u']'))
        return false;
    c.removePrimeiro(u'.');
    if (c.contem(u'.'))
        return false;
    if (c.view().indexOf(u'U') >= 1)
        return false;
    c.removePrimeiro(u'U');
    return !c.contem(u'U');
}

void TBalanca::processarString(const QVariant& stringBalanca)
{
    processarString(stringBalanca.toString());
}

void TBalanca::processarString(const QString& stringBalanca)
{
    FStringProcessada = false;
    QStringView s = stringBalanca;

    if (FTamanhoBuffer > 0) {
        if (s.size() > FTamanhoBuffer) {
            s = s.left(FTamanhoBuffer);
        } else if (s.size() < FTamanhoBuffer) {
            RestauraLeituraAnterior();
            return;
        }
    }

    if (FFormaEnvioPeso == 1) {
        // Called even when the number has not changed, because it also sets FPosicaoInicioPeso for
        // the LePeso below.
        const double n = LeSequenciaPesagem(s);
        if (n != vSeqPesagemAnterior) {
            // A new weighing starts from 0; its weight comes with the next packets.
            FPesoAnterior = FPeso;
            FPesoEstavel = true;
            FPeso = 0;
            QuantidadeVezesPesoVerificado = 0;
            FStringProcessada = true;
            vSeqPesagemAnterior = n;
            return;
        }
    }

    const bool protocolo2 = FProtocoloCapturaPeso == 2;
    if (protocolo2) {
        if (!passaPortaProtocolo2(s)) {
            RestauraLeituraAnterior();
            return;
        }
        FStringProcessada = true;
    }

    try {
        if (protocolo2) {
            FPeso = LePesoProtocolo2(s);
        } else {
            FPeso = LePeso(s);
            if (FPeso == FPesoAnterior)
                incrementa(QuantidadeVezesPesoVerificado);
            else
                QuantidadeVezesPesoVerificado = 0;
            // The first matching rule decides. By repeat count with FQuantidadeVerificacoesPeso 3,
            // a new weight sent four times gives counts 0, 1, 2, 3 and turns stable on the fourth.
            if (FFormaEnvioPeso == 1)
                FPesoEstavel = true;
            else if (FUtilizaEstabilizacaoBalanca == 1)
                FPesoEstavel =
                    !FCaracterPesoEstavel.isEmpty() && CaracterEstabilizacao(s) == FCaracterPesoEstavel;
            else if (FUtilizaEstabilizacaoBalanca == 0)
                FPesoEstavel = QuantidadeVezesPesoVerificado >= FQuantidadeVerificacoesPeso;
            else
                FPesoEstavel = false;
            // A required count of 0 would be met by any packet, so it is made to mean unstable.
            // This also overrides the sequence mode above, and the PRT1 flag below overrides it in
            // turn.
            if (FQuantidadeVerificacoesPeso == 0 && FUtilizaEstabilizacaoBalanca == 0)
                FPesoEstavel = false;
            if (FUtilizaProtocoloPrt1)
                FPesoEstavel = true;
            FPesoAnterior = FPeso;
            FPesoEstavelAnterior = FPesoEstavel;
        }
    } catch (const std::exception&) {
        RestauraLeituraAnterior();
        return;
    }

    if (protocolo2) {
        // A weight is taken after three equal packets in a row, and then it is the
        // previous accepted reading that refused packets return to. Until then the
        // previous reading stays with its own verdict: the verdict of a packet that was
        // not taken must not make the previous weight look stable.
        if (FPeso == FPesoAnteriorChecagem)
            incrementa(QuantidadeChecagemPeso);
        else
            QuantidadeChecagemPeso = 0;
        // Saved before the branch below may put the previous weight back into FPeso.
        FPesoAnteriorChecagem = FPeso;
        if (QuantidadeChecagemPeso >= 2) {
            FStringProcessada = true;
            FPesoAnterior = FPeso;
            FPesoEstavelAnterior = FPesoEstavel;
        } else {
            FPeso = FPesoAnterior;
            FPesoEstavel = FPesoEstavelAnterior;
            FStringProcessada = false;
        }
    } else {
        FStringProcessada = true;
    }
}

QString TBalanca::geraStringLeitura(const QString& str)
{
    const qint64 tamanho = FTamanhoBuffer != 0 ? FTamanhoBuffer : 25;
    FStringSerial += str;
    if (FStringSerial.size() < tamanho)
        return QString();

    QString resultado;
    const qsizetype i = posicao(QChar(char16_t(FCaracterInicioString)), FStringSerial);
    if (i > 0) {
        const QStringView quadro = copia(FStringSerial, i + 1, tamanho);
        if (quadro.size() == tamanho) {
            resultado = quadro.toString();
            // Drops the text before the start character, that character and the frame: with size 5
            // and start "S", "xS12345y" returns "12345" and leaves "y".
            FStringSerial.remove(0, tamanho + i);
        } else {
            // Keeps the start character so a later call can complete the frame: "xS123" becomes
            // "S123".
            FStringSerial.remove(0, i - 1);
        }
    }
    constexpr qsizetype kMaximo = 200;
    if (FStringSerial.size() > kMaximo)
        FStringSerial.remove(0, FStringSerial.size() - kMaximo);
    return resultado;
}

void ConfiguraObjBalanca(TBalanca& b, const TParametrizacaoPeriferico& p)
{
    // Other routine types leave b untouched. Buffer size, start character, protocol and sending
    // mode are not set here and keep their values.
    if (p.TipoRotinaBalanca != QLatin1String("G"))
        return;
    b.setPosicaoCaracterEstabilizacao(static_cast<std::int16_t>(p.PosicoesInicioEstab));
    b.setCaracterPesoEstavel(p.CaracterEstab);
    b.setPosicaoInicioPeso(static_cast<std::int16_t>(p.PosicoesInicioPeso));
    b.setTamanhoPeso(static_cast<std::int16_t>(p.TamanhoString));
    b.setCasasDecimaisPeso(static_cast<std::int16_t>(p.NumeroDecimais));
    b.setUtilizaEstabilizacaoBalanca(static_cast<std::int16_t>(p.UtilizaEstabilizacaoBalanca));
    b.setQuantidadeVerificacoesPeso(static_cast<std::int16_t>(p.QuantidadeVerificacaoPeso));
}

} // namespace tulka
