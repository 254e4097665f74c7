/*
 * Lists the built-in categories or courses followed by the cookbook's custom ones, and lets only
 * the custom ones be changed. The kind picks the texts, the built-in data and the table calls
 * throughout. Nothing watches the tables: runLoad() rereads them when the services or the kind
 * change and after each successful write(). Restoring the defaults takes two steps: askRestore()
 * collects the ids and asks, then restore() deletes exactly those or cancelRestore() forgets them.
 */
#include "app/ui/screens/settings/taxonomy/taxonomymanagemodel.h"

#include "app/data/categorydata.h"
#include "app/database/appdatabase.h"
#include "app/database/daos/customtaxonomydao.h"
#include "app/database/executor.h"
#include "app/database/rowids.h"
#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/providers/observablestate.h"
#include "app/ui/screens/settings/taxonomy/taxonomyservices.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/utils/diagnostics.h"

#include <QStringBuilder>

#include <algorithm>
#include <exception>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

QString entryKey(const TaxonomyEntry &entry)
{
    return entry.id;
}

// Category and course rows are separate types with the same accessors, so one template serves
// both. The false marks an entry as custom, which is what lets edit() and remove() accept it.
template<typename Row>
QList<TaxonomyEntry> customEntries(const QList<Row> &rows)
{
    QList<TaxonomyEntry> entries;
    entries.reserve(rows.size());
    for (const Row &row : rows) {
        entries.append({ row.id(), row.name(), row.emoji(), false });
    }
    return entries;
}

} // namespace

TaxonomyManageModel::TaxonomyManageModel(QObject *parent) : CountedListModel(parent)
{
}

TaxonomyManageModel::~TaxonomyManageModel() = default;

TaxonomyServices *TaxonomyManageModel::services() const
{
    return m_services;
}

void TaxonomyManageModel::setServices(TaxonomyServices *services)
{
    if (services == m_services) {
        return;
    }
    // The old catalogue must stop calling languageReplaced() before the new one is connected. On
    // the first call the connection is still empty, and disconnecting it does nothing.
    disconnect(m_languageConnection);
    m_services = services;
    if (m_services) {
        m_languageConnection = connect(&m_services->dependencies().catalogue, &Catalogue::languageChanged, this, &TaxonomyManageModel::languageReplaced);
    }
    Q_EMIT servicesChanged();
    // Each text is "" without services, so the texts change along with them. reload() does nothing
    // for null, which leaves the rows as they were.
    Q_EMIT textsChanged();
    reload();
}

TaxonomyManageModel::Kind TaxonomyManageModel::kind() const
{
    return m_kind;
}

void TaxonomyManageModel::setKind(Kind kind)
{
    if (kind == m_kind) {
        return;
    }
    m_kind = kind;
    Q_EMIT kindChanged();
    // Titles, labels and hints depend on the kind, so they are announced at once; the entries
    // follow when the read started by reload() ends.
    Q_EMIT textsChanged();
    reload();
}

bool TaxonomyManageModel::loading() const
{
    return m_loading;
}

// Null without services, which each caller has to check. Fetched anew for each use rather than
// kept, so a change of language is picked up.
const AppLocalizations *TaxonomyManageModel::texts() const
{
    return m_services ? &m_services->dependencies().catalogue.texts() : nullptr;
}

QString TaxonomyManageModel::title() const
{
    const AppLocalizations *l10n = texts();
    // Read the chain from the left: "" without services, otherwise the text of the current kind.
    // The getters below follow the same pattern.
    return !l10n ? QString() : m_kind == Kind::Categories ? l10n->settingsManageCategories() : l10n->settingsManageCourses();
}

QString TaxonomyManageModel::addTooltip() const
{
    const AppLocalizations *l10n = texts();
    // Categories use the general wording of the add action here and their own in addLabel();
    // courses use the same text in both.
    return !l10n ? QString() : m_kind == Kind::Categories ? l10n->actionAdd() : l10n->taxonomyAddCourse();
}

QString TaxonomyManageModel::addLabel() const
{
    const AppLocalizations *l10n = texts();
    return !l10n ? QString() : m_kind == Kind::Categories ? l10n->taxonomyAddCategory() : l10n->taxonomyAddCourse();
}

