#pragma once

#include "app/models/mealtypes.h"
#include "app/services/ingredientresolverservice/ingredientresolverservice.h"
#include "app/services/shoppinglistgenerator/shoppinglistgenerator.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QVariantList>

#include <memory>
#include <optional>

namespace bw {

class AppDatabase;
class AppLocalizations;
class Catalogue;
class Clock;
class PantryService;
class Preferences;
class SettingsNotifier;
template<typename T>
class WatchedState;

// The state of one opened shopping list generator: its steps (settling lines linked to several
// recipes, choosing and scaling every recipe's ingredients, reviewing the combined list), and the add
// that writes it all. The screen only presents what this holds; every text it shows comes from here.
// Made by the launcher for one run and dropped when the generator closes.
class ShoppingListGeneratorViewModel final : public QObject
{
    Q_OBJECT
    // The page on show: 0 the linked recipes to settle, 1 the recipe cards, 2 the review.
    Q_PROPERTY(int step READ step NOTIFY changed FINAL)
    // The step indicator, (position + 1) / number of steps.
    Q_PROPERTY(double progress READ progress NOTIFY changed FINAL)
    Q_PROPERTY(bool hasConflictStep READ hasConflictStep NOTIFY changed FINAL)
    // One entry per line linked to several recipes: title, inRecipe, linksTo and options (recipeId,
    // title, imagePath, courseId, categoryId, tag, chosen).
    Q_PROPERTY(QVariantList conflicts READ conflicts NOTIFY changed FINAL)
    // Every conflict has a choice.
    Q_PROPERTY(bool conflictsSettled READ conflictsSettled NOTIFY changed FINAL)
    Q_PROPERTY(QString conflictButtonText READ conflictButtonText NOTIFY changed FINAL)
    // "2 recipes • 5 ingredients selected".
    Q_PROPERTY(QString cardsSummary READ cardsSummary NOTIFY changed FINAL)
    // The warning of a walk cut by its limits, or empty.
    Q_PROPERTY(QString limitWarning READ limitWarning NOTIFY changed FINAL)
    // The recipe cards put each line's quantity in a column of its own (the settings' ingredient
    // layout), else quantity and name run on as one text.
    Q_PROPERTY(bool columnarIngredients READ columnarIngredients NOTIFY changed FINAL)
    // One card per resolved recipe (see recipeCard() in the source for the fields).
    Q_PROPERTY(QVariantList recipeCards READ recipeCards NOTIFY changed FINAL)
    Q_PROPERTY(int totalSelected READ totalSelected NOTIFY changed FINAL)
    Q_PROPERTY(QString reviewButtonText READ reviewButtonText NOTIFY changed FINAL)
    // "5 items from 2 recipes".
    Q_PROPERTY(QString reviewSummary READ reviewSummary NOTIFY changed FINAL)
    // The combined preview by aisle: header, count and entries (emoji, quantity, name, sources).
    Q_PROPERTY(QVariantList aisleGroups READ aisleGroups NOTIFY changed FINAL)
    // The destination lists: id, name, selected.
    Q_PROPERTY(QVariantList lists READ lists NOTIFY changed FINAL)
    Q_PROPERTY(bool creatingNewList READ creatingNewList NOTIFY changed FINAL)
    Q_PROPERTY(QString newListName READ newListName WRITE setNewListName NOTIFY changed FINAL)
    // False when opened from the planner: there is no meal plan to add then.
    Q_PROPERTY(bool offersMealPlan READ offersMealPlan CONSTANT FINAL)
    Q_PROPERTY(bool addsMealPlan READ addsMealPlan WRITE setAddsMealPlan NOTIFY changed FINAL)
    Q_PROPERTY(QDate mealPlanDate READ mealPlanDate WRITE setMealPlanDate NOTIFY changed FINAL)
    // "Today", else the day's "MMMEd" text.
    Q_PROPERTY(QString mealPlanDateText READ mealPlanDateText NOTIFY changed FINAL)
    Q_PROPERTY(QString mealType READ mealType WRITE setMealType NOTIFY changed FINAL)
    Q_PROPERTY(QString mealTypeText READ mealTypeText NOTIFY changed FINAL)
    // The four types offered, the chosen one selected.
    Q_PROPERTY(QList<bw::MealTypeChoice> mealTypeChoices READ mealTypeChoices NOTIFY changed FINAL)
    // "Already in your meal plan: Tomorrow", or empty.
    Q_PROPERTY(QString alreadyPlannedNote READ alreadyPlannedNote NOTIFY changed FINAL)
    Q_PROPERTY(QString addButtonText READ addButtonText NOTIFY changed FINAL)
    Q_PROPERTY(bool canAdd READ canAdd NOTIFY changed FINAL)
    Q_PROPERTY(bool adding READ isAdding NOTIFY changed FINAL)
    // The meal-plan day for the calendar: year, month 0 to 11 (as Qt's month grid counts) and day.
    Q_PROPERTY(int mealPlanYear READ mealPlanYear NOTIFY changed FINAL)
    Q_PROPERTY(int mealPlanMonth READ mealPlanMonth NOTIFY changed FINAL)
    Q_PROPERTY(int mealPlanDay READ mealPlanDay NOTIFY changed FINAL)
    // The calendar's months, as year * 12 + month 0 to 11.
    Q_PROPERTY(int firstPickableMonth READ firstPickableMonth CONSTANT FINAL)
    Q_PROPERTY(int lastPickableMonth READ lastPickableMonth CONSTANT FINAL)

public:
    struct Services
    {
        QPointer<AppDatabase> database;
        Preferences &preferences;
        const Clock &clock;
        PantryService &pantry;
        // The user's aisles, watched; may be null (no mappings).
        WatchedState<QHash<QString, QString>> *userMappings = nullptr;
        // The settings, for the ingredient layout; may be null (inline).
        SettingsNotifier *settings = nullptr;
        // The texts of the language shown, followed on languageChanged; may be null (English).
        Catalogue *catalogue = nullptr;
    };

