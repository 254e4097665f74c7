/*
 * Builds the menu of the recipe screen and carries out its actions, some through database jobs,
 * others by signal or through the neighbouring services. trigger() turns a menu value into its
 * action; those that are coroutines are started without being awaited, and their uncaught failures
 * are reported. The screen can close while an action waits, so actions that go on to use this
 * object hold a guarded pointer and test it after the wait. Enhancing, pinning and moving end in a
 * reload of the screen, and deleting ends in leaving it.
 */
#include "app/ui/screens/recipe/recipeactions.h"

#include "app/database/appdatabase.h"
#include "app/database/daos/cookbookdao.h"
#include "app/database/daos/recipedao.h"
#include "app/database/rowids.h"
#include "app/l10n/applocalizations.h"
#include "app/lifecycle/uncaught.h"
#include "app/lifecycle/uncaughttask.h"
#include "app/providers/appsettings.h"
#include "app/providers/daoentry.h"
#include "app/services/recipe_pdf/recipeprintout.h"
#include "app/ui/screens/recipe/recipescreenlayout.h"
#include "app/ui/screens/recipe/recipescreenmodel.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/utils/json.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace bw {
namespace recipeactions {

// The values are the strings trigger() compares against, so both must change together. Entries
// without a value split the list into groups. A read-only recipe that can be neither shared nor
// published gets cook, an empty entry, print, pin and copy_to.
QList<MenuEntry> menuEntries(bool readOnly, bool pinned, bool canShare, bool canPublish)
{
    QList<MenuEntry> entries { { u"cook"_s, u"local_fire_department"_s } };
    if (!readOnly) {
        entries.append({ u"enhance"_s, u"auto_awesome"_s });
    }
    entries.append(MenuEntry {});
    if (canShare) {
        entries.append({ u"share"_s, u"share"_s });
    }
    entries.append({ u"print"_s, u"print"_s });
    // The font has one style per glyph: the pin shows as "push_pin" either way, its outlined form is
    // the same glyph.
    entries.append({ u"pin"_s, pinned ? u"push_pin"_s : u"push_pin_outlined"_s });
    if (!readOnly) {
        entries.append({ u"duplicate"_s, u"content_copy"_s });
    }
    entries.append({ u"copy_to"_s, u"book_outlined"_s });
    if (!readOnly) {
        entries.append({ u"move_to"_s, u"drive_file_move"_s });
    }
    if (canPublish) {
        entries.append({ u"publish"_s, u"public"_s });
    }
    // The empty entry is added together with delete, so a read-only menu does not end in one.
    if (!readOnly) {
        entries.append(MenuEntry {});
        entries.append({ u"delete"_s, u"delete"_s, true });
    }
    return entries;
}

QList<Cookbook> pickerCookbooks(const QList<Cookbook> &cookbooks, const QString &recipeCookbookId, const recipeview::Collaboration &collaboration)
{
    QList<Cookbook> targets = recipeview::cookbooksUserMayAddTo(cookbooks, collaboration);
    // The recipe's own cookbook is no target for a copy or a move.
    targets.removeIf([&](const Cookbook &cookbook) { return cookbook.id() == recipeCookbookId; });
    return targets;
}

} // namespace recipeactions

namespace {

// The coroutines here make each task they await as a named object first: GCC 12 mishandles the frames
// of some temporaries awaited in place (a copied id read back as garbage).

// Undo of a delete: the banner may outlive the screen, so it holds only what the composition root owns.
QCoro::Task<> restoreAll(AppDatabase *database, recipeview::Collaboration *collaboration, QStringList ids, QString cookbookId)
{
    // The ids are restored one at a time, and an exception ends the loop: earlier ids stay
    // restored and later ones stay in the trash.
    for (const QString &id : std::as_const(ids)) {
        auto restoring = DaoEntry<RecipeDao>(*database).run([id](RecipeDao &dao) { return dao.restoreRecipe(id); });
        co_await std::move(restoring);
        // Sharing comes after the restore has finished, so a recipe whose restore failed is not
        // marked for it.
        if (collaboration->canEditCookbook(cookbookId)) {
            collaboration->markRecipeDirty(id);
            collaboration->sync();
        }
    }
}

QString quoted(const QString &name)
{
    return u'"' + name + u'"';
}

} // namespace

