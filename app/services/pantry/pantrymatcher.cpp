/*
 * Decides which recipe phrases and ingredient lines a snapshot of the pantry can serve. The
 * constructor turns item and basic names into phrases, drops repeats and indexes them by word. A
 * query for one phrase looks up candidates through that index, tests them with phraseCovers, and
 * remembers the answer under the phrase's key. Queries about a line build on those answers: a line
 * is served when each phrase of one of its alternatives is. The two phrase lists do not change
 * after construction, which is what keeps remembered answers valid.
 */
#include "app/services/pantry/pantrymatcher.h"

#include "app/services/pantry/pantrywords.h"
#include "app/services/pantry/wordset.h"

#include <QSet>
#include <QStringView>
#include <QVarLengthArray>

#include <algorithm>
#include <iterator>

namespace bw::pantry {

namespace {

using Words = QVarLengthArray<QStringView, 8>;

// A phrase's words as views of its key.
Words wordsOf(const FoodPhrase &phrase)
{
    Words words;
    // The views point into the phrase's key, so the phrase must outlive the returned words.
    for (QStringView word : QStringView(phrase.key()).tokenize(u' ')) {
        words.append(word);
    }
    return words;
}

const QHash<QStringView, QSet<QStringView>> &blockingModifiers()
{
    static const QHash<QStringView, QSet<QStringView>> map = [] {
        QHash<QStringView, QSet<QStringView>> map;
        for (const words::BlockingModifiers &entry : words::blockingModifiers) {
            // A head word listed in two entries gets the modifiers of both, since the second adds
            // to the same set.
            QSet<QStringView> &modifiers = map[entry.head];
            for (QStringView modifier : entry.modifiers.tokenize(u' ')) {
                modifiers.insert(modifier);
            }
        }
        return map;
    }();
    return map;
}

const QSet<QStringView> &derivedProducts()
{
    static const QSet<QStringView> set = wordSet(words::derivedProducts);
    return set;
}

const QSet<QStringView> &partWords()
{
    static const QSet<QStringView> set = wordSet(words::partWords);
    return set;
}

const QSet<QStringView> &pantryPartWords()
{
    static const QSet<QStringView> set = wordSet(words::pantryPartWords);
    return set;
}

const QSet<QStringView> &cheeseBases()
{
    static const QSet<QStringView> set = wordSet(words::cheeseBases);
    return set;
}

// Ignores order and repeats, so callers compare the last words themselves when the head of the
// phrase matters.
bool containsAll(const Words &within, const Words &words)
{
    return std::all_of(words.cbegin(), words.cend(), [&within](QStringView word) { return within.contains(word); });
}

bool anyIn(const Words &words, const QSet<QStringView> &set)
{
    return std::any_of(words.cbegin(), words.cend(), [&set](QStringView word) { return set.contains(word); });
}

// Whether the longer phrase is the shorter one followed only by words naming a part of it ("chicken"
// and "chicken breast"). When the longer one is the pantry's, a part such as "juice" does not give the
// whole food.
bool coversByPart(const Words &shorter, const Words &longer, bool pantryHasPart = false)
{
    if (longer.size() <= shorter.size()) {
        return false;
    }
    // The strict bound leaves at least one word for the tail: with "chicken" against "chicken
    // breast", start 0 is tried (0 + 1 < 2) and start 1 is not.
    for (qsizetype start = 0; start + shorter.size() < longer.size(); ++start) {
        if (!std::equal(shorter.cbegin(), shorter.cend(), longer.cbegin() + start)) {
            continue;
        }
        const Words tail(longer.cbegin() + start + shorter.size(), longer.cend());
        if (!std::all_of(tail.cbegin(), tail.cend(), [](QStringView word) { return partWords().contains(word); })) {
            continue;
        }
        if (pantryHasPart && anyIn(tail, pantryPartWords())) {
            return false;
        }
        // A tail with "cheese" in it is settled by the word just before the tail: if that is one
        // of cheeseBases, the shorter phrase does not cover the longer.
        if (tail.contains(u"cheese")) {
            return !cheeseBases().contains(shorter.back());
        }
        return true;
    }
    return false;
}

bool wordsCover(const Words &pantry, const Words &recipe)
{
    // Both phrases need at least one word, as back() is undefined on an empty list.
    const QStringView head = pantry.back();
    if (head != recipe.back()) {
        // With different last words just the part rule can link the two. Pantry "lemon" serves
        // "lemon juice" through the first call; pantry "lemon juice" fails for "lemon" in the
        // second, where the flag makes "juice" refuse.
        return coversByPart(pantry, recipe) || coversByPart(recipe, pantry, true);
    }
    static const QSet<QStringView> none;
    const auto found = blockingModifiers().constFind(head);
    const QSet<QStringView> &blocking = found == blockingModifiers().cend() ? none : *found;
    const bool pantryBlocked = anyIn(pantry, blocking);
    const bool recipeBlocked = anyIn(recipe, blocking);
    if (containsAll(recipe, pantry)) {
        // The pantry's phrase is the same food or a more general one.
        if (pantry.size() == 1 && recipe.size() >= 2 && derivedProducts().contains(head)) {
            return false;
        }
        // A general pantry phrase fails when the recipe alone has a blocking modifier. With "bell"
        // blocking for "pepper", pantry "pepper" does not serve "bell pepper", but pantry "bell
        // pepper" serves "red bell pepper" because both are blocked.
        return pantryBlocked || !recipeBlocked;
    }
    if (containsAll(pantry, recipe)) {
        // The pantry's phrase is a more particular one.
        return !pantryBlocked || recipeBlocked;
    }
    return false;
}

// Counts a surrogate pair once, so a character outside the basic plane still counts as a single
// one in phraseCovers; an unpaired surrogate also counts as one.
qsizetype codePointCount(QStringView text)
{
    qsizetype count = 0;
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (!(text.at(at).isLowSurrogate() && at > 0 && text.at(at - 1).isHighSurrogate())) {
            ++count;
        }
    }
    return count;
}

// The first alternative of which every phrase holds, else null.
template<typename Holds>
const QList<FoodPhrase> *firstAlternativeWhere(const IngredientKey &key, Holds holds)
{
    // The result points into key.alternatives, so it must not outlive the key. An alternative with
    // no phrases would hold trivially.
    const auto found = std::find_if(key.alternatives.cbegin(), key.alternatives.cend(), [&holds](const QList<FoodPhrase> &alternative) {
        return std::all_of(alternative.cbegin(), alternative.cend(), holds);
    });
    return found == key.alternatives.cend() ? nullptr : &*found;
}

} // namespace

