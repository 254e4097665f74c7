/*
 * Turns plain QML maps into imported recipes and opens a preview model on them, working on the
 * test root's database. A test can first add library recipes for the import to collide with, then
 * make the model, drive it, and count recipes by title to see what was saved. The database helpers
 * block until their work is done, so these steps can simply follow one another. Each model belongs
 * to the fixture until discard() or the fixture's own end.
 */
#include "importpreviewfixture.h"

#include "app/database/appdatabase.h"
#include "app/providers/databaseproviders.h"
#include "app/root/approot.h"
#include "app/router/approuter.h"
#include "app/ui/screens/import/preview/importpreviewmodel.h"
#include "app/ui/widgets/sharedcontrols.h"

#include <QCoro/QCoroTask>

using namespace Qt::StringLiterals;

ImportPreviewFixture::ImportPreviewFixture(bw::AppRoot &root, QObject *parent) : QObject(parent), m_root(root)
{
}

bw::ImportPreviewModel *ImportPreviewFixture::make(const QVariantList &recipes, const QString &sourceUrl, int videoTextSource, const QStringList &unreadable)
{
    QList<bw::ImportedRecipe> batch;
    for (const QVariant &entry : recipes) {
        const QVariantMap map = entry.toMap();
        bw::ImportedRecipeDetails details;
        // Optional details are copied only when their key is present, so a missing "prep" stays
        // unset while a "prep" of 0 is passed on as 0.
        if (map.contains(u"sourceApp"_s)) {
            details.sourceApp = map.value(u"sourceApp"_s).toString();
        }
        if (map.contains(u"prep"_s)) {
            details.prepTimeMinutes = map.value(u"prep"_s).toInt();
        }
        if (map.contains(u"cook"_s)) {
            details.cookTimeMinutes = map.value(u"cook"_s).toInt();
        }
        if (map.contains(u"description"_s)) {
            details.description = map.value(u"description"_s).toString();
        }
        if (map.contains(u"sourceUrl"_s)) {
            details.sourceUrl = map.value(u"sourceUrl"_s).toString();
        }
        bw::ImportedRecipe recipe(map.value(u"title"_s).toString(), map.value(u"ingredients"_s).toStringList(), map.value(u"steps"_s).toStringList(), details);
        if (map.contains(u"confidence"_s)) {
            recipe.setConfidence(map.value(u"confidence"_s).toDouble());
        }
        batch.append(recipe);
    }
    // The router is taken from the root rather than through the fixture, so the callback does not
    // capture this. Opening recipe "r1" pushes "/recipe/r1".
    bw::AppRouter &router = m_root.router();
    // The batch always targets the cookbook "starter", the same one addLibraryRecipe() fills. An
    // empty sourceUrl means no source for the batch, and videoTextSource is cast unchecked, so it
    // must be a valid PreviewTextSource number. Having the fixture as parent also keeps the QML
    // engine from garbage-collecting the returned model.
    auto *model = new bw::ImportPreviewModel(
        {
            .database = m_root.databases().database(),
            .catalogue = m_root.catalogue(),
            .documentsFolder = std::nullopt,
            .snackbar = &m_root.controls().snackbar(),
            .openRecipe = [&router](const QString &id) { router.push(u"/recipe/"_s + id); },
        },
        {
            .recipes = batch,
            .cookbookId = u"starter"_s,
            .sourceUrl = sourceUrl.isEmpty() ? std::nullopt : std::optional(sourceUrl),
            .videoTextSource = bw::PreviewTextSource(videoTextSource),
            .unreadableEntries = unreadable,
        },
        this);
    model->open();
    return model;
}

void ImportPreviewFixture::discard(bw::ImportPreviewModel *model)
{
    if (model) {
        // Deletion waits for the event loop, so a handler of the model that is still running can
        // finish first. Null is accepted and ignored.
        model->deleteLater();
    }
}

void ImportPreviewFixture::addLibraryRecipe(const QString &id, const QString &title, const QStringList &ingredients)
{
    QCoro::waitFor(m_root.databases().database().run([id, title, ingredients](bw::Executor &executor) {
        executor.execute(u"INSERT INTO recipes (id, cookbook_id, title) VALUES (?, 'starter', ?)"_s, { id, title });
        // Numbers the ingredients in list order from 0 and builds their ids from the recipe's:
        // recipe "r1" with two names gets "r1_ing_0" and "r1_ing_1". An empty list adds the recipe
        // alone.
        qint64 position = 0;
        for (const QString &name : ingredients) {
            executor.execute(u"INSERT INTO ingredients (id, recipe_id, sort_order, name) VALUES (?, ?, ?, ?)"_s,
                { QString(id + u"_ing_"_s + QString::number(position)), id, position, name });
            ++position;
        }
    }));
}

int ImportPreviewFixture::recipeCount(const QString &title)
{
    // Counts across all cookbooks, so a duplicate added by addLibraryRecipe() is included: one
    // library recipe plus one imported under the same title gives 2.
    return int(QCoro::waitFor(m_root.databases().database().run([title](bw::Executor &executor) {
        return executor.selectFirst(u"SELECT COUNT(*) FROM recipes WHERE title = ?"_s, { title })->values().first().toInteger();
    })));
}

#include "moc_importpreviewfixture.cpp"