RecipeActions::RecipeActions(RecipeScreenModel &screen,
    AppDatabase &database,
    const Clock &clock,
    AppSnackbar &snackbar,
    const AppLocalizations &catalogue,
    recipeview::RecipeNeighbours &neighbours,
    QObject *parent)
    : QObject(parent), m_screen(screen), m_database(database), m_clock(clock), m_snackbar(snackbar), m_catalogue(catalogue), m_neighbours(neighbours)
{
}

// Without a loaded recipe this is false, so the menu then lists the editing entries too; trigger()
// ignores them until there is a recipe.
bool RecipeActions::isReadOnly() const
{
    return m_screen.recipe() && recipeview::isReadOnly(*m_neighbours.collaboration, m_screen.recipe()->cookbookId());
}

bool RecipeActions::canShare() const
{
    return m_neighbours.sharing->canShare();
}

QList<recipeactions::MenuEntry> RecipeActions::menuEntries() const
{
    return recipeactions::menuEntries(isReadOnly(), m_screen.recipe() && m_screen.recipe()->isPinned(), canShare(), m_neighbours.screens->canPublish());
}

// Does nothing without a loaded recipe or for a value it does not know. The check at the top also
// covers togglePin(), which reads the recipe without a test of its own.
void RecipeActions::trigger(const QString &value)
{
    if (!m_screen.recipe()) {
        return;
    }
    const QString id = m_screen.recipeId();
    if (value == u"cook"_s) {
        m_neighbours.screens->launchCookingMode(id, m_screen.scale());
    } else if (value == u"enhance"_s) {
        // Nothing here awaits the coroutine, so its failure would reach no caller; the wrapper
        // reports it under the name given.
        reportingFailureAsUncaught(enhance(), u"RecipeActions.enhance"_s);
    } else if (value == u"share"_s) {
        share();
    } else if (value == u"print"_s) {
        Q_EMIT printRequested();
    } else if (value == u"pin"_s) {
        reportingFailureAsUncaught(togglePin(), u"RecipeActions.togglePin"_s);
    } else if (value == u"duplicate"_s) {
        reportingFailureAsUncaught(duplicate(), u"RecipeActions.duplicate"_s);
    } else if (value == u"copy_to"_s || value == u"move_to"_s) {
        // Copy and move share one signal, and its argument is true for a move.
        Q_EMIT cookbookPickerRequested(value == u"move_to"_s);
    } else if (value == u"publish"_s) {
        m_neighbours.screens->publish(id);
    } else if (value == u"delete"_s) {
        reportingFailureAsUncaught(requestDelete(), u"RecipeActions.delete"_s);
    }
}

void RecipeActions::share()
{
    if (m_screen.recipe()) {
        m_neighbours.sharing->share(*m_screen.recipe());
    }
}

// The print entry in the menu only emits a signal, because printing needs a layout that the entry
// does not carry.
QCoro::Task<> RecipeActions::print(IngredientLayout layout)
{
    if (!m_screen.recipe()) {
        co_return;
    }
    recipeview::PrintRequest request { .columnar = layout == IngredientLayout::Columnar,
        .ingredients = m_screen.ingredients(),
        .labels = pdf::printLabels(m_catalogue),
        .recipe = *m_screen.recipe(),
        .steps = m_screen.steps(),
        .scale = m_screen.scale() };
    // The guard is needed for the failure banner alone, as nothing else touches this object after
    // the wait.
    QPointer<RecipeActions> guard(this);
    QCoro::Task<> printing = m_neighbours.sharing->print(std::move(request));
    try {
        co_await std::move(printing);
    } catch (...) {
        // A failed build or print is said; the printing hands nothing half-made to the printer.
        if (guard) {
            m_snackbar.error(errorText(currentExceptionText()));
        }
    }
}

void RecipeActions::addToMealPlan()
{
    if (const std::optional<Recipe> &recipe = m_screen.recipe()) {
        m_neighbours.mealPlanning->showAddToMealPlan(recipe->id(), recipe->title(), recipe->courseId(), recipe->servings());
    }
}

void RecipeActions::addToShoppingList()
{
    if (m_screen.recipe()) {
        m_neighbours.shopping->launch(m_screen.recipeId(), m_screen.scale());
    }
}

