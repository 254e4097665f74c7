#pragma once

#include "app/services/pantry/ingredientkey.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace bw::pantry {

// How the pantry covers one ingredient line. Callers compare positions: Covered and Missing are the
// lines that count toward a recipe.
enum class IngredientCover {
    Basic, // every phrase of some alternative is a basic
    Ignored, // the line does not count: no phrase, optional, or in an optional section
    Covered, // some alternative is wholly on hand
    Missing,
};

// Whether a pantry phrase serves a recipe's: "pepper" serves "black pepper" but not "bell pepper",
// "chicken" serves "chicken breast", "lemon" serves "lemon juice" and not the other way round.
[[nodiscard]] bool phraseCovers(const FoodPhrase &pantry, const FoodPhrase &recipe);

// What one snapshot of the pantry covers: built from the basics and the item names, then only its
// memo of answers per phrase grows. The memo is not synchronised: a matcher belongs to the thread that
// made it, and another thread makes its own from the same names.
class PantryMatcher
{
public:
    PantryMatcher(const QStringList &basics, const QStringList &pantryItems);

    // The distinct phrases of the item names and of the basics, in the order the names came.
    [[nodiscard]] const QList<FoodPhrase> &pantryPhrases() const
    {
        return m_pantry.phrases;
    }
    [[nodiscard]] const QList<FoodPhrase> &basicPhrases() const
    {
        return m_basics.phrases;
    }

    [[nodiscard]] bool isBasic(const FoodPhrase &phrase);
    // On hand: a basic, or served by a pantry item.
    [[nodiscard]] bool hasFood(const FoodPhrase &phrase);
    // Some alternative of the line is wholly on hand.
    [[nodiscard]] bool hasLine(const IngredientKey &key);
    [[nodiscard]] IngredientCover coverOf(const IngredientKey &key);
    // The first alternative wholly on hand, else the one with the fewest phrases missing (the earliest
    // of equals); nothing without alternatives.
    [[nodiscard]] std::optional<QList<FoodPhrase>> closestAlternative(const IngredientKey &key);
    // The phrases of the closest alternative that are not on hand, in order.
    [[nodiscard]] QList<FoodPhrase> missingFoodsFor(const IngredientKey &key);
    // The names of the pantry items that serve the first alternative wholly on hand, basics left out;
    // empty when none is. A name may come more than once.
    [[nodiscard]] QStringList pantryItemsFor(const IngredientKey &key);

private:
    // The phrases of one list of names, and for each word the phrases that hold it.
    struct PhraseList
    {
        QList<FoodPhrase> phrases;
        QHash<QString, QList<qsizetype>> byWord;

        [[nodiscard]] bool isEmpty() const
        {
            return phrases.isEmpty();
        }
        // The position of the first phrase that serves this one, else -1.
        [[nodiscard]] qsizetype coverFor(const FoodPhrase &phrase) const;
    };

    [[nodiscard]] const QList<FoodPhrase> *firstOnHand(const IngredientKey &key);
    static PhraseList phraseListOf(const QList<FoodPhrase> &phrases);

    PhraseList m_pantry;
    PhraseList m_basics;
    // The item name, trimmed, that first gave each pantry phrase key.
    QHash<QString, QString> m_pantryNames;
    QHash<QString, bool> m_hasFood;
    QHash<QString, bool> m_isBasic;
};

} // namespace bw::pantry
