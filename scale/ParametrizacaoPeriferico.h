#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <cstdint>
#include <functional>
#include <optional>

namespace tulka {

enum class TParidadePeriferico
{
    ppNenhum,
    ppPar,
    ppImpar,
    ppMarca,
    ppEspaco
};

enum class TControleFluxo
{
    cfNenhum,
    cfHardware,
    cfSoftware
};

// One workstation's peripheral settings: the scale first, then the other
// serial devices that only other modules of the ERP use. A value type, copied
// whole; the board keeps the one copy every weighing window reads.
struct TParametrizacaoPeriferico
{
    bool Parametrizado = false;
    bool ArmazenaBuffer = false;
    QString Balanca;
    QString TipoRotinaBalanca;
    QString PortaComunicacao;
    std::int32_t TempoEspera = 0;
    QString CaracterEstab;
    QString CaracterOsc;
    QString MascaraStringPeso;
    std::int32_t UtilizaEstabilizacaoBalanca = 1;
    std::int32_t UtilizaEstabilizacaoBalancao = 1;
    std::int32_t TamanhoBuffer = 0;
    std::int32_t TamanhoString = 0;
    std::int32_t NumeroDecimais = 0;
    std::int32_t CaracterInicio = 0;
    std::int32_t CaracterFim = 0;
    std::int32_t PosicoesInicioPeso = 0;
    std::int32_t PosicoesInicioEstab = 0;
    std::int32_t QuantidadeVerificacaoPeso = 0;
    double VariacaoVerificacaoPeso = 0;
    std::int32_t BitsSegundos = 0;
    std::int32_t BitsDados = 0;
    double BitsParada = 0;
    TParidadePeriferico Paridade = TParidadePeriferico::ppNenhum;
    TControleFluxo ControleFluxo = TControleFluxo::cfNenhum;
    std::int32_t IntervaloPeso = 0;

    // First serial tag reader.
    QString PortaComunicacaoLeitor;
    std::int32_t TipoLeitor = 0;
    QString StringInicioLeitor;
    QString StringFimLeitor;
    std::int32_t BitsSegundosLeitor = 0;
    std::int32_t BitsDadosLeitor = 0;
    double BitsParadaLeitor = 0;
    TParidadePeriferico ParidadeLeitor = TParidadePeriferico::ppNenhum;
    TControleFluxo ControleFluxoLeitor = TControleFluxo::cfNenhum;
    std::int32_t EnviarFeedBackLeitorSerial = 0;

    std::int32_t FormaEnvioPeso = 0;
    std::int32_t PosicaoInicioIndicadorPesagem = 0;
    std::int32_t TamanhoIndicadorPesagem = 0;

    // Second serial reader.
    std::int32_t AtivaLeitor2 = 0;
    QString PortaComunicacaoLeitor2;
    std::int32_t TipoLeitor2 = 0;
    QString StringInicioLeitor2;
    QString StringFimLeitor2;
    std::int32_t BitsSegundosLeitor2 = 0;
    std::int32_t BitsDadosLeitor2 = 0;
    double BitsParadaLeitor2 = 0;
    TParidadePeriferico ParidadeLeitor2 = TParidadePeriferico::ppNenhum;
    TControleFluxo ControleFluxoLeitor2 = TControleFluxo::cfNenhum;
    std::int32_t EnviarFeedBackLeitorSerial2 = 0;

    // pH meter.
    QString PortaComunicacaoLeitorPH;
    std::int32_t TipoLeitorPH = 0;
    std::int32_t BitsSegundosLeitorPH = 0;
    std::int32_t BitsDadosLeitorPH = 0;
    double BitsParadaLeitorPH = 0;
    TParidadePeriferico ParidadeLeitorPH = TParidadePeriferico::ppNenhum;
    TControleFluxo ControleFluxoLeitorPH = TControleFluxo::cfNenhum;
    std::int32_t TerminalPossuiLeitorPH = 0;
    QString StringInicioLeitorPH;
    QString StringFimLeitorPH;
    std::int32_t TamanhoMedicaoPH = 0;
    std::int32_t PosicaoInicioMedicaoPH = 0;
    std::int32_t NumeroDecimaisMedicaoPH = 0;

    bool UsaSpoolImpressaoEtiqueta = false;
    std::int32_t TerminalSemPortaSerial = 0;
    std::int32_t utilizaRFID = 0;

