/*
 * Runs the bulk nutrition sheet against a script instead of a real calculation. The service makes
 * its runners over the one m_script, through which the test sets the recipes, reports progress and
 * ends the run. Recipes and report rows share the ids "recipe1", "recipe2" and so on, which ties
 * the two together.
 */
#include "tests/qml/support/bulknutritionfixture.h"

using namespace Qt::StringLiterals;

namespace bw::test {

BulkNutritionFixture::BulkNutritionFixture(QObject *parent)
    : QObject(parent), m_service([this] { return std::make_unique<ScriptedRunner>(m_script); }, [] {}, m_catalogue, &m_router)
{
    connect(&m_router, &Router::locationChanged, this, &BulkNutritionFixture::changed);
}

BulkNutritionFixture::~BulkNutritionFixture()
{
    // Ends a run still in flight while the script and the service are both alive.
    static_cast<void>(m_script.finishAndWait());
}

nutrition::BulkNutritionSheetService *BulkNutritionFixture::service()
{
    return &m_service;
}

int BulkNutritionFixture::runs() const
{
    return m_script.runs;
}

bool BulkNutritionFixture::isRunStopped() const
{
    // Without a control in the script there is no run to stop, and this reads false.
    return m_script.control && m_script.control->isStopped();
}

QString BulkNutritionFixture::location() const
{
    return m_router.location();
}

void BulkNutritionFixture::setRecipes(int withoutNutrition, int entered)
{
    m_script.recipes.clear();
    for (int index = 0; index < withoutNutrition + entered; ++index) {
        const QString id = u"recipe"_s + QString::number(index + 1);
        std::optional<QString> nutrition;
        // setRecipes(2, 1) leaves recipe1 and recipe2 without nutrition and gives recipe3 180
        // calories.
        if (index >= withoutNutrition) {
            nutrition = uR"({"calories":180})"_s;
        }
        m_script.recipes.append(
            Recipe(Recipe::Fields { .id = id, .cookbookId = u"soups"_s, .title = u"Recipe "_s + QString::number(index + 1), .nutritionJson = nutrition }));
    }
}

void BulkNutritionFixture::showCookbook()
{
    m_service.show(Cookbook(Cookbook::Fields { .id = u"soups"_s, .name = u"Soups"_s }));
}

void BulkNutritionFixture::progress(int done, int total, const QString &title)
{
    m_script.progress(done, total, title);
}

void BulkNutritionFixture::finishRun(int calculated, int failed, bool stopped)
{
    nutrition::BulkNutritionReport report;
    for (int index = 0; index < calculated + failed; ++index) {
        const QString id = u"recipe"_s + QString::number(index + 1);
        const nutrition::BulkNutritionRecipe recipe { .id = id, .title = u"Recipe "_s + QString::number(index + 1), .matched = 0, .total = 2 };
        // finishRun(2, 1, false) reports recipe1 and recipe2 with 2 of 2 matched and recipe3 as
        // failed with 0 of 2.
        if (index < calculated) {
            report.calculated.append({ .id = recipe.id, .title = recipe.title, .matched = 2, .total = 2 });
        } else {
            report.failed.append(recipe);
        }
    }
    report.stopped = stopped;
    // The report has to be in the script before finish() ends the run.
    m_script.report = report;
    m_script.finish();
}

} // namespace bw::test
