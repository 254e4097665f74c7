// The printer dialog of our own without its QML face: what it lists and answers, and what the printer
// does with each answer (a file where the file chooser says, a printer by name, nothing on a cancel).
#include "app/l10n/catalogue.h"
#include "app/ui/widgets/printing/dialogprinter.h"
#include "app/ui/widgets/printing/printerdialogmodel.h"
#include "app/ui/widgets/printing/printers.h"
#include "tests/support/pdftools.h"
#include "tests/support/platform/fakefilechooser.h"
#include "tests/support/taskoutcome.h"
#include "tests/support/testfolders.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QMutex>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <QThread>

#include <functional>

using namespace Qt::StringLiterals;

namespace bw::test {
namespace {

using printing::PrinterEntry;

// A document of fixed bytes that paints a frame on each of its two pages without choosing a page size,
// so that the page size a printer ends with is the printing's doing.
class FixedDocument final : public PrintableDocument
{
public:
    explicit FixedDocument(QPageSize size = QPageSize(QPageSize::Letter)) : m_size(std::move(size))
    {
    }
    [[nodiscard]] QPageSize pageSize() const override
    {
        return m_size;
    }
    [[nodiscard]] QByteArray pdf() const override
    {
        // Noted on each call, so the thread of the latest call wins.
        pdfThread = QThread::currentThread();
        // The same bytes come back each time, so a saved file can be compared with a second call's
        // result.
        return QByteArrayLiteral("%PDF-1.4\n%\xe2\xe3\xcf\xd3\nfixed\n%%EOF\n");
    }
    void paint(QPagedPaintDevice &device) const override
    {
        QPainter painter(&device);
        painter.drawRect(10, 10, 100, 100);
        // Starts the second page while the painter stays active; the rectangle below lands there,
        // which gives the printed file its page count of 2.
        device.newPage();
        painter.drawRect(10, 10, 100, 100);
    }

    // Mutable because pdf() is const and still has to leave its thread here for the test.
    mutable QThread *pdfThread = nullptr;

private:
    QPageSize m_size;
};

// This computer's printers as the test lists them; a print records the printer, job and document.
class ListedPrinters final : public printing::Printers
{
public:
    struct Printed
    {
        QString printer;
        QString job;
        // Not owned: the pointer serves to compare addresses, and the test keeps the document
        // alive meanwhile.
        const PrintableDocument *document = nullptr;
        QThread *thread = nullptr;
    };

    [[nodiscard]] QList<PrinterEntry> available() const override
    {
        return entries;
    }
    void printOn(const QString &printerName, const QString &jobName, const PrintableDocument &document) const override
    {
        // The call comes from a thread other than the test's, so the list is changed under the
        // lock.
        const QMutexLocker lock(&mutex);
        // Recorded before the failure is thrown, so a print that fails is listed in printed as
        // well.
        printed.append({ printerName, jobName, &document, QThread::currentThread() });
        if (!failure.isEmpty()) {
            throw PrintFailure(failure.toStdString());
        }
    }

    QList<PrinterEntry> entries;
    // When filled, printOn throws it as a PrintFailure; a test sets it between two prints to make
    // the second one fail.
    QString failure;
    mutable QMutex mutex;
    mutable QList<Printed> printed;
};

class DialogPrinterTest : public ::testing::Test
{
protected:
    DialogPrinterTest()
    {
        // Office is the default although it stands second, so a dialog that simply chose the first
        // printer would be caught.
        m_printers.entries = { { .name = u"Kitchen"_s, .description = u"Laser in the kitchen"_s, .isDefault = false },
            { .name = u"Office"_s, .description = {}, .isDefault = true } };
        // The window's host: answers each dialog as the test says, after looking at it.
        QObject::connect(&m_printer, &DialogPrinter::dialogRequested, &m_printer, [this](PrinterDialogModel *dialog) {
            ++m_shown;
            // Runs inside the signal's emission, so the dialog is already answered when the emit
            // returns. m_answer is looked up at that moment, which lets a test replace it after
            // the fixture is built.
            m_answer(*dialog);
        });
    }

    // Waits for the print and returns its outcome: true when the document was saved or printed,
    // false on a cancel, and a failure when the print threw.
    TaskOutcome<bool> print(const std::shared_ptr<const PrintableDocument> &document)
    {
        return outcomeOf(m_printer.print(u"Pancakes.pdf"_s, document));
    }