    // Carcass classification equipment.
    bool EquipClasConfirmacaoAuto = false;
    QString EquipClasCarcIniStr;
    QString EquipClasCarcFimStr;
    QString EquipClasPortaComunicacao;
    std::int32_t EquipClasBitsSegundos = 0;
    std::int32_t EquipClasBitsDados = 0;
    double EquipClasBitsParada = 0;
    TParidadePeriferico EquipClasParidade = TParidadePeriferico::ppNenhum;
    TControleFluxo EquipClasControleFluxo = TControleFluxo::cfNenhum;
    std::int16_t PosicaoInicialToucinho = 0;
    std::int16_t TamanhoToucinho = 0;
    std::int16_t PosicaoInicialLombo = 0;
    std::int16_t TamanhoLombo = 0;
    std::int16_t PosicaoCarneMagra = 0;
    std::int16_t TamanhoCarneMagra = 0;

    std::int16_t ComandoLeituraPrix = 0;
    std::int16_t protocoloBalancaPrix = 0;
    std::int16_t trocarProdBalancaZerada = 0;
    std::int16_t protocoloCapturaPeso = 0;
    QString portaImpressora1;
    QString portaImpressora2;
    QString balancaComunicacao;
    QString balancaIP;
    std::int16_t balancaIpPorta = 0;
    std::int16_t terminalDIF = 0;
    std::int16_t detectar_porta_serial = 0;
    QVariant id_parametro_balanca_item = 0.0;
    QVariant id_parametro_balanca = 0.0;

    // Settings of the scale model that guard against damaged frames (models "TOLEDO"
    // and "LIDER"): the length of a frame from its start to its end character, both
    // included (0 = not known: the frame must only reach past its weight field and
    // stability character), and whether the scale sends a check byte after the end
    // character (the Toledo continuous frame's: the two's complement of the 7-bit sum
    // of the frame from start to end character).
    std::int32_t TamanhoQuadro = 0;
    bool DigitoVerificador = false;

    // The TCP port as the socket wants it; the 16-bit field wraps ports above 32767.
    quint16 portaTcp() const { return static_cast<quint16>(balancaIpPorta); }
};

// Upper-cased comparisons: "ÍMPAR" with its accent is odd parity; "IMPAR" without
// it, like any other unknown text, falls through to space parity.
TParidadePeriferico paridadeDoTexto(const QString& texto);
TControleFluxo controleFluxoDoTexto(const QString& texto);

// The statement that loads one workstation's parameters. The item, workstation and
// model columns come apart (ITEM_x, x, MODELO_x) so that the precedence between them
// is applied by parametrizacaoDaLinha, where it can be tested without a server.
// Parameters: :NOME_ESTACAO (text), :CODIGO_EMPRESA (integer) and, with an item id
// other than 0, :ITEM_BALANCA.
struct ConsultaParametrizacao
{
    QString sql;
    QVariantMap parametros;
};
extern const char* const kSqlParametrizacaoPeriferico;
extern const char* const kSqlFiltroItemInformado;
extern const char* const kSqlFiltroItemPadrao;
ConsultaParametrizacao consultaParametrizacaoPeriferico(int codigoEmpresa, const QString& nomeEstacao,
                                                        int itemBalanca);

// Maps the first row of that statement (column name -> value, names compared without
// regard to case, a null QVariant being Null) to the record. No row (nullopt, or a map
// without columns) gives the record's defaults with Parametrizado false. colunasLidas,
// when given, receives every column name looked up (the statement must deliver them).
TParametrizacaoPeriferico parametrizacaoDaLinha(const std::optional<QVariantMap>& linha,
                                                QStringList* colunasLidas = nullptr);

// Runs the statement through the caller's dataset layer: primeiraLinha executes
// sql with the bound parameters and returns the first row, or nullopt when none.
using PrimeiraLinhaConsulta =
    std::function<std::optional<QVariantMap>(const QString& sql, const QVariantMap& parametros)>;
TParametrizacaoPeriferico CarregaParametrizacaoPeriferico(int codigoEmpresa, const QString& nomeEstacao,
                                                          int itemBalanca,
                                                          const PrimeiraLinhaConsulta& primeiraLinha);

} // namespace tulka
