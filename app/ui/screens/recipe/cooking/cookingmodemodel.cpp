/*
 * Runs one cooking screen from the moment its inputs are complete until it is destroyed. Opening
 * builds the timers, takes the wake lock, hides the system bars and starts a coroutine that reads
 * the recipe; the result becomes step pages, checklist rows and per-serving nutrition, and
 * loaded() tells the bindings. Moving between steps is a round trip: a key, button or voice
 * command only requests a page, and the current step changes when the pager reports back through
 * showPage(). The open and closed flags are never reset, so an instance serves a single run, and
 * both coroutines check after their wait that the model still lives and is not closed.
 */
#include "app/ui/screens/recipe/cooking/cookingmodemodel.h"

#include "app/database/daos/recipedao.h"
#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/platform/cookingtimeralerts.h"
#include "app/platform/haptics.h"
#include "app/platform/speechrecognizer.h"
#include "app/platform/systemuimode.h"
#include "app/platform/wakelock.h"
#include "app/providers/cookhistoryprovider.h"
#include "app/providers/daoentry.h"
#include "app/services/cookhistoryservice/cookhistoryservice.h"
#include "app/ui/screens/recipe/cooking/cookingmodelists.h"
#include "app/ui/screens/recipe/cooking/cookingmodeservices.h"
#include "app/ui/screens/recipe/cooking/cookingtimers.h"
#include "app/ui/screens/recipe/cooking/stepmatching.h"
#include "app/ui/screens/recipe/cooking/timerticker.h"
#include "app/ui/screens/recipe/cooking/voicecommands.h"
#include "app/ui/screens/recipe/recipefacts.h"
#include "app/utils/diagnostics.h"
#include "app/utils/ingredient/amountscaling.h"
#include "app/utils/ingredient/instructionscaling.h"
#include "app/utils/numbertext.h"

#include <QGuiApplication>
#include <QVariantMap>

#include <cmath>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

// Marks an ingredient or step row as a heading when it is the whole of the row's notes. The
// comparison is exact, so notes that merely contain it belong to an ordinary row.
constexpr QStringView headingNotes = u"__header__";

bool isHeading(const std::optional<QString> &notes)
{
    return notes && *notes == headingNotes;
}

QString nutrientLabel(const AppLocalizations &texts, recipefacts::NutrientPillKind kind)
{
    switch (kind) {
    case recipefacts::NutrientPillKind::Calories:
        return texts.nutrientCal();
    case recipefacts::NutrientPillKind::Protein:
        return texts.nutrientProtein();
    case recipefacts::NutrientPillKind::Carbs:
        return texts.nutrientCarbs();
    case recipefacts::NutrientPillKind::Fat:
        // Fat leaves the switch for the return below it, so every path returns a text. A kind
        // added without a case here would be labelled as fat.
        break;
    }
    return texts.nutrientFat();
}

// The lambdas keep a reference to the texts, so the result must not outlive them. buildPages()
// uses it within one call; the timers, which last longer, get lambdas that look the texts up each
// time.
DurationTexts durationTextsOf(const AppLocalizations &texts)
{
    return {
        .seconds = [&texts](int seconds) { return texts.durationSeconds(seconds); },
        .minutes = [&texts](int minutes) { return texts.durationMinutes(minutes); },
        .hours = [&texts](int hours) { return texts.durationHours(hours); },
        .hoursMinutes = [&texts](int hours, int minutes) { return texts.durationHoursMinutes(hours, minutes); },
    };
}

} // namespace

// The recipe as one job reads it; outside the anonymous namespace, as the loading coroutine's frame
// holds one.
struct CookingModeModel::RecipeRead
{
    // Empty when no recipe has the id; both lists are then empty too.
    std::optional<Recipe> recipe;
    QList<Ingredient> ingredients;
    QList<Step> steps;
};

// Both list models are made here and not in open(), because their properties are CONSTANT: QML may
// read the pointers once, before the screen opens.
CookingModeModel::CookingModeModel(QObject *parent)
    : QObject(parent), m_checklist(std::make_unique<CookingChecklistModel>()), m_timerBars(std::make_unique<CookingTimerListModel>())
{
}

CookingModeModel::~CookingModeModel()
{
    close();
}

CookingModeServices *CookingModeModel::services() const
{
    return m_services;
}

