#include "app/platform/filepreferences.h"
#include "app/services/pantry/pantrydocument.h"
#include "tests/support/killedwriter.h"
#include "tests/support/testfolders.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

using namespace Qt::StringLiterals;

namespace bw::test {
namespace {

// A writer process killed in the middle of its additions, twenty times over the same preferences file:
// each time the file must read whole, hold every item whose addition was reported with its details, and
// hold no item without details.
TEST(PantryKilledWriter, AKillLosesNoReportedItemAndLeavesNoItemWithoutDetails)
{
    TestFolders folders;
    const QString path = QDir(folders.folders().support).filePath(u"preferences.json"_s);
    const quint32 seed = QRandomGenerator::global()->generate();
    SCOPED_TRACE("seed " + std::to_string(seed));
    QRandomGenerator random(seed);
    QStringList reported;

    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        reported.append(
            reportedLines(killWhileWriting(QStringLiteral(BRINDLEWICK_PANTRY_WRITER), { path, QString::number(qint64(round) * 1'000'000) }, random)));
        ASSERT_FALSE(testing::Test::HasFailure());

        // A file that did not read whole would be moved aside. (A save cut short by the kill may leave its
        // temporary file beside it.)
        const FilePreferences preferences(path);
        ASSERT_EQ(QDir(folders.folders().support).entryList({ u"*.damaged-*"_s }, QDir::Files), QStringList());
        const std::optional<pantry::InsertionOrderedSet> items = pantry::decodePantryNames(preferences.string(u"pantry_items"_s));
        const std::optional<pantry::PantryItemInfo> details = pantry::decodePantryItemInfo(preferences.string(u"pantry_item_info"_s));
        ASSERT_TRUE(items && details);
        QStringList lost;
        for (const QString &name : std::as_const(reported)) {
            const pantry::PantryItemDetails *held = details->find(name);
            if (!items->contains(name) || !held || held->added <= 0) {
                lost.append(name);
            }
        }
        ASSERT_EQ(lost, QStringList()) << reported.size() << " additions reported";
        QStringList withoutDetails;
        for (const QString &name : items->names()) {
            if (!details->contains(name)) {
                withoutDetails.append(name);
            }
        }
        EXPECT_EQ(withoutDetails, QStringList());
    }
    EXPECT_GT(reported.size(), 20);
}

} // namespace
} // namespace bw::test
