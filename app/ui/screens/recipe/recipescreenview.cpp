/*
 * Connects a recipe screen's interface to its model, actions and lists. Setters collect the
 * inputs, and start() builds everything from them once the component is complete and both services
 * and a recipe id are there; after that the setters for those inputs refuse changes. Getters turn
 * the model's state into strings, numbers and variant maps and have a fallback for the time before
 * the start. Signals of the model, the settings, the catalogue and the neighbours are passed on as
 * the view's own, which tells the interface to read the getters again. Commands go to the model or
 * to the actions.
 */
#include "app/ui/screens/recipe/recipescreenview.h"

#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/lifecycle/uncaughttask.h"
#include "app/platform/haptics.h"
#include "app/platform/urllauncher.h"
#include "app/providers/databaseproviders.h"
#include "app/providers/settingsnotifier.h"
#include "app/router/routepaths.h"
#include "app/ui/screens/recipe/recipeactions.h"
#include "app/ui/screens/recipe/recipefacts.h"
#include "app/ui/screens/recipe/recipeheadermetrics.h"
#include "app/ui/screens/recipe/recipescreenlayout.h"
#include "app/ui/screens/recipe/recipescreenlists.h"
#include "app/ui/screens/recipe/recipescreenmodel.h"
#include "app/utils/diagnostics.h"
#include "app/utils/ingredient/plannedservings.h"
#include "app/utils/json.h"
#include "app/utils/text/textutils.h"

#include <QColor>

#include <algorithm>
#include <climits>

using namespace Qt::StringLiterals;

