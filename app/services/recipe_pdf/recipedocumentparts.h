#pragma once

#include "app/database/tables/ingredients.h"
#include "app/services/recipe_pdf/pagelayout.h"
#include "app/services/recipe_pdf/pdftext.h"

#include <QFontMetricsF>
#include <QImage>

#include <QMarginsF>
#include <QString>

#include <QList>
#include <QStringView>

#include <optional>

// What both recipe documents share: the margins, the labelled boxes and how they read the rows.
namespace bw::pdf::rows {

// Both documents keep 40 points from every page edge.
inline const QMarginsF pageMargins(40, 40, 40, 40);

// A text that is present and, once the emoji are gone, not empty.
[[nodiscard]] inline std::optional<QString> shownText(const std::optional<QString> &text)
{
    if (!text) {
        return std::nullopt;
    }
    QString stripped = stripEmoji(*text);
    if (stripped.isEmpty()) {
        return std::nullopt;
    }
    return stripped;
}

// A one-line label on a box of its own width (chips, tags, the scale badge). The width is measured
// here with a point to spare and given to the box, so that rounding never leaves the text a hair wider
// than the room it was measured for, which would wrap it. Measured at 720 dpi, as the layout measures.
[[nodiscard]] inline Block labelBox(const QString &label, TextStyle style, const BoxStyle &boxStyle)
{
    QImage device(1, 1, QImage::Format_ARGB32);
    device.setDotsPerMeterX(28346);
    device.setDotsPerMeterY(28346);
    const qreal advance = QFontMetricsF(style.font, &device).horizontalAdvance(label) / 10;
    style.alignment = Qt::AlignHCenter;
    return box(text(label, std::move(style)), boxStyle, advance + 1 + boxStyle.padding.left + boxStyle.padding.right);
}

// A section's heading kept on the page of its first part, so that no heading ends a page.
[[nodiscard]] inline QList<Block> headed(QList<Block> heading, QList<Block> parts)
{
    if (parts.isEmpty()) {
        return heading;
    }
    heading.append(parts.takeFirst());
    QList<Block> section { keepTogether(QStringLiteral("heading"), heading) };
    section.append(parts);
    return section;
}

// Notes of exactly this mark a section heading among the rows.
inline constexpr QStringView headingNotes = u"__header__";

[[nodiscard]] inline bool isHeading(const Ingredient &row)
{
    return row.notes() == headingNotes;
}

// The rows in groups that stay on one page when they fit: the rows before the first heading, then each
// heading with the rows up to the next one. No group is empty.
[[nodiscard]] inline QList<QList<Ingredient>> ingredientGroups(const QList<Ingredient> &ingredients)
{
    QList<QList<Ingredient>> groups;
    for (const Ingredient &row : ingredients) {
        if (groups.isEmpty() || isHeading(row)) {
            groups.append(QList<Ingredient>());
        }
        groups.last().append(row);
    }
    return groups;
}

} // namespace bw::pdf::rows
