/*
 * Runs the real nutrition sheet service over a scripted backend, so a test decides when and how
 * each calculation ends. open starts a request with three fixed rows; the backend records each
 * calculation with its promise, and answerCalculation or failCalculation settles the newest one.
 * When the service's own task ends, its record is kept for the saved values. The service owns the
 * backend, while the fixture keeps a plain pointer to it for reading the recorded calculations.
 */
#include "tests/qml/support/nutritionsheetfixture.h"

#include "app/services/nutrition/foodlistsource.h"

#include <QCoro/QCoroFuture>
#include <QPromise>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace bw::test {

// Three cheddar foods for the dialog's search; nothing is ever saved.
class FixedFoodList final : public nutrition::FoodListSource
{
public:
    // The search text and the limit are ignored: every search yields the same three foods in the
    // same order.
    QCoro::Task<QList<nutrition::UsdaFoodResult>> searchFoods(QString, int) override
    {
        QList<nutrition::UsdaFoodResult> foods;
        for (const auto &[id, description, calories] : { std::tuple { 1, u"Cheese, cheddar"_s, 403.0 },
                 std::tuple { 2, u"Cheese, cheddar, sharp"_s, 410.0 },
                 std::tuple { 3, u"Cheese, cheddar, reduced fat"_s, 364.4 } }) {
            nutrition::UsdaFoodResult food;
            food.fdcId = id;
            food.description = description;
            food.nutrients = { { 1008, calories } };
            foods.append(food);
        }
        co_return foods;
    }
    QCoro::Task<std::optional<nutrition::UsdaFoodResult>> autoMatchIngredient(QString) override
    {
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<nutrition::UsdaFoodResult>> mappingFor(QString) override
    {
        co_return std::nullopt;
    }
    QCoro::Task<void> saveIngredientMapping(qint64, QString) override
    {
        co_return;
    }
};

// Records each calculation together with the rows and overrides it was asked for, and leaves its
// promise open for the fixture to settle.
class ScriptedSheetBackend final : public nutrition::NutritionSheetBackend
{
public:
    // Not a coroutine itself: it records the request and reports it, then leaves the waiting to
    // awaited.
    QCoro::Task<nutrition::NutritionCalculationResult> calculate(
        QList<Ingredient> rows, nutrition::LinkedRecipes, std::optional<QString>, nutrition::NutritionOverrides overrides) override
    {
        auto promise = std::make_shared<QPromise<nutrition::NutritionCalculationResult>>();
        promise->start();
        pending.append({ promise, std::move(rows), std::move(overrides) });
        // This calls the std::function below, not a signal; Q_EMIT expands to nothing.
        Q_EMIT calculationsChanged();
        return awaited(promise->future());
    }
    QCoro::Task<IngredientLinksMap> ingredientLinks(QString) override
    {
        co_return IngredientLinksMap {};
    }
    nutrition::FoodListSource &foodList() override
    {
        return foods;
    }