// Hands the ingredients to the nutrition sheet, stores its result as JSON and only then shows it,
// so a failed write leaves the screen as it was. The nutrition service may be null, and then
// nothing happens.
QCoro::Task<> RecipeActions::calculateNutrition()
{
    if (!m_screen.recipe() || !m_neighbours.nutrition) {
        co_return;
    }
    QList<Ingredient> rows;
    for (const Ingredient &ingredient : m_screen.ingredients()) {
        if (!recipescreen::isHeading(ingredient)) {
            rows.append(ingredient);
        }
    }
    // A recipe whose ingredient rows are all headings has nothing to calculate and ends here.
    if (rows.isEmpty()) {
        co_return;
    }
    QPointer<RecipeActions> guard(this);
    const QString id = m_screen.recipeId();
    // The sheet reads a blank servings text as one serving, as it reads none.
    const QString written = m_screen.recipe()->servings().value_or(QString());
    // Trimming serves only the test for blank: "  " becomes "1", while " 4 " is passed on with its
    // spaces.
    const QString servings = written.trimmed().isEmpty() ? u"1"_s : written;
    QCoro::Task<std::optional<NutritionData>> sheet = m_neighbours.nutrition->calculate(m_screen.nutrition(), rows, id, servings);
    const std::optional<NutritionData> result = co_await std::move(sheet);
    // No result from the sheet means that nothing is stored or changed.
    if (!guard || !result) {
        co_return;
    }
    const QString json = toJsonText(result->toJson());
    // The id was read before the sheet opened, so the write goes to the recipe the calculation was
    // started for.
    QCoro::Task<int> writing = DaoEntry<RecipeDao>(m_database).run([id, json](RecipeDao &dao) { return dao.updateRecipeNutrition(id, json); });
    co_await std::move(writing);
    if (guard) {
        m_screen.setNutrition(*result);
    }
}

QCoro::Task<> RecipeActions::enhance()
{
    QPointer<RecipeActions> guard(this);
    QCoro::Task<bool> enhancing = m_neighbours.screens->enhance(m_screen.recipeId());
    const bool applied = co_await std::move(enhancing);
    // The screen is reloaded only if the enhancement was applied; otherwise the recipe shown still
    // stands.
    if (guard && applied) {
        m_screen.reload();
    }
}

// The recipe must be loaded. The check in trigger() still holds here because the coroutine runs at
// once up to its first wait.
QCoro::Task<> RecipeActions::togglePin()
{
    QPointer<RecipeActions> guard(this);
    const QString id = m_screen.recipeId();
    // The old flag is kept because it decides both the write and the banner after the reload. An
    // unpinned recipe gives false, so true is written and the pin message is shown.
    const bool wasPinned = m_screen.recipe()->isPinned();
    QCoro::Task<> pinning = DaoEntry<RecipeDao>(m_database).run([id, wasPinned](RecipeDao &dao) { dao.togglePin(id, !wasPinned); });
    co_await std::move(pinning);
    if (!guard) {
        co_return;
    }
    m_screen.reload();
    m_snackbar.info(wasPinned ? m_catalogue.recipeUnpin() : m_catalogue.recipePin());
}

QCoro::Task<> RecipeActions::duplicate()
{
    QPointer<RecipeActions> guard(this);
    const QString id = m_screen.recipeId();
    // The id of the copy is made here and not in the job, so that it is known afterwards for the
    // request to open the copy.
    const QString newId = newTimeId(u"recipe_", m_clock);
    QCoro::Task<> duplicating = DaoEntry<RecipeDao>(m_database).run([id, newId](RecipeDao &dao) { dao.duplicateRecipe(id, { .newId = newId }); });
    try {
        co_await std::move(duplicating);
    } catch (...) {
        if (guard) {
            m_snackbar.info(errorText(currentExceptionText()));
        }
        // Leaving here keeps a failed copy from being announced or opened.
        co_return;
    }
    if (!guard) {
        co_return;
    }
    m_snackbar.info(m_catalogue.recipeDuplicated());
    Q_EMIT recipeRequested(newId);
}

