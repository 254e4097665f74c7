#include "tests/e2e/printjourneys.h"

#include "tests/e2e/layoutchecks.h"
#include "tests/support/pdftools.h"

#include <QDir>
#include <QQuickItem>
#include <QStandardPaths>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace bw::e2e {

namespace {

// Where the program's own save dialog starts: the documents folder of the robot's fresh home.
QDir documents()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

std::shared_ptr<void> documentsFolder(const Folders &)
{
    if (!QDir().mkpath(documents().path())) {
        throw RobotFailure("could not make the documents folder " + documents().path().toStdString());
    }
    return {};
}

// The recipe's menu and its Print entry: the printer dialog opens and lists "Save as PDF" first.
void openPrinterDialog(Robot &robot)
{
    robot.click(robot.shows(u"desktopMenuButton"_s) ? u"desktopMenuButton"_s : u"touchMenuButton"_s);
    robot.click(u"menuEntry_print"_s);
    robot.find(u"printerDialogTitle"_s, u"Print"_s, 20s);
    QQuickItem *first = robot.find(u"printerRow0"_s);
    const QQuickItem *name = itemWhere(first, [](QQuickItem *item) { return item->objectName() == u"printerName"_s; });
    if (!name || name->property("text").toString() != u"Save as PDF"_s) {
        robot.fail(u"the printer dialog does not list \"Save as PDF\" first"_s);
    }
}

QStringList pdfFilesIn(const QDir &folder)
{
    return folder.entryList({ u"*.pdf"_s }, QDir::Files);
}

// A recipe printed from its menu: the dialog cancelled leaves nothing written; then "Save as PDF"
// through the program's own save dialog writes the Letter printout under the recipe's title.
void printRecipe(Robot &robot)
{
    startWithStarterRecipes(robot);
    const QString title = openFirstRecipe(robot);
    robot.step(u"the recipe"_s);

    openPrinterDialog(robot);
    robot.step(u"the printer dialog"_s);
    robot.click(u"printerCancel"_s);
    robot.waitUntil([&] { return !robot.shows(u"printerDialogTitle"_s); }, u"the printer dialog to close"_s);
    robot.step(u"the printer dialog cancelled"_s);
    if (!pdfFilesIn(documents()).isEmpty()) {
        robot.fail(u"a cancelled print wrote "_s + pdfFilesIn(documents()).join(u", "_s));
    }

    openPrinterDialog(robot);
    robot.click(u"printerRow0"_s);
    robot.step(u"Save as PDF chosen"_s);
    robot.click(u"printerPrint"_s);
    robot.waitUntil([&] { return !robot.shows(u"printerDialogTitle"_s); }, u"the printer dialog to close"_s);

    // Qt Quick Dialogs' own dialog, the program's fallback without a portal, proposes the job's name in
    // the documents folder. Its rows are drawn over each other in a narrow window (see the file
    // journey), so it is checked only where it holds them.
    QQuickItem *list = robot.find(u"fileDialogListView"_s);
    QQuickItem *dialog = list;
    while (dialog->parentItem() && !dialog->inherits("QQuickPopupItem")) {
        dialog = dialog->parentItem();
    }
    if (robot.window().width() >= 600) {
        robot.step(u"the save dialog"_s);
    }
    // Qt 6.4's own dialog names its accepting button "Open" in a save dialog too, unless told otherwise.
    QQuickItem *save
        = itemWhere(dialog, [](QQuickItem *item) { return item->inherits("QQuickAbstractButton") && item->property("text").toString() == u"Save"_s; });
    if (!save) {
        robot.fail(u"the save dialog shows no \"Save\" button"_s);
    }
    robot.click(save);
    const QString path = documents().filePath(title + u".pdf"_s);
    robot.waitUntil([&] { return QFileInfo::exists(path); }, u"the printout to be saved as "_s + path, 30s);
    robot.step(u"the printout saved"_s);

    const std::optional<test::pdf::PdfInfo> info = test::pdf::pdfInfo(path);
    if (!info) {
        robot.fail(u"pdfinfo cannot read "_s + path);
    }
    if (info->pages < 1 || std::abs(info->pageSize.width() - 612) > 0.01 || std::abs(info->pageSize.height() - 792) > 0.01) {
        robot.fail(u"the printout has %1 pages of %2 x %3 points, not US Letter"_s.arg(info->pages).arg(info->pageSize.width()).arg(info->pageSize.height()));
    }
    if (pdfFilesIn(documents()) != QStringList { title + u".pdf"_s }) {
        robot.fail(u"the documents folder holds "_s + pdfFilesIn(documents()).join(u", "_s));
    }
}

} // namespace

QList<Journey> printJourneys()
{
    return { { u"print-recipe"_s, false, printRecipe, documentsFolder } };
}

} // namespace bw::e2e
