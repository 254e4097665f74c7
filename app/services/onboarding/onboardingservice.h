#pragma once

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QStringView>

namespace bw {

class AppDatabase;
class Preferences;

// What adding the starter recipes to a library did: all of them at once, or none.
struct StarterSeedResult
{
    // The starters inserted with all their ingredient and step rows.
    int inserted = 0;
    // The starters whose id the library already holds, in the trash or not; they are left as they are.
    int alreadyPresent = 0;
    // Why nothing was added; empty when the adding was done.
    QString error;

    [[nodiscard]] bool hasFailed() const
    {
        return !error.isEmpty();
    }
};

// The first-run offer of the starter recipes: the two flags in the preferences store that record
// whether the offer was made and whether the introduction is finished, and the seeding of the
// thirteen starter recipes into a library.
class OnboardingService
{
public:
    // The starter recipes were offered (added or declined).
    static constexpr QStringView offeredKey = u"default_recipes_offered";
    // The first-run introduction is finished.
    static constexpr QStringView completeKey = u"onboarding_complete";

    // The store must outlive the service.
    explicit OnboardingService(Preferences &preferences);

    // False until one of the two choices below was made.
    [[nodiscard]] bool hasOfferedDefaultRecipes() const;
    void declineDefaultRecipes();
    void completeOnboarding();

    // Inserts every starter recipe that the library does not hold yet, with its ingredient and step
    // rows, and links the sub-recipes the starters use, between rows that exist: all of it in one
    // transaction, so a failure (a full disk, a read-only library) or a killed program leaves none of
    // it behind, and adding again completes the set. Never throws: a failure is told in the result.
    [[nodiscard]] static QCoro::Task<StarterSeedResult> seedDefaultRecipes(QPointer<AppDatabase> database);

private:
    Preferences &m_preferences;
};

} // namespace bw
