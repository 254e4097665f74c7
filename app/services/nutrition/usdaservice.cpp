/*
 * Keeps the food list and the user's food choices ready in memory and answers searches and matches
 * from them. A request waits in prepare until the shipped list is loaded and both the table copy
 * and the choices are read, then takes the current snapshot and asks it. Changes of the tables
 * drop the affected parts, and the next request reads them again. The database and thread pool do
 * the slow work, while the service's own members are touched on its thread, with a check after a
 * wait that the service still exists.
 */
#include "app/services/nutrition/usdaservice.h"

#include "app/database/appdatabase.h"
#include "app/database/daos/usdadao.h"
#include "app/platform/assets.h"
#include "app/services/nutrition/foodmatchscoring.h"
#include "app/utils/diagnostics.h"
#include "app/utils/json.h"

#include <QCoro/QCoroFuture>
#include <QPointer>
#include <QPromise>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <stdexcept>
#include <string_view>

using namespace Qt::StringLiterals;

namespace bw::nutrition {
namespace {

constexpr QStringView foodListAssetPath = u"assets/data/common_ingredients.json";

// A text member or null; a member of any other kind is a fault of the list.
std::optional<QString> optionalText(const Json &food, std::string_view key, QString &error)
{
    // A missing member and a null one both give nothing without an error, so a caller must look at
    // the error text, not at the result, to notice a fault.
    const auto member = food.find(key);
    if (member == food.end() || member->is_null()) {
        return std::nullopt;
    }
    if (!member->is_string()) {
        error = u"\"%1\" is neither a text nor null"_s.arg(QString::fromLatin1(key));
        return std::nullopt;
    }
    return toQString(*member);
}

// Stops at the first fault among the members checked one by one; each empty result comes with a
// text in error, which readShippedFoods puts behind the element's index. The error must be empty
// on entry, because the last check takes any text in it for a fault.
std::optional<UsdaFoodsCompanion> foodRecordOf(const Json &food, QString &error)
{
    if (!food.is_object()) {
        error = u"not an object"_s;
        return std::nullopt;
    }
    const std::optional<qint64> fdcId = integerAt(food, "fdcId");
    if (!fdcId) {
        error = u"\"fdcId\" is not an integer"_s;
        return std::nullopt;
    }
    const std::optional<QString> description = stringAt(food, "description");
    if (!description) {
        error = u"\"description\" is not a text"_s;
        return std::nullopt;
    }
    std::optional<double> servingSize;
    if (const auto size = food.find("servingSize"); size != food.end() && !size->is_null()) {
        if (!size->is_number()) {
            error = u"\"servingSize\" is neither a number nor null"_s;
            return std::nullopt;
        }
        servingSize = size->get<double>();
    }
    // A food without nutrients is stored as an empty object, which later reads as a food with no
    // amounts. Only the kind of the member is checked here; its ids and numbers are checked when a
    // row becomes a UsdaFoodResult.
    QString nutrientsJson = u"{}"_s;
    if (const auto nutrients = food.find("nutrients"); nutrients != food.end() && !nutrients->is_null()) {
        if (!nutrients->is_object()) {
            error = u"\"nutrients\" is not an object"_s;
            return std::nullopt;
        }
        nutrientsJson = toJsonText(*nutrients);
    }
    UsdaFoodsCompanion record {
        .fdcId = *fdcId,
        .description = *description,
        .dataType = optionalText(food, "dataType", error),
        .servingSize = servingSize,
        .servingSizeUnit = optionalText(food, "servingSizeUnit", error),
        .householdServing = optionalText(food, "householdServing", error),
        .nutrientsJson = nutrientsJson,
        .foodCategory = optionalText(food, "foodCategory", error),
        .isBundled = true,
        .searchKeywords = optionalText(food, "searchKeywords", error),
    };
    // The optional texts are read inside the initializer, which cannot stop halfway, so their
    // faults are looked for once afterwards. With several faults the last one read is reported.
    if (!error.isEmpty()) {
        return std::nullopt;
    }
    return record;
}

// The length in code points, as SQLite's LENGTH counts a text.
qsizetype codePointLength(const QString &text)
{
    // A character beyond the 16-bit range takes two units, one of them a low surrogate, and must
    // count once: a letter followed by an emoji has size 3 and length 2.
    return text.size() - std::ranges::count_if(text, [](QChar c) { return c.isLowSurrogate(); });
}

// One bit for each ASCII letter and digit and one for any other character that the text holds.
quint64 characterMaskOf(QStringView text)
{
    // Letters take bits 0 to 25, digits 26 to 35 and everything else bit 36, so "7up" sets bits
    // 33, 20 and 15. A capital falls under bit 36, so both sides of a comparison must be in lower
    // case first.
    quint64 mask = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= u'a' && u <= u'z') {
            mask |= quint64(1) << (u - u'a');
        } else if (u >= u'0' && u <= u'9') {
            mask |= quint64(1) << (26 + u - u'0');
        } else {
            mask |= quint64(1) << 36;
        }
    }
    return mask;
}

