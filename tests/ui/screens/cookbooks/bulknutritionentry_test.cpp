/*
 * Checks that the grid's menu and the cookbook editor agree on when bulk nutrition is offered, and
 * that both open it for the right cookbook. The fixture puts an AccountBulkNutrition in place
 * whose callback only records the cookbook's id. The test inserts all cookbooks with their rights
 * first, then takes each one through both screens.
 */
#include "app/ui/screens/cookbooks/cookbookeditmodel.h"
#include "app/ui/screens/cookbooks/cookbooksscreenmodel.h"
#include "tests/ui/screens/cookbooks/cookbookfixture.h"

using namespace Qt::StringLiterals;

namespace bw::test {
namespace {

// The grid's menu and the editor's card over the program's bulk nutrition, whose rule the account's
// rights decide.
class BulkNutritionEntryTest : public CookbookScreensTest
{
protected:
    BulkNutritionEntryTest()
    {
        // A call without a cookbook is recorded as an empty string, so it would still show up as a
        // difference in the comparison.
        neighbours.bulkNutrition = std::make_unique<recipeview::AccountBulkNutrition>(
            accountCollaboration, [this](const std::optional<Cookbook> &cookbook) { shown.append(cookbook ? cookbook->id() : QString()); });
    }

    QStringList shown;
};

TEST_F(BulkNutritionEntryTest, TheGridAndTheEditorOfferItForCookbooksTheAccountMayWriteAndOpenItForThem)
{
    struct Case
    {
        const char *name;
        QString id;
        std::optional<QString> sharedOwner;
        bool collaboration;
        bool editable;
        bool offered;
    };
    // The last case has no shared owner and is known as a collaboration only through the seams,
    // yet it is refused like the shared read-only one.
    const QList<Case> cases {
        { "the user's own", u"own"_s, std::nullopt, false, false, true },
        { "shared read-only", u"readonly"_s, u"someone"_s, true, false, false },
        { "shared with edit rights", u"editable"_s, u"someone"_s, true, true, true },
        { "a collaboration one, read-only", u"collab"_s, std::nullopt, true, false, false },
    };
    for (const Case &c : cases) {
        run([&c](Executor &executor) { CookbookDao(executor).insertCookbook({ .id = c.id, .name = c.id, .sharedOwnerId = c.sharedOwner }); });
        if (c.collaboration) {
            seams.collabCookbooks.insert(c.id);
        }
        if (c.editable) {
            seams.editableCookbooks.insert(c.id);
        }
    }
    CookbooksScreenModel grid;
    grid.setServices(&services());
    // The grid has one row more than there are cookbooks, so four cases wait for 5.
    ASSERT_TRUE(QTest::qWaitFor([&] { return grid.rowCount() == int(cases.size()) + 1; }));
    for (const Case &c : cases) {
        QStringList actions;
        for (const QVariant &entry : grid.menuEntries(c.id)) {
            actions.append(entry.toMap().value(u"action"_s).toString());
        }
        EXPECT_EQ(actions.contains(u"nutrition"_s), c.offered) << c.name;

        CookbookEditModel editor;
        editor.setServices(&services());
        editor.setCookbookId(c.id);
        editor.load();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !editor.loading(); })) << c.name;
        EXPECT_EQ(editor.canCalculateNutrition(), c.offered) << c.name;

        // Cleared for each case, so earlier openings do not count.
        shown.clear();
        if (c.offered) {
            grid.runAction(c.id, u"nutrition"_s);
            editor.calculateNutrition();
        }
        // The grid and the editor each add the id once, so "own" gives { own, own }.
        EXPECT_EQ(shown, c.offered ? (QStringList { c.id, c.id }) : QStringList()) << c.name;
    }
}

} // namespace
} // namespace bw::test