QString TaxonomyManageModel::editTitle() const
{
    const AppLocalizations *l10n = texts();
    return !l10n ? QString() : m_kind == Kind::Categories ? l10n->taxonomyEditCategory() : l10n->taxonomyEditCourse();
}

QString TaxonomyManageModel::nameLabel() const
{
    const AppLocalizations *l10n = texts();
    return !l10n ? QString() : m_kind == Kind::Categories ? l10n->taxonomyCategoryName() : l10n->taxonomyCourseName();
}

QString TaxonomyManageModel::nameHint() const
{
    const AppLocalizations *l10n = texts();
    return !l10n ? QString() : m_kind == Kind::Categories ? l10n->taxonomyCategoryNameHint() : l10n->taxonomyCourseNameHint();
}

QString TaxonomyManageModel::deleteTitle() const
{
    const AppLocalizations *l10n = texts();
    return !l10n ? QString() : m_kind == Kind::Categories ? l10n->taxonomyDeleteCategory() : l10n->taxonomyDeleteCourse();
}

// Used by add() and edit() when the emoji is left blank, so neither writes an entry without one.
// Works without services, as it needs no texts.
QString TaxonomyManageModel::defaultEmoji() const
{
    // A folder; a plate with knife and fork drawn as an emoji.
    return m_kind == Kind::Categories ? u"\U0001F4C1"_s : u"\U0001F37D\uFE0F"_s;
}

int TaxonomyManageModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant TaxonomyManageModel::data(const QModelIndex &index, int role) const
{
    const TaxonomyEntry *row = rowAt(m_rows, index);
    if (!row) {
        return {};
    }
    const AppLocalizations *l10n = texts();
    switch (role) {
    case IdRole:
        return row->id;
    case TitleRole:
        // Built-in names are translated as they are read, not when the rows are built, so a new
        // language needs no reload. Custom names are shown as the user typed them, and so are
        // built-in ones while there are no services.
        if (row->builtIn && l10n) {
            const TaxonomyTranslator translator(*l10n);
            return m_kind == Kind::Categories ? translator.translateCategory(row->name) : translator.translateCourse(row->name);
        }
        return row->name;
    case EmojiRole:
        return row->emoji;
    case BuiltInRole:
        return row->builtIn;
    case SubtitleRole:
        return !l10n ? QString() : row->builtIn ? l10n->taxonomyBuiltIn() : l10n->taxonomyCustom();
    default:
        return {};
    }
}

QHash<int, QByteArray> TaxonomyManageModel::roleNames() const
{
    return {
        { IdRole, "entryId" },
        { TitleRole, "title" },
        { EmojiRole, "emoji" },
        { BuiltInRole, "builtIn" },
        { SubtitleRole, "subtitle" },
    };
}

// Built from the data compiled into the program, with no database read. The true keeps these
// entries from being edited or deleted.
QList<TaxonomyEntry> TaxonomyManageModel::builtIns() const
{
    QList<TaxonomyEntry> entries;
    if (m_kind == Kind::Categories) {
        for (const BuiltInCategory &category : CategoryData::categories()) {
            entries.append({ category.id.toString(), category.name.toString(), category.emoji.toString(), true });
        }
    } else {
        for (const Course &course : CourseData::courses()) {
            entries.append({ course.id.toString(), course.name.toString(), course.emoji.toString(), true });
        }
    }
    return entries;
}

// The first match wins, and the built-in entries come first. The pointer leads into m_rows and is
// good only until the next show(), so callers use it before they start a coroutine.
const TaxonomyEntry *TaxonomyManageModel::find(const QString &entryId) const
{
    const auto found = std::find_if(m_rows.cbegin(), m_rows.cend(), [&entryId](const TaxonomyEntry &row) { return row.id == entryId; });
    return found == m_rows.cend() ? nullptr : &*found;
}

void TaxonomyManageModel::show(const QList<TaxonomyEntry> &entries)
{
    publishCounted(m_rows, entries, entryKey);
}

