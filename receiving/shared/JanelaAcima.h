#pragma once

#include <QPointer>
#include <QWidget>

namespace tulka {

// A window above this one, known only as what it offers (OrdemAberta, RecebimentoAberto),
// held by a window that may outlive it: null once its window is gone.
template <class Oferta> class JanelaAcima
{
public:
    JanelaAcima(Oferta* oferta, QWidget* janela) : m_oferta(oferta), m_janela(janela) {}
    Oferta* get() const { return m_janela ? m_oferta : nullptr; }
    Oferta* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    Oferta* m_oferta;
    QPointer<QWidget> m_janela;
};

} // namespace tulka