    ShoppingListGeneratorViewModel(Services services, RecipeResolutionResult result, bool fromMealPlan, QObject *parent = nullptr);
    ~ShoppingListGeneratorViewModel() override;

    [[nodiscard]] int step() const
    {
        return m_step;
    }
    [[nodiscard]] double progress() const;
    [[nodiscard]] bool hasConflictStep() const
    {
        return m_result.hasConflicts();
    }
    [[nodiscard]] QVariantList conflicts() const;
    [[nodiscard]] bool conflictsSettled() const;
    [[nodiscard]] QString conflictButtonText() const;
    [[nodiscard]] QString cardsSummary() const;
    [[nodiscard]] QString limitWarning() const;
    [[nodiscard]] bool columnarIngredients() const;
    [[nodiscard]] QVariantList recipeCards() const;
    [[nodiscard]] int totalSelected() const
    {
        return m_selection.totalChosen();
    }
    [[nodiscard]] QString reviewButtonText() const;
    [[nodiscard]] QString reviewSummary() const;
    [[nodiscard]] QVariantList aisleGroups() const;
    [[nodiscard]] QVariantList lists() const;
    [[nodiscard]] bool creatingNewList() const
    {
        return m_creatingNewList;
    }
    [[nodiscard]] QString newListName() const
    {
        return m_newListName;
    }
    void setNewListName(const QString &name);
    [[nodiscard]] bool offersMealPlan() const
    {
        return !m_fromMealPlan;
    }
    [[nodiscard]] bool addsMealPlan() const
    {
        return m_addsMealPlan;
    }
    void setAddsMealPlan(bool adds);
    [[nodiscard]] QDate mealPlanDate() const
    {
        return m_mealPlanDate;
    }
    void setMealPlanDate(QDate date);
    [[nodiscard]] QString mealPlanDateText() const;
    [[nodiscard]] QString mealType() const
    {
        return m_mealType;
    }
    void setMealType(const QString &mealType);
    [[nodiscard]] QString mealTypeText() const;
    [[nodiscard]] QList<MealTypeChoice> mealTypeChoices() const;
    [[nodiscard]] QString alreadyPlannedNote() const;
    [[nodiscard]] QString addButtonText() const;
    [[nodiscard]] bool canAdd() const;
    [[nodiscard]] bool isAdding() const
    {
        return m_adding;
    }
    // The picker's range: 1 January of last year to 1 January two years ahead.
    [[nodiscard]] QDate earliestMealPlanDate() const;
    [[nodiscard]] QDate latestMealPlanDate() const;
    [[nodiscard]] int mealPlanYear() const
    {
        return m_mealPlanDate.year();
    }
    [[nodiscard]] int mealPlanMonth() const
    {
        return m_mealPlanDate.month() - 1;
    }
    [[nodiscard]] int mealPlanDay() const
    {
        return m_mealPlanDate.day();
    }
    [[nodiscard]] int firstPickableMonth() const;
    [[nodiscard]] int lastPickableMonth() const;
    // Month 0 to 11.
    Q_INVOKABLE [[nodiscard]] bool isPickableDay(int year, int month, int day) const;
    Q_INVOKABLE void pickMealPlanDay(int year, int month, int day);