    struct Pending
    {
        std::shared_ptr<QPromise<nutrition::NutritionCalculationResult>> promise;
        QList<Ingredient> rows;
        nutrition::NutritionOverrides overrides;
    };
    // Entries stay after they are answered and go when open clears the list, so its size is the
    // number of calculations since the last open, not of those still waiting.
    QList<Pending> pending;
    FixedFoodList foods;
    // The empty default makes the call valid even before the fixture installs its own function.
    std::function<void()> calculationsChanged = [] {};

private:
    // The future is passed by value so that it lives in the coroutine's frame while suspended. If
    // the promise was given an exception, co_await throws it here, and it passes on to whoever
    // awaits the task.
    static QCoro::Task<nutrition::NutritionCalculationResult> awaited(QFuture<nutrition::NutritionCalculationResult> future)
    {
        co_return co_await future;
    }
};

namespace {

Ingredient row(const QString &id, const QString &amount, const std::optional<QString> &unit, const QString &name)
{
    return Ingredient({ .id = id, .recipeId = u"fixture"_s, .sortOrder = 0, .amount = amount, .unit = unit, .name = name });
}

NutritionData caloriesOf(double calories)
{
    NutritionData data;
    data.setValue(NutritionData::Calories, calories);
    return data;
}

} // namespace

NutritionSheetFixture::NutritionSheetFixture(QObject *parent) : QObject(parent), m_catalogue(u"en"_s)
{
    auto backend = std::make_unique<ScriptedSheetBackend>();
    backend->calculationsChanged = [this] { Q_EMIT calculationsChanged(); };
    // Taken before the move, which leaves the local pointer empty. It stays valid as long as
    // m_service keeps the backend.
    m_backend = backend.get();
    m_service = std::make_unique<nutrition::NutritionSheetService>(std::move(backend), m_timers, m_catalogue, [](const QString &) {});
    connect(m_service.get(), &nutrition::NutritionSheetService::sheetRequested, this, [this](nutrition::NutritionSheetSession *session) {
        m_session = session;
        Q_EMIT sessionChanged();
    });
}

NutritionSheetFixture::~NutritionSheetFixture() = default;

nutrition::NutritionSheetService *NutritionSheetFixture::service() const
{
    return m_service.get();
}

nutrition::NutritionSheetSession *NutritionSheetFixture::session() const
{
    return m_session;
}

int NutritionSheetFixture::calculations() const
{
    return int(m_backend->pending.size());
}

bool NutritionSheetFixture::isAnswered() const
{
    // The outer optional says whether the service has finished, the inner one whether it gave a
    // record. A finished request without a record therefore counts as answered.
    return m_answer.has_value();
}

double NutritionSheetFixture::savedCalories() const
{
    // -1 covers three cases: no answer yet, an answer without a record, and a record without
    // calories. isAnswered tells the first from the others.
    return m_answer && *m_answer ? (*m_answer)->value(NutritionData::Calories).value_or(-1) : -1;
}

int NutritionSheetFixture::savedServings() const
{
    return m_answer && *m_answer ? int((*m_answer)->calculatedServings.value_or(-1)) : -1;
}

void NutritionSheetFixture::open(const QString &servings, double storedCalories, int storedServings)
{
    std::optional<NutritionData> stored;
    // A negative number means no stored record, while 0 makes a record with 0 calories. Servings
    // of 0 or less leave the record's servings unset: open("4", 800, 0) stores 800 calories with
    // no serving count.
    if (storedCalories >= 0) {
        stored = caloriesOf(storedCalories);
        if (storedServings > 0) {
            stored->calculatedServings = storedServings;
        }
    }
    m_answer.reset();
    Q_EMIT answeredChanged();
    // The calculations of an earlier session end as failed.
    for (const ScriptedSheetBackend::Pending &pending : std::as_const(m_backend->pending)) {
        // Settled promises are skipped. The others get an exception and are then finished, so the
        // coroutines awaiting them can end before the list drops its hold on the promises.
        if (!pending.promise->future().isFinished()) {
            pending.promise->setException(std::make_exception_ptr(std::runtime_error("the sheet was opened again")));
            pending.promise->finish();
        }
    }
    m_backend->pending.clear();
    Q_EMIT calculationsChanged();
    // answerCalculation depends on this order and these names: it treats position 0 as the weighed
    // row and position 1 as the uncertain one, and finds the water by its name.
    const QList<Ingredient> rows { row(u"cheese"_s, u"200"_s, u"g"_s, u"cheddar cheese"_s),
        row(u"onion"_s, u"1"_s, std::nullopt, u"onion"_s),
        row(u"water"_s, u"2"_s, u"cup"_s, u"water"_s) };
    // Runs when the service's task ends, with the record or with none. Passing this as context
    // keeps the callback from running once the fixture is gone.
    QCoro::connect(m_service->calculate({ stored, rows, std::nullopt, servings }), this, [this](const std::optional<NutritionData> &record) {
        m_answer = record;
        Q_EMIT answeredChanged();
    });
}

void NutritionSheetFixture::answerCalculation(double totalCalories, double perServingCalories)
{
    if (m_backend->pending.isEmpty()) {
        return;
    }
    // A reference into the list, so nothing may be added or removed before the promise is
    // finished.
    const ScriptedSheetBackend::Pending &newest = m_backend->pending.last();
    nutrition::NutritionCalculationResult result;
    result.total = caloriesOf(totalCalories);
    result.total.isEstimated = true;
    // Both figures are taken as given and not checked against each other or the serving count, so
    // a test may pass 800 and 200 for four servings.
    result.perServing = caloriesOf(perServingCalories);
    for (qsizetype position = 0; position < newest.rows.size(); ++position) {
        nutrition::IngredientNutritionResult line;
        line.ingredient = newest.rows[position];
        const bool water = newest.rows[position].name() == u"water"_s;
        line.isMatched = position != 1;
        line.status = position == 1 ? nutrition::MatchStatus::Uncertain : nutrition::MatchStatus::Matched;
        // With open's three rows and a total of 800, the cheese and the onion get 400 each and the
        // water 0, which adds up to the total. The onion carries its share even though it is
        // unmatched.
        line.nutrition = caloriesOf(water ? 0.0 : totalCalories / 2);
        line.grams = position == 0 ? std::optional<double>(200) : std::nullopt;
        if (water) {
            line.source = nutrition::NutritionSource::ZeroCalorie;
            line.zeroCalorieReason = nutrition::ZeroCalorieReason::Water;
        }
        const nutrition::IngredientRowKey key = nutrition::IngredientRowKey::of(newest.rows[position], position);
        // Applied last, so that an override replaces the scripted source and values, even those of
        // the water. Match status, grams and the total stay as they were: overriding the cheese
        // with 100 calories still leaves the total at 800.
        if (newest.overrides.contains(key)) {
            line.source = nutrition::NutritionSource::Override;
            line.nutrition = newest.overrides.value(key);
        }
        result.ingredients.append(line);
    }
    // The result has to go in before finish, because a finished promise takes no more results.
    newest.promise->addResult(result);
    newest.promise->finish();
}

void NutritionSheetFixture::failCalculation(const QString &message)
{
    if (!m_backend->pending.isEmpty()) {
        // The message travels as the exception's text. As with an answer, the newest calculation
        // is the one settled, and with none recorded the call does nothing.
        m_backend->pending.last().promise->setException(std::make_exception_ptr(std::runtime_error(message.toStdString())));
        m_backend->pending.last().promise->finish();
    }
}

} // namespace bw::test
