/*
 * Takes a code from the camera or the keyboard through one gate, onDetect, and sends it one of
 * three ways: a web address closes the screen with an answer, a book number moves on to another
 * screen, and other text goes to a product lookup. The lookup is a chain of coroutines that show a
 * dialog through ask and sleep until a button method calls answer. Because the screen can vanish
 * during such a wait, each step checks a guard pointer and shown() before it goes on. Opening and
 * leaving happen once per model, and leaving releases the camera before the router moves.
 */
#include "app/ui/screens/scanner/barcodescannermodel.h"

#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/router/routepaths.h"
#include "app/router/router.h"
#include "app/services/isbnlookupservice/isbnlookupservice.h"
#include "app/ui/screens/scanner/barcodescannerservices.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/utils/diagnostics.h"

#include <QFuture>
#include <QPromise>

#include <QCoro/QCoroFuture>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

const QString importFromUrl = u"importFromUrl"_s;
const QString addToShopping = u"addToShopping"_s;
const QString searchRecipes = u"searchRecipes"_s;
const QString saveAsRecipe = u"saveAsRecipe"_s;

} // namespace

// The answer a dialog will give. A dialog that goes with its screen gives none, which reads as
// dismissed: the waiting lookup then finds its screen gone.
struct BarcodeScannerModel::PendingAnswer
{
    // The waiting coroutine holds this promise's future. It is finished with exactly one result,
    // by a button or by the destructor.
    QPromise<Answer> promise;
    bool given = false;

    PendingAnswer()
    {
        promise.start();
    }
    PendingAnswer(const PendingAnswer &) = delete;
    PendingAnswer &operator=(const PendingAnswer &) = delete;
    ~PendingAnswer()
    {
        // Without this, a promise destroyed unfinished would cancel its future and leave no result
        // to read. After a normal answer the flag makes it do nothing.
        give({});
    }
    void give(Answer answer)
    {
        if (!given) {
            given = true;
            promise.addResult(std::move(answer));
            promise.finish();
        }
    }
};

BarcodeScannerModel::BarcodeScannerModel(QObject *parent) : QObject(parent)
{
}

BarcodeScannerModel::~BarcodeScannerModel()
{
    QObject::disconnect(m_routerConnection);
    // The camera goes first, while the state its signals reach exists.
    m_scanner.reset();
}

BarcodeScannerServices *BarcodeScannerModel::services() const
{
    return m_services;
}

void BarcodeScannerModel::setServices(BarcodeScannerServices *services)
{
    if (m_services == services) {
        return;
    }
    m_services = services;
    Q_EMIT servicesChanged();
}

QObject *BarcodeScannerModel::videoOutput() const
{
    return m_videoOutput;
}

void BarcodeScannerModel::setVideoOutput(QObject *videoOutput)
{
    if (m_videoOutput == videoOutput) {
        return;
    }
    m_videoOutput = videoOutput;
    // With no scanner yet, the output is just kept, and makeScanner hands it over later.
    if (m_scanner) {
        m_scanner->setVideoOutput(videoOutput);
    }
    Q_EMIT videoOutputChanged();
}

bool BarcodeScannerModel::busy() const
{
    return m_busy;
}

bool BarcodeScannerModel::resultShown() const
{
    return m_resultShown;
}

bool BarcodeScannerModel::closing() const
{
    return m_closing;
}

QString BarcodeScannerModel::lastCode() const
{
    return m_lastCode.value_or(QString());
}

bool BarcodeScannerModel::noCamera() const
{
    return m_noCamera;
}

bool BarcodeScannerModel::hasTorch() const
{
    return m_scanner && m_scanner->hasTorch();
}

bool BarcodeScannerModel::torchOn() const
{
    return m_torchOn;
}

bool BarcodeScannerModel::canLeave() const
{
    return m_canLeave;
}

bool BarcodeScannerModel::leavesAsDialog() const
{
    return m_leavesAsDialog;
}

BarcodeScannerModel::Dialog BarcodeScannerModel::dialog() const
{
    return m_dialog;
}

int BarcodeScannerModel::dialogRound() const
{
    return m_dialogRound;
}

QString BarcodeScannerModel::dialogCode() const
{
    return m_dialogCode;
}

QVariant BarcodeScannerModel::product() const
{
    return m_product ? QVariant::fromValue(*m_product) : QVariant();
}

bool BarcodeScannerModel::shown() const
{
    // Once m_left is set this stays false for good. It also turns false when the services object
    // is destroyed, as m_services is a QPointer, so code that passed this check may use m_services
    // until it next waits.
    return m_opened && !m_left && m_services;
}

