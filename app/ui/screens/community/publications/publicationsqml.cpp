#include "app/ui/screens/community/publications/publicationsqml.h"

#include "app/l10n/applocalizations.h"
#include "app/l10n/l10n.h"
#include "app/ui/screens/community/publications/publicationrules.h"

namespace bw::publications {

namespace {

ChipView chipView(const QString &label, const ChipColours &colours)
{
    return { .label = label, .dot = colours.dot, .labelColor = colours.label, .fill = colours.fill, .border = colours.border };
}

} // namespace

PublicationFormat::PublicationFormat(Catalogue &catalogue, QObject *parent) : QObject(parent), m_catalogue(&catalogue)
{
    connect(&catalogue, &Catalogue::languageChanged, this, &PublicationFormat::languageChanged);
}

PublicationFormat *PublicationFormat::create(QQmlEngine *qmlEngine, QJSEngine *)
{
    return new PublicationFormat(L10n::shownIn(qmlEngine));
}

PublicationFormat *PublicationFormat::texts()
{
    return this;
}

const AppLocalizations &PublicationFormat::catalogue() const
{
    return m_catalogue ? m_catalogue->texts() : Catalogue::unconnected();
}

QVariantList PublicationFormat::statCells(int recipeCount, int downloadCount, double averageRating, int ratingCount) const
{
    QVariantList views;
    for (const StatCell &cell : publications::statCells(catalogue(), recipeCount, downloadCount, averageRating, ratingCount)) {
        views.append(QVariant::fromValue(StatCellView { .value = cell.value, .caption = cell.caption, .small = cell.small }));
    }
    return views;
}

ChipView PublicationFormat::stateChip(
    const QString &status, const QColor &error, const QColor &textSecondary, const QColor &surfaceHigh, const QColor &border) const
{
    const StateChip chip = publications::stateChip(catalogue(), status);
    const ChipTheme theme { .error = error, .textSecondary = textSecondary, .surfaceHigh = surfaceHigh, .border = border, .primary = {} };
    return chipView(chip.label, stateChipColours(chip.tone, theme));
}

ChipView PublicationFormat::changedChip(const QColor &primary, const QColor &textSecondary, const QColor &surfaceHigh, const QColor &border) const
{
    const ChipTheme theme { .error = {}, .textSecondary = textSecondary, .surfaceHigh = surfaceHigh, .border = border, .primary = primary };
    return chipView(catalogue().publicationChanged(), changedChipColours(theme));
}

KindBadgeView PublicationFormat::kindBadge(const QString &kind) const
{
    const KindBadge badge = publications::kindBadge(catalogue(), kind);
    return { .icon = badge.icon, .label = badge.label, .fill = QColor::fromRgba(kindBadgeFill) };
}

QString PublicationFormat::reviewNote(const QString &status) const
{
    return publications::reviewNote(catalogue(), status).value_or(QString());
}

QString PublicationFormat::checkingText(int done, int total) const
{
    return publications::checkingText(catalogue(), done, total);
}

} // namespace bw::publications
