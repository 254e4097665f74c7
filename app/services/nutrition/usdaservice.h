#pragma once

#include "app/database/daos/foodsearch.h"
#include "app/database/tables/usdafoods.h"
#include "app/services/nutrition/foodlistsource.h"

#include <QByteArray>
#include <QFuture>
#include <QHash>
#include <QMutex>
#include <QObject>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace bw {
class AppDatabase;
}

namespace bw::nutrition {

// The bytes of the shipped food list, or nothing when the program does not carry it.
using FoodListAsset = std::function<std::optional<QByteArray>()>;

// The program's own list, "assets/data/common_ingredients.json".
[[nodiscard]] FoodListAsset shippedFoodListAsset();

// The shipped list read as insert records of the food table (every row shipped), or the reason it
// cannot be: not JSON, not an array, or an element without an integer "fdcId", a text "description" or
// with a key of the wrong type.
struct ShippedFoodsRead
{
    QList<UsdaFoodsCompanion> foods;
    QString error;
};

[[nodiscard]] ShippedFoodsRead readShippedFoods(const std::optional<QByteArray> &asset);

// The food table as the searches read it, kept in memory: every food in the database's candidate order
// (shipped first, then by the description's length in code points as SQLite's LENGTH counts, then
// by id), with the texts the word search compares. Immutable once built; built on the database worker.
class FoodTableCopy
{
public:
    explicit FoodTableCopy(const QList<UsdaFood> &rows);

    // The positions of the first foodsearch::candidateLimit foods that hold every word of the query,
    // as the database's search finds them.
    [[nodiscard]] QList<qsizetype> candidates(const foodsearch::FoodQuery &query) const;
    // The ranked search of the database (UsdaDao::searchLocalFoods) over the copy.
    [[nodiscard]] QList<UsdaFoodResult> search(const QString &query, int limit) const;
    [[nodiscard]] const UsdaFoodResult &food(qsizetype position) const
    {
        return m_foods[position];
    }
    [[nodiscard]] const UsdaFoodResult *findFood(qint64 fdcId) const;

private:
    struct Entry
    {
        // The texts as LOWER() gives them; no keywords text when the column is null.
        QString description;
        std::optional<QString> keywords;
        bool isBundled = false;
        // The characters the two texts hold (characterMaskOf): a word with a character outside it is in
        // neither, which spares most of the substring tests.
        quint64 characters = 0;
    };

    std::vector<Entry> m_entries;
    QList<UsdaFoodResult> m_foods;
    QHash<qint64, qsizetype> m_positions;
};

// The food list and the saved choices as they stood at one moment, answered at once without the
// database: what the automatic matching reads, held for calculations off the UI thread. Its answers
// are those of UsdaService at that moment; the automatic matching keeps what it answered for each
// query, under a lock, so any thread may ask. It saves no choice.
class FoodListSnapshot final : public FoodListSource
{
public:
    // The choices by normalised ingredient name to the chosen food's id.
    FoodListSnapshot(std::shared_ptr<const FoodTableCopy> table, QHash<QString, qint64> mappings);

    [[nodiscard]] QList<UsdaFoodResult> search(const QString &query, int limit) const;
    [[nodiscard]] std::optional<UsdaFoodResult> autoMatch(const QString &query) const;
    [[nodiscard]] std::optional<UsdaFoodResult> mapping(const QString &ingredientName) const;

    // The answers above, ready when asked.
    QCoro::Task<QList<UsdaFoodResult>> searchFoods(QString query, int limit) override;
    QCoro::Task<std::optional<UsdaFoodResult>> autoMatchIngredient(QString query) override;
    QCoro::Task<std::optional<UsdaFoodResult>> mappingFor(QString ingredientName) override;
    // Refused: a choice is saved through the service.
    QCoro::Task<void> saveIngredientMapping(qint64 fdcId, QString ingredientName) override;

private:
    std::shared_ptr<const FoodTableCopy> m_table;
    QHash<QString, qint64> m_mappings;
    mutable QMutex m_answersLock;
    mutable QHash<QString, std::optional<UsdaFoodResult>> m_answers;
};

// The food list and the user's food choices over the library's food tables. It starts not initialised:
// the first search of the process (directly or through the automatic matching) copies the shipped list
// into the table when the table has no shipped food, reading and decoding the asset on the thread pool
// and writing every row in one job and one transaction on the database worker. Two first searches
// share that one load. Once it has run, successful or not, it is not tried again in this process.
//
// Searches are answered from a copy of the table in memory (FoodTableCopy) with the database's
// candidates and order; the automatic matching keeps what it answered for each query and reads the
// saved choices once. The copy is read again after the food table changes; the answers kept and the
// choices read are dropped when either table changes. Everything runs on the thread of the service;
// a snapshot of what the matching reads may be handed to other threads.
class UsdaService : public QObject, public FoodListSource
{
    Q_OBJECT

public:
    explicit UsdaService(AppDatabase &database, FoodListAsset asset = shippedFoodListAsset(), QObject *parent = nullptr);
    ~UsdaService() override;

    // Makes sure the shipped list is in the table (see above).
    QCoro::Task<void> initialize();

    QCoro::Task<QList<UsdaFoodResult>> searchFoods(QString query, int limit) override;
    QCoro::Task<std::optional<UsdaFoodResult>> autoMatchIngredient(QString query) override;
    QCoro::Task<std::optional<UsdaFoodResult>> mappingFor(QString ingredientName) override;
    QCoro::Task<void> saveIngredientMapping(qint64 fdcId, QString ingredientName) override;

    // What the searches and the matching answer from now until either table changes.
    QCoro::Task<std::shared_ptr<FoodListSnapshot>> snapshot();

private:
    // Runs the work, or when a run of it is pending, waits for that one: callers that come while it runs
    // share it.
    QCoro::Task<void> joinOrRun(QFuture<void> &pending, QCoro::Task<void> (UsdaService::*work)());
    // What the searches and the matching read, made ready for the next answers.
    QCoro::Task<void> prepare();
    QCoro::Task<void> loadIfEmpty();
    QCoro::Task<void> loadBundledData();
    QCoro::Task<void> readTable();
    QCoro::Task<void> readMappings();
    void tablesChanged(const QSet<QString> &tables);

    AppDatabase &m_database;
    FoodListAsset m_asset;
    bool m_initialized = false;
    // Pending work that later callers wait for rather than start again (joinOrRun).
    QFuture<void> m_initializing;
    QFuture<void> m_readingTable;
    QFuture<void> m_readingMappings;
    std::shared_ptr<const FoodTableCopy> m_table;
    // Normalised ingredient name to the chosen food's id.
    std::optional<QHash<QString, qint64>> m_mappings;
    // Both of the above with the answers given since they were read.
    std::shared_ptr<FoodListSnapshot> m_snapshot;
};

} // namespace bw::nutrition
