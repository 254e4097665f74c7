#pragma once

#include "app/models/importedrecipe.h"
#include "app/models/importedrecipejson.h"
#include "app/utils/json.h"

#include <QDir>
#include <QList>
#include <QSaveFile>
#include <QString>

#include <cstdio>
#include <functional>
#include <utility>

namespace bw::bench {

// Writes what a reader gives for each of count inputs as "<name>.json" in folder, a JSON array as the
// reference files hold it, so that readers can be run over any collection and their results read;
// false when the folder or a file cannot be written.
inline bool writeRecipes(const QString &folder, qsizetype count, const std::function<std::pair<QString, QList<ImportedRecipe>>(qsizetype)> &recipesOf)
{
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "Cannot create %s\n", qPrintable(folder));
        return false;
    }
    const QDir dir(folder);
    for (qsizetype i = 0; i < count; ++i) {
        const auto [name, read] = recipesOf(i);
        Json recipes = Json::array();
        for (const ImportedRecipe &recipe : read) {
            recipes.push_back(importedRecipeToJson(recipe));
        }
        QSaveFile file(dir.filePath(name + QStringLiteral(".json")));
        if (!file.open(QIODevice::WriteOnly) || file.write(toJsonBytes(recipes, 2) + '\n') < 0 || !file.commit()) {
            std::fprintf(stderr, "Cannot write %s: %s\n", qPrintable(file.fileName()), qPrintable(file.errorString()));
            return false;
        }
    }
    std::fprintf(stderr, "Wrote the recipes of %lld inputs to %s\n", static_cast<long long>(count), qPrintable(folder));
    return true;
}

} // namespace bw::bench
