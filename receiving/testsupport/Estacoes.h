#pragma once

// Two workstations of one plant in a test: each desk has its own session (an Estacao), its own
// order detail and its own receipt editor, and a test switches between them as the clerks do.
#include "Estacao.h"
#include "ModalWindows.h"
#include "Query.h"
#include "TF_RecebimentoGadoDetalhe.h"
#include "TF_RecebimentoGadoDetalheRecebimento.h"
#include "TestDatabase.h"
#include "Typing.h"
#include "widgets/TSpeedButton.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <libpq-fe.h>
#include <memory>

namespace tulka::test {

// One desk: its session and the windows it has open.
struct Mesa
{
    std::unique_ptr<Estacao> estacao;
    std::unique_ptr<Query> ordens;
    std::unique_ptr<TF_RecebimentoGadoDetalhe> detalhe;
    std::unique_ptr<TF_RecebimentoGadoDetalheRecebimento> editor;

    explicit Mesa(const TestDatabase& tdb) : estacao(std::make_unique<Estacao>(tdb)) {}
    ~Mesa()
    {
        estacao->ativa();
        editor.reset(); // a child of the detail: goes first
        detalhe.reset();
        ordens.reset();
    }

    void ativa() { estacao->ativa(); }

    // The order's receiving detail, shown on the order as the board hands it over.
    TF_RecebimentoGadoDetalhe& abreDetalhe(double ordem)
    {
        ativa();
        editor.reset();
        detalhe.reset();
        ordens = std::make_unique<Query>();
        ordens->setSql(
            QStringList{"SELECT C.id_ordem_compra_gado \"Número Ordem Compra\", 92 \"Distância Total\",",
                        "       C.situacao \"Descrição Situação\", C.data_fechamento \"Data Fechamento\"",
                        "  FROM tulka_pec.ordem_compra_gado C WHERE C.id_ordem_compra_gado = :ID"});
        ordens->paramByName("ID").setValue(ordem);
        ordens->open();
        detalhe = std::make_unique<TF_RecebimentoGadoDetalhe>();
        detalhe->setOrdem(ordens.get(), 1);
        detalhe->show();
        [&] {
            QVERIFY(QTest::qWaitForWindowExposed(detalhe.get()));
        }();
        return *detalhe;
    }

    // The receipt editor on a receipt of the detail, shown as its operations show it but without
    // their modal loop; editar false leaves the receipt as the list holds it.
    TF_RecebimentoGadoDetalheRecebimento& abreRecebimento(double ordem, double recebimento,
                                                          bool editar = true)
    {
        abreDetalhe(ordem);
        editor = std::make_unique<TF_RecebimentoGadoDetalheRecebimento>(detalhe.get());
        [&] {
            QVERIFY(detalhe->Q_Recebimento->locate("Número Recebimento", recebimento));
        }();
        if (editar)
            detalhe->Q_Recebimento->edit();
        editor->show();
        [&] {
            QVERIFY(QTest::qWaitForWindowActive(editor.get()));
        }();
        return *editor;
    }

    // Closes (or reopens) the order's receipts with the detail's button, answering Yes.
    void fechaOuReabre()
    {
        ativa();
        QTest::mouseClick(detalhe->B_FecharRecebimento, Qt::LeftButton);
    }

    // Runs a statement on this desk's session, outside the module.
    void executa(const char* sql) const
    {
        PGresult* r = PQexec(estacao->handle(), sql);
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
        const QString erro = QString::fromUtf8(PQresultErrorMessage(r));
        PQclear(r);
        QVERIFY2(ok, qPrintable(erro));
    }
};

inline void clicaAba(QTabWidget* tabs, QWidget* page)
{
    QTabBar* bar = tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tabs->indexOf(page)).center());
}

// Runs `action`; each modal window that opens meanwhile, nested ones too, is handed once to
// `onShown`, then closed if still open (see ModalWatcher: a window left up past the deadline
// fails the test and is closed). The windows that were shown, by name.
inline QStringList comJanelas(const std::function<void()>& action,
                              const std::function<void(QWidget*)>& onShown)
{
    QStringList vistas;
    ModalWatcher::Options options;
    options.what = QStringLiteral("a desk's window");
    options.nested = true;
    ModalWatcher janelas(
        [&](QWidget* w) {
            vistas << w->objectName();
            onShown(w);
        },
        options);
    action();
    return vistas;
}

} // namespace tulka::test