void BarcodeScannerModel::open()
{
    // A call before the services are set changes nothing, so open() can be called again; after a
    // successful one, further calls are ignored.
    if (m_opened || !m_services) {
        return;
    }
    Router &router = m_services->dependencies().router;
    m_opened = true;
    // Kept so that later steps can tell whether this page is still on top before they pop;
    // otherwise they could remove someone else's page.
    m_location = router.location();
    m_canLeave = router.canPop();
    const QList<RoutePage> pages = router.pages();
    m_leavesAsDialog = !pages.isEmpty() && pages.constLast().presentation == PagePresentation::FullScreenDialog;
    // Whatever takes this page off the top (its buttons, the window's back, a go elsewhere) lets the
    // camera go then, not once the page's transition has ended.
    m_routerConnection = connect(&router, &Router::locationChanged, this, [this, &router] {
        if (router.location() != m_location) {
            left();
        }
    });
    Q_EMIT openedChanged();
    makeScanner();
}

void BarcodeScannerModel::makeScanner()
{
    const BarcodeScannerMaker &make = m_services->dependencies().makeScanner;
    // An empty maker and a maker that returns no scanner end the same way, with the notice and
    // typed digits.
    m_scanner = make ? make() : nullptr;
    if (!m_scanner) {
        m_noCamera = true;
        Q_EMIT cameraChanged();
        return;
    }
    BarcodeScanner *scanner = m_scanner.get();
    connect(scanner, &BarcodeScanner::detected, this, [this](const QList<BarcodeDetection> &codes) {
        // The previous value is put back rather than false, because a signal can arrive inside
        // start(), where the flag must stay set until start() itself returns.
        const bool outer = m_inScannerSignal;
        m_inScannerSignal = true;
        onDetect(codes);
        m_inScannerSignal = outer;
    });
    connect(scanner, &BarcodeScanner::unavailable, this, [this] {
        const bool outer = m_inScannerSignal;
        m_inScannerSignal = true;
        cameraFailed();
        m_inScannerSignal = outer;
    });
    connect(scanner, &BarcodeScanner::torchAvailabilityChanged, this, &BarcodeScannerModel::cameraChanged);
    if (m_videoOutput) {
        scanner->setVideoOutput(m_videoOutput);
    }
    Q_EMIT cameraChanged();
    // start() may report a failure at once, which empties m_scanner through releaseScanner. The
    // flag defers the deletion, and the raw pointer keeps the call valid until it returns.
    const bool outer = m_inScannerSignal;
    m_inScannerSignal = true;
    scanner->start();
    m_inScannerSignal = outer;
}

void BarcodeScannerModel::releaseScanner()
{
    if (!m_scanner) {
        return;
    }
    // Moved out first, so that a nested call finds no scanner and returns, and hasTorch() is
    // already false when cameraChanged goes out.
    std::unique_ptr<BarcodeScanner> scanner = std::move(m_scanner);
    // Cut before stop(), so nothing the scanner emits while stopping gets back here.
    QObject::disconnect(scanner.get(), nullptr, this, nullptr);
    scanner->stop();
    // Inside one of the scanner's own calls the deletion waits for the event loop; otherwise the
    // local pointer deletes it at the end of this method.
    if (m_inScannerSignal) {
        scanner.release()->deleteLater();
    }
    Q_EMIT cameraChanged();
}

void BarcodeScannerModel::cameraFailed()
{
    // The scanner has logged why.
    releaseScanner();
    // A failure after the page was left raises no notice. The second signal is needed because
    // releaseScanner sent its own before m_noCamera changed.
    if (!m_left && !m_noCamera) {
        m_noCamera = true;
        Q_EMIT cameraChanged();
    }
}

void BarcodeScannerModel::left()
{
    if (m_left) {
        return;
    }
    m_left = true;
    // The pops that follow in leave, openBook and close would otherwise come back through the
    // location listener.
    QObject::disconnect(m_routerConnection);
    releaseScanner();
}

void BarcodeScannerModel::leave()
{
    if (!shown() || m_closing) {
        return;
    }
    Router &router = m_services->dependencies().router;
    // Must come after the shown() test, which it turns false, and before the pop, so the camera is
    // released ahead of the page's transition.
    left();
    if (router.location() == m_location && router.canPop()) {
        router.pop();
    }
}

void BarcodeScannerModel::toggleTorch()
{
    if (!m_scanner || !m_scanner->hasTorch()) {
        return;
    }
    m_torchOn = !m_torchOn;
    m_scanner->setTorch(m_torchOn);
    Q_EMIT cameraChanged();
}

void BarcodeScannerModel::enterCode(const QString &text)
{
    // Blank input trims to an empty text, which onDetect drops. Typed codes are also held back
    // while busy or when equal to the last one.
    onDetect({ { text.trimmed(), QString() } });
}

