/*
 * Merges the built-in word table with the user's stored choices into one sorted list and publishes
 * the rows that pass the filter. A load fills m_overrides and m_overrideOrder from the database; a
 * change, a reset or an add goes through write(), which stores first and then repeats the change
 * on those two fields. The two must hold the same ingredients, since one gives the section and the
 * other the order. The coroutines hold a QPointer to the model and check it after each wait,
 * because the model may be destroyed meanwhile.
 */
#include "app/ui/screens/settings/ingredientmappingsmodel.h"

#include "app/data/shoppingcategorystyle.h"
#include "app/database/appdatabase.h"
#include "app/database/daos/useringredientmappingsdao.h"
#include "app/database/executor.h"
#include "app/l10n/applocalizations.h"
#include "app/providers/databaseproviders.h"
#include "app/providers/observablestate.h"
#include "app/ui/screens/settings/sectioncolors.h"
#include "app/ui/screens/shopping/shoppingservices.h"
#include "app/utils/diagnostics.h"
#include "app/utils/ingredient/ingredientmatching.h"

#include <QPointer>
#include <QSet>
#include <QStringBuilder>

#include <algorithm>
#include <exception>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

QString mappingKey(const IngredientMappingRow &row)
{
    // Two rows for pepper get the keys "pepper", line break, 0 and "pepper", line break, 1, so
    // publishing can tell them apart.
    return row.ingredient % u'\n' % QString::number(row.occurrence);
}

// Expects the filter already lower-cased, so that it is converted once and not again for each row.
bool mappingShown(const IngredientMappingRow &row, const QString &lowerFilter)
{
    return row.ingredient.toLower().contains(lowerFilter) || row.categoryId.toLower().contains(lowerFilter);
}

// The sections of the word table, in the order they first appear there.
const QStringList &wordTableSections()
{
    // Built on the first call and kept from then on. A section that returns later in the table
    // keeps its first place.
    static const QStringList sections = [] {
        QStringList ids;
        for (const AisleWord &entry : aisleWordTable()) {
            if (!ids.contains(entry.categoryId)) {
                ids.append(entry.categoryId);
            }
        }
        return ids;
    }();
    return sections;
}

} // namespace

IngredientMappingsModel::IngredientMappingsModel(QObject *parent) : ShoppingSettingsModel(parent)
{
}

IngredientMappingsModel::~IngredientMappingsModel() = default;

void IngredientMappingsModel::servicesReplaced()
{
    if (services()) {
        runLoad();
    }
}

void IngredientMappingsModel::languageReplaced()
{
    // The count is the same, but info() is a translated text and countChanged is its notifier.
    Q_EMIT countChanged();
    // An empty list has no last row to name in the range. Of the roles, only the section name
    // depends on the language.
    if (!m_rows.isEmpty()) {
        Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1), { SectionNameRole });
    }
}

QString IngredientMappingsModel::search() const
{
    return m_search;
}

void IngredientMappingsModel::setSearch(const QString &search)
{
    if (search == m_search) {
        return;
    }
    m_search = search;
    Q_EMIT searchChanged();
    // During a load the text is only kept: runLoad filters by m_search when it ends, so the load's
    // rows come out under the newest search.
    if (!loading()) {
        showRows(search);
    }
}

QString IngredientMappingsModel::info() const
{
    if (!catalogue()) {
        return {};
    }
    return l10n().shoppingMappingsInfo(count());
}

QVariantMap IngredientMappingsModel::section(const QString &categoryId) const
{
    // Without a catalogue the name is empty here, while data() falls back to the section id.
    return {
        { u"categoryId"_s, categoryId },
        { u"emoji"_s, getCategoryEmoji(categoryId) },
        { u"name"_s, catalogue() ? formatCategoryDisplayName(categoryId, l10n()) : QString() },
        { u"sectionColor"_s, sectionColorName(getCategoryColor(categoryId)) },
    };
}

QVariantList IngredientMappingsModel::sections() const
{
    if (!catalogue()) {
        return {};
    }
    QVariantList all;
    for (const QString &id : wordTableSections()) {
        all.append(section(id));
    }
    return all;
}

QString IngredientMappingsModel::pickerTitle(const QString &ingredient) const
{
    if (!catalogue()) {
        return {};
    }
    return l10n().shoppingCategoryFor(ingredient);
}

int IngredientMappingsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant IngredientMappingsModel::data(const QModelIndex &index, int role) const
{
    const IngredientMappingRow *row = rowAt(m_rows, index);
    if (!row) {
        return {};
    }
    switch (role) {
    case IngredientRole:
        return row->ingredient;
    case CategoryIdRole:
        return row->categoryId;
    case EmojiRole:
        return getCategoryEmoji(row->categoryId);
    case SectionNameRole:
        return catalogue() ? formatCategoryDisplayName(row->categoryId, l10n()) : row->categoryId;
    case ColorRole:
        return sectionColorName(getCategoryColor(row->categoryId));
    case BuiltInRole:
        return row->builtIn;
    default:
        return {};
    }
}

QHash<int, QByteArray> IngredientMappingsModel::roleNames() const
{
    return {
        { IngredientRole, "ingredient" },
        { CategoryIdRole, "categoryId" },
        { EmojiRole, "emoji" },
        { SectionNameRole, "sectionName" },
        { ColorRole, "sectionColor" },
        { BuiltInRole, "builtIn" },
    };
}

QList<IngredientMappingRow> IngredientMappingsModel::allRows() const
{
    QList<IngredientMappingRow> all;
    all.reserve(aisleWordTable().size() + m_overrideOrder.size());
    QSet<QString> tableWords;
    for (const AisleWord &entry : aisleWordTable()) {
        // The choices are looked up by lower-cased text, so the table word is lowered for the
        // lookup while the row keeps the table's spelling.
        const QString key = entry.word.toLower();
        tableWords.insert(key);
        const auto chosen = m_overrides.constFind(key);
        if (chosen != m_overrides.cend()) {
            // A word that stands twice in the table finds the same choice both times, so both of
            // its rows show the chosen section.
            all.append({ entry.word, *chosen, false });
        } else {
            all.append({ entry.word, entry.categoryId, true });
        }
    }
    for (const QString &ingredient : m_overrideOrder) {
        // Choices for table words were merged in above; adding them here too would show them
        // twice.
        if (!tableWords.contains(ingredient)) {
            all.append({ ingredient, m_overrides.value(ingredient), false });
        }
    }
    // The sort must be stable: rows with equal text keep their table order, so the numbers given
    // below, and with them the row keys, fall on the same rows each time.
    std::stable_sort(
        all.begin(), all.end(), [](const IngredientMappingRow &a, const IngredientMappingRow &b) { return QString::compare(a.ingredient, b.ingredient) < 0; });
    // Works only on the sorted list, where equal texts are neighbours: three equal rows get 0, 1
    // and 2, and a row with a new text stays at 0.
    for (qsizetype index = 1; index < all.size(); ++index) {
        if (all.at(index).ingredient == all.at(index - 1).ingredient) {
            all[index].occurrence = all.at(index - 1).occurrence + 1;
        }
    }
    return all;
}

void IngredientMappingsModel::showRows(const QString &filter)
{
    // The occurrences are numbered over all rows before the filter removes some, so a row keeps
    // its key whether or not its twin is hidden.
    QList<IngredientMappingRow> shown = allRows();
    if (!filter.isEmpty()) {
        const QString lowerFilter = filter.toLower();
        shown.removeIf([&lowerFilter](const IngredientMappingRow &row) { return !mappingShown(row, lowerFilter); });
    }
    publishCounted(m_rows, shown, mappingKey);
}

QCoro::Task<> IngredientMappingsModel::runLoad()
{
    QPointer<IngredientMappingsModel> guard(this);
    jobStarted();
    QList<UserIngredientMapping> stored;
    std::exception_ptr failure;
    try {
        QCoro::Task<QList<UserIngredientMapping>> job
            = services()->dependencies().databases.database().run([](Executor &executor) { return UserIngredientMappingsDao(executor).getAllMappings(); });
        stored = co_await std::move(job);
    } catch (...) {
        // Kept for later, because the model may be gone by now and must be checked before
        // jobEnded() is called on it.
        failure = std::current_exception();
    }
    if (!guard) {
        co_return;
    }
    jobEnded();
    if (failure) {
        // The table alone is still worth showing.
        diag(u"Shopping", u"Reading the ingredient mappings failed: " % failureMessage(failure));
    }
    // After a failed read stored is empty, so earlier choices are dropped and each table word
    // shows its own section.
    m_overrides.clear();
    m_overrideOrder.clear();
    for (const UserIngredientMapping &mapping : stored) {
        // Checked before the insert below, which would make it true. If an ingredient came twice,
        // it would keep its first place in the order and take its last section.
        if (!m_overrides.contains(mapping.ingredient())) {
            m_overrideOrder.append(mapping.ingredient());
        }
        m_overrides.insert(mapping.ingredient(), mapping.shoppingCategoryId());
    }
    markLoaded();
    showRows(m_search);
}

