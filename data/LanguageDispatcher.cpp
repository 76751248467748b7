/*
 * Switches the interface language by swapping two translators, one for the module's texts and one
 * for Qt's. A change removes and frees the old pair, installs the new one, and only then records
 * the language and emits the signal, so receivers read the new state.
 */
#include "LanguageDispatcher.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace tulka {

LanguageDispatcher::LanguageDispatcher(QObject* parent) : QObject(parent) {}

LanguageDispatcher::~LanguageDispatcher()
{
    // With no application left there is nothing to remove from, and the members simply free the
    // translators.
    if (!QCoreApplication::instance())
        return;
    for (const auto& t : {m_translator.get(), m_qtTranslator.get()})
        if (t)
            QCoreApplication::removeTranslator(t);
}

namespace {
// Qt's own texts (standard buttons, print dialog, preview) from the system's Qt translations.
std::unique_ptr<QTranslator> qtTranslatorFor(int language)
{
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    const QStringList names = language == 1
                                  ? QStringList{QStringLiteral("qtbase_pt_BR"), QStringLiteral("qtbase_pt")}
                              : language == 2 ? QStringList{QStringLiteral("qtbase_es")}
                                              : QStringList{};
    // The first file that loads wins. English has no names here, so it yields null and Qt's
    // built-in English texts remain.
    for (const QString& name : names) {
        auto t = std::make_unique<QTranslator>();
        if (t->load(name, folder))
            return t;
    }
    return nullptr;
}
} // namespace

void LanguageDispatcher::setActiveLanguage(int language)
{
    if (language < 1 || language > 3)
        language = 1;
    // m_active starts at 1, so without m_applied a first call with 1 would return before
    // installing Qt's Portuguese texts.
    if (language == m_active && m_applied)
        return;
    for (auto* slot : {&m_translator, &m_qtTranslator})
        if (*slot) {
            QCoreApplication::removeTranslator(slot->get());
            slot->reset();
        }
    // Qt's first, so that the module's own texts win where both translate the same words.
    if ((m_qtTranslator = qtTranslatorFor(language)))
        QCoreApplication::installTranslator(m_qtTranslator.get());
    if (language != 1) {
        auto t = std::make_unique<QTranslator>();
        const QString file =
            language == 2 ? QStringLiteral(":/i18n/tulka_es.qm") : QStringLiteral(":/i18n/tulka_en.qm");
        // If loading fails, the module's texts stay as written, but the language still counts as
        // switched.
        if (t->load(file)) {
            QCoreApplication::installTranslator(t.get());
            m_translator = std::move(t);
        }
    }
    m_active = language;
    m_applied = true;
    Q_EMIT languageChanged(language);
}

} // namespace tulka
