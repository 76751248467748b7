#include "TF_LoginOrdemCompra.h"

#include "Database.h"
#include "Field.h"
#include "Guarded.h"
#include "Messages.h"
#include "ProvaLogin.h"
#include "Query.h"
#include "U_TULKA.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QValidator>

namespace tulka {

namespace {

// Turns every letter into lower case as it is typed.
class LowerCaseValidator : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        input = input.toLower();
        return Acceptable;
    }
};

struct WaitCursor
{
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

TF_LoginOrdemCompra::TF_LoginOrdemCompra(QWidget* parent) : TCF_Login(parent)
{
    setObjectName(QStringLiteral("F_LoginOrdemCompra"));
    setModal(true);
    Edit2->setValidator(new LowerCaseValidator(Edit2));
    connectGuarded(B_Ok, &QPushButton::clicked, this, [this](bool) { B_OkClick(); });
    connectGuarded(B_Cancel, &QPushButton::clicked, this, [this](bool) { B_CancelClick(); });
    retranslate();
}

void TF_LoginOrdemCompra::retranslate()
{
    TCF_Login::retranslate();
    setWindowTitle(tr("Login"));
}

void TF_LoginOrdemCompra::showEvent(QShowEvent* event)
{
    TCF_Login::showEvent(event);
    // Once, when the dialog first appears: coming back from a message box must not
    // put the session's user over a name the user typed.
    if (!event->spontaneous() && !m_activated) {
        m_activated = true;
        guarded(this, [this] { FormActivate(); });
    }
}

void TF_LoginOrdemCompra::FormActivate()
{
    Edit1->setText(UsuarioAtual());
    Edit2->setFocus();
}

void TF_LoginOrdemCompra::B_OkClick()
{
    const QString usuario = Edit1->text();
    Prova prova = Prova::Recusada;
    QString motivo;
    {
        WaitCursor wait;
        prova = ProvaLogin(Database::byName(QStringLiteral("Data_Base")), usuario, Edit2->text(), &motivo);
    }
    // The password is needed for this one attempt only (setText also drops the edit's undo history).
    Edit2->setText(QString());
    if (prova != Prova::Aceita) {
        conectou = false;
        current_user.clear();
        codigo_user = 0;
        showError(prova == Prova::Recusada ? tr("Senha e usuário não combinam !")
                                           : tr("Não foi possível conferir a senha no servidor: %1").arg(motivo));
        Edit2->setFocus();
        return;
    }
    conectou = true;
    current_user = usuario;
    codigo_user = 0;
    try {
        Query q;
        q.setSql(QStringLiteral("SELECT user_id AS id FROM all_users WHERE username = :usuario"));
        q.paramByName(QStringLiteral("usuario")).setAsString(usuario);
        q.open();
        if (!q.isEmpty())
            codigo_user = q.fieldByName(QStringLiteral("id"))->asInteger();
    } catch (...) {
        // The id is for display only; the login itself has been proven.
    }
    accept();
}

void TF_LoginOrdemCompra::B_CancelClick()
{
    Edit2->setText(QString());
    reject();
}

} // namespace tulka
