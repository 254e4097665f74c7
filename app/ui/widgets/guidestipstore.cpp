/*
 * Reads and writes one boolean preference: an absent value counts as false, so the tip may show
 * until dismiss() stores true, and null preferences answer false.
 */
#include "app/ui/widgets/guidestipstore.h"

#include "app/platform/preferences.h"

namespace bw {

GuidesTipStore::GuidesTipStore(Preferences *preferences, QObject *parent) : QObject(parent), m_preferences(preferences)
{
}

bool GuidesTipStore::mayShow() const
{
    return m_preferences && !m_preferences->boolean(dismissedKey.toString()).value_or(false);
}

void GuidesTipStore::dismiss()
{
    if (m_preferences) {
        m_preferences->setBoolean(dismissedKey.toString(), true);
    }
}

} // namespace bw

#include "moc_guidestipstore.cpp"
