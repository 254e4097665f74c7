#pragma once

// The message catalogue: AppLocalizations, with one member per message key, and one final class per
// language (AppLocalizationsDe, AppLocalizationsEn, ...) are generated from app/l10n/messages_*.json.
#include "app/l10n/generated/catalogue.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <exception>
#include <memory>
#include <optional>

namespace bw {

// lookupAppLocalizations() was asked for a language that has no catalogue.
class UnsupportedLocaleError : public std::exception
{
public:
    explicit UnsupportedLocaleError(const QString &localeText);

    // Names the locale between double quotes, as in: failed to load unsupported locale "sv".
    [[nodiscard]] const QString &message() const
    {
        return m_message;
    }
    [[nodiscard]] const char *what() const noexcept override;

private:
    QString m_message;
    QByteArray m_what;
};

// The catalogue of the locale's language, such as "de", "pt_BR", "zh_Hant_TW" or "en-GB": region and
// script never choose another language, and a deprecated language code counts as its current one.
// Throws UnsupportedLocaleError when the language has no catalogue.
[[nodiscard]] std::unique_ptr<AppLocalizations> lookupAppLocalizations(QStringView localeName);

// The language codes that have a catalogue, alone without region or script, in the order de, en, es, fr,
// it, ja, ko, nl, pl, pt, ru, zh.
[[nodiscard]] QStringList supportedLocales();

namespace l10n {

// The catalogue's language of a locale, one of de, en, es, fr, it, ja, ko, nl, pl, pt, ru and zh, after a
// deprecated language code is replaced by its current one; nothing for any other language. A language
// whose messages are not yet translated is returned too: isLanguageAvailable() tells.
[[nodiscard]] std::optional<QString> catalogueLanguage(QStringView localeName);

// Whether the language has its catalogue.
[[nodiscard]] bool isLanguageAvailable(QStringView languageCode);

// The language to show for the language setting, "system" or a language code: the setting's language,
// or with "system" the device's, when it has a catalogue; English otherwise, also when the device
// reports no locale.
[[nodiscard]] QString resolveLanguage(QStringView setting, QStringView deviceLocaleName);

} // namespace l10n

} // namespace bw