// Services can change only before the screen opens, as the timers and the running read work with
// references into their parts.
void CookingModeModel::setServices(CookingModeServices *services)
{
    if (m_services != services && !m_open) {
        m_services = services;
        // The old catalogue is let go first, so a language change there no longer reaches this
        // model.
        disconnect(m_languageConnection);
        if (m_services) {
            m_languageConnection = connect(&m_services->parts().catalogue, &Catalogue::languageChanged, this, &CookingModeModel::retext);
        }
        Q_EMIT inputsChanged();
        // componentComplete() does nothing visible without services; if they come later, the
        // screen opens here.
        if (m_completed) {
            open();
        }
    }
}

QString CookingModeModel::recipeId() const
{
    return m_recipeId;
}

void CookingModeModel::setRecipeId(const QString &recipeId)
{
    if (m_recipeId != recipeId && !m_open) {
        m_recipeId = recipeId;
        Q_EMIT inputsChanged();
    }
}

double CookingModeModel::scale() const
{
    return m_scale;
}

void CookingModeModel::setScale(double scale)
{
    // NaN, infinities, zero and negative numbers are ignored and the earlier scale stays, unlike
    // CookingModeServices::launch(), which turns them into 1.
    if (m_scale != scale && !m_open && std::isfinite(scale) && scale > 0) {
        m_scale = scale;
        Q_EMIT inputsChanged();
    }
}

// Before the recipe is there only inputsChanged() goes out, since load() will build the pages in
// the language current by then. Afterwards loaded() renews the pages, nutrition labels and timer
// choices, and voiceChanged() the strip's hint.
void CookingModeModel::retext()
{
    Q_EMIT inputsChanged();
    if (m_recipe) {
        buildPages();
        Q_EMIT loaded();
        Q_EMIT voiceChanged();
    }
}

bool CookingModeModel::isLoading() const
{
    return m_loading;
}

bool CookingModeModel::hasFailed() const
{
    return m_failed;
}

QString CookingModeModel::title() const
{
    return m_recipe ? m_recipe->title() : QString();
}

QVariantList CookingModeModel::stepPages() const
{
    return m_stepPages;
}

int CookingModeModel::stepCount() const
{
    return int(m_steps.size());
}

int CookingModeModel::currentStep() const
{
    return m_currentStep;
}

bool CookingModeModel::canGoBack() const
{
    return m_currentStep > 0;
}

bool CookingModeModel::canGoNext() const
{
    // With three steps this holds at index 0 and 1 but not at 2. Without steps it is false, and so
    // is isOnLastStep(), so neither Next nor the finish button applies.
    return m_currentStep + 1 < stepCount();
}

bool CookingModeModel::isOnLastStep() const
{
    return stepCount() > 0 && m_currentStep == stepCount() - 1;
}

CookingChecklistModel *CookingModeModel::checklist() const
{
    return m_checklist.get();
}

bool CookingModeModel::ingredientsShown() const
{
    return m_ingredientsShown;
}

bool CookingModeModel::nutritionShown() const
{
    return m_nutritionShown;
}

bool CookingModeModel::hasNutrition() const
{
    return m_nutrition && recipefacts::showsNutritionBanner(*m_nutrition);
}

QVariantList CookingModeModel::nutritionPills() const
{
    // texts() dereferences the services, so a binding read before they are set, or after they are
    // destroyed, must stop here. The other getters that need texts do the same.
    if (!m_services) {
        return {};
    }
    QVariantList pills;
    if (!hasNutrition()) {
        return pills;
    }
    for (const recipefacts::NutrientPill &pill : recipefacts::nutritionBannerPills(*m_nutrition)) {
        pills.append(QVariantMap { { u"value"_s, pill.value }, { u"label"_s, nutrientLabel(texts(), pill.kind) } });
    }
    return pills;
}

CookingTimerListModel *CookingModeModel::timers() const
{
    return m_timerBars.get();
}

QVariantList CookingModeModel::timerChoices() const
{
    if (!m_services) {
        return {};
    }
    QVariantList choices;
    for (const cooking::TimerChoice &choice : cooking::CookingTimers::pickerChoices(texts().minutesAbbrev(), texts().hoursAbbrev())) {
        choices.append(QVariantMap { { u"text"_s, choice.text }, { u"seconds"_s, choice.seconds } });
    }
    return choices;
}

