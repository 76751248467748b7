#pragma once

class QWidget;

namespace tulka {

class OrdemAberta;
class Query;

// What the item windows take from the receipt editor that opens them: its item and employee
// lists, the receipt on show, its order's key, whether it is closed, and the order above it.
// The editor is one; the item windows know it only as this.
class RecebimentoAberto
{
public:
    virtual ~RecebimentoAberto() = default;

    // The window the receipt is edited in: the parent of the item windows.
    virtual QWidget* janelaRecebimento() = 0;
    // The receipt's items (the item windows edit its current row) and the employees who weigh.
    virtual Query* itens() const = 0;
    virtual Query* funcionarios() const = 0;
    // The order's receipt list, on the receipt on show.
    virtual Query* Q_Recebimento() const = 0;
    virtual double idOrdemDoRecebimento() const = 0;
    // The receipt on show has been closed: nothing of it is stored.
    virtual bool recebimentoFechado() const = 0;
    // The order the receipt is of (none once its window is gone).
    virtual OrdemAberta* ordemDoRecebimento() const = 0;
};

} // namespace tulka
