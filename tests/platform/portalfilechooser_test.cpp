// The portal's file dialog on a session bus of the test's own (CTest runs the program inside
// dbus-run-session): without a portal the fallback's dialog opens and the log says why; with a mock
// portal (python-dbusmock) the portal's chooser is asked and its answer comes back.
#include "app/platform/portalfilechooser.h"
#include "tests/platform/mockportal.h"
#include "tests/support/platform/fakefilechooser.h"

#include <gtest/gtest.h>

#include <QCoro/QCoroTask>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

class PortalFileChooserTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (const QString reason = test::MockPortal::unavailableReason(); !reason.isEmpty()) {
            GTEST_SKIP() << reason.toStdString();
        }
    }

    // Starts the mock portal with the file the user will choose; false when python-dbusmock is missing.
    bool startPortal(const QString &uri)
    {
        m_portal = std::make_unique<test::MockPortal>();
        return m_portal->start(QStringLiteral(BRINDLEWICK_PLATFORM_FIXTURES "/file_chooser_portal.py"), u"{\"uri\": \""_s + uri + u"\"}"_s);
    }

    // The portal's recorded calls of the method; -1 when it did not list them.
    int callsOf(const QString &method)
    {
        const std::optional<QList<QVariantList>> calls = m_portal->callsOf(method);
        return calls ? int(calls->size()) : -1;
    }

    std::unique_ptr<test::MockPortal> m_portal;
};

// Without a desktop portal "File" did nothing and logged nothing.
TEST_F(PortalFileChooserTest, WithoutAPortalTheFallbacksDialogOpens)
{
    FakeFileChooser fallback;
    fallback.answerOpen({ .path = u"/home/cook/recipe.txt"_s, .error = {} });
    fallback.answerSave({ .path = u"/home/cook/list.pdf"_s, .error = {} });
    PortalFileChooser chooser(&fallback);

    const FileChoice opened = QCoro::waitFor(chooser.chooseFile(u"Import"_s, { u"text/plain"_s }));
    EXPECT_EQ(opened.path, u"/home/cook/recipe.txt"_s);
    ASSERT_EQ(fallback.opened().size(), 1);
    EXPECT_EQ(fallback.opened().constFirst().title, u"Import"_s);
    EXPECT_EQ(fallback.opened().constFirst().mimeTypes, QStringList { u"text/plain"_s });

    const FileChoice saved = QCoro::waitFor(chooser.chooseSaveLocation(u"Export"_s, u"list.pdf"_s, {}));
    EXPECT_EQ(saved.path, u"/home/cook/list.pdf"_s);
    ASSERT_EQ(fallback.saved().size(), 1);
    EXPECT_EQ(fallback.saved().constFirst().suggestedName, u"list.pdf"_s);
}

TEST_F(PortalFileChooserTest, WithoutAPortalOrAFallbackTheChoiceSaysWhy)
{
    PortalFileChooser chooser;
    const FileChoice choice = QCoro::waitFor(chooser.chooseFile(QString(), {}));
    EXPECT_EQ(choice.path, std::nullopt);
    EXPECT_TRUE(choice.error.contains(u"no file dialog"_s)) << choice.error.toStdString();
}

TEST_F(PortalFileChooserTest, WithAPortalItsChooserIsAskedAndTheFallbackIsNot)
{
    if (!startPortal(u"file:///home/cook/picked.mxp"_s)) {
        GTEST_SKIP() << "python-dbusmock is missing (Debian package python3-dbusmock): no mock portal";
    }
    FakeFileChooser fallback;
    PortalFileChooser chooser(&fallback);

    const FileChoice opened = QCoro::waitFor(chooser.chooseFile(u"Import"_s, { u"image/*"_s }));
    EXPECT_EQ(opened.path, u"/home/cook/picked.mxp"_s);
    EXPECT_EQ(opened.error, QString());
    const FileChoice saved = QCoro::waitFor(chooser.chooseSaveLocation(u"Export"_s, u"list.pdf"_s, {}));
    EXPECT_EQ(saved.path, u"/home/cook/picked.mxp"_s);

    EXPECT_EQ(callsOf(u"OpenFile"_s), 1);
    EXPECT_EQ(callsOf(u"SaveFile"_s), 1);
    EXPECT_TRUE(fallback.opened().isEmpty());
    EXPECT_TRUE(fallback.saved().isEmpty());
}

} // namespace
} // namespace bw