QCoro::Task<QList<Cookbook>> RecipeActions::pickerCookbooks()
{
    QCoro::Task<QList<Cookbook>> reading = DaoEntry<CookbookDao>(m_database).run([](CookbookDao &dao) { return dao.getAllCookbooks(); });
    const QList<Cookbook> all = co_await std::move(reading);
    // With no recipe loaded the cookbook id is empty, and so the list is not narrowed by the
    // recipe's own cookbook.
    co_return recipeactions::pickerCookbooks(all, m_screen.recipe() ? m_screen.recipe()->cookbookId() : QString(), *m_neighbours.collaboration);
}

// Files the shown recipe in another cookbook, together with linked recipes if the user picks them.
// The target is taken by value so that it lasts through the waits.
QCoro::Task<> RecipeActions::copyOrMoveTo(Cookbook target, bool move)
{
    QPointer<RecipeActions> guard(this);
    const QString id = m_screen.recipeId();
    QCoro::Task<QList<Recipe>> reading = DaoEntry<RecipeDao>(m_database).run([id](RecipeDao &dao) { return dao.getLinkedRecipes(id); });
    const QList<Recipe> linked = co_await std::move(reading);
    if (!guard) {
        co_return;
    }
    // This list of one stands when there are no linked recipes. Otherwise the chooser's answer
    // replaces it, and no answer cancels the action.
    std::optional<QStringList> chosen = QStringList { id };
    if (!linked.isEmpty()) {
        QCoro::Task<std::optional<QStringList>> choosing
            = m_neighbours.subRecipeChooser->choose(move ? recipeview::SubRecipeAction::Move : recipeview::SubRecipeAction::Copy, QStringList { id });
        chosen = co_await std::move(choosing);
        if (!guard || !chosen) {
            co_return;
        }
    }
    const QString &targetId = target.id();
    try {
        // Each recipe is filed by a job of its own. If the third of three fails, the first two
        // stay filed and the error banner is shown instead of the success one.
        for (const QString &recipeId : std::as_const(*chosen)) {
            QCoro::Task<> filing = DaoEntry<RecipeDao>(m_database).run([recipeId, targetId, move](RecipeDao &dao) {
                // A move changes the cookbook of the existing recipe, which keeps its id; a copy
                // leaves the original where it is.
                if (move) {
                    dao.updateRecipeFields(recipeId, { .cookbookId = targetId });
                } else {
                    dao.duplicateRecipe(recipeId, { .targetCookbookId = targetId });
                }
            });
            co_await std::move(filing);
            if (!guard) {
                co_return;
            }
        }
    } catch (...) {
        if (guard) {
            m_snackbar.error(errorText(currentExceptionText()));
        }
        co_return;
    }
    // These banners are fixed English in every language, not catalogue messages.
    const QString verb = move ? u"Moved"_s : u"Copied"_s;
    const QString name = quoted(target.name());
    // Only a move changes the recipe on screen, so a copy needs no reload.
    if (move) {
        m_screen.reload();
    }
    // One recipe gives: Moved to "Desserts"; three give: Copied 3 recipes to "Desserts". Both
    // branches are wrapped in QString because joined strings can have differing types when
    // QStringBuilder is in use.
    m_snackbar.success(
        chosen->size() == 1 ? QString(verb + u" to "_s + name) : QString(verb + u' ' + QString::number(chosen->size()) + u" recipes to "_s + name));
}

// False means that the name was blank and nothing was started. True means only that the work has
// begun; later failures show up as a banner or a report.
bool RecipeActions::createCookbookAndCopyOrMove(const QString &name, bool move)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) {
        return false;
    }
    reportingFailureAsUncaught(createAndPerform(trimmed, move), u"RecipeActions.createCookbook"_s);
    return true;
}

QCoro::Task<> RecipeActions::createAndPerform(QString name, bool move)
{
    QPointer<RecipeActions> guard(this);
    const QString id = newTimeId(u"cb_", m_clock);
    std::optional<Cookbook> created;
    // The insert and the read back share one job, so the filing below works with the cookbook as
    // stored.
    QCoro::Task<std::optional<Cookbook>> inserting = DaoEntry<CookbookDao>(m_database).run([id, name](CookbookDao &dao) {
        dao.insertCookbook({ .id = id, .name = name });
        return dao.getCookbookById(id);
    });
    try {
        created = co_await std::move(inserting);
    } catch (...) {
        if (guard) {
            m_snackbar.error(errorText(currentExceptionText()));
        }
        co_return;
    }
    if (!guard) {
        co_return;
    }
    // The signal goes out before the filing, so listeners learn of the new cookbook even if the
    // filing then fails or is cancelled.
    Q_EMIT cookbooksChanged();
    if (created) {
        QCoro::Task<> filing = copyOrMoveTo(*created, move);
        co_await std::move(filing);
    }
}

