/*
 * Turns starting recipes into a flat list of recipe nodes whose scales say how much of each must
 * be bought. The public entry points wrap a synchronous walk in one database job; the walk itself
 * takes tasks from a queue, makes a node or adds scale to an existing one, and queues the links it
 * finds. Tasks have to be queued before the walk runs, and one walk object gives one result.
 * Choices for lines with several links are settled by a second walk that starts from the nodes of
 * the first.
 */
#include "app/services/ingredientresolverservice/ingredientresolverservice.h"

#include "app/database/appdatabase.h"
#include "app/database/daos/recipedao.h"
#include "app/database/databaseerror.h"
#include "app/utils/diagnostics.h"

#include <deque>
#include <functional>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

constexpr QStringView diagnosticComponent = u"IngredientResolver";
// The notes of an ingredient row that is a section heading.
constexpr QStringView headerNotes = u"__header__";

struct ResolveTask
{
    QString recipeId;
    int depth = 0;
    // The recipes on the way here, the starting recipe first; a link back to one of them is a cycle.
    QStringList path;
    // The product of the starting scale and each link's scale along this path, so it belongs to
    // this one use and not to the recipe's whole total.
    double scale = 1;
    std::optional<int> plannedServings;
    // Starting recipes are resolved whatever the number of nodes.
    bool isStart = false;
};

LinkedRecipeOption optionOf(const RecipeLinkInfo &link)
{
    return { link.recipe.id(), link.recipe.title(), link.recipe.imagePath(), link.recipe.courseId(), link.recipe.categoryId(), link.scale };
}

// One walk over a first-in, first-out queue. A recipe met again on a path that does not pass through
// it adds that path's scale to its node, and its plain links are followed again with that scale, so a
// sub-recipe that several recipes use is bought for each use.
class Walk
{
public:
    Walk(RecipeDao &dao, RecipeResolutionResult start) : m_dao(dao), m_result(std::move(start))
    {
        // Nodes carried in from an earlier result are indexed first, so a chosen recipe that is
        // already there gains a use instead of a second node. They do not count towards
        // m_nodesMade.
        for (qsizetype index = 0; index < m_result.nodes.size(); ++index) {
            m_nodeIndex.insert(m_result.nodes[index].recipeId, index);
        }
    }

    void enqueue(ResolveTask task)
    {
        m_queue.push_back(std::move(task));
    }

    // The ancestors of a node along the way it was first reached.
    [[nodiscard]] QStringList pathOf(const QString &recipeId) const
    {
        QStringList path;
        std::optional<QString> parent = nodeFor(recipeId) ? nodeFor(recipeId)->parentRecipeId : std::nullopt;
        while (parent && !path.contains(*parent)) {
            path.prepend(*parent);
            const ResolvedRecipeNode *node = nodeFor(*parent);
            parent = node ? node->parentRecipeId : std::nullopt;
        }
        return path;
    }

    // The pointer leads into the node list, so it holds only until the next node is appended.
    // Queueing tasks does not touch that list.
    [[nodiscard]] const ResolvedRecipeNode *nodeFor(const QString &recipeId) const
    {
        const auto found = m_nodeIndex.constFind(recipeId);
        return found == m_nodeIndex.cend() ? nullptr : &m_result.nodes[*found];
    }

    RecipeResolutionResult run()
    {
        while (!m_queue.empty()) {
            ResolveTask task = std::move(m_queue.front());
            m_queue.pop_front();
            take(task);
        }
        // Ingredients were stored with the scale of the first use, and later uses raise only the
        // node's scale, so the final sum is copied down once the queue is empty.
        for (ResolvedRecipeNode &node : m_result.nodes) {
            for (ResolvedIngredient &ingredient : node.ingredients) {
                ingredient.scale = node.scale;
            }
        }
        return std::move(m_result);
    }

private:
    void take(const ResolveTask &task)
    {
        // Tested before the node lookup: a recipe on its own path already has a node, and would
        // otherwise be added as another use and have its links followed round the ring again.
        if (task.path.contains(task.recipeId)) {
            m_result.cycleIds.insert(task.recipeId);
            diag(diagnosticComponent, u"Cycle: "_s + task.recipeId);
            return;
        }
        // Starting recipes have depth 0, so depth 9 is the last one resolved. A use at depth 10
        // adds no scale even to a recipe that already has a node.
        if (task.depth >= IngredientResolverService::depthLimit) {
            diag(diagnosticComponent, u"Depth limit: "_s + task.recipeId);
            m_result.depthLimitReached = true;
            return;
        }
        if (const auto found = m_nodeIndex.constFind(task.recipeId); found != m_nodeIndex.cend()) {
            addUse(m_result.nodes[*found], task);
            return;
        }
        // Starting recipes pass this test but are counted, so 30 of them leave no room for new
        // linked nodes. Further uses of existing nodes were handled above and are not limited.
        if (!task.isStart && m_nodesMade >= IngredientResolverService::recipeLimit) {
            if (!m_result.recipeLimitReached) {
                diag(diagnosticComponent, u"Hit 30 recipe limit"_s);
            }
            m_result.recipeLimitReached = true;
            return;
        }
        resolve(task);
    }

