#pragma once

#include "app/database/tables/ingredients.h"
#include "app/services/import/saver/importedrecipesaver.h"
#include "app/utils/ingredient/ingredientline.h"
#include "app/utils/json.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <optional>
#include <random>

// The recipes the nutrition benches calculate: the JSON files of a folder ("--recipes=", each an object
// with "title", "ingredients" (a list of lines) and "yields" or "servings" (text)), or recipes of 12
// lines drawn with a fixed seed from the lines that ship with the benchmarks. Each line is split as
// the import saver splits it.
namespace bw::bench {

inline constexpr int LinesPerRecipe = 12;
inline constexpr unsigned Seed = 74;

struct BenchRecipe
{
    QString file; // the name of the input file without ".json"; empty for a generated recipe
    QString title;
    std::optional<QString> servings;
    QStringList lines;
    QList<bw::Ingredient> rows;
};

// A section heading ("Sauce:", "— For the sauce —") is no row the calculator is given.
inline bool isHeading(const QString &line)
{
    return bw::ImportedRecipeSaver::headingTitle(line, true, true).has_value();
}

inline QList<bw::Ingredient> rowsOf(const QString &recipeId, const QStringList &lines)
{
    QList<bw::Ingredient> rows;
    for (const QString &line : lines) {
        const bw::ParsedIngredient parsed = bw::parseIngredient(line, { .ranges = true });
        QString name = parsed.ingredientName.trimmed();
        if (name.isEmpty()) {
            name = line.trimmed();
        }
        rows.append(bw::Ingredient({ .id = recipeId + u'_' + QString::number(rows.size()),
            .recipeId = recipeId,
            .sortOrder = rows.size(),
            .amount = parsed.quantity ? parsed.amountText() : std::nullopt,
            .unit = parsed.unit,
            .name = name }));
    }
    return rows;
}

inline std::optional<BenchRecipe> recipeOfFile(const QFileInfo &info)
{
    const auto fail = [&info](const char *why) {
        std::fprintf(stderr, "%s: %s, left out\n", qPrintable(info.filePath()), why);
        return std::nullopt;
    };
    QFile file(info.filePath());
    if (!file.open(QIODevice::ReadOnly)) {
        return fail("cannot be read");
    }
    const bw::JsonParseResult parsed = bw::parseJson(QByteArrayView(file.readAll()));
    if (!parsed.value || !parsed.value->is_object()) {
        return fail("not a JSON object");
    }
    const bw::Json &object = *parsed.value;
    const auto title = bw::stringAt(object, "title");
    const auto ingredients = object.find("ingredients");
    if (!title || ingredients == object.end() || !ingredients->is_array()) {
        return fail("no text \"title\" and list \"ingredients\"");
    }
    BenchRecipe recipe { .file = info.completeBaseName(), .title = *title, .servings = bw::stringAt(object, "servings") };
    if (!recipe.servings) {
        recipe.servings = bw::stringAt(object, "yields");
    }
    for (std::size_t index = 0; index < ingredients->size(); ++index) {
        const bw::Json &line = (*ingredients)[index];
        if (!line.is_string()) {
            std::fprintf(stderr, "%s: ingredient %zu is not text, left out\n", qPrintable(info.filePath()), index + 1);
            continue;
        }
        if (const QString text = bw::toQString(line).trimmed(); !text.isEmpty() && !isHeading(text)) {
            recipe.lines.append(text);
        }
    }
    recipe.rows = rowsOf(recipe.file, recipe.lines);
    return recipe;
}

inline QList<BenchRecipe> recipesOfFolder(const QString &folder)
{
    QList<BenchRecipe> recipes;
    for (const QFileInfo &info : QDir(folder).entryInfoList({ QStringLiteral("*.json") }, QDir::Files, QDir::Name)) {
        if (auto recipe = recipeOfFile(info)) {
            recipes.append(std::move(*recipe));
        }
    }
    return recipes;
}

// The lines that ship with the benchmarks, without their section headings.
inline QStringList shippedIngredientLines()
{
    QFile file(QString::fromUtf8(BRINDLEWICK_BENCH_DATA_DIR) + QStringLiteral("/ingredient_lines.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return {};
    }
    QStringList shipped = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    shipped.removeIf(isHeading);
    return shipped;
}

inline QList<BenchRecipe> generatedRecipes(int count)
{
    const QStringList shipped = shippedIngredientLines();
    if (shipped.isEmpty()) {
        return {};
    }
    std::mt19937 random(Seed);
    std::uniform_int_distribution<qsizetype> pick(0, shipped.size() - 1);
    QList<BenchRecipe> recipes;
    recipes.reserve(count);
    for (int index = 0; index < count; ++index) {
        BenchRecipe recipe { .title = QStringLiteral("Recipe %1").arg(index + 1), .servings = QStringLiteral("4 servings") };
        for (int line = 0; line < LinesPerRecipe; ++line) {
            recipe.lines.append(shipped[pick(random)]);
        }
        recipe.rows = rowsOf(QStringLiteral("r%1").arg(index), recipe.lines);
        recipes.append(std::move(recipe));
    }
    return recipes;
}

} // namespace bw::bench
