#pragma once

#include <QString>

namespace bw {

// The message catalogue of one language: one method per message. Screens and the text rules read
// messages only through this interface, so each language is one implementation of it.
class AppLocalizations
{
public:
    virtual ~AppLocalizations() = default;

    // A short length of time: the count and the language's abbreviated unit.
    [[nodiscard]] virtual QString durationSeconds(int seconds) const = 0;
    [[nodiscard]] virtual QString durationMinutes(int minutes) const = 0;
    // Plural-aware: the unit's form follows the count's plural category in the language.
    [[nodiscard]] virtual QString durationHours(int hours) const = 0;
    // Hours with the remaining minutes (1 to 59).
    [[nodiscard]] virtual QString durationHoursMinutes(int hours, int minutes) const = 0;
};

// English ("en").
class AppLocalizationsEn final : public AppLocalizations
{
public:
    [[nodiscard]] QString durationSeconds(int seconds) const override;
    [[nodiscard]] QString durationMinutes(int minutes) const override;
    [[nodiscard]] QString durationHours(int hours) const override;
    [[nodiscard]] QString durationHoursMinutes(int hours, int minutes) const override;
};

} // namespace bw
