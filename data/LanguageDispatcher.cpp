#include "LanguageDispatcher.h"

#include <QCoreApplication>
#include <QTranslator>

namespace tulka {

LanguageDispatcher::LanguageDispatcher(QObject* parent) : QObject(parent) {}

LanguageDispatcher::~LanguageDispatcher()
{
    if (m_translator && QCoreApplication::instance())
        QCoreApplication::removeTranslator(m_translator.get());
}

void LanguageDispatcher::setActiveLanguage(int language)
{
    if (language < 1 || language > 3)
        language = 1;
    if (language == m_active && (language == 1 || m_translator))
        return;
    if (m_translator) {
        QCoreApplication::removeTranslator(m_translator.get());
        m_translator.reset();
    }
    if (language != 1) {
        auto t = std::make_unique<QTranslator>();
        const QString file = language == 2 ? QStringLiteral(":/i18n/tulka_es.qm") : QStringLiteral(":/i18n/tulka_en.qm");
        if (t->load(file)) {
            QCoreApplication::installTranslator(t.get());
            m_translator = std::move(t);
        }
    }
    m_active = language;
    Q_EMIT languageChanged(language);
}

} // namespace tulka
