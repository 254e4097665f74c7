/*
 * Drives the recipe list for its screen, joining the paged model, the selection, the keyboard
 * cursor, the questions of the bulk actions and the bar in the shell's slot. Inputs arrive as
 * properties, and start() builds the model and the actions once the component is complete and the
 * library and services are there. Taps, clicks and keys change the selection or the cursor;
 * selectionUpdated() then passes a changed selection to the screen and the bar. Rows that are not
 * loaded are looked up in coroutines, which check after each wait that the view still exists.
 */
#include "app/ui/screens/recipe/list/recipelistview.h"

#include "app/data/categorydata.h"
#include "app/database/daos/recipedao.h"
#include "app/database/daos/tagsdao.h"
#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/platform/haptics.h"
#include "app/providers/cookbookselection.h"
#include "app/providers/databaseproviders.h"
#include "app/providers/observablestate.h"
#include "app/router/approuter.h"
#include "app/router/routepaths.h"
#include "app/ui/neighbours/recipeneighbourset.h"
#include "app/ui/screens/recipe/collections/librarylists.h"
#include "app/ui/screens/recipe/list/recipelistactions.h"
#include "app/ui/screens/recipe/list/recipelistkeys.h"
#include "app/ui/screens/recipe/list/recipelistscreenmodel.h"
#include "app/ui/screens/recipe/recipefacts.h"
#include "app/ui/screens/recipe/recipescreenview.h"
#include "app/ui/shell/shellstate.h"
#include "app/ui/widgets/selectionactionbar/selectionbarmodel.h"

#include <QCoro/QCoroFuture>
#include <QGuiApplication>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

QVariantMap menuEntry(int value, const QString &icon, const QString &label)
{
    return { { u"value"_s, value }, { u"icon"_s, icon }, { u"label"_s, label } };
}

// A tag's stored colour is "#" and six hexadecimal digits; anything else takes the theme's colour.
QString tagColor(const std::optional<QString> &stored)
{
    // Static, so the pattern is compiled once and not for each tag.
    static const QRegularExpression sixDigits(u"^#[0-9A-Fa-f]{6}$"_s);
    return stored && sixDigits.match(*stored).hasMatch() ? *stored : QString();
}

} // namespace

// The questions of the actions, asked through the view's screen.
class RecipeListView::Prompts final : public RecipeListPrompts
{
public:
    explicit Prompts(RecipeListView &view) : m_view(view)
    {
    }

    [[nodiscard]] bool isShown() const override
    {
        // Read at each call, so an action that has been waiting learns whether the view is shown
        // now, not when it began.
        return m_view.m_shown;
    }

    QCoro::Task<bool> confirmDelete(int count) override
    {
        // The texts are used only before the wait, since the language may change while the
        // question is open.
        const AppLocalizations &texts = m_view.catalogue();
        QFuture<QVariant> asking = m_view.ask(u"delete"_s,
            { { u"title"_s, texts.deleteCountRecipes(count) },
                { u"message"_s, texts.confirmDeleteMessage() },
                { u"cancel"_s, texts.actionCancel() },
                { u"confirm"_s, texts.actionDelete() } });
        const QVariant answer = co_await asking;
        // A question dismissed or replaced by another finishes with an empty variant, which
        // toBool() turns into false: no answer counts as no.
        co_return answer.toBool();
    }

    // The flag only chooses the title; the rows and the way the answer is read are the same for
    // copying and moving.
    QCoro::Task<std::optional<QString>> chooseCookbook(bool copy, QList<Cookbook> cookbooks) override
    {
        const AppLocalizations &texts = m_view.catalogue();
        QVariantList rows;
        for (const Cookbook &cookbook : cookbooks) {
            rows.append(QVariantMap { { u"id"_s, cookbook.id() }, { u"name"_s, cookbook.name() } });
        }
        QFuture<QVariant> asking = m_view.ask(
            u"cookbook"_s, { { u"title"_s, copy ? texts.recipeListCopyToCookbook() : texts.recipeListMoveToCookbook() }, { u"cookbooks"_s, rows } });
        const QVariant answer = co_await asking;
        co_return answered(answer);
    }

    QCoro::Task<std::optional<QString>> chooseCourse() override
    {
        const AppLocalizations &texts = m_view.catalogue();
        const TaxonomyTranslator names(texts);
        QVariantList tiles;
        for (const Course &course : CourseData::courses()) {
            tiles.append(QVariantMap {
                { u"id"_s, course.id.toString() }, { u"emoji"_s, course.emoji.toString() }, { u"name"_s, names.translateCourse(course.id.toString()) } });
        }
        QFuture<QVariant> asking = m_view.ask(u"course"_s, { { u"title"_s, texts.setCourse() }, { u"tiles"_s, tiles } });
        const QVariant answer = co_await asking;
        co_return answered(answer);
    }

    QCoro::Task<std::optional<QString>> chooseCategory() override
    {
        const AppLocalizations &texts = m_view.catalogue();
        const TaxonomyTranslator names(texts);
        QVariantList tiles;
        for (const BuiltInCategory &category : CategoryData::categories()) {
            tiles.append(QVariantMap { { u"id"_s, category.id.toString() },
                { u"emoji"_s, category.emoji.toString() },
                { u"name"_s, names.translateCategory(category.id.toString()) } });
        }
        QFuture<QVariant> asking = m_view.ask(u"category"_s, { { u"title"_s, texts.setCategory() }, { u"tiles"_s, tiles } });
        const QVariant answer = co_await asking;
        co_return answered(answer);
    }

