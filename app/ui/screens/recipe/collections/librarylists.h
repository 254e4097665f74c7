#pragma once

#include "app/database/tables/cookbooks.h"
#include "app/providers/observablestate.h"

#include <QList>
#include <QObject>
#include <QVariantMap>

#include <functional>

namespace bw {

class CookbookRecipeProviders;
class CookbookSelection;
class DatabaseProviders;

// The library's shared lists as the library views reach them (App.library): the database, the
// selected cookbook's lists, and the names of the cookbooks that the search rows put before their meta
// line. Made once by the composition root.
class LibraryLists final : public QObject
{
    Q_OBJECT
    // Every cookbook's id to its name; empty until the cookbooks have been read. Reading it starts
    // watching them.
    Q_PROPERTY(QVariantMap cookbookNames READ cookbookNames NOTIFY cookbookNamesChanged FINAL)

public:
    struct Dependencies
    {
        DatabaseProviders &databases;
        CookbookRecipeProviders &cookbookRecipes;
        // All cookbooks, watched from the first call on.
        std::function<ObservableState<QList<Cookbook>> &()> cookbooks;
        // The application's selected cookbook, which the recipe list follows; none in tests of the
        // lists alone.
        CookbookSelection *selection = nullptr;
    };

    // Everything it is given must outlive it.
    explicit LibraryLists(Dependencies dependencies, QObject *parent = nullptr);

    [[nodiscard]] DatabaseProviders &databases() const;
    [[nodiscard]] CookbookRecipeProviders &cookbookRecipes() const;
    [[nodiscard]] CookbookSelection *selection() const;
    [[nodiscard]] QVariantMap cookbookNames();

Q_SIGNALS:
    void cookbookNamesChanged();

private:
    void readNames();

    Dependencies m_dependencies;
    const ObservableState<QList<Cookbook>> *m_cookbooks = nullptr;
    QVariantMap m_names;
    // Within the first read of the names, which tells of no change.
    bool m_readingFirst = false;
};

} // namespace bw
