/*
 * Builds the SQL that reads one workstation's device settings and maps the first row of its result
 * to a record. CarregaParametrizacaoPeriferico joins the two halves: it gets the statement and its
 * parameters, hands them to the caller's query function and passes the row to
 * parametrizacaoDaLinha. Precedence between item, workstation and model columns is decided in the
 * mapping, through the small row class Linha, and not in the SQL. The conversion helpers turn Null
 * or unusable values into a fallback such as 0 or an empty text instead of failing.
 */
#include "ParametrizacaoPeriferico.h"

#include "SerialDeviceMap.h"

#include <QHash>

#include <cmath>
#include <limits>

namespace tulka {

// Both joins are outer joins, so a workstation without an item still gives a row, with Null in the
// ITEM_ and MODELO_ columns. The model is joined through the item, so no item also means no model.
// A column read by parametrizacaoDaLinha must appear here under the same name, because a missing
// one reads as Null without an error.
const char* const kSqlParametrizacaoPeriferico = R"(/*ROTINASBALANCA*/
SELECT P.ID_PARAMETRO_BALANCA,
       PBI.ID_PARAMETRO_BALANCA_ITEM AS ITEM_ID_PARAMETRO_BALANCA_ITEM,
       PBI.ARMAZENA_BUFFER AS ITEM_ARMAZENA_BUFFER, P.ARMAZENA_BUFFER,
       PBI.BITS_DADOS AS ITEM_BITS_DADOS, P.BITS_DADOS,
       PBI.BITS_PARADA AS ITEM_BITS_PARADA, P.BITS_PARADA,
       PBI.BITS_SEGUNDOS AS ITEM_BITS_SEGUNDOS, P.BITS_SEGUNDOS,
       PBI.CARACTER_ESTAB AS ITEM_CARACTER_ESTAB, P.CARACTER_ESTAB,
       PBI.CARACTER_ZERADA AS ITEM_CARACTER_ZERADA, P.CARACTER_ZERADA,
       PBI.CASAS_DECIMAIS_ARREDONDA_PESO AS ITEM_CASAS_DECIMAIS_ARREDONDA_PESO, P.CASAS_DECIMAIS_ARREDONDA_PESO,
       PBI.CONTROLE_FLUXO AS ITEM_CONTROLE_FLUXO, P.CONTROLE_FLUXO,
       PBI.FIM_STRING AS ITEM_FIM_STRING, P.FIM_STRING,
       PBI.INICIO_STRING AS ITEM_INICIO_STRING, P.INICIO_STRING,
       PBI.INTERVALO_PESO AS ITEM_INTERVALO_PESO, P.INTERVALO_PESO,
       PBI.MASCARA_STRING_PESO AS ITEM_MASCARA_STRING_PESO, P.MASCARA_STRING_PESO,
       PBI.NUMERO_DECIMAIS AS ITEM_NUMERO_DECIMAIS, P.NUMERO_DECIMAIS,
       PBI.PARIDADE AS ITEM_PARIDADE, P.PARIDADE,
       PBI.PORTA AS ITEM_PORTA, P.PORTA,
       PBI.POSICOES_ESTAB AS ITEM_POSICOES_ESTAB, P.POSICOES_ESTAB,
       PBI.POSICOES_PESO AS ITEM_POSICOES_PESO, P.POSICOES_PESO,
       PBI.QUANTIDADE_VERIFICACAO_PESO AS ITEM_QUANTIDADE_VERIFICACAO_PESO, P.QUANTIDADE_VERIFICACAO_PESO,
       PBI.SLEEP AS ITEM_SLEEP, P.SLEEP,
       PBI.TAMANHO_STRING AS ITEM_TAMANHO_STRING, P.TAMANHO_STRING,
       PBI.UTILIZA_ESTABILIZACAO_BALANCA AS ITEM_UTILIZA_ESTABILIZACAO_BALANCA, P.UTILIZA_ESTABILIZACAO_BALANCA,
       PBI.VARIACAO_VERIFICACAO_PESO AS ITEM_VARIACAO_VERIFICACAO_PESO, P.VARIACAO_VERIFICACAO_PESO,
       PBI.FORMA_ENVIO_PESO AS ITEM_FORMA_ENVIO_PESO, B.FORMA_ENVIO_PESO AS MODELO_FORMA_ENVIO_PESO,
       PBI.POSICAO_INICIO_SEQ_PESAGEM AS ITEM_POSICAO_INICIO_SEQ_PESAGEM,
       B.POSICAO_INICIO_SEQ_PESAGEM AS MODELO_POSICAO_INICIO_SEQ_PESAGEM,
       PBI.TAMANHO_SEQ_PESAGEM AS ITEM_TAMANHO_SEQ_PESAGEM, B.TAMANHO_SEQ_PESAGEM AS MODELO_TAMANHO_SEQ_PESAGEM,
       B.NOME_MODELO_BALANCA AS MODELO_NOME_MODELO_BALANCA, P.BALANCA,
       B.ROTINA AS MODELO_ROTINA,
       B.TAMANHO_QUADRO AS MODELO_TAMANHO_QUADRO, B.DIGITO_VERIFICADOR AS MODELO_DIGITO_VERIFICADOR,
       PBI.COMANDO_LEITURA_BALANCA AS ITEM_COMANDO_LEITURA_BALANCA,
       PBI.PROTOCOLO_CAPTURA_PESO AS ITEM_PROTOCOLO_CAPTURA_PESO,
       PBI.COMUNICACAO AS ITEM_COMUNICACAO,
       PBI.DETECTAR_PORTA_SERIAL AS ITEM_DETECTAR_PORTA_SERIAL,
       PBI.IP AS ITEM_IP,
       PBI.IP_PORTA AS ITEM_IP_PORTA,
       PBI.TAMANHO_BUFFER AS ITEM_TAMANHO_BUFFER,
       P.UTILIZA_ESTABILIZACAO_BALANCAO,
       P.TERMINAL_SEM_PORTA_SERIAL,
       P.PORTA_LEITOR, P.TIPO_LEITOR, P.STRING_INICIO_LEITOR, P.STRING_FIM_LEITOR, P.BITS_SEGUNDOS_LEITOR,
       P.BITS_DADOS_LEITOR, P.BITS_PARADA_LEITOR, P.PARIDADE_LEITOR, P.CONTROLE_FLUXO_LEITOR,
       P.ENVIAR_FEEDBACK_LEITOR_SERIAL,
       P.ATIVA_LEITOR_2, P.PORTA_LEITOR_2, P.TIPO_LEITOR_2, P.STRING_INICIO_LEITOR_2, P.STRING_FIM_LEITOR_2,
       P.BITS_SEGUNDOS_LEITOR_2, P.BITS_DADOS_LEITOR_2, P.BITS_PARADA_LEITOR_2, P.PARIDADE_LEITOR_2,
       P.CONTROLE_FLUXO_LEITOR_2, P.ENV_FEEDBACK_LEITOR_SERIAL_2,
       P.PORTA_LEITOR_PH, P.TIPO_LEITOR_PH, P.BITS_SEGUNDOS_LEITOR_PH, P.BITS_DADOS_LEITOR_PH,
       P.BITS_PARADA_LEITOR_PH, P.PARIDADE_LEITOR_PH, P.CONTROLE_FLUXO_LEITOR_PH, P.UTILIZA_LEITOR_PH,
       P.STRING_INICIO_LEITOR_PH, P.STRING_FIM_LEITOR_PH, P.TAMANHO_MEDICAO_PH, P.POSICAO_INICIO_MEDICAO_PH,
       P.NUMERO_DECIMAIS_MEDICAO_PH,
       P.USA_SPOOL_IMPRESSAO_ETIQUETA, P.UTILIZA_RFID,
       P.EQUIP_CLAS_CONFIRMACAO_AUTO, P.EQUIP_CLAS_CARC_INI_STR, P.EQUIP_CLAS_CARC_FIM_STR, P.EQUIP_CLAS_PORTA,
       P.EQUIP_CLAS_BITS_SEGUNDOS, P.EQUIP_CLAS_BITS_DADOS, P.EQUIP_CLAS_BITS_PARADA, P.EQUIP_CLAS_PARIDADE,
       P.EQUIP_CLAS_CONTROLE_FLUXO, P.EQUIP_CLAS_INICIO_TOUCINHO, P.EQUIP_CLAS_TAMANHO_TOUCINHO,
       P.EQUIP_CLAS_INICIO_LOMBO, P.EQUIP_CLAS_TAMANHO_LOMBO, P.EQUIP_CLAS_INICIO_PCM, P.EQUIP_CLAS_TAMANHO_PCM,
       P.TROCAR_PROD_BALANCA_ZERADA, P.PORTA_IMPRESSORA_1, P.PORTA_IMPRESSORA_2, P.TERMINAL_DIF
  FROM TULKA_PCP.PARAMETRO_BALANCA P
  LEFT JOIN TULKA_PCP.PARAMETRO_BALANCA_ITEM PBI ON PBI.ID_PARAMETRO_BALANCA = P.ID_PARAMETRO_BALANCA
  LEFT JOIN TULKA_PCP.BALANCA B ON B.ID_BALANCA = PBI.ID_BALANCA
 WHERE P.ESTACAO = :NOME_ESTACAO
   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA
)";

