#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <QtGui/qrgb.h>

#include <optional>

namespace bw {

class AppLocalizations;

// The kind of a step picture. Only the placeholder shown for a missing file tells them apart.
enum class GuideAssetType { Screenshot, Gif, Video };

// A picture under "assets/images/guides/"; the description says what it shows and stays in English in
// every language, as the pictures themselves do.
struct GuideStepAsset
{
    GuideAssetType type = GuideAssetType::Screenshot;
    QString description;
    QString fileName;
};

struct GuideStep
{
    QString title;
    QString description;
    // A Material icon name.
    QString icon;
    std::optional<GuideStepAsset> asset;
    std::optional<QString> tip;
};

struct ImportGuide
{
    // Lower-case words joined by hyphens, unique in the catalogue.
    QString id;
    QString icon;
    QRgb color = 0xFF000000;
    QString title;
    QString subtitle;
    std::optional<QString> tag;
    QString difficulty;
    QString time;
    // The last path part of the guide's page under the web guides address.
    QString webSlug;
    QList<GuideStep> steps;
};

struct GuideCategory
{
    QString title;
    QString icon;
    QList<ImportGuide> guides;
};

// The fixed content of the import guides, built anew from the catalogue of the current language so that
// a language change shows at once; it is small enough (25 guides) that nothing is cached.
namespace ImportGuideCatalogue {

// The five categories in display order.
[[nodiscard]] QList<GuideCategory> buildCategories(const AppLocalizations &l10n);

// The query a search compares with: the typed text trimmed and lower-cased; empty means browse.
[[nodiscard]] QString normalizedQuery(QStringView typed);

// Whether the guide's title, subtitle or a step's title, description or tip holds the normalized query.
// Ids, tags, labels, category titles and pictures are not searched.
[[nodiscard]] bool guideMatchesQuery(const ImportGuide &guide, QStringView query);

// Every matching guide of every category, in catalogue order.
[[nodiscard]] QList<ImportGuide> search(const QList<GuideCategory> &categories, QStringView query);

} // namespace ImportGuideCatalogue

namespace guidetext {

// Trimmed of the white space set the import texts share (Unicode spaces, line ends, U+0085, U+FEFF).
[[nodiscard]] QString trimmed(QStringView text);

// Plain lower-casing with the full Unicode mappings; no accent folding.
[[nodiscard]] QString lowered(QStringView text);

// Whether the text, lower-cased, holds the already lower-cased query.
[[nodiscard]] bool holds(QStringView text, QStringView loweredQuery);

} // namespace guidetext

} // namespace bw