    QCoro::Task<std::optional<QStringList>> chooseSubRecipes(SubRecipeAction action, QStringList recipeIds) override
    {
        // Not asked through ask() like the other questions, but handed to the neighbour set's
        // chooser, which is why the action travels as a plain int.
        return m_view.chooseSubRecipes(static_cast<int>(action), std::move(recipeIds));
    }

private:
    // Tells a choice from a dismissal: an empty variant, a value of another type and an empty
    // string all count as no choice, so a caller never gets an empty id.
    static std::optional<QString> answered(const QVariant &answer)
    {
        if (answer.typeId() != QMetaType::QString || answer.toString().isEmpty()) {
            return std::nullopt;
        }
        return answer.toString();
    }

    RecipeListView &m_view;
};

// The prompts take a reference to the view while it is still being built, so their constructor
// only stores it. The model and the actions come later, in start().
RecipeListView::RecipeListView(QObject *parent)
    : QObject(parent), m_prompts(std::make_unique<Prompts>(*this)), m_barModel(std::make_unique<SelectionBarModel>())
{
}

RecipeListView::~RecipeListView()
{
    // An open question is finished without an answer, so that the future its asker waits on does
    // not stay open.
    m_prompt.finish({});
    // The bar's component goes with the screen: the slot must not keep it.
    if (m_shell && m_barComponent && m_shell->selectionBar() == m_barComponent) {
        // Reached only while the slot holds this view's own component, so a bar that another
        // screen has put there stays.
        m_shell->setSelectionBar(nullptr);
    }
}

// QML calls this before it sets the properties; nothing can be built until they are there.
void RecipeListView::classBegin()
{
}

// The initial property values are all set by now, so the model starts with its final cookbook,
// course and category instead of loading a list for each of them.
void RecipeListView::componentComplete()
{
    m_complete = true;
    start();
}

// Called whenever an input it needs may have arrived, in whatever order they come. It does nothing
// until all are there, and the check of m_model lets it run through only once.
void RecipeListView::start()
{
    if (!m_complete || m_model || !m_library || !m_library->selection() || !m_services) {
        return;
    }
    CookbookSelection &selection = *m_library->selection();
    m_model = std::make_unique<RecipeListScreenModel>(m_library->databases(), selection);
    m_model->setCookbookId(m_cookbookId);
    m_model->setCourseId(m_courseId);
    m_model->setCategoryId(m_categoryId);
    // Connected after the ids are set, so their changes do not call updateEditable() before the
    // actions exist; it is called once by hand below.
    connect(m_model.get(), &RecipeListScreenModel::sourceChanged, this, &RecipeListView::updateEditable);
    // The selection title names the number of rows beside the number selected, so it changes with
    // the count too.
    connect(m_model.get(), &RecipeListScreenModel::countChanged, this, &RecipeListView::selectionTitleChanged);
    connect(&selection.selectedCookbook(), &ObservableStateBase::changed, this, &RecipeListView::cookbookNameChanged);
    makeActions();
    updateEditable();
    Q_EMIT modelChanged();
    Q_EMIT cookbookNameChanged();
}

// Makes the actions from the present texts and neighbours, replacing earlier ones. It has to run
// again when either changes, as retext() and setNeighbours() do.
void RecipeListView::makeActions()
{
    RecipeNeighbourSet *set = neighbourSet();
    if (!m_services || !set || !m_library) {
        return;
    }
    m_actions = std::make_unique<RecipeListActions>(RecipeListActions::Dependencies { .databases = m_library->databases(),
        .snackbar = m_services->parts().snackbar,
        .catalogue = catalogue(),
        .collaboration = *set->neighbours().collaboration,
        .prompts = *m_prompts });
    // The earlier neighbour set may live on after it was replaced; without this its changes would
    // still call updateEditable(), and a repeated call here would connect the same set twice.
    disconnect(m_collaborationConnection);
    m_collaborationConnection = connect(set, &RecipeNeighbourSet::collaborationChanged, this, &RecipeListView::updateEditable);
}

// A set given to the view itself goes before the one the services bring; null when there is
// neither.
RecipeNeighbourSet *RecipeListView::neighbourSet() const
{
    if (m_neighbours) {
        return m_neighbours;
    }
    return m_services ? m_services->neighbourSet() : nullptr;
}

LibraryLists *RecipeListView::library() const
{
    return m_library;
}

void RecipeListView::setLibrary(LibraryLists *library)
{
    if (library != m_library) {
        m_library = library;
        // Comes before the signal, so whoever reads the view on inputsChanged already finds the
        // model if this was the last missing input.
        start();
        Q_EMIT inputsChanged();
    }
}

RecipeScreenServices *RecipeListView::services() const
{
    return m_services;
}

void RecipeListView::setServices(RecipeScreenServices *services)
{
    if (services != m_services) {
        m_services = services;
        // The former services' catalogue must no longer call retext(). On the first call the
        // handle is still empty and disconnecting it does nothing.
        disconnect(m_languageConnection);
        if (m_services) {
            m_languageConnection = connect(&m_services->parts().catalogue, &Catalogue::languageChanged, this, &RecipeListView::retext);
        }
        start();
        Q_EMIT inputsChanged();
        // Every text comes from the services' catalogue and is empty without one, so all of them
        // are announced anew along with the input.
        Q_EMIT textsChanged();
        Q_EMIT pageTitleChanged();
        Q_EMIT selectionTitleChanged();
    }
}

