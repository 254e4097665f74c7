#pragma once

#include "app/l10n/localizationscache.h"
#include "app/ui/screens/recipe/libraryenums.h"

#include <QColor>
#include <QHash>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace bw {

class AppLocalizations;

// The library views' texts, routes and layout rules for QML. Times are whole minutes, or
// undefined/null for none; texts that depend on the language take L10n.language, so a binding follows
// a change of language.
class LibraryFormat : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit LibraryFormat(QObject *parent = nullptr);
    ~LibraryFormat() override;

    // Quick access's time: "45m" in the photo grid, "45 min" in the large cards, "1h 30m", "2h" in both.
    Q_INVOKABLE QString cardTime(const QVariant &prepTimeMinutes, const QVariant &cookTimeMinutes, bool largeCard) const;
    // Whether either time is stored, even as 0: the large card then shows its timer.
    Q_INVOKABLE bool hasTimes(const QVariant &prepTimeMinutes, const QVariant &cookTimeMinutes) const;
    // Quick access's photo grid columns for the width available to it.
    Q_INVOKABLE int gridColumns(double availableWidth) const;
    // The uncategorised row's time: "45 min", "2 hr", "1h 15m"; empty for none.
    Q_INVOKABLE QString uncategorizedTime(const QVariant &prepTimeMinutes, const QVariant &cookTimeMinutes) const;
    // A search result's meta line; cookbookNames maps every cookbook's id to its name (LibraryLists).
    Q_INVOKABLE QString searchMetaLine(const QString &language,
        const QString &cookbookId,
        const QVariant &prepTimeMinutes,
        const QVariant &cookTimeMinutes,
        const QVariant &servings,
        const QVariantMap &cookbookNames);
    // The servings label of a large card; empty for none.
    Q_INVOKABLE QString servingsLabel(const QString &language, const QVariant &servings);
    // A browse card's count: the number when wide, else "No recipes", "1 recipe", "5 recipes".
    Q_INVOKABLE QString browseCardCount(const QString &language, int count, bool wide);
    Q_INVOKABLE QString browseEntryRoute(const QString &cookbookId, bw::LibraryEnums::BrowseMode mode, const QString &entryId, const QString &name) const;
    Q_INVOKABLE QString uncategorizedRoute(const QString &cookbookId, bw::LibraryEnums::BrowseMode mode) const;

    // The colour of a built-in course; transparent for an unknown or missing one.
    Q_INVOKABLE QColor courseColor(const QString &courseId) const;

private:
    const AppLocalizations &catalogue(const QString &language);

    AppLocalizationsCache m_catalogues;
};

} // namespace bw
