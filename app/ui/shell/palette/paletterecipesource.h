#pragma once

#include "app/ui/shell/palette/paletteitems.h"

#include <QList>
#include <QMetaObject>
#include <QObject>

namespace bw {

class DatabaseProviders;

// The recipes the command palette searches and the ones it offers before anything is typed.
class PaletteRecipeSource : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Every recipe outside the trash; none while they load.
    [[nodiscard]] virtual QList<PaletteRecipe> allRecipes() = 0;
    // The recently viewed recipes, the latest first; none while they load.
    [[nodiscard]] virtual QList<PaletteRecipe> recentRecipes() = 0;

Q_SIGNALS:
    // Either list changed.
    void changed();
};

// The recipes of the local database's shared watched lists. The lists (and with them the database)
// are first reached when the palette first asks, not when the source is made.
class DatabasePaletteRecipes final : public PaletteRecipeSource
{
    Q_OBJECT

public:
    // The providers must outlive the source.
    explicit DatabasePaletteRecipes(DatabaseProviders &databases, QObject *parent = nullptr);

    [[nodiscard]] QList<PaletteRecipe> allRecipes() override;
    [[nodiscard]] QList<PaletteRecipe> recentRecipes() override;

private:
    void watch();
    void refresh();

    DatabaseProviders &m_databases;
    bool m_watching = false;
    QList<PaletteRecipe> m_all;
    QList<PaletteRecipe> m_recent;
};

} // namespace bw