RecipeNeighbourSet *RecipeListView::neighbours() const
{
    return m_neighbours;
}

void RecipeListView::setNeighbours(RecipeNeighbourSet *neighbours)
{
    if (neighbours != m_neighbours) {
        m_neighbours = neighbours;
        // Before the model exists there is nothing to renew: start() makes the actions with
        // whatever neighbours are set by then.
        if (m_model) {
            makeActions();
            updateEditable();
        }
        Q_EMIT inputsChanged();
    }
}

ShellState *RecipeListView::shell() const
{
    return m_shell;
}

void RecipeListView::setShell(ShellState *shell)
{
    if (shell != m_shell) {
        m_shell = shell;
        Q_EMIT inputsChanged();
    }
}

AppRouter *RecipeListView::router() const
{
    return m_router;
}

void RecipeListView::setRouter(AppRouter *router)
{
    if (router != m_router) {
        m_router = router;
        Q_EMIT inputsChanged();
    }
}

QQmlComponent *RecipeListView::selectionBar() const
{
    return m_barComponent;
}

void RecipeListView::setSelectionBar(QQmlComponent *bar)
{
    if (bar != m_barComponent) {
        m_barComponent = bar;
        Q_EMIT inputsChanged();
    }
}

QString RecipeListView::cookbookId() const
{
    return m_cookbookId;
}

// The id is kept here as well as handed on, so that one set before the model exists reaches it in
// start(). The course and the category work the same way.
void RecipeListView::setCookbookId(const QString &id)
{
    if (id != m_cookbookId) {
        m_cookbookId = ownText(id);
        if (m_model) {
            m_model->setCookbookId(m_cookbookId);
        }
        Q_EMIT inputsChanged();
    }
}

QString RecipeListView::courseId() const
{
    return m_courseId;
}

void RecipeListView::setCourseId(const QString &id)
{
    if (id != m_courseId) {
        m_courseId = ownText(id);
        if (m_model) {
            m_model->setCourseId(m_courseId);
        }
        Q_EMIT inputsChanged();
    }
}

QString RecipeListView::categoryId() const
{
    return m_categoryId;
}

void RecipeListView::setCategoryId(const QString &id)
{
    if (id != m_categoryId) {
        m_categoryId = ownText(id);
        if (m_model) {
            m_model->setCategoryId(m_categoryId);
        }
        Q_EMIT inputsChanged();
    }
}

QString RecipeListView::title() const
{
    return m_title;
}

void RecipeListView::setTitle(const QString &title)
{
    if (title != m_title) {
        m_title = title;
        Q_EMIT inputsChanged();
        Q_EMIT pageTitleChanged();
    }
}

QString RecipeListView::titleKey() const
{
    return m_titleKey;
}

void RecipeListView::setTitleKey(const QString &key)
{
    if (key != m_titleKey) {
        m_titleKey = key;
        Q_EMIT inputsChanged();
        Q_EMIT pageTitleChanged();
    }
}

// A title set outright wins, even without services. Otherwise the key chooses a translated title,
// and an empty or unknown key gives the general one.
QString RecipeListView::pageTitle() const
{
    if (!m_title.isEmpty()) {
        return m_title;
    }
    if (!m_services) {
        return {};
    }
    if (m_titleKey == u"navAllRecipes"_s) {
        return catalogue().navAllRecipes();
    }
    if (m_titleKey == u"browseViewAll"_s) {
        return catalogue().browseViewAll();
    }
    return catalogue().recipesTitle();
}

void RecipeListView::retext()
{
    // The actions hold the catalogue they were made with and keep no state, so new ones take over.
    m_actions.reset();
    if (m_model) {
        makeActions();
    }
    Q_EMIT textsChanged();
    Q_EMIT pageTitleChanged();
    Q_EMIT selectionTitleChanged();
    if (m_selection.isActive() && m_selection.count() > 0 && m_shell && m_shell->selectionBar() == m_barComponent) {
        // The count has not changed, so selectionBarStep() would keep the bar with its old labels.
        // With 3 selected and 3 published it answers Keep; against 0 it answers Publish, and the
        // bar is built in the new language.
        m_publishedCount = 0;
        updateBar();
    }
}

bool RecipeListView::twoPane() const
{
    return m_twoPane;
}

void RecipeListView::setTwoPane(bool twoPane)
{
    if (twoPane != m_twoPane) {
        m_twoPane = twoPane;
        Q_EMIT twoPaneChanged();
    }
}

bool RecipeListView::isShown() const
{
    return m_shown;
}

void RecipeListView::setShown(bool shown)
{
    if (shown != m_shown) {
        m_shown = shown;
        // Acts only when the view becomes shown, as updateBar() leaves the slot alone while it is
        // hidden. A selection still held then gets its bar back if the slot was emptied meanwhile,
        // and a bar left in the slot without a selection is taken out.
        updateBar();
        Q_EMIT shownChanged();
    }
}

RecipeListScreenModel *RecipeListView::model() const
{
    return m_model.get();
}

SelectionBarModel *RecipeListView::barModel() const
{
    return m_barModel.get();
}