void BarcodeScannerModel::onDetect(const QList<BarcodeDetection> &codes)
{
    if (!shown() || m_busy || m_resultShown || m_closing || codes.isEmpty()) {
        return;
    }
    const QString text = codes.constFirst().text;
    // An unset m_lastCode equals no text, so after a reset the same code passes again.
    if (text.isEmpty() || m_lastCode == text) {
        return;
    }
    // Set before the code is sorted, so a further picture arriving meanwhile is turned away at the
    // check above.
    m_busy = true;
    m_lastCode = text;
    Q_EMIT stateChanged();

    // Exactly these two schemes, as written: "HTTPS://…" is no address here and is looked up like any
    // other text, which finds no product.
    if (text.startsWith(u"http://"_s) || text.startsWith(u"https://"_s)) {
        m_busy = false;
        Q_EMIT stateChanged();
        close({ { u"action"_s, importFromUrl }, { u"url"_s, text } });
        return;
    }
    // Tested ahead of the product lookup, so a code that reads as a book number never gets there.
    // The busy flag is left set on this path.
    if (IsbnLookupService::looksLikeIsbn(text)) {
        openBook(text);
        return;
    }
    (void)lookUp(text);
}

void BarcodeScannerModel::openBook(const QString &code)
{
    const BarcodeScannerServices::Dependencies &services = m_services->dependencies();
    if (services.snackbar) {
        services.snackbar->info(services.catalogue.texts().isbnScanBookDetected());
    }
    // The printed-cookbook screen takes this one's place; the sheet below hears nothing, and this
    // screen stays busy until it has gone.
    Router &router = services.router;
    left();
    if (router.location() == m_location && router.canPop()) {
        router.pop();
    }
    router.push(routepaths::cookbookAddBook(code));
}

// Takes the code by value, since the coroutine outlives the caller's string. It is entered from
// onDetect with m_busy already set, and from a retry with it cleared.
QCoro::Task<> BarcodeScannerModel::lookUp(QString code)
{
    if (!shown()) {
        co_return;
    }
    QPointer<BarcodeScannerModel> guard(this);
    if (!m_busy) {
        m_busy = true;
        Q_EMIT stateChanged();
    }
    const BarcodeScannerServices::ProductLookupFunction &lookupProduct = m_services->dependencies().lookupProduct;
    // Starting from a failure means that a missing lookup function leads to the lookup-failed
    // dialog.
    ProductLookup outcome = ProductLookupFailed {};
    if (lookupProduct) {
        QCoro::Task<ProductLookup> looking = lookupProduct(code);
        outcome = co_await std::move(looking);
    }
    // The guard is tested first: if the model was destroyed during the wait, shown() would read
    // freed members.
    if (!guard || !shown()) {
        co_return;
    }
    // Both flags change before the signal, so there is no moment between lookup and outcome in
    // which onDetect would accept a code.
    m_busy = false;
    m_resultShown = true;
    Q_EMIT stateChanged();

    QCoro::Task<> showing = showOutcome(outcome, code);
    co_await std::move(showing);
    if (!guard) {
        co_return;
    }
    m_resultShown = false;
    // The same product can be scanned again once its outcome has gone.
    if (shown() && !m_closing) {
        m_lastCode.reset();
    }
    Q_EMIT stateChanged();
}

QCoro::Task<> BarcodeScannerModel::showOutcome(ProductLookup outcome, QString code)
{
    QPointer<BarcodeScannerModel> guard(this);
    if (const auto *found = std::get_if<ProductFound>(&outcome)) {
        const ProductInfo product = found->product;
        QCoro::Task<Answer> asking = ask(Dialog::ProductSheet, code, product);
        const Answer answer = co_await std::move(asking);
        // An empty text stands for scanning again or dismissal; then nothing closes and lookUp
        // clears the outcome. Otherwise the text is itself the action put in the result.
        if (guard && shown() && !answer.text.isEmpty()) {
            close({ { u"action"_s, answer.text }, { u"product"_s, QVariant::fromValue(product) } });
        }
        co_return;
    }
    const bool failed = std::holds_alternative<ProductLookupFailed>(outcome);
    QCoro::Task<Answer> asking = ask(failed ? Dialog::LookupFailed : Dialog::NotFound, code, std::nullopt);
    const Answer answer = co_await std::move(asking);
    if (!guard || !shown()) {
        co_return;
    }
    if (answer.choice == Choice::Retry) {
        // Nested: this lookup ends once the retry's outcome has gone.
        QCoro::Task<> again = lookUp(code);
        co_await std::move(again);
    } else if (answer.choice == Choice::EnterManually) {
        QCoro::Task<> naming = askName(code);
        co_await std::move(naming);
    }
}

