#pragma once

#include "TF_Global_Form5.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace tulka {

// The layout of the module's login dialogs: a picture, the prompt, "Usuário" and
// "Senha" (hidden characters), the toolbar with "&OK" and "&Cancel", and the context
// menu items Ok1 (Enter) and Cancel1 (Esc) that click them. Descendants give the
// buttons their behaviour.
class TCF_Login : public TF_Global_Form5
{
    Q_OBJECT
public:
    explicit TCF_Login(QWidget* parent = nullptr);

    QLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr; // the prompt
    QLabel* Label2 = nullptr; // "Usuário"
    QLabel* Label3 = nullptr; // "Senha"
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QPushButton* B_Ok = nullptr;
    QPushButton* B_Cancel = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Ok1 = nullptr;
    QAction* Cancel1 = nullptr;

protected:
    void retranslate() override;
};

} // namespace tulka