// Takes one of two ways. Without linked recipes it asks for a confirmation by signal, and
// deleteConfirmed() carries on from there. With linked recipes the chooser's answer serves as the
// confirmation, and an empty choice deletes nothing.
QCoro::Task<> RecipeActions::requestDelete()
{
    QPointer<RecipeActions> guard(this);
    const QString id = m_screen.recipeId();
    QCoro::Task<QList<Recipe>> reading = DaoEntry<RecipeDao>(m_database).run([id](RecipeDao &dao) { return dao.getLinkedRecipes(id); });
    const QList<Recipe> linked = co_await std::move(reading);
    if (!guard) {
        co_return;
    }
    if (linked.isEmpty()) {
        Q_EMIT deleteConfirmationRequested();
        co_return;
    }
    QCoro::Task<std::optional<QStringList>> choosing = m_neighbours.subRecipeChooser->choose(recipeview::SubRecipeAction::Delete, QStringList { id });
    const std::optional<QStringList> chosen = co_await std::move(choosing);
    if (!guard || !chosen || chosen->isEmpty()) {
        co_return;
    }
    QCoro::Task<> trashing = trashWithUndo(*chosen, true);
    co_await std::move(trashing);
}

QCoro::Task<> RecipeActions::deleteConfirmed()
{
    if (m_screen.recipe()) {
        QStringList ids { m_screen.recipeId() };
        QCoro::Task<> trashing = trashWithUndo(std::move(ids), false);
        co_await std::move(trashing);
    }
}

QCoro::Task<> RecipeActions::trashWithUndo(QStringList ids, bool fromChooser)
{
    QPointer<RecipeActions> guard(this);
    // The shown recipe's cookbook decides the sharing of every id, as the chooser's recipes go with it.
    const QString cookbookId = m_screen.recipe() ? m_screen.recipe()->cookbookId() : QString();
    for (const QString &id : std::as_const(ids)) {
        QCoro::Task<> trashing = DaoEntry<RecipeDao>(m_database).run([id](RecipeDao &dao) { dao.moveToTrash(id); });
        co_await std::move(trashing);
        if (!guard) {
            co_return;
        }
        // Sharing follows each successful move to the trash, so if a later one fails, the earlier
        // ones have already been passed on.
        propagateShared(id, cookbookId);
    }
    // The screen is left only after every id is in the trash; an exception in the loop keeps it
    // open and offers no Undo.
    m_screen.requestLeave();
    // Three recipes from the chooser give "3 recipes moved to trash"; a single one uses the
    // catalogue's message.
    const QString message = !fromChooser || ids.size() == 1 ? m_catalogue.recipeDeleted() : QString(QString::number(ids.size()) + u" recipes moved to trash"_s);
    AppDatabase *database = &m_database;
    recipeview::Collaboration *collaboration = m_neighbours.collaboration;
    // The action captures the locals and not this object, which may be gone before Undo is
    // pressed. The ids are copied into it, so Undo restores exactly the recipes trashed here.
    m_snackbar.successWithAction(message, m_catalogue.actionUndo(), [database, collaboration, ids, cookbookId] {
        reportingFailureAsUncaught(restoreAll(database, collaboration, ids, cookbookId), u"RecipeActions.undoDelete"_s);
    });
}

// Without the right to edit the cookbook, the change is not passed on. The recipe is marked before
// the sync starts, so that this sync can already include it.
void RecipeActions::propagateShared(const QString &recipeId, const QString &cookbookId)
{
    if (m_neighbours.collaboration->canEditCookbook(cookbookId)) {
        m_neighbours.collaboration->markRecipeDirty(recipeId);
        m_neighbours.collaboration->sync();
    }
}

QString RecipeActions::errorText(const QString &error) const
{
    return m_catalogue.somethingWentWrong(error);
}

} // namespace bw

#include "moc_recipeactions.cpp"
