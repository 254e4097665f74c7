/*
 * Formats counts as plain digits without group separators; only the row count is capped.
 */
#include "app/ui/widgets/controltexts.h"

using namespace Qt::StringLiterals;

namespace bw {

QString rowCountText(qint64 count)
{
    return count >= 10000 ? u"9999+"_s : QString::number(count);
}

QString badgeText(qint64 count)
{
    return QString::number(count);
}

} // namespace bw
