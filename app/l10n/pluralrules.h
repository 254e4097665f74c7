#pragma once

#include <QStringView>
#include <QtGlobal>

#include <initializer_list>

namespace bw::l10n {

// A plural category of the Unicode CLDR rules.
enum class PluralCategory { Zero, One, Two, Few, Many, Other };

// The form of a plural message that a count takes.
enum class PluralForm {
    // The form for exactly 0 (written "zero" or "=0").
    ExactZero,
    // The form for exactly 1: written "=1", or a one form that writes the digit 1 instead of the count.
    ExactOne,
    // The forms of the language's categories.
    One,
    Two,
    Few,
    Many,
    // Every count that no other form of the message serves.
    Other,
};

// The forms a plural message gives besides Other, which every plural message has.
struct PluralForms
{
    bool exactZero = false;
    bool exactOne = false;
    bool one = false;
    bool two = false;
    bool few = false;
    bool many = false;
};

// The plural rules of one language, from ICU's CLDR data.
class PluralRules
{
public:
    // The rules of the locale's language; a locale that ICU does not know puts every count in Other.
    explicit PluralRules(QStringView localeName);

    [[nodiscard]] PluralCategory category(qint64 count) const;

    // The form that a message with the given forms shows for the count: exactly 0 and exactly 1 take
    // their own forms first, exactly 1 then takes a one form even where the language's category one
    // holds other counts or lacks 1, and otherwise the count's category decides; a category whose form
    // the message lacks falls back to Other.
    [[nodiscard]] PluralForm select(qint64 count, PluralForms available) const;

private:
    struct RuleSet;
    [[nodiscard]] static const RuleSet *ruleSetFor(QStringView localeName);

    const RuleSet *m_rules;
};

// The case of a select message that a text chooses: the case named by the text itself, else the case
// named by the part after its last "." (so "FileKind.zip" chooses "zip"), else "other". Case-sensitive.
[[nodiscard]] QStringView selectCase(QStringView argument, std::initializer_list<QStringView> cases);

} // namespace bw::l10n
