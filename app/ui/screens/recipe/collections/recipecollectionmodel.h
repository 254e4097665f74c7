#pragma once

#include "app/ui/screens/recipe/collections/reciperowroles.h"

#include <QCoro/QCoroTask>
#include <QIdentityProxyModel>
#include <QPointer>
#include <QString>

#include <memory>

namespace bw {

class LibraryLists;
class RecipeListScreenModel;
class WatchedRecipeRows;

// One of the library's recipe lists as rows for a view: the favourites of every cookbook, the recently
// viewed recipes of the selected cookbook or of all cookbooks, or the recipes of a cookbook that have no
// course or no category. The favourites, as many as the library holds, are read a page at a time as the
// library list is (a RecipeListScreenModel); the other lists are short, watched whole, and each of their
// new values goes out as row signals (removed, moved, inserted, changed) by recipe id. Either way cards
// and the scroll position stay.
class RecipeCollectionModel : public QIdentityProxyModel
{
    Q_OBJECT
    Q_PROPERTY(bw::LibraryLists *library READ library WRITE setLibrary NOTIFY sourceChanged FINAL)
    Q_PROPERTY(Collection collection READ collection WRITE setCollection NOTIFY sourceChanged FINAL)
    // The cookbook of the uncategorised collections; ignored by the others.
    Q_PROPERTY(QString cookbookId READ cookbookId WRITE setCookbookId NOTIFY sourceChanged FINAL)
    // True until the list's first value (or failure) has arrived.
    Q_PROPERTY(bool loading READ isLoading NOTIFY statusChanged FINAL)
    // The latest read failed; the rows are those of the last good read.
    Q_PROPERTY(bool failed READ hasFailed NOTIFY statusChanged FINAL)
    Q_PROPERTY(QString errorText READ errorText NOTIFY statusChanged FINAL)
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged FINAL)

public:
    enum class Collection {
        // Favourites of every cookbook, not in the trash, most recently updated first.
        Favorites,
        // The selected cookbook's (else "starter"'s) recently viewed recipes, newest first, at most 100.
        RecentInCookbook,
        // The ten most recently viewed recipes of all cookbooks.
        RecentEverywhere,
        // The cookbook's recipes whose course id is missing or empty.
        WithoutCourse,
        // The cookbook's recipes whose category id is missing or empty.
        WithoutCategory,
    };
    Q_ENUM(Collection)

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

    explicit RecipeCollectionModel(QObject *parent = nullptr);
    ~RecipeCollectionModel() override;

    [[nodiscard]] LibraryLists *library() const;
    void setLibrary(LibraryLists *library);
    [[nodiscard]] Collection collection() const;
    void setCollection(Collection collection);
    [[nodiscard]] const QString &cookbookId() const;
    void setCookbookId(const QString &cookbookId);
    [[nodiscard]] bool isLoading() const;
    [[nodiscard]] bool hasFailed() const;
    [[nodiscard]] QString errorText() const;

    // Sets the recipe's favourite flag (which renews its update time).
    Q_INVOKABLE void setFavorite(const QString &recipeId, bool favorite);
    // Takes a favourite's row away at once and clears its flag; undoRemoval sets it again. The other
    // collections lose the row when the write has been done.
    Q_INVOKABLE void removeFavorite(const QString &recipeId);
    Q_INVOKABLE void undoRemoval(const QString &recipeId);

Q_SIGNALS:
    void sourceChanged();
    void statusChanged();
    void countChanged();
    // A write of a favourite flag failed; the row shows the stored flag again.
    void writeFailed(const QString &message);

private:
    void follow();
    // With tookAway, the row was taken away for the write, and comes back when it fails.
    QCoro::Task<> writeFavorite(QString recipeId, bool favorite, bool tookAway);

    QPointer<LibraryLists> m_library;
    Collection m_collection = Collection::Favorites;
    QString m_cookbookId;
    // One of them is the source.
    std::unique_ptr<RecipeListScreenModel> m_pages;
    std::unique_ptr<WatchedRecipeRows> m_watched;
};

} // namespace bw
