#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Which ingredients a step of cooking mode uses, found from the texts alone: the recipe stores no
// link between its steps and its ingredients.
namespace bw::cooking {

// One ingredient row as the matching sees it: a heading row carries its heading in the name.
struct MatchRow
{
    QString name;
    bool heading = false;
};

// The English singular of a word, lower case: "tomatoes" tomato, "berries" berry, "dishes" dish,
// "olives" olif (so a plural that drops "ves" meets its singular only through the irregular table).
[[nodiscard]] QString stem(const QString &word);

// How well the step names the ingredient: 10 for a name of several words found whole, else 3 for each
// of its significant stems among the step's (at least half of them when there are more than two),
// 0 when the step does not name it.
[[nodiscard]] int scoreIngredientForStep(const QString &ingredientName, const QString &instruction);

// The headings of the rows, each name once, in order of first appearance.
[[nodiscard]] QStringList headerSections(const QList<MatchRow> &rows);

// The positions (in rows) of the rows to show on the current step, in stored order: those the step
// names, unless they belong to another section than the step's, and those of a section that no step
// names otherwise, on the first step that names their section. Headings are never shown.
[[nodiscard]] QList<qsizetype> matchIngredients(const QList<MatchRow> &rows, const QStringList &instructions, qsizetype currentStep);

} // namespace bw::cooking
