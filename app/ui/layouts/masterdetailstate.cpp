/*
 * Keeps the chosen width apart from the shown one, which is worked out anew in setChosen()
 * whenever the choice or the available width changes. The setters and componentComplete() each try
 * restore(), because QML may set the properties in any order; it takes effect once, when all it
 * needs is there.
 */
#include "app/ui/layouts/masterdetailstate.h"

namespace bw {

MasterDetailLayoutState::MasterDetailLayoutState(QObject *parent) : QObject(parent), m_shown(masterdetail::shownWidth(std::nullopt, 0))
{
}

MasterDetailWidths *MasterDetailLayoutState::widths() const
{
    return m_widths;
}

void MasterDetailLayoutState::setWidths(MasterDetailWidths *widths)
{
    if (widths == m_widths) {
        return;
    }
    m_widths = widths;
    Q_EMIT widthsChanged();
    restore();
}

QString MasterDetailLayoutState::layoutId() const
{
    return m_layoutId;
}

void MasterDetailLayoutState::setLayoutId(const QString &layoutId)
{
    if (layoutId == m_layoutId) {
        return;
    }
    m_layoutId = layoutId;
    Q_EMIT layoutIdChanged();
    restore();
}

double MasterDetailLayoutState::availableWidth() const
{
    return m_availableWidth;
}

void MasterDetailLayoutState::setAvailableWidth(double width)
{
    if (width == m_availableWidth) {
        return;
    }
    m_availableWidth = width;
    Q_EMIT availableWidthChanged();
    // The choice itself stays as it was, so a pane squeezed by a narrow window returns to its
    // chosen width when the window widens.
    setChosen(m_chosen);
}

double MasterDetailLayoutState::shownWidth() const
{
    return m_shown;
}

void MasterDetailLayoutState::drag(double dx)
{
    // Starts from the shown width, not the chosen one: with 500 chosen but 380 shown, a step of
    // -10 leads to 370, not 490, if the minimum allows it.
    setChosen(masterdetail::draggedWidth(m_shown, dx, m_availableWidth));
}

void MasterDetailLayoutState::endDrag()
{
    persist();
}

void MasterDetailLayoutState::reset()
{
    // The default becomes a real choice instead of an empty one, since persist() writes nothing
    // without a choice.
    setChosen(masterdetail::defaultMasterWidth);
    persist();
}

void MasterDetailLayoutState::classBegin()
{
}

void MasterDetailLayoutState::componentComplete()
{
    m_complete = true;
    restore();
}

void MasterDetailLayoutState::restore()
{
    // Once, as soon as the layout is made with its id and store; a width chosen meanwhile wins.
    if (!m_complete || m_restored || !m_widths || m_layoutId.isEmpty()) {
        return;
    }
    // Set even when nothing is stored or a choice already exists, so a later change of id or store
    // never reads again.
    m_restored = true;
    if (m_chosen) {
        return;
    }
    // Kept as stored: the shown width is clamped, the stored one stays until the next drag or reset.
    if (const std::optional<double> stored = m_widths->stored(m_layoutId)) {
        setChosen(stored);
    }
}

void MasterDetailLayoutState::persist()
{
    if (m_chosen && m_widths && !m_layoutId.isEmpty()) {
        m_widths->store(m_layoutId, *m_chosen);
    }
}

void MasterDetailLayoutState::setChosen(std::optional<double> width)
{
    m_chosen = width;
    const double shown = masterdetail::shownWidth(m_chosen, m_availableWidth);
    // A drag pushed further against a limit leaves the shown width unchanged and sends no signal.
    if (shown != m_shown) {
        m_shown = shown;
        Q_EMIT shownWidthChanged();
    }
}

} // namespace bw

#include "moc_masterdetailstate.cpp"
