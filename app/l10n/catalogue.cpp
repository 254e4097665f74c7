/*
 * Holds the texts of one language and swaps them on request. Language codes pass through
 * textsOf(), which replaces an unavailable language by English before the lookup, so that the
 * lookup does not throw for it. A separate pointer, not owning, names the program's instance.
 */
#include "app/l10n/catalogue.h"

#include "app/l10n/applocalizations.h"

#include <QLocale>

namespace bw {

namespace {

Catalogue *theProgramCatalogue = nullptr;

std::unique_ptr<AppLocalizations> textsOf(const QString &language)
{
    const std::optional<QString> known = l10n::catalogueLanguage(language);
    return lookupAppLocalizations(known && l10n::isLanguageAvailable(*known) ? QStringView(*known) : QStringView(u"en"));
}

} // namespace

Catalogue::Catalogue(const QString &language, QObject *parent) : QObject(parent), m_texts(textsOf(language))
{
}

Catalogue::Catalogue(std::unique_ptr<AppLocalizations> texts, QObject *parent) : QObject(parent), m_texts(std::move(texts))
{
}

Catalogue::~Catalogue()
{
    // Destroying some other catalogue must leave the program's pointer in place.
    if (theProgramCatalogue == this) {
        theProgramCatalogue = nullptr;
    }
}

const AppLocalizations &Catalogue::texts() const
{
    return *m_texts;
}

QString Catalogue::language() const
{
    return m_texts->localeName();
}

void Catalogue::setLanguage(const QString &language)
{
    std::unique_ptr<AppLocalizations> next = textsOf(language);
    if (next->localeName() == m_texts->localeName()) {
        return;
    }
    // The swap destroys the old texts, so references from texts() end here; it precedes the signal
    // so that receivers read the new language.
    m_texts = std::move(next);
    Q_EMIT languageChanged();
}

void Catalogue::followSetting(const QString &setting)
{
    setLanguage(l10n::resolveLanguage(setting, QLocale::system().name()));
}

Catalogue *Catalogue::program()
{
    return theProgramCatalogue;
}

const AppLocalizations &Catalogue::unconnected()
{
    static const std::unique_ptr<AppLocalizations> english = lookupAppLocalizations(u"en");
    return *english;
}

void Catalogue::setProgram(Catalogue *catalogue)
{
    theProgramCatalogue = catalogue;
}

} // namespace bw
