#pragma once

#include "app/ui/screens/recipe/collections/reciperowroles.h"

#include "app/database/daos/recipelistpages.h"
#include "app/ui/screens/recipe/libraryenums.h"

#include <QAbstractListModel>
#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace bw {

class CookbookSelection;
class DatabaseProviders;
class Executor;

// The recipe list screen's recipes, read a page at a time however many the cookbook holds: the
// cookbook, course and category choose the list, and the search text, the selected tags and the sort
// mode are part of its query (RecipeListPages), so none of them reads more than a page. The model has
// a row for every recipe of the list, counted by the database; the rows of at most keptRows recipes
// around those last asked for are loaded, and the others are placeholders whose roles are empty until
// a view asks for them, which reads their page. Pages far from the rows asked for are let go again,
// the row numbers staying as they are.
//
// A new search, tag set or order keeps the rows shown until its first page arrives, then tells the
// views of the rows that differ as removals, insertions and changes: the rows above the first one the
// view shows go first, so that the view's delegates show the new page where they stand (a reset when
// a view that had left the top does not tell where it stands). After a change of the recipes or their tags the loaded stretch is read again where it now
// stands and the differences go out as row signals, never as a reset.
//
// What needs the whole list (selecting all, a range, a row's place) asks the database for ids or a
// count instead of loading rows.
class RecipeListScreenModel : public QAbstractListModel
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
    // Until the first page of the cookbook (or course, or category) has arrived.
    Q_PROPERTY(bool loading READ isLoading NOTIFY statusChanged FINAL)
    // The rows are as many as the list's recipes: the list has been counted. Before, there are as many as
    // its first page's.
    Q_PROPERTY(bool counted READ isCounted NOTIFY statusChanged FINAL)
    // The latest read failed; the screen shows the error, not an empty cookbook.
    Q_PROPERTY(bool failed READ hasFailed NOTIFY statusChanged FINAL)
    Q_PROPERTY(QString errorText READ errorText NOTIFY statusChanged FINAL)
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged FINAL)
    // The first row the view shown shows, which it tells as it scrolls; -1 until a view tells it.
    Q_PROPERTY(int firstShownRow READ firstShownRow WRITE setFirstShownRow FINAL)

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

    // The recipes one read brings.
    static constexpr int pageSize = 50;
    // The most rows loaded at once.
    static constexpr int keptRows = 6 * pageSize;

    // What the list holds beside its cookbook, course, category, text and tags, for the screens that
    // list something else than a cookbook's recipes.
    struct Scope
    {
        // The recipes of every cookbook, not only the listed one's.
        bool everyCookbook = false;
        bool favoritesOnly = false;
        std::optional<UnrecognisedTaxonomy> unrecognised;
        // This order, whatever the sort mode.
        std::optional<RecipeListOrder> order;

        friend bool operator==(const Scope &, const Scope &) = default;
    };

    // Both must outlive the model; without a selection an empty cookbook id lists "starter".
    RecipeListScreenModel(DatabaseProviders &databases, CookbookSelection *selection, QObject *parent = nullptr);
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
    void setScope(const Scope &scope);
    // Takes the recipe's row away at once and keeps the recipe out of the list until takeBack, so that
    // a screen's change shows before the database has it.
    void leaveOut(const QString &recipeId);
    void takeBack(const QString &recipeId);
    [[nodiscard]] bool isFiltered() const;
    [[nodiscard]] bool isLoading() const;
    [[nodiscard]] bool isCounted() const;
    [[nodiscard]] bool hasFailed() const;
    [[nodiscard]] QString errorText() const;
    // The query the rows come from.
    [[nodiscard]] const RecipePageQuery &query() const;

    // The loaded rows: loadedIds() are the ids of the rows from loadedFrom() on, in order.
    [[nodiscard]] int loadedFrom() const;
    Q_INVOKABLE [[nodiscard]] QStringList loadedIds() const;
    // Every row is loaded: the list is short, or shown whole.
    [[nodiscard]] bool isWhollyLoaded() const;
    // The loaded recipe with the id and its row; nothing (-1) when it is not loaded.
    [[nodiscard]] const Recipe *loadedRecipe(const QString &recipeId) const;
    [[nodiscard]] int loadedRow(const QString &recipeId) const;
    [[nodiscard]] std::optional<QString> loadedId(int row) const;
    // Counts the insertions, removals and resets of rows: a row number taken under another count may
    // name another recipe now.
    [[nodiscard]] quint64 rowsVersion() const;
    [[nodiscard]] int firstShownRow() const;
    void setFirstShownRow(int row);
    // Reads the pages of the rows that are not loaded, as a view about to show them would.
    void prefetch(int first, int last);

    // What the database's list holds now, read without loading rows where they are not loaded: the id
    // at a row (nothing past the end), the row of a recipe (-1 when the list does not hold it), the
    // ids of the rows first to last, and every id in order.
    QCoro::Task<std::optional<QString>> idAt(int row);
    QCoro::Task<int> rowOf(QString recipeId);
    QCoro::Task<QStringList> idsBetween(int first, int last);
    QCoro::Task<QStringList> allIds();

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void sourceChanged();
    void filterChanged();
    void statusChanged();
    void countChanged();
    // The rows above the first one shown went, so that the view's first row shown is the first: a
    // grid, which keeps its rows where the first row it holds stood (one above those shown), brings
    // it to its top.
    void shownRowsAtTop();

