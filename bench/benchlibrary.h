#pragma once

#include "app/database/connection.h"
#include "app/database/executor.h"

#include <QList>
#include <QRandomGenerator>
#include <QString>
#include <QStringBuilder>
#include <QStringList>

#include <cstdio>
#include <exception>

namespace bw::bench {

// A user's library as an import of whole archives leaves it: recipes of 12 ingredient and 8 step
// rows, spread over a few cookbooks (most in the first), with courses, categories and tags spread
// unevenly, as collections are. Titles and ingredient names are drawn from a vocabulary, so a search
// matches many, some or no recipes. The same seed gives the same library.
struct LibraryShape
{
    int recipeCount = 10'000;
    int ingredientsPerRecipe = 12;
    int stepsPerRecipe = 8;
    quint32 seed = 19;
    // When given, each ingredient row is one of these lines, drawn at random and stored whole as its
    // name (no amount or unit), as imports of unparsed lines store them; else a name of the vocabulary
    // below with an amount and a unit.
    QStringList ingredientLines;
};

inline const QStringList &libraryCookbookIds()
{
    static const QStringList ids { QStringLiteral("starter"),
        QStringLiteral("cookbook_family"),
        QStringLiteral("cookbook_baking"),
        QStringLiteral("cookbook_travel"),
        QStringLiteral("cookbook_archive") };
    return ids;
}

inline QString libraryRecipeId(int index)
{
    return QStringLiteral("recipe_%1").arg(index);
}

// Writes the cookbooks (but the seeded "starter") and the recipes with their rows, as one
// transaction, each statement text prepared once.
inline void writeLibrary(Executor &executor, const LibraryShape &shape)
{
    using namespace Qt::StringLiterals;
    static const QStringList adjectives { u"Braised"_s,
        u"Roasted"_s,
        u"Spicy"_s,
        u"Creamy"_s,
        u"Smoky"_s,
        u"Grilled"_s,
        u"Crispy"_s,
        u"Lemon"_s,
        u"Garlic"_s,
        u"Honey"_s,
        u"Quick"_s,
        u"Rustic"_s,
        u"Slow-Cooked"_s,
        u"Herbed"_s,
        u"Sweet"_s,
        u"Tangy"_s };
    static const QStringList mains { u"Chicken"_s,
        u"Beans"_s,
        u"Lentils"_s,
        u"Salmon"_s,
        u"Tofu"_s,
        u"Pork"_s,
        u"Beef"_s,
        u"Mushrooms"_s,
        u"Cauliflower"_s,
        u"Shrimp"_s,
        u"Eggplant"_s,
        u"Chickpeas"_s,
        u"Potatoes"_s,
        u"Squash"_s,
        u"Lamb"_s,
        u"Noodles"_s,
        u"Rice"_s,
        u"Polenta"_s,
        u"Cod"_s,
        u"Duck"_s };
    static const QStringList dishes {
        u"Stew"_s, u"Curry"_s, u"Salad"_s, u"Soup"_s, u"Tacos"_s, u"Bake"_s, u"Skillet"_s, u"Bowl"_s, u"Pie"_s, u"Risotto"_s, u"Pasta"_s, u"Stir-Fry"_s
    };
    static const QStringList ingredients { u"flour"_s,
        u"butter"_s,
        u"olive oil"_s,
        u"garlic"_s,
        u"onion"_s,
        u"salt"_s,
        u"black pepper"_s,
        u"sugar"_s,
        u"eggs"_s,
        u"milk"_s,
        u"tomatoes"_s,
        u"carrots"_s,
        u"celery"_s,
        u"parsley"_s,
        u"thyme"_s,
        u"rosemary"_s,
        u"cumin"_s,
        u"paprika"_s,
        u"chicken stock"_s,
        u"lemon juice"_s,
        u"soy sauce"_s,
        u"ginger"_s,
        u"honey"_s,
        u"rice"_s,
        u"coconut milk"_s,
        u"spinach"_s,
        u"basil"_s,
        u"cream"_s,
        u"parmesan"_s,
        u"white wine"_s,
        u"chili flakes"_s,
        u"cilantro"_s,
        u"lime"_s,
        u"baking powder"_s,
        u"vanilla extract"_s,
        u"brown sugar"_s,
        u"cinnamon"_s,
        u"mustard"_s,
        u"vinegar"_s,
        u"shallots"_s };
    static const QStringList units { u"cup"_s, u"tbsp"_s, u"tsp"_s, u"g"_s, u"ml"_s, QString(), u"cloves"_s, u"pinch"_s };
    // Most recipes have a course; a few libraries' worth use their own names for them.
    static const QStringList courses { u"Main"_s, u"Main"_s, u"Main"_s, u"Dessert"_s, u"Starter"_s, u"Side"_s, u"Breakfast"_s, QString() };
    static const QStringList categories {
        u"cat_entree"_s, u"cat_entree"_s, u"cat_side"_s, u"cat_dessert"_s, u"cat_appetizer"_s, u"cat_entree,cat_side"_s, u"cat_sauce"_s, QString()
    };
    static const QStringList tags { u"tag_quick"_s,
        u"tag_weeknight"_s,
        u"tag_family"_s,
        u"tag_vegetarian"_s,
        u"tag_healthy"_s,
        u"tag_comfort"_s,
        u"tag_vegan"_s,
        u"tag_gluten_free"_s,
        u"tag_spicy"_s,
        u"tag_one_pot"_s,
        u"tag_budget"_s,
        u"tag_kid"_s };

    QRandomGenerator random(shape.seed);
    // Skewed picks: the first entries of a list come up far more often than the last.
    const auto skewed = [&random](const QStringList &list) { return list.at(int(qMin(random.bounded(list.size()), random.bounded(list.size())))); };
    const auto any = [&random](const QStringList &list) { return list.at(int(random.bounded(list.size()))); };
    const auto orNull = [](const QString &text) { return text.isEmpty() ? SqlValue() : SqlValue(text); };

    const QString recipeSql = u"INSERT INTO recipes (id, cookbook_id, title, description, servings, prep_time_minutes, cook_time_minutes, "
                              u"course_id, category_id, is_favorite, last_viewed_at, created_at, updated_at) "
                              u"VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s;
    const QString ingredientSql = u"INSERT INTO ingredients (id, recipe_id, sort_order, amount, unit, name) VALUES (?, ?, ?, ?, ?, ?)"_s;
    const QString stepSql = u"INSERT INTO steps (id, recipe_id, sort_order, instruction, duration_minutes) VALUES (?, ?, ?, ?, ?)"_s;
    const QString tagSql = u"INSERT OR IGNORE INTO recipe_tags (recipe_id, tag_id) VALUES (?, ?)"_s;
    const qint64 firstStamp = 1'700'000'000;

    executor.transaction([&](Executor &transaction) {
        for (const QString &cookbook : libraryCookbookIds().mid(1)) {
            transaction.execute(u"INSERT OR IGNORE INTO cookbooks (id, name, created_at) VALUES (?, ?, ?)"_s, { cookbook, cookbook, firstStamp });
        }
        for (int index = 0; index < shape.recipeCount; ++index) {
            const QString id = libraryRecipeId(index);
            const QString title = any(adjectives) % u' ' % any(mains) % u' ' % any(dishes) % u' ' % QString::number(index);
            const qint64 stamp = firstStamp + index * 60;
            transaction.execute(recipeSql,
                { id,
                    skewed(libraryCookbookIds()),
                    title,
                    u"A dish for every day, made with what the pantry holds."_s,
                    u"4"_s,
                    qint64(random.bounded(5, 40)),
                    qint64(random.bounded(10, 180)),
                    orNull(skewed(courses)),
                    orNull(skewed(categories)),
                    qint64(random.bounded(10) == 0),
                    random.bounded(4) == 0 ? SqlValue(stamp + 30) : SqlValue(),
                    stamp,
                    stamp });
            for (int row = 0; row < shape.ingredientsPerRecipe; ++row) {
                const QString rowId = id % u"_ing_" % QString::number(row);
                if (!shape.ingredientLines.isEmpty()) {
                    transaction.execute(ingredientSql, { rowId, id, qint64(row), SqlValue(), SqlValue(), any(shape.ingredientLines) });
                    continue;
                }
                transaction.execute(ingredientSql, { rowId, id, qint64(row), QString::number(1 + random.bounded(4)), orNull(any(units)), skewed(ingredients) });
            }
            for (int row = 0; row < shape.stepsPerRecipe; ++row) {
                transaction.execute(stepSql,
                    { QString(id % u"_step_" % QString::number(row)),
                        id,
                        qint64(row),
                        u"Stir the pot, cover it and let it simmer over low heat until everything is tender."_s,
                        qint64(random.bounded(1, 30)) });
            }
            const int tagCount = int(qMin(random.bounded(4), random.bounded(4)));
            for (int tag = 0; tag < tagCount; ++tag) {
                transaction.execute(tagSql, { id, skewed(tags) });
            }
        }
    });
}

// The library file copied through SQLite, as a library with a write-ahead log beside it must be copied:
// the file is only read. False, with the reason on the error output, when it cannot be.
inline bool copyLibrary(const QString &from, const QString &to)
{
    try {
        Connection source(from, Connection::Access::ReadOnly);
        Statement vacuum(source, QStringLiteral("VACUUM INTO ?"));
        vacuum.bind({ to });
        vacuum.step();
        return true;
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s could not be copied: %s\n", qPrintable(from), error.what());
        return false;
    }
}

} // namespace bw::bench