namespace bw {

// The neighbours are moved into a set owned by this object, so the pointer from neighbourSet() is
// valid only as long as the services are.
RecipeScreenServices::RecipeScreenServices(Parts parts, recipeview::RecipeNeighbours neighbours, QObject *parent)
    : QObject(parent), m_parts(parts), m_neighbours(std::make_unique<RecipeNeighbourSet>(std::move(neighbours)))
{
}

RecipeScreenServices::~RecipeScreenServices() = default;

const RecipeScreenServices::Parts &RecipeScreenServices::parts() const
{
    return m_parts;
}

RecipeNeighbourSet *RecipeScreenServices::neighbourSet() const
{
    return m_neighbours.get();
}

namespace {

// Matches on the entry's fixed value, not on a position, so the menu can change its order freely.
// Only the pin entry depends on state. A value without a match gets an empty label.
QString menuLabel(const AppLocalizations &catalogue, const recipeactions::MenuEntry &entry, bool pinned)
{
    const QString &value = entry.value;
    if (value == u"cook"_s) {
        return catalogue.cookingMode();
    }
    if (value == u"enhance"_s) {
        return catalogue.recipeEnhanceWithAi();
    }
    if (value == u"share"_s) {
        return catalogue.actionShare();
    }
    if (value == u"print"_s) {
        return catalogue.sharePrint();
    }
    if (value == u"pin"_s) {
        return pinned ? catalogue.recipeUnpin() : catalogue.recipePin();
    }
    if (value == u"duplicate"_s) {
        return catalogue.recipeDuplicate();
    }
    if (value == u"copy_to"_s) {
        return catalogue.copyToCookbook();
    }
    if (value == u"move_to"_s) {
        return catalogue.moveToCookbook();
    }
    if (value == u"publish"_s) {
        return catalogue.publishToCommunity();
    }
    if (value == u"delete"_s) {
        return catalogue.deleteButtonTooltip();
    }
    return {};
}

// The names are fixed keys for the interface and are not translated. Without a default case the
// compiler can warn when a new kind is added; until it is handled here, such a kind would be named
// servings.
QString factKindName(recipefacts::FactKind kind)
{
    switch (kind) {
    case recipefacts::FactKind::Prep:
        return u"prep"_s;
    case recipefacts::FactKind::Cook:
        return u"cook"_s;
    case recipefacts::FactKind::Servings:
        break;
    }
    return u"servings"_s;
}

} // namespace

// Makes a deep copy of the characters. A plain QString copy would share the buffer with the text
// passed in.
QString ownText(const QString &text)
{
    return QString(text.constData(), text.size());
}

RecipeScreenView *RecipeSheets::view() const
{
    return m_view;
}

void RecipeSheets::setView(RecipeScreenView *view)
{
    if (view != m_view) {
        m_view = view;
        Q_EMIT changed();
    }
}

// The header metrics hold no state: each method hands its arguments to the recipeheader function
// that does the calculation, so the interface has to pass in every size the result depends on.
bool RecipeHeaderMetrics::usesTouchForm(bool expandedSidebar, bool embedded) const
{
    return recipeheader::usesTouchForm(expandedSidebar, embedded);
}

double RecipeHeaderMetrics::touchHeight(double windowWidth) const
{
    return recipeheader::touchExpandedHeight(windowWidth);
}

double RecipeHeaderMetrics::touchChromeOpacity(double windowWidth, double topInset, double height) const
{
    return recipeheader::touchChromeOpacity(windowWidth, topInset, height);
}

bool RecipeHeaderMetrics::touchShowsHairline(double chromeOpacity) const
{
    return recipeheader::touchShowsHairline(chromeOpacity);
}

double RecipeHeaderMetrics::desktopHeight(bool expandedSidebar) const
{
    return recipeheader::desktopExpandedHeight(expandedSidebar);
}

double RecipeHeaderMetrics::desktopTitleOpacity(double expandedHeight, double topInset, double height) const
{
    return recipeheader::desktopTitleOpacity(expandedHeight, topInset, height);
}

// The two numbers go out as a map with the keys y and height, since the struct itself is not
// handed to the interface.
QVariantMap RecipeHeaderMetrics::heroBackground(bool parallax, double expandedHeight, double collapsedHeight, double height) const
{
    const recipeheader::HeroBackground background = recipeheader::heroBackground(parallax, expandedHeight, collapsedHeight, height);
    return { { u"y"_s, background.y }, { u"height"_s, background.height } };
}

QColor RecipeHeaderMetrics::heroButtonFill(const QColor &background, double chromeOpacity) const
{
    return recipeheader::heroButtonFill(background, chromeOpacity);
}

QColor RecipeHeaderMetrics::heroButtonIcon(const QColor &text, double chromeOpacity) const
{
    return recipeheader::heroButtonIcon(text, chromeOpacity);
}

RecipeScreenView::RecipeScreenView(QObject *parent) : QObject(parent)
{
}

RecipeScreenView::~RecipeScreenView()
{
    // The actions and the lists refer to the model, and all to the catalogue.
    m_actions.reset();
    m_lists.reset();
    // Drops a view mark that is still pending, so that a screen closed early does not count as a
    // view.
    if (m_model) {
        m_model->leave();
    }
    m_model.reset();
}

void RecipeScreenView::classBegin()
{
}

// Properties set in the declaration are in place by now, so this starts directly instead of
// queueing. If the services or the recipe id are still missing, start() returns and their setters
// try again later.
void RecipeScreenView::componentComplete()
{
    m_complete = true;
    start();
}

RecipeScreenServices *RecipeScreenView::services() const
{
    return m_services;
}

void RecipeScreenView::setServices(RecipeScreenServices *services)
{
    // The model, the actions and the lists are built on one set of services, so a change after the
    // start is refused.
    if (m_model || services == m_services) {
        return;
    }
    m_services = services;
    // Without this the catalogue of the former services would still trigger retext().
    disconnect(m_languageConnection);
    if (m_services) {
        m_languageConnection = connect(&m_services->parts().catalogue, &Catalogue::languageChanged, this, &RecipeScreenView::retext);
    }
    Q_EMIT inputsChanged();
    // The nutrition settings getters answer with defaults while there are no services, so their
    // values may change here.
    Q_EMIT nutritionSettingsChanged();
    scheduleStart();
}

RecipeNeighbourSet *RecipeScreenView::neighbours() const
{
    return m_neighbours;
}

// Does not schedule a start, because neighbours are optional: start() takes the services' own set
// when none is given. The same goes for the embedded flag and the planned servings, which have
// defaults. All of them have to be set before start() runs to have an effect.
void RecipeScreenView::setNeighbours(RecipeNeighbourSet *neighbours)
{
    if (m_model || neighbours == m_neighbours) {
        return;
    }
    m_neighbours = neighbours;
    Q_EMIT inputsChanged();
}

// Null until start() has made the lists; listsChanged tells when. The view keeps the ownership.
RecipeScreenLists *RecipeScreenView::lists() const
{
    return m_lists.get();
}

QString RecipeScreenView::recipeId() const
{
    return m_recipeId;
}

void RecipeScreenView::setRecipeId(const QString &recipeId)
{
    // Callers key the screen by its recipe: another recipe is another screen.
    if (m_model || recipeId == m_recipeId) {
        return;
    }
    // The view keeps its own buffer, as this id is used for as long as the screen lives.
    m_recipeId = ownText(recipeId);
    Q_EMIT inputsChanged();
    scheduleStart();
}

bool RecipeScreenView::isEmbedded() const
{
    return m_embedded;
}

void RecipeScreenView::setEmbedded(bool embedded)
{
    if (m_model || embedded == m_embedded) {
        return;
    }
    m_embedded = embedded;
    Q_EMIT inputsChanged();
}

int RecipeScreenView::plannedServings() const
{
    return m_plannedServings;
}

// Values below 1 mean that no servings are planned; start() turns them into an empty option.
void RecipeScreenView::setPlannedServings(int servings)
{
    if (m_model || servings == m_plannedServings) {
        return;
    }
    m_plannedServings = servings;
    Q_EMIT inputsChanged();
}

void RecipeScreenView::retext()
{
    // The actions hold the texts they were made with; they keep no state, so new ones take over.
    m_actions.reset();
    // Does nothing before the start, as there is no model yet. The new actions must exist before
    // menuChanged goes out, because menuEntries() reads them.
    makeActions();
    if (m_lists) {
        m_lists->refresh();
    }
    Q_EMIT textsChanged();
    Q_EMIT factsChanged();
    Q_EMIT menuChanged();
}

// Needs the services to be set. Callers get here through a model or actions, and start() creates
// neither without services.
const AppLocalizations &RecipeScreenView::texts() const
{
    return m_services->parts().catalogue.texts();
}

// Neighbours given to this screen win over those of the services. The choice is made anew at each
// call, and the result is null when there are neither neighbours nor services.
recipeview::RecipeNeighbours *RecipeScreenView::neighbourParts() const
{
    if (m_neighbours) {
        return &m_neighbours->neighbours();
    }
    return m_services ? &m_services->neighbourSet()->neighbours() : nullptr;
}

void RecipeScreenView::scheduleStart()
{
    // Inputs set one by one after creation (a route's arguments replaced at once) settle before the
    // screen reads with them.
    if (m_complete && !m_startScheduled) {
        // Several setters called in a row share one queued start: services and recipe id set
        // together lead to a single call. Before completion nothing is queued, as
        // componentComplete() starts by itself.
        m_startScheduled = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Cleared before the call, so that a start that returns for want of an input can
                // be scheduled again.
                m_startScheduled = false;
                start();
            },
            Qt::QueuedConnection);
    }
}

