#pragma once

#include "app/services/community/communityrecords.h"

#include <QList>
#include <QString>

#include <optional>

namespace bw {
class AppLocalizations;
class Clock;
} // namespace bw

namespace bw::community {

// One short fact of a meta line, with the part of it to emphasise (normally its number).
struct MetaSeg
{
    QString text;
    std::optional<QString> boldPart;

    // None for an absent text, so that facts which do not apply drop out of a list.
    [[nodiscard]] static std::optional<MetaSeg> maybe(const std::optional<QString> &text, std::optional<QString> boldPart = std::nullopt);

    friend bool operator==(const MetaSeg &, const MetaSeg &) = default;
};

// A run of a meta line as drawn: plain secondary text, the emphasised part, or the separator between
// two facts.
struct MetaPiece
{
    enum class Kind {
        Plain,
        Bold,
        Separator,
    };
    QString text;
    Kind kind = Kind::Plain;

    friend bool operator==(const MetaPiece &, const MetaPiece &) = default;
};

// The runs of the present segments in order, "  ·  " between two of them. A segment is split at the
// first occurrence of its bold part, with no empty run before or after it; one whose bold part is
// absent, empty or not in its text is one plain run. No runs when no segment is present.
[[nodiscard]] QList<MetaPiece> metaPieces(const QList<std::optional<MetaSeg>> &segments);

// The first tag of a publication's comma-separated tag text: the text before the first comma,
// trimmed; none when that is empty or the text is absent or blank.
[[nodiscard]] std::optional<QString> firstTag(const std::optional<QString> &tags);

// The ingredient rows that are not headings: what every view of a recipe counts.
[[nodiscard]] int countedIngredients(const QList<CommunityIngredient> &ingredients);

// The servings as a whole number above 0; none for a range, 0, a blank or any other text.
[[nodiscard]] std::optional<int> wholeServings(const std::optional<QString> &servings);

// What a recipe card of the feed shows, apart from its photo.
struct FeedCardTexts
{
    QString title;
    std::optional<QString> qualifier;
    // The time chip's text; none: no chip.
    std::optional<QString> timeText;
    QList<MetaPiece> meta;
    bool newThisWeek = false;
    // The byline: the publication's title before "by <name>", empty for a single recipe.
    QString bylineTitle;
    QString bylineAuthor;
    // Only a cookbook's byline opens its publication.
    bool bylineOpens = false;
    QString publicationId;

    friend bool operator==(const FeedCardTexts &, const FeedCardTexts &) = default;
};

[[nodiscard]] FeedCardTexts feedCardTexts(const AppLocalizations &catalogue, const Clock &clock, const CommunityRecipeFeedItem &item);

// What a publication card of the feed shows, apart from its photo.
struct CookbookCardTexts
{
    QString title;
    // "Anonymous Chef" for a publisher without a name.
    QString publisher;
    QList<MetaPiece> recipes;
    // The saves when there are any; then no tag.
    QList<MetaPiece> saves;
    std::optional<QString> tag;

    friend bool operator==(const CookbookCardTexts &, const CookbookCardTexts &) = default;
};

[[nodiscard]] CookbookCardTexts cookbookCardTexts(const AppLocalizations &catalogue, const CommunityListItem &item);

// How one of the five stars of a rating is drawn.
enum class StarFill {
    Empty,
    Half,
    Full,
};

// Star i (1 to 5) is full at or above i, half at or above i - 0.5, else empty; a rating that is not a
// number gives five empty stars.
[[nodiscard]] QList<StarFill> starFills(double rating);
// "(n)" for a count above 0, else empty.
[[nodiscard]] QString ratingCountText(int count);

// The restaurant icon of the gradient fallback: 40 without a height or from 80 pixels, else 24.
[[nodiscard]] int photoFallbackIconSize(std::optional<double> height);

} // namespace bw::community
