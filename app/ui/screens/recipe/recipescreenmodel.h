#pragma once

#include "app/database/daos/recipedao.h"
#include "app/models/nutritiondata.h"
#include "app/ui/screens/recipe/unitconversion.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace bw {

class AppDatabase;
class OneShotTimers;
class RecipeViewTimer;

// The state of one shown recipe screen: the recipe as last read, its rows and sub-recipe links, the
// scale and the unit conversion. It reads with one-shot jobs (the screen does not watch the tables) and
// reads again after its own changes; a reload keeps the scale and the conversion. Every step checks
// after each wait that the screen is still there before it changes anything.
class RecipeScreenModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString recipeId READ recipeId CONSTANT FINAL)
    Q_PROPERTY(bool embedded READ isEmbedded CONSTANT FINAL)
    // True until the first read has found the recipe.
    Q_PROPERTY(bool loading READ isLoading NOTIFY recipeChanged FINAL)
    Q_PROPERTY(double scale READ scale WRITE setScale NOTIFY scaleChanged FINAL)

public:
    struct Options
    {
        QString recipeId;
        // Shown as another screen's detail pane: a missing recipe closes the pane.
        bool embedded = false;
        // The servings a planned meal opens the recipe for, at least 1.
        std::optional<int> plannedServings;
        // The conversion the recipe opens with.
        UnitConversion conversion = UnitConversion::None;
        // The meal planner's rule for the factor of planned servings on a servings text; without it
        // planned servings open the recipe as written.
        std::function<double(int plannedServings, const std::optional<QString> &servings)> plannedServingsScale;
    };

    // The database and the timers must outlive the model.
    RecipeScreenModel(AppDatabase &database, OneShotTimers &timers, Options options, QObject *parent = nullptr);
    ~RecipeScreenModel() override;

    // Reads the recipe and starts the wait that marks it viewed.
    void open();

    [[nodiscard]] QString recipeId() const;
    [[nodiscard]] bool isEmbedded() const;
    [[nodiscard]] bool isLoading() const;
    [[nodiscard]] double scale() const;
    void setScale(double scale);
    [[nodiscard]] UnitConversion conversion() const;
    void setConversion(UnitConversion conversion);

    [[nodiscard]] const std::optional<Recipe> &recipe() const;
    [[nodiscard]] const QList<Ingredient> &ingredients() const;
    [[nodiscard]] const QList<Step> &steps() const;
    [[nodiscard]] const IngredientLinksMap &ingredientLinks() const;
    // The recipe's nutrition; nothing when it has none or its JSON does not read.
    [[nodiscard]] const std::optional<NutritionData> &nutrition() const;
    // A calculated result, stored already.
    void setNutrition(NutritionData nutrition);
    // The ingredient rows with the linked ones first.
    [[nodiscard]] QList<Ingredient> sortedIngredients() const;

    // Reads everything again.
    Q_INVOKABLE void reload();
    // Flips the favourite flag of a loaded recipe, then reads again.
    Q_INVOKABLE void toggleFavorite();
    // The screen is going away: a pending view mark is dropped.
    Q_INVOKABLE void leave();
    // Leaves the screen as its back or close button does: closes the pane when embedded, else asks to
    // leave the route.
    Q_INVOKABLE void requestLeave();

Q_SIGNALS:
    void recipeChanged();
    void scaleChanged();
    void conversionChanged();
    void nutritionChanged();
    // The recipe is missing or in the trash: a full-window screen leaves its route (home when there is
    // nothing to go back to); an embedded one closes its pane.
    void leaveRequested();
    void closeRequested();

private:
    struct Rows;

    QCoro::Task<> load();
    QCoro::Task<> flipFavorite();

    AppDatabase &m_database;
    Options m_options;
    RecipeViewTimer *m_viewTimer = nullptr;
    bool m_loading = true;
    bool m_plannedScaleApplied = false;
    double m_scale = 1;
    UnitConversion m_conversion = UnitConversion::None;
    std::optional<Recipe> m_recipe;
    QList<Ingredient> m_ingredients;
    QList<Step> m_steps;
    IngredientLinksMap m_links;
    std::optional<NutritionData> m_nutrition;
};

} // namespace bw