const char* const kSqlFiltroItemInformado = "   AND PBI.ID_PARAMETRO_BALANCA_ITEM = :ITEM_BALANCA\n";
// A null PADRAO, also that of a workstation without items, counts as the default item.
const char* const kSqlFiltroItemPadrao = "   AND COALESCE(PBI.PADRAO, 1) = 1\n";

// Item id 0 stands for "no item chosen" and selects the default item; another value, even a
// negative one, is bound as the id to look for.
ConsultaParametrizacao consultaParametrizacaoPeriferico(int codigoEmpresa, const QString& nomeEstacao,
                                                        int itemBalanca)
{
    ConsultaParametrizacao c;
    // The filter extends the WHERE clause that ends the base text, so it has to come last and
    // start with AND.
    c.sql = QString::fromUtf8(kSqlParametrizacaoPeriferico) +
            QString::fromUtf8(itemBalanca != 0 ? kSqlFiltroItemInformado : kSqlFiltroItemPadrao);
    c.parametros.insert(QStringLiteral("NOME_ESTACAO"), nomeEstacao);
    c.parametros.insert(QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa);
    // Bound only when the filter with its placeholder was added, so the names in the map and in
    // the statement agree.
    if (itemBalanca != 0)
        c.parametros.insert(QStringLiteral("ITEM_BALANCA"), itemBalanca);
    return c;
}

