#include "app/main.h"
#include "app/platform/filepreferences.h"
#include "app/platform/localdeeplinksource.h"
#include "app/root/approot.h"
#include "tests/qml/libraryseed.h"
#include "tests/qml/importpreviewfixture.h"
#include "tests/qml/support/generatorfixtures.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtQuickTest>

#include <memory>

using namespace Qt::StringLiterals;

class Setup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        QStandardPaths::setTestModeEnabled(true);
        if (auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
            bw::prepareApplication(*application);
        }
        // The components reach the composition root's objects, so the tests get a root of their own:
        // folders below a temporary folder, and a link socket there that no running program knows.
        const bw::Folders folders = bw::Folders::under(m_base.path());
        if (!folders.ensureExist()) {
            qFatal("The test folders could not be created");
        }
        m_root = std::make_unique<bw::AppRoot>(bw::AppRoot::Seams {
            .folders = folders,
            .clock = bw::systemClock(),
            .preferences = std::make_unique<bw::FilePreferences>(folders),
            .deepLinks = std::make_unique<bw::LocalDeepLinkSource>(m_base.filePath(u"links"_s), QUrl()),
            .services = bw::neighbours::NeighbourServices::doNothing(),
        });
        // The window's tests see a returning user, whom the onboarding book does not cover; the
        // book's own tests open it themselves.
        m_root->preferences().setBoolean(u"default_recipes_offered"_s, true);
        // The library views' tests and screenshots run over a seeded library; the others over an empty one.
        if (qEnvironmentVariable("BRINDLEWICK_QML_SEED") == u"library"_s) {
            bw::test::seedLibrary(*m_root, folders.documents + u"/seed_photos"_s);
        }
        bw::test::GeneratorFixtures::setRoot(m_root.get());
    }

    void qmlEngineAvailable(QQmlEngine *engine)
    {
        bw::prepareEngine(*engine);
        m_root->preparePictures(*engine);
        m_importPreview = std::make_unique<ImportPreviewFixture>(*m_root);
        qmlRegisterSingletonInstance("BrindlewickTest", 1, 0, "ImportPreviewFixture", m_importPreview.get());
    }

    void cleanupTestCase()
    {
        m_importPreview.reset();
        bw::test::GeneratorFixtures::setRoot(nullptr);
        m_root.reset();
    }

private:
    QTemporaryDir m_base;
    std::unique_ptr<bw::AppRoot> m_root;
    std::unique_ptr<ImportPreviewFixture> m_importPreview;
};

QUICK_TEST_MAIN_WITH_SETUP(brindlewick, Setup)

#include "qmltestmain.moc"
