/*
 * Gives the transfer screen a device of its own: temporary folders, database, clock, session and
 * transfer service, talking to a fake backend. All of it lives in Parts, and the constructor then
 * prepares it in order: check the folders, set the server's time, run the database once, hand it
 * to the services and run the startup check. The screen's calls go through the callbacks in
 * TransferScreenServices to the real transfer service or to the scripted prompt and sign-out.
 * State changes reach QML through the single changed signal, which refresh emits for values that
 * change without one.
 */
#include "tests/qml/support/transferfixture.h"

#include "app/database/appdatabase.h"
#include "app/database/executor.h"
#include "app/database/tables/recipes.h"
#include "app/platform/folders.h"
#include "app/root/approot.h"
#include "app/services/account/authservice.h"
#include "app/services/sync/syncservice.h"
#include "app/services/transfer_service/transferservice.h"
#include "app/ui/screens/import/transfer_screen/transferscreenmodel.h"
#include "app/ui/widgets/sharedcontrols.h"
#include "app/utils/json.h"
#include "tests/support/account/testauthservice.h"
#include "tests/support/fakebackend/fakebackend.h"
#include "tests/support/fakebackend/transferroutes.h"
#include "tests/support/platform/fakeclipboard.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/platform/memorypreferences.h"
#include "tests/support/sync/setcollaboration.h"
#include "tests/support/sync/syncfakes.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <QCoro/QCoroTask>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace bw::test {
namespace {

AppRoot *transferRoot = nullptr;

// 2026-12-19 15:04:05 UTC.
constexpr qint64 startMillis = 1797692645000;

// Throws instead of returning null, so Parts is never built without a root.
AppRoot &root()
{
    if (!transferRoot) {
        throw std::logic_error("TransferFixture needs the test program's root");
    }
    return *transferRoot;
}

} // namespace

// Members are initialised in the order they are declared and destroyed in reverse, and later ones
// hold references to earlier ones. Moving one above something it uses, such as folders above base
// or auth above client, would hand out an object that does not exist yet.
struct TransferFixture::Parts
{
    Parts(TransferFixture &owner, AppRoot &theRoot) : fixture(owner), root(theRoot)
    {
    }

    TransferFixture &fixture;
    // Inside Parts this member hides the free function root(), so root.catalogue() below reads the
    // reference passed to the constructor.
    AppRoot &root;
    FakeBackend backend;
    QTemporaryDir base;
    Folders folders = Folders::under(base.path());
    FakeClock clock { startMillis };
    std::unique_ptr<http::HttpClient> client = backend.client();
    AppDatabase database { folders, clock };
    MemoryPreferences preferences;
    TestAuthService auth { *client, backend.baseUrl() };
    SetCollaboration collaboration;
    BlockableExchange exchange;
    sync::SyncService sync { sync::SyncService::Dependencies {
        .requests = auth.service(),
        .preferences = preferences,
        .clock = clock,
        .startWait = {},
        .collaboration = collaboration,
        .steps = {},
        .pantry = nullptr,
        .exchange = &exchange,
    } };
    // The real merge into this fixture's library; the pantry travels as an empty one.
    transfer::TransferService service { transfer::TransferService::Dependencies {
        .auth = auth.service(),
        .sync = sync,
        .clock = clock,
        .folders = folders,
        .pantry = nullptr,
        .pantryDocument = []() -> QCoro::Task<Json> {
            co_return Json { { "items", Json::array() } };
        },
        .merge = {},
        .restoreFromTransfer = [this](QString token) -> QCoro::Task<bool> {
            // The sender's token goes to this fixture's own session, and the result is whether
            // that left an account signed in.
            const account::AuthState state = co_await auth.service().restoreFromTransfer(std::move(token));
            Q_EMIT fixture.changed();
            co_return state.isSignedIn();
        },
        .requestTimeout = std::chrono::seconds(10),
    } };
    FakeClipboard clipboard;
    QStringList prompts;
    bool signInAtPrompt = true;
    int signOuts = 0;
    TransferScreenServices services { {
        .catalogue = root.catalogue(),
        .snackbar = &root.controls().snackbar(),
        .clipboard = clipboard,
        .createTransfer = [this](transfer::TransferService::AskAboutPhotos ask) { return service.createTransfer(std::move(ask)); },
        .claimTransfer = [this](QString code) { return service.claimTransfer(std::move(code)); },
        .acceptSenderAccount = [this](transfer::TransferClaimResult claim) { return service.acceptSenderAccount(std::move(claim)); },
        .promptSignIn = [this](QString message, TransferScreenServices::Shown) -> QCoro::Task<bool> {
            // The message is recorded even when an account is already signed in, so prompts counts
            // questions, not sign-ins.
            prompts.append(message);
            if (!auth.isSignedIn() && signInAtPrompt) {
                signIn(u"u-own"_s, u"own@example.org"_s);
            }
            Q_EMIT fixture.changed();
            // The answer is read from the session after the optional sign-in: signed out with
            // signInAtPrompt false gives false, while an existing session gives true whatever the
            // switch says.
            co_return auth.isSignedIn();
        },
        .signOut = [this]() -> QCoro::Task<> {
            // Counted on each call, whether or not an account was signed in.
            ++signOuts;
            auth.signOut();
            Q_EMIT fixture.changed();
            co_return;
        },
        .signedIn = [this] { return auth.isSignedIn(); },
        .use24HourTime = [] { return true; },
    } };

