/*
 * Saves chosen community recipes into a cookbook, within one database transaction.
 * saveCommunityRecipes cleans the list of indexes, then runs two passes with one
 * CommunityRecipeWriter: insert writes each recipe with its ingredients, steps and tags, and
 * writeLinks afterwards joins the recipes to each other. An index is the recipe's position in the
 * full list passed in, and the photo plan, the links and the returned map all use it. The writer
 * remembers tags between recipes, so one name leads to one tag.
 */
#include "app/services/community/communityrecipewriter.h"

#include "app/database/appdatabase.h"
#include "app/database/daos/recipedao.h"
#include "app/database/daos/tagsdao.h"
#include "app/database/executor.h"
#include "app/database/tables/ingredients.h"
#include "app/database/tables/recipelinks.h"
#include "app/database/tables/recipes.h"
#include "app/database/tables/steps.h"
#include "app/database/tables/tags.h"
#include "app/platform/clock.h"

#include <QUuid>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace bw::community {

namespace {

QString newId(QStringView prefix)
{
    return prefix.toString() + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// The form in which tag names are compared: " Dessert " and "dessert" share the key "dessert".
// Spaces inside a name still count.
QString nameKey(const QString &name)
{
    return name.trimmed().toLower();
}

} // namespace

CommunityRecipeWriter::CommunityRecipeWriter(Executor &executor) : m_executor(executor)
{
}

// Writes the recipe row before the rows that carry its id. The ingredient ids are returned for
// writeLinks, which can run only once the linked recipes have ids too.
CommunityWrittenRecipe CommunityRecipeWriter::insert(const QString &cookbookId, const CommunityRecipe &recipe, int index, const CommunityPhotoPlan &plan)
{
    const QString recipeId = newId(u"cr_");
    const QDateTime now = m_executor.clock().nowLocal();
    RecipeDao(m_executor)
        .insertRecipe({
            .id = recipeId,
            .cookbookId = cookbookId,
            .title = recipe.title,
            .description = recipe.description,
            .servings = recipe.servings,
            .prepTimeMinutes = recipe.prepTimeMinutes ? std::optional<qint64>(*recipe.prepTimeMinutes) : std::nullopt,
            .cookTimeMinutes = recipe.cookTimeMinutes ? std::optional<qint64>(*recipe.cookTimeMinutes) : std::nullopt,
            .sourceUrl = recipe.sourceUrl,
            .imagePath = plan.cover(index),
            .courseId = recipe.courseId,
            .categoryId = recipe.categoryId,
            .rating = recipe.rating ? std::optional<qint64>(*recipe.rating) : std::nullopt,
            .notes = recipe.notes,
            .nutritionJson = recipe.nutritionJson,
            .lastViewedAt = now,
        });

    CommunityWrittenRecipe written { .id = recipeId, .ingredientIds = {} };
    written.ingredientIds.reserve(recipe.ingredients.size());
    for (const CommunityIngredient &ingredient : recipe.ingredients) {
        const QString ingredientId = newId(u"ci_");
        IngredientsTable::insert(m_executor,
            { .id = ingredientId,
                .recipeId = recipeId,
                .sortOrder = qint64(ingredient.sortOrder),
                .amount = ingredient.amount,
                .unit = ingredient.unit,
                .name = ingredient.name,
                .notes = ingredient.notes });
        // Appended for every ingredient in list order, whatever its sortOrder, so that position i
        // here is ingredient i of the recipe. The links refer to ingredients by that position.
        written.ingredientIds.append(ingredientId);
    }
    // Counts positions because the photo plan is asked by position, not by sortOrder: the first
    // step asks for photo 0 even if its sortOrder is 10.
    for (qsizetype position = 0; position < recipe.steps.size(); ++position) {
        const CommunityStep &step = recipe.steps.at(position);
        StepsTable::insert(m_executor,
            { .id = newId(u"cs_"),
                .recipeId = recipeId,
                .sortOrder = qint64(step.sortOrder),
                .instruction = step.instruction,
                .durationMinutes = step.durationMinutes ? std::optional<qint64>(*step.durationMinutes) : std::nullopt,
                .imagePath = plan.stepPhoto(index, int(position)),
                .notes = step.notes });
    }
    TagsDao tags(m_executor);
    for (const QString &text : recipe.tags) {
        if (const std::optional<QString> tagId = tagIdFor(text)) {
            // A tag listed twice is carried once.
            tags.addTagToRecipeIfAbsent(recipeId, *tagId);
        }
    }
    return written;
}

// Finds the tag of this name or creates it; a blank text has none, and insert skips it.
std::optional<QString> CommunityRecipeWriter::tagIdFor(const QString &text)
{
    const QString name = text.trimmed();
    if (name.isEmpty()) {
        return std::nullopt;
    }
    TagsDao tags(m_executor);
    // Loaded at the first tag that is not blank and kept for the writer's life, so recipes without
    // tags cost no query.
    if (!m_tagsByName) {
        m_tagsByName.emplace();
        bool anyTag = false;
        for (const Tag &tag : tags.getAllTags()) {
            // Ends one past the highest order, counting deleted tags as well: orders 3 and 7 give
            // 4, then 8. The first tag sets the value outright, so the starting value matters only
            // when there are no tags.
            m_nextTagOrder = anyTag ? std::max(m_nextTagOrder, tag.sortOrder() + 1) : tag.sortOrder() + 1;
            anyTag = true;
            // The tags come by sort order, so the first of a name holds it; a deleted tag is no match.
            if (!tag.deletedAt() && !m_tagsByName->contains(nameKey(tag.name()))) {
                m_tagsByName->insert(nameKey(tag.name()), tag.id());
            }
        }
    }
    const QString key = nameKey(name);
    if (const auto known = m_tagsByName->constFind(key); known != m_tagsByName->cend()) {
        return *known;
    }
    const QString id = newId(u"tag_");
    // The name is stored trimmed but with its capitals, while the map holds the lower-case key.
    // Adding it to the map lets the next recipe with this tag reuse the id instead of creating a
    // second tag.
    tags.insertTag({ .id = id, .name = name, .sortOrder = m_nextTagOrder++ });
    m_tagsByName->insert(key, id);
    return id;
}

// ingredientIds must be the list that insert returned for this same recipe, since the links index
// into it.
void CommunityRecipeWriter::writeLinks(const CommunityRecipe &recipe, const QString &localId, const QStringList &ingredientIds, const Resolver &resolve)
{
    for (const CommunityRecipeLink &link : recipe.recipeLinks) {
        const std::optional<QString> linked = resolve(link.linkedRecipeIndex);
        // Drops a link whose target was not saved, one from a recipe to itself, and one whose
        // ingredient does not exist: with 3 ingredients only 0 to 2 pass. The range check must
        // precede the at() below.
        if (!linked || *linked == localId || link.ingredientIndex < 0 || link.ingredientIndex >= ingredientIds.size()) {
            continue;
        }
        // Two links of one line to one recipe are one link, with the later scale.
        RecipeLinksTable::upsert(
            m_executor, { .sourceRecipeId = localId, .ingredientId = ingredientIds.at(link.ingredientIndex), .linkedRecipeId = *linked, .scale = link.scale });
    }
}

QCoro::Task<QHash<int, QString>> saveCommunityRecipes(
    AppDatabase &database, QString cookbookId, QList<int> indexes, CommunityPhotoPlan plan, QList<CommunityRecipe> recipes)
{
    QList<int> chosen;
    for (const int index : std::as_const(indexes)) {
        if (index >= 0 && index < recipes.size()) {
            chosen.append(index);
        }
    }
    // std::unique removes only neighbouring duplicates, so the sort has to come first. With 3
    // recipes, the indexes 2, 0, 2, 9 become 0, 2; a repeated index would save its recipe twice.
    std::sort(chosen.begin(), chosen.end());
    chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
    // The function owns its data by copy or move. recipes is moved away here, so the indexes had
    // to be checked against its size before this point.
    QCoro::Task<QHash<int, QString>> write
        = database.transaction([cookbookId = std::move(cookbookId), chosen, plan = std::move(plan), recipes = std::move(recipes)](Executor &executor) {
              CommunityRecipeWriter writer(executor);
              QHash<int, QString> ids;
              QHash<int, QStringList> ingredientIds;
              for (const int index : chosen) {
                  CommunityWrittenRecipe written = writer.insert(cookbookId, recipes.at(index), index, plan);
                  ids.insert(index, written.id);
                  ingredientIds.insert(index, std::move(written.ingredientIds));
              }
              // Borrows ids, which is complete and no longer changes when the links are written.
              // An index that was not chosen gives nothing, and writeLinks skips that link.
              const CommunityRecipeWriter::Resolver resolve = [&ids](int index) -> std::optional<QString> {
                  const auto found = ids.constFind(index);
                  return found == ids.cend() ? std::nullopt : std::optional(*found);
              };
              // A second pass, because recipe 0 may link to recipe 2, whose id exists only after
              // the first loop has ended.
              for (const int index : chosen) {
                  writer.writeLinks(recipes.at(index), ids.value(index), ingredientIds.value(index), resolve);
              }
              return ids;
          });
    co_return co_await std::move(write);
}

} // namespace bw::community