    TestFolders m_folders;
    Catalogue m_catalogue;
    ListedPrinters m_printers;
    FakeFileChooser m_files;
    // Takes references to the printers, the file chooser and the catalogue, so it must be declared
    // after them: members are built in this order and destroyed in reverse.
    DialogPrinter m_printer { m_printers, m_files, m_catalogue };
    // Cancels unless a test sets something else, so a test that forgets to answer ends with false
    // instead of waiting for an answer.
    std::function<void(PrinterDialogModel &)> m_answer = [](PrinterDialogModel &dialog) { dialog.cancel(); };
    int m_shown = 0;
};

TEST_F(DialogPrinterTest, TheDialogListsSaveAsPdfFirstWithTheDefaultPrinterChosen)
{
    // The model is built directly here, without DialogPrinter, so the fixture's answer plays no
    // part.
    PrinterDialogModel dialog(u"Pancakes.pdf"_s, m_printers.entries, m_catalogue);
    ASSERT_EQ(dialog.rowCount(), 3);
    // Reads the model anew on each call, which is why the same helper shows the German text after
    // the language changes.
    const auto at = [&](int row, int role) { return dialog.data(dialog.index(row), role); };
    EXPECT_EQ(at(0, PrinterDialogModel::NameRole).toString(), u"Save as PDF"_s);
    EXPECT_TRUE(at(0, PrinterDialogModel::IsFileRole).toBool());
    EXPECT_EQ(at(1, PrinterDialogModel::NameRole).toString(), u"Kitchen"_s);
    EXPECT_EQ(at(1, PrinterDialogModel::DescriptionRole).toString(), u"Laser in the kitchen"_s);
    EXPECT_FALSE(at(1, PrinterDialogModel::IsFileRole).toBool());
    EXPECT_EQ(at(2, PrinterDialogModel::NameRole).toString(), u"Office"_s);
    // "Save as PDF" takes row 0 and moves the printers down by one: Office is entry 1 of the list
    // and therefore row 2.
    EXPECT_EQ(dialog.currentIndex(), 2);
    EXPECT_TRUE(at(2, PrinterDialogModel::IsCurrentRole).toBool());
    EXPECT_EQ(dialog.title(), u"Print"_s);
    EXPECT_EQ(dialog.printLabel(), u"Print"_s);
    EXPECT_EQ(dialog.cancelLabel(), u"Cancel"_s);
    EXPECT_EQ(dialog.jobName(), u"Pancakes.pdf"_s);

    // A row outside the list changes nothing; without a default printer "Save as PDF" is chosen.
    dialog.choose(3);
    // With three rows the valid range is 0 to 2, so 3 and -1 are the nearest values outside it on
    // either side.
    dialog.choose(-1);
    EXPECT_EQ(dialog.currentIndex(), 2);
    PrinterDialogModel noPrinters(u"Pancakes.pdf"_s, {}, m_catalogue);
    EXPECT_EQ(noPrinters.rowCount(), 1);
    EXPECT_EQ(noPrinters.currentIndex(), 0);

    // The dialog was built in English, so its texts must follow the catalogue and not stay as they
    // were at construction.
    m_catalogue.setLanguage(u"de"_s);
    EXPECT_EQ(at(0, PrinterDialogModel::NameRole).toString(), u"Als PDF speichern"_s);
    EXPECT_EQ(dialog.title(), u"Drucken"_s);
}

TEST_F(DialogPrinterTest, SaveAsPdfWritesExactlyTheDocumentWhereTheFileChooserSays)
{
    const QString target = m_folders.path(u"Pancakes.pdf"_s);
    // Set before the print, because the chooser is asked while print() is still being waited for.
    m_files.answerSave({ .path = target, .error = {} });
    m_answer = [](PrinterDialogModel &dialog) {
        dialog.choose(0);
        dialog.print();
    };
    const auto document = std::make_shared<FixedDocument>();

    const TaskOutcome<bool> outcome = print(document);
    ASSERT_FALSE(outcome.failure) << failureText(outcome.failure);
    EXPECT_EQ(outcome.value, true);
    // Must come before the file is compared below: that comparison calls pdf() on the test's own
    // thread and overwrites pdfThread.
    EXPECT_NE(document->pdfThread, QThread::currentThread());
    ASSERT_EQ(m_files.saved().size(), 1);
    EXPECT_EQ(m_files.saved().constFirst().title, u"Save as PDF"_s);
    EXPECT_EQ(m_files.saved().constFirst().suggestedName, u"Pancakes.pdf"_s);
    EXPECT_EQ(m_files.saved().constFirst().mimeTypes, QStringList { u"application/pdf"_s });
    QFile written(target);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), document->pdf());
    EXPECT_TRUE(m_printers.printed.isEmpty());

    // A title's slash would name a folder in the suggested name.
    const TaskOutcome<bool> slashed = outcomeOf(m_printer.print(u"Salt/Pepper Steak.pdf"_s, document));
    ASSERT_FALSE(slashed.failure) << failureText(slashed.failure);
    EXPECT_EQ(m_files.saved().constLast().suggestedName, u"Salt-Pepper Steak.pdf"_s);
}

