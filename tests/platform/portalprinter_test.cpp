// Printing through the desktop portal on a session bus of the test's own (CTest runs the program inside
// dbus-run-session): without a portal the fallback prints and the log says why; with a mock portal
// (python-dbusmock) the portal's dialog is asked, and the bytes behind Print's descriptor are recorded.
#include "app/platform/portalprinter.h"
#include "app/services/recipe_pdf/pdffonts.h"
#include "app/services/recipe_pdf/recipeprintservice.h"
#include "tests/platform/mockportal.h"
#include "tests/support/diagnosticcapture.h"
#include "tests/support/fakeprinter.h"
#include "tests/support/pdftools.h"
#include "tests/support/taskoutcome.h"
#include "tests/support/testfolders.h"

#include <gtest/gtest.h>

#include <QCoro/QCoroTask>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QFile>
#include <QPagedPaintDevice>
#include <QProcess>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

// A document of fixed bytes, with a NUL and bytes above 0x7f that a text channel would mangle.
class FixedDocument final : public PrintableDocument
{
public:
    [[nodiscard]] QPageSize pageSize() const override
    {
        return QPageSize(QPageSize::Letter);
    }
    [[nodiscard]] QByteArray pdf() const override
    {
        QByteArray bytes = QByteArrayLiteral("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n");
        bytes.append('\0');
        // Larger than a pipe's buffer, so a reader that stops early is caught.
        for (int i = 0; i < 20000; ++i) {
            bytes.append(char(i % 251));
        }
        bytes.append("\n%%EOF\n");
        return bytes;
    }
    void paint(QPagedPaintDevice &) const override
    {
    }
};

// Hands every job on to the printer it stands before, keeping the document it was given.
class KeepingPrinter final : public Printer
{
public:
    explicit KeepingPrinter(Printer &printer) : m_printer(printer)
    {
    }
    [[nodiscard]] QCoro::Task<bool> print(QString jobName, std::shared_ptr<const PrintableDocument> document) override
    {
        kept = document;
        QCoro::Task<bool> printing = m_printer.print(std::move(jobName), std::move(document));
        const bool printed = co_await std::move(printing);
        co_return printed;
    }

    std::shared_ptr<const PrintableDocument> kept;

private:
    Printer &m_printer;
};

class PortalPrinterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (const QString reason = test::MockPortal::unavailableReason(); !reason.isEmpty()) {
            GTEST_SKIP() << reason.toStdString();
        }
    }

    [[nodiscard]] QString recordPath() const
    {
        return m_folders.path(u"printed.bin"_s);
    }

    // Starts the mock portal with the template's parameters (a JSON object's members besides the
    // record); false when python-dbusmock is missing.
    bool startPortal(const QString &moreParameters = {})
    {
        QString parameters = u"{\"record\": \""_s + recordPath() + u'"';
        if (!moreParameters.isEmpty()) {
            parameters += u", "_s + moreParameters;
        }
        parameters += u'}';
        m_portal = std::make_unique<test::MockPortal>();
        return m_portal->start(QStringLiteral(BRINDLEWICK_PLATFORM_FIXTURES "/print_portal.py"), parameters);
    }

    // The arguments of each recorded call of the method.
    QList<QVariantList> callsOf(const QString &method)
    {
        const std::optional<QList<QVariantList>> calls = m_portal->callsOf(method);
        if (!calls) {
            ADD_FAILURE() << "the mock portal did not list its calls of " << method.toStdString();
        }
        return calls.value_or(QList<QVariantList>());
    }

    test::TestFolders m_folders;
    std::unique_ptr<test::MockPortal> m_portal;
};

TEST_F(PortalPrinterTest, WithoutAPortalTheFallbackPrintsAndTheLogSaysWhy)
{
    test::DiagnosticCapture log;
    test::FakePrinter fallback(m_folders.path(u"fallback"_s));
    PortalPrinter printer(&fallback);
    const auto document = std::make_shared<FixedDocument>();

    const test::TaskOutcome<bool> outcome = test::outcomeOf(printer.print(u"Pancakes.pdf"_s, document));
    ASSERT_FALSE(outcome.failure) << test::failureText(outcome.failure);
    EXPECT_EQ(outcome.value, true);
    EXPECT_EQ(fallback.jobs(), QStringList { u"Pancakes.pdf"_s });
    EXPECT_EQ(fallback.lastDocument(), document);
    const QStringList lines = log.linesOf(u"Printer");
    ASSERT_EQ(lines.size(), 1) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(lines.constFirst().contains(u"no print interface"_s)) << lines.constFirst().toStdString();
    EXPECT_TRUE(lines.constFirst().endsWith(u"; the program's own printer dialog opens instead"_s)) << lines.constFirst().toStdString();
}

TEST_F(PortalPrinterTest, WithoutAPortalOrAFallbackThePrintFailsSayingWhy)
{
    PortalPrinter printer;
    const test::TaskOutcome<bool> outcome = test::outcomeOf(printer.print(u"Pancakes.pdf"_s, std::make_shared<FixedDocument>()));
    const std::optional<PrintFailure> failure = outcome.failureAs<PrintFailure>();
    ASSERT_TRUE(failure);
    EXPECT_TRUE(QString::fromUtf8(failure->what()).startsWith(u"no printing on this system"_s)) << failure->what();
}

