#include "app/platform/portalfilechooser.h"
#include "tests/platform/mockportal.h"
#include "tests/ui/screens/settings/data/settingsdatafixture.h"

#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// The data actions' save dialog and restore picker as the desktop's portal shows them, played by
// python-dbusmock on a session bus of the test's own (CTest runs it inside dbus-run-session).
namespace bw {
namespace {

class SettingsDataPortalTest : public test::SettingsDataActionsFixture
{
protected:
    void SetUp() override
    {
        if (const QString reason = test::MockPortal::unavailableReason(); !reason.isEmpty()) {
            GTEST_SKIP() << reason.toStdString();
        }
        fileChooser = &portalChooser;
    }

    // The portal answers every dialog with the file given, or with a cancel.
    bool startPortal(const QString &path, bool cancel = false)
    {
        portal = std::make_unique<test::MockPortal>();
        return portal->start(QStringLiteral(BRINDLEWICK_PLATFORM_FIXTURES "/file_chooser_portal.py"),
            u"{\"uri\": \"file://"_s + path + u"\", \"code\": "_s + (cancel ? u"1"_s : u"0"_s) + u"}"_s);
    }
    // The name each save dialog offered, from the portal's record of its calls.
    QStringList offeredNames() const
    {
        QStringList names;
        for (const QVariantList &call : portal->callsOf(u"SaveFile"_s).value_or(QList<QVariantList> {})) {
            // Each argument comes as a variant; the options are a{sv}.
            QVariant options = call.value(2);
            if (options.canConvert<QDBusVariant>()) {
                options = options.value<QDBusVariant>().variant();
            }
            const QVariantMap map = options.canConvert<QDBusArgument>() ? qdbus_cast<QVariantMap>(options.value<QDBusArgument>()) : options.toMap();
            QVariant name = map.value(u"current_name"_s);
            if (name.canConvert<QDBusVariant>()) {
                name = name.value<QDBusVariant>().variant();
            }
            names.append(name.toString());
        }
        return names;
    }

    PortalFileChooser portalChooser;
    std::unique_ptr<test::MockPortal> portal;
};

TEST_F(SettingsDataPortalTest, ACancelledSaveDialogLeavesNoBanner)
{
    ASSERT_TRUE(startPortal(folders.path(u"never.zip"_s), true));
    QCoro::waitFor(actions.saveArchiveTask({}, {}));
    EXPECT_EQ(current(), QString());
    EXPECT_FALSE(QFile::exists(folders.path(u"never.zip"_s)));
    QCoro::waitFor(actions.exportJsonTask({}));
    EXPECT_EQ(current(), QString());
}

TEST_F(SettingsDataPortalTest, TheJsonBackupIsWrittenWhereThePortalSaysUnderTheNameItOffered)
{
    const QString target = folders.path(u"backup.json"_s);
    ASSERT_TRUE(startPortal(target));
    QCoro::waitFor(actions.exportJsonTask({}));
    EXPECT_EQ(current(), u"Saved successfully"_s);
    EXPECT_TRUE(QFile::exists(target));
    QCoro::waitFor(actions.exportCurrentCookbookTask());
    EXPECT_EQ(offeredNames(), (QStringList { u"brindlewick_backup.json"_s, u"cookbook_export.json"_s }));
    EXPECT_TRUE(share.files().isEmpty());
}

TEST_F(SettingsDataPortalTest, ACancelledRestorePickerSaysNoFileWasSelected)
{
    ASSERT_TRUE(startPortal(folders.path(u"none.zip"_s), true));
    QCoro::waitFor(actions.restoreBackupTask());
    EXPECT_EQ(current(), u"No file selected."_s);
}

} // namespace
} // namespace bw
