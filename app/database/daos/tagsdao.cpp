#include "app/database/daos/tagsdao.h"

#include "app/database/executor.h"
#include "app/database/seededdefaults.h"

using namespace Qt::StringLiterals;

namespace bw {

bool TagsDao::hasNoTags()
{
    return !m_executor.selectFirst(u"SELECT 1 FROM \"tags\" LIMIT 1"_s).has_value();
}

void TagsDao::seedDefaultTags(bool install)
{
    if (hasNoTags()) {
        insertDefaultTags(install);
    }
}

void TagsDao::insertDefaultTags(bool install)
{
    for (const SeedRow<TagsCompanion> &seed : SeededDefaults::tagRows().rows()) {
        TagsCompanion row = seed.record;
        row.id = seed.id;
        row.isBuiltIn = true;
        if (install) {
            row.createdAt = SeededDefaults::epoch();
        }
        TagsTable::insert(m_executor, row, OnConflict::Ignore);
    }
}

} // namespace bw
