// Frames per second through the interpreters, on realistic frames, against the bare
// cost of copying each frame into a new string (the least any reader does).
//
//   bench_scale_parse [seconds per case, default 1]

#include "Balanca.h"
#include "LeStringBalanca.h"
#include "NumeroTexto.h"

#include <QElapsedTimer>
#include <QString>
#include <QTextStream>

#include <utility>

#include <cstdio>
#include <functional>
#include <vector>

using namespace tulka;

namespace {

volatile double g_ralo = 0; // keeps the work from being optimised away

struct Medida
{
    double porSegundo;
    qint64 quadros;
};

// Runs corpo over the frames, round after round, for about `segundos`.
Medida mede(const std::vector<QString>& quadros, double segundos,
            const std::function<void(const QString&)>& corpo)
{
    QElapsedTimer t;
    t.start();
    qint64 n = 0;
    const qint64 limite = qint64(segundos * 1e9);
    while (t.nsecsElapsed() < limite) {
        for (const QString& q : quadros)
            corpo(q);
        n += qint64(quadros.size());
    }
    return {double(n) / (double(t.nsecsElapsed()) / 1e9), n};
}

// One weighing after another: each weight is sent four times, every eighth weight
// while the scale is still moving, so the interpreters meet stable and unstable
// frames as they do on a road scale.
struct Grupo
{
    int peso;
    bool estavel;
};

std::vector<Grupo> grupos()
{
    std::vector<Grupo> v;
    for (int i = 0; i < 64; ++i)
        v.push_back({12000 + (i * 37) % 700, i % 8 != 0});
    return v;
}

constexpr int kRepeticoes = 4;

std::vector<QString> quadros(const std::function<QString(int peso, bool estavel)>& faz)
{
    std::vector<QString> v;
    for (const Grupo& g : grupos())
        for (int r = 0; r < kRepeticoes; ++r)
            v.push_back(faz(g.peso, g.estavel));
    return v;
}

QString digitos(int valor, int largura)
{
    return QString::number(valor).rightJustified(largura, u'0');
}

// Feeds the frames group by group to a fresh interpreter and checks, after each
// group, the weight read and the verdict. A benchmark of a parser that reads the
// wrong weight measures nothing: it stops the run.
bool confere(const char* caso, const std::vector<QString>& v,
             const std::function<void(const QString&)>& alimenta,
             const std::function<std::pair<double, bool>()>& resultado)
{
    const std::vector<Grupo> gs = grupos();
    int erros = 0;
    for (std::size_t g = 0; g < gs.size(); ++g) {
        for (int r = 0; r < kRepeticoes; ++r)
            alimenta(v[g * kRepeticoes + std::size_t(r)]);
        const auto [peso, estavel] = resultado();
        if (peso != gs[g].peso || estavel != gs[g].estavel) {
            if (++erros <= 3)
                std::fprintf(stderr, "%s: frame %s read %.1f %s, expected %d %s\n", caso,
                             qPrintable(v[g * kRepeticoes].toUtf8().toPercentEncoding(" ,[].")), peso,
                             estavel ? "stable" : "unstable", gs[g].peso,
                             gs[g].estavel ? "stable" : "unstable");
        }
    }
    if (erros)
        std::fprintf(stderr, "%s: %d of %zu weighings read wrong\n", caso, erros, gs.size());
    return erros == 0;
}

void relata(const char* caso, const Medida& m, const Medida& copia)
{
    std::printf("%-44s %12.0f frames/s   copy %12.0f frames/s   cost x%.1f of a copy\n", caso, m.porSegundo,
                copia.porSegundo, copia.porSegundo / m.porSegundo);
}

} // namespace

