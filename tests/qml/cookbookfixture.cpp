/*
 * Builds the cookbook screens' services for QML tests and keeps a record of what the screens ask
 * of them. The services are rebuilt whenever the neighbours or the camera change, while the
 * scripted books, update plan and records live in the fixture and carry over. Calls from the
 * screens arrive through callbacks that capture the fixture, which store the call and emit
 * recorded(), the one signal that refreshes the QML properties. A test therefore scripts the
 * answers first, drives the screen, then compares the records.
 */
#include "cookbookfixture.h"

#include "app/providers/cookbookselection.h"
#include "app/providers/databaseproviders.h"
#include "app/root/approot.h"
#include "app/ui/neighbours/recipeneighbourset.h"
#include "app/ui/screens/cookbooks/cookbookscreens.h"
#include "app/ui/widgets/sharedcontrols.h"
#include "tests/support/barcodepictures.h"
#include "tests/support/cameraframes.h"

#include <QFile>
#include <QTimer>
#include <QVideoSink>

#include <QCoro/QCoroTimer>

using namespace Qt::StringLiterals;

CookbookFixture::CookbookFixture(bw::AppRoot &root, QObject *parent) : QObject(parent), m_root(root)
{
    useNeighbours(nullptr);
}

CookbookFixture::~CookbookFixture() = default;

// Replaces the whole services object, so a pointer taken from services() before the call must not
// be used after it. The neighbours pointer is kept and dereferenced again by useCamera(), so a set
// that is passed in must still exist then.
void CookbookFixture::useNeighbours(bw::RecipeNeighbourSet *neighbours)
{
    m_neighbours = neighbours;
    // Stays empty without a camera, which is how the services are told that there is none.
    bw::BarcodeScannerMaker makeScanner;
    if (m_camera) {
        makeScanner = [this]() -> std::unique_ptr<bw::BarcodeScanner> {
            auto made = std::make_unique<bw::FakeBarcodeScanner>();
            // The caller owns the scanner; the fixture keeps a QPointer, which turns null by
            // itself when the scanner is destroyed. Pointer and count are both set before
            // recorded() is emitted, so bindings read the new scanner and its count together.
            m_scanner = made.get();
            ++m_scannersMade;
            connect(made.get(), &bw::FakeBarcodeScanner::recorded, this, &CookbookFixture::recorded);
            Q_EMIT recorded();
            return made;
        };
    }
    m_services = std::make_unique<bw::CookbookScreens>(bw::CookbookScreens::Options {
        .databases = m_root.databases(),
        .selection = m_root.cookbookSelection(),
        .clock = bw::systemClock(),
        .catalogue = m_root.catalogue(),
        .documentsFolder = m_root.folders().documents,
        .picker = &m_picker,
        .snackbar = &m_root.controls().snackbar(),
        .neighbours = neighbours ? &neighbours->neighbours() : nullptr,
        .lookupBook = [this](QString isbn) { return lookup(std::move(isbn)); },
        .showImportDialog =
            [this](const QString &cookbookId) {
                // The selection is read at the moment of the call, so a test can tell whether the
                // cookbook was selected before or after its sheet was asked for.
                m_importDialogs.append(QVariantMap { { u"cookbookId"_s, cookbookId }, { u"selected"_s, m_root.cookbookSelection().selectedId() } });
                Q_EMIT recorded();
            },
        .makeScanner = std::move(makeScanner),
        .communityUpdates = &m_updates,
    });
}

void CookbookFixture::useCamera(bool camera)
{
    // The flag has to be set before useNeighbours(), which reads it to decide whether to supply a
    // scanner maker. Passing m_neighbours back in keeps the neighbours chosen earlier.
    m_camera = camera;
    m_scanner = nullptr;
    m_scannersMade = 0;
    useNeighbours(m_neighbours);
    Q_EMIT recorded();
}

