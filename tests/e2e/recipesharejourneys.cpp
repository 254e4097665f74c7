#include "tests/e2e/recipesharejourneys.h"

#include "app/utils/json.h"
#include "tests/e2e/backendstage.h"
#include "tests/e2e/layoutchecks.h"
#include "tests/support/fakebackend/familyroutes.h"
#include "tests/support/pdftools.h"

#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QStandardPaths>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace bw::e2e {

namespace {

// Where the program's own save dialog starts: the documents folder of the robot's fresh home.
QDir savedFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

std::shared_ptr<void> shareDocumentsFolder(const Folders &)
{
    if (!QDir().mkpath(savedFolder().path())) {
        throw RobotFailure("could not make the documents folder " + savedFolder().path().toStdString());
    }
    return {};
}

// The recipe's menu and its Share entry: the share sheet with its five ways out.
void openShareSheet(Robot &robot)
{
    robot.click(robot.shows(u"desktopMenuButton"_s) ? u"desktopMenuButton"_s : u"touchMenuButton"_s);
    robot.click(u"menuEntry_share"_s);
    robot.find(u"recipeShareHeading"_s, u"Share Recipe"_s, 10s);
    robot.find(u"recipeShareOption_print"_s);
}

void waitForSheetToClose(Robot &robot)
{
    robot.waitUntil([&] { return !robot.shows(u"recipeShareHeading"_s); }, u"the share sheet to close"_s);
}

// Accepts the program's own save dialog under the name it proposes; answers the path it should write.
void saveInDialog(Robot &robot, const QString &stepName)
{
    QQuickItem *list = robot.find(u"fileDialogListView"_s, {}, 20s);
    QQuickItem *dialog = list;
    while (dialog->parentItem() && !dialog->inherits("QQuickPopupItem")) {
        dialog = dialog->parentItem();
    }
    // Its rows are drawn over each other in a narrow window, so it is shown only where it holds them.
    if (robot.window().width() >= 600) {
        robot.step(stepName);
    }
    QQuickItem *save
        = itemWhere(dialog, [](QQuickItem *item) { return item->inherits("QQuickAbstractButton") && item->property("text").toString() == u"Save"_s; });
    if (!save) {
        robot.fail(u"the save dialog shows no \"Save\" button"_s);
    }
    robot.click(save);
}

// A starter recipe leaves through its share sheet as the export file and as the A4 document, both
// saved through the program's own save dialog under the recipe's file name. (The text goes to the
// desktop's mail program, which the robot's machine lacks; Qt says so as a warning the robot counts as
// a fault, so the text is left to the sheet's own tests.)
void shareRecipe(Robot &robot)
{
    startWithStarterRecipes(robot);
    const QString title = openFirstRecipe(robot);
    robot.step(u"the recipe"_s);

    openShareSheet(robot);
    robot.step(u"the share sheet"_s);
    robot.click(u"recipeShareOption_file"_s);
    waitForSheetToClose(robot);
    saveInDialog(robot, u"the save dialog of the export"_s);
    robot.waitUntil([&] { return robot.shows(u"bannerMessage"_s, u"Saved successfully"_s); }, u"the banner of the saved export"_s, 20s);
    robot.step(u"the export saved"_s);
    const QStringList exports = savedFolder().entryList({ u"*.json"_s }, QDir::Files);
    if (exports.size() != 1) {
        robot.fail(u"the documents folder holds the exports "_s + exports.join(u", "_s));
    }
    QFile file(savedFolder().filePath(exports.first()));
    if (!file.open(QIODevice::ReadOnly)) {
        robot.fail(u"the export cannot be read"_s);
    }
    const Json written = parseJson(QByteArrayView(file.readAll())).value.value_or(Json());
    if (toQString(written.value("title", Json())) != title && !(written.contains("recipes") && toQString(written["recipes"][0]["title"]) == title)) {
        robot.fail(u"the export does not hold "_s + title);
    }

    openShareSheet(robot);
    robot.click(u"recipeShareOption_pdf"_s);
    waitForSheetToClose(robot);
    saveInDialog(robot, u"the save dialog of the document"_s);
    robot.waitUntil([&] { return !savedFolder().entryList({ u"*.pdf"_s }, QDir::Files).isEmpty(); }, u"the document to be saved"_s, 30s);
    robot.step(u"the document saved"_s);
    const QString pdf = savedFolder().filePath(savedFolder().entryList({ u"*.pdf"_s }, QDir::Files).first());
    const std::optional<test::pdf::PdfInfo> info = test::pdf::pdfInfo(pdf);
    if (!info || info->pages < 1 || std::abs(info->pageSize.width() - 595) > 1 || std::abs(info->pageSize.height() - 842) > 1) {
        robot.fail(u"the shared document is not an A4 PDF: "_s + pdf);
    }
}

// Signed out, the link asks to sign in over the sheet, which stays.
void shareLinkSignedOut(Robot &robot)
{
    startWithStarterRecipes(robot);
    openFirstRecipe(robot);
    openShareSheet(robot);
    robot.click(u"recipeShareOption_link"_s);
    robot.findText(u"Sign in to create share links"_s, 10s);
    robot.step(u"the sign-in prompt over the share sheet"_s);
    // Dismissed, the prompt leaves the share sheet as it was.
    robot.key(Qt::Key_Escape);
    robot.waitUntil([&] { return !robot.showsText(u"Sign in to create share links"_s); }, u"the sign-in prompt to close"_s);
    robot.find(u"recipeShareHeading"_s, u"Share Recipe"_s);
    robot.step(u"the share sheet after the prompt"_s);
}

// A signed-in user whose backend is on the stage.
struct LinkStage : BackendStage
{
    LinkStage()
    {
        backend.addAccount({ .id = u"u-bo"_s, .email = u"bo@example.org"_s, .name = u"Bo Berg"_s });
        backend.setConsent({ .userId = u"u-bo"_s });
    }
};

// Signed in, a link the backend fails to make says so and offers the text instead or another try;
// cancelled, nothing is shared. (A made link goes to the desktop's mail program, which the robot's
// machine lacks, as the share-recipe journey says; the sheet's own tests hand it over.)
void shareLinkFails(Robot &robot, LinkStage &stage)
{
    startWithStarterRecipes(robot);
    askForSignIn(robot);
    signInFromSheet(robot, u"Bo Berg"_s);
    openFirstRecipe(robot);

    stage.backend.failAlways(u"/v1/share", test::Fault::status(500));
    openShareSheet(robot);
    robot.click(u"recipeShareOption_link"_s);
    robot.find(u"recipeShareQuestionTitle"_s, u"Could not create the link"_s, 30s);
    robot.find(u"recipeShareAnswer_text"_s);
    robot.find(u"recipeShareAnswer_retry"_s);
    robot.step(u"the link failed"_s);

    robot.click(u"recipeShareAnswer_retry"_s);
    robot.find(u"recipeShareQuestionTitle"_s, u"Could not create the link"_s, 30s);
    robot.step(u"the link failed again"_s);

    robot.click(u"recipeShareAnswer_cancel"_s);
    robot.waitUntil([&] { return !robot.shows(u"recipeShareQuestion"_s); }, u"the question to close"_s);
    if (!stage.backend.family().shareLinks().isEmpty()) {
        robot.fail(u"a failed link is held by the backend"_s);
    }
    robot.step(u"nothing shared"_s);
}

} // namespace

QList<Journey> recipeShareJourneys()
{
    return { { u"share-recipe"_s, false, shareRecipe, shareDocumentsFolder },
        { u"share-recipe-link-signed-out"_s, false, shareLinkSignedOut, {} },
        stagedJourney<LinkStage>(u"share-recipe-link-failed"_s, shareLinkFails) };
}

} // namespace bw::e2e
