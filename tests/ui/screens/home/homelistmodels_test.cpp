#include "app/ui/screens/home/homelistmodels.h"

#include <gtest/gtest.h>

#include <QList>
#include <QObject>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

QList<HomeRecipeRowModel::Row> recipeRows(const QString &ids)
{
    QList<HomeRecipeRowModel::Row> rows;
    for (const QChar id : ids) {
        Recipe::Fields fields;
        fields.id = QString(id);
        rows.append({ Recipe(std::move(fields)) });
    }
    return rows;
}

struct CountCase
{
    const char *name;
    const char *before;
    qint64 totalBefore;
    const char *after;
    qint64 totalAfter;
    // The count and total read at each countChanged.
    QList<std::pair<int, int>> told;
};

class RecipeRowCount : public testing::TestWithParam<CountCase>
{
};

// count and total share one signal, which goes out once per new list that changes either, with both
// already new.
TEST_P(RecipeRowCount, TellsACountOrTotalThatChangedOnceWithBothNew)
{
    const CountCase &change = GetParam();
    HomeRecipeRowModel model;
    model.setRows(recipeRows(QString::fromLatin1(change.before)), change.totalBefore);
    QList<std::pair<int, int>> told;
    QObject::connect(&model, &HomeRecipeRowModel::countChanged, [&] { told.append({ model.count(), model.total() }); });

    model.setRows(recipeRows(QString::fromLatin1(change.after)), change.totalAfter);

    EXPECT_EQ(told, change.told);
    EXPECT_EQ(model.count(), model.rowCount());
}

INSTANTIATE_TEST_SUITE_P(HomeRecipeRowModel,
    RecipeRowCount,
    testing::Values(CountCase { "aRowAdded", "ab", -1, "abc", -1, { { 3, 3 } } },
        CountCase { "aRowAddedAndTheTotalGrown", "ab", 20, "abc", 21, { { 3, 21 } } },
        CountCase { "theRowsMovedAndChanged", "abc", -1, "cad", -1, {} },
        CountCase { "onlyTheTotalChanged", "ab", 20, "ab", 19, { { 2, 19 } } },
        // A total below the rows held is the count, which did not change.
        CountCase { "aTotalBelowTheCount", "abc", 3, "abc", 1, {} },
        CountCase { "everyRowGone", "abc", 40, "", -1, { { 0, 0 } } },
        CountCase { "nothingBeforeOrAfter", "", -1, "", -1, {} }),
    [](const testing::TestParamInfo<CountCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace bw