bool CookingModeModel::timerDoneShown() const
{
    // The queue of texts is the dialog's whole state: it shows while an entry waits, and its text
    // is the oldest one.
    return !m_timerDoneTexts.isEmpty();
}

QString CookingModeModel::timerDoneTitle() const
{
    if (!m_services) {
        return {};
    }
    return u"⏰ "_s + texts().cookingTimerDone();
}

QString CookingModeModel::timerDoneText() const
{
    return m_timerDoneTexts.isEmpty() ? QString() : m_timerDoneTexts.constFirst();
}

bool CookingModeModel::isListening() const
{
    return m_listening;
}

QString CookingModeModel::heardWords() const
{
    return m_heardWords;
}

QString CookingModeModel::voiceStripText() const
{
    if (!m_services) {
        return {};
    }
    return m_heardWords.isEmpty() ? texts().cookModeVoiceListening() : u'"' + m_heardWords + u'"';
}

void CookingModeModel::classBegin()
{
}

void CookingModeModel::componentComplete()
{
    // Set before open(), so that setServices() can still open the screen if open() finds no
    // services now. QML has assigned the initial properties by this point, so the id and scale are
    // in place before they freeze.
    m_completed = true;
    open();
}

void CookingModeModel::open()
{
    if (m_open || !m_services) {
        return;
    }
    // From here on the setters refuse changes and a second open() returns at once.
    m_open = true;
    const CookingModeServices::Parts &parts = m_services->parts();
    // The ticker comes before the timers, which are handed a reference to it.
    m_ticker = parts.makeTicker ? parts.makeTicker() : std::make_unique<cooking::IntervalTicker>();
    // The texts are looked up when a label is made, so a timer started after a change of language
    // reads in the new one.
    cooking::TimerTexts timerTexts {
        .durations = {
            .seconds = [this](int seconds) { return texts().durationSeconds(seconds); },
            .minutes = [this](int minutes) { return texts().durationMinutes(minutes); },
            .hours = [this](int hours) { return texts().durationHours(hours); },
            .hoursMinutes = [this](int hours, int minutes) { return texts().durationHoursMinutes(hours, minutes); },
        },
        .stepNumber = [this](int number) { return texts().stepNumber(number); },
    };
    m_timers = std::make_unique<cooking::CookingTimers>(
        cooking::CookingTimers::Services { parts.clock, parts.haptics, *m_ticker, parts.timerAlerts }, std::move(timerTexts));
    connect(m_timers.get(), &cooking::CookingTimers::timersChanged, this, [this] { m_timerBars->refresh(*m_timers); });
    connect(m_timers.get(), &cooking::CookingTimers::finished, this, &CookingModeModel::announceTimersDone);
    // Timers that ran out while the program was in the background end as soon as it is back.
    if (qGuiApp) {
        // Only the change to active matters. Having the model as context ends the connection when
        // it is destroyed.
        connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive) {
                resumed();
            }
        });
    }
    parts.systemUi.immersiveSticky();
    parts.wakeLock.enable();
    // The task is not kept: a QCoro coroutine starts at once and goes on by itself after its first
    // wait. Nobody would see an exception from it, which is why load() catches those of the read.
    load();
}

// Undoes open(), once; a model that never opened has nothing to undo and leaves the system bars
// and wake lock alone.
void CookingModeModel::close()
{
    if (!m_open || m_closed) {
        return;
    }
    // Set before anything is torn down, so that a callback arriving meanwhile finds the model
    // closed. A QPointer would not stop it, as it stays set until the QObject destructor runs.
    m_closed = true;
    if (m_timers) {
        m_timers->close();
    }
    // The timers go with the screen, their alerts withdrawn.
    m_timers.reset();
    // Goes after the timers, which refer to it.
    m_ticker.reset();
    if (!m_services) {
        return;
    }
    const CookingModeServices::Parts &parts = m_services->parts();
    // Either sign is enough: the recogniser can be between two phrases while voice control is on,
    // or listening while the flag is off.
    if (m_listening || parts.recognizer.isListening()) {
        parts.recognizer.stop();
    }
    m_listening = false;
    parts.systemUi.edgeToEdge();
    parts.wakeLock.disable();
}