bool phraseCovers(const FoodPhrase &pantry, const FoodPhrase &recipe)
{
    // Comes before the other rules so that a single CJK character still serves itself, which the
    // length checks below would refuse.
    if (pantry.key() == recipe.key()) {
        return true;
    }
    if (!pantry.isCjkText() && !recipe.isCjkText()) {
        return wordsCover(wordsOf(pantry), wordsOf(recipe));
    }
    if (pantry.isCjkText() != recipe.isCjkText()) {
        return false;
    }
    // Text that no table translates: contained text, but never from a single character.
    if (codePointCount(pantry.key()) >= 2 && recipe.key().contains(pantry.key())) {
        return true;
    }
    if (codePointCount(recipe.key()) < 2) {
        return false;
    }
    return pantry.key().contains(recipe.key());
}

qsizetype PantryMatcher::PhraseList::coverFor(const FoodPhrase &phrase) const
{
    if (phrase.isCjkText()) {
        // Containment can start anywhere in CJK text, so the word index cannot narrow the search
        // and the list is scanned in order.
        const auto found = std::find_if(phrases.cbegin(), phrases.cend(), [&phrase](const FoodPhrase &item) { return phraseCovers(item, phrase); });
        return found == phrases.cend() ? -1 : found - phrases.cbegin();
    }
    // Only phrases that share a word with it can serve it.
    QVarLengthArray<qsizetype, 16> tried;
    // Candidates are tried in the order of this phrase's words, then in list order within a word,
    // so the match returned need not have the lowest position of those that would serve.
    for (const QString &word : phrase.words()) {
        const auto candidates = byWord.constFind(word);
        if (candidates == byWord.cend()) {
            continue;
        }
        for (qsizetype candidate : *candidates) {
            // A candidate sharing two words turns up under both; this keeps it from being tested
            // twice.
            if (tried.contains(candidate)) {
                continue;
            }
            tried.append(candidate);
            if (phraseCovers(phrases.at(candidate), phrase)) {
                return candidate;
            }
        }
    }
    return -1;
}

PantryMatcher::PhraseList PantryMatcher::phraseListOf(const QList<FoodPhrase> &phrases)
{
    PhraseList list;
    for (const FoodPhrase &phrase : phrases) {
        if (list.phrases.contains(phrase)) {
            continue;
        }
        // byWord stores positions in phrases, so the list must not be reordered or have phrases
        // removed once it is indexed.
        const qsizetype position = list.phrases.size();
        list.phrases.append(phrase);
        QStringList seen;
        for (const QString &word : phrase.words()) {
            // A phrase that repeats a word is still listed once under it.
            if (!seen.contains(word)) {
                seen.append(word);
                list.byWord[word].append(position);
            }
        }
    }
    return list;
}

