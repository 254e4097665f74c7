#pragma once

#include "app/database/record.h"
#include "app/database/tables/categories.h"
#include "app/database/tables/cookbooks.h"
#include "app/database/tables/shoppinglists.h"
#include "app/database/tables/tags.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace bw {

// One default row: its fixed id and the fields that tell whether a row is still that default.
template<CompanionRecord Companion>
struct SeedRow
{
    QString id;
    Companion record;
};

// The default rows of one table, by id, in the order in which they are seeded.
template<CompanionRecord Companion>
class SeedMap
{
public:
    explicit SeedMap(QList<SeedRow<Companion>> rows) : m_rows(std::move(rows))
    {
    }

    [[nodiscard]] const QList<SeedRow<Companion>> &rows() const
    {
        return m_rows;
    }
    // The seed record of the id, or null when the id is not a seed id.
    [[nodiscard]] const Companion *find(QStringView id) const
    {
        for (const SeedRow<Companion> &row : m_rows) {
            if (row.id == id) {
                return &row.record;
            }
        }
        return nullptr;
    }
    [[nodiscard]] QStringList ids() const
    {
        QStringList ids;
        for (const SeedRow<Companion> &row : m_rows) {
            ids.append(row.id);
        }
        return ids;
    }

private:
    QList<SeedRow<Companion>> m_rows;
};

// The rows every library starts with and gets back after a wipe, and the test whether a row is
// still such an untouched default, so that the sync, transfer and sharing can treat it as the same
// row on every device. The maps are made on first use and shared by the whole process.
class SeededDefaults
{
public:
    SeededDefaults() = delete;

    // 1970-01-01 00:00:00 UTC: the creation time of seeded categories, aisles and freshly seeded
    // tags, so the same default has the same stamps everywhere.
    [[nodiscard]] static QDateTime epoch();

    [[nodiscard]] static const SeedMap<CookbooksCompanion> &cookbookRows();
    [[nodiscard]] static const SeedMap<ShoppingListsCompanion> &shoppingListRows();
    [[nodiscard]] static const SeedMap<TagsCompanion> &tagRows();
    [[nodiscard]] static const SeedMap<CategoriesCompanion> &categoryRows();
    [[nodiscard]] static const SeedMap<ShoppingCategoriesCompanion> &shoppingCategoryRows();

    // The seed id of a row derived from a seed row ("list_default~account" gives "list_default"): the
    // text before the first "~", or the whole id.
    [[nodiscard]] static QString seedIdOf(QStringView id);

    // Whether the row (a row record or an insert/update record of the seed's table) holds the seed's
    // content: every field the seed gives, apart from the creation and update times, agrees (times to
    // the whole second); a field the row lacks counts as null.
    template<CompanionRecord Seed, typename Candidate>
    [[nodiscard]] static bool sameContent(const Seed &seed, const Candidate &row)
    {
        using SeedTable = Table<typename Seed::RowType>;
        return sameColumns(SeedTable::toColumns(seed), SeedTable::toColumns(row));
    }

    // Whether the row with that id is still the default it was seeded as: never when it has a
    // recorded edit, never when its id is not a seed id of the map.
    template<CompanionRecord Seed, typename Candidate>
    [[nodiscard]] static bool untouched(
        const SeedMap<Seed> &seeds, QStringView id, const Candidate &row, const std::optional<QDateTime> &editedAt = std::nullopt)
    {
        if (editedAt) {
            return false;
        }
        const Seed *seed = seeds.find(seedIdOf(id));
        return seed != nullptr && sameContent(*seed, row);
    }

private:
    static bool sameColumns(const ColumnValues &seed, const ColumnValues &row);
};

} // namespace bw
