#include "app/data/foodwords.h"
#include "app/data/generated/foodtables.h"

#include <gtest/gtest.h>

namespace bw::food {
namespace {

// An authored key is written as the food tokens of ingredient text come out, so that it can match
// them word for word; the given rows stay as they are written.
template<typename Rows>
QStringList keysOutOfTokenForm(const Rows &rows)
{
    QStringList keys;
    for (const auto &row : rows) {
        const QString key = tableText(row.key);
        if (row.fdcId != 0 && foodTokens(key).join(u' ') != key) {
            keys.append(key);
        }
    }
    return keys;
}

TEST(FoodTables, AuthoredKeysAreInTokenForm)
{
    EXPECT_EQ(keysOutOfTokenForm(foodtables::pieceRows), QStringList());
    EXPECT_EQ(keysOutOfTokenForm(foodtables::cupRows), QStringList());
    EXPECT_EQ(keysOutOfTokenForm(foodtables::mainRows), QStringList());
}

} // namespace
} // namespace bw::food
