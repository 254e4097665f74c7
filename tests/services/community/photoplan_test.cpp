#include "app/services/community/photoplan.h"

#include "tests/support/taskoutcome.h"
#include "tests/support/testfolders.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw::community {
namespace {

// UUIDs 00000000-0000-4000-8000-00000000000n, n counting from 1.
UuidSource countedFileUuids()
{
    // The count sits behind a shared pointer so that copies of the returned function go on from
    // one another instead of each starting again at 1.
    auto next = std::make_shared<quint64>(0);
    return [next]() { return QUuid(0, 0, 0x4000, 0x80, 0, 0, 0, 0, 0, 0, quint8(++*next)); };
}

// Has an address for each path, so with it a download can fail only in the downloader.
std::optional<QString> photoAddress(const QString &path)
{
    return u"https://photos.example/"_s + path;
}

// The sort order is given apart from the step's place in its list, so a test can make the two
// differ, as with sort order 7 at position 1.
CommunityStep step(int sortOrder, std::optional<QString> photo)
{
    return { .sortOrder = sortOrder, .instruction = u"Stir."_s, .imagePath = std::move(photo) };
}

class CommunityPhotoPlanTest : public ::testing::Test
{
protected:
    CommunityPhotoPlanTest()
    {
        // Opening a file for writing creates the file but not its parent folders, so the folder
        // has to be there before the first write.
        QDir().mkpath(folder());
    }

    QString folder() const
    {
        return folders.folders().documents + u"/images/community"_s;
    }

