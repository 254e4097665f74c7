#pragma once

#include <QHashFunctions>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <optional>

// Ingredient lines and pantry names reduced to the food phrases that the pantry compares: amounts,
// units, preparation words, brackets and trailing notes gone, alternatives ("butter or margarine") and
// parts ("salt and pepper") apart, the basics of other languages in English, every word singular. One
// pipeline serves every language. Pure functions, safe to call from any number of threads at once.
namespace bw::pantry {

// One food as a list of normalised words, or, for Chinese, Japanese or Korean text that no table
// translates, as that text itself, which the matcher compares by containment. Two phrases are equal
// exactly when their keys are.
class FoodPhrase
{
public:
    // words: at least one, none empty and none holding a space; a CJK-text phrase has exactly one.
    explicit FoodPhrase(const QStringList &words, bool isCjkText = false);

    // The words joined by single spaces.
    [[nodiscard]] const QString &key() const
    {
        return m_key;
    }
    [[nodiscard]] QStringList words() const;
    [[nodiscard]] bool isCjkText() const
    {
        return m_isCjkText;
    }

    friend bool operator==(const FoodPhrase &a, const FoodPhrase &b)
    {
        return a.m_key == b.m_key;
    }
    friend size_t qHash(const FoodPhrase &phrase, size_t seed = 0)
    {
        return qHash(phrase.m_key, seed);
    }

private:
    // The words are the key's, split at its spaces: one text per phrase is all a cache of keys holds.
    QString m_key;
    bool m_isCjkText = false;
};

// What a line's food phrase looked like before it was translated and made singular.
struct PhraseDisplay
{
    QString key; // the phrase's key
    QString words; // its words as written, joined by a space

    friend bool operator==(const PhraseDisplay &, const PhraseDisplay &) = default;
};

// The normalised form of one ingredient line.
struct IngredientKey
{
    // In line order; each is a non-empty list of distinct phrases, its parts in order. Empty when no
    // food survives ("a pinch").
    QList<QList<FoodPhrase>> alternatives;
    // The line is optional, a garnish or "for serving".
    bool isOptional = false;
    // A short name of the food as written, else the line itself, trimmed and in lower case.
    QString displayName;
    // For each phrase key, in the order the parts gave them, the words of the first part that gave it.
    QList<PhraseDisplay> displayByPhrase;

    // The written words of the phrase with this key; null when the line has no such phrase.
    [[nodiscard]] QString displayOf(QStringView phraseKey) const;
    // Each alternative's phrase keys joined by "+", the alternatives joined by "|": two lines with equal
    // signatures ask for the same food. Empty without alternatives.
    [[nodiscard]] QString signature() const;

    friend bool operator==(const IngredientKey &, const IngredientKey &) = default;
};

// The key of an ingredient line as stored with a recipe, with its notes (empty for none). Never fails.
[[nodiscard]] IngredientKey ingredientKeyFor(const QString &line, const QString &notes = QString());

// The one phrase of a pantry item or basic name, without the optional test or any splitting into
// alternatives and parts; nothing when no word survives.
[[nodiscard]] std::optional<FoodPhrase> pantryPhraseFor(const QString &name);

// The singular of one lower-case English word: "tomatoes" gives "tomato", "berries" "berry", and
// "hummus" stays.
[[nodiscard]] QString singularize(const QString &word);

// Whether a heading of an ingredient section marks what follows as optional: "For decoration",
// "For the garnish", "Zum Anrichten", "お好みで". A heading that names a garnish as a line would
// ("Garnish", "to serve") counts as well as the headings of serving ideas.
[[nodiscard]] bool isOptionalSectionHeading(const QString &heading);

} // namespace bw::pantry

template<>
struct std::hash<bw::pantry::FoodPhrase>
{
    size_t operator()(const bw::pantry::FoodPhrase &phrase) const noexcept
    {
        return qHash(phrase);
    }
};
