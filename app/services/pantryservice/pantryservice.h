#pragma once

#include "app/services/pantry/ingredientkey.h"
#include "app/services/pantry/pantrydocument.h"
#include "app/services/pantry/pantryentry.h"
#include "app/services/pantryservice/operationqueue.h"
#include "app/utils/jsonfwd.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <optional>

namespace bw {

class Clock;
class Preferences;
struct PreferenceWrite;

// The one store of the user's pantry: the foods on hand (items), each with the time it was added and a
// frozen flag, and the basics that never count as missing. The composition root makes the one instance
// of the program before anything asks it; the pantry's state (PantryNotifier), sync, backup and device
// transfer go through it, and the shopping-list generator asks it which lines it covers.
//
// It keeps the pantry in memory and in four preference keys, read once, at the first operation:
// "pantry_items" and "pantry_basics" (compact JSON lists of names sorted in UTF-16 code-unit order),
// "pantry_item_info" (a compact JSON object of name to {"a": added ms, "f": 1 when frozen}, in the order
// the names came) and "pantry_updated_at" (the ms of the last local change or of the last document
// replaced). Names are normalised as pantry::normalizePantryName says; an empty one is never kept.
//
// Every operation is a task on the UI thread, and they run one after another in the order they were
// asked. An operation that changes the pantry writes all it changes as one batch of the preferences and
// ends once the batch is saved: only then is it stamped and the local-edit hook called. When the batch
// fails, the pantry in memory goes back to what it was before the operation and the task fails with
// the preferences' PreferencesWriteFailed; nothing is stamped and no hook is called.
class PantryService : public QObject
{
    Q_OBJECT
    // Raised by 1 whenever a document replaced or merged the pantry: the changes that do not come from
    // the pantry's own screens, which its state reads again after.
    Q_PROPERTY(int revision READ revision NOTIFY revisionChanged)

public:
    static constexpr QStringView itemsKey = u"pantry_items";
    static constexpr QStringView itemInfoKey = u"pantry_item_info";
    static constexpr QStringView basicsKey = u"pantry_basics";
    static constexpr QStringView updatedAtKey = u"pantry_updated_at";

    // The basics before any are stored.
    [[nodiscard]] static QStringList defaultBasics();

    // The key of an ingredient line: pantry::ingredientKeyFor without notes; a test may count the calls.
    using LineKeys = std::function<pantry::IngredientKey(const QString &line)>;

    // The preferences and the clock must outlive the store.
    PantryService(Preferences &preferences, Clock &clock, QObject *parent = nullptr);
    PantryService(Preferences &preferences, Clock &clock, LineKeys lineKeys, QObject *parent = nullptr);
    ~PantryService() override;

    [[nodiscard]] int revision() const;

    // Called after each save of a local change: once for the items, once more when the basics are saved
    // too; not for a document replaced, nor for the rewrite of an older version's stored values. The
    // sync engine sets it; unset until then.
    void setLocalEditHook(std::function<void()> hook);

    // One entry per item, sorted by name; added is a local date-time.
    [[nodiscard]] QCoro::Task<QList<pantry::PantryEntry>> getEntries();
    // The basics, sorted.
    [[nodiscard]] QCoro::Task<QStringList> getBasics();

    // Adds each name, or adds it again: its added time becomes now and a frozen item stays frozen. A name
    // that is a basic stays one too. Saves even an empty list.
    [[nodiscard]] QCoro::Task<> addItems(QStringList names);
    [[nodiscard]] QCoro::Task<> addItem(QString name);
    // Names that are no items are passed over; saves all the same.
    [[nodiscard]] QCoro::Task<> removeItems(QStringList names);
    [[nodiscard]] QCoro::Task<> removeItem(QString name);
    // The user still has them: their added time becomes now, their frozen flag stays.
    [[nodiscard]] QCoro::Task<> keepItems(QStringList names);
    // An item's frozen flag, with its added time made now. For a name that is no item, nothing at all.
    [[nodiscard]] QCoro::Task<> setFrozen(QString name, bool frozen);
    // Each name becomes a basic and is no item any more.
    [[nodiscard]] QCoro::Task<> addBasics(QStringList names);
    [[nodiscard]] QCoro::Task<> addBasic(QString name);
    [[nodiscard]] QCoro::Task<> removeBasic(QString name);
    // The basic becomes an item added now.
    [[nodiscard]] QCoro::Task<> moveBasicToPantry(QString name);
    // Removes every item; the basics stay.
    [[nodiscard]] QCoro::Task<> clear();

