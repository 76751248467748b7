#pragma once

#include "TF_Single_Form5.h"

class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

namespace tulka {

// The base of the consultation windows: a single window with the standard toolbar
// above its content ("&Localiza", "&Filtro", "&Imprime"). The buttons only say they
// were clicked; a descendant wires the ones it uses and hides the others, and may add
// its own buttons to the toolbar.
class TF_Consult_Form5 : public TF_Single_Form5
{
    Q_OBJECT
public:
    explicit TF_Consult_Form5(QWidget* parent = nullptr);

    QPushButton* B_Localiza = nullptr;
    QPushButton* B_Filtro = nullptr;
    QPushButton* B_Print = nullptr;

    // Hides every standard toolbar button, "Sair" included.
    void EscondeBotoesPadrao();

protected:
    void retranslate() override;
    QHBoxLayout* toolbarLayout() const { return m_toolbar; }
    // A toolbar button (reached with Tab, never the default button), placed at `index`
    // of the toolbar, at its end for -1 (before the stretch).
    QPushButton* addToolbarButton(const char* objectName, int index = -1);
    // Where descendants put their content, under the toolbar.
    QVBoxLayout* consultLayout() const { return m_body; }

private:
    QHBoxLayout* m_toolbar = nullptr;
    QVBoxLayout* m_body = nullptr;
};

} // namespace tulka