void TaxonomyManageModel::languageReplaced()
{
    Q_EMIT textsChanged();
    // An empty list has no last row to name: the range would end at -1. With three rows it runs
    // from 0 to 2, and only the two roles that contain translated text are refreshed.
    if (!m_rows.isEmpty()) {
        Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1), { TitleRole, SubtitleRole });
    }
}

// Counts reads as well as writes, unlike a count of writes alone: a successful write() is counted
// off and the read that follows it is counted anew.
void TaxonomyManageModel::jobStarted()
{
    ++m_running;
}

void TaxonomyManageModel::jobEnded()
{
    --m_running;
}

int TaxonomyManageModel::running() const
{
    return m_running;
}

void TaxonomyManageModel::reload()
{
    if (m_services) {
        runLoad();
    }
}

QCoro::Task<> TaxonomyManageModel::runLoad()
{
    QPointer<TaxonomyManageModel> guard(this);
    // Numbers the reads so that only the latest may publish. If read 1 for categories is still
    // running when a change of kind starts read 2, read 1 comes back, finds 1 is not 2 and is
    // dropped.
    const int read = ++m_reads;
    // The kind and the cookbook are copied before the wait, so the job works on fixed values and
    // touches no member of the model.
    const Kind kind = m_kind;
    const QString cookbookId = m_services->cookbookId();
    jobStarted();
    QList<TaxonomyEntry> custom;
    std::exception_ptr failure;
    try {
        QCoro::Task<QList<TaxonomyEntry>> job = m_services->dependencies().database().run([kind, cookbookId](Executor &executor) {
            CustomTaxonomyDao dao(executor);
            return kind == Kind::Categories ? customEntries(dao.getCustomCategories(cookbookId)) : customEntries(dao.getCustomCourses(cookbookId));
        });
        custom = co_await std::move(job);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!guard) {
        co_return;
    }
    // Counted off before the check for a newer read, or a dropped read would stay in the count for
    // good.
    jobEnded();
    // A dropped read leaves the loading flag to the newer one. The kind is compared too, because
    // setKind() starts no read, and so gives no new number, while there are no services.
    if (read != m_reads || kind != m_kind) {
        co_return;
    }
    // A failed read keeps the rows shown so far. Loading ends all the same, so the view does not
    // wait for rows that are not coming.
    if (failure) {
        diag(u"Taxonomy", u"Reading the custom entries failed: " % failureMessage(failure));
    } else {
        show(builtIns() + custom);
    }
    if (m_loading) {
        m_loading = false;
        Q_EMIT loadingChanged();
    }
}

// Runs the job in one transaction, then rereads the list. False means that it failed or that the
// model is gone; in both cases the callers announce nothing.
QCoro::Task<bool> TaxonomyManageModel::write(QString what, std::function<void(Executor &)> job)
{
    QPointer<TaxonomyManageModel> guard(this);
    jobStarted();
    std::exception_ptr failure;
    try {
        QCoro::Task<> written = m_services->dependencies().database().run([job](Executor &executor) { job(executor); }, JobOptions { .transaction = true });
        co_await std::move(written);
    } catch (...) {
        // Kept for the log below: the public methods drop their tasks, so an exception passed on
        // would reach nobody.
        failure = std::current_exception();
    }
    if (!guard) {
        co_return false;
    }
    jobEnded();
    if (failure) {
        diag(u"Taxonomy", what % u" failed: " % failureMessage(failure));
        co_return false;
    }
    QCoro::Task<> load = runLoad();
    // Waiting for the read means that added(), edited() and removed() normally come when the new
    // rows are already in place. A failure of this read does not turn the result to false, since
    // the write itself was committed.
    co_await std::move(load);
    // The model may have been destroyed during the read, so the guard is asked once more.
    co_return bool(guard);
}

// True means accepted, not yet written. " Soup " is stored as "Soup", an emoji of spaces becomes
// the default one, and a name of spaces is refused.
bool TaxonomyManageModel::add(const QString &name, const QString &emoji)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty() || !m_services) {
        return false;
    }
    const QString trimmedEmoji = emoji.trimmed();
    runAdd(trimmed, trimmedEmoji.isEmpty() ? defaultEmoji() : trimmedEmoji);
    return true;
}

