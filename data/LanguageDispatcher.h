#pragma once

#include <QObject>
#include <QStringList>
#include <memory>

class QTranslator;

namespace tulka {

// The one language switch every window follows: 1 Portuguese (the texts as
// written), 2 Spanish, 3 English. Qt's own texts (standard buttons, print dialog)
// come in the same language from the system's Qt translations. Installing a translator makes Qt send every
// open window a LanguageChange, and each re-reads its captions and hints.
class LanguageDispatcher : public QObject
{
    Q_OBJECT
public:
    explicit LanguageDispatcher(QObject* parent = nullptr);
    ~LanguageDispatcher() override;

    static QStringList languageNames()
    {
        return {QStringLiteral("Portuguese"), QStringLiteral("Spanish"), QStringLiteral("English")};
    }
    int activeLanguage() const { return m_active; }
    // Any value outside 1..3 selects 1.
    void setActiveLanguage(int language);

Q_SIGNALS:
    void languageChanged(int language);

private:
    int m_active = 1;
    bool m_applied = false; // the translators of m_active are installed
    std::unique_ptr<QTranslator> m_translator, m_qtTranslator;
};

} // namespace tulka
