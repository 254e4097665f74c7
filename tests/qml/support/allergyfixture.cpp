/*
 * Gives QML tests access to the allergy settings of the shared test root, which the test program
 * hands over through a static pointer before a fixture is created. Changes go to that root's own
 * settings, dismissed warnings and database, so they outlast the fixture object, and reset is what
 * clears them between tests.
 */
#include "tests/qml/support/allergyfixture.h"

#include "app/database/appdatabase.h"
#include "app/database/daos/recipedao.h"
#include "app/platform/preferences.h"
#include "app/providers/databaseproviders.h"
#include "app/providers/dismissedallergywarnings.h"
#include "app/providers/settingsnotifier.h"
#include "app/root/approot.h"

#include <QCoro/QCoroTask>
#include <QtGlobal>

using namespace Qt::StringLiterals;

namespace bw::test {

namespace {

AppRoot *allergyRoot = nullptr;

// QML creates the fixture with no way to pass a root, so the constructor fetches it here. A
// missing root ends the program at once.
AppRoot &fixtureRoot()
{
    if (!allergyRoot) {
        qFatal("AllergyFixture: the test program set no root");
    }
    return *allergyRoot;
}

// The fixture's recipes are known by this start of their ids.
constexpr QStringView recipePrefix = u"allergy_";

} // namespace

void AllergyFixture::setRoot(AppRoot *root)
{
    allergyRoot = root;
}

AllergyFixture::AllergyFixture(QObject *parent) : QObject(parent), m_root(fixtureRoot())
{
}

AllergyFixture::~AllergyFixture() = default;

AllergySettingsServices *AllergyFixture::services() const
{
    return &m_root.allergySettings();
}

void AllergyFixture::setAllergens(const QStringList &keys)
{
    m_root.settings().setAllergens(keys);
}

QStringList AllergyFixture::storedAllergens() const
{
    return m_root.settings().settings().allergens;
}

void AllergyFixture::dismiss(const QString &recipeId, const QStringList &names)
{
    QList<Allergen> dismissed;
    for (const QString &name : names) {
        // A name that matches no allergen is skipped, so the others in the list still count.
        if (const std::optional<Allergen> allergen = allergens::fromMemberName(name)) {
            dismissed.append(*allergen);
        }
    }
    m_root.allergySettings().parts().dismissed.dismissForRecipe(recipeId, dismissed);
}

QStringList AllergyFixture::storedDismissed() const
{
    return DismissedAllergyWarningsNotifier::serialize(m_root.allergySettings().parts().dismissed.entries());
}

void AllergyFixture::addRecipe(const QString &id, const QString &title)
{
    // reset finds the recipes to delete by this start of the id, so another id would stay in the
    // shared library.
    if (!id.startsWith(recipePrefix)) {
        qFatal("AllergyFixture: a recipe's id starts with \"allergy_\"");
    }
    QCoro::waitFor(m_root.databases().database().run([id, title](Executor &executor) {
        RecipeDao(executor).insertRecipe({ .id = id, .cookbookId = u"starter"_s, .title = title, .courseId = u"main"_s });
    }));
}

void AllergyFixture::reset()
{
    m_root.allergySettings().parts().dismissed.restoreAll();
    m_root.settings().setAllergens({});
    // An underscore in LIKE matches any one character, so it is escaped: 'allergy_1' goes,
    // 'allergyx1' stays. The pattern repeats recipePrefix by hand, and the two must change
    // together.
    QCoro::waitFor(
        m_root.databases().database().run([](Executor &executor) { executor.execute(u"DELETE FROM recipes WHERE id LIKE 'allergy\\_%' ESCAPE '\\'"_s, {}); }));
}

} // namespace bw::test