QCoro::Task<> CookingModeModel::load()
{
    QPointer<CookingModeModel> guard(this);
    const QString id = m_recipeId;
    const DaoEntry<RecipeDao> dao(m_services->parts().database);
    std::optional<RecipeRead> read;
    QString failure;
    try {
        // The job works on its own copy of the id and touches no member, so it does not depend on
        // the model staying alive.
        QCoro::Task<RecipeRead> reading = dao.run([id](RecipeDao &recipes) {
            RecipeRead rows;
            rows.recipe = recipes.getRecipeById(id);
            if (rows.recipe) {
                rows.ingredients = recipes.getIngredientsForRecipe(id);
                rows.steps = recipes.getStepsForRecipe(id);
            }
            return rows;
        });
        read = co_await std::move(reading);
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what());
    } catch (...) {
        failure = u"Unknown failure"_s;
    }
    // The guard must be tested first, as m_closed is itself a member of a model that may be gone.
    if (!guard || m_closed) {
        co_return;
    }
    // Nothing was read only if the job threw; a recipe that does not exist arrives as a result
    // with an empty recipe and is handled next.
    if (!read) {
        diag(u"CookingMode", u"The recipe could not be read: "_s + failure);
        m_loading = false;
        m_failed = true;
        Q_EMIT loaded();
        co_return;
    }
    // A missing recipe closes the screen instead of showing the failure, and loading stays true
    // until then.
    if (!read->recipe) {
        Q_EMIT closeRequested();
        co_return;
    }
    m_recipe = std::move(read->recipe);
    m_ingredients = std::move(read->ingredients);
    m_steps.clear();
    // Headings are dropped before anything is numbered, so step indices, page numbers and the step
    // count all leave them out: a heading followed by two steps gives pages 1 and 2.
    for (Step &step : read->steps) {
        if (!isHeading(step.notes())) {
            m_steps.append(std::move(step));
        }
    }
    // Missing, empty or unreadable JSON leaves no nutrition, and hasNutrition() is then false.
    // Otherwise the values are divided by the recipe's own servings, whatever the scale.
    m_nutrition.reset();
    if (const std::optional<QString> json = m_recipe->nutritionJson(); json && !json->isEmpty()) {
        if (NutritionJsonRead nutrition = readNutritionJson(*json); nutrition.value) {
            m_nutrition = nutrition.value->perServingOf(servingsCountOf(m_recipe->servings()));
        }
    }
    QList<CookingChecklistModel::Row> rows;
    // Unlike the steps, the checklist keeps its headings, which show the bare name and no amount.
    for (const Ingredient &ingredient : std::as_const(m_ingredients)) {
        const bool heading = isHeading(ingredient.notes());
        rows.append({ ingredient.id(),
            heading ? ingredient.name() : scaledIngredientLabel(ingredient.amount(), ingredient.unit(), ingredient.name(), m_scale),
            heading });
    }
    m_checklist->setRows(std::move(rows));
    buildPages();
    m_loading = false;
    Q_EMIT loaded();
    // The step is still 0, but canGoNext and onLastStep depend on the step count as well and are
    // notified only by this signal.
    Q_EMIT currentStepChanged();
}

// Makes all pages afresh from the stored recipe, ingredients and steps, so it can run again
// whenever the language changes.
void CookingModeModel::buildPages()
{
    const AppLocalizations &catalogue = texts();
    QList<cooking::MatchRow> matchRows;
    QStringList names;
    for (const Ingredient &ingredient : std::as_const(m_ingredients)) {
        const bool heading = isHeading(ingredient.notes());
        // Headings stay in matchRows so that its positions equal those in m_ingredients, which the
        // matched rows index below. The names, used to scale the instruction text, leave them out.
        matchRows.append({ ingredient.name(), heading });
        if (!heading) {
            names.append(ingredient.name());
        }
    }
    QStringList instructions;
    for (const Step &step : std::as_const(m_steps)) {
        instructions.append(step.instruction());
    }
    const QString count = numbertext::toFixed(double(m_steps.size()), 0);
    // At scale 1 the header ends after the step count; any other scale adds the factor, as in
    // "Step 1 / 3  ·  2.0x".
    const QString factor = m_scale != 1 ? u"  ·  "_s + numbertext::toShortestText(m_scale) + u'x' : QString();
    const DurationTexts durations = durationTextsOf(catalogue);
    m_stepPages.clear();
    for (qsizetype i = 0; i < m_steps.size(); ++i) {
        const Step &step = m_steps[i];
        QStringList pills;
        // The matcher gets every instruction and the index of this step, not just this step's
        // text.
        for (qsizetype row : cooking::matchIngredients(matchRows, instructions, i)) {
            const Ingredient &ingredient = m_ingredients[row];
            pills.append(scaledIngredientLabel(ingredient.amount(), ingredient.unit(), ingredient.name(), m_scale));
        }
        QVariantList timers;
        // Lengths come from the step's stored duration and its instruction together; a step may
        // get several buttons or none.
        for (int seconds : cooking::CookingTimers::timerLengths(step.durationMinutes(), step.instruction())) {
            const QString label = formatTimerLength(durations, seconds);
            timers.append(QVariantMap { { u"seconds"_s, seconds }, { u"label"_s, label }, { u"tooltip"_s, catalogue.cookingStartTimerFor(label) } });
        }
        m_stepPages.append(QVariantMap {
            { u"number"_s, int(i + 1) },
            { u"header"_s, QString(catalogue.stepNumber(int(i + 1)) + u" / "_s + count + factor) },
            { u"text"_s, m_scale != 1 ? scaleInstructionText(step.instruction(), names, m_scale) : step.instruction() },
            { u"pills"_s, pills },
            { u"timers"_s, timers },
        });
    }
}

