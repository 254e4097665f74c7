/*
 * Hands out one list of suggestions whatever day is asked for; suggest() replaces the list,
 * shuffle() reverses it, and both then emit changed() so that views ask again.
 */
#include "tests/qml/support/planningfixtures.h"

#include "app/database/appdatabase.h"
#include "app/database/executor.h"
#include "app/database/tables/recipes.h"
#include "tests/qml/support/generatorfixtures.h"

#include <QCoro/QCoroTask>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace bw::test {

QList<pantry::DinnerSuggestion> FakeDinnerSuggestions::suggestionsFor(QDate)
{
    return m_shown;
}

// Recipes a, b, c become c, b, a, and a second shuffle restores them. The count goes up before the
// signal, which also notifies `shuffles`.
void FakeDinnerSuggestions::shuffle(QDate)
{
    std::reverse(m_shown.begin(), m_shown.end());
    ++m_shuffles;
    Q_EMIT changed();
}

void FakeDinnerSuggestions::suggest(const QStringList &recipeIds)
{
    QList<pantry::DinnerSuggestion> shown;
    // The job may fill the local list by reference because waitFor returns after it has ended. An
    // id with no recipe adds nothing.
    QCoro::waitFor(GeneratorFixtures::database().run([&shown, recipeIds](Executor &executor) {
        for (const QString &id : recipeIds) {
            for (const Recipe &recipe : RecipesTable::select(executor, u"WHERE id = ?"_s, { id })) {
                shown.append(
                    { { .libraryRecipe = std::make_shared<const pantry::LibraryRecipe>(pantry::LibraryRecipe { .recipe = recipe, .copyIds = { id } }) },
                        { pantry::DinnerReasonKind::Quick, 25 } });
            }
        }
    }));
    m_shown = shown;
    Q_EMIT changed();
}

} // namespace bw::test

#include "moc_planningfixtures.cpp"
