#pragma once

#include "app/router/approuter.h"
#include "app/ui/screens/onboarding/onboardingflow.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

namespace bw {

// The first-run flow as QML names it: App.onboarding, which the book and its opener are given.
struct OnboardingFlowForeign
{
    Q_GADGET
    QML_FOREIGN(bw::OnboardingFlow)
    QML_NAMED_ELEMENT(OnboardingFlow)
    QML_UNCREATABLE("The composition root makes the one flow; QML reads it as App.onboarding.")
};

// Opens the onboarding book over each new home page while the starter recipes have not been offered,
// for as long as it exists; the application window holds one until the home screen asks by itself.
class OnboardingBookOpener : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // Both are set once, when the opener is made.
    Q_PROPERTY(bw::AppRouter *router READ router WRITE setRouter NOTIFY routerChanged REQUIRED FINAL)
    Q_PROPERTY(bw::OnboardingFlow *onboarding READ onboarding WRITE setOnboarding NOTIFY onboardingChanged REQUIRED FINAL)

public:
    explicit OnboardingBookOpener(QObject *parent = nullptr);

    [[nodiscard]] AppRouter *router() const;
    void setRouter(AppRouter *router);
    [[nodiscard]] OnboardingFlow *onboarding() const;
    void setOnboarding(OnboardingFlow *onboarding);

    void classBegin() override;
    void componentComplete() override;

Q_SIGNALS:
    void routerChanged();
    void onboardingChanged();

private:
    QPointer<AppRouter> m_router;
    QPointer<OnboardingFlow> m_onboarding;
};

} // namespace bw