void RecipeScreenView::start()
{
    // The test for m_model makes this run through only once; a missing input leaves everything
    // untouched for a later try.
    if (!m_complete || m_model || !m_services || m_recipeId.isEmpty()) {
        return;
    }
    const RecipeScreenServices::Parts &parts = m_services->parts();
    RecipeScreenModel::Options options {
        .recipeId = m_recipeId,
        .embedded = m_embedded,
        .plannedServings = m_plannedServings >= 1 ? std::optional<int>(m_plannedServings) : std::nullopt,
        // Read once: the recipe opens in the user's own system, and the action bar changes it later.
        .conversion = initialUnitConversion(parts.settings.settings().measurementSystem),
        .plannedServingsScale = [](int planned, const std::optional<QString> &servings) { return bw::plannedServingsScale(planned, servings); },
    };
    m_model = std::make_unique<RecipeScreenModel>(parts.databases.database(), parts.timers, std::move(options));
    // The loading state, the texts, the facts, the pin label and the offered cookbooks all derive
    // from the recipe, so one reload has to announce them together.
    connect(m_model.get(), &RecipeScreenModel::recipeChanged, this, [this] {
        Q_EMIT recipeChanged();
        Q_EMIT factsChanged();
        Q_EMIT readOnlyChanged();
        Q_EMIT menuChanged();
        Q_EMIT cookbooksChanged();
    });
    // The facts are computed with the scale, so they have to be read again too.
    connect(m_model.get(), &RecipeScreenModel::scaleChanged, this, [this] {
        Q_EMIT scaleChanged();
        Q_EMIT factsChanged();
    });
    connect(m_model.get(), &RecipeScreenModel::conversionChanged, this, &RecipeScreenView::conversionChanged);
    // Nutrition set on the model is announced as a recipe change, so the nutrition getters are
    // read again without a reload.
    connect(m_model.get(), &RecipeScreenModel::nutritionChanged, this, &RecipeScreenView::recipeChanged);
    connect(m_model.get(), &RecipeScreenModel::leaveRequested, this, &RecipeScreenView::leaveRequested);
    connect(m_model.get(), &RecipeScreenModel::closeRequested, this, &RecipeScreenView::closeRequested);
    // The same choice as in neighbourParts(), but made once: the connections below stay with this
    // set.
    RecipeNeighbourSet *set = m_neighbours ? m_neighbours.data() : m_services->neighbourSet();
    // The shared cookbooks' rights decide the header and the picker; nothing is read again.
    connect(set, &RecipeNeighbourSet::collaborationChanged, this, [this] {
        Q_EMIT readOnlyChanged();
        Q_EMIT menuChanged();
        Q_EMIT cookbooksChanged();
    });
    // Neighbours given by a test may go before the screen; the actions stop with them.
    connect(set, &QObject::destroyed, this, [this] { m_actions.reset(); });
    // Comes after the model, which the actions refer to, and before menuChanged, whose readers go
    // through the actions.
    makeActions();
    // What the neighbours offer (sharing, publishing) is known from here on.
    Q_EMIT menuChanged();
    followCookbooks();
    // The lists hold a reference to the model and must be destroyed before it. Texts, haptics and
    // neighbours are given as functions, so the lists ask for the current ones at each use and
    // need not be rebuilt when the language changes.
    m_lists = std::make_unique<RecipeScreenLists>(RecipeScreenLists::Parts {
        .model = *m_model,
        .settings = parts.settings,
        .ticks = parts.ticks,
        .folds = parts.folds,
        .dismissed = parts.dismissedAllergyWarnings,
        .snackbar = parts.snackbar,
        .catalogue = [this]() -> const AppLocalizations & { return texts(); },
        .haptics = [this]() -> Haptics * { return &m_services->parts().haptics; },
        .neighbours = [this] { return neighbourParts(); },
    });
    connect(m_lists.get(), &RecipeScreenLists::routeRequested, this, &RecipeScreenView::recipeRequested);
    connect(&parts.settings, &SettingsNotifier::settingsChanged, this, &RecipeScreenView::nutritionSettingsChanged);
    Q_EMIT listsChanged();
    // Comes last: load() starts running at once, and by now the signals it leads to have their
    // receivers and the lists are there to follow the model.
    m_model->open();
}

