#pragma once

#include "ServerWait.h"

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;

namespace tulka {

// The notice shown while the database takes longer than a moment: the windows behind it
// keep painting, and "Cancelar" asks the server to stop the statement.
class TF_Aguarde : public QDialog, public WaitIndicator
{
    Q_OBJECT
public:
    explicit TF_Aguarde(QWidget* parent = nullptr);

    void start(std::function<void()> cancel) override;
    void setMessage(const QString& text) override;

    QLabel* L_Mensagem = nullptr;
    QPushButton* B_Cancelar = nullptr;

protected:
    void reject() override; // Esc and the close box do what "Cancelar" does

private:
    std::function<void()> m_cancel;
    bool m_outside = false; // waiting for an outside service, not the database
};

// Makes every long database wait of the module show TF_Aguarde.
void installWaitIndicator();

} // namespace tulka