bool CookbookFixture::showCameraFrame(const QString &isbn)
{
    // Each link may be missing: no scanner made yet, a scanner without an output, or an output
    // without a video sink. All of them end in false rather than a crash, so a test can retry
    // until the screen is ready.
    QObject *output = m_scanner ? m_scanner->videoOutput() : nullptr;
    auto *sink = output ? output->property("videoSink").value<QVideoSink *>() : nullptr;
    if (!sink) {
        return false;
    }
    // A book held a little below the middle of the picture, as it sits in the ISBN's cut-out.
    const QImage code = bw::test::barcodePicture(u"EAN-13"_s, isbn, { 420, 170 });
    sink->setVideoFrame(bw::test::videoFrameOf(bw::test::cameraFrame({ 1280, 720 }, { { code, { 430, 200 } } })));
    return true;
}

bw::FakeBarcodeScanner *CookbookFixture::scanner() const
{
    return m_scanner;
}

int CookbookFixture::scannersMade() const
{
    return m_scannersMade;
}

bw::CookbookScreens *CookbookFixture::services() const
{
    return m_services.get();
}

QVariantList CookbookFixture::importDialogs() const
{
    return m_importDialogs;
}

QStringList CookbookFixture::lookups() const
{
    return m_lookups;
}

QVariantList CookbookFixture::updateChecks() const
{
    QVariantList checks;
    for (const bool force : m_updates.checks) {
        checks.append(force);
    }
    return checks;
}

QVariantList CookbookFixture::updateApplies() const
{
    // QSet has no fixed order, so the keys are sorted to let a test compare them with a literal
    // list.
    const auto sorted = [](const QSet<QString> &keys) {
        QStringList list(keys.begin(), keys.end());
        list.sort();
        return list;
    };
    QVariantList applies;
    for (const bw::test::ScriptedCommunityUpdates::Applied &applied : m_updates.applied) {
        applies.append(QVariantMap { { u"cookbookId"_s, applied.cookbookId },
            { u"useNew"_s, sorted(applied.useNew) },
            { u"remove"_s, sorted(applied.remove) },
            { u"skipAdded"_s, sorted(applied.skipAdded) },
            { u"skipAll"_s, applied.skipAll } });
    }
    return applies;
}

int CookbookFixture::updateAppliesFinished() const
{
    return m_updates.appliesFinished;
}

// Starting a new script also wipes the recorded checks and applies, so read those before calling
// it again. The delays and failures set by scriptUpdateRun() are left alone.
void CookbookFixture::scriptUpdate(const QVariant &plan)
{
    m_updates.checks.clear();
    m_updates.applied.clear();
    m_updates.appliesFinished = 0;
    // Covers both a null and an undefined handed over from QML.
    if (plan.isNull() || !plan.isValid()) {
        m_updates.plan.reset();
        Q_EMIT recorded();
        return;
    }
    const QVariantMap map = plan.toMap();
    bw::neighbours::CookbookUpdatePlan scripted;
    scripted.version = 2;
    // One counter runs through the added and then the changed recipes: two added and one changed
    // get positions 0, 1 and 2. Removed recipes take no position.
    int position = 0;
    for (const QVariant &row : map.value(u"added"_s).toList()) {
        const QVariantMap added = row.toMap();
        scripted.added.append({ position++, added.value(u"key"_s).toString(), added.value(u"title"_s).toString() });
    }
    for (const QVariant &row : map.value(u"changed"_s).toList()) {
        const QVariantMap changed = row.toMap();
        const QString key = changed.value(u"key"_s).toString();
        // The local recipe's id is derived from the key, so key "soup" stands for the library
        // recipe "local_soup"; removed rows follow the same rule.
        scripted.changed.append({ position++, key, changed.value(u"title"_s).toString(), u"local_"_s + key, changed.value(u"ownEdits"_s).toBool() });
    }
    for (const QVariant &row : map.value(u"removed"_s).toList()) {
        const QVariantMap removed = row.toMap();
        const QString key = removed.value(u"key"_s).toString();
        scripted.removed.append({ key, removed.value(u"title"_s).toString(), u"local_"_s + key });
    }
    // Set only when the key is present, so a plan without a new title differs from one whose new
    // title is empty.
    if (map.contains(u"newTitle"_s)) {
        scripted.newTitle = map.value(u"newTitle"_s).toString();
    }
    scripted.descriptionChanged = map.value(u"descriptionChanged"_s).toBool();
    m_updates.plan = scripted;
    Q_EMIT recorded();
}

