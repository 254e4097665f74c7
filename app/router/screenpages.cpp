#include "app/router/screenpages.h"

using namespace Qt::StringLiterals;

namespace bw {

bool hasBuiltPage(const QString &location)
{
    return programPages().hasBuiltPage(location);
}

QString homeLocation()
{
    static const QString home = hasBuiltPage(u"/"_s) ? u"/"_s : u"/recipes"_s;
    return home;
}

} // namespace bw
