#include "tests/e2e/joinlinkjourneys.h"

#include "tests/e2e/backendstage.h"

#include "app/utils/buildsettings.h"
#include "tests/support/fakebackend/fakefault.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace bw::e2e {

namespace {

QString webLink(const QString &path)
{
    return u"https://"_s + buildsettings::webDomain.toString() + path;
}

// The system's clipboard, as another program would leave it.
void setClipboard(const QString &text)
{
    if (text.isEmpty()) {
        QGuiApplication::clipboard()->clear();
    } else {
        QGuiApplication::clipboard()->setText(text);
    }
}

void waitForDialog(Robot &robot, const QString &title)
{
    robot.find(u"joinWithLinkTitle"_s, title);
    robot.waitUntil(
        [&] {
            const QQuickItem *focused = robot.window().activeFocusItem();
            return focused && focused->objectName() == u"joinWithLinkField"_s;
        },
        u"the dialog's field to take the keyboard"_s);
}

void waitForDialogClosed(Robot &robot)
{
    robot.waitUntil([&] { return !robot.shows(u"joinWithLinkDialog"_s) && !robot.shows(u"joinWithLinkTitle"_s); }, u"the dialog to close"_s);
}

// "Join with invite link" as this window offers it without a purpose: the palette where the window
// has the sidebar, else the More screen's row.
void openWithoutPurpose(Robot &robot)
{
    if (robot.shows(u"accountRow"_s)) {
        robot.openPalette();
        // The command's keywords are the same in every language; its row is known by its icon.
        robot.type(u"join"_s);
        robot.findText(u"group_add"_s);
        robot.step(u"the palette's join command"_s);
        robot.key(Qt::Key_Return);
    } else {
        if (robot.shows(u"tab_more"_s)) {
            robot.click(u"tab_more"_s);
        }
        if (robot.location() != u"/more"_s) {
            robot.open(u"/more"_s);
        }
        robot.click(robot.reveal(u"moreRow_joinWithLink"_s));
    }
    waitForDialog(robot, u"Join with an invite link"_s);
}

// Opened without a purpose: Continue on the empty field says it holds no invite; a code the backend
// cannot be asked about stays in the field with the offline error; asked again, the look-up shows its
// spinner, and the backend's "no such share" opens the code as a family invite.
void joinWithLink(Robot &robot, BackendStage &stage)
{
    startWithStarterRecipes(robot);
    robot.waitUntil([&] { return !robot.shows(u"bannerMessage"_s); }, u"the starter recipes' banner to go"_s);
    setClipboard(QString());
    openWithoutPurpose(robot);
    robot.step(u"the dialog, empty"_s);

    robot.click(u"joinWithLinkContinue"_s);
    robot.find(u"joinWithLinkNote"_s, u"That doesn't look like an invite link or code"_s);
    robot.step(u"nothing to join"_s);

    // The client sends again on a new connection after a dropped one, so both are dropped.
    stage.backend.failNext("GET", u"/v1/share/Abc123"_s, test::Fault::dropConnection(), 2);
    robot.type(u"Abc123"_s);
    robot.click(u"joinWithLinkContinue"_s);
    robot.find(u"joinWithLinkNote"_s, u"Couldn't check that code. Check your connection and try again."_s, 20s);
    robot.find(u"joinWithLinkField"_s, u"Abc123"_s);
    robot.step(u"the backend unreachable"_s);

    stage.backend.failNext("GET", u"/v1/share/Abc123"_s, test::Fault::delay(5s));
    robot.click(u"joinWithLinkContinue"_s);
    robot.find(u"joinWithLinkChecking"_s);
    robot.step(u"checking the code"_s);

    robot.waitForLocation(u"/family/join/Abc123"_s, 20s);
    waitForDialogClosed(robot);
    robot.step(u"the code opened as a family invite"_s);
    const QList<test::LoggedRequest> lookUps = stage.backend.requestsTo("GET", u"/v1/share/Abc123"_s);
    if (lookUps.isEmpty()) {
        robot.fail(u"the code was never looked up"_s);
    }
    for (const test::LoggedRequest &request : lookUps) {
        if (!request.header("authorization").isEmpty()) {
            robot.fail(u"the look-up of a code carried credentials"_s);
        }
    }
}

// The cookbooks screen's join button asks for a shared cookbook; the shopping lists for a shared list,
// filled in from an invitation on the clipboard with its note, which pasting takes away; Continue opens
// the family invite the invitation links to.
void joinFromCookbooksAndLists(Robot &robot, BackendStage &)
{
    startWithStarterRecipes(robot);
    robot.waitUntil([&] { return !robot.shows(u"bannerMessage"_s); }, u"the starter recipes' banner to go"_s);
    setClipboard(QString());
    goTo(robot, ShellDestination::Cookbooks);
    robot.click(robot.shows(u"desktopJoinCookbook"_s) ? u"desktopJoinCookbook"_s : u"joinCookbookButton"_s);
    waitForDialog(robot, u"Join a shared cookbook"_s);
    robot.step(u"the cookbooks screen's dialog"_s);
    robot.click(u"joinWithLinkCancel"_s);
    waitForDialogClosed(robot);
    if (robot.location() != u"/cookbooks"_s) {
        robot.fail(u"a cancelled dialog opened "_s + robot.location());
    }

    const QString link = webLink(u"/family/join/ab12cd34"_s);
    const QString invitation = u"Join my family on Brindlewick! Code: ab12cd34 or use this link: "_s + link;
    setClipboard(u"\n  "_s + invitation + u"  \n"_s);
    goTo(robot, ShellDestination::Shopping);
    if (robot.shows(u"joinListButton"_s)) {
        robot.click(u"joinListButton"_s);
    } else {
        robot.click(u"listSwitcherButton"_s);
        robot.click(robot.reveal(u"joinSharedList"_s));
    }
    waitForDialog(robot, u"Join a shared list"_s);
    robot.find(u"joinWithLinkField"_s, invitation);
    robot.find(u"joinWithLinkNote"_s, u"Filled in from your clipboard"_s);
    robot.step(u"the list's dialog filled in from the clipboard"_s);

    setClipboard(link);
    robot.click(u"joinWithLinkPaste"_s);
    robot.find(u"joinWithLinkField"_s, link);
    robot.waitUntil([&] { return !robot.shows(u"joinWithLinkNote"_s); }, u"the clipboard note to go"_s);
    robot.step(u"the link pasted"_s);

    robot.click(u"joinWithLinkContinue"_s);
    robot.waitForLocation(u"/family/join/ab12cd34"_s);
    waitForDialogClosed(robot);
    robot.step(u"the family invite opened"_s);
}

} // namespace

QList<Journey> joinLinkJourneys()
{
    return {
        stagedJourney<BackendStage>(u"join-with-link"_s, joinWithLink),
        stagedJourney<BackendStage>(u"join-from-lists"_s, joinFromCookbooksAndLists),
    };
}

} // namespace bw::e2e
