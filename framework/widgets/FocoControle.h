#pragma once

class QWidget;

namespace tulka {

// Gives the focus to a control wherever it is in its window: the tabs (and stacked pages)
// that hold it come forward first, so a refusal about a box on another tab shows that box.
// Nothing when the control cannot take the focus (hidden by its window, disabled).
void focaControle(QWidget* control);

// Whether Tab and Enter pass over the widget: a box that shows a value the user cannot type
// into (read-only line edits, memos and number boxes).
bool passaPorCima(const QWidget* widget);

} // namespace tulka
