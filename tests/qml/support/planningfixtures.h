#pragma once

#include "app/ui/screens/planner/dinnersuggestions.h"

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace bw::test {

// Dinner suggestions for the planning sheets' Qt Quick tests, as FakeDinnerSuggestions in the module
// BrindlewickTesting: the recipes of the given ids, read from the test root's library, suggested for
// every day, each quick (25 minutes); a shuffle turns their order round.
class FakeDinnerSuggestions : public DinnerSuggestionSource
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int shuffles READ shuffles NOTIFY changed FINAL)

public:
    using DinnerSuggestionSource::DinnerSuggestionSource;

    [[nodiscard]] QList<pantry::DinnerSuggestion> suggestionsFor(QDate day) override;
    void shuffle(QDate day) override;
    [[nodiscard]] int shuffles() const
    {
        return m_shuffles;
    }

    // Reads the recipes now (waiting for the job) and suggests them in this order.
    Q_INVOKABLE void suggest(const QStringList &recipeIds);

private:
    QList<pantry::DinnerSuggestion> m_shown;
    int m_shuffles = 0;
};

} // namespace bw::test
