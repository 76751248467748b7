#pragma once

#include <QDir>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace tulka {
class TF_RecebimentoGado;
class TF_RecebimentoGadoDetalhe;
class TF_RecebimentoGadoDetalheRecebimento;
namespace test {
class ScriptedMessages;
}
namespace teste {
class Simulador;
}
} // namespace tulka

namespace tulka::e2e {

// What the journey types and expects: one truck of one order of the plant prepared by
// preparaPlanta(), and the places the journey writes to.
struct DadosJornada
{
    double ordem = 1001;
    double empresa = 1;
    // The scale: the simulator's pseudo-terminal is linked here (the station's port).
    QString portaBalanca;
    double pesoBruto = 34120, tara = 15870;
    QString placa = QStringLiteral("ABC1D23"), ufPlaca = QStringLiteral("MT");
    QString transportadora = QStringLiteral("1"), motorista = QStringLiteral("4");
    // The documentation check and the login that confirms it.
    QString responsavel = QStringLiteral("Ademir Lopes de Oliveira"),
            cpfResponsavel = QStringLiteral("11144477735");
    QString usuarioLogin, senhaLogin;
    // The producer invoice: an NF-e of the producer's document, items from the receipts.
    int numeroNota = 4455;
    QString valorNota = QStringLiteral("168000,00");
    // Pens, one per item, numbered from here.
    int primeiroCurral = 11;
    // Where the weighing ticket's PDF and ESC/P files go.
    QDir saida;
};

// The receiving of one truck, from the board to closed receipts, worked through the real
// windows with clicks and keys as the staff do: board, order detail, truck weighing (gross
// and, after unloading, tare, both from the scale), the weighing ticket, the documentation
// check with its login, the receipt with its transport data, items and pens, the producer
// invoice, closing (integration procedure, API, webhook), reopening and closing again.
//
// aposPasso runs after each step with the windows of the moment on screen. A step whose
// saving can fail calls injetaFalha just before its decisive click; when that broke
// something, the click must fail with a message and leave nothing saved, then reparaFalha
// runs and the click is made again.
class Jornada
{
public:
    Jornada(DadosJornada dados, test::ScriptedMessages& mensagens);
    ~Jornada();

    std::function<void(const QString& passo)> aposPasso;
    std::function<bool(const QString& passo)> injetaFalha;
    std::function<void(const QString& passo)> reparaFalha;
    // Stops after this step (empty: the whole journey).
    QString ultimoPasso;

    // The whole journey; the problems met (none when it went through).
    QStringList percorre();

    // The steps whose decisive click can be made to fail, in order.
    static QStringList passosComFalha();
    // The scale simulator now on the station's port (nullptr while none).
    teste::Simulador* balanca() const { return m_balanca.get(); }
    void desligaBalanca();
    // Starts the simulator at this weight on the station's port (the truck standing on it).
    void ligaBalanca(double peso);
    // The weighing ticket files written on the way.
    QStringList tickets() const { return m_tickets; }
    // The last message shown when a fault was injected, per step.
    QStringList mensagensDeFalha() const { return m_mensagensFalha; }

private:
    void passo(const QString& nome);
    void tentativa(const QString& nome, const std::function<void()>& clique,
                   const std::function<bool()>& feito);
    void noDetalhe(TF_RecebimentoGadoDetalhe* d);
    void pesagem(TF_RecebimentoGadoDetalhe* d, bool bruto);
    void ticket(TF_RecebimentoGadoDetalhe* d);
    void recebimento(TF_RecebimentoGadoDetalhe* d);
    void itens(TF_RecebimentoGadoDetalheRecebimento* e);
    void notaFiscal(TF_RecebimentoGadoDetalhe* d);
    void fechaOuReabre(TF_RecebimentoGadoDetalhe* d, const QString& nome, bool fechar);
    QString chaveNFe() const;

    DadosJornada m_dados;
    test::ScriptedMessages& m_mensagens;
    std::unique_ptr<teste::Simulador> m_balanca;
    std::unique_ptr<TF_RecebimentoGado> m_quadro;
    QStringList m_tickets, m_mensagensFalha;
    bool m_parou = false;
};

} // namespace tulka::e2e
