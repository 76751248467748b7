#pragma once

#include <QObject>
#include <functional>

class QWidget;

namespace tulka {

// F3 in a code box runs its search (guarded, like every handler).
class TeclaPesquisa : public QObject
{
public:
    TeclaPesquisa(QWidget* box, std::function<void()> pesquisa);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> m_pesquisa;
};

} // namespace tulka
