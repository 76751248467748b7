#pragma once

#include <QToolButton>

namespace tulka {

// A flat toolbar button that never takes the focus, so clicking it leaves the
// focused field (and its pending exit check) where it is. The record editors'
// read-only mode switches off every button of this class but "Sair".
class TSpeedButton : public QToolButton
{
    Q_OBJECT
public:
    explicit TSpeedButton(QWidget* parent = nullptr);
};

} // namespace tulka
