#include "app/main.h"
#include "app/platform/filepreferences.h"
#include "app/platform/localdeeplinksource.h"
#include "app/providers/databaseproviders.h"
#include "app/providers/settingsnotifier.h"
#include "app/root/approot.h"
#include "app/services/export_import_service/exportimportservice.h"
#include "tests/qml/aiimportfixture.h"
#include "tests/qml/cookbookfixture.h"
#include "tests/qml/cookingmodefixture.h"
#include "tests/qml/importpreviewfixture.h"
#include "tests/qml/libraryseed.h"
#include "tests/qml/support/allergyfixture.h"
#include "tests/qml/support/communityupdatesfixture.h"
#include "tests/qml/support/communitywidgetsfixture.h"
#include "tests/qml/support/familyfixture.h"
#include "tests/qml/support/familyjoinfixture.h"
#include "tests/qml/support/generatorfixtures.h"
#include "tests/qml/support/guidesfixture.h"
#include "tests/qml/support/homefixture.h"
#include "tests/qml/support/morefixture.h"
#include "tests/qml/support/recipesharefixture.h"
#include "tests/qml/support/settingsfixture.h"
#include "tests/qml/support/shareviewerfixture.h"
#include "tests/qml/support/sharingfixture.h"
#include "tests/qml/support/shoppingfixture.h"
#include "tests/qml/support/signinfixture.h"
#include "tests/qml/support/transferfixture.h"
#include "tests/support/databasesettling.h"
#include "tests/support/zipfixtures.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtQuickTest>

#include <memory>

using namespace Qt::StringLiterals;

// Writes rows into the test root's library for the tests that show stored recipes
// (BrindlewickTest's TestData.execute(sql, values)): every statement runs and has finished on return.
class TestData : public QObject
{
    Q_OBJECT

public:
    explicit TestData(bw::AppRoot &root) : m_root(root)
    {
    }

    Q_INVOKABLE void execute(const QString &text, const QVariantList &values = {})
    {
        // Texts of their own: the library keeps its statements' texts, and the engine frees the
        // memory of its strings when it ends, whoever still holds them.
        const QString sql(text.constData(), text.size());
        const bw::SqlValues parameters = sqlValues(values);
        QCoro::waitFor(m_root.databases().database().run([sql, parameters](bw::Executor &executor) { executor.execute(sql, parameters); }));
    }

    // Lets every result on its way from the library arrive, and whatever the results start there, so
    // that a test can check that nothing more came without waiting on the clock.
    Q_INVOKABLE void settle()
    {
        bw::test::settleDatabase(m_root.databases().database());
    }

    // The rows of a query, each a map of column name to value (null, a number or a text).
    Q_INVOKABLE QVariantList query(const QString &text, const QVariantList &values = {})
    {
        const QString sql(text.constData(), text.size());
        const bw::SqlValues parameters = sqlValues(values);
        const QList<bw::ResultRow> rows
            = QCoro::waitFor(m_root.databases().database().run([sql, parameters](bw::Executor &executor) { return executor.select(sql, parameters); }));
        QVariantList result;
        for (const bw::ResultRow &row : rows) {
            QVariantMap map;
            for (qsizetype i = 0; i < row.columnNames().size(); ++i) {
                const bw::SqlValue &value = row.values().at(i);
                switch (value.type()) {
                case bw::SqlValue::Type::Null:
                    map.insert(row.columnNames().at(i), QVariant::fromValue(nullptr));
                    break;
                case bw::SqlValue::Type::Integer:
                    map.insert(row.columnNames().at(i), double(value.toInteger()));
                    break;
                case bw::SqlValue::Type::Real:
                    map.insert(row.columnNames().at(i), value.toReal());
                    break;
                default:
                    map.insert(row.columnNames().at(i), value.toText());
                    break;
                }
            }
            result.append(map);
        }
        return result;
    }

    // The full backup archive of the test root's library, as the program saves it, in the temporary
    // folder under that name; answers its path.
    Q_INVOKABLE QString writeBackupArchive(const QString &name)
    {
        const QString path = QDir(m_root.folders().temporary).filePath(name);
        bw::backup::ExportImportService service({ .database = &m_root.databases().database(),
            .pantry = &m_root.pantry(),
            .documentsFolder = m_root.folders().documents,
            .temporaryFolder = m_root.folders().temporary });
        QCoro::waitFor(service.exportFullZipToPath(
            path, [](const QString &) {}, bw::backup::ExportOptions {}));
        return path;
    }
    // An archive of those files (name to text), stored, in the temporary folder; answers its path.
    Q_INVOKABLE QString writeArchive(const QString &name, const QVariantMap &files)
    {
        QList<bw::test::RawZipEntry> entries;
        for (auto file = files.cbegin(); file != files.cend(); ++file) {
            entries.append(bw::test::storedEntry(file.key().toUtf8(), file.value().toString().toUtf8()));
        }
        const QString path = QDir(m_root.folders().temporary).filePath(name);
        QFile archive(path);
        if (!archive.open(QIODevice::WriteOnly) || archive.write(bw::test::zipOf(entries)) < 0) {
            qFatal("The test archive could not be written");
        }
        return path;
    }

