/*
 * Looks up how a stored meal type is shown and which one an hour suggests. Two static tables are
 * joined by the stored text: mealTypes gives emoji, colour and time, labels gives the catalogue
 * method for the name. mealTypeChoices walks a list of types and fills each choice from both. Text
 * found in neither table still gets an answer: itself as the label and the fallback row as the
 * info.
 */
#include "app/models/mealtypes.h"

#include "app/l10n/applocalizations.h"

#include <array>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

using Label = QString (AppLocalizations::*)() const;

struct MealTypeLabel
{
    QStringView storedValue;
    Label label;
};

// Holds member pointers, not texts, so a label is read from the catalogue passed to each call and
// follows its language.
const std::array<MealTypeLabel, 6> &labels()
{
    static const std::array<MealTypeLabel, 6> table { {
        { u"Breakfast", &AppLocalizations::mealTypeBreakfast },
        { u"Lunch", &AppLocalizations::mealTypeLunch },
        { u"Dinner", &AppLocalizations::mealTypeDinner },
        { u"Appetizer", &AppLocalizations::mealTypeAppetizer },
        { u"Dessert", &AppLocalizations::mealTypeDessert },
        { u"Snack", &AppLocalizations::mealTypeSnack },
    } };
    return table;
}

const MealTypeInfo &fallbackMealType()
{
    static const MealTypeInfo fallback { QString(), u"\U0001F37D\uFE0F"_s, 0xFF8A6D3B, QTime(12, 0) };
    return fallback;
}

} // namespace

const QList<MealTypeInfo> &mealTypes()
{
    // The spelling must equal that in labels(), or mealTypeLabel returns the stored text
    // untranslated.
    static const QList<MealTypeInfo> table {
        { u"Breakfast"_s, u"\U0001F305"_s, 0xFFC98A12, QTime(8, 0) },
        { u"Lunch"_s, u"\u2600\uFE0F"_s, 0xFF12938C, QTime(12, 0) },
        { u"Dinner"_s, u"\U0001F319"_s, 0xFFB8532C, QTime(18, 0) },
        { u"Appetizer"_s, u"\U0001F957"_s, 0xFF4C8A3F, QTime(17, 0) },
        { u"Dessert"_s, u"\U0001F370"_s, 0xFFB0477E, QTime(19, 30) },
        { u"Snack"_s, u"\U0001F36A"_s, 0xFF2F6FB0, QTime(15, 0) },
    };
    return table;
}

QString mealTypeLabel(const AppLocalizations &localizations, const QString &mealType)
{
    for (const MealTypeLabel &entry : labels()) {
        if (mealType == entry.storedValue) {
            return (localizations.*entry.label)();
        }
    }
    return mealType;
}

const MealTypeInfo &mealTypeInfo(const QString &mealType)
{
    const QString lowerCased = mealType.toLower();
    for (const MealTypeInfo &info : mealTypes()) {
        if (info.storedValue.toLower() == lowerCased) {
            return info;
        }
    }
    return fallbackMealType();
}

// Each test relies on the ones before it: 15 fails 10 and 14, passes 16 and gives Snack. A
// negative hour gives Breakfast, one above 23 Dessert.
QString mealTypeForHour(int hour)
{
    using namespace Qt::StringLiterals;
    if (hour <= 10) {
        return u"Breakfast"_s;
    }
    if (hour <= 14) {
        return u"Lunch"_s;
    }
    if (hour <= 16) {
        return u"Snack"_s;
    }
    if (hour <= 20) {
        return u"Dinner"_s;
    }
    return u"Dessert"_s;
}

QList<MealTypeChoice> mealTypeChoices(const AppLocalizations &localizations, const QString &chosen)
{
    QList<MealTypeChoice> choices;
    for (const MealTypeInfo &type : mealTypes()) {
        // The comparison is exact, so "dinner" as chosen selects nothing.
        choices.append({ .value = type.storedValue,
            .label = mealTypeLabel(localizations, type.storedValue),
            .emoji = type.emoji,
            .selected = type.storedValue == chosen });
    }
    return choices;
}

QList<MealTypeChoice> mealTypeChoices(const AppLocalizations &localizations, std::span<const QStringView> types, const QString &chosen)
{
    QList<MealTypeChoice> choices;
    for (const QStringView type : types) {
        const QString value = type.toString();
        // An unknown type stays in the list, labelled with its own text and carrying the fallback
        // emoji.
        choices.append({ .value = value, .label = mealTypeLabel(localizations, value), .emoji = mealTypeInfo(value).emoji, .selected = value == chosen });
    }
    return choices;
}

} // namespace bw

#include "moc_mealtypes.cpp"