    // Takes line id to ingredient line; gives the ids of the lines whose every food, in at least one of
    // their alternatives, is among the items or the basics. Empty, without reading a line, when there
    // are neither.
    [[nodiscard]] virtual QCoro::Task<QSet<QString>> filterPantryMatches(QHash<QString, QString> lines);

    // The pantry document of the current pantry (see pantry::pantryDocument).
    [[nodiscard]] QCoro::Task<Json> toDoc();
    // Makes the pantry exactly the document's, stamped with time (the server's) and without calling the
    // hook, then raises the revision. A document that is no object, lacks "items" or "basics" or holds
    // either of another kind, or holds more than pantry::maxPantryDocumentEntries of either, changes
    // nothing: one "[Pantry] " diagnostic line names the fault.
    [[nodiscard]] QCoro::Task<> replaceWithDoc(Json document, qint64 time);
    // Adds the document's items and basics to the pantry, never removing one: a document item with a
    // strictly later added time than the item held replaces its details, one that is a basic here is
    // passed over, and a basic of the document that is an item here is an item no more. Saved as a
    // local change (the hook is called twice); then the revision is raised. Malformed parts of the
    // document are passed over; one that is no object or too large changes nothing, with a diagnostic.
    [[nodiscard]] QCoro::Task<> mergeDoc(Json document);
    // The stored "pantry_updated_at", 0 when there is none.
    [[nodiscard]] QCoro::Task<qint64> updatedAt();

Q_SIGNALS:
    void revisionChanged(int revision);

protected:
    // A test's stand-in that answers the generator itself, with no store behind it: every other
    // operation fails.
    explicit PantryService(QObject *parent = nullptr);

private:
    struct Contents
    {
        pantry::InsertionOrderedSet items;
        pantry::PantryItemInfo details;
        pantry::InsertionOrderedSet basics;
    };
    // Which of the pantry's stored values an operation saves.
    enum class Saves { Items, Basics, Both };

    // Waits for the operations asked before, then loads the pantry if it is not loaded yet.
    [[nodiscard]] QCoro::Task<OperationQueue::Turn> begin();
    [[nodiscard]] QCoro::Task<> load();
    // Saves what the operation changed since before as one batch: stamped with the given time, or as a
    // local change with now and a hook call per saved value. Puts before back when the batch fails.
    [[nodiscard]] QCoro::Task<> save(Contents before, Saves saves, std::optional<qint64> stamp = std::nullopt);
    // Writes the batch; when it fails, puts before back and fails the same way.
    [[nodiscard]] QCoro::Task<> writeOrRestore(Contents before, QList<PreferenceWrite> writes);
    // The items and their details as stored, the details of names that are no items dropped first.
    [[nodiscard]] QList<PreferenceWrite> itemWrites();
    // Adds or adds again each name, added at now.
    void applyItems(const QStringList &names, qint64 now);
    [[nodiscard]] bool acceptedDocument(const pantry::PantryDocumentReading &reading) const;

    Preferences *m_preferences = nullptr;
    Clock *m_clock = nullptr;
    LineKeys m_lineKeys;
    OperationQueue m_queue;
    bool m_loaded = false;
    Contents m_contents;
    int m_revision = 0;
    std::function<void()> m_localEditHook;
};

} // namespace bw
