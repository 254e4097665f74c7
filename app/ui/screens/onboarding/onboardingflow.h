#pragma once

#include "app/services/onboarding/onboardingservice.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QStringView>

namespace bw {

class DatabaseProviders;
class Preferences;
class Router;

// The first-run offer of the starter recipes as the application runs it: when the onboarding book
// opens, and what its two choices do. Owned by the composition root; QML reaches it as App.onboarding.
class OnboardingFlow : public QObject
{
    Q_OBJECT

public:
    // The book's route on the root navigator.
    static constexpr QStringView bookLocation = u"/onboarding";
    static constexpr QStringView bookRouteName = u"onboarding";

    // The store and the database container must outlive the flow.
    OnboardingFlow(Preferences &preferences, DatabaseProviders &databases, QObject *parent = nullptr);

    Q_INVOKABLE [[nodiscard]] bool hasOfferedDefaultRecipes() const;

    // Adds the starter recipes to the library and records the offer as made. When a starter could not
    // be added the offer stays open, so the book comes back and a later try adds what is missing.
    [[nodiscard]] QCoro::Task<StarterSeedResult> addStarterRecipes();
    // Records the offer as declined.
    void startEmpty();

    // Opens the book over the home page with this key, after the current frame: only while the offer
    // is open, the library is not found unreadable, that home page is still on the router's stacks and
    // the book is not open already. While the library is being checked it waits for the check's end.
    // The home screen asks once per process, after its first frame with a cookbook.
    void openBookIfDue(Router &router, int homePageKey);

private:
    void openBookNowIfDue(Router &router, int homePageKey);

    OnboardingService m_service;
    DatabaseProviders &m_databases;
};

} // namespace bw
