/*
 * Drives one clip import as a coroutine: run() turns the route's query into a request, loads the
 * recipe, reads the cookbooks, and then either shows the preview or waits in Choosing for
 * chooseCookbook(). The state, error text, cookbooks and preview share the one stateChanged
 * signal, so they are set before it is emitted. The imports and the parameters have to be in place
 * before start(), because the run reads the parameters once.
 */
#include "clipimportmodel.h"

#include "clipimportroads.h"

#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/ui/screens/import/preview/importpreviewcore.h"
#include "app/ui/screens/import/sheet/importerrortexts.h"
#include "app/ui/screens/import/sheet/importsheets.h"
// After the database headers: its qHash would hide the one their templates call.
#include "app/services/import/clip/cliprequest.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace bw {

// Keeps references only, so the roads and the sheets must outlive this object.
ClipImports::ClipImports(ClipImportRoads &roads, ImportSheets &sheets, QObject *parent) : QObject(parent), m_roads(roads), m_sheets(sheets)
{
}

ClipImportModel::ClipImportModel(QObject *parent) : QObject(parent)
{
}

ClipImportModel::~ClipImportModel()
{
    // A preview never shown goes with the page; a shown one is the page's to let go.
    if (m_preview && m_imports) {
        m_imports->sheets().releasePreview(m_preview);
    }
}

ClipImports *ClipImportModel::imports() const
{
    return m_imports;
}

void ClipImportModel::setImports(ClipImports *imports)
{
    if (m_imports == imports) {
        return;
    }
    m_imports = imports;
    emit importsChanged();
}

QVariantMap ClipImportModel::parameters() const
{
    return m_parameters;
}

void ClipImportModel::setParameters(const QVariantMap &parameters)
{
    if (m_parameters == parameters) {
        return;
    }
    m_parameters = parameters;
    emit parametersChanged();
}

int ClipImportModel::state() const
{
    return m_state;
}

QString ClipImportModel::errorText() const
{
    return m_errorText;
}

QString ClipImportModel::clipTitle() const
{
    // A missing key or a value that is not text gives an empty title. simplified() also folds
    // inner line breaks and runs of spaces: "  Apple \n pie " becomes "Apple pie".
    const QVariant title = m_parameters.value(u"title"_s);
    return title.typeId() == QMetaType::QString ? title.toString().simplified() : QString();
}

QVariantList ClipImportModel::cookbooks() const
{
    return m_cookbooks;
}

QObject *ClipImportModel::preview() const
{
    return m_preview;
}

const AppLocalizations &ClipImportModel::texts() const
{
    return m_imports->sheets().catalogue().texts();
}

void ClipImportModel::fail(const QString &text)
{
    m_errorText = text;
    m_state = Error;
    m_cookbooks.clear();
    emit stateChanged();
}

// A QCoro task starts at once and goes on when its task object is dropped, so nothing here has to
// wait for it.
void ClipImportModel::start()
{
    (void)run();
}

QCoro::Task<> ClipImportModel::run()
{
    // Without imports the run ends before m_started is set, so a later start() still works; once
    // it is set, further calls do nothing, even after an error.
    if (m_started || !m_imports) {
        co_return;
    }
    m_started = true;
    // Lives in the coroutine's frame, not in the page, so it can still be asked after the page was
    // destroyed during a co_await.
    QPointer<ClipImportModel> guard(this);
    QMap<QString, QString> query;
    for (auto entry = m_parameters.cbegin(); entry != m_parameters.cend(); ++entry) {
        if (entry->typeId() == QMetaType::QString) {
            query.insert(entry.key(), entry->toString());
        }
    }
    const std::optional<ClipRequest> request = ClipRequest::fromParameters(query);
    if (!request) {
        fail(texts().addRecipeLinkUnreadable());
        co_return;
    }
    ClipImportRoads &roads = m_imports->roads();
    std::optional<ImportedRecipe> recipe;
    std::exception_ptr failure;
    try {
        QCoro::Task<ImportedRecipe> loading = roads.loadClip(*request);
        recipe = co_await loading;
    } catch (...) {
        // Only kept here: turning it into a text needs the page and its imports, and both must
        // first be found alive.
        failure = std::current_exception();
    }
    if (!guard || !m_imports) {
        co_return;
    }
    if (failure) {
        fail(friendlyImportError(failure, texts()));
        co_return;
    }
    if (!importpreview::hasRecipeContent(*recipe)) {
        fail(texts().importNoRecipeAtLink());
        co_return;
    }
    m_recipe = recipe;
    m_pageUrl = request->url();

    QList<CookbookEntry> all;
    try {
        QCoro::Task<QList<CookbookEntry>> reading = roads.allCookbooks();
        all = co_await reading;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!guard || !m_imports || m_state == Error) {
        co_return;
    }
    if (failure) {
        fail(texts().addRecipeLinkUnreadable());
        co_return;
    }
    QList<CookbookEntry> writable;
    for (const CookbookEntry &cookbook : std::as_const(all)) {
        // The right to edit is asked for shared cookbooks alone; one that is not shared stays,
        // whatever canEditCookbook() would say.
        if (!(roads.isCollabCookbook(cookbook.id) && !roads.canEditCookbook(cookbook.id))) {
            writable.append(cookbook);
        }
    }
    if (writable.isEmpty()) {
        fail(texts().clipNoCookbook());
        co_return;
    }
    if (writable.size() == 1) {
        showPreview(writable.first().id);
        co_return;
    }
    const std::optional<QString> selected = roads.selectedCookbookId();
    // Moves the selected cookbook to the front and keeps the order of the rest: Bread, Cakes,
    // Soups with Soups selected becomes Soups, Bread, Cakes. With none selected, or one that was
    // filtered out, the order stays.
    std::stable_partition(writable.begin(), writable.end(), [&selected](const CookbookEntry &cookbook) { return selected && cookbook.id == *selected; });
    m_cookbooks.clear();
    for (const CookbookEntry &cookbook : std::as_const(writable)) {
        m_cookbooks.append(QVariantMap { { u"id"_s, cookbook.id }, { u"name"_s, cookbook.name } });
    }
    m_state = Choosing;
    emit stateChanged();
    emit pickerRequested();
}

void ClipImportModel::chooseCookbook(const QString &cookbookId)
{
    // showPreview() leaves Choosing, so a second answer from the picker is ignored and no second
    // preview is made.
    if (m_state != Choosing) {
        return;
    }
    if (cookbookId.isEmpty()) {
        emit closeRequested();
        return;
    }
    showPreview(cookbookId);
}

void ClipImportModel::showPreview(const QString &cookbookId)
{
    if (!m_imports || !m_recipe) {
        return;
    }
    m_preview = m_imports->sheets().makePreview({ .recipes = { *m_recipe }, .cookbookId = cookbookId, .sourceUrl = m_pageUrl });
    m_cookbooks.clear();
    m_state = Preview;
    emit stateChanged();
}

} // namespace bw

#include "moc_clipimportmodel.cpp"