    QString existingFile(const QString &name) const
    {
        QFile file(folder() + u'/' + name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("jpeg");
        return file.fileName();
    }

    // Fetches through a downloader that writes each file but those whose address ends in one of
    // failing, and records what it was asked.
    void fetch(CommunityPhotoPlan &plan, QStringList failing = {})
    {
        // This lambda is a coroutine: its captures live in the closure, not in the coroutine's
        // frame, so the closure must outlive the task. The parameters are taken by value and are
        // kept in the frame.
        CommunityPhotoPlan::Downloader downloader
            = [this, failing](QList<std::pair<QString, QString>> items, std::function<void(int)> onProgress) -> QCoro::Task<QList<std::optional<QString>>> {
            ++calls;
            QList<std::optional<QString>> written;
            for (const std::pair<QString, QString> &item : items) {
                asked.append(item);
                const QString &url = item.second;
                if (std::any_of(failing.cbegin(), failing.cend(), [&url](const QString &end) { return url.endsWith(end); })) {
                    // A failure still takes a place in the list, so result i belongs to item i.
                    written.append(std::nullopt);
                } else {
                    written.append(existingFile(item.first));
                }
                if (onProgress) {
                    // Progress counts the items dealt with, failures included: five items with
                    // three failures still end at 5.
                    onProgress(int(written.size()));
                }
            }
            co_return written;
        };
        const test::TaskOutcome<void> fetched = test::outcomeOf(plan.fetch(std::move(downloader)));
        // Photos that could not be downloaded do not make the task itself fail.
        EXPECT_FALSE(fetched.failure) << test::failureText(fetched.failure);
    }

    test::TestFolders folders;
    int calls = 0;
    QList<std::pair<QString, QString>> asked;
};

TEST_F(CommunityPhotoPlanTest, APathSharedByACoverAndTwoStepsIsDownloadedOnceForAll)
{
    const QList<CommunityRecipe> recipes = { { .imagePath = u"p/a.jpg"_s, .steps = { step(0, u"p/a.jpg"_s), step(1, u"p/a.jpg"_s) } },
        // Without photos: nothing to download, nothing missing.
        { .steps = { step(0, std::nullopt), step(1, u""_s) } } };
    // Index 7 lies past the two recipes and is passed over.
    CommunityPhotoPlan plan = CommunityPhotoPlan::forRecipes(u"p1"_s, recipes, { 0, 1, 7 }, { .urlFor = photoAddress, .uuids = countedFileUuids() });
    ASSERT_EQ(plan.downloads().size(), 1);
    // The cover comes before the steps, so the file all three share carries the cover's suffix.
    EXPECT_EQ(plan.downloads().first().fileName, u"community_p1_00000000-0000-4000-8000-000000000001_cover.jpg"_s);
    EXPECT_EQ(plan.downloads().first().url, u"https://photos.example/p/a.jpg"_s);
    EXPECT_EQ(plan.cover(0), std::nullopt);

    fetch(plan);
    const QString file = folder() + u"/community_p1_00000000-0000-4000-8000-000000000001_cover.jpg"_s;
    EXPECT_EQ(plan.cover(0), file);
    EXPECT_EQ(plan.stepPhoto(0, 0), file);
    EXPECT_EQ(plan.stepPhoto(0, 1), file);
    EXPECT_EQ(plan.cover(1), std::nullopt);
    EXPECT_TRUE(plan.missing().isEmpty());
    EXPECT_EQ(plan.failed(), 0);
    EXPECT_EQ(plan.onDevice(), (QHash<QString, QString> { { u"p/a.jpg"_s, file } }));
}

TEST_F(CommunityPhotoPlanTest, FailedDownloadsAreCountedAndListedWithTheirRecipeAndStep)
{
    const QList<CommunityRecipe> recipes = {
        { .imagePath = u"c0.jpg"_s, .steps = { step(0, u"s0.jpg"_s), step(4, u"s1.jpg"_s) } },
        { .imagePath = u"c1.jpg"_s, .steps = { step(0, std::nullopt), step(7, u"s2.jpg"_s) } },
    };
    // Indices are taken in the order given, so the downloads run c1, s2, c0, s0, s1.
    CommunityPhotoPlan plan = CommunityPhotoPlan::forRecipes(u"p1"_s, recipes, { 1, 0 }, { .urlFor = photoAddress });
    ASSERT_EQ(plan.downloads().size(), 5);
    // Named by the step's sort order, kept by its position.
    EXPECT_TRUE(plan.downloads().at(1).fileName.endsWith(u"_step7.jpg"_s)) << plan.downloads().at(1).fileName.toStdString();
    // The key holds the step's position, 1, and not its sort order, 7; without a step it is the
    // recipe's index alone.
    EXPECT_EQ(CommunityPhotoPlan::photoKey(1, 1), u"1_1"_s);
    EXPECT_EQ(CommunityPhotoPlan::photoKey(1), u"1"_s);

    fetch(plan, { u"c1.jpg"_s, u"s0.jpg"_s, u"s2.jpg"_s });
    EXPECT_EQ(plan.failed(), 3);
    // Same order as the downloads; step -1 stands for the cover.
    EXPECT_EQ(plan.missing(),
        (QList<CommunityPhotoPlan::Missing> { { .index = 1, .serverPath = u"c1.jpg"_s, .step = -1 },
            { .index = 1, .serverPath = u"s2.jpg"_s, .step = 1 },
            { .index = 0, .serverPath = u"s0.jpg"_s, .step = 0 } }));
    EXPECT_TRUE(plan.stepPhoto(0, 1));
    EXPECT_EQ(plan.stepPhoto(1, 1), std::nullopt);
    EXPECT_EQ(plan.onDevice().keys().size(), 2);
}

TEST_F(CommunityPhotoPlanTest, PhotosOnTheDeviceAreReusedWhileTheirFileExists)
{
    const QString kept = existingFile(u"kept.jpg"_s);
    const QList<CommunityRecipe> recipes = { { .imagePath = u"kept.jpg"_s, .steps = { step(0, u"gone.jpg"_s) } } };
    // The entry for gone.jpg names a file that was never written, so that photo is downloaded
    // again.
    CommunityPhotoPlan plan = CommunityPhotoPlan::forRecipes(
        u"p1"_s, recipes, { 0 }, { .onDevice = { { u"kept.jpg"_s, kept }, { u"gone.jpg"_s, folder() + u"/gone.jpg"_s } }, .urlFor = photoAddress });
    ASSERT_EQ(plan.downloads().size(), 1);
    EXPECT_EQ(plan.downloads().first().url, u"https://photos.example/gone.jpg"_s);
    EXPECT_NE(plan.downloads().first().fileName, u"gone.jpg"_s);
    fetch(plan);
    EXPECT_EQ(plan.cover(0), kept);
    EXPECT_EQ(plan.onDevice().value(u"kept.jpg"_s), kept);
    // The new file has taken the place of the stale entry.
    EXPECT_EQ(plan.onDevice().value(u"gone.jpg"_s), folder() + u'/' + plan.downloads().first().fileName);
}

TEST_F(CommunityPhotoPlanTest, TheCallersPrefixAndAddressesAreUsedAndAPathWithoutOneFails)
{
    const QList<CommunityRecipe> recipes = { { .imagePath = u"ok.jpg"_s, .steps = { step(0, u"../admin"_s) } } };
    CommunityPhotoPlan plan
        = CommunityPhotoPlan::forRecipes(u"p1"_s, recipes, { 0 }, { .filePrefix = u"shared_abc"_s, .urlFor = [](const QString &path) -> std::optional<QString> {
                                                                       // A path refused here gets no download, yet counts
                                                                       // as failed once fetch has run.
                                                                       if (path.contains(u".."_s)) {
                                                                           return std::nullopt;
                                                                       }
                                                                       return u"https://share.example/"_s + path;
                                                                   } });
    ASSERT_EQ(plan.downloads().size(), 1);
    EXPECT_TRUE(plan.downloads().first().fileName.startsWith(u"shared_abc_"_s));
    EXPECT_EQ(plan.downloads().first().url, u"https://share.example/ok.jpg"_s);
    // Nothing was tried yet.
    EXPECT_EQ(plan.failed(), 0);
    fetch(plan);
    EXPECT_EQ(plan.failed(), 1);
    EXPECT_EQ(plan.missing(), (QList<CommunityPhotoPlan::Missing> { { .index = 0, .serverPath = u"../admin"_s, .step = 0 } }));
}

TEST_F(CommunityPhotoPlanTest, ARetryPlanDownloadsEachPathOnceAndWantsNoPhoto)
{
    // Four paths give two downloads: the empty one is dropped and the second a.jpg joins the
    // first.
    CommunityPhotoPlan plan
        = CommunityPhotoPlan::forPaths(u"p1"_s, { u"a.jpg"_s, u""_s, u"a.jpg"_s, u"b.jpg"_s }, { .urlFor = photoAddress, .uuids = countedFileUuids() });
    ASSERT_EQ(plan.downloads().size(), 2);
    EXPECT_EQ(plan.downloads().first().fileName, u"community_p1_00000000-0000-4000-8000-000000000001_retry.jpg"_s);
    fetch(plan);
    // No recipe stands behind these paths, so the results show in onDevice alone.
    EXPECT_EQ(plan.cover(0), std::nullopt);
    EXPECT_TRUE(plan.missing().isEmpty());
    EXPECT_EQ(plan.onDevice().size(), 2);

    // An empty plan never reaches the downloader.
    CommunityPhotoPlan none = CommunityPhotoPlan::none();
    fetch(none);
    // The one call is from the fetch of the two retry paths above.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(none.failed(), 0);
}

} // namespace
} // namespace bw::community