void RecipeScreenView::makeActions()
{
    recipeview::RecipeNeighbours *neighbours = neighbourParts();
    // Lets retext() call this at any time, even before the start.
    if (!m_model || !neighbours || !m_services) {
        return;
    }
    const RecipeScreenServices::Parts &parts = m_services->parts();
    // Replaces former actions, if any. The texts are passed as they are now, which is why a change
    // of language needs new actions.
    m_actions = std::make_unique<RecipeActions>(*m_model, parts.databases.database(), parts.clock, parts.snackbar, parts.catalogue.texts(), *neighbours);
    // These connections end with the actions object, so making new actions does not leave doubled
    // ones behind.
    connect(m_actions.get(), &RecipeActions::printRequested, this, &RecipeScreenView::print);
    connect(m_actions.get(), &RecipeActions::cookbookPickerRequested, this, [this](bool move) {
        // While the list loads or after it failed, the entry does nothing.
        if (cookbooksReady()) {
            Q_EMIT cookbookPickerRequested(move);
        }
    });
    connect(m_actions.get(), &RecipeActions::deleteConfirmationRequested, this, &RecipeScreenView::deleteConfirmationRequested);
    // The actions name a recipe by id, while the view's signal carries a route, so the id is
    // turned into a path here.
    connect(m_actions.get(), &RecipeActions::recipeRequested, this, [this](const QString &id) { Q_EMIT recipeRequested(routepaths::recipe(id)); });
}

void RecipeScreenView::followCookbooks()
{
    // pickerCookbooks() and cookbooksReady() read this state directly; the signal only tells the
    // interface to ask them again.
    ObservableStateBase &cookbooks = m_services->parts().databases.allCookbooks();
    m_cookbooksConnection = connect(&cookbooks, &ObservableStateBase::changed, this, &RecipeScreenView::cookbooksChanged);
}

