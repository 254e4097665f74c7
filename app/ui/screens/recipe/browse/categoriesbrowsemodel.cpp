/*
 * Turns a cookbook's recipe counts into two ordered sections, courses and categories, for a browse
 * view. setLibrary wires the model up; from then on a change of the selected cookbook goes through
 * follow, which switches the watched counts, while a change of counts, custom entries or texts
 * ends in rebuild. rebuild remakes the cached counts and both entry lists, and does nothing until
 * a library and a catalogue are both set. The getters only read these caches, and section joins
 * entries with their counts each time it is asked.
 */
#include "app/ui/screens/recipe/browse/categoriesbrowsemodel.h"

#include "app/data/categorydata.h"
#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/l10n/followcatalogue.h"
#include "app/providers/cookbookselection.h"
#include "app/providers/databaseproviders.h"
#include "app/providers/selectedcookbook.h"
#include "app/ui/screens/recipe/browse/browseroutes.h"
#include "app/ui/screens/recipe/collections/librarylists.h"
#include "app/ui/screens/recipe/libraryscreenstate.h"

#include <QUrl>
#include <QVariantMap>

using namespace Qt::StringLiterals;

namespace bw {

CategoriesBrowseModel::CategoriesBrowseModel(QObject *parent) : QObject(parent)
{
}

CategoriesBrowseModel::~CategoriesBrowseModel() = default;

LibraryLists *CategoriesBrowseModel::library() const
{
    return m_library;
}

void CategoriesBrowseModel::setLibrary(LibraryLists *library)
{
    // While the first library lives, a later one or null is ignored without a signal, so the
    // connections below are not made twice.
    if (m_library || !library) {
        return;
    }
    m_library = library;
    CookbookSelection *selection = library->selection();
    // m_state is built from this object, so it has to exist first. The header declares it before
    // m_state as well, so it is destroyed after it.
    m_opened = std::make_unique<SelectedCookbook>(selection ? std::optional(selection->selectedId()) : std::nullopt);
    m_state = std::make_unique<CategoriesBrowseState>(library->databases(), *m_opened);
    // Connected before start(), so that a load finishing within start() still reaches rebuild.
    connect(m_state.get(), &CategoriesBrowseState::loaded, this, &CategoriesBrowseModel::rebuild);
    m_state->start();
    if (selection) {
        connect(selection, &CookbookSelection::selectedIdChanged, this, &CategoriesBrowseModel::follow);
    }
    // Called directly for the cookbook selected now, as selectedIdChanged only tells of later
    // changes.
    follow();
    Q_EMIT inputsChanged();
}

BrowseMode CategoriesBrowseModel::mode() const
{
    return m_mode;
}

void CategoriesBrowseModel::setMode(BrowseMode mode)
{
    // The mode only decides which section comes first, so nothing is rebuilt. Both signals are
    // needed: mode notifies by inputsChanged, the two entry lists by contentChanged.
    if (mode != m_mode) {
        m_mode = mode;
        Q_EMIT inputsChanged();
        Q_EMIT contentChanged();
    }
}

Catalogue *CategoriesBrowseModel::catalogue() const
{
    return m_catalogue;
}

void CategoriesBrowseModel::setCatalogue(Catalogue *catalogue)
{
    followCatalogue(m_catalogue, catalogue, this, &CategoriesBrowseModel::retext);
}

void CategoriesBrowseModel::retext()
{
    Q_EMIT inputsChanged();
    rebuild();
}

// The counts follow the selected cookbook's; the custom entries stay those read at the start.
void CategoriesBrowseModel::follow()
{
    // Otherwise the counts of the cookbook left behind would go on causing rebuilds. On the first
    // call the connection is still empty and this does nothing.
    disconnect(m_groupsConnection);
    CookbookSelection *selection = m_library->selection();
    m_cookbookId = selection ? selection->selectedId() : QString();
    if (m_cookbookId.isEmpty()) {
        m_cookbookId = u"starter"_s;
    }
    m_groups = &m_library->databases().taxonomyCounts(m_cookbookId);
    m_groupsConnection = connect(m_groups, &ObservableStateBase::changed, this, &CategoriesBrowseModel::rebuild);
    // The counts may already hold a value, for which no further change signal would come.
    rebuild();
}

void CategoriesBrowseModel::rebuild()
{
    if (!m_library || !m_catalogue) {
        return;
    }
    // Until the first counts arrive the cookbook counts as empty.
    m_counts = browseCounts(m_groups && m_groups->value() ? *m_groups->value() : QList<RecipeTaxonomyCount>());
    const TaxonomyTranslator translator(m_catalogue->texts());
    m_courses = courseEntries(translator, m_state ? m_state->customCourses() : QList<CustomCourse>());
    m_categories = categoryEntries(translator, m_state ? m_state->customCategories() : QList<CustomCategory>());
    // The entries carry no count of their own, so the sort is handed the counts made above and has
    // to come after them.
    sortBrowseEntries(m_courses, m_counts.courses);
    sortBrowseEntries(m_categories, m_counts.categories);
    Q_EMIT contentChanged();
}

QString CategoriesBrowseModel::cookbookId() const
{
    return m_cookbookId;
}

int CategoriesBrowseModel::total() const
{
    return m_counts.total;
}

int CategoriesBrowseModel::withoutCourse() const
{
    return m_counts.withoutCourse;
}

int CategoriesBrowseModel::withoutCategory() const
{
    return m_counts.withoutCategory;
}

QString CategoriesBrowseModel::allRecipesRoute() const
{
    // The id is escaped so that it cannot break the query: "a b&c" gives
    // "/recipes/all?cookbook=a%20b%26c". The result is plain ASCII, so fromLatin1 loses nothing.
    return u"/recipes/all?cookbook="_s + QString::fromLatin1(QUrl::toPercentEncoding(m_cookbookId, "!~*'()"));
}

QVariantList CategoriesBrowseModel::section(BrowseMode kind) const
{
    const QList<BrowseEntry> &entries = kind == BrowseMode::Courses ? m_courses : m_categories;
    const QHash<QString, int> &counts = kind == BrowseMode::Courses ? m_counts.courses : m_counts.categories;
    QVariantList shown;
    for (const BrowseEntry &entry : entries) {
        // An entry whose id is not among the counts stays in the section with the count 0, as
        // value() answers the default for a missing key.
        shown.append(QVariantMap { { u"id"_s, entry.id },
            { u"name"_s, entry.name },
            { u"emoji"_s, entry.emoji },
            { u"count"_s, counts.value(entry.id) },
            { u"route"_s, browseEntryRoute(m_cookbookId, kind, entry.id, entry.name) } });
    }
    return shown;
}

QVariantList CategoriesBrowseModel::firstEntries() const
{
    return section(m_mode);
}

QVariantList CategoriesBrowseModel::secondEntries() const
{
    return section(m_mode == BrowseMode::Courses ? BrowseMode::Categories : BrowseMode::Courses);
}

} // namespace bw

#include "moc_categoriesbrowsemodel.cpp"