[[noreturn]] void throwClosed()
{
    throw std::runtime_error("The food list was closed");
}

// Finishes the promise of a pending run however its coroutine ends, so that every caller
// waiting for it goes on.
struct FinishOnExit
{
    // Held by reference, so the promise must be declared before this object and thereby destroyed
    // after it.
    QPromise<void> &promise;
    ~FinishOnExit()
    {
        promise.finish();
    }
};

} // namespace

FoodListAsset shippedFoodListAsset()
{
    // Nothing is read here; the bytes are fetched when the function is called, which
    // loadBundledData does on the thread pool.
    return [] { return assets::readBytes(foodListAssetPath); };
}

ShippedFoodsRead readShippedFoods(const std::optional<QByteArray> &asset)
{
    if (!asset) {
        return { .foods = {}, .error = u"the program carries no %1"_s.arg(foodListAssetPath) };
    }
    const JsonParseResult parsed = parseJson(QByteArrayView(*asset));
    if (!parsed.value) {
        return { .foods = {}, .error = u"not JSON: "_s % parsed.error };
    }
    if (!parsed.value->is_array()) {
        return { .foods = {}, .error = u"not an array"_s };
    }
    ShippedFoodsRead read;
    read.foods.reserve(qsizetype(parsed.value->size()));
    for (std::size_t index = 0; index < parsed.value->size(); ++index) {
        QString error;
        std::optional<UsdaFoodsCompanion> record = foodRecordOf((*parsed.value)[index], error);
        if (!record) {
            // One faulty element rejects the whole list, so a partly read list never reaches the
            // table. The index counts from 0.
            return { .foods = {}, .error = u"element %1: %2"_s.arg(index).arg(error) };
        }
        read.foods.append(std::move(*record));
    }
    // Success is told by the empty error, not by the foods: an empty array gives no foods and no
    // error.
    return read;
}

FoodTableCopy::FoodTableCopy(const QList<UsdaFood> &rows)
{
    // The values to sort by, beside the row's number, so that each length is counted once per row
    // and not at every comparison.
    struct Key
    {
        bool isBundled;
        qsizetype length;
        qint64 fdcId;
        qsizetype row;
    };
    std::vector<Key> order;
    order.reserve(std::size_t(rows.size()));
    for (qsizetype row = 0; row < rows.size(); ++row) {
        order.push_back({ rows[row].isBundled(), codePointLength(rows[row].description()), rows[row].fdcId(), row });
    }
    // A shipped food of 11 characters comes before a food of 4 that is not shipped; among shipped
    // foods the shorter comes first, and the id settles equal lengths.
    std::ranges::sort(order, [](const Key &left, const Key &right) {
        if (left.isBundled != right.isBundled) {
            return left.isBundled;
        }
        if (left.length != right.length) {
            return left.length < right.length;
        }
        return left.fdcId < right.fdcId;
    });
    m_entries.reserve(order.size());
    m_foods.reserve(rows.size());
    for (const Key &key : order) {
        const UsdaFood &row = rows[key.row];
        Entry entry {
            .description = foodsearch::asciiLower(row.description()),
            .keywords = row.searchKeywords() ? std::optional<QString>(foodsearch::asciiLower(*row.searchKeywords())) : std::nullopt,
            .isBundled = row.isBundled(),
        };
        // One mask for both texts, since a word may be found in either.
        entry.characters = characterMaskOf(entry.description) | characterMaskOf(entry.keywords.value_or(QString()));
        m_entries.push_back(std::move(entry));
        // The size before the append is the position the food is about to get. Entries and foods
        // must grow in step, because one position indexes both.
        m_positions.insert(row.fdcId(), m_foods.size());
        m_foods.append(UsdaFoodResult::fromDatabase(row));
    }
}

