/*
 * Asks the program's page table about locations and fixes the home path.
 */
#include "app/router/screenpages.h"

using namespace Qt::StringLiterals;

namespace bw {

bool hasBuiltPage(const QString &location)
{
    return programPages().hasBuiltPage(location);
}

QString homeLocation()
{
    return u"/"_s;
}

} // namespace bw
