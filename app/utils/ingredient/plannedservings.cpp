/*
 * Reads a people count out of free servings text and derives from it what a planned meal stores,
 * shows, scales by and links to. recipeServingsCount is the base: its result is either none or a
 * finite number above 0, which is why the scale calculations can divide by it without a check of
 * their own. The other functions compare a planned count with that number, or fall back on it when
 * nothing is planned. No state is kept between calls apart from constant word sets and patterns
 * built on first use.
 */
#include "app/utils/ingredient/plannedservings.h"

#include "app/utils/ecmaregexp.h"
#include "app/utils/ingredient/amount.h"
#include "app/utils/numbertext.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <QUrl>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

constexpr int fewestServings = 1;
constexpr int mostServings = 99;
// Counts closer than this are the same count.
constexpr double sameCount = 0.001;

// Words around a count that say nothing about it, in the languages the program reads recipes in.
const QSet<QString> &fillerWords()
{
    static const QSet<QString> words {
        u"serves"_s,
        u"serve"_s,
        u"serving"_s,
        u"servings"_s,
        u"makes"_s,
        u"yield"_s,
        u"yields"_s,
        u"feeds"_s,
        u"for"_s,
        u"people"_s,
        u"persons"_s,
        u"person"_s,
        u"portions"_s,
        u"portion"_s,
        u"pax"_s,
        u"about"_s,
        u"approx"_s,
        u"approximately"_s,
        u"around"_s,
        u"roughly"_s,
        u"ca"_s,
        u"circa"_s,
        u"portionen"_s,
        u"personen"_s,
        u"für"_s,
        u"etwa"_s,
        u"ergibt"_s,
        u"porciones"_s,
        u"porción"_s,
        u"porcion"_s,
        u"personas"_s,
        u"persona"_s,
        u"para"_s,
        u"raciones"_s,
        u"ración"_s,
        u"racion"_s,
        u"porções"_s,
        u"porção"_s,
        u"pessoas"_s,
        u"pessoa"_s,
        u"rende"_s,
        u"porzioni"_s,
        u"porzione"_s,
        u"persone"_s,
        u"per"_s,
        u"dosi"_s,
        u"personnes"_s,
        u"personne"_s,
        u"pour"_s,
        u"parts"_s,
        u"environ"_s,
        u"porties"_s,
        u"portie"_s,
        u"persoon"_s,
        u"voor"_s,
        u"porcje"_s,
        u"porcji"_s,
        u"porcja"_s,
        u"osoby"_s,
        u"osób"_s,
        u"osob"_s,
        u"dla"_s,
        u"порции"_s,
        u"порций"_s,
        u"порция"_s,
        u"персоны"_s,
        u"персон"_s,
        u"человек"_s,
        u"чел"_s,
        u"на"_s,
    };
    return words;
}

// Words that join the ends of a range; "or" is not one of them here ("4 or 6" is no count).
bool isRangeWord(const QString &piece)
{
    static const QSet<QString> words { u"to"_s, u"bis"_s, u"à"_s, u"a"_s, u"ou"_s, u"tot"_s };
    return words.contains(piece);
}

// Takes 64 bits and narrows only after clamping, so 5000000000 becomes 99 instead of wrapping to
// some other int.
int clampedServings(qint64 count)
{
    return static_cast<int>(std::clamp<qint64>(count, fewestServings, mostServings));
}

} // namespace

std::optional<double> recipeServingsCount(const std::optional<QString> &servings)
{
    // The longer suffixes stand before their own beginnings: were 人 tried before 人分, "4人分" would
    // leave 分 behind, a letter that rejects the whole text.
    static const EcmaRegExp countingSuffix(u"(?<=\\d)\\s*(?:人分|人前|人份|份|人|名|인분|명)");
    static const EcmaRegExp brackets(u"[~≈:()]");
    static const EcmaRegExp whiteSpace(u"\\s+");
    static const EcmaRegExp trailingPunctuation(u"[.,;]+$");
    // \p{L} is a letter class only in Unicode mode, and it has to catch Cyrillic and accented
    // words too.
    static const EcmaRegExp letter(u"\\p{L}", EcmaFlag::Unicode);

    // Lower case because the word sets hold lower-case forms only.
    const QString text = servings.value_or(QString()).toLower().trimmed();
    if (text.isEmpty()) {
        return std::nullopt;
    }
    // Spaces rather than nothing, so that neighbours stay apart: "Serves 4(approx.)" becomes
    // "serves 4 approx. ", and only the 4 is left after the loop.
    const QString spaced = brackets.replaceAll(countingSuffix.replaceAll(text, u" "_s), u" "_s);
    QStringList collected;
    for (const QString &rawPiece : whiteSpace.split(spaced)) {
        const QString piece = trailingPunctuation.replace(rawPiece, QString());
        // Empty pieces come from a space at either end, such as the one a replaced suffix leaves,
        // or from a piece that was only punctuation.
        if (piece.isEmpty() || fillerWords().contains(piece)) {
            continue;
        }
        // One unknown word rejects the text, since the number may then count something else: "12
        // cookies" gives none. Range words pass, so "4 to 6 people" reaches the amount parser as
        // "4 to 6".
        if (letter.test(piece) && !isRangeWord(piece)) {
            return std::nullopt;
        }
        collected.append(piece);
    }
    if (collected.isEmpty()) {
        return std::nullopt;
    }
    const std::optional<AmountRange> range = parseAmountRange(collected.join(u' '));
    if (!range || !std::isfinite(range->low) || range->low <= 0) {
        return std::nullopt;
    }
    return range->low;
}

