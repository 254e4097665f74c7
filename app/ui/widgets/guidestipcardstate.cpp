/*
 * Turns a store's answer into one shown flag: setting a different store asks it again, and
 * dismiss() hides the card before it writes to the store.
 */
#include "app/ui/widgets/guidestipcardstate.h"

namespace bw {

GuidesTipCardState::GuidesTipCardState(QObject *parent) : QObject(parent)
{
}

GuidesTipStore *GuidesTipCardState::store() const
{
    return m_store;
}

void GuidesTipCardState::setStore(GuidesTipStore *store)
{
    if (m_store == store) {
        return;
    }
    m_store = store;
    Q_EMIT storeChanged();
    // A card the user dismissed stays hidden whatever store it is given later.
    setShown(!m_dismissed && m_store && m_store->mayShow());
}

bool GuidesTipCardState::isShown() const
{
    return m_shown;
}

void GuidesTipCardState::dismiss()
{
    m_dismissed = true;
    setShown(false);
    // The QPointer reads null once the store is destroyed, and the write is then skipped.
    if (m_store) {
        m_store->dismiss();
    }
}

void GuidesTipCardState::setShown(bool shown)
{
    if (m_shown != shown) {
        m_shown = shown;
        Q_EMIT shownChanged();
    }
}

} // namespace bw

#include "moc_guidestipcardstate.cpp"
