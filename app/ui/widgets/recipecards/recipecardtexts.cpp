/*
 * Words the line of facts on a recipe card, its total time and its servings, in the catalogue's
 * language; a fact that is missing is left out.
 */
#include "app/ui/widgets/recipecards/recipecardtexts.h"

#include "app/l10n/applocalizations.h"
#include "app/utils/text/durations.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

// Digits, blanks and the characters of a number or range: . , / ~ - and the en dash.
bool isCountCharacter(QChar c)
{
    return c.isDigit() || c.isSpace() || c == u'.' || c == u',' || c == u'/' || c == u'~' || c == u'-' || c == u'\u2013';
}

} // namespace

// The functions hold the catalogue by reference, so the result must not outlive it.
DurationTexts durationTexts(const AppLocalizations &catalogue)
{
    return {
        .seconds = [&catalogue](int seconds) { return catalogue.durationSeconds(seconds); },
        .minutes = [&catalogue](int minutes) { return catalogue.durationMinutes(minutes); },
        .hours = [&catalogue](int hours) { return catalogue.durationHours(hours); },
        .hoursMinutes = [&catalogue](int hours, int minutes) { return catalogue.durationHoursMinutes(hours, minutes); },
    };
}

std::optional<QString> servingsLabel(const AppLocalizations &catalogue, const std::optional<QString> &servings)
{
    if (!servings) {
        return std::nullopt;
    }
    const QString text = servings->trimmed();
    if (text.isEmpty()) {
        return std::nullopt;
    }
    // "4-6" is a bare count and gets the unit added, while "2 loaves" has letters, names its own
    // unit and stays as written. Blank text was turned away above, as all_of would accept it.
    if (!std::all_of(text.cbegin(), text.cend(), isCountCharacter)) {
        return text;
    }
    return text + u' ' + catalogue.servingsUnit();
}

QString recipeMetaLine(const AppLocalizations &catalogue, const RecipeSummary &recipe)
{
    QStringList parts;
    if (std::optional<QString> total = formatTotalDuration(durationTexts(catalogue), recipe.prepTimeMinutes, recipe.cookTimeMinutes)) {
        parts.append(*std::move(total));
    }
    if (std::optional<QString> servings = servingsLabel(catalogue, recipe.servings)) {
        parts.append(*std::move(servings));
    }
    // The dot stands only between two parts: a single part shows without it, and none gives an
    // empty string.
    return parts.join(u" \u00B7 "_s);
}

} // namespace bw