    // The recipe's plain links, followed from this use with its scale.
    void followLinks(const ResolvedRecipeNode &node, const ResolveTask &task)
    {
        const QStringList path = task.path + QStringList { node.recipeId };
        for (const LinkedIngredientRef &linked : node.linkedIngredients) {
            // A line with several options waits for a choice and is not followed here.
            if (linked.options.size() == 1) {
                const LinkedRecipeOption &option = linked.options.first();
                enqueue({ option.recipeId, task.depth + 1, path, task.scale * option.scaleFactor, std::nullopt, false });
            }
        }
    }

    // Passes on only the new use's scale, since earlier uses have already been followed. Say A at
    // 2 links B at 0.5 and C at 1, and C links B at 3: B is made at 1, then C adds 2 * 3 = 6,
    // giving 7, and B's links are followed again with 6. Depth, parent and planned servings stay
    // those of the first use.
    void addUse(ResolvedRecipeNode &node, const ResolveTask &task)
    {
        node.scale += task.scale;
        const ResolvedRecipeNode copy = node;
        followLinks(copy, task);
    }

    void resolve(const ResolveTask &task)
    {
        const std::optional<Recipe> recipe = m_dao.getRecipeById(task.recipeId);
        // A link to a recipe that no longer exists yields no node and does not end the walk.
        if (!recipe) {
            return;
        }
        ResolvedRecipeNode node {
            .recipeId = recipe->id(),
            .title = recipe->title(),
            .imagePath = recipe->imagePath(),
            .courseId = recipe->courseId(),
            .categoryId = recipe->categoryId(),
            .ingredients = {},
            .linkedIngredients = {},
            .parentRecipeId = task.path.isEmpty() ? std::nullopt : std::optional<QString>(task.path.last()),
            .depth = task.depth,
            .scale = task.scale,
            .plannedServings = task.plannedServings,
        };
        const QList<Ingredient> rows = m_dao.getIngredientsForRecipe(recipe->id());
        const IngredientLinksMap links = m_dao.getIngredientLinksMap(recipe->id());
        for (const Ingredient &row : rows) {
            if (row.notes() == headerNotes) {
                continue;
            }
            const QList<RecipeLinkInfo> rowLinks = links.value(row.id());
            // A linked row goes to linkedIngredients alone; what it stands for is bought through
            // the linked recipe's own node.
            if (rowLinks.isEmpty()) {
                node.ingredients.append({ row, recipe->title(), task.scale });
                continue;
            }
            QList<LinkedRecipeOption> options;
            for (const RecipeLinkInfo &link : rowLinks) {
                options.append(optionOf(link));
            }
            node.linkedIngredients.append({ row, options });
            if (options.size() > 1) {
                m_result.conflicts.append({ recipe->id(), recipe->title(), row, options, {} });
            }
        }
        // The size before the append is the index the new node will get. Nodes are never removed
        // or reordered during a walk, so stored indexes stay right.
        m_nodeIndex.insert(node.recipeId, m_result.nodes.size());
        m_result.nodes.append(node);
        ++m_nodesMade;
        followLinks(node, task);
    }

    RecipeDao &m_dao;
    RecipeResolutionResult m_result;
    QHash<QString, qsizetype> m_nodeIndex;
    std::deque<ResolveTask> m_queue;
    int m_nodesMade = 0;
};

} // namespace

bool OrderedIdSet::insert(const QString &id)
{
    if (m_index.contains(id)) {
        return false;
    }
    m_index.insert(id, m_values.size());
    m_values.append(id);
    return true;
}

bool OrderedIdSet::remove(const QString &id)
{
    // Removing an id shifts every later one down, so the positions are rebuilt: taking a from a,
    // b, c moves b from 1 to 0. The found position is read before the clear, which invalidates the
    // iterator.
    const auto found = m_index.constFind(id);
    if (found == m_index.cend()) {
        return false;
    }
    m_values.removeAt(*found);
    m_index.clear();
    for (qsizetype index = 0; index < m_values.size(); ++index) {
        m_index.insert(m_values[index], index);
    }
    return true;
}