// A key missing from the map reads as an invalid QVariant, which converts to false, 0 or an empty
// string. So { photos: 3 } sets three photos and at the same time drops an earlier failure or
// delay.
void CookbookFixture::scriptUpdateRun(const QVariantMap &run)
{
    m_updates.sourceGone = run.value(u"sourceGone"_s).toBool();
    m_updates.planFailure = run.value(u"planFailure"_s).toString();
    m_updates.planDelayMs = run.value(u"planDelay"_s).toInt();
    m_updates.applyFailure = run.value(u"applyFailure"_s).toString();
    m_updates.applyAnswersNone = run.value(u"applyAnswersNone"_s).toBool();
    m_updates.photos = run.value(u"photos"_s).toInt();
    m_updates.photosFailing = run.value(u"photosFailing"_s).toInt();
    m_updates.photoStepMs = run.value(u"photoStep"_s).toInt();
}

// A second call for the same ISBN replaces the book. Publisher, year, pages and cover are left
// unset when their key is missing, which lets a test show a book with gaps.
void CookbookFixture::setBook(const QString &isbn, const QVariantMap &book)
{
    bw::BookInfo info;
    info.isbn = isbn;
    info.title = book.value(u"title"_s).toString();
    info.authors = book.value(u"authors"_s).toStringList();
    if (book.contains(u"publisher"_s)) {
        info.publisher = book.value(u"publisher"_s).toString();
    }
    if (book.contains(u"year"_s)) {
        info.year = book.value(u"year"_s).toString();
    }
    if (book.contains(u"pages"_s)) {
        info.pages = book.value(u"pages"_s).toInt();
    }
    if (book.contains(u"cover"_s)) {
        info.coverUrl = book.value(u"cover"_s).toString();
    }
    m_books.insert(isbn, info);
}

void CookbookFixture::clearBooks()
{
    m_books.clear();
}

void CookbookFixture::setLookupDelay(int milliseconds)
{
    m_delay = milliseconds;
}

// Returns the path of the written file so that a test can compare it with what the screen stored;
// a cancelled pick returns an empty string. The hex text "4142" becomes the two bytes 0x41 and
// 0x42.
QString CookbookFixture::answerPick(const QString &name, const QString &hexBytes)
{
    if (name.isEmpty()) {
        m_picker.answer({ .path = std::nullopt });
        return {};
    }
    const QString path = m_files.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(QByteArray::fromHex(hexBytes.toLatin1()));
    }
    m_picker.answer({ .path = path });
    return path;
}

// Resets the look-ups and the import dialogs only; the update script, its records, the camera and
// the neighbours stay as they are.
void CookbookFixture::clear()
{
    m_importDialogs.clear();
    m_lookups.clear();
    m_books.clear();
    m_delay = 0;
    Q_EMIT recorded();
}

// Takes the ISBN by value because the coroutine may suspend, and a reference could then outlive
// the caller's string.
QCoro::Task<std::optional<bw::BookInfo>> CookbookFixture::lookup(QString isbn)
{
    // Recorded before the wait, so a test can see that a look-up has begun while its answer is
    // still pending.
    m_lookups.append(isbn);
    Q_EMIT recorded();
    if (m_delay > 0) {
        QTimer timer;
        timer.setSingleShot(true);
        timer.start(m_delay);
        co_await timer;
    }
    // The books are read after the delay, so setBook() or clearBooks() called during the wait
    // still changes the answer.
    co_return m_books.contains(isbn) ? std::optional(m_books.value(isbn)) : std::nullopt;
}
