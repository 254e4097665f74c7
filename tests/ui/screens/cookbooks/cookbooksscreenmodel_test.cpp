#include "app/ui/screens/cookbooks/cookbooksscreenmodel.h"

#include "tests/ui/screens/cookbooks/cookbookfixture.h"

#include <QSignalSpy>

using namespace Qt::StringLiterals;

namespace bw::test {
namespace {

TEST(CookbookMatchesTest, LowerCasedContainsWithoutTrimming)
{
    struct Case
    {
        QString name;
        QString query;
        bool kept;
    };
    const std::vector<Case> cases {
        { u"Apple PIE"_s, u"pie"_s, true },
        { u"Apple PIE"_s, u" pie"_s, true },
        { u"Pies"_s, u" pie"_s, false },
        { u"Pies"_s, u""_s, true },
        { u"Soups"_s, u"pie"_s, false },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(cookbookMatches(c.name, c.query), c.kept) << c.name.toStdString() << " / '" << c.query.toStdString() << "'";
    }
}

class CookbooksScreenModelTest : public CookbookScreensTest
{
protected:
    CookbooksScreenModel &open()
    {
        model = std::make_unique<CookbooksScreenModel>();
        model->setServices(&services());
        EXPECT_TRUE(QTest::qWaitFor([this] { return model->status() == CookbooksScreenModel::Ready; }));
        return *model;
    }
    QStringList shownNames() const
    {
        QStringList names;
        for (int row = 0; row < model->rowCount(); ++row) {
            names.append(model->data(model->index(row), CookbooksScreenModel::NameRole).toString());
        }
        return names;
    }
    QStringList menuActions(const QString &id) const
    {
        QStringList actions;
        for (const QVariant &entry : model->menuEntries(id)) {
            actions.append(entry.toMap().value(u"action"_s).toString());
        }
        return actions;
    }

    std::unique_ptr<CookbooksScreenModel> model;
};

TEST_F(CookbooksScreenModelTest, QueryNarrowsTheGridButNotTheCount)
{
    addCookbook(u"pie"_s, u"Apple PIE"_s);
    addCookbook(u"pies"_s, u"Pies"_s);
    CookbooksScreenModel &cookbooks = open();
    EXPECT_TRUE(QTest::qWaitFor([&] { return cookbooks.rowCount() == 3; }));
    EXPECT_EQ(cookbooks.countText(), u"3 cookbooks"_s);

    cookbooks.setQuery(u"pie"_s);
    EXPECT_EQ(shownNames(), (QStringList { u"Apple PIE"_s, u"Pies"_s }));
    cookbooks.setQuery(u" pie"_s);
    EXPECT_EQ(shownNames(), QStringList { u"Apple PIE"_s });
    EXPECT_EQ(cookbooks.countText(), u"3 cookbooks"_s);
    cookbooks.setQuery(QString());
    EXPECT_EQ(cookbooks.rowCount(), 3);
}

TEST_F(CookbooksScreenModelTest, TilesTellSelectionAndRecipeCounts)
{
    addCookbook(u"cakes"_s, u"Cakes"_s);
    addRecipe(u"sponge"_s, u"cakes"_s);
    CookbooksScreenModel &cookbooks = open();
    EXPECT_TRUE(QTest::qWaitFor([&] { return cookbooks.rowCount() == 2; }));
    EXPECT_EQ(cookbooks.countText(), u"2 cookbooks"_s);
    const auto row = [&](const QString &id) {
        for (int i = 0; i < cookbooks.rowCount(); ++i) {
            if (cookbooks.data(cookbooks.index(i), CookbooksScreenModel::IdRole).toString() == id) {
                return cookbooks.index(i);
            }
        }
        return QModelIndex();
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return !cookbooks.data(row(u"cakes"_s), CookbooksScreenModel::RecipeCountTextRole).toString().isEmpty(); }));
    EXPECT_EQ(cookbooks.data(row(u"cakes"_s), CookbooksScreenModel::RecipeCountTextRole).toString(), u"1 recipe"_s);
    EXPECT_EQ(cookbooks.data(row(u"starter"_s), CookbooksScreenModel::RecipeCountTextRole).toString(), u"No recipes"_s);
    EXPECT_TRUE(cookbooks.data(row(u"starter"_s), CookbooksScreenModel::SelectedRole).toBool());

    cookbooks.select(u"cakes"_s);
    EXPECT_EQ(selection->selectedId(), u"cakes"_s);
    EXPECT_TRUE(cookbooks.data(row(u"cakes"_s), CookbooksScreenModel::SelectedRole).toBool());
    EXPECT_FALSE(cookbooks.data(row(u"starter"_s), CookbooksScreenModel::SelectedRole).toBool());
    // Selecting does not write the settings.
    EXPECT_EQ(preferences.string(u"current_cookbook_id"_s), std::nullopt);
}

TEST_F(CookbooksScreenModelTest, OneCookbookCountsInTheSingular)
{
    CookbooksScreenModel &cookbooks = open();
    EXPECT_EQ(cookbooks.countText(), u"1 cookbook"_s);
}

TEST_F(CookbooksScreenModelTest, MenuOffersLeaveForSharedInCookbooksAndDeleteForOwnOnes)
{
    run([](Executor &executor) { CookbookDao(executor).insertCookbook({ .id = u"theirs"_s, .name = u"Theirs"_s, .sharedOwnerId = u"someone"_s }); });
    seams.nutritionCookbooks = { u"starter"_s };
    CookbooksScreenModel &cookbooks = open();
    EXPECT_TRUE(QTest::qWaitFor([&] { return cookbooks.rowCount() == 2; }));
    EXPECT_EQ(menuActions(u"starter"_s), (QStringList { u"view"_s, u"edit"_s, u"nutrition"_s, u"delete"_s }));
    EXPECT_EQ(menuActions(u"theirs"_s), (QStringList { u"view"_s, u"edit"_s, u"leave"_s }));

    cookbooks.runAction(u"theirs"_s, u"leave"_s);
    settle();
    EXPECT_EQ(seams.leaveAsked, QStringList { u"theirs"_s });
}

TEST_F(CookbooksScreenModelTest, DeleteFromTheMenuAsksFirst)
{
    addCookbook(u"cakes"_s, u"Cakes"_s);
    CookbooksScreenModel &cookbooks = open();
    EXPECT_TRUE(QTest::qWaitFor([&] { return cookbooks.rowCount() == 2; }));
    QSignalSpy asked(&cookbooks, &CookbooksScreenModel::deleteConfirmationRequested);
    cookbooks.runAction(u"cakes"_s, u"delete"_s);
    ASSERT_TRUE(asked.wait());
    EXPECT_EQ(asked.first().at(1).toString(), u"Are you sure you want to delete \"Cakes\"?"_s);
    cookbooks.answerDelete(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return cookbooks.rowCount() == 1; }));
    EXPECT_EQ(cookbook(u"cakes"_s), std::nullopt);
}

} // namespace
} // namespace bw::test
