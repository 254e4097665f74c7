/*
 * Turns recipe records and the language catalogue into the rows and texts the two previews draw,
 * keeping nothing between calls. The heading test in isHeadingNote steers both the step count and
 * the dialog's excerpt, which writes its other rows through formatIngredient. The sheet's faded
 * rows go through ingredientAmount instead, so that the amount stays apart from the name. A value
 * that is absent gives no entry in the facts or the meta line, rather than an entry with an empty
 * text.
 */
#include "app/ui/widgets/community/communitypreviewrules.h"

#include "app/l10n/applocalizations.h"
#include "app/ui/widgets/recipecards/recipecardtexts.h"
#include "app/utils/text/durations.h"
#include "app/utils/text/textutils.h"

using namespace Qt::StringLiterals;

namespace bw::community {

namespace {

// A present text that is not empty.
std::optional<QString> filled(const std::optional<QString> &text)
{
    // Absent and empty become the same, so callers test once. Nothing is trimmed here: a text of
    // one space still counts as filled.
    return text && !text->isEmpty() ? text : std::nullopt;
}

} // namespace

bool isHeadingNote(const std::optional<QString> &notes)
{
    // An absent note compares unequal to the marker, so a row without notes is an ordinary row.
    return notes == u"__header__"_s;
}

int countedSteps(const QList<CommunityStep> &steps)
{
    int count = 0;
    for (const CommunityStep &step : steps) {
        if (!isHeadingNote(step.notes)) {
            ++count;
        }
    }
    return count;
}

QString formatIngredient(const CommunityIngredient &ingredient)
{
    QStringList parts;
    // Empty parts must stay out of the list, because join would otherwise leave double spaces
    // between the parts around them.
    if (const std::optional<QString> amount = filled(ingredient.amount)) {
        parts.append(*amount);
    }
    if (const std::optional<QString> unit = filled(ingredient.unit)) {
        parts.append(*unit);
    }
    parts.append(ingredient.name);
    if (const std::optional<QString> notes = filled(ingredient.notes)) {
        parts.append(u'(' + *notes + u')');
    }
    return parts.join(u' ');
}

QString ingredientAmount(const CommunityIngredient &ingredient)
{
    // Unlike formatIngredient this trims: " 2 " with the unit "cups " gives "2 cups", and an
    // amount of spaces alone counts as none.
    const QString amount = ingredient.amount.value_or(QString()).trimmed();
    const QString unit = ingredient.unit.value_or(QString()).trimmed();
    if (amount.isEmpty()) {
        return {};
    }
    return unit.isEmpty() ? amount : amount + u' ' + unit;
}

IngredientExcerpt ingredientExcerpt(const QList<CommunityIngredient> &ingredients)
{
    IngredientExcerpt excerpt;
    excerpt.counted = countedIngredients(ingredients);
    // Returning before the loop keeps a list of nothing but headings from showing headings with no
    // ingredients under them.
    if (excerpt.counted == 0) {
        return excerpt;
    }
    int shown = 0;
    for (const CommunityIngredient &ingredient : ingredients) {
        // Tested before the row is looked at, so a heading right after the fifth ingredient is not
        // shown. A heading, five ingredients, a second heading and two more ingredients give six
        // rows, counted 7 and more 2.
        if (shown == excerptIngredients) {
            break;
        }
        if (isHeadingNote(ingredient.notes)) {
            excerpt.rows.append({ true, ingredient.name });
        } else {
            excerpt.rows.append({ false, formatIngredient(ingredient) });
            ++shown;
        }
    }
    excerpt.more = excerpt.counted - shown;
    return excerpt;
}

QuickFacts quickFacts(const AppLocalizations &catalogue, const CommunityRecipe &recipe)
{
    QuickFacts quick;
    // Tests whether the time is given, not its value, so 0 minutes still makes a fact.
    if (recipe.prepTimeMinutes) {
        quick.facts.append({ QuickFact::Kind::Prep, catalogue.communityPrepTime(*recipe.prepTimeMinutes) });
    }
    if (recipe.cookTimeMinutes) {
        quick.facts.append({ QuickFact::Kind::Cook, catalogue.communityCookTime(*recipe.cookTimeMinutes) });
    }
    if (recipe.servings) {
        bool whole = false;
        // The servings are free text: " 4 " reads as 4, while "4-6" or "2.5" fails the conversion
        // and gives no fact.
        const int servings = recipe.servings->trimmed().toInt(&whole);
        if (whole) {
            quick.facts.append({ QuickFact::Kind::Servings, catalogue.communityServingsCount(servings) });
        }
    }
    // The comparison is true only for a rating that is present, which makes the dereference valid;
    // a negative rating becomes 0.
    quick.rating = recipe.rating.value_or(0) > 0 ? *recipe.rating : 0;
    return quick;
}

double previewDialogMaxHeight(double windowHeight)
{
    return windowHeight * previewDialogHeightShare;
}

QList<FadingRow> fadingRows(const QList<CommunityIngredient> &ingredients)
{
    QList<FadingRow> rows;
    // first() needs a length within the list, so a recipe with three ingredients asks for three
    // rows and not eight.
    for (const CommunityIngredient &ingredient : ingredients.first(std::min<qsizetype>(ingredients.size(), fadingRowsShown))) {
        rows.append({ ingredientAmount(ingredient), ingredient.name });
    }
    return rows;
}

PreviewSheetTexts previewSheetTexts(const AppLocalizations &catalogue, const CommunityRecipeFeedItem &item)
{
    PreviewSheetTexts texts;
    const DisplayTitle title = normalizeTitle(item.title, { .extractQualifier = true });
    texts.title = title.title;
    texts.qualifier = title.qualifier;
    const bool single = item.cookbook.isSingleRecipe();
    texts.bylineTitle = single ? QString() : item.cookbook.title;
    texts.bylineAuthor = catalogue.bylineByAuthor(item.cookbook.publisherName);
    // Needs an id as well as a cookbook, since the sheet could not open a publication without one.
    texts.opensPublication = !single && !item.publicationId().isEmpty();

    const DurationTexts durations = durationTexts(catalogue);
    // A duration without a text comes back as nullopt and is passed on as such, so its piece drops
    // out below.
    const std::optional<QString> prep = formatDurationMinutes(durations, item.prepTimeMinutes);
    const std::optional<QString> cook = formatDurationMinutes(durations, item.cookTimeMinutes);
    const std::optional<int> servings = wholeServings(item.servings);
    const int ingredients = countedIngredients(item.ingredients);
    texts.meta = metaPieces({
        MetaSeg::maybe(prep ? std::optional(catalogue.durationPrep(*prep)) : std::nullopt),
        MetaSeg::maybe(cook ? std::optional(catalogue.durationCook(*cook)) : std::nullopt),
        MetaSeg::maybe(servings ? std::optional(catalogue.countServings(*servings)) : std::nullopt),
        MetaSeg::maybe(ingredients > 0 ? std::optional(catalogue.countIngredients(ingredients)) : std::nullopt),
    });
    return texts;
}

} // namespace bw::community
