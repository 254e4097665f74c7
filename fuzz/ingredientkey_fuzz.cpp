// Ingredient lines and their notes as the pantry keys them, from imports of any source, one line a line
// with its notes after a tab; and the first lines as a pantry's names, which covers every line.

#include "app/services/pantry/ingredientkey.h"
#include "app/services/pantry/pantrymatcher.h"
#include "fuzz/fuzztarget.h"

#include <QSet>
#include <QStringList>

namespace {

// A pantry of a few hundred names at most, as people keep; the lines are what comes from outside.
constexpr qsizetype PantryNames = 64;

void checkPhrase(const bw::pantry::FoodPhrase &phrase)
{
    bw::fuzz::check(!phrase.key().isEmpty());
    const QStringList words = phrase.words();
    bw::fuzz::check(words.join(u' ') == phrase.key());
    bw::fuzz::check(std::none_of(words.cbegin(), words.cend(), [](const QString &word) { return word.isEmpty(); }));
    bw::fuzz::check(bw::pantry::phraseCovers(phrase, phrase));
}

void checkKey(const bw::pantry::IngredientKey &key)
{
    QSet<QString> displayed;
    for (const bw::pantry::PhraseDisplay &display : key.displayByPhrase) {
        bw::fuzz::check(!displayed.contains(display.key));
        displayed.insert(display.key);
    }
    for (const QList<bw::pantry::FoodPhrase> &alternative : key.alternatives) {
        bw::fuzz::check(!alternative.isEmpty());
        QSet<QString> parts;
        for (const bw::pantry::FoodPhrase &phrase : alternative) {
            checkPhrase(phrase);
            bw::fuzz::check(!parts.contains(phrase.key()));
            parts.insert(phrase.key());
            bw::fuzz::check(displayed.contains(phrase.key()));
        }
    }
    bw::fuzz::check(key.signature().isEmpty() == key.alternatives.isEmpty());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QStringList lines = bw::fuzz::text(data, size).split(u'\n');
    QList<bw::pantry::IngredientKey> keys;
    QStringList names;
    for (const QString &line : lines) {
        const qsizetype tab = line.indexOf(u'\t');
        const QString text = tab < 0 ? line : line.first(tab);
        const QString notes = tab < 0 ? QString() : line.sliced(tab + 1);
        bw::pantry::IngredientKey key = bw::pantry::ingredientKeyFor(text, notes);
        checkKey(key);
        keys.append(std::move(key));
        if (const std::optional<bw::pantry::FoodPhrase> phrase = bw::pantry::pantryPhraseFor(text)) {
            checkPhrase(*phrase);
        }
        if (names.size() < PantryNames) {
            names.append(text);
        }
    }
    bw::pantry::PantryMatcher matcher(names.mid(0, 3), names.mid(3));
    for (const bw::pantry::IngredientKey &key : keys) {
        const bw::pantry::IngredientCover cover = matcher.coverOf(key);
        bw::fuzz::check(key.alternatives.isEmpty() == (matcher.closestAlternative(key) == std::nullopt));
        bw::fuzz::check((cover == bw::pantry::IngredientCover::Covered) <= matcher.hasLine(key));
        [[maybe_unused]] const QStringList items = matcher.pantryItemsFor(key);
        [[maybe_unused]] const QList<bw::pantry::FoodPhrase> missing = matcher.missingFoodsFor(key);
    }
    return 0;
}