    // The settings the recipe screen's lists follow.
    Q_INVOKABLE void setAllergens(const QStringList &keys)
    {
        m_root.settings().setAllergens(keys);
    }
    Q_INVOKABLE void setColumnarIngredients(bool columnar)
    {
        m_root.settings().setIngredientLayout(columnar ? bw::IngredientLayout::Columnar : bw::IngredientLayout::Inline);
    }
    Q_INVOKABLE void setMetric(bool metric)
    {
        m_root.settings().setMeasurementSystem(metric ? bw::MeasurementSystem::Metric : bw::MeasurementSystem::Us);
    }
    // The nutrients the nutrition panel lists, stored as given.
    Q_INVOKABLE void setEnabledNutrients(const QStringList &keys)
    {
        m_root.settings().setEnabledNutrients(keys);
    }
    // A list of texts in the preferences; empty when absent.
    Q_INVOKABLE QStringList storedList(const QString &key) const
    {
        return m_root.preferences().stringList(key).value_or(QStringList());
    }

private:
    static bw::SqlValues sqlValues(const QVariantList &values)
    {
        bw::SqlValues parameters;
        for (const QVariant &value : values) {
            if (value.isNull()) {
                parameters.append(bw::SqlValue());
            } else if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong) {
                const double number = value.toDouble();
                parameters.append(number == double(qint64(number)) ? bw::SqlValue(qint64(number)) : bw::SqlValue(number));
            } else {
                const QString string = value.toString();
                parameters.append(bw::SqlValue(QString(string.constData(), string.size())));
            }
        }
        return parameters;
    }

public:
    // The test root's yes/no preferences, for the tests of what a stored preference shows: null for an
    // absent key, which removePreference makes.
    Q_INVOKABLE QVariant booleanPreference(const QString &key) const
    {
        const std::optional<bool> value = m_root.preferences().boolean(key);
        return value ? QVariant(*value) : QVariant::fromValue(nullptr);
    }
    // A text in the preferences; null when absent.
    Q_INVOKABLE QVariant textPreference(const QString &key) const
    {
        const std::optional<QString> value = m_root.preferences().string(key);
        return value ? QVariant(*value) : QVariant::fromValue(nullptr);
    }
    Q_INVOKABLE void setBooleanPreference(const QString &key, bool value)
    {
        m_root.preferences().setBoolean(key, value);
    }
    // A whole number in the preferences (given as a JavaScript number); null when absent.
    Q_INVOKABLE QVariant integerPreference(const QString &key) const
    {
        const std::optional<qint64> value = m_root.preferences().integer(key);
        return value ? QVariant(double(*value)) : QVariant::fromValue(nullptr);
    }
    Q_INVOKABLE void setIntegerPreference(const QString &key, double value)
    {
        m_root.preferences().setInteger(key, qint64(value));
    }
    // How often a finished reset asked the program to end.
    Q_INVOKABLE int quitCount() const
    {
        return quits;
    }
    static inline int quits = 0;

    Q_INVOKABLE void removePreference(const QString &key)
    {
        m_root.preferences().remove(key);
    }

