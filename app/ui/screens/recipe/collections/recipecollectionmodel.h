#pragma once

#include "app/ui/screens/recipe/collections/reciperowroles.h"

#include "app/database/tables/recipes.h"
#include "app/models/keyedlistmodel.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QSet>
#include <QString>

namespace bw {

template<typename T>
class ObservableState;
class LibraryLists;

// One of the library's watched recipe lists as rows for a view: the favourites of every cookbook, the
// recently viewed recipes of the selected cookbook or of all cookbooks, or the recipes of a cookbook
// that have no course or no category. Each new value of the list goes out as row signals (removed,
// moved, inserted, changed) by recipe id, so cards and the scroll position stay.
// The base is named with its namespace for the QML type registration, which does not look it up.
class RecipeCollectionModel : public bw::KeyedListModel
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

    [[nodiscard]] const Recipe &recipeAt(int row) const;
    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    // Sets the recipe's favourite flag (which renews its update time).
    Q_INVOKABLE void setFavorite(const QString &recipeId, bool favorite);
    // Takes a favourite's row away at once and clears its flag; undoRemoval sets it again.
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
    void readState();
    void apply(QList<Recipe> next);
    [[nodiscard]] bool keeps(const Recipe &recipe) const;
    QCoro::Task<> writeFavorite(QString recipeId, bool favorite);

    QPointer<LibraryLists> m_library;
    Collection m_collection = Collection::Favorites;
    QString m_cookbookId;
    const ObservableState<QList<Recipe>> *m_state = nullptr;
    QMetaObject::Connection m_connection;
    QList<Recipe> m_rows;
    // Favourites taken away before the database has said so.
    QSet<QString> m_hidden;
};

} // namespace bw
