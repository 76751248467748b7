#pragma once

#include "TF_Global_Form5.h"

#include <QString>
#include <exception>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace tulka {

// The one error dialog of the module. Every exception a window handler lets through
// ends in Translate: the database turns the raw text into the user's wording, the
// dialog shows it and keeps the raw text for support. A refused on-line accounting
// posting ("CTB_ONLINE" in the text) shows the list of accounting inconsistencies
// instead of this dialog.
class TF_Erro : public TF_Global_Form5
{
    Q_OBJECT
public:
    explicit TF_Erro(QWidget* parent = nullptr);

    QPlainTextEdit* Memo1 = nullptr;
    QString sMensagemTecnica;
    QPushButton* SpeedButton1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Copiarinformaestcnicas1 = nullptr;
    QAction* Fechar1 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Image2 = nullptr;

    // The application's exception handler (see installErrorTranslator). Returns when
    // the user closed the dialog. Throws only when the accounting path itself fails.
    void Translate(QObject* sender, std::exception_ptr error);

    // The five-line block "Copiar informações técnicas" puts on the clipboard.
    QString technicalBlock() const;

public Q_SLOTS:
    void SpeedButton1Click();
    void Copiarinformaestcnicas1Click();

protected:
    void retranslate() override;

private:
    void showMessage(const QString& rawMessage, const QString& wording = {});
    // The server's wording of a raw message; the raw message itself when it cannot be had.
    static QString serverWording(const QString& rawMessage);
    static void processAccountingInconsistencies();
    static void runAccountingStatement(const QStringList& statements);

    bool m_showing = false;
};

// The module's error dialog (nullptr before the module's load and after its release).
extern TF_Erro* F_Erro;

// The module's load: creates F_Erro once.
void createErrorDialog();
// DBSync: makes F_Erro's Translate the application's exception handler.
void installErrorTranslator();
// LibExit: uninstalls the handler, clears F_Erro and frees the dialog.
void releaseErrorDialog();

} // namespace tulka
