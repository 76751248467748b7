#pragma once

#include <QDialog>

namespace tulka {

// The root of the module's windows: follows the language dispatcher (every
// window re-reads its texts when the language changes), lets Tab and Enter pass over
// boxes the user cannot type into, and keeps itself within the screen.
class TF_Global_Form5 : public QDialog
{
    Q_OBJECT
public:
    explicit TF_Global_Form5(QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void showEvent(QShowEvent* event) override;
    // Sets every caption and hint in the current language; called once the window is built and on each
    // change.
    virtual void retranslate() {}
};

} // namespace tulka
