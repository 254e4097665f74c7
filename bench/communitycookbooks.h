/*
 * Turns a JSON array of recipes into rows of the cookbooks, recipes, ingredients and steps tables.
 * Small lambdas map optional JSON members and photo slots to SQL values, with null for what is
 * absent, and one pass over the recipes then inserts each parent row before the rows that refer to
 * it. Row ids are built from the cookbook id and positions, so the same input gives the same ids,
 * and a second cookbook needs an id of its own.
 */
#pragma once

#include "app/database/executor.h"
#include "app/utils/json.h"

#include <QString>
#include <QStringBuilder>
#include <QStringList>

#include <string_view>

namespace bw::bench {

using namespace Qt::StringLiterals;

// Writes the cookbook and its recipes (as the catalogue answers them) in one transaction, each
// ingredient line and step a row; recipe i gets photo 2i, its first step photo 2i + 1 (when there are
// that many).
inline void writeCookbook(bw::Executor &executor, const QString &cookbookId, const bw::Json &recipes, const QStringList &photos)
{
    const qint64 stamp = 1'700'000'000;
    // A slot past the end of the list gives null: with 7 photos, recipe 3 gets slot 6 as its photo
    // and null for slot 7.
    const auto photo = [&photos](qsizetype slot) { return slot < photos.size() ? bw::SqlValue(photos.at(slot)) : bw::SqlValue(); };
    // Cuts to 200 UTF-16 units. An absent member becomes null, while an empty string stays an
    // empty string.
    const auto text = [](const bw::Json &object, std::string_view key) {
        const std::optional<QString> value = bw::stringAt(object, key);
        return value ? bw::SqlValue(value->left(200)) : bw::SqlValue();
    };
    const auto number = [](const bw::Json &object, std::string_view key) {
        const std::optional<qint64> value = bw::integerAt(object, key);
        return value ? bw::SqlValue(*value) : bw::SqlValue();
    };
    executor.transaction([&](bw::Executor &transaction) {
        transaction.execute(u"INSERT INTO cookbooks (id, name, created_at, updated_at) VALUES (?, ?, ?, ?)"_s, { cookbookId, cookbookId, stamp, stamp });
        for (std::size_t index = 0; index < recipes.size(); ++index) {
            const bw::Json &recipe = recipes.at(index);
            // For cookbook "c1" the third recipe is "c1_r2" and its first ingredient "c1_r2_i0".
            const QString id = cookbookId % u"_r" % QString::number(index);
            const QString title = bw::stringAt(recipe, "title").value_or(QString());
            transaction.execute(u"INSERT INTO recipes (id, cookbook_id, title, description, servings, prep_time_minutes, cook_time_minutes, "
                                u"image_path, created_at, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                { id,
                    cookbookId,
                    title.isEmpty() ? u"Untitled"_s : title,
                    bw::stringAt(recipe, "description") ? bw::SqlValue(*bw::stringAt(recipe, "description")) : bw::SqlValue(),
                    text(recipe, "servings"),
                    number(recipe, "prepTimeMinutes"),
                    number(recipe, "cookTimeMinutes"),
                    photo(2 * qsizetype(index)),
                    stamp,
                    stamp });
            qint64 row = 0;
            // The array check comes first, so at() is reached only for a member that exists.
            for (const bw::Json &line : bw::memberOrNull(recipe, "ingredients").is_array() ? recipe.at("ingredients") : bw::Json::array()) {
                if (bw::stringAt(line, "name").value_or(QString()).isEmpty()) {
                    continue;
                }
                transaction.execute(u"INSERT INTO ingredients (id, recipe_id, sort_order, amount, unit, name, notes) VALUES (?, ?, ?, ?, ?, ?, ?)"_s,
                    { QString(id % u"_i" % QString::number(row)), id, row, text(line, "amount"), text(line, "unit"), text(line, "name"), text(line, "notes") });
                // Counts written lines only, so a skipped nameless line leaves no gap in
                // sort_order or the ids: "Flour", "", "Salt" become rows 0 and 1.
                ++row;
            }
            row = 0;
            for (const bw::Json &step : bw::memberOrNull(recipe, "steps").is_array() ? recipe.at("steps") : bw::Json::array()) {
                // Unlike ingredients, a step without text is still written, with an empty
                // instruction, and keeps its position.
                transaction.execute(u"INSERT INTO steps (id, recipe_id, sort_order, instruction, duration_minutes, image_path) VALUES (?, ?, ?, ?, ?, ?)"_s,
                    { QString(id % u"_s" % QString::number(row)),
                        id,
                        row,
                        bw::stringAt(step, "instruction").value_or(QString()),
                        number(step, "durationMinutes"),
                        row == 0 ? photo(2 * qsizetype(index) + 1) : bw::SqlValue() });
                ++row;
            }
        }
    });
}

} // namespace bw::bench
