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

std::vector<QString> quadros(const std::function<QString(int peso, bool estavel)>& faz)
{
    std::vector<QString> v;
    for (int i = 0; i < 256; ++i)
        v.push_back(faz(12000 + (i * 37) % 700, i % 8 != 0));
    return v;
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

    // TOLEDO: STX, status, weight, tare, CR, with the weight mask applied.
    {
        const auto v = quadros([](int peso, bool estavel) {
            return QStringLiteral("\x02%1%2000000\r")
                .arg(estavel ? u'E' : u'M')
                .arg(peso, 6, 10, QLatin1Char('0'));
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
        const Medida m = mede(v, segundos, [&](const QString& q) {
            LeStringBalanca(leitura, p, q);
            g_ralo = g_ralo + leitura.Peso;
        });
        relata("LeStringBalanca TOLEDO (mask ###,##0)", m, mede(v, segundos, copia));
    }
    // LIDER: the last complete frame of the received text.
    {
        const auto v = quadros([](int peso, bool estavel) {
            return QStringLiteral("\x02 %1%2\x03")
                .arg(peso, 6, 10, QLatin1Char('0'))
                .arg(estavel ? u'E' : u'M');
        });
        TParametrizacaoPeriferico p;
        p.Balanca = QStringLiteral("LIDER");
        p.CaracterInicio = 2;
        p.CaracterFim = 3;
        p.PosicoesInicioEstab = 8;
        p.CaracterEstab = QStringLiteral("E");
        p.PosicoesInicioPeso = 1;
        p.TamanhoString = 7;
        p.MascaraStringPeso = QStringLiteral("###,##0.000");
        TPesagem leitura;
        const Medida m = mede(v, segundos, [&](const QString& q) {
            LeStringBalanca(leitura, p, q);
            g_ralo = g_ralo + leitura.Peso;
        });
        relata("LeStringBalanca LIDER (mask ###,##0.000)", m, mede(v, segundos, copia));
    }
    // Routine G, positional frames with the stability indicator.
    {
        const auto v = quadros([](int peso, bool estavel) {
            return QStringLiteral("%1,GS, %2kg\r\n")
                .arg(estavel ? "ST" : "US")
                .arg(peso, 6, 10, QLatin1Char('0'));
        });
        TBalanca b;
        b.setPosicaoCaracterEstabilizacao(1);
        b.setCaracterPesoEstavel(QStringLiteral("S"));
        b.setPosicaoInicioPeso(7);
        b.setTamanhoPeso(7);
        b.setUtilizaEstabilizacaoBalanca(1);
        const Medida m = mede(v, segundos, [&](const QString& q) {
            b.processarString(q);
            g_ralo = g_ralo + b.Peso();
        });
        relata("processarString G positional", m, mede(v, segundos, copia));
    }
    // Routine G, bracketed protocol 2.
    {
        const auto v = quadros([](int peso, bool estavel) {
            return QStringLiteral("[%1%2.5]\r\n").arg(estavel ? "" : "U").arg(peso, 6, 10, QLatin1Char('0'));
        });
        TBalanca b;
        b.setProtocoloCapturaPeso(2);
        b.setUtilizaEstabilizacaoBalanca(1);
        const Medida m = mede(v, segundos, [&](const QString& q) {
            b.processarString(q);
            g_ralo = g_ralo + b.Peso();
        });
        relata("processarString G protocol 2", m, mede(v, segundos, copia));
    }
    std::printf("target: >= 1000000 frames/s on one core\n");
    return 0;
}
