#pragma once

#include "app/database/executor.h"
#include "app/models/importedrecipe.h"
#include "app/services/import/files/fileimportdispatcher.h"
#include "bench/benchlibrary.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QList>
#include <QString>

#include <cstdio>
#include <exception>

// A library made of real exports: the recipes of the files below a folder, written again and again up
// to a size (the benchmarks' --recipes=<folder>).
namespace bw::bench {

// The recipes of every file below the folder that reads; a file that does not read is named.
inline QList<bw::ImportedRecipe> recipesOfFolder(const QString &folder)
{
    QList<bw::ImportedRecipe> recipes;
    const bw::fileimport::FileImportDispatcher dispatcher;
    for (QDirIterator entry(folder, QDir::Files, QDirIterator::Subdirectories); entry.hasNext();) {
        const QString path = entry.next();
        try {
            recipes.append(dispatcher.importPath(QFileInfo(path).fileName(), path, std::nullopt).recipes);
        } catch (const std::exception &failure) {
            std::fprintf(stderr, "Left out %s: %s\n", qPrintable(path), failure.what());
        }
    }
    std::printf("%lld recipes read from %s\n", qlonglong(recipes.size()), qPrintable(folder));
    return recipes;
}

// The imported recipes again and again up to the count, each copy under its own id and numbered title.
inline void writeImported(bw::Executor &executor, const QList<bw::ImportedRecipe> &recipes, int count)
{
    executor.transaction([&](bw::Executor &transaction) {
        const auto orNull = [](const std::optional<QString> &text) { return text ? bw::SqlValue(*text) : bw::SqlValue(); };
        for (int index = 0; index < count; ++index) {
            const bw::ImportedRecipe &recipe = recipes.at(index % recipes.size());
            const QString id = bw::bench::libraryRecipeId(index);
            transaction.execute(QStringLiteral("INSERT INTO recipes (id, cookbook_id, title) VALUES (?, 'starter', ?)"),
                { id, QString(recipe.title() + u' ' + QString::number(index)) });
            QList<bw::ImportedIngredient> rows;
            if (recipe.ingredientRows()) {
                rows = *recipe.ingredientRows();
            } else {
                for (const QString &line : recipe.ingredients()) {
                    rows.append({ .name = line });
                }
            }
            for (qsizetype row = 0; row < rows.size(); ++row) {
                const bw::ImportedIngredient &line = rows.at(row);
                if (line.name.isEmpty()) {
                    continue;
                }
                transaction.execute(
                    QStringLiteral("INSERT INTO ingredients (id, recipe_id, sort_order, amount, unit, name, notes) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                    { QString(id + u"_ing_" + QString::number(row)),
                        id,
                        qint64(row),
                        orNull(line.amount),
                        orNull(line.unit),
                        line.name.left(200),
                        line.isHeader ? bw::SqlValue(QStringLiteral("__header__")) : orNull(line.notes) });
            }
        }
    });
}

} // namespace bw::bench
