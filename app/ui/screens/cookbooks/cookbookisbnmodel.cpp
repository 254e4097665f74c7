/*
 * Moves one screen through its stages: lookup() leaves Entry for LookingUp, lookupNow() ends in
 * Details, addNow() in Added, and reset() goes back to Entry. Typed, routed and scanned codes all
 * pass through lookup(), which normalises them before any work starts. Both coroutines can outlive
 * the model, so they test a QPointer to it after waiting; the look-up also compares m_round with
 * the round it began in. The results of a look-up are announced by stageChanged, so they have to
 * be written before setStage() is called.
 */
#include "app/ui/screens/cookbooks/cookbookisbnmodel.h"

#include "app/database/daos/cookbookdao.h"
#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/lifecycle/uncaught.h"
#include "app/lifecycle/uncaughttask.h"
#include "app/platform/clock.h"
#include "app/providers/cookbookselection.h"
#include "app/providers/databaseproviders.h"
#include "app/ui/screens/cookbooks/cookbookscreens.h"
#include "app/ui/widgets/appsnackbar.h"

using namespace Qt::StringLiterals;

namespace bw {

CookbookIsbnModel::CookbookIsbnModel(QObject *parent) : QObject(parent)
{
    // canAdd() also depends on m_existingId, which has no signal of its own; it is written just
    // before setStage(), so stageChanged covers it.
    connect(this, &CookbookIsbnModel::titleChanged, this, &CookbookIsbnModel::canAddChanged);
    connect(this, &CookbookIsbnModel::addingChanged, this, &CookbookIsbnModel::canAddChanged);
    connect(this, &CookbookIsbnModel::stageChanged, this, &CookbookIsbnModel::canAddChanged);
}

CookbookIsbnModel::~CookbookIsbnModel()
{
    // The camera goes first, while the fields it might still write into exist.
    m_scanner.reset();
}

bool CookbookIsbnModel::canScan() const
{
    return m_services && m_services->options().makeScanner;
}

bool CookbookIsbnModel::scanning() const
{
    return m_scanner != nullptr;
}

bool CookbookIsbnModel::hasTorch() const
{
    return m_scanner && m_scanner->hasTorch();
}

bool CookbookIsbnModel::torch() const
{
    return m_torch;
}

bool CookbookIsbnModel::cameraFailed() const
{
    return m_cameraFailed;
}

QObject *CookbookIsbnModel::videoOutput() const
{
    return m_videoOutput;
}

void CookbookIsbnModel::setVideoOutput(QObject *videoOutput)
{
    if (m_videoOutput == videoOutput) {
        return;
    }
    m_videoOutput = videoOutput;
    // The output may arrive before or after the scanner is made: a running scanner gets it here, a
    // later one gets the stored pointer in startScanning().
    if (m_scanner) {
        m_scanner->setVideoOutput(videoOutput);
    }
    Q_EMIT videoOutputChanged();
}

void CookbookIsbnModel::startScanning()
{
    // The scanner is made and connected once and then reused; connecting again on a second call
    // would handle every detection twice.
    if (!m_scanner) {
        if (!canScan()) {
            return;
        }
        m_scanner = m_services->options().makeScanner();
        if (!m_scanner) {
            return;
        }
        // Connected before start(), so that a failure or a code reported during that very call is
        // not missed.
        connect(m_scanner.get(), &BarcodeScanner::detected, this, &CookbookIsbnModel::takeDetection);
        connect(m_scanner.get(), &BarcodeScanner::unavailable, this, &CookbookIsbnModel::dropFailedScanner);
        connect(m_scanner.get(), &BarcodeScanner::torchAvailabilityChanged, this, &CookbookIsbnModel::scannerChanged);
        m_scanner->setVideoOutput(m_videoOutput);
        m_torch = false;
        m_cameraFailed = false;
        m_rejectedCode.clear();
        Q_EMIT scannerChanged();
    }
    m_scanner->start();
}

void CookbookIsbnModel::takeDetection(const QList<BarcodeDetection> &codes)
{
    // Codes count in the Entry stage alone. A frame delivered after lookup() has moved on would
    // otherwise replace the ISBN text in the middle of a look-up.
    if (m_stage != Entry || codes.isEmpty() || !m_scanner) {
        return;
    }
    const QString code = codes.first().text;
    if (!IsbnLookupService::normalize(code)) {
        // A product's code or a QR code: said once, while the camera goes on looking for the book's.
        if (code != m_rejectedCode && m_services) {
            m_rejectedCode = code;
            setError(texts().isbnInvalid());
        }
        return;
    }
    m_rejectedCode.clear();
    // Stopped but kept, so that reset() can start the same scanner for the next book.
    m_scanner->stop();
    setIsbnText(code);
    lookup(code);
}

void CookbookIsbnModel::dropFailedScanner()
{
    if (!m_scanner) {
        return;
    }
    // The scanner has logged why. It may still be inside its own call that told this, so it goes once
    // that has returned.
    BarcodeScanner *failed = m_scanner.release();
    // Until the event loop deletes it the old scanner could still signal; disconnected, it cannot
    // make this model drop a scanner made in the meantime.
    failed->disconnect(this);
    failed->deleteLater();
    m_torch = false;
    m_cameraFailed = true;
    Q_EMIT scannerChanged();
}

void CookbookIsbnModel::toggleTorch()
{
    if (!m_scanner) {
        return;
    }
    // The flag holds what was asked of the scanner; it is not read back from the camera.
    m_torch = !m_torch;
    m_scanner->setTorch(m_torch);
    Q_EMIT scannerChanged();
}

CookbookScreens *CookbookIsbnModel::services() const
{
    return m_services;
}

void CookbookIsbnModel::setServices(CookbookScreens *services)
{
    if (m_services == services) {
        return;
    }
    m_services = services;
    // Without this the catalogue of the earlier services would go on signalling language changes
    // here. On the first call the connection is empty and disconnecting it does nothing.
    disconnect(m_languageConnection);
    if (m_services) {
        m_languageConnection = connect(&m_services->options().catalogue, &Catalogue::languageChanged, this, [this] { Q_EMIT languageChanged(); });
    }
    Q_EMIT languageChanged();
    Q_EMIT servicesChanged();
}

int CookbookIsbnModel::stage() const
{
    return m_stage;
}

QString CookbookIsbnModel::isbnText() const
{
    return m_isbnText;
}

void CookbookIsbnModel::setIsbnText(const QString &text)
{
    if (m_isbnText == text) {
        return;
    }
    m_isbnText = text;
    Q_EMIT isbnTextChanged();
    // A changed text clears the error, so code that sets both has to set the text first. The same
    // text again returns above and leaves the error standing.
    setError(QString());
}

QString CookbookIsbnModel::error() const
{
    return m_error;
}

QString CookbookIsbnModel::isbn() const
{
    return m_isbn.value_or(QString());
}

QString CookbookIsbnModel::title() const
{
    return m_title;
}

void CookbookIsbnModel::setTitle(const QString &title)
{
    if (m_title == title) {
        return;
    }
    m_title = title;
    Q_EMIT titleChanged();
}

QString CookbookIsbnModel::author() const
{
    return m_author;
}

void CookbookIsbnModel::setAuthor(const QString &author)
{
    if (m_author == author) {
        return;
    }
    m_author = author;
    Q_EMIT authorChanged();
}

bool CookbookIsbnModel::bookFound() const
{
    return m_book.has_value();
}

QString CookbookIsbnModel::coverUrl() const
{
    // Empty both without a book and for a book without a cover; bookFound() tells the two apart.
    return m_book ? m_book->coverUrl.value_or(QString()) : QString();
}

QString CookbookIsbnModel::publisher() const
{
    return m_book ? m_book->publisher.value_or(QString()) : QString();
}

QString CookbookIsbnModel::year() const
{
    return m_book ? m_book->year.value_or(QString()) : QString();
}

int CookbookIsbnModel::pages() const
{
    // 0 stands for an unknown page count as well as for no book.
    return m_book ? m_book->pages.value_or(0) : 0;
}

QString CookbookIsbnModel::existingCookbookId() const
{
    return m_existingId.value_or(QString());
}

QString CookbookIsbnModel::createdId() const
{
    return m_createdId.value_or(QString());
}

bool CookbookIsbnModel::adding() const
{
    return m_adding;
}

bool CookbookIsbnModel::canAdd() const
{
    // A title of blanks counts as empty, a running insertion blocks a second one, and a cookbook
    // already holding this ISBN rules out another.
    return m_stage == Details && !m_adding && !m_title.trimmed().isEmpty() && !m_existingId;
}

const AppLocalizations &CookbookIsbnModel::texts() const
{
    return m_services->options().catalogue.texts();
}

// Signals even when the stage stays the same, unlike the other setters, because stageChanged also
// tells QML to read the ISBN, the book's details and the cookbook ids again.
void CookbookIsbnModel::setStage(Stage stage)
{
    m_stage = stage;
    Q_EMIT stageChanged();
}

void CookbookIsbnModel::setError(const QString &error)
{
    if (m_error == error) {
        return;
    }
    m_error = error;
    Q_EMIT errorChanged();
}

void CookbookIsbnModel::setAdding(bool adding)
{
    if (m_adding == adding) {
        return;
    }
    m_adding = adding;
    Q_EMIT addingChanged();
}

QStringList CookbookIsbnModel::authorsOf(const QString &field)
{
    // "A, ,B," splits into "A", " ", "B" and an empty part, and gives the two authors "A" and "B".
    QStringList authors;
    for (const QString &part : field.split(u',')) {
        const QString name = part.trimmed();
        if (!name.isEmpty()) {
            authors.append(name);
        }
    }
    return authors;
}

void CookbookIsbnModel::prefill(const QString &routeIsbn)
{
    if (!routeIsbn.isEmpty()) {
        setIsbnText(routeIsbn);
    }
}

void CookbookIsbnModel::start(const QString &routeIsbn)
{
    if (routeIsbn.isEmpty()) {
        return;
    }
    // After prefill() with the same ISBN this changes nothing; it matters when start() is called
    // alone.
    setIsbnText(routeIsbn);
    lookup(routeIsbn);
}

void CookbookIsbnModel::lookup(const QString &text)
{
    // One look-up at a time: a second request is dropped while one runs, but from Details a new
    // one may begin.
    if (!m_services || m_stage == LookingUp) {
        return;
    }
    const std::optional<QString> isbn = IsbnLookupService::normalize(text);
    // An invalid text leaves the stage and the results of an earlier look-up as they were.
    if (!isbn) {
        setError(texts().isbnInvalid());
        return;
    }
    Q_EMIT focusReleased();
    setError(QString());
    m_isbn = isbn;
    setStage(LookingUp);
    // Not awaited: this returns while the coroutine may still be waiting, and a failure that
    // escapes it is reported as uncaught.
    reportingFailureAsUncaught(lookupNow(*isbn), u"CookbookIsbnModel.lookup"_s);
}

// Takes the ISBN by value, since the caller's string is gone once lookup() returns. Reads the
// library first, then asks for the book, and publishes both answers together at the end.
QCoro::Task<> CookbookIsbnModel::lookupNow(QString isbn)
{
    QPointer<CookbookIsbnModel> guard(this);
    const int round = m_round;
    const CookbookScreens::Options &options = m_services->options();
    std::optional<Cookbook> existing;
    QCoro::Task<QList<Cookbook>> reading = options.databases.cookbookDao().run([](CookbookDao &dao) { return dao.getAllCookbooks(); });
    try {
        const QList<Cookbook> cookbooks = co_await std::move(reading);
        for (const Cookbook &cookbook : cookbooks) {
            // The ISBN is read back out of the description, so a cookbook matches only while its
            // description records the number. Deleted cookbooks do not count, and the first match
            // wins.
            if (!cookbook.deletedAt() && IsbnLookupService::isbnFromDescription(cookbook.description()) == isbn) {
                existing = cookbook;
                break;
            }
        }
    } catch (...) {
        // Without the list nothing is known to hold the book; adding it stays possible.
    }
    // The guard has to be tested first: m_round is a member and must not be read once the model is
    // gone.
    if (!guard || round != m_round) {
        co_return;
    }
    std::optional<BookInfo> book;
    // Fetched from m_services again, because the services may have been replaced or destroyed
    // during the wait.
    if (m_services && m_services->options().lookupBook) {
        QCoro::Task<std::optional<BookInfo>> asking = m_services->options().lookupBook(isbn);
        try {
            book = co_await std::move(asking);
        } catch (...) {
            // A failed look-up counts as a book found nowhere.
        }
    }
    if (!guard || round != m_round) {
        co_return;
    }
    // The found book's title wins, then the name of the cookbook that already holds the ISBN, then
    // an empty field for the user to fill.
    setTitle(book ? book->title : existing ? existing->name() : QString());
    setAuthor(book ? book->authors.join(u", "_s) : QString());
    m_book = book;
    m_existingId = existing ? std::optional(existing->id()) : std::nullopt;
    setStage(Details);
}

void CookbookIsbnModel::add()
{
    if (!canAdd() || !m_isbn || !m_services) {
        return;
    }
    // Set before the coroutine starts, so that a second press fails canAdd() at once.
    setAdding(true);
    reportingFailureAsUncaught(addNow(), u"CookbookIsbnModel.add"_s);
}

// Expects the checks of add(): m_isbn and m_services are dereferenced unchecked. Everything to be
// written is copied before the wait, so later edits of the fields do not reach the insertion.
QCoro::Task<> CookbookIsbnModel::addNow()
{
    QPointer<CookbookIsbnModel> guard(this);
    const CookbookScreens::Options &options = m_services->options();
    BookInfo written;
    written.isbn = *m_isbn;
    written.title = m_title.trimmed();
    written.authors = authorsOf(m_author);
    // Title and authors come from the editable fields, the rest from the look-up; without a found
    // book these stay unset.
    if (m_book) {
        written.publisher = m_book->publisher;
        written.year = m_book->year;
        written.pages = m_book->pages;
        written.coverUrl = m_book->coverUrl;
    }
    // Microseconds cut to milliseconds: 1700000000123456 becomes "cookbook_1700000000123".
    const QString id = u"cookbook_"_s + QString::number(options.clock.nowMicros() / 1000);
    const QString description = written.cookbookDescription();
    const std::optional<QString> imagePath = written.coverUrl;
    const QString name = written.title;
    // The lambda holds copies and not the model, so the insertion can finish after the screen has
    // closed.
    QCoro::Task<qint64> inserting = options.databases.cookbookDao().run([id, name, description, imagePath](CookbookDao &dao) {
        return dao.insertCookbook({ .id = id, .name = name, .description = description, .imagePath = imagePath });
    });
    try {
        co_await std::move(inserting);
    } catch (...) {
        const QString error = currentExceptionText();
        // The stage stays at Details with the fields untouched, and clearing the adding flag makes
        // another try possible. If the model is gone, the failure passes without a message.
        if (guard) {
            if (AppSnackbar *snackbar = m_services ? m_services->options().snackbar : nullptr) {
                snackbar->info(texts().errorGeneric() + u": "_s + error);
            }
            setAdding(false);
        }
        co_return;
    }
    if (!guard) {
        co_return;
    }
    // Written before setStage(), whose signal announces createdId too.
    m_createdId = id;
    setAdding(false);
    setStage(Added);
}

void CookbookIsbnModel::reset()
{
    // A look-up still waiting finds another round when it resumes and gives up, so it cannot fill
    // the cleared fields.
    ++m_round;
    setIsbnText(QString());
    setTitle(QString());
    setAuthor(QString());
    setError(QString());
    m_isbn.reset();
    m_book.reset();
    m_existingId.reset();
    m_createdId.reset();
    setAdding(false);
    setStage(Entry);
    m_rejectedCode.clear();
    // Resumes a scanner that takeDetection() stopped; none is made for a user who only typed. The
    // stage is Entry by now, so the first code is accepted.
    if (m_scanner) {
        m_scanner->start();
    }
}

void CookbookIsbnModel::openCookbook(const QString &cookbookId)
{
    if (!m_services || cookbookId.isEmpty()) {
        return;
    }
    // Selected before the signal, so that home opens with this cookbook already current.
    m_services->options().selection.select(cookbookId);
    Q_EMIT homeRequested();
}

void CookbookIsbnModel::addRecipes()
{
    if (!m_services || !m_createdId) {
        return;
    }
    m_services->options().selection.select(*m_createdId);
    // Without an import dialog the new cookbook is still selected.
    if (m_services->options().showImportDialog) {
        m_services->options().showImportDialog(*m_createdId);
    }
}

} // namespace bw

#include "moc_cookbookisbnmodel.cpp"
