/*
 * Keeps the cooked flag and the count of one recipe in step with the community service. start()
 * reads the stored state, toggle() applies the wanted state first and then sends it, and both go
 * through apply() before stateChanged is raised. Since either coroutine may resume after the model
 * is gone, each checks a guard pointer before it touches a member.
 */
#include "app/ui/screens/community/recipe/cookedtogglemodel.h"

#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/services/community/communityservice.h"
#include "app/ui/screens/community/communityscreens.h"
#include "app/ui/widgets/appsnackbar.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace bw {

CookedToggleModel::CookedToggleModel(QObject *parent) : QObject(parent)
{
}

CookedToggleModel::~CookedToggleModel() = default;

// stateChanged is raised too because label() takes its text from the services' catalogue. No read
// starts here, so the services have to be set before start().
void CookedToggleModel::setServices(CommunityScreens *services)
{
    if (m_services == services) {
        return;
    }
    m_services = services;
    Q_EMIT servicesChanged();
    Q_EMIT stateChanged();
}

void CookedToggleModel::setRecipeId(const QString &id)
{
    if (m_recipeId == id) {
        return;
    }
    m_recipeId = id;
    Q_EMIT recipeIdChanged();
    // Another recipe on the same page (the complete one after a partial one) starts over from its
    // page's count and reads its own state.
    if (m_started) {
        // An empty m_count makes count() fall back to m_initialCount, where a stored 0 would show
        // as a real count of 0.
        m_count.reset();
        m_cooked = false;
        Q_EMIT stateChanged();
        start();
    }
}

void CookedToggleModel::setInitialCount(int count)
{
    if (m_initialCount == count) {
        return;
    }
    m_initialCount = count;
    Q_EMIT stateChanged();
}

QString CookedToggleModel::label() const
{
    const AppLocalizations &texts = m_services ? m_services->options().catalogue.texts() : Catalogue::unconnected();
    return m_cooked ? texts.communityICookedThisActive() : texts.communityICookedThis();
}

QString CookedToggleModel::countText() const
{
    return count() > 0 ? u"· "_s + QString::number(count()) : QString();
}

// Raises no signal, so the caller emits stateChanged afterwards. The count is kept at 0 or above:
// unmarking at 0 asks for -1 and stores 0.
void CookedToggleModel::apply(bool cooked, int count)
{
    m_cooked = cooked;
    m_count = std::max(0, count);
}

void CookedToggleModel::start()
{
    m_started = true;
    // The task object is dropped on purpose: a QCoro task starts at once and its coroutine runs on
    // without it.
    [[maybe_unused]] QCoro::Task<> reading = readState();
}

QCoro::Task<> CookedToggleModel::readState()
{
    if (!m_services || m_recipeId.isEmpty()) {
        co_return;
    }
    // A read for a recipe the mark no longer shows is dropped.
    const int reading = ++m_reads;
    QPointer<CookedToggleModel> guard(this);
    const std::optional<community::CookedState> state = co_await m_services->options().community.getRecipeCookedState(m_recipeId);
    // With two reads out, the first holds 1 while m_reads is 2, so only the second may write its
    // state, whichever returns first.
    if (!guard || !state || reading != m_reads) {
        co_return;
    }
    apply(state->cooked, state->cookCount);
    Q_EMIT stateChanged();
}

void CookedToggleModel::toggle()
{
    [[maybe_unused]] QCoro::Task<> sending = sendToggle();
}

QCoro::Task<> CookedToggleModel::sendToggle()
{
    if (m_busy || !m_services || m_recipeId.isEmpty()) {
        co_return;
    }
    // The state before the tap is what a failure puts back: stepping the count back by one would
    // turn an unmark at 0, kept at 0, into a count of 1.
    const bool before = m_cooked;
    const int countBefore = count();
    const bool wanted = !before;
    m_busy = true;
    apply(wanted, countBefore + (wanted ? 1 : -1));
    Q_EMIT stateChanged();

    QPointer<CookedToggleModel> guard(this);
    // The services can vanish during the wait while the model lives on, so they are tracked
    // separately; the message then comes from the unconnected catalogue and no banner is shown.
    QPointer<CommunityScreens> services = m_services;
    const std::optional<community::CookedState> answer = co_await m_services->options().community.setRecipeCooked(m_recipeId, wanted);
    if (!guard) {
        co_return;
    }
    m_busy = false;
    if (answer) {
        apply(answer->cooked, answer->cookCount);
        Q_EMIT stateChanged();
        co_return;
    }
    apply(before, countBefore);
    Q_EMIT stateChanged();
    const QString message = (services ? services->options().catalogue.texts() : Catalogue::unconnected()).errorGeneric();
    if (services && services->options().snackbar) {
        services->options().snackbar->error(message);
    }
    Q_EMIT failed(message);
}

} // namespace bw
