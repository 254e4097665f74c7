#pragma once

#include "app/database/tables/cookbooks.h"
#include "app/database/tables/customtaxonomy.h"
#include "app/database/tables/recipes.h"
#include "app/ui/screens/recipe/libraryenums.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace bw {

class AppDatabase;
class DatabaseProviders;
class SelectedCookbook;

// The state each library screen opens with and the small loaders it runs when it opens. Each object
// lives as long as its screen is shown; the lists loaded at the start belong to the cookbook selected
// then, and a later change of the selection does not reload them.

// The cookbook editor ("/cookbook/:cookbookId/edit"; "new" makes a cookbook).
class CookbookEditState final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY changed FINAL)
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY changed FINAL)
    // The cover picture's path; empty for none.
    Q_PROPERTY(QString coverPath READ coverPath WRITE setCoverPath NOTIFY changed FINAL)
    // True until the cookbook being edited has been read (at once for a new one).
    Q_PROPERTY(bool loading READ isLoading NOTIFY changed FINAL)
    Q_PROPERTY(bool saving READ isSaving NOTIFY changed FINAL)
    // Whether an existing cookbook was found for the id.
    Q_PROPERTY(bool editing READ isEditing NOTIFY changed FINAL)

public:
    // The providers must outlive the state.
    CookbookEditState(DatabaseProviders &databases, QString cookbookId, QObject *parent = nullptr);

    [[nodiscard]] const QString &name() const;
    void setName(const QString &name);
    [[nodiscard]] const QString &description() const;
    void setDescription(const QString &description);
    [[nodiscard]] const QString &coverPath() const;
    void setCoverPath(const QString &path);
    [[nodiscard]] bool isLoading() const;
    [[nodiscard]] bool isSaving() const;
    [[nodiscard]] bool isEditing() const;
    // The cookbook being edited, once read; none for a new one or an id that no longer exists.
    [[nodiscard]] const std::optional<Cookbook> &cookbook() const;

    // Reads the cookbook when the id is not "new"; clears the loading flag when done.
    QCoro::Task<> start();

Q_SIGNALS:
    void changed();

private:
    DatabaseProviders &m_databases;
    QString m_cookbookId;
    QString m_name;
    QString m_description;
    QString m_coverPath;
    bool m_loading = true;
    bool m_saving = false;
    std::optional<Cookbook> m_cookbook;
};

// The custom courses and categories of a cookbook, read in that order.
struct CustomTaxonomy
{
    QList<CustomCourse> courses;
    QList<CustomCategory> categories;
};

// The browse screen's and the uncategorised screen's start: the custom courses and categories of the
// cookbook, read once; nothing more is read once the database has closed.
QCoro::Task<CustomTaxonomy> loadCustomTaxonomy(QPointer<AppDatabase> database, QString cookbookId);

class CategoriesBrowseState final : public QObject
{
    Q_OBJECT

public:
    CategoriesBrowseState(DatabaseProviders &databases, const SelectedCookbook &selected, QObject *parent = nullptr);

    [[nodiscard]] const QList<CustomCourse> &customCourses() const;
    [[nodiscard]] const QList<CustomCategory> &customCategories() const;
    // The id of the cookbook the screen shows, chosen when it opened.
    [[nodiscard]] const QString &cookbookId() const;

    QCoro::Task<> start();

Q_SIGNALS:
    void loaded();

private:
    DatabaseProviders &m_databases;
    const SelectedCookbook &m_selected;
    QString m_cookbookId;
    CustomTaxonomy m_taxonomy;
};

class UncategorizedRecipesState final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool selectionMode READ selectionMode NOTIFY selectionChanged FINAL)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY selectionChanged FINAL)

