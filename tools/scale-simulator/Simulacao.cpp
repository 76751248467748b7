/*
 * Computes the reading for a given moment from the scenario alone, the random generator being the
 * only state that changes between calls, so equal seeds and equal calls give equal noise.
 */
#include "Simulacao.h"

#include <cmath>

namespace tulka::simulador {

long long Simulacao::unidades(double peso) const
{
    return std::llround(peso * std::pow(10.0, m_c.decimais));
}

Leitura Simulacao::leitura(long long ms, long long n)
{
    Leitura l;
    l.decimais = m_c.decimais;
    long long noCiclo = ms;
    if (m_c.cicloMs > 0) {
        // With a cycle of 1000 ms, 2500 ms falls in weighing 3, at 500 ms into it.
        l.sequencia = int(ms / m_c.cicloMs) + 1;
        noCiclo = ms % m_c.cicloMs;
    }
    if (m_c.contador) {
        // The counter follows the frame number, not the time, and ignores target and noise; time
        // only decides the stable flag.
        l.unidades = unidades(m_c.pesoInicial) + n;
        l.estavel = noCiclo >= m_c.movimentoMs;
        return l;
    }
    // A motion time of 0 ends here for every reading, which also keeps the division below from
    // dividing by zero.
    if (noCiclo >= m_c.movimentoMs) {
        l.unidades = unidades(m_c.peso);
        l.estavel = true;
        return l;
    }
    const double fracao = double(noCiclo) / m_c.movimentoMs;
    double peso = m_c.pesoInicial + (m_c.peso - m_c.pesoInicial) * fracao;
    if (m_c.ruido > 0)
        peso += std::uniform_real_distribution<double>(-m_c.ruido, m_c.ruido)(m_aleatorio);
    l.unidades = unidades(peso);
    l.estavel = false;
    return l;
}

} // namespace tulka::simulador
