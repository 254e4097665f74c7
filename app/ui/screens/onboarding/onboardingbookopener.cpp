/*
 * Keeps the router and the flow it is given and, once its QML element is complete, hands the flow
 * the inner router together with itself.
 */
#include "app/ui/screens/onboarding/onboardingbookopener.h"

namespace bw {

OnboardingBookOpener::OnboardingBookOpener(QObject *parent) : QObject(parent)
{
}

AppRouter *OnboardingBookOpener::router() const
{
    return m_router;
}

void OnboardingBookOpener::setRouter(AppRouter *router)
{
    if (router == m_router) {
        return;
    }
    m_router = router;
    Q_EMIT routerChanged();
}

OnboardingFlow *OnboardingBookOpener::onboarding() const
{
    return m_onboarding;
}

void OnboardingBookOpener::setOnboarding(OnboardingFlow *onboarding)
{
    if (onboarding == m_onboarding) {
        return;
    }
    m_onboarding = onboarding;
    Q_EMIT onboardingChanged();
}

void OnboardingBookOpener::classBegin()
{
}

void OnboardingBookOpener::componentComplete()
{
    // Initial property values are in place by now, whatever their order. The hand-over is made
    // here alone, so a router or flow set later starts nothing.
    if (m_router && m_onboarding) {
        m_onboarding->openBookOverNewHomePages(m_router->router(), this);
    }
}

} // namespace bw

#include "moc_onboardingbookopener.cpp"
