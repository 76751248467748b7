#pragma once

#include <QVariant>

class QWidget;

namespace tulka {

class Query;

// What the two receipt item windows (pens by hand, weighing by pen) do alike on the receipt
// editor's item list and on the item's pen rows.
namespace itemrecebimento {

// Leaving the species code: its description, or the refusal of an unknown or inactive
// species (told, description cleared, the exit refused). A code of 0 clears the description.
void saiEspecie(Query& item);
// Leaving the breed code: its description (empty for an unknown code).
void saiRaca(Query& item);
// The word-search lookups of the active species (the code is the second column) and of the
// breeds; a Null when nothing was chosen.
QVariant pesquisaEspecie(QWidget* pai);
QVariant pesquisaRaca(QWidget* pai);

// The species and breed search buttons: the focus goes to the code box, and a chosen code
// goes into the item and is checked as when the box is left.
void escolheEspecie(QWidget* pai, QWidget* codigo, Query& item);
void escolheRaca(QWidget* pai, QWidget* codigo, Query& item);

// Stores a posted pen row at once with its slaughter lot's situation, in one transaction.
void gravaCurral(Query& curral);
// Stores a posted or deleted row at once; a failure gives the change back and is passed on.
void gravaAlteracao(Query& query);

} // namespace itemrecebimento
} // namespace tulka
