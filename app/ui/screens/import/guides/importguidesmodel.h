#pragma once

#include "app/l10n/catalogue.h"
#include "app/platform/urllauncher.h"
#include "app/ui/screens/import/guides/importguidecatalogue.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <memory>

namespace bw {

class AppLocalizations;

// The import guides screen without its face: the catalogue in the current language, the search over it
// and the web pages of the guides.
//
// A guide is a map with "id", "icon", "color", "title", "subtitle", "tag" ("" for none), "difficulty",
// "time", "stepsLabel" and "steps"; a step a map with "title", "description", "icon", "tip" ("" for
// none), "hasAsset", "assetPath", "assetFileName", "assetDescription", "assetAvailable" and "assetKind" ("screenshot",
// "gif" or "video").
class ImportGuidesModel : public QObject
{
    Q_OBJECT
    // The texts of the language shown (App.catalogue); none until it is set.
    Q_PROPERTY(bw::Catalogue *catalogue READ catalogue WRITE setCatalogue NOTIFY languageChanged REQUIRED FINAL)
    Q_PROPERTY(bw::UrlLauncher *launcher READ launcher WRITE setLauncher NOTIFY launcherChanged FINAL)
    // The web guides page; a guide's page is this, "/" and its id.
    Q_PROPERTY(QString webGuidesAddress READ webGuidesAddress WRITE setWebGuidesAddress NOTIFY webGuidesAddressChanged FINAL)
    // The search field's text as typed.
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged FINAL)
    // True while the typed text holds more than blanks: the body shows the results, not the browse view.
    Q_PROPERTY(bool searchActive READ searchActive NOTIFY queryChanged FINAL)
    // Each a map with "title" (upper-cased), "icon" and "guides".
    Q_PROPERTY(QVariantList categories READ categories NOTIFY languageChanged FINAL)
    Q_PROPERTY(QVariantList results READ results NOTIFY resultsChanged FINAL)

public:
    explicit ImportGuidesModel(QObject *parent = nullptr);
    ~ImportGuidesModel() override;

    [[nodiscard]] Catalogue *catalogue() const;
    void setCatalogue(Catalogue *catalogue);
    [[nodiscard]] UrlLauncher *launcher() const;
    void setLauncher(UrlLauncher *launcher);
    [[nodiscard]] QString webGuidesAddress() const;
    void setWebGuidesAddress(const QString &address);
    [[nodiscard]] QString query() const;
    void setQuery(const QString &query);
    [[nodiscard]] bool searchActive() const;
    [[nodiscard]] QVariantList categories() const;
    [[nodiscard]] QVariantList results() const;

    // The guide of that id, or an empty map.
    Q_INVOKABLE [[nodiscard]] QVariantMap guide(const QString &id) const;
    Q_INVOKABLE void openGuidesInBrowser();
    Q_INVOKABLE void openGuidePage(const QString &id);

    // The grid's columns and card width for the width it has, and the side margin for the window width.
    Q_INVOKABLE [[nodiscard]] static int gridColumns(qreal availableWidth);
    Q_INVOKABLE [[nodiscard]] static qreal cardWidth(qreal availableWidth);
    Q_INVOKABLE [[nodiscard]] static int sideMargin(qreal windowWidth);
    // The default web guides page: the product website with "/guides".
    [[nodiscard]] static QString defaultWebGuidesAddress();

Q_SIGNALS:
    void languageChanged();
    void launcherChanged();
    void webGuidesAddressChanged();
    void queryChanged();
    void resultsChanged();

private:
    // The catalogue or its language changed: the texts are made again.
    void retext();

    void rebuild();
    void launch(const QString &address);

    QPointer<Catalogue> m_catalogue;
    QList<GuideCategory> m_categories;
    QPointer<UrlLauncher> m_launcher;
    QString m_webGuidesAddress;
    QString m_query;
};

// A guide as the screens read it.
[[nodiscard]] QVariantMap guideMap(const ImportGuide &guide, const AppLocalizations &l10n);

} // namespace bw