private:
    // The cookbook, course or category changed: the list loads anew.
    void follow();
    // The query changed: its first page is read next.
    void requery();
    void onTablesChanged(const QSet<QString> &tables);
    // Runs the next read, one at a time: a new query's first page, the loaded rows again after a
    // change, the count, the rows views asked for.
    void schedule() const;
    void pump();
    template<typename Result>
    QCoro::Task<> read(std::function<Result(Executor &)> job, std::function<void(Result)> apply);
    void readWanted();
    void applyFirstPage(QList<ListedRecipe> rows);
    void applyReread(int count, int start, QList<ListedRecipe> rows);
    // Turns the loaded rows into next with row signals: the rows between the common head and tail go
    // and next's come in their place; rows kept in place whose recipe changed report a change.
    void replaceLoaded(QList<ListedRecipe> next);
    // The rows above the first one shown go; false when there were none.
    bool removeAboveShown();
    // The rows from the top become next row by row, changed where they differ, the rows past the
    // shorter list removed or inserted: the delegates of a view stay and show the new rows.
    void replaceInPlace(QList<ListedRecipe> next);
    // Placeholders added or taken away at the end.
    void setCount(int count);
    // The list's count has been read.
    void countWith(int count);
    // The rows read for [first, first + rows.size()) take the place of placeholders there.
    void fill(int first, QList<ListedRecipe> rows);
    // Lets go of the loaded rows furthest from the rows wanted, past keptRows.
    void trim(int wantedFirst, int wantedLast);
    void fail(const QString &message);
    // The ids from the row offset on, at most limit (all for -1); none when the read fails.
    QCoro::Task<QStringList> readIds(int offset, int limit);
    void placeholdersChanged(int first, int last);

    DatabaseProviders &m_databases;
    QPointer<CookbookSelection> m_selection;
    QString m_cookbookId;
    QString m_courseId;
    QString m_categoryId;
    QString m_search;
    RecipeSortMode m_sortMode = RecipeSortMode::AToZ;
    QSet<QString> m_tags;
    Scope m_scope;
    QStringList m_leftOut;
    RecipePageQuery m_query;
    // Counts the queries, so that a read made under an earlier one is dropped.
    quint64 m_generation = 0;
    quint64 m_rowsVersion = 0;
    bool m_started = false;
    bool m_hasPage = false;
    bool m_reading = false;
    bool m_wantsFirstPage = false;
    bool m_stale = false;
    bool m_counted = false;
    // The next first page replaces the rows at once: the cookbook changed.
    bool m_resetsNext = false;
    QString m_error;
    // Every row, loaded or not, and the loaded stretch from m_start on.
    int m_count = 0;
    int m_start = 0;
    QList<ListedRecipe> m_rows;
    // The rows views asked for since the last read of them; m_lastWanted the last one.
    mutable int m_wantedFirst = -1;
    mutable int m_wantedLast = -1;
    mutable int m_lastWanted = -1;
    // A view asked for a row past the first page since the last reset, so it may stand there.
    mutable bool m_askedFar = false;
    int m_firstShown = -1;
    mutable bool m_pumpQueued = false;
};

} // namespace bw
