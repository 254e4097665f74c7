#include "app/services/pantryservice/pantryservice.h"

namespace bw {

QCoro::Task<QSet<QString>> EmptyPantryService::filterPantryMatches(QHash<QString, QString> lines)
{
    Q_UNUSED(lines);
    co_return QSet<QString>();
}

} // namespace bw