PantryMatcher::PantryMatcher(const QStringList &basics, const QStringList &pantryItems)
{
    QList<FoodPhrase> itemPhrases;
    for (const QString &name : pantryItems) {
        if (std::optional<FoodPhrase> phrase = pantryPhraseFor(name)) {
            // When two item names give the same key, the first name is the one pantryItemsFor
            // reports. The key must be read here, before the phrase is moved from below.
            if (!m_pantryNames.contains(phrase->key())) {
                m_pantryNames.insert(phrase->key(), name.trimmed());
            }
            itemPhrases.append(std::move(*phrase));
        }
    }
    QList<FoodPhrase> basicPhrases;
    for (const QString &name : basics) {
        if (std::optional<FoodPhrase> phrase = pantryPhraseFor(name)) {
            basicPhrases.append(std::move(*phrase));
        }
    }
    m_pantry = phraseListOf(itemPhrases);
    m_basics = phraseListOf(basicPhrases);
}

// Remembers negative answers too, so a phrase that recurs across recipes is searched for once.
// Phrases with the same key share one answer.
bool PantryMatcher::isBasic(const FoodPhrase &phrase)
{
    if (const auto cached = m_isBasic.constFind(phrase.key()); cached != m_isBasic.cend()) {
        return *cached;
    }
    const bool basic = !m_basics.isEmpty() && m_basics.coverFor(phrase) >= 0;
    m_isBasic.insert(phrase.key(), basic);
    return basic;
}

bool PantryMatcher::hasFood(const FoodPhrase &phrase)
{
    if (const auto cached = m_hasFood.constFind(phrase.key()); cached != m_hasFood.cend()) {
        return *cached;
    }
    // Basics are asked first, so a basic counts as on hand even with no pantry items.
    const bool onHand = isBasic(phrase) || (!m_pantry.isEmpty() && m_pantry.coverFor(phrase) >= 0);
    m_hasFood.insert(phrase.key(), onHand);
    return onHand;
}

const QList<FoodPhrase> *PantryMatcher::firstOnHand(const IngredientKey &key)
{
    return firstAlternativeWhere(key, [this](const FoodPhrase &phrase) { return hasFood(phrase); });
}

bool PantryMatcher::hasLine(const IngredientKey &key)
{
    return firstOnHand(key) != nullptr;
}

IngredientCover PantryMatcher::coverOf(const IngredientKey &key)
{
    if (key.alternatives.isEmpty()) {
        return IngredientCover::Ignored;
    }
    // A basic line stays basic even when it is optional.
    if (firstAlternativeWhere(key, [this](const FoodPhrase &phrase) { return isBasic(phrase); })) {
        return IngredientCover::Basic;
    }
    // Tested before hasLine, so an optional line whose food is on hand is Ignored rather than
    // Covered.
    if (key.isOptional) {
        return IngredientCover::Ignored;
    }
    return hasLine(key) ? IngredientCover::Covered : IngredientCover::Missing;
}

std::optional<QList<FoodPhrase>> PantryMatcher::closestAlternative(const IngredientKey &key)
{
    const QList<FoodPhrase> *closest = nullptr;
    qsizetype fewestMissing = 0;
    for (const QList<FoodPhrase> &alternative : key.alternatives) {
        const qsizetype missing = std::count_if(alternative.cbegin(), alternative.cend(), [this](const FoodPhrase &phrase) { return !hasFood(phrase); });
        if (missing == 0) {
            return alternative;
        }
        // The strict comparison keeps the earliest of equals: with 2, 1 and 1 phrases missing, the
        // second alternative is chosen.
        if (!closest || missing < fewestMissing) {
            closest = &alternative;
            fewestMissing = missing;
        }
    }
    if (!closest) {
        return std::nullopt;
    }
    return *closest;
}

// Empty both when the line is wholly on hand and when it has no alternatives, so the result alone
// does not tell the two apart.
QList<FoodPhrase> PantryMatcher::missingFoodsFor(const IngredientKey &key)
{
    QList<FoodPhrase> missing;
    if (const std::optional<QList<FoodPhrase>> closest = closestAlternative(key)) {
        std::copy_if(closest->cbegin(), closest->cend(), std::back_inserter(missing), [this](const FoodPhrase &phrase) { return !hasFood(phrase); });
    }
    return missing;
}

QStringList PantryMatcher::pantryItemsFor(const IngredientKey &key)
{
    QStringList items;
    const QList<FoodPhrase> *onHand = firstOnHand(key);
    if (!onHand) {
        return items;
    }
    for (const FoodPhrase &phrase : *onHand) {
        // A basic is left out even if a pantry item would serve it as well.
        if (isBasic(phrase)) {
            continue;
        }
        const qsizetype cover = m_pantry.coverFor(phrase);
        if (cover < 0) {
            continue;
        }
        const QString &pantryKey = m_pantry.phrases.at(cover).key();
        // Gives the name as the user's list has it, trimmed, rather than the phrase key, which is
        // the fallback.
        items.append(m_pantryNames.value(pantryKey, pantryKey));
    }
    return items;
}

} // namespace bw::pantry
