#pragma once

#include "app/models/typedrowsmodel.h"
#include "app/theme/argb.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringView>
#include <QTime>

#include <span>

namespace bw {

class AppLocalizations;

// One of the six meal types a meal plan stores ("Breakfast" ... "Snack"), or the fallback row that
// any other stored text gets.
struct MealTypeInfo
{
    // The value a meal plan stores, capitalised.
    QString storedValue;
    QString emoji;
    // The colour of the meal's block and, without a card colour of its own, of its card.
    Argb blockColor;
    QTime defaultTime;
};

// The six meal types in their canonical order, the order of the planner's pickers.
[[nodiscard]] const QList<MealTypeInfo> &mealTypes();

// The label of a stored meal type: the catalogue's label for one of the six, compared exactly and
// case-sensitively; any other text as it is stored ("dinner" shows "dinner").
[[nodiscard]] QString mealTypeLabel(const AppLocalizations &localizations, const QString &mealType);

// The emoji, block colour and default time, compared after lower-casing ("dinner" has the dinner
// colour); any other text gets 🍽️, 0xFF8A6D3B and 12:00.
[[nodiscard]] const MealTypeInfo &mealTypeInfo(const QString &mealType);

// The stored meal type a meal planned at an hour (0 to 23) gets: Breakfast to 10, Lunch 11 to 14, Snack
// 15 and 16, Dinner 17 to 20, Dessert from 21. Appetizer is never chosen by the hour.
[[nodiscard]] QString mealTypeForHour(int hour);

// A meal type as a sheet offers it: the stored value a tap hands back, its label in the catalogue's
// language, its emoji and whether it is the one chosen now (a QML value type, mealTypeChoice).
struct MealTypeChoice
{
    Q_GADGET
    Q_PROPERTY(QString value MEMBER value FINAL)
    Q_PROPERTY(QString label MEMBER label FINAL)
    Q_PROPERTY(QString emoji MEMBER emoji FINAL)
    Q_PROPERTY(bool selected MEMBER selected FINAL)

public:
    QString value;
    QString label;
    QString emoji;
    bool selected = false;

    bool operator==(const MealTypeChoice &) const = default;
};

// The meal types of the list (the six by default) as choices, labelled in the catalogue's language;
// the one equal to chosen is selected.
[[nodiscard]] QList<MealTypeChoice> mealTypeChoices(const AppLocalizations &localizations, const QString &chosen = {});
[[nodiscard]] QList<MealTypeChoice> mealTypeChoices(const AppLocalizations &localizations, std::span<const QStringView> types, const QString &chosen);

// The choices a sheet's repeater shows, made in QML from a view model's list (choices:), so that each
// delegate reads its choice as the typed required property row.
class MealTypeChoicesModel : public TypedRows<MealTypeChoice, &MealTypeChoice::value>
{
    Q_OBJECT
    Q_PROPERTY(QList<bw::MealTypeChoice> choices READ rows WRITE setRows NOTIFY rowsChanged FINAL)

public:
    using TypedRows::TypedRows;
};

} // namespace bw
