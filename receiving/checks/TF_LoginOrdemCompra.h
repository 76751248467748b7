#pragma once

#include "TCF_Login.h"

namespace tulka {

// Confirms who is at the keyboard before the documentation check is stored: the
// typed user and password must open a connection of their own to the module's
// database (closed again at once). The caller shows it modally and reads `conectou`.
// The typed password is cleared after every attempt and kept nowhere.
class TF_LoginOrdemCompra : public TCF_Login
{
    Q_OBJECT
public:
    explicit TF_LoginOrdemCompra(QWidget* parent = nullptr);

    // True after a successful login; false after a failed attempt, on cancel and before any attempt.
    bool conectou = false;
    // The user that connected; empty after a failed attempt.
    QString current_user;
    // The database's numeric id of that user (0 when it cannot be found).
    int codigo_user = 0;

    void B_OkClick();
    void B_CancelClick();

protected:
    void retranslate() override;
    void showEvent(QShowEvent* event) override;

private:
    void FormActivate();
    bool m_activated = false;
};

} // namespace tulka
