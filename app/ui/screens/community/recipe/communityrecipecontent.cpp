/*
 * Turns a community recipe into the texts, counts and row maps its page displays. Ingredients and
 * steps mark section headings through a special value in their notes, and isHeading() is the one
 * test for it, used by the counts, the numbering and both row builders. Facts are first built as
 * typed items and then converted to maps by statRows(). Nothing is kept between calls.
 */
#include "app/ui/screens/community/recipe/communityrecipecontent.h"

#include "app/data/ingredientimages.h"
#include "app/l10n/applocalizations.h"

#include <QVariantMap>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace bw::communityrecipe {

namespace {

QString minutes(int value)
{
    return QString::number(value) + u'm';
}

QString textOf(const std::optional<QString> &text)
{
    return text.value_or(QString());
}

} // namespace

bool isHeading(const std::optional<QString> &notes)
{
    // An exact match: missing notes, or the marker with other text around it, make an ordinary
    // line.
    return notes && *notes == u"__header__"_s;
}

int ingredientCount(const community::CommunityRecipe &recipe)
{
    return int(std::count_if(
        recipe.ingredients.cbegin(), recipe.ingredients.cend(), [](const community::CommunityIngredient &line) { return !isHeading(line.notes); }));
}

int stepCount(const community::CommunityRecipe &recipe)
{
    return int(std::count_if(recipe.steps.cbegin(), recipe.steps.cend(), [](const community::CommunityStep &step) { return !isHeading(step.notes); }));
}

QList<int> stepNumbers(const QList<community::CommunityStep> &steps)
{
    QList<int> numbers;
    numbers.reserve(steps.size());
    int next = 0;
    for (const community::CommunityStep &step : steps) {
        // A heading does not restart the count: heading, step, step, heading, step gives 0, 1, 2,
        // 0, 3.
        numbers.append(isHeading(step.notes) ? 0 : ++next);
    }
    return numbers;
}

QList<StatItem> statItems(const community::CommunityRecipe &recipe, const AppLocalizations &texts)
{
    QList<StatItem> items;
    // Tests whether a value is present, not whether it is above zero, so a stored 0 appears as
    // "0m".
    if (recipe.prepTimeMinutes) {
        items.append({ u"timer"_s, texts.communityStatPrep(), minutes(*recipe.prepTimeMinutes) });
    }
    if (recipe.cookTimeMinutes) {
        items.append({ u"local_fire_department"_s, texts.communityStatCook(), minutes(*recipe.cookTimeMinutes) });
    }
    // With only one of the two times, a total would just repeat it. Preparation 10 and cooking 25
    // give "35m"; 90 minutes stay "90m", not hours.
    if (recipe.prepTimeMinutes && recipe.cookTimeMinutes) {
        items.append({ u"schedule"_s, texts.communityStatTotal(), minutes(*recipe.prepTimeMinutes + *recipe.cookTimeMinutes) });
    }
    if (recipe.servings && !recipe.servings->isEmpty()) {
        items.append({ u"people"_s, texts.communityStatServings(), *recipe.servings });
    }
    return items;
}

QString amountText(const community::CommunityIngredient &ingredient)
{
    QStringList parts;
    for (const std::optional<QString> &part : { ingredient.amount, ingredient.unit }) {
        // "2" with an empty unit gives "2", without a trailing space; when both are empty the
        // result is an empty text.
        if (part && !part->isEmpty()) {
            parts.append(*part);
        }
    }
    return parts.join(u' ');
}

bool sideBySide(double windowWidth, const community::CommunityRecipe &recipe)
{
    // A width of exactly 900 already qualifies. A recipe with only one of the lists never splits,
    // as one column would stand empty.
    return windowWidth >= sideBySideWidth && !recipe.ingredients.isEmpty() && !recipe.steps.isEmpty();
}

QVariantList ingredientRows(const community::CommunityRecipe &recipe)
{
    QVariantList rows;
    rows.reserve(recipe.ingredients.size());
    for (const community::CommunityIngredient &line : recipe.ingredients) {
        const bool heading = isHeading(line.notes);
        // Only a view into the line's own unit text; it stays valid because the recipe outlives
        // the loop.
        const std::optional<QStringView> unit = line.unit ? std::optional<QStringView>(*line.unit) : std::nullopt;
        // Every row carries the same keys, headings included, with the unused ones empty. A
        // heading's notes must be blanked, or the marker itself would appear on the page.
        rows.append(QVariantMap { { u"heading"_s, heading },
            { u"text"_s, line.name },
            { u"emoji"_s, heading ? QString() : IngredientImages::getEmoji(line.name, std::nullopt, unit) },
            { u"amount"_s, heading ? QString() : amountText(line) },
            { u"name"_s, line.name },
            { u"notes"_s, heading ? QString() : textOf(line.notes) } });
    }
    return rows;
}

QVariantList stepRows(const community::CommunityRecipe &recipe, const AppLocalizations &texts)
{
    // Runs parallel to the steps, one number for each, so the same index serves both lists.
    const QList<int> numbers = stepNumbers(recipe.steps);
    QVariantList rows;
    rows.reserve(recipe.steps.size());
    for (qsizetype index = 0; index < recipe.steps.size(); ++index) {
        const community::CommunityStep &step = recipe.steps.at(index);
        // Ordinary steps are numbered from 1, so 0 can only mean a heading.
        const bool heading = numbers.at(index) == 0;
        // A duration is shown whenever one is stored, 0 included, but not on a heading.
        rows.append(QVariantMap { { u"heading"_s, heading },
            { u"text"_s, step.instruction },
            { u"number"_s, numbers.at(index) },
            { u"duration"_s, !heading && step.durationMinutes ? texts.communityStepDuration(*step.durationMinutes) : QString() },
            { u"imagePath"_s, heading ? QString() : textOf(step.imagePath) } });
    }
    return rows;
}

QVariantList statRows(const QList<StatItem> &items)
{
    QVariantList rows;
    rows.reserve(items.size());
    for (const StatItem &item : items) {
        // These key names are what the page's QML looks up, so renaming one here means renaming it
        // there.
        rows.append(QVariantMap { { u"icon"_s, item.icon }, { u"label"_s, item.label }, { u"value"_s, item.value } });
    }
    return rows;
}

} // namespace bw::communityrecipe