public:
    UncategorizedRecipesState(DatabaseProviders &databases, const SelectedCookbook &selected, QObject *parent = nullptr);

    [[nodiscard]] bool selectionMode() const;
    [[nodiscard]] int selectedCount() const;
    [[nodiscard]] const QSet<QString> &selectedIds() const;
    [[nodiscard]] const QSet<QString> &customCourseIds() const;
    [[nodiscard]] const QSet<QString> &customCategoryIds() const;
    [[nodiscard]] const QString &cookbookId() const;

    // A long press starts the selection with the row; a tap toggles a row while it is active. The
    // selection ends when its last row is let go.
    Q_INVOKABLE void startSelection(const QString &recipeId);
    Q_INVOKABLE void toggle(const QString &recipeId);
    Q_INVOKABLE void endSelection();
    // The strip's and the title bar's "Select All": every listed recipe joins the selection.
    void selectAll(const QStringList &recipeIds);

    QCoro::Task<> start();

Q_SIGNALS:
    void selectionChanged();
    void loaded();

private:
    DatabaseProviders &m_databases;
    const SelectedCookbook &m_selected;
    QString m_cookbookId;
    bool m_selectionMode = false;
    QSet<QString> m_selectedIds;
    QSet<QString> m_customCourseIds;
    QSet<QString> m_customCategoryIds;
};

// Quick access's view choices and items; the items are filled by the screen's item loader.
class QuickAccessState : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bw::LibraryEnums::ViewSize viewSize MEMBER m_viewSize NOTIFY changed FINAL)
    Q_PROPERTY(bw::LibraryEnums::QuickAccessFilter filter MEMBER m_filter NOTIFY changed FINAL)
    Q_PROPERTY(bw::LibraryEnums::QuickAccessSortMode sort MEMBER m_sort NOTIFY changed FINAL)
    Q_PROPERTY(bool loading READ isLoading NOTIFY changed FINAL)

public:
    using QObject::QObject;

    [[nodiscard]] ViewSize viewSize() const;
    [[nodiscard]] QuickAccessFilter filter() const;
    [[nodiscard]] QuickAccessSortMode sort() const;
    [[nodiscard]] bool isLoading() const;
    // Cleared once the first load is in; later loads do not set it again.
    void setLoading(bool loading);

Q_SIGNALS:
    void changed();

private:
    ViewSize m_viewSize = ViewSize::Medium;
    QuickAccessFilter m_filter = QuickAccessFilter::All;
    QuickAccessSortMode m_sort = QuickAccessSortMode::Priority;
    bool m_loading = true;
};

// The recipe list's view choices, filters and selection.
class RecipeListState final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bw::LibraryEnums::ViewSize viewSize MEMBER m_viewSize NOTIFY changed FINAL)
    Q_PROPERTY(bw::LibraryEnums::RecipeSortMode sort MEMBER m_sort NOTIFY changed FINAL)
    Q_PROPERTY(QString filterText MEMBER m_filterText NOTIFY changed FINAL)
    Q_PROPERTY(bool selectionMode MEMBER m_selectionMode NOTIFY changed FINAL)

public:
    using QObject::QObject;

    [[nodiscard]] ViewSize viewSize() const;
    [[nodiscard]] RecipeSortMode sort() const;
    [[nodiscard]] const QString &filterText() const;
    [[nodiscard]] const QSet<QString> &selectedTagIds() const;
    [[nodiscard]] bool selectionMode() const;
    [[nodiscard]] const QSet<QString> &selectedIds() const;
    // The recipes shown, in display order: what keyboard moves and select-all walk.
    [[nodiscard]] const QList<Recipe> &shownRecipes() const;
    // The count last handed to the app-wide selection bar, so it is rebuilt only when it changes.
    [[nodiscard]] int publishedSelectionCount() const;
    // Whether the list is filtered: the library empty state then reads "No recipes found".
    [[nodiscard]] bool isFiltered() const;

Q_SIGNALS:
    void changed();

private:
    ViewSize m_viewSize = ViewSize::Medium;
    RecipeSortMode m_sort = RecipeSortMode::AToZ;
    QString m_filterText;
    QSet<QString> m_selectedTagIds;
    bool m_selectionMode = false;
    QSet<QString> m_selectedIds;
    QList<Recipe> m_shownRecipes;
    int m_publishedSelectionCount = 0;
};

} // namespace bw