int main(int argc, char** argv)
{
    const double segundos = argc > 1 ? std::atof(argv[1]) : 1.0;
    defineFormatoNumerico({u',', u'.'});

    const auto copia = [](const QString& q) {
        QString c(q.constData(), q.size()); // a real copy, not a shared one
        g_ralo = g_ralo + c.size();
    };

    bool certo = true;
    // TOLEDO: STX, status, weight (6), tare (6), CR.
    {
        const auto v = quadros([](int peso, bool estavel) {
            return QString(QChar(2)) + QChar(estavel ? u'E' : u'M') + digitos(peso, 6) +
                   QStringLiteral("000000\r");
        });
        TParametrizacaoPeriferico p;
        p.Balanca = QStringLiteral("TOLEDO");
        p.CaracterInicio = 2;
        p.CaracterFim = 13;
        p.PosicoesInicioEstab = 1;
        p.CaracterEstab = QStringLiteral("E");
        p.PosicoesInicioPeso = 2;
        p.TamanhoString = 6;
        p.QuantidadeVerificacaoPeso = 3;
        p.VariacaoVerificacaoPeso = 5;
        p.MascaraStringPeso = QStringLiteral("###,##0");
        TPesagem leitura;
        certo &= confere(
            "TOLEDO", v, [&](const QString& q) { LeStringBalanca(leitura, p, q); },
            [&] {
                return std::pair{leitura.Peso, leitura.EstabilizadoModulo};
            });
        leitura = {};
        const Medida m = mede(v, segundos, [&](const QString& q) {
            LeStringBalanca(leitura, p, q);
            g_ralo = g_ralo + leitura.Peso;
        });
        relata("LeStringBalanca TOLEDO (mask ###,##0)", m, mede(v, segundos, copia));
    }
    // LIDER: STX, sign and weight (7), status, ETX, CR LF; the last complete frame counts.
    {
        const auto v = quadros([](int peso, bool estavel) {
            return QString(QChar(2)) + QChar(u' ') + digitos(peso, 6) + QChar(estavel ? u'E' : u'M') +
                   QStringLiteral("\x03\r\n");
        });
        TParametrizacaoPeriferico p;
        p.Balanca = QStringLiteral("LIDER");
        p.CaracterInicio = 2;
        p.CaracterFim = 3;
        p.PosicoesInicioEstab = 8;
        p.CaracterEstab = QStringLiteral("E");
        p.PosicoesInicioPeso = 1;
        p.TamanhoString = 7;
        p.MascaraStringPeso = QStringLiteral("###,##0");
        TPesagem leitura;
        certo &= confere(
            "LIDER", v, [&](const QString& q) { LeStringBalanca(leitura, p, q); },
            [&] {
                return std::pair{leitura.Peso, leitura.EstabilizadoModulo};
            });
        leitura = {};
        const Medida m = mede(v, segundos, [&](const QString& q) {
            LeStringBalanca(leitura, p, q);
            g_ralo = g_ralo + leitura.Peso;
        });
        relata("LeStringBalanca LIDER (mask ###,##0)", m, mede(v, segundos, copia));
    }
    // Routine G, positional frames with the stability indicator: "ST,GS, 012345kg".
    {
        const auto v = quadros([](int peso, bool estavel) {
            return (estavel ? QStringLiteral("ST") : QStringLiteral("US")) + QStringLiteral(",GS, ") +
                   digitos(peso, 6) + QStringLiteral("kg\r\n");
        });
        const auto novo = [] {
            TBalanca b;
            b.setPosicaoCaracterEstabilizacao(1);
            b.setCaracterPesoEstavel(QStringLiteral("S"));
            b.setPosicaoInicioPeso(7);
            b.setTamanhoPeso(7);
            b.setUtilizaEstabilizacaoBalanca(1);
            return b;
        };
        TBalanca b = novo();
        certo &= confere(
            "G positional", v, [&](const QString& q) { b.processarString(q); },
            [&] {
                return std::pair{b.Peso(), b.PesoEstavel()};
            });
        b = novo();
        const Medida m = mede(v, segundos, [&](const QString& q) {
            b.processarString(q);
            g_ralo = g_ralo + b.Peso();
        });
        relata("processarString G positional", m, mede(v, segundos, copia));
    }
    // Routine G, bracketed protocol 2: "[012345]" stable, "[U012345]" in motion.
    {
        const auto v = quadros([](int peso, bool estavel) {
            return QStringLiteral("[") + (estavel ? QString() : QStringLiteral("U")) + digitos(peso, 6) +
                   QStringLiteral("]\r\n");
        });
        const auto novo = [] {
            TBalanca b;
            b.setProtocoloCapturaPeso(2);
            b.setUtilizaEstabilizacaoBalanca(1);
            return b;
        };
        TBalanca b = novo();
        certo &= confere(
            "G protocol 2", v, [&](const QString& q) { b.processarString(q); },
            [&] {
                return std::pair{b.Peso(), b.PesoEstavel()};
            });
        b = novo();
        const Medida m = mede(v, segundos, [&](const QString& q) {
            b.processarString(q);
            g_ralo = g_ralo + b.Peso();
        });
        relata("processarString G protocol 2", m, mede(v, segundos, copia));
    }
    if (!certo) {
        std::fprintf(stderr, "frame parsing: wrong results, the figures above measure nothing\n");
        return 1;
    }
    std::printf("target: >= 1000000 frames/s on one core\n");
    return 0;
}
