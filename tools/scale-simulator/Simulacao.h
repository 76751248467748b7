#pragma once

#include "Quadros.h"

#include <random>

namespace tulka::simulador {

// The weight a scale shows over time: from a start weight it moves towards the
// target for motionMs (noisy, unstable), then stays on the target (stable). With a
// cycle, the whole weighing starts again every cycleMs with the next sequence number.
struct Cenario
{
    double peso = 12340;
    double pesoInicial = 0;
    int decimais = 0;
    double ruido = 0;
    int movimentoMs = 0;
    int cicloMs = 0;
    bool contador = false; // each frame one unit heavier than the last (loss checks)
};

class Simulacao
{
public:
    explicit Simulacao(const Cenario& c, unsigned semente = 1) : m_c(c), m_aleatorio(semente) {}

    // The reading at msDesdeInicio, for the n-th frame (0-based).
    Leitura leitura(long long msDesdeInicio, long long n);

private:
    long long unidades(double peso) const;

    Cenario m_c;
    std::mt19937 m_aleatorio;
};

} // namespace tulka::simulador