    // Shared by the prompt and signInHere. The account is added to the backend before a token is
    // issued for the same id, so the session adopted here belongs to an account the backend knows.
    void signIn(const QString &id, const QString &email)
    {
        backend.addAccount({ .id = id, .email = email, .name = u"Own"_s });
        auth.service().adoptSession({ .id = id, .email = email, .name = u"Own"_s }, backend.issueToken(id));
        Q_EMIT fixture.changed();
    }
};

void TransferFixture::setRoot(AppRoot *root)
{
    transferRoot = root;
}

TransferFixture::TransferFixture(QObject *parent) : QObject(parent), m_parts(std::make_unique<Parts>(*this, root()))
{
    Parts &parts = *m_parts;
    // Checked before the database is first used, since its files belong in these folders.
    if (!parts.base.isValid() || !parts.folders.ensureExist()) {
        throw std::runtime_error("TransferFixture could not make its folders");
    }
    // The backend gets the same start time as the device's FakeClock, so both sides begin in
    // agreement about the time.
    parts.backend.setServerTime(QDateTime::fromMSecsSinceEpoch(startMillis, Qt::UTC));
    parts.backend.addAccount({ .id = u"u-sender"_s, .email = u"ada@example.org"_s, .name = u"Ada"_s });
    // The job does nothing; waiting for it means the database has completed a job before either
    // service receives it.
    QCoro::waitFor(parts.database.run([](Executor &) {}));
    parts.sync.setDatabase(parts.database);
    parts.service.setDatabase(parts.database);
    // Runs after setDatabase and is waited for, so a test never sees the service in the middle of
    // its startup check.
    QCoro::waitFor(parts.service.startupCheck());
}

// Defaulted here because Parts is complete only in this file, and unique_ptr needs that to delete
// it.
TransferFixture::~TransferFixture() = default;

TransferScreenServices *TransferFixture::services() const
{
    // The fixture keeps ownership; the pointer is valid only as long as the fixture.
    return &m_parts->services;
}

bool TransferFixture::signInAtPrompt() const
{
    return m_parts->signInAtPrompt;
}

void TransferFixture::setSignInAtPrompt(bool signIn)
{
    // Emits only on a real change, so assigning the same value does not wake bindings.
    if (m_parts->signInAtPrompt != signIn) {
        m_parts->signInAtPrompt = signIn;
        Q_EMIT changed();
    }
}

bool TransferFixture::signedIn() const
{
    return m_parts->auth.isSignedIn();
}

QStringList TransferFixture::prompts() const
{
    return m_parts->prompts;
}

int TransferFixture::signOuts() const
{
    return m_parts->signOuts;
}

QString TransferFixture::clipboardText() const
{
    return m_parts->clipboard.text().value_or(QString());
}

void TransferFixture::signInHere()
{
    m_parts->signIn(u"u-own"_s, u"own@example.org"_s);
}

QString TransferFixture::sentLibrary(bool handsOverSignIn)
{
    // Set before the library is put. The switch belongs to the backend's transfer routes, not to
    // this fixture's session.
    m_parts->backend.transfers().setHandsOverSignIn(handsOverSignIn);
    return m_parts->backend.transfers().put(u"u-sender"_s, Json::parse(R"({"cookbooks":[],"recipes":[]})"));
}

// For id "r1" the photo is images/r1.jpg in the documents folder, and the recipe row stores that
// full path.
void TransferFixture::addRecipeWithOversizedPhoto(const QString &id)
{
    const QString path = m_parts->folders.documents + u"/images/"_s + id + u".jpg"_s;
    QDir().mkpath(m_parts->folders.documents + u"/images"_s);
    QFile file(path);
    // Resizing gives the file its length, 15 * 1024 * 1024 = 15728640 bytes, without building the
    // content in memory; it is not a readable image.
    if (!file.open(QIODevice::WriteOnly) || !file.resize(15 * 1024 * 1024)) {
        throw std::runtime_error("TransferFixture could not write the photo");
    }
    file.close();
    // The job holds its own copies of id and path, and the wait means the row is stored when the
    // call returns.
    QCoro::waitFor(m_parts->database.run([id, path](Executor &executor) {
        const QDateTime made = QDateTime::fromMSecsSinceEpoch(startMillis, Qt::UTC);
        RecipesTable::insert(
            executor, { .id = id, .cookbookId = u"starter"_s, .title = QString(u"Recipe "_s + id), .imagePath = path, .createdAt = made, .updatedAt = made });
    }));
}

int TransferFixture::uploads() const
{
    // Counts the POST requests to the create route only, so claims and sign-in traffic do not add
    // to it.
    return int(m_parts->backend.requestsTo("POST", u"/v1/transfer/create").size());
}

void TransferFixture::refresh()
{
    // Copying to the clipboard emits nothing here, so a test calls this before it reads a binding
    // to clipboardText.
    Q_EMIT changed();
}

} // namespace bw::test

#include "moc_transferfixture.cpp"