QCoro::Task<> BarcodeScannerModel::askName(QString code)
{
    QPointer<BarcodeScannerModel> guard(this);
    QCoro::Task<Answer> asking = ask(Dialog::ProductName, code, std::nullopt);
    const Answer answer = co_await std::move(asking);
    // Cancel and a dismissed dialog both stop here, and control returns to lookUp, which lets
    // scanning resume.
    if (!guard || !shown() || answer.choice != Choice::Add) {
        co_return;
    }
    const QString name = answer.text.trimmed();
    // A name of blanks is no name: the dialog has gone and scanning goes on.
    if (!name.isEmpty()) {
        close({ { u"action"_s, addToShopping }, { u"name"_s, name } });
    }
}

// Publishes the dialog's state, then sleeps until answer() or the destruction of the pending
// object delivers. Storing a new pending object drops the model's hold on an earlier one, whose
// waiter is then told it was dismissed.
QCoro::Task<BarcodeScannerModel::Answer> BarcodeScannerModel::ask(Dialog dialog, QString code, std::optional<ProductInfo> product)
{
    auto pending = std::make_shared<PendingAnswer>();
    QFuture<Answer> answered = pending->promise.future();
    m_pending = std::move(pending);
    m_dialog = dialog;
    // Rounds start at 1 and are not reused, which dismissDialog relies on.
    ++m_dialogRound;
    m_dialogCode = std::move(code);
    m_product = std::move(product);
    Q_EMIT dialogChanged();
    const Answer answer = co_await std::move(answered);
    co_return answer;
}

// Delivers an answer only if the dialog showing is one of those listed, so a button pressed late
// or twice has no effect.
void BarcodeScannerModel::answer(std::initializer_list<Dialog> dialogs, Answer given)
{
    if (std::find(dialogs.begin(), dialogs.end(), m_dialog) == dialogs.end() || !m_pending) {
        return;
    }
    // The pending object is taken out and the dialog cleared before the answer is given. The
    // resumed coroutine may ask again, and clearing afterwards would wipe the new dialog.
    const std::shared_ptr<PendingAnswer> pending = std::move(m_pending);
    m_dialog = Dialog::None;
    m_product.reset();
    Q_EMIT dialogChanged();
    pending->give(std::move(given));
}

void BarcodeScannerModel::scanAgain()
{
    answer({ Dialog::ProductSheet, Dialog::NotFound, Dialog::LookupFailed }, { Choice::ScanAgain, QString() });
}

void BarcodeScannerModel::enterManually()
{
    answer({ Dialog::NotFound, Dialog::LookupFailed }, { Choice::EnterManually, QString() });
}

void BarcodeScannerModel::retry()
{
    answer({ Dialog::LookupFailed }, { Choice::Retry, QString() });
}

void BarcodeScannerModel::addName(const QString &text)
{
    answer({ Dialog::ProductName }, { Choice::Add, text });
}

void BarcodeScannerModel::cancelName()
{
    answer({ Dialog::ProductName }, { Choice::Dismissed, QString() });
}

void BarcodeScannerModel::closeProductSheet(const QString &action)
{
    // An unlisted action is turned into an empty text, so it cannot reach the result map and
    // counts as scanning again.
    const bool known = action == addToShopping || action == searchRecipes || action == saveAsRecipe;
    answer({ Dialog::ProductSheet }, { known ? Choice::Add : Choice::ScanAgain, known ? action : QString() });
}

void BarcodeScannerModel::dismissDialog(int round)
{
    // If round 3 failed and its retry opened round 4, a late close of round 3 arrives here with 3
    // and is ignored.
    if (round != m_dialogRound) {
        return;
    }
    answer({ Dialog::ProductSheet, Dialog::NotFound, Dialog::LookupFailed, Dialog::ProductName }, {});
}

void BarcodeScannerModel::close(const QVariantMap &result)
{
    if (!shown() || m_closing) {
        return;
    }
    // Never cleared again, so a second close() or a leave() does nothing and onDetect drops
    // further codes.
    m_closing = true;
    Q_EMIT stateChanged();
    Router &router = m_services->dependencies().router;
    left();
    // left() has already run, so the screen counts as left even when the pop is skipped and the
    // answer is only logged as undelivered.
    if (router.location() == m_location && router.canPop()) {
        router.pop(result);
    } else {
        diag(u"Scanner", u"The scanner is no longer the page on top; its answer goes nowhere"_s);
    }
}

} // namespace bw

#include "moc_barcodescannermodel.cpp"