// The current step does not change here. On the first of three steps this requests page 1, and
// only showPage(1) makes that current; until then a repeated call asks for page 1 again.
void CookingModeModel::nextStep()
{
    if (!canGoNext() || m_closed) {
        return;
    }
    Q_EMIT pageRequested(m_currentStep + 1);
    if (m_services) {
        m_services->parts().haptics.lightImpact();
    }
}

void CookingModeModel::previousStep()
{
    if (!canGoBack() || m_closed) {
        return;
    }
    Q_EMIT pageRequested(m_currentStep - 1);
    if (m_services) {
        m_services->parts().haptics.lightImpact();
    }
}

void CookingModeModel::showPage(int index)
{
    // A report of the page already current ends here, so it causes neither a signal nor a click.
    if (index < 0 || index >= stepCount() || index == m_currentStep) {
        return;
    }
    m_currentStep = index;
    Q_EMIT currentStepChanged();
    if (m_services) {
        m_services->parts().haptics.selectionClick();
    }
}

// The checklist and the nutrition strip exclude each other: showing one hides the other, while
// hiding one leaves both off.
void CookingModeModel::toggleIngredients()
{
    m_ingredientsShown = !m_ingredientsShown;
    if (m_ingredientsShown) {
        m_nutritionShown = false;
    }
    Q_EMIT togglesChanged();
}

void CookingModeModel::toggleNutrition()
{
    m_nutritionShown = !m_nutritionShown;
    if (m_nutritionShown) {
        m_ingredientsShown = false;
    }
    Q_EMIT togglesChanged();
}

void CookingModeModel::startTimer(int seconds)
{
    // Timers exist only between open() and close(); a call outside that span does nothing.
    if (m_timers) {
        m_timers->startTimer(seconds);
    }
}

void CookingModeModel::startStepTimer(int stepIndex, int seconds)
{
    if (m_timers) {
        m_timers->startStepTimer(stepIndex, seconds);
    }
}

void CookingModeModel::stopTimer(quint64 timerId)
{
    if (m_timers) {
        m_timers->stopTimer(timerId);
    }
}

// Drops the oldest text; if another waits, the dialog stays up and the signal makes it show that
// one.
void CookingModeModel::dismissTimerDone()
{
    if (!m_timerDoneTexts.isEmpty()) {
        m_timerDoneTexts.removeFirst();
        Q_EMIT timerDoneChanged();
    }
}

void CookingModeModel::announceTimersDone(const QStringList &labels)
{
    // Timers that finish together share one entry, hence one dialog: their labels, a line each,
    // then the closing text. Timers that finish later queue up behind it.
    m_timerDoneTexts.append((QStringList(labels) << texts().cookingTimerFinished()).join(u'\n'));
    Q_EMIT timerDoneChanged();
}

void CookingModeModel::resumed()
{
    if (m_timers) {
        // An extra tick at once, instead of waiting for the ticker's next one.
        m_timers->tick();
    }
}

