#pragma once

class QWidget;

namespace tulka {

// Switches every control inside the container between editable and read-only, as a
// whole panel or window does when its record may not be changed:
// - single-line edits (QLineEdit and its subclasses, data-aware ones included) become
//   read-only or editable and stay enabled, painted in the button-face colour when
//   read-only and in the window (base) colour when editable;
// - other edits (memos, spin boxes and numeric edits, date edits), buttons of every kind
//   (push, tool, radio, check), combo boxes and grids are enabled or disabled;
// - anything else is left as it is, but its children are visited first.
// A control covered by a rule is handled as a whole: the inner parts Qt builds it from
// (a spin box's line edit, a grid's headers) are not touched. Separate windows owned
// by the container are not visited.
void HabilitaControles(QWidget* container, bool enable);

} // namespace tulka
