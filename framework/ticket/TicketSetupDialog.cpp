/*
 * Asks where a ticket goes and how many copies to print. The constructor fills an editable list,
 * and from then on each change of its text runs updateButtons, which enables the print button only
 * while that text gives a set destination. The results are read from the widgets themselves, so
 * the caller takes them after exec() and before the dialog is destroyed.
 */
#include "TicketSetupDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace tulka::ticket {

TicketSetupDialog::TicketSetupDialog(const TicketDestination& initial, const QStringList& queues,
                                     QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TicketSetupDialog"));
    setWindowTitle(tr("Configurar Impressão do Ticket"));

    cbImpressora = new QComboBox(this);
    cbImpressora->setObjectName(QStringLiteral("cbImpressora"));
    cbImpressora->setEditable(true);
    cbImpressora->setInsertPolicy(QComboBox::NoInsert);
    cbImpressora->setMinimumContentsLength(30);
    if (initial.isSet())
        cbImpressora->addItem(initial.text());
    for (const QString& q : queues) {
        // findText matches the whole text and its case by default, so a queue equal to the initial
        // destination is not listed twice.
        if (cbImpressora->findText(q) < 0)
            cbImpressora->addItem(q);
    }
    // The initial destination was added first, so it is row 0; -1 empties the field, where Qt
    // would have selected the first queue added.
    cbImpressora->setCurrentIndex(initial.isSet() ? 0 : -1);
    cbImpressora->setToolTip(tr(
        "Fila de impressão em modo raw (CUPS) ou caminho do dispositivo da impressora, como /dev/usb/lp0"));

    seCopias = new QSpinBox(this);
    seCopias->setObjectName(QStringLiteral("seCopias"));
    seCopias->setRange(1, 99);

    buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("&Imprimir"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(cbImpressora, &QComboBox::currentTextChanged, this, &TicketSetupDialog::updateButtons);

    auto* form = new QFormLayout;
    form->addRow(tr("Impressora:"), cbImpressora);
    form->addRow(tr("Cópias:"), seCopias);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // The text was set before the signal was connected, so the button's first state has to be
    // worked out here.
    updateButtons();
}

TicketDestination TicketSetupDialog::destination() const
{
    return TicketDestination::fromText(cbImpressora->currentText());
}

int TicketSetupDialog::copies() const
{
    return seCopias->value();
}

void TicketSetupDialog::updateButtons()
{
    buttons->button(QDialogButtonBox::Ok)->setEnabled(destination().isSet());
}

} // namespace tulka::ticket