TParidadePeriferico paridadeDoTexto(const QString& texto)
{
    const QString t = texto.toUpper();
    if (t == QLatin1String("NENHUM"))
        return TParidadePeriferico::ppNenhum;
    if (t == QLatin1String("PAR"))
        return TParidadePeriferico::ppPar;
    // QLatin1String would take the UTF-8 bytes of the accented letter as two characters and never
    // match, hence the UTF-16 literal.
    if (t == QStringLiteral("ÍMPAR"))
        return TParidadePeriferico::ppImpar;
    if (t == QLatin1String("MARCA"))
        return TParidadePeriferico::ppMarca;
    // An empty text, which is what a Null column gives, ends here too, so a found row without a
    // parity yields ppEspaco although the record's default is ppNenhum.
    return TParidadePeriferico::ppEspaco;
}

TControleFluxo controleFluxoDoTexto(const QString& texto)
{
    const QString t = texto.toUpper();
    if (t == QLatin1String("HARDWARE"))
        return TControleFluxo::cfHardware;
    if (t == QLatin1String("SOFTWARE"))
        return TControleFluxo::cfSoftware;
    // Unknown and empty texts mean no flow control, unlike parity, where "NENHUM" must be written
    // out.
    return TControleFluxo::cfNenhum;
}

namespace {

// A result row with the dataset layer's case-insensitive field lookup.
class Linha
{
public:
    // The row is copied with its keys in lower case, so the map is not needed afterwards; lidas is
    // only borrowed, may be null and must outlive this object. Of two keys that differ only in
    // case, the later one wins.
    Linha(const QVariantMap& m, QStringList* lidas) : m_lidas(lidas)
    {
        for (auto it = m.cbegin(); it != m.cend(); ++it)
            m_valores.insert(it.key().toLower(), it.value());
    }

