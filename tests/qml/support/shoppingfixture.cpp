/*
 * Builds the shopping services from the test root's databases, preferences, pantry and texts
 * together with this object's own fakes. Tests script the fakes through the invokable methods and
 * read back what they recorded through the properties. setRoot has to run before the first fixture
 * is constructed, because the constructor, chooseFileWith, pantryNames and reset all go through
 * that one pointer. What is written through the root outlives a fixture, so reset clears it, while
 * the fakes' records belong to one fixture.
 */
#include "shoppingfixture.h"

#include "app/database/executor.h"
#include "app/l10n/catalogue.h"
#include "app/platform/clock.h"
#include "app/platform/preferences.h"
#include "app/providers/databaseproviders.h"
#include "app/providers/pantrynotifier.h"
#include "app/root/approot.h"
#include "app/ui/screens/shopping/shoppingservices.h"
#include "app/ui/widgets/sharedcontrols.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QVariantMap>

#include <chrono>

using namespace Qt::StringLiterals;

namespace bw::test {

namespace {

AppRoot *shoppingRoot = nullptr;

} // namespace

// Ownership stays with the caller. The pointer is read again on later calls, so the root has to
// outlive every fixture.
void ShoppingFixture::setRoot(AppRoot *root)
{
    shoppingRoot = root;
}

ShoppingFixture::ShoppingFixture(QObject *parent)
    : QObject(parent), m_suggestions([](QStringView) {
        // The lookup ignores the text it is given: every query gets these same two foods.
        return std::optional<QByteArray>(R"([{"description": "Chicken, broilers or fryers, breast, meat only, raw", "foodCategory": "Poultry Products"},
            {"description": "Milk chocolate", "foodCategory": "Sweets"}])");
    })
{
    Q_ASSERT_X(shoppingRoot, "ShoppingFixture", "the test program sets the root first");
    // The services are wired to this object's fakes by reference or address. m_services is
    // declared last in the class, so it is destroyed first, while the fakes still exist.
    m_services = std::make_unique<ShoppingServices>(ShoppingServices::Dependencies { .databases = shoppingRoot->databases(),
        .preferences = shoppingRoot->preferences(),
        .clock = systemClock(),
        .timers = m_timers,
        .snackbar = shoppingRoot->controls().snackbar(),
        .collab = m_collab,
        .sync = m_sync,
        .family = m_family,
        .homeWidgets = m_home,
        .catalogue = shoppingRoot->catalogue(),
        .pantry = &shoppingRoot->pantryState(),
        .suggestions = &m_suggestions,
        .clipboard = &m_clipboard,
        .share = &m_share,
        .fileChooser = &m_chooser,
        .temporaryFolder = shoppingRoot->folders().temporary });
}

// Defaulted here because the header only forward-declares ShoppingServices, and unique_ptr needs
// the complete type to delete it.
ShoppingFixture::~ShoppingFixture() = default;

ShoppingServices *ShoppingFixture::services() const
{
    return m_services.get();
}

int ShoppingFixture::syncs() const
{
    return m_collab.syncs;
}

int ShoppingFixture::homeRefreshes() const
{
    return m_home.scheduled;
}

QStringList ShoppingFixture::revoked() const
{
    return m_family.revoked;
}

QString ShoppingFixture::clipboardText() const
{
    return m_clipboard.text().value_or(QString());
}

QVariantList ShoppingFixture::sharedFiles() const
{
    QVariantList files;
    for (const FakeSystemShare::SharedFile &file : m_share.files()) {
        // Only the last part of the path is reported, so tests need not know the folder:
        // "/tmp/x/list.json" gives "list.json".
        files.append(
            QVariantMap { { u"fileName"_s, QFileInfo(file.path).fileName() }, { u"subject"_s, file.subject }, { u"text"_s, QString::fromUtf8(file.bytes) } });
    }
    return files;
}

int ShoppingFixture::filesChosen() const
{
    return int(m_chooser.opened().size());
}

void ShoppingFixture::chooseFileWith(const QString &text)
{
    const QString folder = shoppingRoot->folders().temporary;
    // Opening a file for writing does not create its folder, so the folder is made first.
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(u"chosen_list.json"_s);
    QFile file(path);
    // The path is the same on each call, and truncating stops a shorter text from keeping the tail
    // of a longer earlier one.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        file.write(text.toUtf8());
    }
    m_chooser.answerOpen({ .path = path, .error = {} });
}

void ShoppingFixture::cancelFileChoice()
{
    // A cancel has neither path nor error; failFileChoice also has no path but carries an error,
    // which tells the two apart.
    m_chooser.answerOpen({});
}

void ShoppingFixture::failFileChoice(const QString &error)
{
    m_chooser.answerOpen({ .path = std::nullopt, .error = error });
}

void ShoppingFixture::answerShare(const QString &outcome, const QString &error)
{
    // Any word other than these three, "shared" included, gives Shared.
    const FileShareOutcome kind = outcome == u"saved"_s ? FileShareOutcome::Saved
        : outcome == u"cancelled"_s                     ? FileShareOutcome::Cancelled
        : outcome == u"failed"_s                        ? FileShareOutcome::Failed
                                                        : FileShareOutcome::Shared;
    m_share.setFileResult({ .outcome = kind, .error = error });
}

void ShoppingFixture::advance(int milliseconds)
{
    m_timers.advance(std::chrono::milliseconds(milliseconds));
    // Nothing else in this class emits counted, so QML bindings to the recorded values refresh
    // only after an advance; advance(0) emits it too.
    Q_EMIT counted();
}

void ShoppingFixture::setPermission(const QString &listId, const QString &permission)
{
    m_collab.setPermission(listId, permission);
}

void ShoppingFixture::setShares(const QString &listId, int count)
{
    m_family.shares.insert(listId, count);
}

void ShoppingFixture::failRevocation(const QString &shareId)
{
    m_family.failingRevocations.insert(shareId);
}

void ShoppingFixture::rekey(const QString &collection, const QString &oldId, const QString &newId)
{
    m_sync.rekey(collection, oldId, newId);
}

QStringList ShoppingFixture::pantryNames() const
{
    const std::optional<pantry::PantryState> &pantry = shoppingRoot->pantryState().value();
    // A pantry state without a value gives the same empty list as a pantry with no items.
    return pantry ? pantry->names() : QStringList();
}

void ShoppingFixture::reset()
{
    // Each wait blocks until its task is done, so the pantry and the tables are cleared when reset
    // returns.
    QCoro::waitFor(shoppingRoot->pantryState().clear());
    QCoro::waitFor(shoppingRoot->databases().database().run([](Executor &executor) {
        // Items go from every list, including 'list_default', whose own row stays.
        executor.execute(u"DELETE FROM shopping_list_items"_s);
        executor.execute(u"DELETE FROM shopping_lists WHERE id <> 'list_default'"_s);
        executor.execute(u"DELETE FROM user_ingredient_mappings"_s);
    }));
    shoppingRoot->preferences().remove(u"shoppingLastListId"_s);
    shoppingRoot->preferences().remove(u"shoppingGroupMode"_s);
}

} // namespace bw::test

#include "moc_shoppingfixture.cpp"
