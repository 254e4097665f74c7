#pragma once

#include <QString>
#include <QStringList>

namespace bw::test {

// Every table a restore writes, for showing that a failed one left each of them as it was.
inline const QStringList &restoredTables()
{
    using namespace Qt::StringLiterals;
    static const QStringList tables { u"cookbooks"_s,
        u"recipes"_s,
        u"ingredients"_s,
        u"steps"_s,
        u"recipe_tags"_s,
        u"recipe_links"_s,
        u"tags"_s,
        u"custom_categories"_s,
        u"custom_courses"_s,
        u"shopping_lists"_s,
        u"shopping_list_items"_s,
        u"meal_plans"_s };
    return tables;
}

} // namespace bw::test