bool RecipeScreenView::isLoading() const
{
    // No model counts as loading, so the loading page also covers the time before the start.
    return !m_model || m_model->isLoading();
}

QString RecipeScreenView::title() const
{
    // Shows the normalized form of the title; storedTitle() returns it as the database has it.
    return m_model && m_model->recipe() ? normalizeTitle(m_model->recipe()->title()).title : QString();
}

QString RecipeScreenView::storedTitle() const
{
    return m_model && m_model->recipe() ? m_model->recipe()->title() : QString();
}

QString RecipeScreenView::description() const
{
    return m_model && m_model->recipe() ? m_model->recipe()->description().value_or(QString()) : QString();
}

QString RecipeScreenView::imagePath() const
{
    return m_model && m_model->recipe() ? m_model->recipe()->imagePath().value_or(QString()) : QString();
}

bool RecipeScreenView::isFavorite() const
{
    return m_model && m_model->recipe() && m_model->recipe()->isFavorite();
}

int RecipeScreenView::filledStars() const
{
    if (!m_model || !m_model->recipe()) {
        return 0;
    }
    // The rating is stored as 64 bits, and the clamp makes it fit an int while values outside the
    // scale stay outside: 3 stays 3, 5000000000 becomes 6 and -20 becomes -1. A missing rating
    // stays missing.
    const std::optional<qint64> rating = m_model->recipe()->rating();
    return recipefacts::filledStars(rating ? std::optional<int>(static_cast<int>(std::clamp<qint64>(*rating, -1, 6))) : std::nullopt);
}

QString RecipeScreenView::sourceLabel() const
{
    return m_model && m_model->recipe() ? recipefacts::labelOf(m_model->recipe()->sourceUrl().value_or(QString())) : QString();
}

bool RecipeScreenView::sourceIsLink() const
{
    // Uses the same test as openSource(), so a source shown as a link is one that openSource()
    // will try to launch.
    return m_model && m_model->recipe() && recipefacts::linkOf(m_model->recipe()->sourceUrl().value_or(QString())).has_value();
}

QVariantList RecipeScreenView::facts() const
{
    if (!m_model || !m_model->recipe()) {
        return {};
    }
    const Recipe &recipe = *m_model->recipe();
    // Narrows to int without wrapping around: 5000000000 minutes become INT_MAX, and a missing
    // time stays missing instead of turning into 0.
    const auto minutes = [](const std::optional<qint64> &value) {
        return value ? std::optional<int>(static_cast<int>(std::clamp<qint64>(*value, INT_MIN, INT_MAX))) : std::nullopt;
    };
    QVariantList facts;
    for (const recipefacts::Fact &fact :
        recipefacts::metaFacts(minutes(recipe.prepTimeMinutes()), minutes(recipe.cookTimeMinutes()), recipe.servings(), m_model->scale())) {
        const QString label = fact.kind == recipefacts::FactKind::Prep ? texts().recipeFieldPrepTime()
            : fact.kind == recipefacts::FactKind::Cook                 ? texts().recipeFieldCookTime()
                                                                       : texts().recipeFieldServings();
        // The kind is a fixed key the interface can compare; the label is the translated text in
        // capitals.
        facts.append(QVariantMap { { u"kind"_s, factKindName(fact.kind) }, { u"label"_s, label.toUpper() }, { u"value"_s, fact.value } });
    }
    return facts;
}

QString RecipeScreenView::servings() const
{
    return m_model && m_model->recipe() ? m_model->recipe()->servings().value_or(QString()) : QString();
}

double RecipeScreenView::scale() const
{
    return m_model ? m_model->scale() : 1;
}

void RecipeScreenView::setScale(double scale)
{
    // A scale set before the start is dropped. The model refuses factors that are not above zero.
    if (m_model) {
        m_model->setScale(scale);
    }
}

int RecipeScreenView::conversion() const
{
    return m_model ? static_cast<int>(m_model->conversion()) : 0;
}

bool RecipeScreenView::isReadOnly() const
{
    // False while there are no actions, as is canShare(); both are worth reading only after the
    // start.
    return m_actions && m_actions->isReadOnly();
}

bool RecipeScreenView::canShare() const
{
    return m_actions && m_actions->canShare();
}

