/*
 * Supplies the notice for long waits and registers the factory that makes it. The factory hands
 * over ownership; start then stores the cancel callback and shows the window. Cancelling ends in
 * reject, which passes the request on and leaves the dialog open.
 */
#include "TF_Aguarde.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tulka {

TF_Aguarde::TF_Aguarde(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_Aguarde"));
    setWindowTitle(tr("Aguarde"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(this);
    L_Mensagem = new QLabel(tr("Aguardando a resposta do banco de dados..."), this);
    L_Mensagem->setObjectName(QStringLiteral("L_Mensagem"));
    L_Mensagem->setTextFormat(Qt::PlainText);
    layout->addWidget(L_Mensagem);
    B_Cancelar = new QPushButton(tr("Cancelar"), this);
    B_Cancelar->setObjectName(QStringLiteral("B_Cancelar"));
    B_Cancelar->setCursor(Qt::ArrowCursor);
    layout->addWidget(B_Cancelar, 0, Qt::AlignHCenter);
    connect(B_Cancelar, &QPushButton::clicked, this, &TF_Aguarde::reject);
}

void TF_Aguarde::start(std::function<void()> cancel)
{
    m_cancel = std::move(cancel);
    show();
    raise();
    activateWindow();
}

void TF_Aguarde::setMessage(const QString& text)
{
    m_outside = true;
    L_Mensagem->setText(text);
    adjustSize();
}

void TF_Aguarde::reject()
{
    // The dialog stays until the server has answered the cancel: the wait removes it.
    B_Cancelar->setEnabled(false);
    L_Mensagem->setText(m_outside ? tr("Cancelando...") : tr("Cancelando a operação no banco de dados..."));
    // The callback is empty until start has run, and calling an empty std::function would throw.
    if (m_cancel)
        m_cancel();
}

void installWaitIndicator()
{
    setWaitIndicatorFactory([]() -> std::unique_ptr<WaitIndicator> {
        // Without a parent: the window that started the wait may go while it runs.
        auto notice = std::make_unique<TF_Aguarde>();
        // The size must be settled before centring. Over a window centred at (500, 400), a 300 by
        // 100 notice has its own centre at (149, 49) and goes to (351, 351). Without an active
        // window the position is left to the system.
        if (const QWidget* over = QApplication::activeWindow()) {
            notice->adjustSize();
            notice->move(over->frameGeometry().center() - notice->rect().center());
        }
        return notice;
    });
}

} // namespace tulka