bool RecipeListView::isSelecting() const
{
    return m_selection.isActive();
}

QStringList RecipeListView::selectedIds() const
{
    return m_selection.ids();
}

int RecipeListView::selectedCount() const
{
    return m_selection.count();
}

QString RecipeListView::selectionTitle() const
{
    // Until the list is counted, the total is only the number of rows on its first page;
    // countChanged brings the title up to date.
    return m_services ? catalogue().selectAllBar(m_selection.count(), m_model ? m_model->rowCount() : 0) : QString();
}

QString RecipeListView::openRecipeId() const
{
    // The keyboard cursor and the recipe open in the detail pane are one and the same; empty when
    // there is none.
    return m_cursor.value_or(QString());
}

bool RecipeListView::isEditable() const
{
    return m_editable;
}

QString RecipeListView::cookbookName() const
{
    if (!m_library || !m_library->selection()) {
        return {};
    }
    // Two levels may be empty, the state's value and the cookbook inside it, and either one gives
    // an empty name.
    const std::optional<std::optional<Cookbook>> &selected = m_library->selection()->selectedCookbook().value();
    return selected && *selected ? (*selected)->name() : QString();
}

int RecipeListView::viewSize() const
{
    return m_viewSize;
}

void RecipeListView::setViewSize(int size)
{
    // Only the three sizes offered by viewSizeEntries() are taken; any other number leaves the
    // present one.
    if (size >= 0 && size <= 2 && size != m_viewSize) {
        m_viewSize = size;
        Q_EMIT viewSizeChanged();
    }
}

QVariantList RecipeListView::viewSizeEntries() const
{
    if (!m_services) {
        return {};
    }
    const AppLocalizations &texts = catalogue();
    return { menuEntry(0, u"view_list"_s, texts.viewSizeSmall()),
        menuEntry(1, u"grid_view"_s, texts.viewSizeMedium()),
        menuEntry(2, u"view_agenda"_s, texts.viewSizeLarge()) };
}

QVariantList RecipeListView::sortEntries() const
{
    if (!m_services) {
        return {};
    }
    const AppLocalizations &texts = catalogue();
    using Mode = RecipeSortMode;
    return { menuEntry(int(Mode::AToZ), u"arrow_downward"_s, texts.sortAToZ()),
        menuEntry(int(Mode::ZToA), u"arrow_upward"_s, texts.sortZToA()),
        menuEntry(int(Mode::Newest), u"new_releases"_s, texts.sortNewest()),
        menuEntry(int(Mode::Oldest), u"history"_s, texts.sortOldest()),
        menuEntry(int(Mode::Rating), u"star"_s, texts.sortRating()),
        menuEntry(int(Mode::Quickest), u"timer"_s, texts.sortQuickest()),
        menuEntry(int(Mode::Favorites), u"favorite"_s, texts.navFavorites()) };
}

QVariantList RecipeListView::tagRows()
{
    // The watch on the tags begins with the first call, so a view that is never asked for its tags
    // does not read them. Later calls reuse it and only build the rows again.
    if (!m_tags && m_library) {
        m_tags = std::make_unique<WatchedState<QList<Tag>>>(TagsDao::watchAllTags(m_library->databases().database()));
        connect(m_tags.get(), &ObservableStateBase::changed, this, &RecipeListView::tagRowsChanged);
        if (m_model) {
            connect(m_model.get(), &RecipeListScreenModel::filterChanged, this, &RecipeListView::tagRowsChanged);
        }
    }
    QVariantList rows;
    if (!m_tags || !m_tags->value()) {
        return rows;
    }
    // The selected tags belong to the model's filter, not to the watch, so each call reads them
    // afresh to mark the rows.
    const QStringList selected = m_model ? m_model->selectedTagIds() : QStringList();
    for (const Tag &tag : *m_tags->value()) {
        rows.append(QVariantMap { { u"id"_s, tag.id() },
            { u"name"_s, tag.name() },
            { u"icon"_s, tag.icon() && !tag.icon()->isEmpty() ? recipefacts::tagIconGlyph(*tag.icon()) : QString() },
            { u"color"_s, tagColor(tag.color()) },
            { u"selected"_s, selected.contains(tag.id()) } });
    }
    return rows;
}

bool RecipeListView::tagsLoading() const
{
    // Without a watch, which tagRows() starts, the tags count as loading. A watch that ended
    // without a value but is no longer loading does not, so a failed read does not look like an
    // endless wait.
    return !m_tags || (!m_tags->value() && m_tags->status() == ObservableStateBase::Status::Loading);
}

void RecipeListView::tap(const QString &recipeId)
{
    if (recipeId.isEmpty()) {
        return;
    }
    // While selecting, the tap only toggles the recipe; otherwise the selection stays as it is and
    // the recipe opens.
    if (m_selection.tap(recipeId) == recipelist::RecipeListSelection::Outcome::Open) {
        openRecipe(recipeId);
    }
    selectionUpdated();
}

void RecipeListView::longPress(const QString &recipeId)
{
    // Only a press that starts the selection gives the haptic click; a long press while selecting
    // changes nothing and stays silent.
    if (!recipeId.isEmpty() && m_selection.longPress(recipeId)) {
        if (m_services) {
            m_services->parts().haptics.selectionClick();
        }
        selectionUpdated();
    }
}

