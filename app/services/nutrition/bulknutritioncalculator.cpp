#include "app/services/nutrition/bulknutritioncalculator.h"

#include "app/database/appdatabase.h"
#include "app/services/nutrition/usdaservice.h"

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace bw::nutrition {

struct BulkNutritionCalculator::Parts
{
    AppDatabase &database;
    BulkRecipeCalculation calculator;
    BulkNutritionCollaboration &collaboration;
    Pause pause;
    int batchSize;
};

BulkNutritionCalculator::BulkNutritionCalculator(
    AppDatabase &database, BulkRecipeCalculation calculator, BulkNutritionCollaboration &collaboration, Pause pause, int batchSize)
    : m_parts(std::make_shared<const Parts>(Parts { database, std::move(calculator), collaboration, std::move(pause), batchSize }))
{
}

BulkNutritionCalculator::~BulkNutritionCalculator() = default;

QCoro::Task<QList<Recipe>> BulkNutritionCalculator::recipesOfCookbook(QString)
{
    throw std::logic_error("not built yet");
    co_return {};
}

QCoro::Task<QList<Recipe>> BulkNutritionCalculator::recipesOfLibrary()
{
    throw std::logic_error("not built yet");
    co_return {};
}

QCoro::Task<BulkNutritionReport> BulkNutritionCalculator::run(
    QList<Recipe>, QPointer<BulkNutritionControl>, QString, BulkNutritionProgressReceiver, BulkNutritionScope)
{
    throw std::logic_error("not built yet");
    co_return {};
}

bool BulkNutritionCalculator::sameButForTime(const std::optional<QString> &, const QString &)
{
    return false;
}

QString textOf(BulkNutritionScope scope)
{
    return scope == BulkNutritionScope::All ? u"BulkNutritionScope.all"_s : u"BulkNutritionScope.missingOnly"_s;
}

std::optional<NutritionData> parseStoredNutrition(const std::optional<QString> &)
{
    return std::nullopt;
}

StoredNutrition storedNutritionOf(const std::optional<QString> &)
{
    return StoredNutrition::None;
}

double BulkNutritionProgress::fraction() const
{
    return 0;
}

int BulkNutritionReport::skipped() const
{
    return 0;
}

int BulkNutritionReport::externalCount() const
{
    return 0;
}

QList<BulkNutritionRecipe> BulkNutritionReport::notCalculated() const
{
    return {};
}

QList<BulkNutritionRecipe> BulkNutritionReport::lowMatch() const
{
    return {};
}

BulkNutritionSurvey BulkNutritionSurvey::of(const QList<Recipe> &)
{
    return {};
}

BulkRecipeCalculation threadPoolCalculation(std::shared_ptr<UsdaService>)
{
    return {};
}

std::unique_ptr<BulkNutritionCalculator> makeBulkNutritionCalculator(
    AppDatabase &database, std::shared_ptr<UsdaService> foodList, BulkNutritionCollaboration &collaboration)
{
    return std::make_unique<BulkNutritionCalculator>(database, threadPoolCalculation(std::move(foodList)), collaboration);
}

} // namespace bw::nutrition
