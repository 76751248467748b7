#pragma once

#include "TF_Global_Form5.h"

class QAction;
class QMenu;
class QPushButton;
class QVBoxLayout;
class QHBoxLayout;

namespace tulka {

// A single window with a "Sair" button and context menu item (Esc), and Enter
// moving between controls.
class TF_Single_Form5 : public TF_Global_Form5
{
    Q_OBJECT
public:
    explicit TF_Single_Form5(QWidget* parent = nullptr);

    QPushButton* B_Sair = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Sair1 = nullptr;

protected:
    void retranslate() override;
    // Where descendants put their content, above the button bar.
    QVBoxLayout* contentLayout() const { return m_content; }
    QHBoxLayout* buttonBar() const { return m_buttons; }

private:
    QVBoxLayout* m_content = nullptr;
    QHBoxLayout* m_buttons = nullptr;
};

} // namespace tulka