QVariantList RecipeScreenView::menuEntries() const
{
    if (!m_actions) {
        return {};
    }
    // The model needs no test here, since actions are made only with a model and are destroyed
    // before it. The recipe may still be missing while it loads, and then counts as not pinned.
    const bool pinned = m_model->recipe() && m_model->recipe()->isPinned();
    QVariantList entries;
    for (const recipeactions::MenuEntry &entry : m_actions->menuEntries()) {
        entries.append(QVariantMap { { u"value"_s, entry.value },
            { u"icon"_s, entry.icon },
            { u"label"_s, menuLabel(texts(), entry, pinned) },
            { u"danger"_s, entry.danger },
            { u"divider"_s, entry.isDivider() } });
    }
    return entries;
}

int RecipeScreenView::ingredientCount() const
{
    return m_model ? static_cast<int>(m_model->ingredients().size()) : 0;
}

int RecipeScreenView::stepCount() const
{
    return m_model ? static_cast<int>(m_model->steps().size()) : 0;
}

bool RecipeScreenView::hasNutrition() const
{
    return m_model && m_model->nutrition().has_value();
}

QString RecipeScreenView::nutritionJson() const
{
    // Written out from the parsed data, not copied from the stored JSON, so it also covers
    // nutrition set after the load.
    return hasNutrition() ? toJsonText(m_model->nutrition()->toJson()) : QString();
}

QString RecipeScreenView::nutritionChartStyle() const
{
    // Without services the default of a fresh AppSettings answers, so a binding gets a valid name
    // before the start.
    return memberName(m_services ? m_services->parts().settings.settings().nutritionChartStyle : AppSettings {}.nutritionChartStyle);
}

QString RecipeScreenView::nutritionPalette() const
{
    return memberName(m_services ? m_services->parts().settings.settings().nutritionPalette : AppSettings {}.nutritionPalette);
}

QStringList RecipeScreenView::enabledNutrients() const
{
    return m_services ? m_services->parts().settings.settings().enabledNutrients : defaultEnabledNutrients();
}

QString RecipeScreenView::editLocation() const
{
    // Uses the view's own id, so the location is available before the recipe has loaded.
    return routepaths::recipeEdit(m_recipeId);
}

QVariantList RecipeScreenView::pickerCookbooks() const
{
    if (!m_services || !m_model || !m_model->recipe()) {
        return {};
    }
    // The list is empty as an option, not as a list, until there are cookbooks to read; both that
    // and missing neighbours give an empty picker.
    const std::optional<QList<Cookbook>> &all = m_services->parts().databases.allCookbooks().value();
    recipeview::RecipeNeighbours *neighbours = neighbourParts();
    if (!all || !neighbours) {
        return {};
    }
    QVariantList targets;
    // The recipe's present cookbook and the collaboration rights decide what is offered, so the
    // result has to be read again when either changes.
    for (const Cookbook &cookbook : recipeactions::pickerCookbooks(*all, m_model->recipe()->cookbookId(), *neighbours->collaboration)) {
        targets.append(QVariantMap { { u"id"_s, cookbook.id() }, { u"name"_s, cookbook.name() } });
    }
    return targets;
}

bool RecipeScreenView::cookbooksReady() const
{
    return m_services && m_services->parts().databases.allCookbooks().status() == ObservableStateBase::Status::Data;
}

QVariantMap RecipeScreenView::layoutFor(double windowWidth, double bodyWidth) const
{
    const recipescreen::Layout layout = recipescreen::layoutFor(windowWidth, bodyWidth, m_embedded);
    return { { u"cookBar"_s, layout.cookBar }, { u"twoColumns"_s, layout.twoColumns } };
}

void RecipeScreenView::reload()
{
    if (m_model) {
        m_model->reload();
    }
}

void RecipeScreenView::toggleFavorite()
{
    if (m_model) {
        m_model->toggleFavorite();
    }
}

void RecipeScreenView::leave()
{
    if (m_model) {
        m_model->leave();
    }
}

void RecipeScreenView::requestLeave()
{
    if (m_model) {
        m_model->requestLeave();
    } else {
        // Makes the same choice as the model, so the back button also works before the start.
        Q_EMIT(m_embedded ? closeRequested() : leaveRequested());
    }
}

void RecipeScreenView::triggerMenu(const QString &value)
{
    if (m_actions) {
        m_actions->trigger(value);
    }
}

