/*
 * Maps locale names to message catalogues. A name is split into subtags, its language code is made
 * current and looked up among twelve languages; resolveLanguage() falls back to English, while
 * lookupAppLocalizations() throws, which the cache catches to store English instead. A listed
 * language may still lack a built catalogue, so listing and availability are tested separately.
 */
#include "app/l10n/applocalizations.h"
#include "app/l10n/localizationscache.h"

#include <QLocale>
#include <QStringBuilder>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

// Every language of the catalogue, in the order in which a locale's language is compared with them.
constexpr std::array<QStringView, 12> catalogueLanguages = { u"de", u"en", u"es", u"fr", u"it", u"ja", u"ko", u"nl", u"pl", u"pt", u"ru", u"zh" };

// A deprecated language code that Qt knows ("iw", "in", "ji") becomes its current one ("he", "id",
// "yi"); every other code stays as it is.
QString currentLanguageCode(QStringView code)
{
    // Only legacy codes are looked up here: "iw" gives Hebrew and so "he", while "de" gives
    // AnyLanguage and is returned unchanged.
    const QLocale::Language language = QLocale::codeToLanguage(code, QLocale::LegacyLanguageCode);
    return language == QLocale::AnyLanguage ? code.toString() : QLocale::languageToCode(language, QLocale::ISO639Part1);
}

// The language, script and region of "zh_Hant_TW" or "zh-Hant-TW", the language code made current.
QStringList subtagsOf(QStringView localeName)
{
    QStringList subtags = localeName.toString().replace(u'-', u'_').split(u'_', Qt::SkipEmptyParts);
    if (!subtags.isEmpty()) {
        subtags.first() = currentLanguageCode(subtags.first());
    }
    return subtags;
}

} // namespace

// m_what is built from m_message, so m_message must stay declared first; keeping the bytes in a
// member lets what() return a pointer that lasts as long as the exception.
UnsupportedLocaleError::UnsupportedLocaleError(const QString &localeText)
    : m_message(u"AppLocalizations.delegate failed to load unsupported locale \""_s % localeText
        % u"\". This is likely an issue with the localizations generation tool. Please report it to the issue tracker "
          u"of the localizations generation tool, with a small sample app that shows the problem and the configuration "
          u"of the generator."_s)
    , m_what(m_message.toUtf8())
{
}

const char *UnsupportedLocaleError::what() const noexcept
{
    return m_what.constData();
}

std::unique_ptr<AppLocalizations> lookupAppLocalizations(QStringView localeName)
{
    if (const std::optional<QString> language = l10n::catalogueLanguage(localeName)) {
        if (std::unique_ptr<AppLocalizations> catalogue = l10n::createCatalogue(*language)) {
            return catalogue;
        }
    }
    // Reached for an unknown language and for a listed one without a catalogue; the message shows
    // the normalised name, so "iw-IL" is reported as "he_IL".
    throw UnsupportedLocaleError(subtagsOf(localeName).join(u'_'));
}

const AppLocalizations &AppLocalizationsCache::forLanguage(const QString &language)
{
    auto known = m_catalogues.constFind(language);
    if (known == m_catalogues.constEnd()) {
        std::shared_ptr<const AppLocalizations> catalogue;
        try {
            catalogue = lookupAppLocalizations(language);
        } catch (const UnsupportedLocaleError &) {
            catalogue = lookupAppLocalizations(u"en");
        }
        // English is stored under the requested code too, so a failed lookup is not repeated. The
        // hash holds pointers, so returned references survive its growth.
        known = m_catalogues.insert(language, std::move(catalogue));
    }
    return **known;
}

QStringList supportedLocales()
{
    QStringList languages;
    for (QStringView language : catalogueLanguages) {
        if (l10n::isLanguageAvailable(language)) {
            languages.append(language.toString());
        }
    }
    return languages;
}

namespace l10n {

std::optional<QString> catalogueLanguage(QStringView localeName)
{
    const QStringList subtags = subtagsOf(localeName);
    if (subtags.isEmpty()) {
        return std::nullopt;
    }
    // The comparison is case-sensitive: "pt-BR" gives "pt", but "PT" gives nothing.
    const auto found = std::find(catalogueLanguages.begin(), catalogueLanguages.end(), subtags.first());
    return found == catalogueLanguages.end() ? std::nullopt : std::optional(found->toString());
}

bool isLanguageAvailable(QStringView languageCode)
{
    return std::find(builtLanguages.begin(), builtLanguages.end(), languageCode) != builtLanguages.end();
}

QString resolveLanguage(QStringView setting, QStringView deviceLocaleName)
{
    // A setting without a catalogue goes straight to English; the device's language is not tried
    // then.
    const std::optional<QString> language = catalogueLanguage(setting == u"system" ? deviceLocaleName : setting);
    return language && isLanguageAvailable(*language) ? *language : u"en"_s;
}

} // namespace l10n

} // namespace bw
