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

// The frame of one reading. With digitoVerificador (Toledo only) the check byte follows
// the CR: the two's complement of the 7-bit sum of the frame from STX to CR.
QByteArray quadro(Modelo m, const Leitura& l, bool digitoVerificador = false);

// Why the model's frame cannot carry this weight (too many digits for its field),
// or empty text when it can.
QString foraDoQuadro(Modelo m, long long unidades, int decimais);

// The length of the model's frame from its start to its end character (Toledo and
// Lider; 0 for the others).
int tamanhoQuadro(Modelo m);

// The station parameters that read the model's frames (columns of the scale
// parameter row), for --help and for installers.
QString parametrosDoModelo(Modelo m, bool digitoVerificador = false);

} // namespace tulka::simulador
