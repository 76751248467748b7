#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace tulka::simulador {

// The frame layouts the simulator speaks, one per kind of scale the module reads.
enum class Modelo
{
    Toledo,
    Lider,
    Generico,
    GenericoSequencia,
    Protocolo2
};

std::optional<Modelo> modeloDoNome(const QString& nome);
QString nomeDoModelo(Modelo m);

// One reading to put on the wire: the weight in frame units (the number as the digits
// show it, implied decimals included), whether the scale calls it stable, and the
// weighing sequence number for the models that send one.
struct Leitura
{
    long long unidades = 0;
    int decimais = 0;
    bool estavel = true;
    int sequencia = 1;
};

QByteArray quadro(Modelo m, const Leitura& l);

// The station parameters that read the model's frames (columns of the scale
// parameter row), for --help and for installers.
QString parametrosDoModelo(Modelo m);

} // namespace tulka::simulador