void RecipeListView::desktopClick(const QString &recipeId, int modifiers)
{
    // Asked for before the id is looked at, so a click that names no recipe still brings the focus
    // to the list.
    Q_EMIT focusRequested();
    // The rows and cards tell a tap without its modifiers: those held with the click are the
    // application's.
    const Qt::KeyboardModifiers held = modifiers < 0 ? QGuiApplication::keyboardModifiers() : Qt::KeyboardModifiers(modifiers);
    const bool shift = held.testFlag(Qt::ShiftModifier);
    const bool control = held.testFlag(Qt::ControlModifier);
    if (recipeId.isEmpty()) {
        return;
    }
    // Only a Shift click with an anchor needs a range; any other click can be settled at once.
    if (!shift || !m_selection.anchor() || !m_model) {
        finishClick(recipeId, std::nullopt, shift, control);
        return;
    }
    // The range from the anchor is taken from the loaded rows when they hold it; otherwise the list
    // tells where the anchor stands.
    std::optional<QStringList> range = m_selection.rangeTo(recipeId, m_model->loadedIds());
    // With every row loaded, a missing range is final: the anchor is no longer in the list. The
    // click then counts as one without Shift and sets a new anchor.
    if (range || m_model->isWhollyLoaded()) {
        finishClick(recipeId, range, shift, control);
        return;
    }
    shiftClick(recipeId, control);
}

// Finds the range when the anchor or the clicked recipe lies outside the loaded rows. The id is
// taken by value because the caller's string may be gone once the coroutine waits.
QCoro::Task<> RecipeListView::shiftClick(QString recipeId, bool control)
{
    QPointer<RecipeListView> guard(this);
    const QString anchor = *m_selection.anchor();
    const int from = co_await m_model->rowOf(anchor);
    if (!guard) {
        co_return;
    }
    const int to = co_await m_model->rowOf(recipeId);
    if (!guard) {
        co_return;
    }
    std::optional<QStringList> range;
    // When either recipe is not in the list the range stays empty, and finishClick() handles the
    // click as if Shift were not held.
    if (from >= 0 && to >= 0) {
        range = co_await m_model->idsBetween(from, to);
    }
    if (guard) {
        finishClick(recipeId, range, true, control);
    }
}

void RecipeListView::finishClick(const QString &recipeId, const std::optional<QStringList> &range, bool shift, bool control)
{
    if (m_selection.desktopClick(recipeId, range, shift, control) == recipelist::RecipeListSelection::Outcome::Open) {
        openRecipe(recipeId);
    }
    selectionUpdated();
}

void RecipeListView::openRecipe(const QString &recipeId)
{
    // With two panes the recipe opens beside the list by becoming the cursor; with one it is
    // pushed as a route of its own, and the cursor stays where it was.
    if (m_twoPane) {
        setCursor(recipeId);
    } else if (m_router) {
        m_router->push(routepaths::recipe(recipeId));
    }
}

void RecipeListView::closeRecipe()
{
    setCursor(std::nullopt);
}

// Returns true when the key has been put off, which the caller reports as handled. The retry runs
// the same call again, and by then the list is counted, so it is not put off twice.
bool RecipeListView::awaitsCount(int key, const std::function<void()> &retry)
{
    if (!m_model || m_model->isCounted() || (key != Qt::Key_End && key != Qt::Key_PageDown)) {
        return false;
    }
    // Until the list is counted its rows are its first page's: End and Page Down wait for the count,
    // so that they lead into the whole list. A later key takes the place of one still waiting.
    disconnect(m_afterCount);
    m_afterCount = connect(m_model.get(), &RecipeListScreenModel::statusChanged, this, [this, retry] {
        // The status also changes for other reasons, such as a failed read, so the key goes on
        // waiting until the count is there.
        if (m_model->isCounted()) {
            // Let go before the retry, so that one key press runs once however often the status
            // changes afterwards.
            disconnect(m_afterCount);
            retry();
        }
    });
    return true;
}

// Settles a key in up to three steps: it may wait for the count, then for the cursor's row, and
// then handleListKey() decides from plain numbers what to do. Each wait calls this method again
// with the same key, and returns true meanwhile so that the key is not passed on.
bool RecipeListView::handleKey(int key, int modifiers)
{
    using Action = recipelist::ListKeyOutcome::Action;
    if (awaitsCount(key, [this, key, modifiers] { handleKey(key, modifiers); })) {
        return true;
    }
    qsizetype cursorRow = -1;
    // Only a moving key needs the row. The others go ahead at once with -1, and whether there is a
    // cursor is told separately.
    if (m_cursor && m_model && recipelist::isMovingKey(key)) {
        const std::optional<qsizetype> known = knownCursorRow();
        if (!known) {
            // The cursor's row lies outside the loaded rows: the list tells where it stands first.
            keyFromCursor(key, modifiers);
            return true;
        }
        cursorRow = *known;
    }
    const recipelist::ListKeyOutcome outcome = recipelist::handleListKey(
        m_model ? m_model->rowCount() : 0, cursorRow, m_cursor.has_value(), m_selection.isActive(), key, Qt::KeyboardModifiers(modifiers), m_pageSize);
    switch (outcome.action) {
    case Action::None:
        break;
    case Action::MoveCursor:
        moveCursorTo(outcome.row, outcome.atTop);
        break;
    case Action::Open:
        // Relies on handleListKey() answering Open only when it was told that there is a cursor;
        // m_cursor is not checked again here.
        openRecipe(*m_cursor);
        break;
    case Action::Trash:
        trashCursor();
        break;
    case Action::ExitSelection:
        exitSelection();
        break;
    case Action::ClearCursor:
        setCursor(std::nullopt);
        break;
    case Action::SelectAll:
        selectAll();
        break;
    }
    return outcome.handled;
}

