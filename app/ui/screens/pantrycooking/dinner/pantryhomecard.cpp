/*
 * Works out the home card's line and action from the pantry and the ranked matches.
 * PantryHomeCardModel reaches both through DinnerServices, and a change in either, in the services
 * or in the language ends in redraw, which sets all the shown values and then emits drawn.
 */
#include "app/ui/screens/pantrycooking/dinner/pantryhomecard.h"

#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/providers/pantrynotifier.h"
#include "app/ui/screens/pantrycooking/pantrymatchesprovider.h"
#include "app/ui/screens/planner/dinnersuggestions.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace bw {

DinnerServices::DinnerServices(Dependencies dependencies, QObject *parent) : QObject(parent), m_dependencies(std::move(dependencies))
{
}

DinnerSuggestionSource *DinnerServices::suggestions() const
{
    return &m_dependencies.suggestions;
}

PantryNotifier &DinnerServices::pantry() const
{
    return m_dependencies.pantry;
}

PantryMatchesProvider &DinnerServices::matches() const
{
    // Calls the given function each time, so it must keep returning the same object: setServices
    // connects to that object and later disconnects from it.
    return m_dependencies.matches();
}

PantryHomeCardModel::PantryHomeCardModel(QObject *parent) : QObject(parent)
{
    if (const Catalogue *catalogue = Catalogue::program()) {
        connect(catalogue, &Catalogue::languageChanged, this, &PantryHomeCardModel::redraw);
    }
    // Gives the card its empty-pantry texts before any services are set.
    redraw();
}

DinnerServices *PantryHomeCardModel::services() const
{
    return m_services;
}

void PantryHomeCardModel::setServices(DinnerServices *services)
{
    if (services == m_services) {
        return;
    }
    // Only the old services' two states are let go; the connection to the catalogue stays.
    if (m_services) {
        disconnect(&m_services->pantry(), nullptr, this, nullptr);
        disconnect(&m_services->matches(), nullptr, this, nullptr);
    }
    m_services = services;
    if (services) {
        connect(&services->pantry(), &ObservableStateBase::changed, this, &PantryHomeCardModel::redraw);
        // This asks for the matches, and so has them made, even while the pantry is empty.
        connect(&services->matches(), &ObservableStateBase::changed, this, &PantryHomeCardModel::redraw);
    }
    redraw();
    Q_EMIT servicesChanged();
}

bool PantryHomeCardModel::pantryEmpty() const
{
    return m_pantryEmpty;
}

QString PantryHomeCardModel::line() const
{
    return m_line;
}

QString PantryHomeCardModel::actionText() const
{
    return m_actionText;
}

void PantryHomeCardModel::redraw()
{
    const Catalogue *catalogue = Catalogue::program();
    const AppLocalizations &texts = catalogue ? catalogue->texts() : Catalogue::unconnected();
    // The latest values, kept through a failed read: a failure falls back to the empty line or the count.
    const pantry::PantryState *state = m_services && m_services->pantry().value() ? &*m_services->pantry().value() : nullptr;
    const qsizetype items = state ? state->names().size() : 0;
    m_pantryEmpty = items == 0;
    // Past this branch there is at least one item, so a state was found and m_services is not null
    // when the matches are read.
    if (m_pantryEmpty) {
        m_line = texts.pantryCookHomeEmpty();
    } else if (const auto &matches = m_services->matches().value(); !matches || !*matches) {
        // Covers both a value that has not arrived and one that holds no list.
        m_line = texts.pantryCookItemsInPantry(int(items));
    } else {
        // Recipes that are neither ready nor accepted by the MissingFew filter are left out of the
        // line.
        const auto ready = std::count_if((*matches)->cbegin(), (*matches)->cend(), [](const pantry::PantryRecipeMatch &match) { return match.readyNow(); });
        const auto few = std::count_if((*matches)->cbegin(), (*matches)->cend(), [](const pantry::PantryRecipeMatch &match) {
            return pantry::pantryFilterAccepts(pantry::PantryFilter::MissingFew, match);
        });
        m_line = texts.pantryCookHomeReady(int(ready)) + u"  ·  "_s + texts.pantryCookHomeFew(int(few));
    }
    m_actionText = m_pantryEmpty ? texts.pantryCookHomeSetUp() : texts.pantryCookHomeOpen();
    // One signal serves all three properties, so it comes after the last of them is set.
    Q_EMIT drawn();
}

} // namespace bw

#include "moc_pantryhomecard.cpp"
