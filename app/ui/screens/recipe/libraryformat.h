#pragma once

#include "app/l10n/catalogue.h"
#include "app/ui/screens/recipe/libraryenums.h"

#include <QColor>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace bw {

class AppLocalizations;

// The library views' texts, routes and layout rules for QML. Times are whole minutes, or
// undefined/null for none. The texts are in the language of the catalogue that L10n shows; QML calls
// them through `texts` (LibraryFormat.texts.browseCardCount(...)), which is announced again on a change
// of language, so that a binding shows the new language at once.
class LibraryFormat : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // This object itself, for the calls of the texts that depend on the language.
    Q_PROPERTY(bw::LibraryFormat *texts READ texts NOTIFY languageChanged FINAL)

public:
    // The catalogue must outlive it. (Not constructible without one: QML would make its singleton with a
    // default constructor rather than through create().)
    explicit LibraryFormat(Catalogue &catalogue, QObject *parent = nullptr);
    ~LibraryFormat() override;

    static LibraryFormat *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);

    [[nodiscard]] LibraryFormat *texts();

    // Quick access's time: "45m" in the photo grid, "45 min" in the large cards, "1h 30m", "2h" in both.
    Q_INVOKABLE QString cardTime(const QVariant &prepTimeMinutes, const QVariant &cookTimeMinutes, bool largeCard) const;
    // Whether either time is stored, even as 0: the large card then shows its timer.
    Q_INVOKABLE bool hasTimes(const QVariant &prepTimeMinutes, const QVariant &cookTimeMinutes) const;
    // Quick access's photo grid columns for the width available to it.
    Q_INVOKABLE int gridColumns(double availableWidth) const;
    // The uncategorised row's time: "45 min", "2 hr", "1h 15m"; empty for none.
    Q_INVOKABLE QString uncategorizedTime(const QVariant &prepTimeMinutes, const QVariant &cookTimeMinutes) const;
    // A search result's meta line; cookbookNames maps every cookbook's id to its name (LibraryLists).
    Q_INVOKABLE QString searchMetaLine(const QString &cookbookId,
        const QVariant &prepTimeMinutes,
        const QVariant &cookTimeMinutes,
        const QVariant &servings,
        const QVariantMap &cookbookNames) const;
    // The servings label of a large card; empty for none.
    Q_INVOKABLE QString servingsLabel(const QVariant &servings) const;
    // A browse card's count: the number when wide, else "No recipes", "1 recipe", "5 recipes".
    Q_INVOKABLE QString browseCardCount(int count, bool wide) const;
    Q_INVOKABLE QString browseEntryRoute(const QString &cookbookId, bw::LibraryEnums::BrowseMode mode, const QString &entryId, const QString &name) const;
    Q_INVOKABLE QString uncategorizedRoute(const QString &cookbookId, bw::LibraryEnums::BrowseMode mode) const;

    // The colour of a built-in course; transparent for an unknown or missing one.
    Q_INVOKABLE QColor courseColor(const QString &courseId) const;

Q_SIGNALS:
    void languageChanged();

private:
    [[nodiscard]] const AppLocalizations &catalogue() const;

    QPointer<Catalogue> m_catalogue;
};

} // namespace bw
