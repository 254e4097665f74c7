/*
 * Holds which recipes are selected and decides what a tap, long press or click does to them. The
 * ids live twice, in a list for their order and in a set for lookup, so a change has to reach
 * both. Taps and clicks answer Done when the selection took them and Open when the caller should
 * open the recipe. rangeTo() finds the Shift range that desktopClick() takes in, and
 * selectionBarStep() derives the bar's next step from the mode and count.
 */
#include "app/ui/screens/recipe/list/recipelistselection.h"

#include <algorithm>
#include <cstdlib>

namespace bw::recipelist {

bool RecipeListSelection::isActive() const
{
    return m_active;
}

const QStringList &RecipeListSelection::ids() const
{
    return m_ids;
}

bool RecipeListSelection::contains(const QString &recipeId) const
{
    return m_set.contains(recipeId);
}

int RecipeListSelection::count() const
{
    return static_cast<int>(m_ids.size());
}

const std::optional<QString> &RecipeListSelection::anchor() const
{
    return m_anchor;
}

void RecipeListSelection::setAnchor(const QString &recipeId)
{
    m_anchor = recipeId;
}

void RecipeListSelection::add(const QString &recipeId)
{
    if (!m_set.contains(recipeId)) {
        m_set.insert(recipeId);
        m_ids.append(recipeId);
    }
}

void RecipeListSelection::enter(const QString &recipeId)
{
    m_active = true;
    add(recipeId);
}

void RecipeListSelection::toggle(const QString &recipeId)
{
    if (m_set.remove(recipeId)) {
        m_ids.removeOne(recipeId);
        if (m_ids.isEmpty()) {
            m_active = false;
        }
        return;
    }
    add(recipeId);
}

// Leaves the mode as it is, so a caller starts it with enter() before adding a whole list.
void RecipeListSelection::selectAll(const QStringList &visibleIds)
{
    m_set.reserve(m_set.size() + visibleIds.size());
    for (const QString &id : visibleIds) {
        add(id);
    }
}

void RecipeListSelection::exit()
{
    // The anchor is kept, so a later Shift click can still start its range there.
    m_active = false;
    m_ids.clear();
    m_set.clear();
}

RecipeListSelection::Outcome RecipeListSelection::tap(const QString &recipeId)
{
    if (m_active) {
        toggle(recipeId);
        return Outcome::Done;
    }
    return Outcome::Open;
}

bool RecipeListSelection::longPress(const QString &recipeId)
{
    if (m_active) {
        return false;
    }
    enter(recipeId);
    return true;
}

std::optional<QStringList> RecipeListSelection::rangeTo(const QString &recipeId, const QStringList &visibleIds) const
{
    if (!m_anchor) {
        return std::nullopt;
    }
    const qsizetype from = visibleIds.indexOf(*m_anchor);
    const qsizetype to = visibleIds.indexOf(recipeId);
    if (from < 0 || to < 0) {
        return std::nullopt;
    }
    // Works in both directions: with the anchor at 3 and the clicked recipe at 1, mid(1, 3) gives
    // positions 1 to 3.
    return visibleIds.mid(std::min(from, to), std::abs(to - from) + 1);
}

RecipeListSelection::Outcome RecipeListSelection::desktopClick(const QString &recipeId, const std::optional<QStringList> &range, bool shift, bool control)
{
    if (shift && m_anchor && range) {
        m_active = true;
        for (const QString &id : *range) {
            add(id);
        }
        return Outcome::Done;
    }
    m_anchor = recipeId;
    if (control) {
        if (m_active) {
            toggle(recipeId);
        } else {
            enter(recipeId);
        }
        return Outcome::Done;
    }
    if (m_active) {
        toggle(recipeId);
        return Outcome::Done;
    }
    return Outcome::Open;
}

BarStep selectionBarStep(bool selecting, int selectedCount, bool slotHoldsBar, int &publishedCount)
{
    const bool show = selecting && selectedCount > 0;
    // A count of 3 over a published 2 publishes and stores 3; the next call with 3 keeps the bar
    // unless the slot was emptied.
    if (show && (!slotHoldsBar || publishedCount != selectedCount)) {
        publishedCount = selectedCount;
        return BarStep::Publish;
    }
    if (!show && slotHoldsBar) {
        publishedCount = 0;
        return BarStep::Withdraw;
    }
    return BarStep::Keep;
}

} // namespace bw::recipelist