private:
    bw::AppRoot &m_root;
};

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
            // A reset that would end the program is counted instead (TestData.quitCount).
            .quitApp = [] { ++TestData::quits; },
        });
        // The window's tests see a returning user, whom the onboarding book does not cover; the
        // book's own tests open it themselves.
        m_root->preferences().setBoolean(u"default_recipes_offered"_s, true);
        // The library views' tests and screenshots run over a seeded library; the others over an empty one.
        if (qEnvironmentVariable("BRINDLEWICK_QML_SEED") == u"library"_s) {
            bw::test::seedLibrary(*m_root, folders.documents + u"/seed_photos"_s);
        }
        bw::test::GeneratorFixtures::setRoot(m_root.get());
        bw::test::ShoppingFixture::setRoot(m_root.get());
        bw::test::SharingFixture::setRoot(m_root.get());
        bw::test::AllergyFixture::setRoot(m_root.get());
        bw::test::SignInFixture::setRoot(m_root.get());
        bw::test::HomeFixture::setRoot(m_root.get());
        bw::test::MoreFixture::setRoot(m_root.get());
        bw::test::SettingsFixture::setRoot(m_root.get());
        bw::test::TransferFixture::setRoot(m_root.get());
        bw::test::FamilyFixture::setRoot(m_root.get());
        bw::test::FamilyJoinFixture::setRoot(m_root.get());
        bw::test::RecipeShareFixture::setRoot(m_root.get());
        bw::test::CommunityUpdatesFixture::setRoot(m_root.get());
        bw::test::ShareViewerFixture::setRoot(m_root.get());
        bw::test::CommunityWidgetsFixture::setRoot(m_root.get());
        bw::test::GuidesFixture::setRoot(m_root.get());
    }

    void qmlEngineAvailable(QQmlEngine *engine)
    {
        bw::prepareEngine(*engine);
        m_root->preparePictures(*engine);
        m_importPreview = std::make_unique<ImportPreviewFixture>(*m_root);
        qmlRegisterSingletonInstance("BrindlewickTest", 1, 0, "ImportPreviewFixture", m_importPreview.get());
        m_aiImport = std::make_unique<AiImportFixture>(*m_root);
        qmlRegisterSingletonInstance("BrindlewickTest", 1, 0, "AiImportFixture", m_aiImport.get());
        m_cookingMode = std::make_unique<CookingModeFixture>(*m_root);
        qmlRegisterSingletonInstance("BrindlewickTest", 1, 0, "CookingModeFixture", m_cookingMode.get());
        m_cookbooks = std::make_unique<CookbookFixture>(*m_root);
        qmlRegisterSingletonInstance("BrindlewickTest", 1, 0, "CookbookFixture", m_cookbooks.get());
        if (!m_data) {
            m_data = std::make_unique<TestData>(*m_root);
            // The setup keeps it past the engine, which must not collect it.
            QJSEngine::setObjectOwnership(m_data.get(), QJSEngine::CppOwnership);
        }
        qmlRegisterSingletonInstance("BrindlewickTest", 1, 0, "TestData", m_data.get());
    }

    void cleanupTestCase()
    {
        m_cookbooks.reset();
        m_cookingMode.reset();
        m_aiImport.reset();
        m_importPreview.reset();
        bw::test::GeneratorFixtures::setRoot(nullptr);
        bw::test::ShoppingFixture::setRoot(nullptr);
        bw::test::SharingFixture::setRoot(nullptr);
        bw::test::SignInFixture::setRoot(nullptr);
        bw::test::HomeFixture::setRoot(nullptr);
        bw::test::MoreFixture::setRoot(nullptr);
        bw::test::SettingsFixture::setRoot(nullptr);
        bw::test::TransferFixture::setRoot(nullptr);
        bw::test::FamilyFixture::setRoot(nullptr);
        bw::test::FamilyJoinFixture::setRoot(nullptr);
        bw::test::RecipeShareFixture::setRoot(nullptr);
        bw::test::GuidesFixture::setRoot(nullptr);
        m_root.reset();
    }

private:
    QTemporaryDir m_base;
    std::unique_ptr<bw::AppRoot> m_root;
    std::unique_ptr<ImportPreviewFixture> m_importPreview;
    std::unique_ptr<AiImportFixture> m_aiImport;
    std::unique_ptr<CookingModeFixture> m_cookingMode;
    std::unique_ptr<CookbookFixture> m_cookbooks;
    std::unique_ptr<TestData> m_data;
};

// QUICK_TEST_MAIN_WITH_SETUP, with the environment complete before any thread starts. Qt Quick Test
// adds QT_QTESTLIB_RUNNING to it after applicationAvailable, when the root's database thread may be
// opening the library: the new variable reallocated the environment's array while SQLite's first open
// walked it with getenv on that thread, and the program crashed at start now and then (4 starts in 700
// under load with DISPLAY set, as the test command sets it). Set here, Qt Quick Test's write finds the
// variable with its value and changes nothing.
int main(int argc, char **argv)
{
    QTEST_SET_MAIN_SOURCE_PATH
    bw::prepareEnvironment();
    qputenv("QT_QTESTLIB_RUNNING", "1");
    Setup setup;
    return quick_test_main_with_setup(argc, argv, "brindlewick", QUICK_TEST_SOURCE_DIR, &setup);
}

#include "qmltestmain.moc"
