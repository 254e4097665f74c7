/*
 * Turns dinner suggestions into the rows of a card strip and works out the strip's measurements.
 * DinnerSuggestionsModel keeps a source and a day; a change of either, the source's changed signal
 * or a new language leads to redraw, which builds the rows again through dinnerCardRow. Without
 * both a source and a valid day there are no rows.
 */
#include "app/ui/screens/pantrycooking/dinner/dinnercards.h"

#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/router/routepaths.h"
#include "app/ui/screens/planner/dinnersuggestions.h"
#include "app/utils/text/textutils.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

constexpr double cardGap = 16;
// The narrowest card and its gap.
constexpr double cardStep = 246;

const AppLocalizations &shownTexts()
{
    const Catalogue *catalogue = Catalogue::program();
    return catalogue ? catalogue->texts() : Catalogue::unconnected();
}

} // namespace

DinnerStripLayout dinnerStripLayout(double width)
{
    const int cards = std::clamp(int(std::ceil((width + cardGap) / cardStep)), 3, 6);
    // Gaps lie only between cards, so there is one fewer than cards. A width of 632 gives 3 cards:
    // (632 - 32) / 3 = 200 wide, 200 * 3 / 4 + 80 = 230 high, in a row of 234. The lower limit of
    // 3 also keeps the divisor above zero.
    const double cardWidth = (width - cardGap * (cards - 1)) / cards;
    const double cardHeight = dinnerCardHeight(cardWidth);
    return { cards, cardWidth, cardHeight, cardHeight + 4 };
}

double dinnerCardHeight(double cardWidth)
{
    return cardWidth * 3 / 4 + 80;
}

DinnerReasonTone dinnerReasonTone(pantry::DinnerReasonKind kind)
{
    switch (kind) {
    case pantry::DinnerReasonKind::FavouriteNotLately:
    case pantry::DinnerReasonKind::Favourite:
        return DinnerReasonTone::Danger;
    case pantry::DinnerReasonKind::AllInPantry:
    case pantry::DinnerReasonKind::AlmostInPantry:
        return DinnerReasonTone::Primary;
    default:
        return DinnerReasonTone::Neutral;
    }
}

QString dinnerReasonIcon(pantry::DinnerReasonKind kind)
{
    // Without a default label a compiler can warn about a kind that was added but not handled
    // here; such a kind would get the book icon, as FromLibrary does.
    switch (kind) {
    case pantry::DinnerReasonKind::AllInPantry:
        return u"kitchen"_s;
    case pantry::DinnerReasonKind::FavouriteNotLately:
    case pantry::DinnerReasonKind::Favourite:
        return u"favorite"_s;
    case pantry::DinnerReasonKind::AlmostInPantry:
        return u"shopping_basket"_s;
    case pantry::DinnerReasonKind::Quick:
        return u"bolt"_s;
    case pantry::DinnerReasonKind::LastMade:
    case pantry::DinnerReasonKind::NotOpened:
        return u"history"_s;
    case pantry::DinnerReasonKind::HighlyRated:
        return u"star"_s;
    case pantry::DinnerReasonKind::NotTriedYet:
        return u"auto_awesome"_s;
    case pantry::DinnerReasonKind::FromLibrary:
        break;
    }
    return u"menu_book"_s;
}

DinnerCardRow dinnerCardRow(const AppLocalizations &texts, const pantry::DinnerSuggestion &suggestion)
{
    const Recipe &recipe = suggestion.recipe();
    // Image, course and category are optional in a recipe; an absent one becomes an empty string,
    // because the row has plain strings only.
    return { .key = recipe.id(),
        .title = normalizeTitle(recipe.title()).title,
        .imagePath = recipe.imagePath().value_or(QString()),
        .courseId = recipe.courseId().value_or(QString()),
        .categoryId = recipe.categoryId().value_or(QString()),
        .reasonText = pantry::dinnerReasonLabel(texts, suggestion.reason),
        .reasonIcon = dinnerReasonIcon(suggestion.reason.kind),
        .reasonTone = int(dinnerReasonTone(suggestion.reason.kind)),
        .location = routepaths::recipe(recipe.id()) };
}

DinnerSuggestionsModel::DinnerSuggestionsModel(QObject *parent) : TypedRows(parent)
{
    if (const Catalogue *catalogue = Catalogue::program()) {
        connect(catalogue, &Catalogue::languageChanged, this, &DinnerSuggestionsModel::redraw);
    }
}

DinnerSuggestionSource *DinnerSuggestionsModel::source() const
{
    return m_source;
}

void DinnerSuggestionsModel::setSource(DinnerSuggestionSource *source)
{
    if (source == m_source) {
        return;
    }
    // Cut first, so that a replaced source can no longer redraw this model. Before the first
    // source the connection is an empty one, and disconnecting that does nothing.
    disconnect(m_followed);
    m_source = source;
    if (source) {
        m_followed = connect(source, &DinnerSuggestionSource::changed, this, &DinnerSuggestionsModel::redraw);
    }
    redraw();
    Q_EMIT sourceChanged();
}

QDateTime DinnerSuggestionsModel::dayStart() const
{
    return m_day.isValid() ? m_day.startOfDay() : QDateTime();
}

void DinnerSuggestionsModel::setDayStart(const QDateTime &day)
{
    // Converted to local time before the date is taken: 22:30 UTC on 4 May is already 5 May at
    // UTC+2. Another time on the same local day therefore changes nothing in setDay.
    setDay(day.isValid() ? day.toLocalTime().date() : QDate());
}

void DinnerSuggestionsModel::setDay(QDate day)
{
    if (day == m_day) {
        return;
    }
    m_day = day;
    redraw();
    Q_EMIT dayChanged();
}

void DinnerSuggestionsModel::shuffle()
{
    if (m_source && m_day.isValid()) {
        m_source->shuffle(m_day);
    }
}

void DinnerSuggestionsModel::redraw()
{
    QList<DinnerCardRow> rows;
    if (m_source && m_day.isValid()) {
        const AppLocalizations &texts = shownTexts();
        // The first ask for a day may bring an empty list, which clears the cards; the source's
        // changed signal leads back here once the list is in.
        for (const pantry::DinnerSuggestion &suggestion : m_source->suggestionsFor(m_day)) {
            rows.append(dinnerCardRow(texts, suggestion));
        }
    }
    setRows(rows);
}

} // namespace bw

#include "moc_dinnercards.cpp"
