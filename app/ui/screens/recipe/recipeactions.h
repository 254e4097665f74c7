#pragma once

#include "app/database/tables/cookbooks.h"
#include "app/ui/neighbours/recipeneighbours.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

namespace bw {

class AppDatabase;
class AppLocalizations;
class AppSnackbar;
class Clock;
class RecipeScreenModel;
enum class IngredientLayout;

namespace recipeactions {

// One entry of the header's actions menu, or a divider (an empty value).
struct MenuEntry
{
    QString value; // "cook", "share", ... ; empty for a divider
    QString icon; // Material Icons glyph
    bool danger = false;

    [[nodiscard]] bool isDivider() const
    {
        return value.isEmpty();
    }
    friend bool operator==(const MenuEntry &, const MenuEntry &) = default;
};

// The menu: a read-only recipe keeps cook, share, print, pin, copy and publish, with one divider; share
// and publish only where their screens are there to open.
[[nodiscard]] QList<MenuEntry> menuEntries(bool readOnly, bool pinned, bool canShare = true, bool canPublish = true);

// The cookbooks a recipe may be copied or moved to: every other one the user may add to (their own,
// and shared ones that grant "edit" or "add"), in the list's order.
[[nodiscard]] QList<Cookbook> pickerCookbooks(
    const QList<Cookbook> &cookbooks, const QString &recipeCookbookId, const recipeview::Collaboration &collaboration);

} // namespace recipeactions

// The recipe header's actions on the shown recipe: pin, duplicate, copy or move to a cookbook (also a
// new one), delete with undo, and the screens the menu opens. Each action reads the screen's recipe
// when it starts and checks after every wait that the screen is still there before it shows a banner
// or navigates.
class RecipeActions final : public QObject
{
    Q_OBJECT

public:
    // Everything given must outlive the controller; the screen is its parent's business.
    RecipeActions(RecipeScreenModel &screen,
        AppDatabase &database,
        const Clock &clock,
        AppSnackbar &snackbar,
        const AppLocalizations &catalogue,
        recipeview::RecipeNeighbours &neighbours,
        QObject *parent = nullptr);

    [[nodiscard]] bool isReadOnly() const;
    [[nodiscard]] QList<recipeactions::MenuEntry> menuEntries() const;
    // Whether the share sheet is there to open.
    [[nodiscard]] bool canShare() const;

    // Runs the menu entry of the value; any other value does nothing.
    Q_INVOKABLE void trigger(const QString &value);

    QCoro::Task<> togglePin();
    QCoro::Task<> duplicate();
    // The picker's cookbooks, read now.
    QCoro::Task<QList<Cookbook>> pickerCookbooks();
    QCoro::Task<> copyOrMoveTo(Cookbook target, bool move);
    // False, creating nothing, for a blank name: the picker stays open.
    bool createCookbookAndCopyOrMove(const QString &name, bool move);
    QCoro::Task<> requestDelete();
    // The user confirmed deleting a recipe without links.
    QCoro::Task<> deleteConfirmed();

    // The calls out of the screen; each does nothing while no recipe is loaded.
    void share();
    // Prints what the screen shows; a failure shows the error banner, a cancel nothing.
    QCoro::Task<> print(IngredientLayout layout);
    void addToMealPlan();
    void addToShoppingList();
    // The nutrition sheet over the non-heading rows; a result is stored as the nutrition JSON alone.
    // A recipe with no such row ignores it.
    QCoro::Task<> calculateNutrition();

Q_SIGNALS:
    // The menu's print entry: the screen prints with the ingredient layout setting as it stands.
    void printRequested();
    void cookbookPickerRequested(bool move);
    // A recipe without links asks before it goes to the trash.
    void deleteConfirmationRequested();
    // Open the recipe's screen on top.
    void recipeRequested(const QString &recipeId);
    void cookbooksChanged();

private:
    QCoro::Task<> enhance();
    QCoro::Task<> createAndPerform(QString name, bool move);
    QCoro::Task<> trashWithUndo(QStringList ids, bool propagateEach);
    void propagateShared(const QString &recipeId, const QString &cookbookId);
    [[nodiscard]] QString errorText(const QString &error) const;

    RecipeScreenModel &m_screen;
    AppDatabase &m_database;
    const Clock &m_clock;
    AppSnackbar &m_snackbar;
    const AppLocalizations &m_catalogue;
    recipeview::RecipeNeighbours &m_neighbours;
};

} // namespace bw