QList<qsizetype> FoodTableCopy::candidates(const foodsearch::FoodQuery &query) const
{
    // LIKE folds the ASCII letters of both sides; the words are in lower case already.
    QStringList words;
    quint64 characters = 0;
    words.reserve(query.words.size());
    for (const QString &word : query.words) {
        words.append(foodsearch::asciiLower(word));
        characters |= characterMaskOf(words.last());
    }
    QList<qsizetype> found;
    // The walk stops at the limit before any ranking, so the order set by the constructor decides
    // which foods are candidates at all when many match.
    for (qsizetype position = 0; position < qsizetype(m_entries.size()) && found.size() < foodsearch::candidateLimit; ++position) {
        const Entry &entry = m_entries[std::size_t(position)];
        // A quick refusal, not a match: "tap" passes this test against "pat" and fails the
        // substring test below.
        if ((characters & ~entry.characters) != 0) {
            continue;
        }
        // Each word may be in a different text, one in the description and another in the
        // keywords. A query without words holds for every food, so it takes the first ones up to
        // the limit.
        const bool holdsAll = std::ranges::all_of(
            words, [&entry](const QString &word) { return entry.description.contains(word) || (entry.keywords && entry.keywords->contains(word)); });
        if (holdsAll) {
            found.append(position);
        }
    }
    return found;
}

QList<UsdaFoodResult> FoodTableCopy::search(const QString &query, int limit) const
{
    const foodsearch::FoodQuery read = foodsearch::readFoodQuery(query);
    const QList<qsizetype> found = candidates(read);
    const QList<qsizetype> order = foodsearch::rankCandidates(
        read,
        found.size(),
        [&](qsizetype index) {
            const qsizetype position = found[index];
            // toLower folds letters beyond ASCII too, so the ranking's text is made from the food
            // itself and not taken from the entry.
            return foodsearch::RankCandidate { m_foods[position].description.toLower(), m_entries[std::size_t(position)].isBundled };
        },
        limit);
    QList<UsdaFoodResult> results;
    results.reserve(order.size());
    for (const qsizetype index : order) {
        // The ranking's index counts within the candidates found, so it takes a second step to
        // reach the position in the table.
        results.append(m_foods[found[index]]);
    }
    return results;
}

// The pointer leads into this copy and holds only as long as the copy lives; an unknown id gives
// null.
const UsdaFoodResult *FoodTableCopy::findFood(qint64 fdcId) const
{
    const auto position = m_positions.constFind(fdcId);
    return position == m_positions.cend() ? nullptr : &m_foods[*position];
}

FoodListSnapshot::FoodListSnapshot(std::shared_ptr<const FoodTableCopy> table, QHash<QString, qint64> mappings)
    : m_table(std::move(table)), m_mappings(std::move(mappings))
{
}

QList<UsdaFoodResult> FoodListSnapshot::search(const QString &query, int limit) const
{
    return m_table->search(query, limit);
}

std::optional<UsdaFoodResult> FoodListSnapshot::autoMatch(const QString &query) const
{
    {
        // The lock covers the lookup and the insert but not the search between them, so a slow
        // search holds up no other thread. Two threads may work out the same query at once; the
        // later insert then replaces the earlier one.
        const QMutexLocker locker(&m_answersLock);
        if (const auto known = m_answers.constFind(query); known != m_answers.cend()) {
            return *known;
        }
    }
    // The user's choice goes before the search. A choice whose food is no longer in the table
    // gives nothing here, so the search answers instead.
    std::optional<UsdaFoodResult> answer = mapping(query);
    if (!answer) {
        answer = pickBestMatch(query, m_table->search(query, 10));
    }
    const QMutexLocker locker(&m_answersLock);
    // An empty answer is kept as well, so a query without a match is not searched again. The key
    // is the query as written: "Sugar" and "sugar" are kept apart.
    m_answers.insert(query, answer);
    return answer;
}