void CookingModeModel::toggleVoice()
{
    // m_turningOn blocks a second press while the recogniser is still initializing, which would
    // otherwise initialize it twice.
    if (!m_services || m_closed || m_turningOn) {
        return;
    }
    SpeechRecognizer &recognizer = m_services->parts().recognizer;
    if (m_listening) {
        recognizer.stop();
        m_listening = false;
        Q_EMIT voiceChanged();
        return;
    }
    turnVoiceOn();
}

// Initializes the recogniser on first use only; later calls go straight to listening. After a
// failure m_recognizerReady stays false, so the next press tries again.
QCoro::Task<> CookingModeModel::turnVoiceOn()
{
    QPointer<CookingModeModel> guard(this);
    SpeechRecognizer &recognizer = m_services->parts().recognizer;
    if (!m_recognizerReady) {
        m_turningOn = true;
        bool ready = false;
        try {
            QCoro::Task<bool> initializing = recognizer.initialize([](const QString &message) { diag(u"Voice", u"error: "_s + message); },
                [guard](const QString &status) {
                    if (!guard) {
                        return;
                    }
                    // The end of one listening session starts the next, which keeps voice control
                    // on until the user turns it off.
                    if (status == SpeechRecognizer::statusDone) {
                        guard->listenAgain();
                    } else if (status == SpeechRecognizer::statusNotListening) {
                        Q_EMIT guard->voiceChanged();
                    }
                });
            ready = co_await std::move(initializing);
        } catch (...) {
            ready = false;
        }
        if (!guard) {
            co_return;
        }
        // Cleared before the result is looked at, so a failed start does not block the button for
        // good.
        m_turningOn = false;
        if (!ready || m_closed) {
            if (!m_closed) {
                Q_EMIT voiceUnavailable(texts().cookModeVoiceUnavailable());
            }
            co_return;
        }
        m_recognizerReady = true;
    }
    recognizer.listen([guard](const QString &words) {
        if (guard) {
            guard->handleVoiceResult(words);
        }
    });
    m_listening = true;
    Q_EMIT voiceChanged();
}

void CookingModeModel::listenAgain()
{
    // Only a model with voice control on starts another session; a late status after it was turned
    // off or closed ends here.
    if (!m_listening || m_closed || !m_services) {
        return;
    }
    QPointer<CookingModeModel> guard(this);
    m_services->parts().recognizer.listen([guard](const QString &words) {
        if (guard) {
            guard->handleVoiceResult(words);
        }
    });
}

void CookingModeModel::handleVoiceResult(const QString &spoken)
{
    // Normalized before it is shown or read as a command: "  Next " becomes "next", and mere
    // spaces are ignored without touching the last words heard.
    const QString words = spoken.toLower().trimmed();
    if (words.isEmpty() || m_closed) {
        return;
    }
    // Stored before the command is read, so the strip also shows words that turn out to be no
    // command.
    m_heardWords = words;
    Q_EMIT voiceChanged();
    const cooking::VoiceCommand command = cooking::readVoiceCommand(words);
    switch (command.kind) {
    case cooking::VoiceCommand::Kind::Next:
        nextStep();
        break;
    case cooking::VoiceCommand::Kind::Back:
        previousStep();
        break;
    // Stops a timer, not the listening, which goes on.
    case cooking::VoiceCommand::Kind::Stop:
        if (m_timers) {
            m_timers->stopNewest();
        }
        break;
    case cooking::VoiceCommand::Kind::Timer:
        if (m_timers) {
            m_timers->startTimer(command.seconds);
        }
        break;
    case cooking::VoiceCommand::Kind::None:
        break;
    }
}

void CookingModeModel::leave()
{
    Q_EMIT closeRequested();
}

void CookingModeModel::finish()
{
    // Without a loaded recipe nothing is recorded, but the screen still closes.
    if (m_services && m_recipe) {
        const CookingModeServices::Parts &parts = m_services->parts();
        try {
            CookHistoryService::recordCooked(parts.preferences, parts.clock, m_recipe->id());
            // Comes after the recording, so that a history read again includes this cook.
            if (parts.cookHistory) {
                parts.cookHistory->invalidate();
            }
        } catch (...) {
            // A cook that could not be stored is not worth stopping the cook for.
        }
    }
    Q_EMIT closeRequested();
}

const AppLocalizations &CookingModeModel::texts() const
{
    return m_services->parts().catalogue.texts();
}

} // namespace bw

#include "moc_cookingmodemodel.cpp"