void RecipeScreenView::share()
{
    if (m_actions) {
        m_actions->share();
    }
}

void RecipeScreenView::print()
{
    // Reached both directly and through the actions' printRequested. The ingredient layout is read
    // at this moment, so a changed setting applies to the next print.
    if (m_actions && m_services) {
        // A failure shows its banner there; nothing else ought to come out of it.
        reportingFailureAsUncaught(m_actions->print(m_services->parts().settings.settings().ingredientLayout), u"RecipeScreenView.print"_s);
    }
}

void RecipeScreenView::addToMealPlan()
{
    if (m_actions) {
        m_actions->addToMealPlan();
    }
}

void RecipeScreenView::addToShoppingList()
{
    if (m_actions) {
        m_actions->addToShoppingList();
    }
}

bool RecipeScreenView::canCalculateNutrition() const
{
    // The screen's own neighbours when it was given some, else the services' own.
    const recipeview::RecipeNeighbours *neighbours = neighbourParts();
    // The nutrition part may be absent from the neighbours; calculation is then simply not
    // offered.
    const recipeview::NutritionCalculation *nutrition = neighbours ? neighbours->nutrition.get() : nullptr;
    return nutrition && nutrition->isAvailable();
}

void RecipeScreenView::calculateNutrition()
{
    if (m_actions) {
        reportingFailureAsUncaught(m_actions->calculateNutrition(), u"RecipeScreenView.calculateNutrition"_s);
    }
}

void RecipeScreenView::openNutritionSettings()
{
    // Despite its name the signal carries any route, here one of the settings.
    Q_EMIT recipeRequested(u"/settings/nutrition"_s);
}

void RecipeScreenView::chooseConversion(int conversion)
{
    // The number comes from the interface and is checked before the cast. Anything but the two
    // directions is ignored, None included, which is set through resetConversion().
    if (m_model && (conversion == static_cast<int>(UnitConversion::ToMetric) || conversion == static_cast<int>(UnitConversion::ToImperial))) {
        m_model->setConversion(toggledUnitConversion(m_model->conversion(), static_cast<UnitConversion>(conversion)));
    }
}

void RecipeScreenView::resetConversion()
{
    if (m_model) {
        m_model->setConversion(UnitConversion::None);
    }
}

bool RecipeScreenView::openSource()
{
    // False means that nothing was opened, be it for want of a recipe, a usable link or a
    // successful launch.
    if (!m_model || !m_model->recipe() || !m_services) {
        return false;
    }
    const std::optional<QUrl> link = recipefacts::linkOf(m_model->recipe()->sourceUrl().value_or(QString()));
    if (!link) {
        return false;
    }
    UrlLauncher &launcher = m_services->parts().urlLauncher;
    try {
        return launcher.launch(*link, UrlLauncher::Mode::ExternalApplication);
    } catch (const UrlLaunchError &error) {
        // Only a launch error is turned into a log line and false; other exceptions go on to the
        // caller.
        diag(u"RecipeScreen", u"The source could not be opened: "_s + error.message());
        return false;
    }
}

void RecipeScreenView::chooseCookbook(const QString &cookbookId, bool move)
{
    if (!m_actions || !m_services) {
        return;
    }
    const std::optional<QList<Cookbook>> &all = m_services->parts().databases.allCookbooks().value();
    if (!all) {
        return;
    }
    // The id is looked up in the list as it is now, so a cookbook that has gone since the picker
    // opened leads to no action.
    for (const Cookbook &cookbook : *all) {
        if (cookbook.id() == cookbookId) {
            reportingFailureAsUncaught(m_actions->copyOrMoveTo(cookbook, move), u"RecipeScreenView.copyOrMove"_s);
            return;
        }
    }
}

bool RecipeScreenView::createCookbook(const QString &name, bool move)
{
    // False without actions, otherwise the answer of the actions. The name is passed on as a deep
    // copy.
    return m_actions && m_actions->createCookbookAndCopyOrMove(ownText(name), move);
}

// The second half of deleting: the actions ask through deleteConfirmationRequested, and the
// deletion runs when the interface calls this.
void RecipeScreenView::confirmDelete()
{
    if (m_actions) {
        reportingFailureAsUncaught(m_actions->deleteConfirmed(), u"RecipeScreenView.delete"_s);
    }
}

} // namespace bw

#include "moc_recipescreenview.cpp"
