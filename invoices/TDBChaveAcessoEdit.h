#pragma once

#include "widgets/TDBEdit.h"

namespace tulka {

// The masked box of an electronic invoice's access key. A key pasted or dropped from a
// printed or e-mailed document, with whatever punctuation or spacing it carries, lands
// as its digits in the mask.
class TDBChaveAcessoEdit : public TDBEdit
{
    Q_OBJECT
public:
    explicit TDBChaveAcessoEdit(QWidget* parent = nullptr);

    // Puts the digits of the text into the box as if typed.
    void colaChave(const QString& texto);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};

} // namespace tulka
