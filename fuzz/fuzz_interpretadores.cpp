// libFuzzer target for everything that reads scale text: the packet splitter, the
// TOLEDO/LIDER reader, the routine "G" interpreter (positional, sequence numbers,
// protocol 2, fixed-length frames), frame extraction, number reading and weight masks.
// The first bytes choose the settings, the rest is the received text, fed in pieces.
// Besides the sanitizers' checks it asserts the bounds the pipeline relies on.

#include "Balanca.h"
#include "LeStringBalanca.h"
#include "NumeroTexto.h"
#include "PacketSplitter.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace tulka;

namespace {

// Cursor over the input bytes: a read takes from the front and lowers n, so d and n must move
// together, also where the main loop moves them by hand.
struct Leitor
{
    const std::uint8_t* d;
    std::size_t n;
    // Once the input is used up this yields 0, so a short input still gives each setting a defined
    // value.
    std::uint8_t byte() { return n ? (--n, *d++) : 0; }
    // The signed result lets positions and lengths go negative: two bytes of 0xFF give -1.
    std::int16_t curto() { return std::int16_t(byte() | (byte() << 8)); }
};

// std::abort also works in builds that define NDEBUG, and libFuzzer reports it as a crash.
void verifica(bool condicao)
{
    if (!condicao)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho)
{
    Leitor l{dados, tamanho};
    TParametrizacaoPeriferico p;
    p.Balanca = (l.byte() & 1) ? QStringLiteral("TOLEDO") : QStringLiteral("LIDER");
    p.ArmazenaBuffer = l.byte() & 1;
    p.CaracterInicio = l.byte();
    p.CaracterFim = l.byte();
    p.PosicoesInicioPeso = l.curto();
    p.PosicoesInicioEstab = l.curto();
    p.TamanhoString = l.curto();
    p.NumeroDecimais = std::int8_t(l.byte());
    p.QuantidadeVerificacaoPeso = l.byte() & 7;
    p.VariacaoVerificacaoPeso = l.byte();
    p.CaracterEstab = QString(QChar(l.byte()));
    static const char* mascaras[] = {"",       "###,##0", "###,##0.000", "0.##;(0);zero", "\"kg \"00-00",
                                     "#.#,#.0"};
    // The 6 must follow the number of masks above, or the index leaves masks untried or runs past
    // the table.
    p.MascaraStringPeso = QString::fromLatin1(mascaras[l.byte() % 6]);

    TBalanca b;
    b.setPosicaoCaracterEstabilizacao(l.curto());
    b.setCaracterPesoEstavel(QString(QChar(l.byte())));
    b.setPosicaoInicioPeso(l.curto());
    b.setTamanhoPeso(l.curto());
    b.setCasasDecimaisPeso(std::int8_t(l.byte()));
    b.setUtilizaEstabilizacaoBalanca(l.byte() % 3);
    b.setQuantidadeVerificacoesPeso(l.byte() & 7);
    b.setTamanhoBuffer(l.byte() % 40);
    // One byte holds four switches in bits 0 to 3: 10 (binary 1010) selects protocol 2 and the
    // first separator pair below.
    const std::uint8_t modo = l.byte();
    b.setFormaEnvioPeso(modo & 1);
    b.setProtocoloCapturaPeso((modo & 2) ? 2 : 0);
    b.setUtilizaProtocoloPrt1(modo & 4);
    b.setPosicaoInicioIndicadorPesagem(l.curto());
    b.setCaracterInicioString(l.byte());
    defineFormatoNumerico((modo & 8) ? FormatoNumerico{u'.', u','} : FormatoNumerico{u',', u'.'});

    PacketSplitter divisor(64);
    if (p.CaracterInicio)
        divisor.setInicio(QString(QChar(p.CaracterInicio)));
    if (p.CaracterFim)
        divisor.setFim(QString(QChar(p.CaracterFim)));

    // One record and one scale live through the whole input, so text that piles up across calls is
    // held to the limits too.
    TPesagem pesagem;
    const qsizetype maiorGeracao = std::max<qsizetype>(200, b.TamanhoBuffer() ? b.TamanhoBuffer() : 25);
    while (l.n) {
        // std::min takes l.n by reference and so sees the count after the length byte is gone; the
        // piece cannot pass the end. A length byte of 50 asks for 1 + 2 = 3 characters, and a lone
        // last byte gives an empty piece.
        const std::size_t pedaco = std::min<std::size_t>(l.n, 1 + l.byte() % 48);
        const QString texto = QString::fromLatin1(reinterpret_cast<const char*>(l.d), qsizetype(pedaco));
        l.d += pedaco;
        l.n -= pedaco;

        for (const QString& pacote : divisor.alimenta(texto)) {
            verifica(pacote.size() <= divisor.limite());
            LeStringBalanca(pesagem, p, pacote);
            verifica(std::isfinite(pesagem.Peso));
            verifica(pesagem.StringLida.size() <= kLimiteStringLida);
            b.processarString(pacote);
            verifica(std::isfinite(b.Peso()));
        }
        verifica(divisor.pendente() <= divisor.limite());
        // The same readers also get the raw piece, with its packets cut anywhere.
        LeStringBalanca(pesagem, p, texto);
        verifica(pesagem.StringLida.size() <= kLimiteStringLida);
        b.processarString(QVariant(texto));
        verifica(std::isfinite(b.Peso()));
        b.geraStringLeitura(texto);
        verifica(b.pendenteLeitura() <= maiorGeracao + qsizetype(pedaco));
        ExtraiUltimoPacote(QStringLiteral("\x02"), QStringLiteral("\x03"), texto);
        // Text that is no number may be refused; a value that does come back must be finite.
        if (const auto v = textoParaNumero(texto, u','))
            verifica(std::isfinite(*v));
        // Here the received text itself is the mask, which reaches far beyond the fixed ones
        // above.
        FormatFloat(texto.left(12), pesagem.Peso);
    }
    return 0;
}