// Has three answers: a row, -1 when there is no cursor or the list is known not to hold it, and
// nothing when only the database can tell. With a cursor set, the model must exist.
std::optional<qsizetype> RecipeListView::knownCursorRow() const
{
    if (!m_cursor) {
        return -1;
    }
    // A remembered row holds only while no rows were inserted, removed or reset. If it was noted
    // as 7 under version 4 and a row above it goes, the version is 5 and the 7 is no longer used.
    if (m_cursorRow && m_cursorRowVersion == m_model->rowsVersion()) {
        return m_cursorRow;
    }
    // In a wholly loaded list, not finding the recipe is an answer, so -1 is returned rather than
    // nothing.
    if (const int loaded = m_model->loadedRow(*m_cursor); loaded >= 0 || m_model->isWhollyLoaded()) {
        return loaded;
    }
    return std::nullopt;
}

QCoro::Task<> RecipeListView::keyFromCursor(int key, int modifiers)
{
    QPointer<RecipeListView> guard(this);
    // Each key or cursor move takes a new number, and a lookup whose number is no longer the
    // latest drops its result. Quick key presses thus end with the last one.
    const quint64 serial = ++m_moveSerial;
    const QString cursor = *m_cursor;
    const int row = co_await m_model->rowOf(cursor);
    if (guard && serial == m_moveSerial && m_cursor == cursor) {
        // Stored even when it is -1: the repeated handleKey() then finds a known row and goes on,
        // instead of asking for it again without end.
        m_cursorRow = row;
        m_cursorRowVersion = m_model->rowsVersion();
        handleKey(key, modifiers);
    }
}

// Moves the cursor to a row that may not be loaded yet. A loaded row gets the cursor at once; for
// any other the list scrolls first and placeCursor() sets the cursor once the id is known.
void RecipeListView::moveCursorTo(qsizetype row, bool atTop)
{
    const quint64 serial = ++m_moveSerial;
    const std::optional<QString> loaded = m_model->loadedId(int(row));
    if (loaded) {
        setCursor(loaded, row);
    }
    Q_EMIT revealRequested(int(row), atTop);
    // Asks for the rows of about one screen from the target on, so that they are being read while
    // the view scrolls there.
    m_model->prefetch(int(row), int(row) + m_pageSize);
    if (!loaded) {
        // The screen turns at once; the cursor follows when the row's recipe is known.
        m_cursorRow = row;
        // The row is noted although m_cursor still names the former recipe. After a move from row
        // 10 to an unloaded row 499, a key pressed before the id arrives starts from 499 and not
        // from 10.
        m_cursorRowVersion = m_model->rowsVersion();
        placeCursor(serial, row, atTop);
    }
}

QCoro::Task<> RecipeListView::placeCursor(quint64 serial, qsizetype row, bool atTop)
{
    QPointer<RecipeListView> guard(this);
    const std::optional<QString> id = co_await m_model->idAt(int(row));
    // Without an id the row lies past the end, as after the list became shorter, and the cursor
    // stays on its former recipe.
    if (guard && serial == m_moveSerial && id) {
        setCursor(id, row);
        // The cursor may have opened the detail pane, whose list shows the row too.
        Q_EMIT revealRequested(int(row), atTop);
    }
}

// Gives the cursor's row when it is known. Otherwise it returns -1 for now and revealRow() asks
// for the row to be shown later, so -1 does not always mean that there is no such row.
int RecipeListView::openRecipeRow()
{
    if (!m_cursor || !m_model) {
        return -1;
    }
    if (const std::optional<qsizetype> row = knownCursorRow()) {
        return int(*row);
    }
    revealRow(*m_cursor);
    return -1;
}

QCoro::Task<> RecipeListView::revealRow(QString recipeId)
{
    QPointer<RecipeListView> guard(this);
    const int row = co_await m_model->rowOf(recipeId);
    if (guard && row >= 0) {
        Q_EMIT revealRequested(row, false);
    }
}

bool RecipeListView::isPagingKey(int key) const
{
    return recipelist::isPagingKey(key);
}

// Scrolls by the paging keys without moving the cursor, counting from the first row shown. A
// paging key counts as handled even when there is nowhere to go, so it does not reach anything
// else.
bool RecipeListView::scrollKey(int key, int firstShown)
{
    if (!recipelist::isPagingKey(key)) {
        return false;
    }
    if (awaitsCount(key, [this, key, firstShown] { scrollKey(key, firstShown); })) {
        return true;
    }
    if (const std::optional<qsizetype> index = recipelist::pagedIndex(key, firstShown, m_model ? m_model->rowCount() : 0, m_pageSize)) {
        Q_EMIT revealRequested(int(*index), true);
        m_model->prefetch(int(*index), int(*index) + m_pageSize);
    }
    return true;
}