std::optional<UsdaFoodResult> FoodListSnapshot::mapping(const QString &ingredientName) const
{
    // The keys of the choices are normalised names, so the name asked for must take the same form
    // or it would miss.
    const auto mapping = m_mappings.constFind(normalizeMappingName(ingredientName));
    if (mapping == m_mappings.cend()) {
        return std::nullopt;
    }
    const UsdaFoodResult *food = m_table->findFood(*mapping);
    return food ? std::optional<UsdaFoodResult>(*food) : std::nullopt;
}

QCoro::Task<QList<UsdaFoodResult>> FoodListSnapshot::searchFoods(QString query, int limit)
{
    co_return search(query, limit);
}

QCoro::Task<std::optional<UsdaFoodResult>> FoodListSnapshot::autoMatchIngredient(QString query)
{
    co_return autoMatch(query);
}

QCoro::Task<std::optional<UsdaFoodResult>> FoodListSnapshot::mappingFor(QString ingredientName)
{
    co_return mapping(ingredientName);
}

QCoro::Task<void> FoodListSnapshot::saveIngredientMapping(qint64, QString)
{
    throw std::logic_error("A snapshot of the food list saves no choice");
    // Never reached, but it makes the function a coroutine: the exception then travels in the task
    // and is thrown where the task is awaited.
    co_return;
}

UsdaService::UsdaService(AppDatabase &database, FoodListAsset asset, QObject *parent) : QObject(parent), m_database(database), m_asset(std::move(asset))
{
    connect(&m_database, &AppDatabase::tablesChanged, this, &UsdaService::tablesChanged);
}

UsdaService::~UsdaService() = default;

QCoro::Task<void> UsdaService::joinOrRun(QFuture<void> &pending, QCoro::Task<void> (UsdaService::*work)())
{
    if (pending.isRunning()) {
        // A copy, because the reference leads to a member that a later run may replace, or that
        // may go with the service, during the wait.
        QFuture<void> running = pending;
        co_await running;
        co_return;
    }
    QPromise<void> promise;
    // The future must be stored and started before the work begins: only a started one counts as
    // running, and a second caller may arrive as soon as the work first waits.
    pending = promise.future();
    promise.start();
    const FinishOnExit finish { promise };
    // An exception reaches only the caller that ran the work. Those that joined just wake, so they
    // must check the state themselves, as the loop in prepare does.
    co_await (this->*work)();
}

QCoro::Task<void> UsdaService::initialize()
{
    if (!m_initialized) {
        co_await joinOrRun(m_initializing, &UsdaService::loadIfEmpty);
    }
}

QCoro::Task<void> UsdaService::loadIfEmpty()
{
    // The service may be destroyed during any wait. The pointer then turns null, and it must be
    // checked before a member is used again.
    QPointer<UsdaService> self(this);
    const bool hasBundledData = co_await m_database.run([](Executor &executor) { return UsdaDao(executor).hasBundledData(); });
    if (self && !hasBundledData) {
        co_await loadBundledData();
    }
    if (self) {
        // Set after a failed load too, since loadBundledData swallows its errors. If the question
        // to the database itself throws, this is not reached and a later call tries again.
        m_initialized = true;
    }
}

QCoro::Task<void> UsdaService::loadBundledData()
{
    QPointer<UsdaService> self(this);
    diagLine(u"Loading bundled USDA data..."_s);
    try {
        // The asset function is copied into the job, so the pool thread never touches the service.
        const ShippedFoodsRead read = co_await QtConcurrent::run([asset = m_asset] { return readShippedFoods(asset()); });
        if (!read.error.isEmpty()) {
            throw std::runtime_error(read.error.toStdString());
        }
        if (!self) {
            co_return;
        }
        co_await m_database.run([foods = read.foods](Executor &executor) { UsdaDao(executor).upsertFoods(foods); });
        diagLine(u"Loaded %1 bundled ingredients"_s.arg(read.foods.size()));
    } catch (...) {
        // The failure ends here as a diagnostic line, and searches go on over whatever the table
        // holds.
        diagLine(u"Failed to load bundled USDA data: "_s % exceptionText(std::current_exception()));
    }
}