std::optional<int> recipeServingsDefault(const std::optional<QString> &servings)
{
    const std::optional<double> count = recipeServingsCount(servings);
    if (!count) {
        return std::nullopt;
    }
    // Rounding comes before clamping: 2.5 gives 3, and 0.4 rounds to 0 and is raised to 1.
    return clampedServings(static_cast<qint64>(std::round(*count)));
}

std::optional<int> normalizePlannedServings(std::optional<qint64> planned, const std::optional<QString> &recipeServings)
{
    if (!planned) {
        return std::nullopt;
    }
    const std::optional<double> own = recipeServingsCount(recipeServings);
    // Compares the unclamped count: 120 planned for a recipe that serves 120 is stored as none,
    // where clamping first would leave 99 and look like a change.
    if (own && std::abs(*own - static_cast<double>(*planned)) < sameCount) {
        return std::nullopt;
    }
    return clampedServings(*planned);
}

double plannedServingsScale(std::optional<qint64> planned, const std::optional<QString> &recipeServings)
{
    if (!planned || *planned <= 0) {
        return 1;
    }
    const std::optional<double> own = recipeServingsCount(recipeServings);
    // Uses the planned count unclamped: 6 planned for "Serves 4" gives 1.5.
    return own ? static_cast<double>(*planned) / *own : 1;
}

std::optional<qint64> plannedServingsToShow(std::optional<qint64> planned, bool recipePresent, const std::optional<QString> &recipeServings)
{
    if (!planned) {
        return std::nullopt;
    }
    // Without a recipe there is no count to match, so the planned number is shown whatever
    // recipeServings holds.
    const std::optional<double> own = recipePresent ? recipeServingsCount(recipeServings) : std::nullopt;
    if (own && std::abs(*own - static_cast<double>(*planned)) < sameCount) {
        return std::nullopt;
    }
    return planned;
}

QString plannedRecipeLocation(const QString &recipeId, std::optional<qint64> plannedServings)
{
    // The id is outside input (sync, restore, import): as one encoded segment, "x/edit" stays a recipe's
    // id instead of opening its editor. The same encoding as the router's own paths.
    const QString location = u"/recipe/"_s + QString::fromLatin1(QUrl::toPercentEncoding(recipeId, "!*'()"));
    return plannedServings ? location + u"?servings="_s + QString::number(*plannedServings) : location;
}

QString PlannedRecipe::toString() const
{
    const QString total = totalServings ? QString::number(*totalServings) : u"null"_s;
    return u"PlannedRecipe(%1, ×%2, %3)"_s.arg(recipeId, numbertext::toShortestText(scale), total);
}

QList<PlannedRecipe> plannedRecipesFor(const QList<PlannedMealServings> &meals)
{
    QList<PlannedRecipe> recipes;
    QHash<QString, qsizetype> indexById;
    for (const PlannedMealServings &meal : meals) {
        if (!meal.recipeId) {
            continue;
        }
        auto found = indexById.constFind(*meal.recipeId);
        if (found == indexById.cend()) {
            found = indexById.insert(*meal.recipeId, recipes.size());
            // Both sums start at 0, not at the struct's default scale of 1, because every meal,
            // the first included, adds its share below.
            recipes.append({ *meal.recipeId, 0, 0 });
        }
        // Looked up by index on each pass, as an append may move the list's elements. The
        // reference is taken after this pass's append.
        PlannedRecipe &recipe = recipes[*found];
        const std::optional<double> own = recipeServingsCount(meal.recipeServings);
        const std::optional<qint64> planned = meal.plannedServings;
        // For a recipe serving 4, one meal planned for 6 and one unplanned add 1.5 and 1, giving
        // scale 2.5 and 10 people. With unreadable servings text a planned meal adds 1 here but
        // still its planned people to the total.
        recipe.scale += !planned || *planned < 1 || !own ? 1.0 : static_cast<double>(*planned) / *own;
        const std::optional<int> servings = planned ? std::optional<int>(static_cast<int>(*planned)) : recipeServingsDefault(meal.recipeServings);
        // None sticks: after one unreadable meal, later meals of the same recipe can't bring the
        // total back.
        if (!servings || !recipe.totalServings) {
            recipe.totalServings = std::nullopt;
        } else {
            *recipe.totalServings += *servings;
        }
    }
    return recipes;
}

PlannedServingsStepperState plannedServingsStepper(std::optional<qint64> planned, const std::optional<QString> &recipeServings)
{
    PlannedServingsStepperState state;
    state.shown = planned ? std::optional<int>(clampedServings(*planned)) : recipeServingsDefault(recipeServings);
    state.highlighted = normalizePlannedServings(planned, recipeServings).has_value();
    const bool ownCountReadable = recipeServingsCount(recipeServings).has_value();
    if (state.shown) {
        const int shown = *state.shown;
        // At 1, minus stays enabled only if the recipe's text has no readable count. The 1 shown
        // is then a planned one, and minus clears it.
        state.fewerEnabled = shown >= 2 || (shown == 1 && !ownCountReadable);
        state.fewer = shown <= 1 ? std::nullopt : std::optional<int>(clampedServings(shown - 1));
        state.moreEnabled = shown < mostServings;
        state.more = clampedServings(shown + 1);
    } else {
        // Nothing planned and nothing readable: minus keeps its disabled default, and the first
        // plus starts at 1.
        state.moreEnabled = true;
        state.more = fewestServings;
    }
    return state;
}

} // namespace bw
