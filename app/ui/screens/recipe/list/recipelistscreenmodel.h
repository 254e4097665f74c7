#pragma once

#include "app/ui/screens/recipe/collections/reciperowroles.h"

#include "app/database/tables/recipes.h"
#include "app/models/keyedlistmodel.h"
#include "app/ui/screens/recipe/libraryenums.h"

#include <QList>
#include <QMetaObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace bw {

class CookbookSelection;
class DatabaseProviders;
template<typename T>
class WatchedState;

// The recipe list screen's visible recipes: one watched query chosen by the cookbook, course and category,
// sorted when it delivers or the sort mode changes, then narrowed by the search text and the recipes that
// carry every selected tag. A keystroke only filters the sorted list again; each new visible list goes out
// as row removals, insertions, moves and changes by recipe id, a reset only past KeyedListModel's limit
// of runs or moves (a new sort order of a long list). The tag filter's watched query is made anew only
// when the set of selected tags changes.
// The base is named with its namespace for the QML type registration, which does not look it up.
class RecipeListScreenModel : public bw::KeyedListModel
{
    Q_OBJECT
    // The screen's cookbook; empty follows the selected cookbook.
    Q_PROPERTY(QString cookbookId READ cookbookId WRITE setCookbookId NOTIFY sourceChanged FINAL)
    // Empty for none.
    Q_PROPERTY(QString courseId READ courseId WRITE setCourseId NOTIFY sourceChanged FINAL)
    Q_PROPERTY(QString categoryId READ categoryId WRITE setCategoryId NOTIFY sourceChanged FINAL)
    // The cookbook listed: the parameter, else the selected cookbook.
    Q_PROPERTY(QString effectiveCookbookId READ effectiveCookbookId NOTIFY sourceChanged FINAL)
    // Held lower-cased, as the search compares it.
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY filterChanged FINAL)
    Q_PROPERTY(bw::LibraryEnums::RecipeSortMode sortMode READ sortMode WRITE setSortMode NOTIFY filterChanged FINAL)
    Q_PROPERTY(QStringList selectedTagIds READ selectedTagIds WRITE setSelectedTagIds NOTIFY filterChanged FINAL)
    // A search text or a tag is set: an empty list then reads as "nothing found".
    Q_PROPERTY(bool filtered READ isFiltered NOTIFY filterChanged FINAL)
    // Until the recipes (and, with tags, the tagged ids) have first arrived.
    Q_PROPERTY(bool loading READ isLoading NOTIFY statusChanged FINAL)
    // The recipe query or the tag query failed; the screen shows the error, not an empty cookbook.
    Q_PROPERTY(bool failed READ hasFailed NOTIFY statusChanged FINAL)
    Q_PROPERTY(QString errorText READ errorText NOTIFY statusChanged FINAL)
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged FINAL)

public:
    // The rows' roles, named for QML and the tests on the model's own type.
    enum Role {
        RecipeIdRole = recipeRows::RecipeIdRole,
        TitleRole = recipeRows::TitleRole,
        DescriptionRole = recipeRows::DescriptionRole,
        ServingsRole = recipeRows::ServingsRole,
        PrepTimeMinutesRole = recipeRows::PrepTimeMinutesRole,
        CookTimeMinutesRole = recipeRows::CookTimeMinutesRole,
        ImagePathRole = recipeRows::ImagePathRole,
        CourseIdRole = recipeRows::CourseIdRole,
        CategoryIdRole = recipeRows::CategoryIdRole,
        RatingRole = recipeRows::RatingRole,
        IsFavoriteRole = recipeRows::IsFavoriteRole,
        CookbookIdRole = recipeRows::CookbookIdRole,
    };
    Q_ENUM(Role)

    // Both must outlive the model.
    RecipeListScreenModel(DatabaseProviders &databases, CookbookSelection &selection, QObject *parent = nullptr);
    ~RecipeListScreenModel() override;

    [[nodiscard]] const QString &cookbookId() const;
    void setCookbookId(const QString &cookbookId);
    [[nodiscard]] const QString &courseId() const;
    void setCourseId(const QString &courseId);
    [[nodiscard]] const QString &categoryId() const;
    void setCategoryId(const QString &categoryId);
    [[nodiscard]] QString effectiveCookbookId() const;
    [[nodiscard]] const QString &searchText() const;
    // Lower-cases the text.
    void setSearchText(const QString &text);
    [[nodiscard]] RecipeSortMode sortMode() const;
    void setSortMode(RecipeSortMode mode);
    [[nodiscard]] QStringList selectedTagIds() const;
    void setSelectedTagIds(const QStringList &tagIds);
    Q_INVOKABLE void toggleTag(const QString &tagId);
    Q_INVOKABLE void clearTags();
    [[nodiscard]] bool isFiltered() const;
    [[nodiscard]] bool isLoading() const;
    [[nodiscard]] bool hasFailed() const;
    [[nodiscard]] QString errorText() const;

    [[nodiscard]] QList<Recipe> visibleRecipes() const;
    Q_INVOKABLE [[nodiscard]] QStringList visibleIds() const;
    // The visible recipe with the id; nothing when it is not visible.
    [[nodiscard]] const Recipe *visibleRecipe(const QString &recipeId) const;
    // How many times the tag filter's query has been made, for the tests of its reuse.
    [[nodiscard]] int tagQueriesMade() const;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void sourceChanged();
    void filterChanged();
    void statusChanged();
    void countChanged();

private:
    void follow();
    void followTags();
    // With delivered, the source's new list is taken first.
    void resort(bool delivered);
    void refilter();
    void apply(QList<const Recipe *> next);

    DatabaseProviders &m_databases;
    CookbookSelection &m_selection;
    QString m_cookbookId;
    QString m_courseId;
    QString m_categoryId;
    QString m_followedCookbookId;
    QString m_search;
    RecipeSortMode m_sortMode = RecipeSortMode::AToZ;
    QSet<QString> m_tags;
    std::unique_ptr<WatchedState<QList<Recipe>>> m_source;
    // The tag filter's key and its query, kept until the selected tags change.
    QString m_tagKey;
    std::unique_ptr<WatchedState<QSet<QString>>> m_tagged;
    int m_tagQueries = 0;
    // The source's latest list, copied once per delivery; the sorted and the visible lists point into it,
    // so a keystroke or a new order copies no recipe.
    std::shared_ptr<const QList<Recipe>> m_all;
    QList<const Recipe *> m_sorted;
    QList<const Recipe *> m_rows;
    // The lower-cased titles and descriptions of the list m_loweredFrom, by place.
    QStringList m_loweredTitles;
    QStringList m_loweredDescriptions;
    const QList<Recipe> *m_loweredFrom = nullptr;
    // The list the rows point into.
    const QList<Recipe> *m_rowsFrom = nullptr;
    bool m_sourceStarted = false;
};

} // namespace bw