QCoro::Task<void> UsdaService::readTable()
{
    QPointer<UsdaService> self(this);
    std::shared_ptr<const FoodTableCopy> table
        = co_await m_database.run([](Executor &executor) { return std::make_shared<const FoodTableCopy>(UsdaFoodsTable::select(executor)); });
    if (self) {
        m_table = std::move(table);
    }
}

QCoro::Task<void> UsdaService::readMappings()
{
    QPointer<UsdaService> self(this);
    const QList<IngredientUsdaMapping> mappings = co_await m_database.run([](Executor &executor) { return UsdaDao(executor).allMappings(); });
    if (self) {
        QHash<QString, qint64> byName;
        for (const IngredientUsdaMapping &mapping : mappings) {
            byName.insert(mapping.ingredientName(), mapping.fdcId());
        }
        // Assigned even when there are no choices: a present but empty hash means "read", which
        // lets the loop in prepare end.
        m_mappings = std::move(byName);
    }
}

QCoro::Task<void> UsdaService::prepare()
{
    QPointer<UsdaService> self(this);
    // Must come before the reads, or the first copy of the table could be made without the shipped
    // foods.
    co_await initialize();
    // A change of a table while the other is read drops what was read before it, so read until both stand.
    while (self && (!m_table || !m_mappings)) {
        if (!m_table) {
            co_await joinOrRun(m_readingTable, &UsdaService::readTable);
        } else {
            co_await joinOrRun(m_readingMappings, &UsdaService::readMappings);
        }
    }
    if (!self) {
        // Callers use the snapshot without a null check, so a service that is gone must end in an
        // exception and not in an empty pointer.
        throwClosed();
    }
    // An existing snapshot is used again, and with it the answers it has remembered.
    if (!m_snapshot) {
        m_snapshot = std::make_shared<FoodListSnapshot>(m_table, *m_mappings);
    }
}

QCoro::Task<std::shared_ptr<FoodListSnapshot>> UsdaService::snapshot()
{
    co_await prepare();
    // A copy: this compiler moves a member named in co_return.
    std::shared_ptr<FoodListSnapshot> current = m_snapshot;
    co_return current;
}

QCoro::Task<QList<UsdaFoodResult>> UsdaService::searchFoods(QString query, int limit)
{
    // The local pointer keeps this snapshot alive even if a change of the tables drops the
    // service's own.
    const std::shared_ptr<FoodListSnapshot> current = co_await snapshot();
    co_return current->search(query, limit);
}

QCoro::Task<std::optional<UsdaFoodResult>> UsdaService::autoMatchIngredient(QString query)
{
    const std::shared_ptr<FoodListSnapshot> current = co_await snapshot();
    co_return current->autoMatch(query);
}

QCoro::Task<std::optional<UsdaFoodResult>> UsdaService::mappingFor(QString ingredientName)
{
    const std::shared_ptr<FoodListSnapshot> current = co_await snapshot();
    co_return current->mapping(ingredientName);
}

QCoro::Task<void> UsdaService::saveIngredientMapping(qint64 fdcId, QString ingredientName)
{
    QPointer<UsdaService> self(this);
    co_await m_database.run([fdcId, ingredientName](Executor &executor) { UsdaDao(executor).saveMapping(fdcId, ingredientName); });
    if (self) {
        // Dropped at once, so the next match reads the new choice without depending on the change
        // signal. The table copy stays, as no food has changed.
        m_mappings.reset();
        m_snapshot.reset();
    }
}

void UsdaService::tablesChanged(const QSet<QString> &tables)
{
    const bool foods = tables.contains(UsdaFoodsTable::name());
    const bool mappings = tables.contains(IngredientUsdaMappingsTable::name());
    if (foods) {
        m_table.reset();
    }
    if (mappings) {
        m_mappings.reset();
    }
    // The snapshot holds both parts, so a change of either makes it stale. One already handed out
    // keeps its own data and goes on answering from it.
    if (foods || mappings) {
        m_snapshot.reset();
    }
}

} // namespace bw::nutrition