AmountWithUnit ResolvedIngredient::scaledWithUnit() const
{
    const QString amount = row.amount().value_or(QString());
    const QString unit = row.unit().value_or(QString());
    if (amount.isEmpty() || scale == 1) {
        return { amount, unit };
    }
    return scaleQuantityString(amount, unit, scale);
}

QList<ResolvedRecipeNode> RecipeResolutionResult::rootRecipes() const
{
    QList<ResolvedRecipeNode> roots;
    for (const ResolvedRecipeNode &node : nodes) {
        if (!node.parentRecipeId) {
            roots.append(node);
        }
    }
    return roots;
}

const ResolvedRecipeNode *RecipeResolutionResult::node(const QString &recipeId) const
{
    for (const ResolvedRecipeNode &candidate : nodes) {
        if (candidate.recipeId == recipeId) {
            return &candidate;
        }
    }
    return nullptr;
}

RecipeResolutionResult IngredientResolverService::resolveRecipe(RecipeDao &dao, const QString &recipeId, double scale)
{
    Walk walk(dao, {});
    walk.enqueue({ recipeId, 0, {}, scale, std::nullopt, true });
    return walk.run();
}

RecipeResolutionResult IngredientResolverService::resolvePlannedRecipes(RecipeDao &dao, const QList<PlannedRecipe> &recipes)
{
    Walk walk(dao, {});
    // All starting recipes are queued before the walk begins, so they are reached before any link.
    // A planned recipe that another one links to thus stays a root and gains the link's scale; one
    // planned twice becomes one node with both scales added.
    for (const PlannedRecipe &recipe : recipes) {
        walk.enqueue({ recipe.recipeId, 0, {}, recipe.scale, recipe.totalServings, true });
    }
    return walk.run();
}

RecipeResolutionResult IngredientResolverService::resolveWithConflictChoices(RecipeDao &dao, const RecipeResolutionResult &result)
{
    RecipeResolutionResult start = result;
    start.conflicts.clear();
    Walk walk(dao, start);
    // Reads the conflicts of the untouched input, as those of the copy were cleared to collect new
    // ones.
    for (const MultiLinkConflict &conflict : result.conflicts) {
        const ResolvedRecipeNode *parent = walk.nodeFor(conflict.recipeId);
        if (!parent) {
            continue;
        }
        const QStringList path = walk.pathOf(parent->recipeId) + QStringList { parent->recipeId };
        for (const QString &chosenId : conflict.chosenIds.values()) {
            for (const LinkedRecipeOption &option : conflict.options) {
                if (option.recipeId == chosenId) {
                    // The parent's scale is already the sum of its uses in the earlier walk, so
                    // one task covers them all: a parent at 3 with an option at 0.5 queues the
                    // choice at 1.5.
                    walk.enqueue({ chosenId, parent->depth + 1, path, parent->scale * option.scaleFactor, std::nullopt, false });
                    break;
                }
            }
        }
    }
    return walk.run();
}

namespace {

// One walk as one job on the database worker.
QCoro::Task<RecipeResolutionResult> walkInOneJob(QPointer<AppDatabase> database, std::function<RecipeResolutionResult(RecipeDao &)> walk)
{
    if (!database) {
        throw DatabaseError(DatabaseError::Kind::Closed, u"The database is closed"_s);
    }
    // The job is made outside the awaiting expression: GCC 12 destroys temporaries of a co_await
    // expression twice, which would release the captured texts once too often.
    QCoro::Task<RecipeResolutionResult> job = database->run([walk](Executor &executor) {
        RecipeDao dao(executor);
        return walk(dao);
    });
    co_return co_await std::move(job);
}

} // namespace

QCoro::Task<RecipeResolutionResult> IngredientResolverService::resolveRecipe(QPointer<AppDatabase> database, QString recipeId, double scale)
{
    // The RecipeDao argument selects the synchronous overload, so the lambda does not call back
    // into this one. It captures copies, as it runs later in the job.
    return walkInOneJob(database, [recipeId, scale](RecipeDao &dao) { return resolveRecipe(dao, recipeId, scale); });
}

QCoro::Task<RecipeResolutionResult> IngredientResolverService::resolvePlannedRecipes(QPointer<AppDatabase> database, QList<PlannedRecipe> recipes)
{
    return walkInOneJob(database, [recipes](RecipeDao &dao) { return resolvePlannedRecipes(dao, recipes); });
}

QCoro::Task<RecipeResolutionResult> IngredientResolverService::resolveWithConflictChoices(QPointer<AppDatabase> database, RecipeResolutionResult result)
{
    return walkInOneJob(database, [result](RecipeDao &dao) { return resolveWithConflictChoices(dao, result); });
}

} // namespace bw
