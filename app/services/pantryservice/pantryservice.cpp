/*
 * Holds the pantry's items, their details and the basics in memory and writes changes to the
 * preferences. Operations first await begin(), which lets them run one at a time and loads the
 * stored contents before the first, and they keep their Turn until they end. A change copies
 * m_contents, edits it in place and hands the copy to save(), so that a failed write can put it
 * back. Changes saved without a given time count as local and call the edit hook; the two document
 * operations also raise the revision.
 */
#include "app/services/pantryservice/pantryservice.h"

#include "app/platform/clock.h"
#include "app/platform/preferences.h"
#include "app/services/pantry/pantrymatcher.h"
#include "app/utils/diagnostics.h"
#include "app/utils/json.h"

#include <QPointer>

#include <algorithm>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace bw {

using namespace pantry;

namespace {

// The store went while an operation waited; nothing is left to answer it.
class PantryClosed : public std::runtime_error
{
public:
    PantryClosed() : std::runtime_error("The pantry closed before the operation ran")
    {
    }
};

// Sorts a copy by QString's own comparison, which goes by code units and not by locale; the set
// keeps its insertion order.
QStringList sortedNames(const InsertionOrderedSet &names)
{
    QStringList sorted = names.names();
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

} // namespace

QStringList PantryService::defaultBasics()
{
    return { u"water"_s, u"salt"_s, u"black pepper"_s };
}

PantryService::PantryService(Preferences &preferences, Clock &clock, QObject *parent)
    : PantryService(
        preferences, clock, [](const QString &line) { return ingredientKeyFor(line); }, parent)
{
}

PantryService::PantryService(Preferences &preferences, Clock &clock, LineKeys lineKeys, QObject *parent)
    : QObject(parent), m_preferences(&preferences), m_clock(&clock), m_lineKeys(std::move(lineKeys))
{
    // These stand until load() decodes stored basics, which then replace them as a whole.
    for (const QString &basic : defaultBasics()) {
        m_contents.basics.insert(basic);
    }
}

// No preferences are given here, which load() answers with a logic_error. m_loaded then stays
// false, so each operation that awaits begin() fails the same way.
PantryService::PantryService(QObject *parent) : QObject(parent)
{
}

PantryService::~PantryService() = default;

int PantryService::revision() const
{
    return m_revision;
}

void PantryService::setLocalEditHook(std::function<void()> hook)
{
    m_localEditHook = std::move(hook);
}

// The turn is taken before m_loaded is tested, so two early calls can't both load. When load()
// throws, the Turn is released on the way out and the next operation tries to load again. The
// guard is made before the wait because the service may be destroyed meanwhile, and members must
// not be touched after that.
QCoro::Task<OperationQueue::Turn> PantryService::begin()
{
    const QPointer<PantryService> guard(this);
    OperationQueue::Turn turn = co_await m_queue.next();
    if (!guard) {
        throw PantryClosed();
    }
    if (!m_loaded) {
        co_await load();
    }
    co_return std::move(turn);
}

QCoro::Task<> PantryService::load()
{
    if (!m_preferences) {
        throw std::logic_error("This pantry stands in for the shopping-list generator and keeps nothing");
    }
    const Preferences &preferences = *m_preferences;
    const Contents before = m_contents;
    m_contents.items = decodePantryNames(preferences.string(itemsKey.toString())).value_or(InsertionOrderedSet());
    // Basics that can't be decoded leave the current ones in place, whereas items and details fall
    // back to empty.
    if (std::optional<InsertionOrderedSet> basics = decodePantryNames(preferences.string(basicsKey.toString()))) {
        m_contents.basics = std::move(*basics);
    }
    m_contents.details = decodePantryItemInfo(preferences.string(itemInfoKey.toString())).value_or(PantryItemInfo());

    // Items stored before there were details, or whose details could not be read, count as added now;
    // they are written back at once, as no local change.
    const qint64 now = m_clock->nowMillis();
    bool migrated = false;
    for (const QString &item : m_contents.items.names()) {
        if (!m_contents.details.contains(item)) {
            m_contents.details.insert(item, { now, false });
            migrated = true;
        }
    }
    if (migrated) {
        // Goes past save(), so neither the stored time nor the edit hook is touched. If the write
        // fails, the contents are restored and m_loaded stays false.
        co_await writeOrRestore(before, itemWrites());
    }
    m_loaded = true;
}

// Restoring the whole copy undoes only the caller's change, because the caller holds the Turn and
// no other queued operation can have edited m_contents during the write. The error is passed on
// after the restore.
QCoro::Task<> PantryService::writeOrRestore(Contents before, QList<PreferenceWrite> writes)
{
    const QPointer<PantryService> guard(this);
    try {
        co_await m_preferences->setValues(std::move(writes));
    } catch (...) {
        if (guard) {
            m_contents = std::move(before);
        }
        throw;
    }
    // The write succeeded but the service is gone: throwing keeps load() and save() from going on
    // to use its members.
    if (!guard) {
        throw PantryClosed();
    }
}

// Not a plain read: it first drops the details of names that are no longer items. Operations that
// remove items therefore edit only the item set, and this must run after their edit.
QList<PreferenceWrite> PantryService::itemWrites()
{
    m_contents.details.removeIf([this](const PantryItemInfo::Entry &entry) { return !m_contents.items.contains(entry.key); });
    return {
        { itemsKey.toString(), encodePantryNames(m_contents.items.names()) },
        { itemInfoKey.toString(), encodePantryItemInfo(m_contents.details) },
    };
}

QCoro::Task<> PantryService::save(Contents before, Saves saves, std::optional<qint64> stamp)
{
    const int savedValues = saves == Saves::Both ? 2 : 1;
    QList<PreferenceWrite> writes;
    if (saves != Saves::Basics) {
        writes = itemWrites();
    }
    if (saves != Saves::Items) {
        writes.append({ basicsKey.toString(), encodePantryNames(m_contents.basics.names()) });
    }
    // A given stamp is stored as it is; otherwise the time of this save is.
    writes.append({ updatedAtKey.toString(), stamp.value_or(m_clock->nowMillis()) });
    co_await writeOrRestore(std::move(before), std::move(writes));
    // Reached only after a successful write. The hook runs once for each value saved, so
    // Saves::Both calls it twice and Saves::Items once; the details don't count as a value of
    // their own.
    if (!stamp && m_localEditHook) {
        for (int call = 0; call < savedValues; ++call) {
            m_localEditHook();
        }
    }
}

QCoro::Task<QList<PantryEntry>> PantryService::getEntries()
{
    // Must stay a named local: its destructor lets the next operation in, so a discarded Turn
    // would end the exclusion at once.
    const OperationQueue::Turn turn = co_await begin();
    QList<PantryEntry> entries;
    entries.reserve(m_contents.items.size());
    const qint64 now = m_clock->nowMillis();
    for (const QString &name : sortedNames(m_contents.items)) {
        const PantryItemDetails *details = m_contents.details.find(name);
        entries.append({ .name = name, .added = QDateTime::fromMSecsSinceEpoch(details ? details->added : now), .frozen = details && details->frozen });
    }
    co_return entries;
}

QCoro::Task<QStringList> PantryService::getBasics()
{
    const OperationQueue::Turn turn = co_await begin();
    co_return sortedNames(m_contents.basics);
}

void PantryService::applyItems(const QStringList &names, qint64 now)
{
    for (const QString &given : names) {
        const QString name = normalizePantryName(given);
        if (name.isEmpty()) {
            continue;
        }
        m_contents.items.insert(name);
        const PantryItemDetails *held = m_contents.details.find(name);
        // Adding a held item again renews its time but keeps its frozen mark: { 100, true } added
        // at 500 becomes { 500, true }. The mark is read before insert() runs, as held may point
        // at the entry being replaced.
        m_contents.details.insert(name, { now, held && held->frozen });
    }
}

QCoro::Task<> PantryService::addItems(QStringList names)
{
    const OperationQueue::Turn turn = co_await begin();
    Contents before = m_contents;
    applyItems(names, m_clock->nowMillis());
    co_await save(std::move(before), Saves::Items);
}

QCoro::Task<> PantryService::addItem(QString name)
{
    // Passes on the task of addItems() without taking a Turn; holding one while awaiting that task
    // would leave both waiting forever.
    return addItems({ std::move(name) });
}

QCoro::Task<> PantryService::removeItems(QStringList names)
{
    const OperationQueue::Turn turn = co_await begin();
    Contents before = m_contents;
    QSet<QString> removed;
    for (const QString &name : std::as_const(names)) {
        removed.insert(normalizePantryName(name));
    }
    // The details of the removed items go in itemWrites(), during the save.
    m_contents.items.removeIf([&removed](const QString &item) { return removed.contains(item); });
    co_await save(std::move(before), Saves::Items);
}

QCoro::Task<> PantryService::removeItem(QString name)
{
    return removeItems({ std::move(name) });
}

QCoro::Task<> PantryService::keepItems(QStringList names)
{
    const OperationQueue::Turn turn = co_await begin();
    Contents before = m_contents;
    const qint64 now = m_clock->nowMillis();
    for (const QString &given : std::as_const(names)) {
        const QString name = normalizePantryName(given);
        // Only held items get a new time; unlike applyItems(), this never adds a name.
        if (!m_contents.items.contains(name)) {
            continue;
        }
        const PantryItemDetails *held = m_contents.details.find(name);
        m_contents.details.insert(name, { now, held && held->frozen });
    }
    co_await save(std::move(before), Saves::Items);
}

QCoro::Task<> PantryService::setFrozen(QString name, bool frozen)
{
    const OperationQueue::Turn turn = co_await begin();
    const QString item = normalizePantryName(name);
    // An unknown item ends the call without a write, a new stored time or a hook call.
    if (!m_contents.items.contains(item)) {
        co_return;
    }
    Contents before = m_contents;
    // Freezing and thawing both restart the item's added time.
    m_contents.details.insert(item, { m_clock->nowMillis(), frozen });
    co_await save(std::move(before), Saves::Items);
}

QCoro::Task<> PantryService::addBasics(QStringList names)
{
    const OperationQueue::Turn turn = co_await begin();
    Contents before = m_contents;
    bool wasItem = false;
    for (const QString &given : std::as_const(names)) {
        const QString name = normalizePantryName(given);
        if (name.isEmpty()) {
            continue;
        }
        m_contents.basics.insert(name);
        // remove() stands first so that it runs for every name. With the operands swapped, the
        // first item found would short-circuit the rest, and of "salt" and "rice", both held as
        // items, "rice" would stay one.
        wasItem = m_contents.items.remove(name) || wasItem;
    }
    co_await save(std::move(before), wasItem ? Saves::Both : Saves::Basics);
}

QCoro::Task<> PantryService::addBasic(QString name)
{
    return addBasics({ std::move(name) });
}

QCoro::Task<> PantryService::removeBasic(QString name)
{
    const OperationQueue::Turn turn = co_await begin();
    Contents before = m_contents;
    m_contents.basics.remove(normalizePantryName(name));
    co_await save(std::move(before), Saves::Basics);
}

// Both sides change under one copy and one save, so a failed write puts the name back among the
// basics. A name that was no basic is still added as an item.
QCoro::Task<> PantryService::moveBasicToPantry(QString name)
{
    const OperationQueue::Turn turn = co_await begin();
    Contents before = m_contents;
    m_contents.basics.remove(normalizePantryName(name));
    applyItems({ name }, m_clock->nowMillis());
    co_await save(std::move(before), Saves::Both);
}

QCoro::Task<> PantryService::clear()
{
    const OperationQueue::Turn turn = co_await begin();
    Contents before = m_contents;
    // The basics stay; the details are emptied by itemWrites().
    m_contents.items.clear();
    co_await save(std::move(before), Saves::Items);
}

QCoro::Task<QSet<QString>> PantryService::filterPantryMatches(QHash<QString, QString> lines)
{
    const OperationQueue::Turn turn = co_await begin();
    QSet<QString> covered;
    if (m_contents.items.isEmpty() && m_contents.basics.isEmpty()) {
        co_return covered;
    }
    // For this call only: the pantry may change before the next.
    PantryMatcher matcher(m_contents.basics.names(), m_contents.items.names());
    for (const auto &[id, line] : lines.asKeyValueRange()) {
        // Lines are keyed by the function given to the constructor, and the ids of those the
        // matcher has are returned.
        if (matcher.hasLine(m_lineKeys(line))) {
            covered.insert(id);
        }
    }
    co_return covered;
}

QCoro::Task<Json> PantryService::toDoc()
{
    const OperationQueue::Turn turn = co_await begin();
    PantryItemInfo items;
    const qint64 now = m_clock->nowMillis();
    for (const QString &name : m_contents.items.names()) {
        const PantryItemDetails *details = m_contents.details.find(name);
        items.insert(name, details ? *details : PantryItemDetails { now, false });
    }
    co_return pantryDocument(items, m_contents.basics.names());
}

// On false the callers return before any edit, so a rejected document changes nothing and sends no
// signal.
bool PantryService::acceptedDocument(const PantryDocumentReading &reading) const
{
    if (!reading.document) {
        diag(u"Pantry", u"Not applying the pantry document: " % reading.fault);
    }
    return reading.document.has_value();
}

QCoro::Task<> PantryService::replaceWithDoc(Json document, qint64 time)
{
    const OperationQueue::Turn turn = co_await begin();
    PantryDocumentReading reading = readPantryDocument(document, PantryDocumentCheck::Whole);
    if (!acceptedDocument(reading)) {
        co_return;
    }
    Contents before = m_contents;
    m_contents.items.clear();
    // The item names are taken from the details' keys, which keeps the two in step, and must be
    // copied before the details are moved out below.
    for (const PantryItemInfo::Entry &entry : reading.document->items.entries()) {
        m_contents.items.insert(entry.key);
    }
    m_contents.details = std::move(reading.document->items);
    m_contents.basics = std::move(reading.document->basics);
    const QPointer<PantryService> guard(this);
    co_await save(std::move(before), Saves::Both, time);
    if (guard) {
        // Raised before the signal goes out, so a receiver that calls revision() reads the new
        // number. A failed save throws and never gets here.
        Q_EMIT revisionChanged(++m_revision);
    }
}

QCoro::Task<> PantryService::mergeDoc(Json document)
{
    const OperationQueue::Turn turn = co_await begin();
    const PantryDocumentReading reading = readPantryDocument(document, PantryDocumentCheck::Lenient);
    if (!acceptedDocument(reading)) {
        co_return;
    }
    Contents before = m_contents;
    for (const PantryItemInfo::Entry &entry : reading.document->items.entries()) {
        // A name held as a basic here stays one, even when the document has it as an item.
        if (m_contents.basics.contains(entry.key)) {
            continue;
        }
        const PantryItemDetails *held = m_contents.items.contains(entry.key) ? m_contents.details.find(entry.key) : nullptr;
        // The later added time wins and a tie keeps the held details: against a held 200, an entry
        // of 200 is skipped, while one of 201 replaces both time and frozen mark.
        if (held && entry.value.added <= held->added) {
            continue;
        }
        m_contents.items.insert(entry.key);
        m_contents.details.insert(entry.key, entry.value);
    }
    for (const QString &basic : reading.document->basics.names()) {
        m_contents.basics.insert(basic);
    }
    // Runs after the basics are joined, so an item that the document names as a basic, even one
    // inserted just above, ends up only among the basics.
    m_contents.items.removeIf([this](const QString &item) { return m_contents.basics.contains(item); });
    const QPointer<PantryService> guard(this);
    // Saved without a stamp, so unlike replaceWithDoc() a merge takes the current time and calls
    // the hook.
    co_await save(std::move(before), Saves::Both);
    if (guard) {
        Q_EMIT revisionChanged(++m_revision);
    }
}

QCoro::Task<qint64> PantryService::updatedAt()
{
    const OperationQueue::Turn turn = co_await begin();
    // Waiting for the turn means that saves queued earlier have ended before the time is read;
    // zero stands for no stored time.
    co_return m_preferences->integer(updatedAtKey.toString()).value_or(0);
}

} // namespace bw
