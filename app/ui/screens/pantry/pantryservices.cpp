/*
 * Holds the services shared by the pantry's view models and the base class that ties a model to
 * them. A model given its services connects to the pantry, the catalogue and the recent foods, and
 * each of their signals leads through draw() to the subclass's redraw() and then drawn(). Changes
 * run the other way as coroutines: PantryViewModel::change() starts finishChange(), which awaits
 * PantryServices::change(), where a failure is caught and reported, and then runs the caller's
 * follow-up on success.
 */
#include "app/ui/screens/pantry/pantryservices.h"

#include "app/l10n/catalogue.h"
#include "app/providers/pantrynotifier.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/utils/diagnostics.h"

#include <exception>

using namespace Qt::StringLiterals;

namespace bw {

PantryServices::PantryServices(Dependencies dependencies, QObject *parent) : QObject(parent), m_dependencies(std::move(dependencies))
{
    // Follows each change of the state, so loadedChanged() can also come when loaded() has kept
    // its value.
    connect(&m_dependencies.state, &ObservableStateBase::changed, this, &PantryServices::loadedChanged);
}

PantryNotifier &PantryServices::state() const
{
    return m_dependencies.state;
}

Catalogue &PantryServices::catalogue() const
{
    return m_dependencies.catalogue;
}

const AppLocalizations &PantryServices::texts() const
{
    return m_dependencies.catalogue.texts();
}

Clock &PantryServices::clock() const
{
    return m_dependencies.clock;
}

AppSnackbar &PantryServices::snackbar() const
{
    return m_dependencies.snackbar;
}

ObservableState<QStringList> *PantryServices::recentlyBought()
{
    // The function is called on first need and its result kept. Without the function the answer
    // stays null, which callers must expect.
    if (!m_recentlyBought && m_dependencies.recentlyBought) {
        m_recentlyBought = m_dependencies.recentlyBought();
    }
    return m_recentlyBought;
}

bool PantryServices::canCookFromPantry() const
{
    return m_dependencies.hasBuiltPage && m_dependencies.hasBuiltPage(u"/pantry-cooking"_s);
}

const PantryServices::Dependencies::Cooking &PantryServices::cooking() const
{
    return m_dependencies.cooking;
}

PantryMatchesState *PantryServices::matches()
{
    if (!m_matches && m_dependencies.cooking.matches) {
        m_matches = m_dependencies.cooking.matches();
    }
    return m_matches;
}

bool PantryServices::loaded() const
{
    return shown() != nullptr;
}

const pantry::PantryState *PantryServices::shown() const
{
    const auto &value = m_dependencies.state.value();
    // A failed read hides the pantry even if an earlier value is still there. The pointer leads
    // into the state's value, so callers fetch it anew for each use and do not keep it.
    return value && m_dependencies.state.status() != ObservableStateBase::Status::Error ? &*value : nullptr;
}

QCoro::Task<bool> PantryServices::change(QCoro::Task<> operation, QString what)
{
    // These services can be destroyed while the operation is awaited, so after the await only the
    // guard and the coroutine's own values are used; the diagnostic line is written either way,
    // the banner only if the services remain.
    QPointer<PantryServices> guard(this);
    std::exception_ptr failure;
    try {
        co_await std::move(operation);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) {
        co_return true;
    }
    diag(u"Pantry", what + u" failed: "_s + failureMessage(failure));
    if (guard) {
        guard->snackbar().error(guard->texts().errorGeneric());
    }
    co_return false;
}

PantryViewModel::PantryViewModel(QObject *parent) : QObject(parent)
{
}

PantryServices *PantryViewModel::services() const
{
    return m_services;
}

void PantryViewModel::setServices(PantryServices *services)
{
    if (m_services == services) {
        return;
    }
    if (m_services) {
        // Cuts every connection from the old objects to this model, including any a subclass made
        // itself. Without this a model moved to other services would go on drawing for the old
        // ones.
        disconnect(&m_services->state(), nullptr, this, nullptr);
        disconnect(&m_services->catalogue(), nullptr, this, nullptr);
        if (m_services->recentlyBought()) {
            disconnect(m_services->recentlyBought(), nullptr, this, nullptr);
        }
    }
    m_services = services;
    if (m_services) {
        connect(&m_services->state(), &ObservableStateBase::changed, this, &PantryViewModel::draw);
        connect(&m_services->catalogue(), &Catalogue::languageChanged, this, &PantryViewModel::draw);
        // This call is what first asks for the recent foods, whichever kind of model is given the
        // services.
        if (m_services->recentlyBought()) {
            connect(m_services->recentlyBought(), &ObservableStateBase::changed, this, &PantryViewModel::draw);
        }
    }
    Q_EMIT servicesChanged();
    draw();
}

bool PantryViewModel::loaded() const
{
    return m_services && m_services->shown();
}

// Without services redraw() is skipped, so overrides may use services() unchecked, but drawn() is
// still emitted because loaded() and the texts depend on the services too.
void PantryViewModel::draw()
{
    if (m_services) {
        redraw();
    }
    Q_EMIT drawn();
}

const AppLocalizations &PantryViewModel::texts() const
{
    // Lets bindings that are evaluated before the services are set still find texts.
    return m_services ? m_services->texts() : Catalogue::unconnected();
}

namespace {

// A free function taking everything by value: the arguments live in the coroutine's frame, so none
// of them depends on the model outlasting the await. The weak model pointer then decides whether
// done may run.
QCoro::Task<> finishChange(
    QPointer<PantryViewModel> model, QPointer<PantryServices> services, QCoro::Task<> operation, QString what, std::function<void()> done)
{
    const bool changed = co_await services->change(std::move(operation), std::move(what));
    if (changed && model && done) {
        done();
    }
}

} // namespace

void PantryViewModel::change(QCoro::Task<> operation, QString what, std::function<void()> done)
{
    // The returned task is dropped on purpose of control flow: the coroutine carries on without
    // it, and callers learn the outcome only through done or the banner.
    finishChange(this, m_services, std::move(operation), std::move(what), std::move(done));
}

} // namespace bw
