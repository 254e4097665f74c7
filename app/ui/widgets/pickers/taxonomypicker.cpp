/*
 * Resolves course and category ids to names and emoji for a field, and lists, filters, selects and
 * creates such entries for a sheet. TaxonomyField looks its ids up again whenever its database,
 * kind or value changes. TaxonomySheetModel joins the built-in entries with a cookbook's custom
 * ones in load(), which its setters do not call, and then searches in memory. Both number their
 * lookups, so that a late answer cannot replace a newer one. Adding an entry writes it through the
 * database, and a new category is also selected and followed by a reload.
 */
#include "app/ui/widgets/pickers/taxonomypicker.h"

#include "app/data/categorydata.h"
#include "app/database/appdatabase.h"
#include "app/database/daos/customtaxonomydao.h"
#include "app/database/rowids.h"
#include "app/providers/daoentry.h"
#include "app/ui/widgets/pickers/suggestedemoji.h"
#include "app/utils/diagnostics.h"

#include <QSet>

#include <algorithm>
#include <optional>

#include <QCoro/QCoroTask>

#include <exception>
#include <utility>

using namespace Qt::StringLiterals;

namespace bw::pickers {

namespace {

// Shown for an id that resolves to nothing; the category one also labels a chip whose id is not in
// the loaded list.
const QString courseFallbackEmoji = u"\U0001F37D\uFE0F"_s;
const QString categoryFallbackEmoji = u"\U0001F3F7\uFE0F"_s;

// One template serves custom courses and custom categories, as both rows offer id(), name() and
// emoji(). The final true marks the entry as custom.
template<typename Row>
TaxonomyItem customItem(const Row &row)
{
    return { row.id(), row.name(), row.emoji(), true };
}

// One id as the field shows it; runs on the database worker. A failing lookup is a fallback, as an id
// that names nothing is.
std::optional<TaxonomyItem> builtInItem(TaxonomyKind kind, const QString &id)
{
    // Looks only at the built-in tables, so resolve() can also use it when there is no database.
    if (kind == TaxonomyKind::Course) {
        if (const std::optional<Course> course = CourseData::getById(id)) {
            return TaxonomyItem { course->id.toString(), course->name.toString(), course->emoji.toString(), false };
        }
    } else if (const std::optional<BuiltInCategory> category = CategoryData::getById(id)) {
        return TaxonomyItem { category->id.toString(), category->name.toString(), category->emoji.toString(), false };
    }
    return std::nullopt;
}

// Built-in entries win: an id found there is answered without a query, even if a custom row has
// the same id.
TaxonomyItem resolveOne(CustomTaxonomyDao &dao, TaxonomyKind kind, const QString &id)
{
    if (std::optional<TaxonomyItem> builtIn = builtInItem(kind, id)) {
        return *builtIn;
    }
    // Caught for each id separately, so one failing lookup does not cost the others their names. A
    // missing row falls through to the same fallback.
    try {
        if (kind == TaxonomyKind::Course) {
            if (const std::optional<CustomCourse> row = dao.getCustomCourseById(id)) {
                return customItem(*row);
            }
        } else if (const std::optional<CustomCategory> row = dao.getCustomCategoryById(id)) {
            return customItem(*row);
        }
    } catch (const std::exception &) {
    }
    return fallbackItem(kind, id);
}

} // namespace

QList<TaxonomyItem> builtInItems(TaxonomyKind kind)
{
    QList<TaxonomyItem> items;
    if (kind == TaxonomyKind::Course) {
        for (const Course &course : CourseData::courses()) {
            items.append({ course.id.toString(), course.name.toString(), course.emoji.toString(), false });
        }
    } else {
        for (const BuiltInCategory &category : CategoryData::categories()) {
            items.append({ category.id.toString(), category.name.toString(), category.emoji.toString(), false });
        }
    }
    return items;
}

// "a,,b," gives a and b. The pieces are not trimmed, so a blank next to a comma stays part of the
// id.
QStringList splitCategoryIds(const QString &text)
{
    return text.split(u',', Qt::SkipEmptyParts);
}

QList<TaxonomyItem> filterItems(const QList<TaxonomyItem> &items, const QString &search)
{
    // Trimmed, unlike the tag search: " sou " finds "Soup", and a search of blanks returns the
    // whole list.
    const QString query = search.toLower().trimmed();
    if (query.isEmpty()) {
        return items;
    }
    QList<TaxonomyItem> shown;
    for (const TaxonomyItem &item : items) {
        if (item.name.toLower().contains(query)) {
            shown.append(item);
        }
    }
    return shown;
}

// Expects the unfiltered list. Only an equal name blocks the offer: with "Soup" present, "sou" is
// offered and "SOUP" is not.
bool offersCreate(const QList<TaxonomyItem> &items, const QString &search)
{
    const QString name = search.trimmed();
    if (name.isEmpty()) {
        return false;
    }
    return std::none_of(items.begin(), items.end(), [&name](const TaxonomyItem &item) { return item.name.compare(name, Qt::CaseInsensitive) == 0; });
}

// The id doubles as the name, so an entry that cannot be found remains visible and keeps its id.
TaxonomyItem fallbackItem(TaxonomyKind kind, const QString &id)
{
    return { id, id, kind == TaxonomyKind::Course ? courseFallbackEmoji : categoryFallbackEmoji, true };
}

QString customIdPrefix(TaxonomyKind kind)
{
    return kind == TaxonomyKind::Course ? u"custom_course_"_s : u"custom_category_"_s;
}

// A course at 1000 ms gets "custom_course_1000".
QString newCustomId(TaxonomyKind kind, qint64 msSinceEpoch)
{
    return customIdPrefix(kind) + QString::number(msSinceEpoch);
}

// Field and sheet both build their rows here, so views can rely on one set of keys.
QVariantMap itemMap(const TaxonomyItem &item)
{
    return { { u"id"_s, item.id }, { u"name"_s, item.name }, { u"emoji"_s, item.emoji }, { u"isCustom"_s, item.isCustom } };
}

TaxonomyField::TaxonomyField(QObject *parent) : QObject(parent)
{
}

AppDatabase *TaxonomyField::database() const
{
    return m_database;
}

void TaxonomyField::setDatabase(AppDatabase *database)
{
    if (database != m_database) {
        m_database = database;
        Q_EMIT databaseChanged();
        // Also runs for a null database, which leaves the built-in entries and fallbacks.
        resolve();
    }
}

TaxonomyKind TaxonomyField::kind() const
{
    return m_kind;
}

void TaxonomyField::setKind(TaxonomyKind kind)
{
    if (kind != m_kind) {
        m_kind = kind;
        Q_EMIT kindChanged();
        resolve();
    }
}

QString TaxonomyField::value() const
{
    return m_value;
}

void TaxonomyField::setValue(const QString &value)
{
    if (value != m_value) {
        m_value = value;
        Q_EMIT valueChanged();
        resolve();
    }
}

const QList<TaxonomyItem> &TaxonomyField::items() const
{
    return m_items;
}

QVariantList TaxonomyField::itemRows() const
{
    QVariantList rows;
    for (const TaxonomyItem &item : m_items) {
        rows.append(itemMap(item));
    }
    return rows;
}

// A course value is one id taken whole, even with a comma in it; just categories are split.
QStringList TaxonomyField::ids() const
{
    if (m_kind == TaxonomyKind::Course) {
        return m_value.isEmpty() ? QStringList() : QStringList { m_value };
    }
    return splitCategoryIds(m_value);
}

void TaxonomyField::resolve()
{
    // Counted up before either path is chosen, so an immediate answer also outdates a lookup still
    // under way.
    const quint64 run = ++m_run;
    const QStringList wanted = ids();
    // With no ids or no database there is nothing to wait for, so the answer is set at once.
    // Otherwise the old items stay until the lookup ends.
    if (wanted.isEmpty() || !m_database) {
        QList<TaxonomyItem> items;
        for (const QString &id : wanted) {
            items.append(builtInItem(m_kind, id).value_or(fallbackItem(m_kind, id)));
        }
        m_items = items;
        Q_EMIT itemsChanged();
        return;
    }
    QCoro::connect(resolveNow(run, wanted), this, [] {});
}

// The ids come by value, as the coroutine may suspend after resolve() has returned.
QCoro::Task<> TaxonomyField::resolveNow(quint64 run, QStringList ids)
{
    QPointer<TaxonomyField> guard(this);
    // Copied because m_kind may change during the lookup, and the job should not read this object.
    const TaxonomyKind kind = m_kind;
    QList<TaxonomyItem> items;
    try {
        QCoro::Task<QList<TaxonomyItem>> reading = DaoEntry<CustomTaxonomyDao>(*m_database).run([kind, ids](CustomTaxonomyDao &dao) {
            QList<TaxonomyItem> resolved;
            for (const QString &id : ids) {
                resolved.append(resolveOne(dao, kind, id));
            }
            return resolved;
        });
        items = co_await std::move(reading);
    } catch (...) {
        // Reached when the run as a whole fails, as resolveOne() handles a failing query itself.
        // Each id gets its fallback, so the field still shows one item per id.
        items.clear();
        for (const QString &id : ids) {
            items.append(fallbackItem(kind, id));
        }
    }
    // A newer value started its own lookup; this answer is stale.
    if (!guard || run != m_run) {
        // The guard is tested before m_run, since reading the counter needs a living object.
        co_return;
    }
    m_items = std::move(items);
    Q_EMIT itemsChanged();
}

TaxonomySheetModel::TaxonomySheetModel(QObject *parent) : QObject(parent)
{
}

AppDatabase *TaxonomySheetModel::database() const
{
    return m_database;
}

void TaxonomySheetModel::setDatabase(AppDatabase *database)
{
    if (database != m_database) {
        m_database = database;
        // Changing the database does not reload; the items stay as they are until load() is
        // called.
        Q_EMIT databaseChanged();
    }
}

TaxonomyKind TaxonomySheetModel::kind() const
{
    return m_kind;
}

void TaxonomySheetModel::setKind(TaxonomyKind kind)
{
    if (kind != m_kind) {
        m_kind = kind;
        // The items still belong to the kind last loaded until load() runs again.
        Q_EMIT listChanged();
    }
}

QString TaxonomySheetModel::cookbookId() const
{
    return m_cookbookId;
}

void TaxonomySheetModel::setCookbookId(const QString &id)
{
    if (id != m_cookbookId) {
        m_cookbookId = id;
        // A new cookbook is announced by the same signal as a new database, since both decide
        // where the custom entries come from.
        Q_EMIT databaseChanged();
    }
}

QString TaxonomySheetModel::searchText() const
{
    return m_searchText;
}

void TaxonomySheetModel::setSearchText(const QString &text)
{
    if (text != m_searchText) {
        m_searchText = text;
        Q_EMIT searchTextChanged();
        Q_EMIT listChanged();
    }
}

bool TaxonomySheetModel::isLoading() const
{
    return m_loading;
}

bool TaxonomySheetModel::isBusy() const
{
    return m_busy;
}

const QList<TaxonomyItem> &TaxonomySheetModel::allItems() const
{
    return m_items;
}

QList<TaxonomyItem> TaxonomySheetModel::shownItems() const
{
    return filterItems(m_items, m_searchText);
}

QVariantList TaxonomySheetModel::shownRows() const
{
    QVariantList rows;
    for (const TaxonomyItem &item : shownItems()) {
        rows.append(itemMap(item));
    }
    return rows;
}

bool TaxonomySheetModel::createOffered() const
{
    // Compares with all loaded items, not the filtered ones. It is not final: a custom entry
    // missing from the list is still found by the name check in addNewNow().
    return !m_loading && offersCreate(m_items, m_searchText);
}

QString TaxonomySheetModel::createLabel() const
{
    const QString name = m_searchText.trimmed();
    // The same function chooses the emoji that addNewNow() stores, so the label shows what will be
    // saved.
    return suggestedEmoji(name) + u' ' + name;
}

QStringList TaxonomySheetModel::selectedIds() const
{
    return m_selected;
}

void TaxonomySheetModel::setSelectedIds(const QStringList &ids)
{
    QStringList merged;
    QSet<QString> seen;
    for (const QString &id : ids) {
        if (!seen.contains(id)) {
            seen.insert(id);
            merged.append(id);
        }
    }
    // Compared after merging, so a, b, a set over a, b emits nothing.
    if (merged != m_selected) {
        m_selected = merged;
        Q_EMIT selectionChanged();
    }
}

// Follows the order of choice and searches all items, so a search does not alter the chips. An id
// not in the list, for instance before the first load, is still shown by its id and can be
// removed.
QVariantList TaxonomySheetModel::selectedChips() const
{
    QVariantList chips;
    for (const QString &id : m_selected) {
        const auto found = std::find_if(m_items.begin(), m_items.end(), [&id](const TaxonomyItem &item) { return item.id == id; });
        const QString label = found != m_items.end() ? found->emoji + u' ' + found->name : categoryFallbackEmoji + u' ' + id;
        chips.append(QVariantMap { { u"id"_s, id }, { u"label"_s, label } });
    }
    return chips;
}

QString TaxonomySheetModel::effectiveCookbookId() const
{
    // Loading and adding both go through this, so a new entry lands in the cookbook that is
    // listed.
    return m_cookbookId.isEmpty() ? u"starter"_s : m_cookbookId;
}

void TaxonomySheetModel::load()
{
    QCoro::connect(loadNow(), this, [] {});
}

QCoro::Task<> TaxonomySheetModel::loadNow()
{
    QPointer<TaxonomySheetModel> guard(this);
    // The newest call wins: an older load that ends later sees a different number and stores
    // nothing.
    const quint64 run = ++m_loadRun;
    const TaxonomyKind kind = m_kind;
    // Built-in entries come first and custom ones are appended. Without a database these are the
    // whole list.
    QList<TaxonomyItem> items = builtInItems(kind);
    if (m_database) {
        try {
            QCoro::Task<QList<TaxonomyItem>> reading
                = DaoEntry<CustomTaxonomyDao>(*m_database).run([kind, cookbookId = effectiveCookbookId()](CustomTaxonomyDao &dao) {
                      QList<TaxonomyItem> custom;
                      if (kind == TaxonomyKind::Course) {
                          for (const CustomCourse &row : dao.getCustomCourses(cookbookId)) {
                              custom.append(customItem(row));
                          }
                      } else {
                          for (const CustomCategory &row : dao.getCustomCategories(cookbookId)) {
                              custom.append(customItem(row));
                          }
                      }
                      return custom;
                  });
            // Awaited into its own list, so a failure leaves the built-in items untouched.
            const QList<TaxonomyItem> custom = co_await std::move(reading);
            items.append(custom);
        } catch (...) {
            // The list then lacks the custom entries; the built-in ones still serve.
        }
    }
    if (!guard || run != m_loadRun) {
        co_return;
    }
    m_items = std::move(items);
    m_loading = false;
    Q_EMIT listChanged();
    // The selection itself has not changed, but chip labels are looked up in the items and may now
    // differ.
    Q_EMIT selectionChanged();
}

void TaxonomySheetModel::toggle(const QString &id)
{
    // Removing one occurrence is enough, because setSelectedIds() and addNewNow() keep the ids
    // distinct.
    if (!m_selected.removeOne(id)) {
        m_selected.append(id);
    }
    Q_EMIT selectionChanged();
}

void TaxonomySheetModel::clearSelection()
{
    if (!m_selected.isEmpty()) {
        m_selected.clear();
        Q_EMIT selectionChanged();
    }
}

void TaxonomySheetModel::addNew()
{
    QCoro::connect(addNewNow(), this, [] {});
}

QCoro::Task<> TaxonomySheetModel::addNewNow()
{
    // Fixed here, as the search text may change while the write is under way.
    const QString name = m_searchText.trimmed();
    // While one write is under way a second call ends silently, so a double tap does not start two
    // inserts.
    if (name.isEmpty() || m_busy || !m_database) {
        co_return;
    }
    QPointer<TaxonomySheetModel> guard(this);
    const TaxonomyKind kind = m_kind;
    const QString cookbookId = effectiveCookbookId();
    m_busy = true;
    Q_EMIT busyChanged();
    std::optional<QString> written;
    std::exception_ptr failure;
    try {
        // The name check and the insert share one job. An empty result means that the name is
        // taken; a failure arrives as an exception.
        QCoro::Task<std::optional<QString>> adding = m_database->run([kind, cookbookId, name](Executor &executor) -> std::optional<QString> {
            CustomTaxonomyDao dao(executor);
            const QString emoji = suggestedEmoji(name);
            // The id takes its time from the library's clock, so tests can hold it still.
            const QString id = newTimeId(customIdPrefix(kind), executor.clock());
            if (kind == TaxonomyKind::Course) {
                if (dao.customCourseNameExists(cookbookId, name)) {
                    return std::nullopt;
                }
                dao.insertCustomCourse({ .id = id, .cookbookId = cookbookId, .name = name, .emoji = emoji });
            } else {
                if (dao.customCategoryNameExists(cookbookId, name)) {
                    return std::nullopt;
                }
                dao.insertCustomCategory({ .id = id, .cookbookId = cookbookId, .name = name, .emoji = emoji });
            }
            return id;
        });
        written = co_await std::move(adding);
    } catch (...) {
        // Kept and not reported here, so that success, a taken name and a failure all pass the
        // same guard and busy reset below.
        failure = std::current_exception();
    }
    if (!guard) {
        co_return;
    }
    // Cleared before the outcome is announced, so a handler of those signals may start the next
    // add.
    m_busy = false;
    Q_EMIT busyChanged();
    if (failure) {
        Q_EMIT createFailed(exceptionText(failure));
        co_return;
    }
    if (!written) {
        Q_EMIT nameExists(name);
        co_return;
    }
    const QString id = *written;
    // Tests the kind copied at the start. A course ends here, with search, selection and list left
    // as they were.
    if (kind == TaxonomyKind::Course) {
        Q_EMIT created(id);
        co_return;
    }
    // Removing before appending puts the id last without a repeat, even if it was selected
    // already.
    m_selected.removeOne(id);
    m_selected.append(id);
    setSearchText(QString());
    Q_EMIT selectionChanged();
    Q_EMIT created(id);
    // The new entry is not in m_items yet, so its chip shows the fallback emoji and the id. The
    // reload adds the entry, and its selectionChanged corrects the label.
    QCoro::Task<> reloading = loadNow();
    co_await std::move(reloading);
}

} // namespace bw::pickers

#include "moc_taxonomypicker.cpp"