// What the save road answers when no file is written: a cancel quietly, the others as failures.
TEST_F(DialogPrinterTest, ASaveThatWritesNothingSaysWhy)
{
    struct Case
    {
        const char *name;
        FileChoice choice;
        // Empty for a cancel.
        QString failure;
    };
    // A missing path without an error is a cancel, a missing path with an error means no dialog
    // could open, and a path into a missing folder fails at the writing.
    const QList<Case> cases {
        { "the save dialog cancelled", { .path = std::nullopt, .error = {} }, {} },
        { "no save dialog", { .path = std::nullopt, .error = u"no file dialog on this system"_s }, u"no file dialog on this system"_s },
        { "a folder that is not there", { .path = m_folders.path(u"missing/Pancakes.pdf"_s), .error = {} }, u"the PDF cannot be saved"_s },
    };
    m_answer = [](PrinterDialogModel &dialog) {
        dialog.choose(0);
        dialog.print();
    };
    for (const Case &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        m_files.answerSave(testCase.choice);
        const TaskOutcome<bool> outcome = print(std::make_shared<FixedDocument>());
        if (testCase.failure.isEmpty()) {
            ASSERT_FALSE(outcome.failure) << failureText(outcome.failure);
            EXPECT_EQ(outcome.value, false);
        } else {
            // The message is searched for the expected text instead of compared whole, so it may
            // carry further detail.
            const std::optional<PrintFailure> failure = outcome.failureAs<PrintFailure>();
            ASSERT_TRUE(failure);
            EXPECT_TRUE(QString::fromUtf8(failure->what()).contains(testCase.failure)) << failure->what();
        }
    }
    // The failed save must not have created the missing folder on its way.
    EXPECT_FALSE(QFile::exists(m_folders.path(u"missing"_s)));
}

TEST_F(DialogPrinterTest, APrinterGetsTheDocumentPaintedOffTheUiThread)
{
    m_answer = [](PrinterDialogModel &dialog) {
        // Row 1 is Kitchen, not the default Office in row 2, so the printer's name below proves
        // that the choice counted.
        dialog.choose(1);
        dialog.print();
    };
    const auto document = std::make_shared<FixedDocument>();
    const TaskOutcome<bool> outcome = print(document);
    ASSERT_FALSE(outcome.failure) << failureText(outcome.failure);
    EXPECT_EQ(outcome.value, true);
    ASSERT_EQ(m_printers.printed.size(), 1);
    EXPECT_EQ(m_printers.printed.constFirst().printer, u"Kitchen"_s);
    EXPECT_EQ(m_printers.printed.constFirst().job, u"Pancakes.pdf"_s);
    // The same address means that the printer was handed the caller's document itself and not a
    // copy.
    EXPECT_EQ(m_printers.printed.constFirst().document, document.get());
    EXPECT_NE(m_printers.printed.constFirst().thread, QThread::currentThread());
    EXPECT_TRUE(m_files.saved().isEmpty());

    m_printers.failure = u"the printer Kitchen did not take the document"_s;
    const TaskOutcome<bool> failed = print(document);
    const std::optional<PrintFailure> failure = failed.failureAs<PrintFailure>();
    ASSERT_TRUE(failure);
    // Text thrown on the other thread has to arrive here unchanged and with its type kept.
    EXPECT_STREQ(failure->what(), "the printer Kitchen did not take the document");
}

TEST_F(DialogPrinterTest, ACancelledDialogPrintsNothing)
{
    const TaskOutcome<bool> outcome = print(std::make_shared<FixedDocument>());
    ASSERT_FALSE(outcome.failure) << failureText(outcome.failure);
    EXPECT_EQ(outcome.value, false);
    // Shows that the false came from an answered dialog and not from a print that skipped it.
    EXPECT_EQ(m_shown, 1);
    EXPECT_TRUE(m_files.saved().isEmpty());
    EXPECT_TRUE(m_printers.printed.isEmpty());
}

TEST_F(DialogPrinterTest, WithoutAWindowToShowTheDialogThePrintFails)
{
    ListedPrinters printers;
    // Nothing is connected to this printer's dialogRequested, as the fixture's connection belongs
    // to m_printer. The print must then fail at once, since no answer would ever come.
    DialogPrinter unseen(printers, m_files, m_catalogue);
    const TaskOutcome<bool> outcome = outcomeOf(unseen.print(u"Pancakes.pdf"_s, std::make_shared<FixedDocument>()));
    const std::optional<PrintFailure> failure = outcome.failureAs<PrintFailure>();
    ASSERT_TRUE(failure);
    EXPECT_STREQ(failure->what(), "no printer dialog can be shown");
}

// Whatever paper the printer was set to, the pages keep the document's own size.
TEST(PaintOnPrinterTest, ThePagesKeepTheDocumentsSizeWhateverPaperThePrinterHolds)
{
    TestFolders folders;
    const QString path = folders.path(u"printed.pdf"_s);
    QPrinter printer(QPrinter::HighResolution);
    // PDF output goes to the file named below, so the test needs no real printer.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    // Letter paper and wide margins differ from the A4 document, so leaving either in force could
    // not pass for the document's own layout.
    printer.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);

    printing::paintOnPrinter(printer, u"Shared.pdf"_s, FixedDocument(QPageSize(QPageSize::A4)));

    const std::optional<pdf::PdfInfo> info = pdf::pdfInfo(path);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->pages, 2);
    // A4 is 210 by 297 mm, and 210 / 25.4 * 72 gives 595.28 points. The tolerance admits sizes
    // rounded to whole points, while Letter, at 612 by 792, fails.
    EXPECT_NEAR(info->pageSize.width(), 595.28, 0.5);
    EXPECT_NEAR(info->pageSize.height(), 841.89, 0.5);
    EXPECT_EQ(printer.docName(), u"Shared.pdf"_s);
}

} // namespace
} // namespace bw::test
