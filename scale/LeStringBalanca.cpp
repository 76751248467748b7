#include "LeStringBalanca.h"

#include "NumeroTexto.h"

#include <QVarLengthArray>

#include <charconv>
#include <cmath>

namespace tulka {

namespace {

double potenciaDeDez(std::int32_t n)
{
    static const double tabela[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10};
    return n >= 0 && n <= 10 ? tabela[n] : std::pow(10.0, n);
}

// The digits of the field read as a number; false when there are none or they overflow.
bool numeroDosDigitos(QStringView campo, double& valor)
{
    QVarLengthArray<char, 64> digitos;
    for (const QChar c : campo)
        if (c >= u'0' && c <= u'9')
            digitos.append(char(c.unicode()));
    if (digitos.isEmpty())
        return false;
    const auto r = std::from_chars(digitos.data(), digitos.data() + digitos.size(), valor);
    return r.ec == std::errc() && std::isfinite(valor);
}

// A frame as the model sends it: its length from start to end character and, where the
// scale sends one, the check byte after the end character. inicio and fim are the
// 1-based positions of the start and end characters (inicio 0: no start found).
bool quadroIntegro(QStringView quadro, qint64 inicio, qint64 fim, const TParametrizacaoPeriferico& p)
{
    const bool verificaDigito = p.DigitoVerificador && p.Balanca == QLatin1String("TOLEDO");
    if (p.TamanhoQuadro <= 0 && !verificaDigito)
        return true;
    // A frame that lost its start character cannot be measured.
    if (p.CaracterInicio != 0 && inicio == 0)
        return false;
    const qint64 de = inicio > 0 ? inicio : 1;
    if (p.TamanhoQuadro > 0 && fim - de + 1 != p.TamanhoQuadro)
        return false;
    if (!verificaDigito)
        return true;
    // The frame is 7-bit text: a high bit set is a damaged byte the 7-bit sum cannot see.
    const QStringView corpo = quadro.mid(de - 1, fim - de + 1);
    for (const QChar c : corpo)
        if (c.unicode() > 0x7F)
            return false;
    return fim < quadro.size() && quadro.at(fim).unicode() == digitoVerificadorToledo(corpo);
}

} // namespace

char16_t digitoVerificadorToledo(QStringView quadro)
{
    unsigned soma = 0;
    for (const QChar c : quadro)
        soma += c.unicode();
    return char16_t((0x80u - (soma & 0x7Fu)) & 0x7Fu);
}

QString SomenteNumeros(QStringView texto)
{
    QString r;
    r.reserve(texto.size());
    for (const QChar c : texto)
        if (c >= u'0' && c <= u'9')
            r += c;
    return r;
}

QStringView ExtraiUltimoPacote(QChar inicio, QChar fim, QStringView texto)
{
    QStringView resultado;
    QStringView t = texto;
    for (;;) {
        const qsizetype a = posicao(inicio, t);
        const qsizetype b = posicao(fim, t);
        const qsizetype n = b - a + 1;
        if (a > 0 && b > 0 && n > 0) {
            resultado = t.mid(a - 1, n);
            t = t.mid(b);
        } else if (n <= 0 && b > 0) {
            // An end before the first start: drop everything up to it.
            t = t.mid(b);
        } else {
            break;
        }
    }
    return resultado;
}

QString ExtraiUltimoPacote(const QString& inicio, const QString& fim, const QString& texto)
{
    if (inicio.size() != 1 || fim.size() != 1)
        return QString();
    return ExtraiUltimoPacote(inicio.at(0), fim.at(0), QStringView(texto)).toString();
}

void LeStringBalanca(TPesagem& leitura, const TParametrizacaoPeriferico& p, QString recebido)
{
    leitura.EstabilizadoModulo = false;
    leitura.EstabilizadoSistema = false;
    leitura.LeuString = false;

    if (p.ArmazenaBuffer)
        leitura.StringLida += recebido;
    else
        leitura.StringLida = recebido;
    if (leitura.StringLida.size() > kLimiteStringLida)
        leitura.StringLida.remove(0, leitura.StringLida.size() - kLimiteStringLida);

    const QChar s = caracterDoCodigo(p.CaracterInicio);
    const QChar e = caracterDoCodigo(p.CaracterFim);
    QStringView quadro;
    if (p.Balanca == QLatin1String("TOLEDO"))
        quadro = leitura.StringLida;
    else if (p.Balanca == QLatin1String("LIDER"))
        quadro = ExtraiUltimoPacote(s, e, QStringView(leitura.StringLida));
    else
        return;

    const qint64 inicio = posicao(s, quadro);
    const qint64 fim = posicao(e, quadro);
    // Without a start character the frame is measured from position 0.
    if (!(fim > inicio))
        return;
    if (!quadroIntegro(quadro, inicio, fim, p)) {
        ++leitura.QuadrosDescartados;
        leitura.StringLida.clear();
        return;
    }
    const qint64 posicaoEstab = inicio + p.PosicoesInicioEstab;
    const qint64 posicaoPeso = inicio + p.PosicoesInicioPeso;
    const QStringView campo = copia(quadro, posicaoPeso, p.TamanhoString);

    double peso = 0;
    double lido = 0;
    if (numeroDosDigitos(campo, lido)) {
        const double escalado = lido / potenciaDeDez(p.NumeroDecimais);
        if (std::isfinite(escalado)) {
            peso = escalado;
            leitura.LeuString = true;
        }
    }

    const double baixo = leitura.Peso - p.VariacaoVerificacaoPeso;
    const double alto = leitura.Peso + p.VariacaoVerificacaoPeso;
    if (baixo <= peso && peso <= alto && peso > 0)
        ++leitura.LeiturasIdenticas;
    else
        leitura.LeiturasIdenticas = 0;
    leitura.EstabilizadoSistema = leitura.LeiturasIdenticas >= p.QuantidadeVerificacaoPeso;

    // The stability character is looked up in this call's text, not in the frame.
    leitura.EstabilizadoModulo = p.CaracterEstab.size() == 1 && posicaoEstab >= 1 &&
                                 posicaoEstab <= recebido.size() &&
                                 recebido.at(posicaoEstab - 1) == p.CaracterEstab.at(0);

    leitura.Peso = peso;
    if (const auto tela = FormatFloat(p.MascaraStringPeso, peso))
        leitura.PesoTela = *tela;
    leitura.StringLida.clear();
}

} // namespace tulka