TEST_F(PortalPrinterTest, ThePortalsDialogIsAskedAndItsPrinterGetsExactlyTheDocumentsBytes)
{
    if (!startPortal()) {
        GTEST_SKIP() << "python-dbusmock is missing (Debian package python3-dbusmock): no mock portal";
    }
    test::FakePrinter fallback(m_folders.path(u"fallback"_s));
    PortalPrinter printer(&fallback);
    const auto document = std::make_shared<FixedDocument>();

    const test::TaskOutcome<bool> outcome = test::outcomeOf(printer.print(u"Pancakes.pdf"_s, document));
    ASSERT_FALSE(outcome.failure) << test::failureText(outcome.failure);
    EXPECT_EQ(outcome.value, true);

    QFile record(recordPath());
    ASSERT_TRUE(record.open(QIODevice::ReadOnly));
    EXPECT_TRUE(record.readAll() == document->pdf());
    const QList<QVariantList> prepared = callsOf(u"PreparePrint"_s);
    ASSERT_EQ(prepared.size(), 1);
    EXPECT_EQ(prepared.constFirst().value(1).toString(), u"Pancakes.pdf"_s);
    // The print goes to the printer chosen in the dialog: its token comes back in Print's options.
    QFile job(recordPath() + u".job"_s);
    ASSERT_TRUE(job.open(QIODevice::ReadOnly | QIODevice::Text));
    EXPECT_EQ(QString::fromUtf8(job.readAll()), u"Pancakes.pdf\n7\n"_s);
    EXPECT_TRUE(fallback.jobs().isEmpty());
}

// The recipe screen's printout goes to the portal whole: the Letter document under "<title>.pdf".
TEST_F(PortalPrinterTest, TheRecipePrintoutReachesThePortalsPrinterWhole)
{
    if (!startPortal()) {
        GTEST_SKIP() << "python-dbusmock is missing (Debian package python3-dbusmock): no mock portal";
    }
    test::FakePrinter fallback(m_folders.path(u"fallback"_s));
    PortalPrinter portal(&fallback);
    KeepingPrinter printer(portal);
    pdf::PdfFonts fonts;
    pdf::RecipePrintService prints(fonts, printer);
    pdf::PrintableRecipe recipe { .recipe = Recipe(Recipe::Fields { .id = u"r"_s, .cookbookId = u"starter"_s, .title = u"Buttermilk Pancakes"_s }),
        .ingredients = { Ingredient(Ingredient::Fields { .id = u"i"_s, .recipeId = u"r"_s, .sortOrder = 0, .amount = u"2 cups"_s, .name = u"flour"_s }) },
        .steps = {},
        .scale = 1,
        .columnar = false,
        .labels = {} };

    const test::TaskOutcome<bool> outcome = test::outcomeOf(prints.printRecipe(std::move(recipe)));
    ASSERT_FALSE(outcome.failure) << test::failureText(outcome.failure);
    EXPECT_EQ(outcome.value, true);

    const QList<QVariantList> prepared = callsOf(u"PreparePrint"_s);
    ASSERT_EQ(prepared.size(), 1);
    EXPECT_EQ(prepared.constFirst().value(1).toString(), u"Buttermilk Pancakes.pdf"_s);
    QFile record(recordPath());
    ASSERT_TRUE(record.open(QIODevice::ReadOnly));
    ASSERT_TRUE(printer.kept);
    EXPECT_TRUE(record.readAll() == printer.kept->pdf());
    const std::optional<test::pdf::PdfInfo> info = test::pdf::pdfInfo(recordPath());
    ASSERT_TRUE(info);
    EXPECT_NEAR(info->pageSize.width(), 612, 0.01);
    EXPECT_NEAR(info->pageSize.height(), 792, 0.01);
    EXPECT_TRUE(fallback.jobs().isEmpty());
}

// The dialog's answers that print nothing: a cancel says so quietly, the others fail with their reason.
TEST_F(PortalPrinterTest, ADialogThatDoesNotGoOnPrintsNothing)
{
    struct Case
    {
        const char *name;
        QString parameters;
        // Empty for a cancel, which is no failure.
        QString failure;
    };
    const QList<Case> cases {
        { "cancelled", u"\"code\": 1"_s, {} },
        { "ended otherwise", u"\"code\": 2"_s, u"the print dialog ended without printing"_s },
        { "the portal's error", u"\"error\": \"No printers are set up\""_s, u"No printers are set up"_s },
    };
    for (const Case &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        TearDown();
        if (!startPortal(testCase.parameters)) {
            GTEST_SKIP() << "python-dbusmock is missing (Debian package python3-dbusmock): no mock portal";
        }
        test::FakePrinter fallback(m_folders.path(u"fallback"_s));
        PortalPrinter printer(&fallback);

        const test::TaskOutcome<bool> outcome = test::outcomeOf(printer.print(u"Pancakes.pdf"_s, std::make_shared<FixedDocument>()));
        if (testCase.failure.isEmpty()) {
            ASSERT_FALSE(outcome.failure) << test::failureText(outcome.failure);
            EXPECT_EQ(outcome.value, false);
        } else {
            const std::optional<PrintFailure> failure = outcome.failureAs<PrintFailure>();
            ASSERT_TRUE(failure);
            EXPECT_TRUE(QString::fromUtf8(failure->what()).contains(testCase.failure)) << failure->what();
        }
        EXPECT_FALSE(QFile::exists(recordPath()));
        EXPECT_TRUE(fallback.jobs().isEmpty());
    }
}

} // namespace
} // namespace bw
