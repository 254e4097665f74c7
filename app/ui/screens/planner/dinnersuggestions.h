#pragma once

#include "app/database/tables/recipes.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QString>

namespace bw {

// One suggested dinner: the recipe and the reason its card gives.
struct DinnerSuggestion
{
    Recipe recipe;
    QString reason;
};

// Where the add-meal sheet's dinner suggestions for a day come from. The pantry's suggestions fill
// it; until they exist the program has none, and the strip shows nothing, as on any day without
// suggestions.
class DinnerSuggestionSource : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // The suggestions shown for the day, in their order.
    [[nodiscard]] virtual QList<DinnerSuggestion> suggestionsFor(QDate day) const = 0;
    // Replaces the day's shown suggestions by others.
    virtual void shuffle(QDate day) = 0;

Q_SIGNALS:
    // The suggestions of some day changed; readers ask again.
    void changed();
};

class NoDinnerSuggestions final : public DinnerSuggestionSource
{
    Q_OBJECT

public:
    using DinnerSuggestionSource::DinnerSuggestionSource;

    [[nodiscard]] QList<DinnerSuggestion> suggestionsFor(QDate) const override
    {
        return {};
    }
    void shuffle(QDate) override
    {
    }
};

} // namespace bw