    QVariant operator[](const QString& nome) const
    {
        if (m_lidas)
            m_lidas->append(nome);
        // A missing column gives an invalid QVariant, which counts as Null to the callers.
        return m_valores.value(nome.toLower());
    }
    QVariant operator[](const char* nome) const { return (*this)[QString::fromLatin1(nome)]; }

    // The first of the two columns that is not Null (the item's value, else the other one).
    QVariant primeiro(const QString& a, const QString& b) const
    {
        // Column b is looked up only when a is Null, so the list of read columns holds the
        // fallback name only in that case. A 0 in the first column is a value and wins over the
        // second.
        const QVariant v = (*this)[a];
        return v.isNull() ? (*this)[b] : v;
    }

private:
    QHash<QString, QVariant> m_valores;
    QStringList* m_lidas;
};

// The decimal separator is a point: the text "1.5" gives 1.5, while "1,5" fails to convert and
// gives 0. NaN and infinity also become 0, so callers can round and compare the result without
// testing it.
double numero(const QVariant& v)
{
    if (v.isNull())
        return 0;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok && std::isfinite(d) ? d : 0;
}

// A numeric column read as an integer rounds like the original layer (to even on .5).
std::int32_t inteiro(const QVariant& v)
{
    const double r = std::nearbyint(numero(v));
    // Casting a double outside the int32 range is undefined behaviour, so such values stop at the
    // limits: 3000000000 becomes 2147483647.
    if (r >= double(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (r <= double(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(r);
}

// 16-bit fields keep the low 16 bits of the integer, as the original assignment did.
std::int16_t inteiro16(const QVariant& v)
{
    // The unsigned casts cut off the high bits: 40000 becomes -25536 and 65537 becomes 1. Values
    // beyond 32 bits were already clamped by inteiro, so for them it is the limit that gets cut.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint32_t>(inteiro(v))));
}

QString texto(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

bool igualUm(const QVariant& v)
{
    // The value is rounded first, so 1.2 counts as 1; Null, 0 and 2 all give false.
    return inteiro(v) == 1;
}

QVariant chave(const QVariant& v)
{
    // Holds a double, like the record's default ids. Null becomes 0.0, so a row without an item
    // has item id 0, the same number that consultaParametrizacaoPeriferico takes as "no item
    // chosen".
    return QVariant(numero(v));
}

} // namespace

namespace {
// The "COMn" names are case-insensitive and stored in upper case ("COM3"); any other
// name ("ttyUSB0", "pts/0", a path) is a Linux device file name, where case matters,
// so it is kept as typed.
QString nomePorta(const QString& nome)
{
    return SerialDeviceMap::numeroCom(nome) ? nome.toUpper() : nome;
}
} // namespace

TParametrizacaoPeriferico parametrizacaoDaLinha(const std::optional<QVariantMap>& linhaOpcional,
                                                QStringList* colunasLidas)
{
    TParametrizacaoPeriferico p;
    if (!linhaOpcional || linhaOpcional->isEmpty())
        return p;
    const Linha l(*linhaOpcional, colunasLidas);
    // Reads ITEM_x and, when that is Null, x: an item's ITEM_PORTA of "COM3" wins over a
    // workstation PORTA of "COM1". The statement has to deliver both columns for a name used here.
    const auto itemOuEstacao = [&](const char* coluna) {
        const QString c = QString::fromLatin1(coluna);
        return l.primeiro(QStringLiteral("ITEM_") + c, c);
    };

    // From here on Null numbers, flags and texts become 0, false and empty, not the record's
    // defaults: UtilizaEstabilizacaoBalanca, 1 by default, becomes 0.
    p.Parametrizado = true;
    p.ArmazenaBuffer = igualUm(itemOuEstacao("ARMAZENA_BUFFER"));
    {
        // The workstation's BALANCA text counts only when the model name is Null, as it is without
        // an item. Upper case gives readers of the field one spelling to compare with.
        const QVariant modelo = l["MODELO_NOME_MODELO_BALANCA"];
        p.Balanca = texto(modelo.isNull() ? l["BALANCA"] : modelo).toUpper();
    }
    {
        // Only Null selects "G"; an empty text from a non-null column stays empty.
        const QVariant rotina = l["MODELO_ROTINA"];
        p.TipoRotinaBalanca = rotina.isNull() ? QStringLiteral("G") : texto(rotina).toUpper();
    }
    p.PortaComunicacao = nomePorta(texto(itemOuEstacao("PORTA")));
    p.TamanhoQuadro = inteiro(l["MODELO_TAMANHO_QUADRO"]);
    p.DigitoVerificador = igualUm(l["MODELO_DIGITO_VERIFICADOR"]);
    p.TempoEspera = inteiro(itemOuEstacao("SLEEP"));
    p.CaracterEstab = texto(itemOuEstacao("CARACTER_ESTAB")).left(1);
    p.CaracterOsc = texto(itemOuEstacao("CARACTER_ZERADA")).left(1);
    p.MascaraStringPeso = texto(itemOuEstacao("MASCARA_STRING_PESO"));
    p.UtilizaEstabilizacaoBalanca = inteiro(itemOuEstacao("UTILIZA_ESTABILIZACAO_BALANCA"));
    p.UtilizaEstabilizacaoBalancao = inteiro(l["UTILIZA_ESTABILIZACAO_BALANCAO"]);
    // The statement selects this column for the item only, so without an item the size is 0.
    p.TamanhoBuffer = inteiro(l["ITEM_TAMANHO_BUFFER"]);
    p.TamanhoString = inteiro(itemOuEstacao("TAMANHO_STRING"));
    p.NumeroDecimais = inteiro(itemOuEstacao("NUMERO_DECIMAIS"));
    // The two frame characters are read as numbers, so a text that is not numeric gives 0; the
    // readers' start and end strings further down are kept as text.
    p.CaracterInicio = inteiro(itemOuEstacao("INICIO_STRING"));
    p.CaracterFim = inteiro(itemOuEstacao("FIM_STRING"));
    p.PosicoesInicioPeso = inteiro(itemOuEstacao("POSICOES_PESO"));
    p.PosicoesInicioEstab = inteiro(itemOuEstacao("POSICOES_ESTAB"));
    p.QuantidadeVerificacaoPeso = inteiro(itemOuEstacao("QUANTIDADE_VERIFICACAO_PESO"));
    p.VariacaoVerificacaoPeso = inteiro(itemOuEstacao("VARIACAO_VERIFICACAO_PESO"));
    p.BitsSegundos = inteiro(itemOuEstacao("BITS_SEGUNDOS"));
    p.BitsDados = inteiro(itemOuEstacao("BITS_DADOS"));
    // Kept as a double so that 1.5 survives; inteiro would round it to 2.
    p.BitsParada = numero(itemOuEstacao("BITS_PARADA"));
    p.Paridade = paridadeDoTexto(texto(itemOuEstacao("PARIDADE")));
    p.ControleFluxo = controleFluxoDoTexto(texto(itemOuEstacao("CONTROLE_FLUXO")));
    p.IntervaloPeso = inteiro(itemOuEstacao("INTERVALO_PESO"));

    p.PortaComunicacaoLeitor = nomePorta(texto(l["PORTA_LEITOR"]));
    p.TipoLeitor = inteiro(l["TIPO_LEITOR"]);
    p.StringInicioLeitor = texto(l["STRING_INICIO_LEITOR"]);
    p.StringFimLeitor = texto(l["STRING_FIM_LEITOR"]);
    p.BitsSegundosLeitor = inteiro(l["BITS_SEGUNDOS_LEITOR"]);
    p.BitsDadosLeitor = inteiro(l["BITS_DADOS_LEITOR"]);
    p.BitsParadaLeitor = numero(l["BITS_PARADA_LEITOR"]);
    p.ParidadeLeitor = paridadeDoTexto(texto(l["PARIDADE_LEITOR"]));
    p.ControleFluxoLeitor = controleFluxoDoTexto(texto(l["CONTROLE_FLUXO_LEITOR"]));
    p.EnviarFeedBackLeitorSerial = inteiro(l["ENVIAR_FEEDBACK_LEITOR_SERIAL"]);

    // Here the fallback is the scale model instead of the workstation. As the model row comes
    // through the item, both columns are Null without an item and the three fields below become 0.
    const auto itemOuModelo = [&](const char* coluna) {
        const QString c = QString::fromLatin1(coluna);
        return l.primeiro(QStringLiteral("ITEM_") + c, QStringLiteral("MODELO_") + c);
    };
    p.FormaEnvioPeso = inteiro(itemOuModelo("FORMA_ENVIO_PESO"));
    p.PosicaoInicioIndicadorPesagem = inteiro(itemOuModelo("POSICAO_INICIO_SEQ_PESAGEM"));
    p.TamanhoIndicadorPesagem = inteiro(itemOuModelo("TAMANHO_SEQ_PESAGEM"));

    p.AtivaLeitor2 = inteiro(l["ATIVA_LEITOR_2"]);
    p.PortaComunicacaoLeitor2 = nomePorta(texto(l["PORTA_LEITOR_2"]));
    p.TipoLeitor2 = inteiro(l["TIPO_LEITOR_2"]);
    p.StringInicioLeitor2 = texto(l["STRING_INICIO_LEITOR_2"]);
    p.StringFimLeitor2 = texto(l["STRING_FIM_LEITOR_2"]);
    p.BitsSegundosLeitor2 = inteiro(l["BITS_SEGUNDOS_LEITOR_2"]);
    p.BitsDadosLeitor2 = inteiro(l["BITS_DADOS_LEITOR_2"]);
    p.BitsParadaLeitor2 = numero(l["BITS_PARADA_LEITOR_2"]);
    p.ParidadeLeitor2 = paridadeDoTexto(texto(l["PARIDADE_LEITOR_2"]));
    p.ControleFluxoLeitor2 = controleFluxoDoTexto(texto(l["CONTROLE_FLUXO_LEITOR_2"]));
    p.EnviarFeedBackLeitorSerial2 = inteiro(l["ENV_FEEDBACK_LEITOR_SERIAL_2"]);

    p.PortaComunicacaoLeitorPH = nomePorta(texto(l["PORTA_LEITOR_PH"]));
    p.TipoLeitorPH = inteiro(l["TIPO_LEITOR_PH"]);
    p.BitsSegundosLeitorPH = inteiro(l["BITS_SEGUNDOS_LEITOR_PH"]);
    p.BitsDadosLeitorPH = inteiro(l["BITS_DADOS_LEITOR_PH"]);
    p.BitsParadaLeitorPH = numero(l["BITS_PARADA_LEITOR_PH"]);
    p.ParidadeLeitorPH = paridadeDoTexto(texto(l["PARIDADE_LEITOR_PH"]));
    p.ControleFluxoLeitorPH = controleFluxoDoTexto(texto(l["CONTROLE_FLUXO_LEITOR_PH"]));
    p.TerminalPossuiLeitorPH = inteiro(l["UTILIZA_LEITOR_PH"]);
    p.StringInicioLeitorPH = texto(l["STRING_INICIO_LEITOR_PH"]);
    p.StringFimLeitorPH = texto(l["STRING_FIM_LEITOR_PH"]);
    p.TamanhoMedicaoPH = inteiro(l["TAMANHO_MEDICAO_PH"]);
    p.PosicaoInicioMedicaoPH = inteiro(l["POSICAO_INICIO_MEDICAO_PH"]);
    p.NumeroDecimaisMedicaoPH = inteiro(l["NUMERO_DECIMAIS_MEDICAO_PH"]);

    p.UsaSpoolImpressaoEtiqueta = igualUm(l["USA_SPOOL_IMPRESSAO_ETIQUETA"]);
    p.TerminalSemPortaSerial = inteiro(l["TERMINAL_SEM_PORTA_SERIAL"]);
    p.utilizaRFID = inteiro(l["UTILIZA_RFID"]);

    p.EquipClasConfirmacaoAuto = igualUm(l["EQUIP_CLAS_CONFIRMACAO_AUTO"]);
    p.EquipClasCarcIniStr = texto(l["EQUIP_CLAS_CARC_INI_STR"]);
    p.EquipClasCarcFimStr = texto(l["EQUIP_CLAS_CARC_FIM_STR"]);
    p.EquipClasPortaComunicacao = nomePorta(texto(l["EQUIP_CLAS_PORTA"]));
    p.EquipClasBitsSegundos = inteiro(l["EQUIP_CLAS_BITS_SEGUNDOS"]);
    p.EquipClasBitsDados = inteiro(l["EQUIP_CLAS_BITS_DADOS"]);
    p.EquipClasBitsParada = inteiro(l["EQUIP_CLAS_BITS_PARADA"]);
    p.EquipClasParidade = paridadeDoTexto(texto(l["EQUIP_CLAS_PARIDADE"]));
    p.EquipClasControleFluxo = controleFluxoDoTexto(texto(l["EQUIP_CLAS_CONTROLE_FLUXO"]));
    p.PosicaoInicialToucinho = inteiro16(l["EQUIP_CLAS_INICIO_TOUCINHO"]);
    p.TamanhoToucinho = inteiro16(l["EQUIP_CLAS_TAMANHO_TOUCINHO"]);
    p.PosicaoInicialLombo = inteiro16(l["EQUIP_CLAS_INICIO_LOMBO"]);
    p.TamanhoLombo = inteiro16(l["EQUIP_CLAS_TAMANHO_LOMBO"]);
    p.PosicaoCarneMagra = inteiro16(l["EQUIP_CLAS_INICIO_PCM"]);
    p.TamanhoCarneMagra = inteiro16(l["EQUIP_CLAS_TAMANHO_PCM"]);

    p.ComandoLeituraPrix = inteiro16(l["ITEM_COMANDO_LEITURA_BALANCA"]);
    p.protocoloBalancaPrix = inteiro16(l["ITEM_PROTOCOLO_CAPTURA_PESO"]);
    p.trocarProdBalancaZerada = inteiro16(l["TROCAR_PROD_BALANCA_ZERADA"]);
    p.protocoloCapturaPeso = inteiro16(l["ITEM_PROTOCOLO_CAPTURA_PESO"]);
    // Printer ports are kept as stored, without the upper-casing that nomePorta gives to COM
    // names.
    p.portaImpressora1 = texto(l["PORTA_IMPRESSORA_1"]);
    p.portaImpressora2 = texto(l["PORTA_IMPRESSORA_2"]);
    p.balancaComunicacao = texto(l["ITEM_COMUNICACAO"]);
    p.balancaIP = texto(l["ITEM_IP"]);
    // Port 40000 is stored as -25536; portaTcp() casts it back to 40000, so a socket must take the
    // port from there and not from the field.
    p.balancaIpPorta = inteiro16(l["ITEM_IP_PORTA"]);
    p.terminalDIF = inteiro16(l["TERMINAL_DIF"]);
    p.detectar_porta_serial = inteiro16(l["ITEM_DETECTAR_PORTA_SERIAL"]);
    p.id_parametro_balanca_item = chave(l["ITEM_ID_PARAMETRO_BALANCA_ITEM"]);
    p.id_parametro_balanca = chave(l["ID_PARAMETRO_BALANCA"]);
    return p;
}

// primeiraLinha is called once and must hold a callable, since an empty std::function throws. A
// workstation that is not found is no error: the record comes back with Parametrizado false, which
// callers have to test before using the settings.
TParametrizacaoPeriferico CarregaParametrizacaoPeriferico(int codigoEmpresa, const QString& nomeEstacao,
                                                          int itemBalanca,
                                                          const PrimeiraLinhaConsulta& primeiraLinha)
{
    const ConsultaParametrizacao c =
        consultaParametrizacaoPeriferico(codigoEmpresa, nomeEstacao, itemBalanca);
    return parametrizacaoDaLinha(primeiraLinha(c.sql, c.parametros));
}

} // namespace tulka
