#pragma once

#include "app/l10n/catalogue.h"
#include "app/ui/screens/recipe/browse/browseentries.h"
#include "app/ui/screens/recipe/libraryenums.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QVariantList>

#include <memory>

namespace bw {

class AppLocalizations;
class CategoriesBrowseState;
class LibraryLists;
class SelectedCookbook;
template<typename T>
class ObservableState;

// The browse screen's content: the cookbook selected when it opened, whose custom courses and
// categories are read once then, and the two sections over the selected cookbook's watched counts by
// course and category text, counted and ordered anew with every count. Each entry is { id, name,
// emoji, count, route }.
class CategoriesBrowseModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bw::LibraryLists *library READ library WRITE setLibrary NOTIFY inputsChanged FINAL)
    Q_PROPERTY(bw::LibraryEnums::BrowseMode mode READ mode WRITE setMode NOTIFY inputsChanged FINAL)
    // The texts of the built-in names (App.catalogue); none until it is set.
    Q_PROPERTY(bw::Catalogue *catalogue READ catalogue WRITE setCatalogue NOTIFY inputsChanged REQUIRED FINAL)
    // The cookbook the counts follow: the selected one, else "starter".
    Q_PROPERTY(QString cookbookId READ cookbookId NOTIFY contentChanged FINAL)
    // The number of the cookbook's recipes: "<n> recipes total".
    Q_PROPERTY(int total READ total NOTIFY contentChanged FINAL)
    // The number of its recipes without a course, and without a category (missing or empty).
    Q_PROPERTY(int withoutCourse READ withoutCourse NOTIFY contentChanged FINAL)
    Q_PROPERTY(int withoutCategory READ withoutCategory NOTIFY contentChanged FINAL)
    Q_PROPERTY(QString allRecipesRoute READ allRecipesRoute NOTIFY contentChanged FINAL)
    // The section of the mode first (courses for Courses), then the other one.
    Q_PROPERTY(QVariantList firstEntries READ firstEntries NOTIFY contentChanged FINAL)
    Q_PROPERTY(QVariantList secondEntries READ secondEntries NOTIFY contentChanged FINAL)

public:
    explicit CategoriesBrowseModel(QObject *parent = nullptr);
    ~CategoriesBrowseModel() override;

    [[nodiscard]] LibraryLists *library() const;
    // The library is taken once; the custom entries are read for the cookbook selected then.
    void setLibrary(LibraryLists *library);
    [[nodiscard]] BrowseMode mode() const;
    void setMode(BrowseMode mode);
    [[nodiscard]] Catalogue *catalogue() const;
    void setCatalogue(Catalogue *catalogue);

    [[nodiscard]] QString cookbookId() const;
    [[nodiscard]] int total() const;
    [[nodiscard]] int withoutCourse() const;
    [[nodiscard]] int withoutCategory() const;
    [[nodiscard]] QString allRecipesRoute() const;
    [[nodiscard]] QVariantList firstEntries() const;
    [[nodiscard]] QVariantList secondEntries() const;

Q_SIGNALS:
    void inputsChanged();
    void contentChanged();

private:
    // The catalogue or its language changed: the texts are made again.
    void retext();

    void follow();
    void rebuild();
    [[nodiscard]] QVariantList section(BrowseMode kind) const;

    QPointer<LibraryLists> m_library;
    BrowseMode m_mode = BrowseMode::Courses;
    QPointer<Catalogue> m_catalogue;
    std::unique_ptr<SelectedCookbook> m_opened;
    std::unique_ptr<CategoriesBrowseState> m_state;
    const ObservableState<QList<RecipeTaxonomyCount>> *m_groups = nullptr;
    QMetaObject::Connection m_groupsConnection;
    QString m_cookbookId;
    QList<BrowseEntry> m_courses;
    QList<BrowseEntry> m_categories;
    BrowseCounts m_counts;
};

} // namespace bw
