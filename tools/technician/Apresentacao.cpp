/*
 * Turns scale parameters, candidate ports and live readings into the Portuguese text a technician
 * reads. Nothing is printed here: each public function returns a string or a list for its caller
 * to show. Small helpers in the unnamed namespace word one value each, and the public functions
 * assemble those pieces into lines. The parameter listing and the port listing both resolve the
 * configured port through SerialDeviceMap before showing or matching it. Control characters share
 * one naming table, whether they are a configured delimiter or part of a captured frame.
 */
#include "Apresentacao.h"

#include "LeStringBalanca.h"
#include "SerialDeviceMap.h"

#include <QStringList>

#include <array>

namespace tulka::tecnico {

namespace {

QString nomeControle(char16_t c)
{
    // The character code is the index, so the order must stay that of codes 0 to 31: 0x02 picks
    // STX and 0x0d picks CR.
    static const std::array<const char*, 32> nomes = {"NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL",
                                                      "BS",  "HT",  "LF",  "VT",  "FF",  "CR",  "SO",  "SI",
                                                      "DLE", "DC1", "DC2", "DC3", "DC4", "NAK", "SYN", "ETB",
                                                      "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};
    if (c < nomes.size())
        return QString::fromLatin1(nomes[c]);
    if (c == 0x7f)
        return QStringLiteral("DEL");
    // The callers here pass only control codes, which are handled above; another code would come
    // out as at least two uppercase hex digits, so 0x85 gives "85".
    return QStringLiteral("%1").arg(int(c), 2, 16, QLatin1Char('0')).toUpper();
}

// A frame delimiter: its code and, for a control character, its name.
QString delimitador(std::int32_t codigo)
{
    // Zero stands for no delimiter, so it returns before the conversion to a character and is not
    // shown as NUL.
    if (codigo == 0)
        return QStringLiteral("nenhum");
    const QChar c = caracterDoCodigo(codigo);
    const bool controle = c.unicode() < 0x20 || c.unicode() == 0x7f;
    return QStringLiteral("%1 (%2)").arg(codigo).arg(controle ? nomeControle(c.unicode())
                                                              : QString(u'"') + c + u'"');
}

QString paridade(TParidadePeriferico p)
{
    switch (p) {
    case TParidadePeriferico::ppNenhum:
        return QStringLiteral("nenhuma");
    case TParidadePeriferico::ppPar:
        return QStringLiteral("par");
    case TParidadePeriferico::ppImpar:
        return QStringLiteral("ímpar");
    case TParidadePeriferico::ppMarca:
        return QStringLiteral("marca");
    case TParidadePeriferico::ppEspaco:
        return QStringLiteral("espaço");
    }
    // Reached only by a value outside the enumerators, for instance a number cast to the type; the
    // line then shows its label with nothing after it.
    return QString();
}

QString controleFluxo(TControleFluxo c)
{
    switch (c) {
    case TControleFluxo::cfNenhum:
        return QStringLiteral("nenhum");
    case TControleFluxo::cfHardware:
        return QStringLiteral("hardware (RTS/CTS)");
    case TControleFluxo::cfSoftware:
        return QStringLiteral("software (XON/XOFF)");
    }
    return QString();
}

QString simNao(bool v)
{
    return v ? QStringLiteral("sim") : QStringLiteral("não");
}

QString citado(const QString& t)
{
    // The quotes keep blanks visible: a single space shows between quotes, while an empty string
    // is spelled out instead.
    return t.isEmpty() ? QStringLiteral("(vazio)") : QString(u'"') + t + u'"';
}

QString rotina(const QString& tipo)
{
    // The match is exact, so a lowercase "g" is worded as a model's own routine.
    if (tipo == QLatin1String("G"))
        return QStringLiteral("G (interpretador genérico)");
    if (tipo.isEmpty())
        return QStringLiteral("(vazio)");
    return tipo + QStringLiteral(" (rotina própria do modelo)");
}

QString comunicacao(const QString& c)
{
    if (c == QLatin1String("S"))
        return QStringLiteral("S (porta serial)");
    if (c == QLatin1String("I"))
        return QStringLiteral("I (rede: conversor serial/TCP)");
    return citado(c) + QStringLiteral(" (nem S nem I: as janelas de pesagem não abrem a balança)");
}

} // namespace

QString descreveParametros(const TParametrizacaoPeriferico& p)
{
    QStringList l;
    const auto linha = [&](const QString& rotulo, const QString& valor) {
        // The label and one space are padded with dots to 40 columns: "Paridade " takes 9, so 31
        // dots follow before the value. The value goes in last, so a percent sign inside it is not
        // taken for a placeholder. A label past 40 columns would not be cut, only push its value
        // out of line.
        l << QStringLiteral("  %1 %2").arg(rotulo + u' ', -40, u'.').arg(valor);
    };
    linha(QStringLiteral("Parametrizada"), simNao(p.Parametrizado));
    linha(QStringLiteral("Modelo da balança"), citado(p.Balanca));
    linha(QStringLiteral("Tipo de rotina"), rotina(p.TipoRotinaBalanca));
    linha(QStringLiteral("Comunicação"), comunicacao(p.balancaComunicacao));
    // Only the exact code "I" shows the network address; all other codes, including an empty one,
    // show the serial port.
    if (p.balancaComunicacao == QLatin1String("I")) {
        linha(QStringLiteral("Endereço do conversor (IP:porta)"),
              QStringLiteral("%1:%2")
                  .arg(p.balancaIP.isEmpty() ? QStringLiteral("(sem IP)") : p.balancaIP)
                  .arg(p.portaTcp()));
    } else {
        // The configured name is resolved to its device path, and both are shown with an arrow
        // only when they differ. A name that resolves to itself is printed once.
        const QString caminho = SerialDeviceMap::instance().systemLocation(p.PortaComunicacao);
        linha(QStringLiteral("Porta serial"),
              p.PortaComunicacao.isEmpty()
                  ? QStringLiteral("(vazia)")
                  : (caminho == p.PortaComunicacao
                         ? p.PortaComunicacao
                         : QStringLiteral("%1 -> %2").arg(p.PortaComunicacao, caminho)));
    }
    linha(QStringLiteral("Velocidade"), QStringLiteral("%1 bps").arg(p.BitsSegundos));
    linha(QStringLiteral("Bits de dados"), QString::number(p.BitsDados));
    linha(QStringLiteral("Paridade"), paridade(p.Paridade));
    linha(QStringLiteral("Bits de parada"), QString::number(p.BitsParada));
    linha(QStringLiteral("Controle de fluxo"), controleFluxo(p.ControleFluxo));
    linha(QStringLiteral("Tempo de espera (estabilização)"), QStringLiteral("%1 ms").arg(p.TempoEspera));
    linha(QStringLiteral("Início do quadro"), delimitador(p.CaracterInicio));
    linha(QStringLiteral("Fim do quadro"), delimitador(p.CaracterFim));
    linha(QStringLiteral("Caractere de peso estável"), citado(p.CaracterEstab));
    linha(QStringLiteral("Caractere de oscilação/zerada"), citado(p.CaracterOsc));
    linha(QStringLiteral("Posição do caractere de estabilidade"), QString::number(p.PosicoesInicioEstab));
    linha(QStringLiteral("Posição / tamanho do peso"),
          QStringLiteral("%1 / %2 caracteres").arg(p.PosicoesInicioPeso).arg(p.TamanhoString));
    linha(QStringLiteral("Casas decimais"), QString::number(p.NumeroDecimais));
    linha(QStringLiteral("Máscara do peso"), citado(p.MascaraStringPeso));
    // Two fields differ only in their last letters: the one ending in Balancao chooses the wording
    // here, and only the value 1 means yes. The one ending in Balanca is printed as a plain number
    // on the next line.
    linha(QStringLiteral("Estabilidade pela balança"),
          p.UtilizaEstabilizacaoBalancao == 1 ? QStringLiteral("sim (caractere de estabilidade do quadro)")
                                              : QStringLiteral("não (%1 leituras iguais, variação %2)")
                                                    .arg(p.QuantidadeVerificacaoPeso)
                                                    .arg(p.VariacaoVerificacaoPeso));
    linha(QStringLiteral("Usa estabilização (rotina G)"), QString::number(p.UtilizaEstabilizacaoBalanca));
    linha(QStringLiteral("Acumula o buffer"), simNao(p.ArmazenaBuffer));
    // These settings are listed only for routine G, whatever the model name is.
    if (p.TipoRotinaBalanca == QLatin1String("G")) {
        linha(QStringLiteral("Forma de envio do peso"), QString::number(p.FormaEnvioPeso));
        linha(QStringLiteral("Sequência da pesagem (posição/tamanho)"),
              QStringLiteral("%1 / %2").arg(p.PosicaoInicioIndicadorPesagem).arg(p.TamanhoIndicadorPesagem));
        linha(QStringLiteral("Protocolo de captura do peso"), QString::number(p.protocoloCapturaPeso));
    }
    // This depends on the model name alone, so a TOLEDO scale set to routine G gets both this
    // block and the one above.
    if (p.Balanca == QLatin1String("TOLEDO") || p.Balanca == QLatin1String("LIDER")) {
        linha(QStringLiteral("Tamanho do quadro (início a fim)"),
              p.TamanhoQuadro > 0 ? QStringLiteral("%1 caracteres").arg(p.TamanhoQuadro)
                                  : QStringLiteral("não conferido"));
        if (p.Balanca == QLatin1String("TOLEDO"))
            linha(QStringLiteral("Dígito verificador após o fim"), simNao(p.DigitoVerificador));
    }
    linha(QStringLiteral("Detectar porta serial"), simNao(p.detectar_porta_serial == 1));
    linha(QStringLiteral("Terminal sem porta serial"), simNao(p.TerminalSemPortaSerial == 1));
    linha(QStringLiteral("Item / parametrização"), QStringLiteral("%1 / %2")
                                                       .arg(p.id_parametro_balanca_item.toDouble())
                                                       .arg(p.id_parametro_balanca.toDouble()));
    return l.join(u'\n');
}

QStringList avisosParametros(const TParametrizacaoPeriferico& p)
{
    QStringList avisos;
    // With nothing parametrized the other fields are not examined, and the list stays empty.
    if (!p.Parametrizado)
        return avisos;
    const auto aviso = [&](const QString& texto) {
        avisos << QStringLiteral("AVISO: ") + texto;
    };
    if (p.TipoRotinaBalanca == QLatin1String("G")) {
        // The windows copy only the positions, sizes and stability settings into the
        // interpreter; these stay off there whatever is stored.
        if (p.protocoloCapturaPeso == 2)
            aviso(QStringLiteral(
                "protocolo de captura do peso 2 está parametrizado, mas as janelas de pesagem "
                "não o ativam: os quadros são lidos pelas posições do peso e da estabilidade."));
        if (p.FormaEnvioPeso == 1)
            aviso(QStringLiteral("forma de envio do peso 1 (número da pesagem) está parametrizada, mas as "
                                 "janelas de pesagem não a ativam: o número da pesagem não é lido."));
        if (p.TamanhoBuffer > 0)
            aviso(QStringLiteral("tamanho do buffer %1 está parametrizado, mas as janelas de pesagem não o "
                                 "usam: pacotes de qualquer tamanho são lidos.")
                      .arg(p.TamanhoBuffer));
    } else if (p.Balanca != QLatin1String("TOLEDO") && p.Balanca != QLatin1String("LIDER")) {
        // Reached when the routine is not G and the model is neither TOLEDO nor LIDER, an empty
        // model included. Both strings are substituted in one call, so a percent sign in the model
        // name cannot disturb the second one.
        aviso(QStringLiteral("o modelo \"%1\" com rotina \"%2\" não é interpretado pelas janelas de pesagem: "
                             "nenhum peso é lido da balança (use TOLEDO, LIDER ou a rotina G).")
                  .arg(p.Balanca, p.TipoRotinaBalanca));
    }
    // Checked apart from the branches above, so it can add a second warning: an unknown model with
    // its own routine and the digit turned on gets both, while LIDER gets just this one.
    if (p.DigitoVerificador && p.Balanca != QLatin1String("TOLEDO"))
        aviso(
            QStringLiteral("dígito verificador parametrizado no modelo \"%1\": só o modelo TOLEDO o confere.")
                .arg(p.Balanca));
    return avisos;
}

QString descrevePortas(const QList<PortaCandidata>& coms, const QList<PortaCandidata>& sistema,
                       const QString& portaParametrizada)
{
    // Ports are matched by resolved path and not by name, so the same device can be marked in the
    // COM table and in the system list.
    const QString alvo = SerialDeviceMap::instance().systemLocation(portaParametrizada);
    const auto marca = [&](const PortaCandidata& c) {
        // The empty check keeps an unresolved port from marking candidates whose path is empty
        // too.
        return !alvo.isEmpty() && c.caminho == alvo ? QStringLiteral("  <- porta parametrizada") : QString();
    };
    const auto estado = [](const PortaCandidata& c) {
        return c.disponivel ? QStringLiteral("disponível") : QStringLiteral("ocupada ou sem acesso");
    };
    QStringList l;
    QStringList semDispositivo;
    l << QStringLiteral("Portas COM (tabela de dispositivos seriais):");
    for (const PortaCandidata& c : coms) {
        if (!c.existe) {
            // Names without a device are set aside and joined on a single line after the table,
            // which leaves the rows to ports that exist.
            semDispositivo << c.nome;
            continue;
        }
        l << QStringLiteral("  %1 %2  %3%4").arg(c.nome, -6).arg(c.caminho, -24).arg(estado(c), marca(c));
    }
    // Equal sizes mean no row was printed. This also holds for an empty table, 0 against 0, where
    // the line of missing names is then skipped.
    if (semDispositivo.size() == coms.size())
        l << QStringLiteral("  nenhuma porta COM leva a um dispositivo existente");
    if (!semDispositivo.isEmpty())
        l << QStringLiteral("  sem dispositivo: %1").arg(semDispositivo.join(QStringLiteral(", ")));
    l << QStringLiteral("Portas seriais do sistema:");
    if (sistema.isEmpty())
        l << QStringLiteral("  nenhuma (pseudo-terminais não aparecem nesta lista)");
    for (const PortaCandidata& c : sistema) {
        // Negative widths pad on the right to line up the columns, and longer names or paths are
        // kept whole. The last three values go in through one call, so a percent sign in the
        // description is not read as a placeholder.
        l << QStringLiteral("  %1 %2  %3%4%5")
                 .arg(c.nome, -6)
                 .arg(c.caminho, -24)
                 .arg(estado(c),
                      c.descricao.isEmpty() ? QString() : QStringLiteral("  (%1)").arg(c.descricao),
                      marca(c));
    }
    return l.join(u'\n');
}

QString textoVisivel(const QString& quadro)
{
    QString r;
    for (const QChar c : quadro) {
        const char16_t u = c.unicode();
        // Control codes get their table name and 0x80 to 0x9f, which have no entry there, get
        // their hex value; the rest passes unchanged. So 0x02, "A", 0x85 becomes "<STX>A<85>".
        if (u < 0x20 || u == 0x7f)
            r += u'<' + nomeControle(u) + u'>';
        else if (u >= 0x80 && u < 0xa0)
            r += QStringLiteral("<%1>").arg(int(u), 2, 16, QLatin1Char('0')).toUpper();
        else
            r += c;
    }
    return r;
}

QString linhaLeitura(const QDateTime& quando, const LeituraPeso& leitura, const QString& quadro)
{
    // Scale bytes go in last and whole, so nothing in them is taken for a placeholder.
    return quando.toString(QStringLiteral("HH:mm:ss.zzz")) + QStringLiteral("  peso ") +
           leitura.texto.trimmed().rightJustified(12) + QStringLiteral("  (") +
           QString::number(leitura.peso, 'g', 12) + QStringLiteral(")  ") +
           (leitura.estavel ? QStringLiteral("estável  ") : QStringLiteral("instável")) +
           QStringLiteral("  quadro ") +
           (quadro.isEmpty() ? QStringLiteral("(não capturado)") : textoVisivel(quadro));
}

} // namespace tulka::tecnico
