#pragma once

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QStringView>

namespace bw {

class AppDatabase;
class Preferences;

// What adding the starter recipes to a library did, starter by starter.
struct StarterSeedResult
{
    // The starters inserted with all their ingredient and step rows.
    int inserted = 0;
    // The starters whose id the library already holds, in the trash or not; they are left as they are.
    int alreadyPresent = 0;
    // The starters that could not be inserted; nothing of them was written.
    int failed = 0;
    // Why the first failed starter failed; empty when none did.
    QString error;

    [[nodiscard]] bool hasFailed() const
    {
        return failed > 0;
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

    // Inserts each starter recipe that the library does not hold yet, each with its ingredient and
    // step rows in one transaction of its own, so a failure leaves nothing of that starter behind and
    // the others go on. Then links the sub-recipes the starters use, between rows that exist. Never
    // throws: failures are counted in the result; a database that is gone counts every starter as
    // failed.
    [[nodiscard]] static QCoro::Task<StarterSeedResult> seedDefaultRecipes(QPointer<AppDatabase> database);

private:
    Preferences &m_preferences;
};

} // namespace bw