void RecipeListView::contextAction(const QString &recipeId, const QString &action)
{
    const QString id = ownText(recipeId);
    if (id.isEmpty()) {
        return;
    }
    if (action == u"view"_s) {
        openRecipe(id);
    } else if (action == u"edit"_s) {
        if (m_router) {
            m_router->push(routepaths::recipeEdit(id));
        }
    } else if (action == u"favorite"_s) {
        // A recipe that is not loaded counts as no favourite, so the action then marks it as one.
        const Recipe *recipe = m_model ? m_model->loadedRecipe(id) : nullptr;
        if (m_actions) {
            m_actions->setFavorite(id, !(recipe && recipe->isFavorite()));
        }
    } else if (action == u"copy"_s) {
        if (m_actions) {
            // Copies this one recipe directly, unlike the bar's action of the same name, which
            // goes through bulkCopy() for the whole selection.
            m_actions->duplicate(id);
        }
    } else if (action == u"select"_s) {
        if (m_selection.contains(id)) {
            m_selection.toggle(id);
        } else {
            // Also right while selecting, where it merely adds the recipe. The anchor is set along
            // with it, so a Shift click that follows takes its range from here.
            m_selection.enter(id);
            m_selection.setAnchor(id);
        }
        selectionUpdated();
    } else if (action == u"delete"_s) {
        if (m_actions) {
            m_actions->trashWithUndo(id);
        }
    }
}

void RecipeListView::toggleFavorite(const QString &recipeId, bool favorite)
{
    if (m_actions && !recipeId.isEmpty()) {
        // The flag is the state the recipe has now, so its opposite is stored.
        m_actions->setFavorite(ownText(recipeId), !favorite);
    }
}

void RecipeListView::selectAll()
{
    if (!m_model) {
        return;
    }
    // The loaded ids are the whole list only when every row is loaded; otherwise selecting them
    // would leave out the rest, and the database is asked for all ids.
    if (m_model->isWhollyLoaded()) {
        selectIds(m_model->loadedIds());
    } else {
        selectEveryId();
    }
}

QCoro::Task<> RecipeListView::selectEveryId()
{
    QPointer<RecipeListView> guard(this);
    const QStringList ids = co_await m_model->allIds();
    if (guard) {
        selectIds(ids);
    }
}

void RecipeListView::selectIds(const QStringList &ids)
{
    // An empty list, or a read of the ids that failed, leaves the selection as it was instead of
    // starting one that holds nothing.
    if (ids.isEmpty()) {
        return;
    }
    if (!m_selection.isActive()) {
        // selectAll() does not start the mode, so the first id does. It is added again below
        // without effect, and the order of the list is kept.
        m_selection.enter(ids.first());
    }
    m_selection.selectAll(ids);
    selectionUpdated();
}

void RecipeListView::exitSelection()
{
    m_selection.exit();
    selectionUpdated();
}

void RecipeListView::runBulk(const QString &action)
{
    if (m_selection.count() > 0 && m_actions) {
        bulk(action, m_selection.ids());
    }
}

// Works on its own copy of the ids, so a tap while a question is open does not change which
// recipes the action is for.
QCoro::Task<> RecipeListView::bulk(QString action, QStringList ids)
{
    QPointer<RecipeListView> guard(this);
    QPointer<RecipeListActions> actions(m_actions.get());
    // Any name not compared here falls to the category, so a new action needs its own branch
    // before the last one.
    QCoro::Task<bool> running = action == u"delete"_s ? actions->bulkDelete(ids)
        : action == u"move"_s                         ? actions->bulkMove(ids)
        : action == u"copy"_s                         ? actions->bulkCopy(ids)
        : action == u"favorite"_s                     ? actions->bulkFavorite(ids)
        : action == u"course"_s                       ? actions->bulkSetCourse(ids)
                                                      : actions->bulkSetCategory(ids);
    const bool finished = co_await running;
    // The selection ends only when the action reports true; after any other end it stays, ready
    // for another action.
    if (guard && finished) {
        exitSelection();
    }
}

QCoro::Task<> RecipeListView::trashCursor()
{
    if (!m_cursor || !m_actions || !m_model) {
        co_return;
    }
    QPointer<RecipeListView> guard(this);
    const QString id = *m_cursor;
    // The recipe that takes the cursor's place, found before the list changes.
    std::optional<qsizetype> row = knownCursorRow();
    if (!row) {
        row = co_await m_model->rowOf(id);
    }
    if (!guard) {
        co_return;
    }
    // A negative row means that no recipe is left to take over; next then stays empty and the
    // cursor is cleared at the end.
    const qsizetype nextRow = recipelist::rowAfterTrash(*row, m_model->rowCount());
    std::optional<QString> next;
    if (nextRow >= 0) {
        // The id is fetched, not just the row, because rows move up once the recipe is gone: what
        // stood at row 5 is at row 4 after row 4 was removed.
        next = co_await m_model->idAt(int(nextRow));
    }
    // The actions are checked again because retext() may have replaced them during the waits
    // above.
    if (!guard || !m_actions) {
        co_return;
    }
    QCoro::Task<bool> trashing = m_actions->trashWithUndo(id);
    const bool trashed = co_await trashing;
    // If the recipe was not trashed, or the view was hidden meanwhile, the cursor stays where it
    // is.
    if (!guard || !trashed || !m_shown) {
        co_return;
    }
    setCursor(next);
}

