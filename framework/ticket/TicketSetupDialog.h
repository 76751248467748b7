#pragma once

#include "TicketDestination.h"

#include <QDialog>

class QComboBox;
class QDialogButtonBox;
class QSpinBox;

namespace tulka::ticket {

// The ticket printer's set-up before printing: which printer (a raw CUPS queue of this
// computer or a device/file path) and how many copies. Cancel prints nothing.
class TicketSetupDialog : public QDialog
{
    Q_OBJECT
public:
    // `queues` are offered in the list besides the initial destination.
    TicketSetupDialog(const TicketDestination& initial, const QStringList& queues, QWidget* parent = nullptr);

    TicketDestination destination() const;
    int copies() const;

    QComboBox* cbImpressora = nullptr;
    QSpinBox* seCopias = nullptr;
    QDialogButtonBox* buttons = nullptr;

private:
    void updateButtons();
};

} // namespace tulka::ticket
