#pragma once

#include "app/data/allergens.h"
#include "app/database/daos/recipedao.h"
#include "app/ui/screens/recipe/unitconversion.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace bw {

class LocalizedUnits;

namespace recipeview {

inline constexpr QStringView headingNotes = u"__header__";

// A heading row and the rows under it up to the next heading; the rows before the first heading
// form a section without heading.
template<typename Row>
struct Section
{
    std::optional<Row> header;
    QList<Row> items;

    // Folded only under a heading; done only under a heading with items, all of them ticked.
    [[nodiscard]] bool isFolded(const QSet<QString> &folds) const
    {
        return header && folds.contains(header->id());
    }
    [[nodiscard]] bool isDone(const QSet<QString> &ticks) const
    {
        if (!header || items.isEmpty()) {
            return false;
        }
        return std::all_of(items.begin(), items.end(), [&ticks](const Row &row) { return ticks.contains(row.id()); });
    }
};

template<typename Row>
[[nodiscard]] bool isHeadingRow(const Row &row)
{
    return row.notes() == headingNotes;
}

// The rows in list order, cut at each heading. A section is kept when it has a heading or an item,
// so a heading right before another, or last, gives a section without items.
template<typename Row>
[[nodiscard]] QList<Section<Row>> groupSections(const QList<Row> &rows)
{
    QList<Section<Row>> sections;
    Section<Row> current;
    for (const Row &row : rows) {
        if (isHeadingRow(row)) {
            if (current.header || !current.items.isEmpty()) {
                sections.append(std::move(current));
            }
            current = Section<Row> { .header = row, .items = {} };
        } else {
            current.items.append(row);
        }
    }
    if (current.header || !current.items.isEmpty()) {
        sections.append(std::move(current));
    }
    return sections;
}

// One recipe's marked rows by recipe id, for as long as the program runs: the ticked ingredient lines
// and steps, or the folded section headings. The full-window and the embedded screen of a recipe
// share them. Each change publishes changed(recipeId).
class RecipeMarks final : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    [[nodiscard]] QSet<QString> marksOf(const QString &recipeId) const;
    [[nodiscard]] bool contains(const QString &recipeId, const QString &rowId) const;
    // Marks the row, or takes its mark away.
    void toggle(const QString &recipeId, const QString &rowId);
    // Marks the row; publishes only when it was not marked yet.
    void ensureMarked(const QString &recipeId, const QString &rowId);

Q_SIGNALS:
    void changed(const QString &recipeId);

private:
    QHash<QString, QSet<QString>> m_marks;
};

// What an ingredient line shows: the amount and unit scaled, converted and in the user's language,
// the name, and the food's picture character.
struct IngredientLineText
{
    QString amount;
    QString unit;
    QString name;
    QString emoji;

    friend bool operator==(const IngredientLineText &, const IngredientLineText &) = default;
};

// Scaled first (when the scale is not 1), then converted, then the unit in the catalogue's words for
// the amount read as a plain number ("1 1/2" and "½" count as 1).
[[nodiscard]] IngredientLineText ingredientLineText(const Ingredient &ingredient, double scale, UnitConversion conversion, const LocalizedUnits &units);

// The stored keys of the user's allergens found in the text, in the allergens' order.
[[nodiscard]] QStringList allergensOfLine(QStringView text, const QStringList &chosenKeys);

// The cook bar's servings stepper.
namespace cookbar {

// The first number of the servings text when it is above 0: "2-3 people" gives 2, "1.5 cups" 1.5.
[[nodiscard]] std::optional<double> base(const std::optional<QString> &servings);
// One step up (+1) or down (-1): half a factor within 0.5..8 without a base, one serving within
// 1..999 with one, rounded to four decimals. A scale already beyond the range is never moved
// against the step's direction: up keeps it, down does not raise it.
[[nodiscard]] double step(double scale, std::optional<double> base, int delta);
[[nodiscard]] bool canStepDown(double scale, std::optional<double> base);
// The scaled servings text, or the factor with "×" without servings text.
[[nodiscard]] QString label(const QString &servings, double scale);

} // namespace cookbar

// What the allergy warning shows.
enum class AllergyWarningShown { Nothing, Card, Question };

struct AllergyWarningInputs
{
    // The stored keys of the user's allergens.
    QStringList chosenKeys;
    // The allergens already turned off for the recipe, if it has an entry.
    std::optional<QList<Allergen>> dismissed;
    // The names of every ingredient row, headings included, in stored order.
    QStringList ingredientNames;
    // Closed on this screen, and whether the question is still open.
    bool closed = false;
    bool questionOpen = false;
};

struct AllergyWarning
{
    AllergyWarningShown shown = AllergyWarningShown::Nothing;
    // The matched allergens' stored keys, in the order they first appear.
    QStringList keys;

    friend bool operator==(const AllergyWarning &, const AllergyWarning &) = default;
};

// A recipe's entry among the turned-off warnings hides only the allergens it names: one chosen later
// and found in the recipe is warned about again.
[[nodiscard]] AllergyWarning allergyWarning(const AllergyWarningInputs &inputs);

} // namespace recipeview
} // namespace bw
