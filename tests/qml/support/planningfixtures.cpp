#include "tests/qml/support/planningfixtures.h"

#include "app/database/appdatabase.h"
#include "app/database/executor.h"
#include "app/database/tables/recipes.h"
#include "tests/qml/support/generatorfixtures.h"

#include <QCoro/QCoroTask>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace bw::test {

QList<DinnerSuggestion> FakeDinnerSuggestions::suggestionsFor(QDate) const
{
    return m_shown;
}

void FakeDinnerSuggestions::shuffle(QDate)
{
    std::reverse(m_shown.begin(), m_shown.end());
    ++m_shuffles;
    Q_EMIT changed();
}

void FakeDinnerSuggestions::suggest(const QStringList &recipeIds)
{
    QList<DinnerSuggestion> shown;
    QCoro::waitFor(GeneratorFixtures::database().run([&shown, recipeIds](Executor &executor) {
        for (const QString &id : recipeIds) {
            for (const Recipe &recipe : RecipesTable::select(executor, u"WHERE id = ?"_s, { id })) {
                shown.append({ recipe, u"Ready in time for dinner"_s });
            }
        }
    }));
    m_shown = shown;
    Q_EMIT changed();
}

} // namespace bw::test

#include "moc_planningfixtures.cpp"
