/*
 * Fills a database with a fixed library for publish tests and writes the photo files its recipes
 * point to. Seeding makes the files first, since their paths go into the rows, and then does all
 * the inserts in one database task and waits for it. Ids are derived from a prefix and a number,
 * such as "bread-1", so a test can name a row without looking it up, and the links and tags rely
 * on the same scheme. The options switch photos, tags and links to recipes in another cookbook on
 * or off.
 */
#pragma once

#include "app/database/appdatabase.h"
#include "app/database/daos/cookbookdao.h"
#include "app/database/executor.h"
#include "app/database/tables/ingredients.h"
#include "app/database/tables/recipelinks.h"
#include "app/database/tables/recipes.h"
#include "app/database/tables/recipetags.h"
#include "app/database/tables/steps.h"
#include "app/database/tables/tags.h"

#include <QColor>
#include <QCoro/QCoroTask>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>
#include <QStringList>

namespace bw::test {

// A real library file to publish from: cookbooks of 4, 5 and 30 live recipes, one of 5 whose fifth
// recipe is in the trash, and "Basics" with two recipes that the five breads use as sub-recipes from
// outside. The breads and their cover have real photo files; "Rye" can carry a HEIC photo this device
// cannot read instead. The starter cookbook is taken away so that the list holds only these.
struct PublishLibrary
{
    static inline const QString four = QStringLiteral("cb-four");
    static inline const QString five = QStringLiteral("cb-five");
    static inline const QString fiveTrashed = QStringLiteral("cb-five-trashed");
    static inline const QString thirty = QStringLiteral("cb-thirty");
    static inline const QString basics = QStringLiteral("cb-basics");

    // The defaults give breads with JPEG photos, no tags and no links.
    struct Options
    {
        // The five breads link Stock and Butter of Basics.
        bool outsideLinks = false;
        // Also governs heicPhoto, which has no effect when this is off.
        bool photos = true;
        // Rye's photo is a HEIC file.
        bool heicPhoto = false;
        // The breads carry six tags, from "bread" on all five to "party" and "brunch" on one each.
        bool tags = false;
    };