// The arguments are taken by value because the coroutine goes on after its caller has returned,
// when references to the caller's locals would dangle. The job is handed to the database and must
// not touch the model; applied runs only after a successful write and while the model lives, so it
// may use this.
QCoro::Task<bool> IngredientMappingsModel::write(QString what, std::function<void(Executor &)> job, std::function<void()> applied)
{
    QPointer<IngredientMappingsModel> guard(this);
    jobStarted();
    std::exception_ptr failure;
    try {
        QCoro::Task<> written = services()->dependencies().databases.database().run([job](Executor &executor) { job(executor); });
        co_await std::move(written);
    } catch (...) {
        failure = std::current_exception();
    }
    // False stands for a failed write as well as for a model that is gone, so a caller that waits
    // must check its own guard too.
    if (!guard) {
        co_return false;
    }
    jobEnded();
    if (failure) {
        diag(u"Shopping", what % u" failed: " % failureMessage(failure));
        co_return false;
    }
    applied();
    // The empty filter shows all rows but leaves m_search alone; filtering comes back with the
    // next different search text or the next load.
    showRows(QString());
    co_return true;
}

void IngredientMappingsModel::changeSection(const QString &ingredient, const QString &categoryId)
{
    if (!services() || categoryId.isEmpty()) {
        return;
    }
    // The same form that allRows() looks up: " Pepper" is stored as "pepper" and so covers the
    // table's word.
    const QString key = ingredient.toLower().trimmed();
    write(
        u"Changing an ingredient's category"_s,
        [key, categoryId](Executor &executor) { UserIngredientMappingsDao(executor).setMapping(key, categoryId); },
        [this, key, categoryId] {
            // An ingredient that already has a choice keeps its place in the order; a second entry
            // would give one outside the table two rows.
            if (!m_overrides.contains(key)) {
                m_overrideOrder.append(key);
            }
            m_overrides.insert(key, categoryId);
        });
}

void IngredientMappingsModel::reset(const QString &ingredient)
{
    if (!services()) {
        return;
    }
    const QString key = ingredient.toLower().trimmed();
    write(
        u"Resetting an ingredient's category"_s,
        [key](Executor &executor) { UserIngredientMappingsDao(executor).removeMapping(key); },
        [this, key] {
            // Both go together: an ingredient left in the order alone would still get a row, with
            // an empty section.
            m_overrides.remove(key);
            m_overrideOrder.removeAll(key);
        });
}

bool IngredientMappingsModel::addIngredient(const QString &name, const QString &categoryId)
{
    const QString key = name.trimmed().toLower();
    if (key.isEmpty() || !services()) {
        return false;
    }
    // True only says that the write was started; a failure shows in ingredientAdded() not coming.
    // An empty section is stored as "other".
    runAdd(key, categoryId.isEmpty() ? u"other"_s : categoryId);
    return true;
}

QCoro::Task<> IngredientMappingsModel::runAdd(QString ingredient, QString categoryId)
{
    QPointer<IngredientMappingsModel> guard(this);
    QCoro::Task<bool> written = write(
        u"Adding an ingredient mapping"_s,
        [ingredient, categoryId](Executor &executor) { UserIngredientMappingsDao(executor).setMapping(ingredient, categoryId); },
        [this, ingredient, categoryId] {
            if (!m_overrides.contains(ingredient)) {
                m_overrideOrder.append(ingredient);
            }
            m_overrides.insert(ingredient, categoryId);
        });
    // Waits for the outcome, unlike changeSection(), because the signal may only follow a write
    // that succeeded.
    const bool done = co_await std::move(written);
    if (guard && done) {
        Q_EMIT ingredientAdded(ingredient);
    }
}

} // namespace bw

#include "moc_ingredientmappingsmodel.cpp"
