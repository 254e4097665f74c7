#pragma once

#include "app/services/pantry/dinnersuggestion.h"

#include <QDate>
#include <QList>
#include <QObject>

namespace bw {

// Where the add-meal sheet's dinner suggestions for a day come from: the pantry's dinner ideas, which
// the composition root installs. Without a source the strip shows nothing, as on any day without
// suggestions.
class DinnerSuggestionSource : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // The suggestions shown for the day, in their order; asking may start making them.
    [[nodiscard]] virtual QList<pantry::DinnerSuggestion> suggestionsFor(QDate day) = 0;
    // Replaces the day's shown suggestions by others.
    virtual void shuffle(QDate day) = 0;

Q_SIGNALS:
    // The suggestions of some day changed; readers ask again.
    void changed();
};

} // namespace bw