    // Writes a JPEG of its own size and colour; answers its path.
    static QString writePhoto(const QString &folder, const QString &name, int width, QColor colour)
    {
        // Makes missing parent folders too, and does no harm when the folder is already there.
        QDir().mkpath(folder);
        QImage image(width, 32, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = folder + u'/' + name;
        image.save(path, "JPEG");
        return path;
    }

    // Blocks until the rows are written, so the library can be used as soon as this returns. The
    // given time is the base for every recipe's timestamps, which makes them repeatable.
    static void seed(AppDatabase &database, const QString &photoFolder, const QDateTime &now, Options options)
    {
        std::optional<QString> cover;
        QStringList breadPhotos;
        const QStringList breads {
            QStringLiteral("Baguette"), QStringLiteral("Brioche"), QStringLiteral("Focaccia"), QStringLiteral("Rye"), QStringLiteral("Sourdough")
        };
        if (options.photos) {
            cover = writePhoto(photoFolder, QStringLiteral("breads.jpg"), 40, QColor(200, 160, 90));
            for (int index = 0; index < breads.size(); ++index) {
                // Width and red both grow with the index, from 48 and 0 for Baguette to 52 and 160
                // for Sourdough, so no two bread photos are alike. File names are the titles in
                // lower case, such as "baguette.jpg".
                breadPhotos.append(writePhoto(photoFolder, breads.at(index).toLower() + QStringLiteral(".jpg"), 48 + index, QColor(40 * index, 120, 200)));
            }
            if (options.heicPhoto) {
                const QString heic = photoFolder + QStringLiteral("/rye.heic");
                QFile file(heic);
                if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                    file.write(QByteArray::fromHex("000000186674797068656963000000006d69663168656963") + QByteArray(512, '\x11'));
                }
                // Index 3 is Rye in the list above, so the order of the breads matters here. The
                // rye.jpg already written stays in the folder, but no recipe points to it.
                breadPhotos[3] = heic;
            }
        }
        // Everything is captured by value, so the task works on its own copies of the paths,
        // options and time.
        QCoro::waitFor(database.run([=](Executor &executor) {
            CookbookDao cookbooks(executor);
            cookbooks.deleteCookbook(QStringLiteral("starter"));
            // Cookbooks go in before the recipes that name them.
            cookbooks.insertCookbook({ .id = four, .name = QStringLiteral("Four Soups"), .description = QStringLiteral("Only four") });
            cookbooks.insertCookbook({ .id = five, .name = QStringLiteral("Five Breads"), .description = QStringLiteral("Crusty loaves"), .imagePath = cover });
            cookbooks.insertCookbook({ .id = fiveTrashed, .name = QStringLiteral("Five Cakes") });
            cookbooks.insertCookbook({ .id = thirty, .name = QStringLiteral("Thirty Dinners") });
            cookbooks.insertCookbook({ .id = basics, .name = QStringLiteral("Basics") });
            int made = 0;
            // Adds a recipe with one ingredient and one step, whose ids are the recipe's id plus
            // "_i" and "_s". The links further down depend on that ingredient id.
            const auto recipe = [&](const QString &cookbookId, const QString &id, const QString &title, const std::optional<QString> &photo) {
                // The counter runs on across cookbooks, so each recipe is one second newer than
                // the one before: soup-1 gets now + 1, bread-1 now + 5, dinner-01 now + 15 and
                // butter, the last, now + 46. Sorting by time therefore has no ties, and moving a
                // block of inserts changes the order.
                const QDateTime at = now.addSecs(++made);
                RecipesTable::insert(executor, { .id = id, .cookbookId = cookbookId, .title = title, .imagePath = photo, .createdAt = at, .updatedAt = at });
                IngredientsTable::insert(
                    executor, { .id = QString(id + QStringLiteral("_i")), .recipeId = id, .sortOrder = 0, .name = QStringLiteral("flour") });
                StepsTable::insert(executor,
                    { .id = QString(id + QStringLiteral("_s")), .recipeId = id, .sortOrder = 0, .instruction = QString(QStringLiteral("Make ") + title) });
            };
            for (int index = 0; index < 4; ++index) {
                recipe(four, QStringLiteral("soup-%1").arg(index + 1), QStringLiteral("Soup %1").arg(index + 1), std::nullopt);
            }
            for (int index = 0; index < breads.size(); ++index) {
                recipe(five, QStringLiteral("bread-%1").arg(index + 1), breads.at(index), options.photos ? std::optional(breadPhotos.at(index)) : std::nullopt);
            }
            for (int index = 0; index < 5; ++index) {
                recipe(fiveTrashed, QStringLiteral("cake-%1").arg(index + 1), QStringLiteral("Cake %1").arg(index + 1), std::nullopt);
            }
            // Runs after the cakes exist, since an update of a missing row would change nothing.
            // The column takes whole seconds, hence the division by 1000. Four live cakes remain.
            executor.execute(QStringLiteral("UPDATE recipes SET deleted_at = ? WHERE id = 'cake-5'"), { now.toMSecsSinceEpoch() / 1000 });
            for (int index = 0; index < 30; ++index) {
                // Padded to two digits so that sorting as text agrees with the numbers: "Dinner
                // 02" comes before "Dinner 10", where "Dinner 2" would come after it.
                recipe(thirty,
                    QStringLiteral("dinner-%1").arg(index + 1, 2, 10, QChar(u'0')),
                    QStringLiteral("Dinner %1").arg(index + 1, 2, 10, QChar(u'0')),
                    std::nullopt);
            }
            recipe(basics, QStringLiteral("stock"), QStringLiteral("Stock"), std::nullopt);
            recipe(basics, QStringLiteral("butter"), QStringLiteral("Butter"), std::nullopt);
            if (options.tags) {
                // One list per bread, in the order of their ids. The counts fall from bread on 5
                // through baking 4, vegan 3 and quick 2 to party and brunch on 1 each, so a
                // ranking by use is clear except for the tie at the end.
                const QList<QStringList> breadTags {
                    { QStringLiteral("bread"), QStringLiteral("baking"), QStringLiteral("vegan"), QStringLiteral("quick"), QStringLiteral("party") },
                    { QStringLiteral("bread"), QStringLiteral("baking"), QStringLiteral("vegan"), QStringLiteral("quick") },
                    { QStringLiteral("bread"), QStringLiteral("baking"), QStringLiteral("vegan"), QStringLiteral("brunch") },
                    { QStringLiteral("bread"), QStringLiteral("baking") },
                    { QStringLiteral("bread") }
                };
                // Names of the tags already inserted; inside this block it hides the recipe
                // counter of the same name.
                QStringList made;
                for (int index = 0; index < breadTags.size(); ++index) {
                    for (const QString &tag : breadTags.at(index)) {
                        // A tag shared by several breads gets its row once, at its first use,
                        // while the row joining it to the recipe is added every time.
                        if (!made.contains(tag)) {
                            made.append(tag);
                            TagsTable::insert(executor, { .id = QString(QStringLiteral("tag-") + tag), .name = tag });
                        }
                        RecipeTagsTable::insert(
                            executor, { .recipeId = QStringLiteral("bread-%1").arg(index + 1), .tagId = QString(QStringLiteral("tag-") + tag) });
                    }
                }
            }
            // Baguette links to Stock and Brioche to Butter, each through its single ingredient.
            // The targets belong to Basics, so publishing Five Breads meets recipes from outside
            // the cookbook.
            if (options.outsideLinks) {
                RecipeLinksTable::insert(executor,
                    { .sourceRecipeId = QStringLiteral("bread-1"), .ingredientId = QStringLiteral("bread-1_i"), .linkedRecipeId = QStringLiteral("stock") });
                RecipeLinksTable::insert(executor,
                    { .sourceRecipeId = QStringLiteral("bread-2"), .ingredientId = QStringLiteral("bread-2_i"), .linkedRecipeId = QStringLiteral("butter") });
            }
        }));
    }

    // The server path the fake backend gives the n-th stored upload of its life (from 1) when it is a
    // community photo of the account.
    static QString communityUploadPath(const QString &userId, int n)
    {
        // The name depends on nothing but the account and the number, so a test can work it out
        // ahead of the upload. For "u-ann" and 1 the text hashed is "u-ann/1", and the first 24 of
        // the 64 hex digits become the file name.
        const QByteArray seed = userId.toUtf8() + '/' + QByteArray::number(n);
        return QStringLiteral("community/") + QString::fromLatin1(QCryptographicHash::hash(seed, QCryptographicHash::Sha256).toHex().left(24))
            + QStringLiteral(".jpg");
    }
};

} // namespace bw::test