    // The state the steps work on, for the screen's C++ callers and the tests.
    [[nodiscard]] const RecipeResolutionResult &result() const
    {
        return m_result;
    }
    [[nodiscard]] const GeneratorSelection &selection() const
    {
        return m_selection;
    }
    [[nodiscard]] const QSet<QString> &pantryIds() const
    {
        return m_pantryIds;
    }
    [[nodiscard]] std::optional<QString> selectedListId() const
    {
        return m_selectedListId;
    }

    Q_INVOKABLE void toggleConflictOption(int conflictIndex, const QString &recipeId);
    // Resolves the chosen recipes and goes on to the recipe cards.
    Q_INVOKABLE void continueFromConflicts();
    Q_INVOKABLE void toggleIngredient(const QString &recipeId, const QString &ingredientId);
    Q_INVOKABLE void selectAll(const QString &recipeId);
    Q_INVOKABLE void selectNone(const QString &recipeId);
    Q_INVOKABLE void toggleExpanded(const QString &recipeId);
    // Opens the card of a linked recipe; answers its index among the cards, or -1 when it has none.
    Q_INVOKABLE int revealRecipe(const QString &recipeId);
    Q_INVOKABLE void setUserScale(const QString &recipeId, double scale);
    Q_INVOKABLE void goToReview();
    // The back action and the close button: a step back, or else exitRequested().
    Q_INVOKABLE void requestClose();
    // Leaves without writing anything.
    Q_INVOKABLE void exit();
    Q_INVOKABLE void selectList(const QString &listId);
    Q_INVOKABLE void startNewList();
    // Writes everything; closes with added() when it succeeded, stays open with addFailed() when not.
    Q_INVOKABLE void add();

    // Starts the loads the generator needs: the lists, the pantry check and the already-planned check.
    void start();

Q_SIGNALS:
    void changed();
    void exitRequested();
    // The generator is done; the launcher drops it.
    void closed();
    // The banner text of a successful add.
    void added(const QString &message);
    void addFailed(const QString &message);

private:
    void initSelections();
    void applyPantry();
    void goToStep(int step);
    [[nodiscard]] int firstStep() const;
    [[nodiscard]] const AppLocalizations &l10n() const;
    [[nodiscard]] QHash<QString, QString> userMappings() const;
    [[nodiscard]] QString dayLabel(QDate day) const;
    QCoro::Task<> loadLists();
    QCoro::Task<> checkPantry(QList<ResolvedRecipeNode> nodes);
    QCoro::Task<> checkAlreadyPlanned();
    QCoro::Task<> resolveChoices();
    QCoro::Task<> write();

    Services m_services;
    RecipeResolutionResult m_result;
    bool m_fromMealPlan = false;
    int m_step = 1;
    GeneratorSelection m_selection;
    OrderedIdSet m_expanded;
    QSet<QString> m_pantryIds;
    // Ids of the recipes the pantry check has looked at, so recipes added later are checked too.
    QSet<QString> m_pantryChecked;
    QList<ShoppingList> m_lists;
    std::optional<QString> m_selectedListId;
    bool m_creatingNewList = false;
    QString m_newListName;
    bool m_adding = false;
    bool m_addsMealPlan = true;
    bool m_addsMealPlanTouched = false;
    QDate m_today;
    QDate m_mealPlanDate;
    QString m_mealType;
    QHash<QString, QDate> m_alreadyPlanned;
    // The layout last told, so only a change of it redraws the cards.
    bool m_columnar = false;
};

} // namespace bw