QCoro::Task<> TaxonomyManageModel::runAdd(QString name, QString emoji)
{
    QPointer<TaxonomyManageModel> guard(this);
    // Fixed before the first wait: the user may switch the kind while the job runs, and the id
    // prefix and the table must still belong together.
    const bool categories = m_kind == Kind::Categories;
    const QString id = newTimeId(categories ? u"custom_category_" : u"course_", m_services->dependencies().clock);
    const QString cookbookId = m_services->cookbookId();
    QCoro::Task<bool> written = write(u"Adding a custom entry"_s, [categories, id, cookbookId, name, emoji](Executor &executor) {
        CustomTaxonomyDao dao(executor);
        if (categories) {
            dao.insertCustomCategory({ .id = id, .cookbookId = cookbookId, .name = name, .emoji = emoji });
        } else {
            dao.insertCustomCourse({ .id = id, .cookbookId = cookbookId, .name = name, .emoji = emoji });
        }
    });
    const bool done = co_await std::move(written);
    if (guard && done) {
        Q_EMIT added(id);
    }
}

// Refuses a blank name, an unknown id and a built-in entry, which has no row in the custom tables
// to update. As in add(), true only means that the write was started.
bool TaxonomyManageModel::edit(const QString &entryId, const QString &name, const QString &emoji)
{
    const QString trimmed = name.trimmed();
    const TaxonomyEntry *row = find(entryId);
    if (trimmed.isEmpty() || !row || row->builtIn || !m_services) {
        return false;
    }
    const QString trimmedEmoji = emoji.trimmed();
    runEdit(entryId, trimmed, trimmedEmoji.isEmpty() ? defaultEmoji() : trimmedEmoji);
    return true;
}

QCoro::Task<> TaxonomyManageModel::runEdit(QString entryId, QString name, QString emoji)
{
    QPointer<TaxonomyManageModel> guard(this);
    const bool categories = m_kind == Kind::Categories;
    QCoro::Task<bool> written = write(u"Editing a custom entry"_s, [categories, entryId, name, emoji](Executor &executor) {
        CustomTaxonomyDao dao(executor);
        if (categories) {
            // Only the name and the emoji are handed over; the id and the cookbook are not part of
            // an edit.
            dao.updateCustomCategory(entryId, { .name = name, .emoji = emoji });
        } else {
            dao.updateCustomCourse(entryId, { .name = name, .emoji = emoji });
        }
    });
    const bool done = co_await std::move(written);
    if (guard && done) {
        Q_EMIT edited(entryId);
    }
}

// Unknown and built-in entries are passed over silently; for those removed() never comes.
void TaxonomyManageModel::remove(const QString &entryId)
{
    const TaxonomyEntry *row = find(entryId);
    if (!row || row->builtIn || !m_services) {
        return;
    }
    runRemove(entryId);
}

QCoro::Task<> TaxonomyManageModel::runRemove(QString entryId)
{
    QPointer<TaxonomyManageModel> guard(this);
    const bool categories = m_kind == Kind::Categories;
    QCoro::Task<bool> written = write(u"Deleting a custom entry"_s, [categories, entryId](Executor &executor) {
        CustomTaxonomyDao dao(executor);
        if (categories) {
            dao.deleteCustomCategory(entryId);
        } else {
            dao.deleteCustomCourse(entryId);
        }
    });
    const bool done = co_await std::move(written);
    if (guard && done) {
        Q_EMIT removed(entryId);
    }
}

void TaxonomyManageModel::askRestore()
{
    if (m_services) {
        runAskRestore();
    }
}

