#include "tests/services/community/publishingdevice.h"

#include "app/database/executor.h"
#include "app/database/tables/cookbooks.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace bw::community {
namespace {

using test::PublishingDevice;

// Ana publishes a cookbook with photos from her device; Ben downloads it whole on his and changes one
// recipe of it; Ana changes two, adds one and republishes.
TEST(PublishTwoDevices, ACookbookPublishedDownloadedAndRepublished)
{
    test::FakeBackend backend;
    backend.addAccount({ .id = u"ana"_s, .email = u"ana@example.org"_s, .name = u"Ana"_s });
    backend.addAccount({ .id = u"ben"_s, .email = u"ben@example.org"_s, .name = u"Ben"_s });
    backend.addAccount({ .id = u"mod"_s, .email = u"mod@example.org"_s, .name = u"Mod"_s, .role = u"admin"_s });
    PublishingDevice ana(backend, u"ana"_s);
    PublishingDevice ben(backend, u"ben"_s);
    PublishingDevice moderator(backend, u"mod"_s, u"admin"_s);

    const QDateTime created = ana.clock.nowLocal();
    ana.run([created](Executor &executor) {
        CookbooksTable::insert(executor, { .id = u"family"_s, .name = u"Family dinners"_s, .createdAt = created, .updatedAt = created });
    });
    const struct
    {
        const char *title;
        QStringList lines;
        QColor colour;
    } dishes[] = {
        { "Soup", { u"2 carrots"_s, u"1 l stock"_s }, Qt::darkYellow },
        { "Stew", { u"500 g beef"_s, u"2 onions"_s }, Qt::darkRed },
        { "Salad", { u"1 lettuce"_s }, Qt::darkGreen },
        { "Bread", { u"500 g flour"_s, u"7 g yeast"_s }, Qt::lightGray },
        { "Cake", { u"3 eggs"_s, u"200 g sugar"_s }, Qt::magenta },
    };
    for (const auto &dish : dishes) {
        const QString title = QString::fromUtf8(dish.title);
        ana.addRecipe(u"family"_s, title.toLower(), title, dish.lines, ana.photo(title.toLower() + u".jpg"_s, dish.colour));
    }

    const PreparedPublish first = ana.prepare(u"family"_s, u"Family dinners"_s);
    EXPECT_EQ(first.photos.size(), 5);
    const PublishRunResult published = ana.publish(first);
    ASSERT_TRUE(published.success) << published.message.value_or(QString()).toStdString();
    ASSERT_TRUE(published.publicationId);
    const QString id = *published.publicationId;
    EXPECT_EQ(published.status, u"pending_review"_s);
    EXPECT_EQ(backend.requestsTo("POST", u"/v1/images/community-upload").size(), 5);
    EXPECT_EQ(ana.records.loadPublishedPhotos(id).size(), 5);
    ASSERT_TRUE(QCoro::waitFor(moderator.admin.approvePublication(id)));

    // Ben's copy, with its photos.
    const QString bensCookbook = ben.downloadWhole(id);
    ASSERT_FALSE(bensCookbook.isEmpty());
    const QList<Recipe> bensRecipes = ben.recipesOf(bensCookbook);
    ASSERT_EQ(bensRecipes.size(), 5);
    for (const Recipe &recipe : bensRecipes) {
        SCOPED_TRACE(recipe.title().toStdString());
        ASSERT_TRUE(recipe.imagePath());
        EXPECT_TRUE(QFileInfo(*recipe.imagePath()).isFile());
    }
    ben.execute(u"UPDATE ingredients SET name = '3 carrots' WHERE name = '2 carrots'"_s);

    // Untouched, Ana's publication is as she sent it.
    std::optional<MyPublication> own = ana.ownPublication(id);
    ASSERT_TRUE(own);
    const test::TaskOutcome<PublicationCheck> untouched = test::outcomeOf(ana.updater.check(*own));
    ASSERT_TRUE(untouched.value) << test::failureText(untouched.failure);
    EXPECT_EQ(untouched.value->change, PublicationChange::Unchanged);

    ana.clock.advanceMillis(3'600'000);
    ana.execute(u"UPDATE ingredients SET name = '1.5 l stock' WHERE recipe_id = 'soup' AND name = '1 l stock'"_s);
    ana.execute(u"UPDATE ingredients SET name = '3 onions' WHERE recipe_id = 'stew' AND name = '2 onions'"_s);
    ana.addRecipe(u"family"_s, u"pie"_s, u"Pie"_s, { u"4 apples"_s, u"1 pastry"_s }, ana.photo(u"pie.jpg"_s, Qt::darkCyan));

    const test::TaskOutcome<PublicationCheck> changed = test::outcomeOf(ana.updater.check(*own));
    ASSERT_TRUE(changed.value) << test::failureText(changed.failure);
    EXPECT_EQ(changed.value->change, PublicationChange::Changed);
    ASSERT_TRUE(changed.value->prepared);
    backend.clearLog();
    const PublishRunResult republished = ana.publish(*changed.value->prepared, id, own->title);
    ASSERT_TRUE(republished.success) << republished.message.value_or(QString()).toStdString();
    EXPECT_EQ(republished.publicationId, id);
    // Only the new photo goes up; the five already on the server are the publication's.
    EXPECT_EQ(backend.requestsTo("POST", u"/v1/images/community-upload").size(), 1);
    EXPECT_EQ(backend.requestsTo("PUT", QString(u"/v1/community/"_s + id + u"/recipes"_s)).size(), 1);
    EXPECT_EQ(ana.records.loadPublishedPhotos(id).size(), 6);
    own = ana.ownPublication(id);
    ASSERT_TRUE(own);
    EXPECT_EQ(own->recipeCount, 6);
    EXPECT_EQ(QCoro::waitFor(ana.updater.check(*own)).change, PublicationChange::Unchanged);
}

} // namespace
} // namespace bw::community
