/*
 * Puts three deleted recipes into a library, then drives the trash screen through listing,
 * selecting, restoring and emptying. The seeding writes straight to the documents folder and the
 * database, so it has to finish before the program reads that library. The walk finds the cards by
 * names that end in the ids inserted here, so both must change together. Its order matters too:
 * the soup is restored first, which leaves the tart and the chili for the emptying.
 */
#include "tests/e2e/trashjourney.h"

#include "app/database/appdatabase.h"
#include "app/database/daos/recipedao.h"
#include "app/database/executor.h"
#include "tests/e2e/journeys.h"
#include "tests/e2e/robot.h"

#include <QCoro/QCoroTask>

#include <QColor>
#include <QDir>
#include <QImage>
#include <QQuickItem>

using namespace Qt::StringLiterals;

namespace bw::e2e {

std::shared_ptr<void> trashedRecipes(const Folders &folders)
{
    // One of them with a photo of the library's own.
    const QString photo = QDir(folders.documents).filePath(u"images/trash_soup.png"_s);
    // QImage::save creates no folders, so the photo could not be written in a library that has no
    // images folder yet.
    QDir().mkpath(QFileInfo(photo).absolutePath());
    QImage picture(256, 256, QImage::Format_RGB32);
    picture.fill(QColor(u"#c0392b"_s));
    picture.save(photo);

    // waitFor blocks until the inserts are done, so the rows are written before the database
    // object goes out of scope.
    AppDatabase database(folders);
    QCoro::waitFor(database.run([photo](Executor &executor) {
        const qint64 now = executor.clock().nowMillis() / 1000;
        struct Trashed
        {
            QString id;
            QString title;
            qint64 secondsAgo;
            QString image;
        };
        for (const Trashed &recipe : {
                 // The ages are one minute, 6 days and 1 hour (522,000 seconds) and 25 days. Each
                 // stays below the 90 days of created_at, so no recipe is deleted before it was
                 // created.
                 Trashed { u"trash_soup"_s, u"Tomato Soup"_s, 60, photo },
                 Trashed { u"trash_tart"_s, u"Lemon Tart with a Very Long Title That Does Not Fit on One Line"_s, 6 * 86'400 + 3'600, QString() },
                 Trashed { u"trash_chili"_s, u"Bean Chili"_s, 25 * 86'400, QString() },
             }) {
            executor.execute(
                u"INSERT INTO recipes (id, cookbook_id, title, image_path, deleted_at, created_at, updated_at) VALUES (?, 'starter', ?, ?, ?, ?, ?)"_s,
                { recipe.id,
                    recipe.title,
                    recipe.image.isEmpty() ? SqlValue() : SqlValue(recipe.image),
                    now - recipe.secondsAgo,
                    now - 90 * 86'400,
                    now - recipe.secondsAgo });
        }
    }));
    return {};
}

// The trash from the settings: listed with its dates and badges, a long press into select mode with
// the bar, a tap's actions sheet restoring a recipe (the message at the bottom), and the emptied trash.
void trash(Robot &robot)
{
    startWithStarterRecipes(robot);
    robot.waitUntil([&] { return !robot.shows(u"bannerMessage"_s); }, u"the starter recipes' banner to go"_s);
    robot.open(u"/settings/trash"_s);
    robot.find(u"trashCard_trash_soup"_s);
    robot.find(u"trashPhoto"_s);
    robot.step(u"the trash listed"_s);

    // The long press turns select mode on, so the tap on the chili adds it to the selection.
    // Outside the mode the same kind of tap opens the actions, as with the soup below.
    robot.longPress(robot.find(u"trashCard_trash_tart"_s));
    robot.find(u"trashCloseSelection"_s);
    robot.click(u"trashCard_trash_chili"_s);
    robot.step(u"two recipes selected"_s);
    robot.click(u"trashCloseSelection"_s);
    robot.find(u"trashEmptyTrash"_s);

    robot.click(u"trashCard_trash_soup"_s);
    robot.find(u"trashAction_delete"_s);
    robot.step(u"the actions of a recipe"_s);
    robot.click(u"trashAction_restore"_s);
    robot.find(u"trashRestoredMessage"_s);
    robot.waitUntil([&] { return !robot.shows(u"trashCard_trash_soup"_s); }, u"the restored recipe to leave the trash"_s);
    robot.step(u"a recipe restored"_s);

    robot.click(u"trashEmptyTrash"_s);
    robot.find(u"trashConfirmDelete"_s);
    robot.step(u"the question before emptying the trash"_s);
    robot.click(u"trashConfirmDelete"_s);
    robot.find(u"trashEmptyState"_s, {}, std::chrono::seconds(15));
    // The message of the earlier restore may still be showing, so the last step waits until it has
    // gone.
    robot.waitUntil([&] { return !robot.shows(u"trashRestoredMessage"_s); }, u"the message to go"_s, std::chrono::seconds(8));
    robot.step(u"the trash emptied"_s);
}

} // namespace bw::e2e