// First step of the restore: it deletes nothing, but finds out what would go and asks about it.
// The ids are read from the table rather than taken from the rows, which may be older.
QCoro::Task<> TaxonomyManageModel::runAskRestore()
{
    QPointer<TaxonomyManageModel> guard(this);
    const Kind kind = m_kind;
    const QString cookbookId = m_services->cookbookId();
    jobStarted();
    QStringList ids;
    std::exception_ptr failure;
    try {
        QCoro::Task<QStringList> job = m_services->dependencies().database().run([kind, cookbookId](Executor &executor) {
            CustomTaxonomyDao dao(executor);
            QStringList found;
            for (const TaxonomyEntry &entry :
                kind == Kind::Categories ? customEntries(dao.getCustomCategories(cookbookId)) : customEntries(dao.getCustomCourses(cookbookId))) {
                found.append(entry.id);
            }
            return found;
        });
        ids = co_await std::move(job);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!guard) {
        co_return;
    }
    jobEnded();
    if (failure) {
        diag(u"Taxonomy", u"Reading the custom entries failed: " % failureMessage(failure));
        co_return;
    }
    // The list was switched during the read, so the question would be about entries no longer on
    // screen; it is dropped.
    if (kind != m_kind) {
        co_return;
    }
    if (ids.isEmpty()) {
        // Nothing of the user's goes, so there is nothing to ask.
        m_pendingRestore.clear();
        showRestoredBanner();
        Q_EMIT restored();
        co_return;
    }
    // Remembered so that restore() deletes just the entries counted in the question. With three
    // custom categories the message says 3, and a fourth added before the answer survives.
    m_pendingRestore = ids;
    const AppLocalizations &l10n = m_services->dependencies().catalogue.texts();
    const int count = int(ids.size());
    Q_EMIT restoreQuestion(l10n.taxonomyRestoreDefaultsQuestion(),
        kind == Kind::Categories ? l10n.taxonomyRestoreCategoriesMessage(count) : l10n.taxonomyRestoreCoursesMessage(count));
}

void TaxonomyManageModel::restore()
{
    if (!m_services || m_pendingRestore.isEmpty()) {
        return;
    }
    // The ids are taken out before the write starts, so a second call finds none and returns at
    // the check above.
    runRestore(std::exchange(m_pendingRestore, {}));
}

void TaxonomyManageModel::cancelRestore()
{
    m_pendingRestore.clear();
}

QCoro::Task<> TaxonomyManageModel::runRestore(QStringList entryIds)
{
    QPointer<TaxonomyManageModel> guard(this);
    const bool categories = m_kind == Kind::Categories;
    // One transaction: a failure halfway removes nothing rather than some of what was announced.
    QCoro::Task<bool> written = write(u"Restoring the defaults"_s, [categories, entryIds](Executor &executor) {
        CustomTaxonomyDao dao(executor);
        for (const QString &id : entryIds) {
            if (categories) {
                dao.deleteCustomCategory(id);
            } else {
                dao.deleteCustomCourse(id);
            }
        }
    });
    const bool done = co_await std::move(written);
    // After a failed write neither the banner nor restored() appears, and the ids are no longer
    // pending: the user has to ask again.
    if (guard && done) {
        showRestoredBanner();
        Q_EMIT restored();
    }
}

// Shared by both ways a restore can succeed: with nothing to delete, and after the deletion. Needs
// the services to be set.
void TaxonomyManageModel::showRestoredBanner()
{
    m_services->dependencies().snackbar.info(m_services->dependencies().catalogue.texts().taxonomyDefaultsRestored());
}

// The name as the row holds it, so a built-in one comes untranslated, unlike its TitleRole. An
// unknown id gives "".
QString TaxonomyManageModel::nameOf(const QString &entryId) const
{
    const TaxonomyEntry *row = find(entryId);
    return row ? row->name : QString();
}

QString TaxonomyManageModel::emojiOf(const QString &entryId) const
{
    const TaxonomyEntry *row = find(entryId);
    return row ? row->emoji : QString();
}

// The wording follows the current kind and language. An id not in the list still gives a question,
// with an empty name in it.
QString TaxonomyManageModel::deleteQuestion(const QString &entryId) const
{
    const AppLocalizations *l10n = texts();
    if (!l10n) {
        return {};
    }
    const QString name = nameOf(entryId);
    return m_kind == Kind::Categories ? l10n->taxonomyDeleteCategoryMessage(name) : l10n->taxonomyDeleteCourseMessage(name);
}

} // namespace bw

#include "moc_taxonomymanagemodel.cpp"
