/*
 * Turns community records into the texts, counts and drawing runs that cards show, using free
 * functions that keep no state. The two card builders lean on the smaller rules: counts become
 * optional segments, and metaPieces flattens those into runs with separators. Facts that don't
 * apply travel as empty optionals and drop out there, so the builders need no separator logic.
 */
#include "app/ui/widgets/community/communitycardrules.h"

#include "app/l10n/applocalizations.h"
#include "app/ui/widgets/recipecards/recipecardtexts.h"
#include "app/utils/text/durations.h"
#include "app/utils/text/textutils.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace bw::community {

namespace {

const QString headerNote = u"__header__"_s;

void appendSegment(QList<MetaPiece> &pieces, const MetaSeg &segment)
{
    // An empty bold part is ruled out before the search because indexOf would find it at 0 and an
    // empty bold run would follow. For "12 saves" with "12" the match is at 0, giving bold "12"
    // and plain " saves"; "Saved 12 times" gives three runs.
    const qsizetype at = segment.boldPart && !segment.boldPart->isEmpty() ? segment.text.indexOf(*segment.boldPart) : -1;
    if (at < 0) {
        pieces.append({ segment.text, MetaPiece::Kind::Plain });
        return;
    }
    if (at > 0) {
        pieces.append({ segment.text.left(at), MetaPiece::Kind::Plain });
    }
    pieces.append({ *segment.boldPart, MetaPiece::Kind::Bold });
    const qsizetype after = at + segment.boldPart->size();
    if (after < segment.text.size()) {
        pieces.append({ segment.text.mid(after), MetaPiece::Kind::Plain });
    }
}

} // namespace

std::optional<MetaSeg> MetaSeg::maybe(const std::optional<QString> &text, std::optional<QString> boldPart)
{
    if (!text) {
        return std::nullopt;
    }
    return MetaSeg { *text, std::move(boldPart) };
}

QList<MetaPiece> metaPieces(const QList<std::optional<MetaSeg>> &segments)
{
    QList<MetaPiece> pieces;
    bool first = true;
    for (const std::optional<MetaSeg> &segment : segments) {
        if (!segment) {
            continue;
        }
        // The flag falls only at a present segment, so absent ones never leave a stray separator:
        // none, A, none, B gives A, separator, B.
        if (!first) {
            pieces.append({ u"  \u00B7  "_s, MetaPiece::Kind::Separator });
        }
        first = false;
        appendSegment(pieces, *segment);
    }
    return pieces;
}

std::optional<QString> firstTag(const std::optional<QString> &tags)
{
    if (!tags || tags->trimmed().isEmpty()) {
        return std::nullopt;
    }
    // Only the text before the first comma counts: "soup, vegan" gives "soup", while ", vegan"
    // gives none and does not move on to the second tag.
    const QString first = tags->section(u',', 0, 0).trimmed();
    if (first.isEmpty()) {
        return std::nullopt;
    }
    return first;
}

int countedIngredients(const QList<CommunityIngredient> &ingredients)
{
    int count = 0;
    for (const CommunityIngredient &ingredient : ingredients) {
        // Heading rows sit in the same list as real ingredients and are told apart by this marker
        // in their notes.
        if (ingredient.notes != headerNote) {
            ++count;
        }
    }
    return count;
}

std::optional<int> wholeServings(const std::optional<QString> &servings)
{
    if (!servings) {
        return std::nullopt;
    }
    bool ok = false;
    // toInt must consume the whole trimmed text, so " 4 " gives 4 while "4-6" and "4.5" fail.
    const int count = servings->trimmed().toInt(&ok);
    if (!ok || count <= 0) {
        return std::nullopt;
    }
    return count;
}

FeedCardTexts feedCardTexts(const AppLocalizations &catalogue, const Clock &clock, const CommunityRecipeFeedItem &item)
{
    FeedCardTexts texts;
    const DisplayTitle title = normalizeTitle(item.title, { .extractQualifier = true });
    texts.title = title.title;
    texts.qualifier = title.qualifier;
    texts.timeText = formatTotalDuration(durationTexts(catalogue), item.prepTimeMinutes, item.cookTimeMinutes);

    const int ingredients = countedIngredients(item.ingredients);
    const std::optional<int> servings = wholeServings(item.servings);
    // The bold part is the count in plain digits and has to occur literally in the catalogue's
    // text. If a language wrote 1200 as "1,200", nothing would match and the segment would stay
    // one plain run.
    texts.meta = metaPieces({
        MetaSeg::maybe(ingredients > 0 ? std::optional(catalogue.countIngredients(ingredients)) : std::nullopt),
        MetaSeg::maybe(servings ? std::optional(catalogue.countServings(*servings)) : std::nullopt),
        MetaSeg::maybe(item.downloadCount > 0 ? std::optional(catalogue.countSaves(item.downloadCount)) : std::nullopt, QString::number(item.downloadCount)),
    });
    texts.newThisWeek = item.isNewThisWeek(clock);

    const bool single = item.cookbook.isSingleRecipe();
    texts.bylineTitle = single ? QString() : item.cookbook.title;
    texts.bylineAuthor = catalogue.bylineByAuthor(item.cookbook.publisherName);
    texts.bylineOpens = !single;
    texts.publicationId = item.publicationId();
    return texts;
}

CookbookCardTexts cookbookCardTexts(const AppLocalizations &catalogue, const CommunityListItem &item)
{
    CookbookCardTexts texts;
    texts.title = item.title;
    const std::optional<QString> &name = item.publisher.name;
    texts.publisher = name && !name->isEmpty() ? *name : u"Anonymous Chef"_s;
    // Without a bold part this gives a single plain run, even for a count of 0.
    texts.recipes = metaPieces({ MetaSeg { catalogue.countRecipes(item.recipeCount), std::nullopt } });
    if (item.downloadCount > 0) {
        texts.saves = metaPieces({ MetaSeg { catalogue.countSaves(item.downloadCount), QString::number(item.downloadCount) } });
    } else {
        texts.tag = firstTag(item.tags);
    }
    return texts;
}

QList<StarFill> starFills(double rating)
{
    QList<StarFill> stars;
    for (int i = 1; i <= 5; ++i) {
        // The NaN test is needed because every comparison with NaN is false, which would fall
        // through to Half. A rating of 3.5 fills stars 1 to 3, makes star 4 half (3.5 is not below
        // 3.5) and leaves star 5 empty; 3.4 leaves star 4 empty too.
        if (std::isnan(rating) || rating < i - 0.5) {
            stars.append(StarFill::Empty);
        } else if (rating >= i) {
            stars.append(StarFill::Full);
        } else {
            stars.append(StarFill::Half);
        }
    }
    return stars;
}

QString ratingCountText(int count)
{
    return count > 0 ? u"("_s + QString::number(count) + u")"_s : QString();
}

int photoFallbackIconSize(std::optional<double> height)
{
    // The missing height is tested first, so the dereference never meets an empty optional; 79.9
    // gives 24.
    return !height || *height >= 80 ? 40 : 24;
}

} // namespace bw::community