void RecipeListView::addRecipe()
{
    // Without a model, the same fallback as the model's own is used when no cookbook id was given.
    Q_EMIT newRecipeRequested(m_model ? m_model->effectiveCookbookId() : (m_cookbookId.isEmpty() ? u"starter"_s : m_cookbookId));
}

void RecipeListView::answerPrompt(const QVariant &answer)
{
    m_prompt.finish(answer);
}

void RecipeListView::dismissPrompt()
{
    m_prompt.finish({});
}

// Puts a question to the screen and returns the future of its answer. One question is open at a
// time: an earlier one is first finished without an answer and withdrawn, so its asker goes on as
// if it had been dismissed.
QFuture<QVariant> RecipeListView::ask(const QString &kind, const QVariantMap &data)
{
    if (m_prompt.isOpen()) {
        m_prompt.finish({});
        Q_EMIT promptWithdrawn();
    }
    // Started before the signal, so an answer given while promptRequested is still being handled
    // finds an open question.
    QFuture<QVariant> answer = m_prompt.start();
    Q_EMIT promptRequested(kind, data);
    return answer;
}

QCoro::Task<std::optional<QStringList>> RecipeListView::chooseSubRecipes(int action, QStringList recipeIds)
{
    RecipeNeighbourSet *set = neighbourSet();
    // Without a chooser there is nothing to ask, and the action goes ahead with exactly the
    // recipes it was given.
    if (!set || !set->neighbours().subRecipeChooser) {
        co_return recipeIds;
    }
    QCoro::Task<std::optional<QStringList>> choosing = set->neighbours().subRecipeChooser->choose(static_cast<SubRecipeAction>(action), recipeIds);
    std::optional<QStringList> chosen = co_await choosing;
    co_return chosen;
}

const AppLocalizations &RecipeListView::catalogue() const
{
    // Follows m_services without a check, so a caller must make sure that the services are set.
    return m_services->parts().catalogue.texts();
}

// To be called after every change of m_selection, which sends no signals of its own.
void RecipeListView::selectionUpdated()
{
    Q_EMIT selectionChanged();
    Q_EMIT selectionTitleChanged();
    updateBar();
}

void RecipeListView::updateBar()
{
    // A hidden view keeps its hands off the slot, which may be in use by the screen shown instead.
    if (!m_shown || !m_shell) {
        return;
    }
    // Any bar in the slot counts here, not only this view's own.
    const bool holdsBar = m_shell->selectionBar() != nullptr;
    switch (recipelist::selectionBarStep(m_selection.isActive(), m_selection.count(), holdsBar, m_publishedCount)) {
    case recipelist::BarStep::Keep:
        break;
    case recipelist::BarStep::Publish: {
        const AppLocalizations &texts = catalogue();
        // The bar's callbacks are kept outside the view and may be called after it is gone, so
        // they hold a guarded pointer and then do nothing.
        QPointer<RecipeListView> view(this);
        const auto run = [view](QString action) {
            return [view, action] {
                if (view) {
                    view->runBulk(action);
                }
            };
        };
        SelectionActionBar bar;
        bar.actions = { { .icon = u"category"_s, .label = texts.category(), .onTap = run(u"category"_s) },
            { .icon = u"favorite_border"_s, .label = texts.bulkFavorite(), .onTap = run(u"favorite"_s) },
            { .icon = u"content_copy"_s, .label = texts.actionCopy(), .onTap = run(u"copy"_s) } };
        bar.trailingAction = { .icon = u"delete"_s, .label = texts.bulkDeleteLabel(), .onTap = run(u"delete"_s), .destructive = true };
        bar.overflowActions = { { .icon = u"restaurant"_s, .label = texts.bulkCourse(), .onTap = run(u"course"_s) },
            { .icon = u"drive_file_move"_s, .label = texts.bulkMoveLabel(), .onTap = run(u"move"_s) } };
        bar.selectedCount = m_selection.count();
        bar.onClear = [view] {
            if (view) {
                view->exitSelection();
            }
        };
        // The contents go in before the component is put into the slot, so a bar created there
        // finds them ready.
        m_barModel->setBar(std::move(bar));
        m_shell->setSelectionBar(m_barComponent);
        break;
    }
    case recipelist::BarStep::Withdraw:
        m_shell->setSelectionBar(nullptr);
        break;
    }
}

void RecipeListView::updateEditable()
{
    RecipeNeighbourSet *set = neighbourSet();
    // Without a model or neighbours the list counts as editable; only a cookbook that the
    // collaboration reports as read-only takes that away.
    const bool editable = !m_model || !set || !recipeview::isReadOnly(*set->neighbours().collaboration, m_model->effectiveCookbookId());
    if (editable != m_editable) {
        m_editable = editable;
        Q_EMIT editableChanged();
    }
}

void RecipeListView::setCursor(std::optional<QString> cursor, std::optional<qsizetype> row)
{
    // Without a row the remembered one is dropped, and knownCursorRow() searches for the recipe
    // when it is next needed.
    m_cursorRow = row;
    if (m_model) {
        m_cursorRowVersion = m_model->rowsVersion();
    }
    // Noting a new row for the same recipe stays silent, so the detail pane is not told to open
    // what it already shows.
    if (cursor != m_cursor) {
        m_cursor = std::move(cursor);
        Q_EMIT openRecipeChanged();
    }
}

} // namespace bw

#include "moc_recipelistview.cpp"
