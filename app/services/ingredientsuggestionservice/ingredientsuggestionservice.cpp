#include "app/services/ingredientsuggestionservice/ingredientsuggestionservice.h"

#include "app/data/foodsynonyms.h"
#include "app/data/supplementaryingredients.h"
#include "app/utils/diagnostics.h"
#include "app/utils/ecmaregexp.h"
#include "app/utils/ingredient/trimming.h"
#include "app/utils/jsonevents.h"
#include "app/utils/text/textutils.h"

#include <QElapsedTimer>
#include <QFuture>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QVarLengthArray>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTimer>

#include <algorithm>
#include <array>
#include <chrono>
#include <exception>
#include <string_view>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

constexpr QStringView component = u"IngredientSuggestionService";
constexpr QStringView foodListAsset = u"assets/data/common_ingredients.json";

// The text itself when there is nothing to trim: a food list has thousands of names, each a new string.
QString trimmed(const QString &text)
{
    const QStringView kept = detail::trimmed(text);
    return kept.size() == text.size() ? text : kept.toString();
}

// Whether every blank of the text is a lone space, so that collapsing runs of blanks or splitting at
// them (\s+) finds nothing but those spaces. isTrimmedSpace covers every character \s matches.
bool hasOnlyLoneSpaces(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (detail::isTrimmedSpace(text[i]) && (text[i] != u' ' || (i + 1 < text.size() && text[i + 1] == u' '))) {
            return false;
        }
    }
    return true;
}

// ----- Keys

// A crude singular that only has to give one word the same key in both its forms.
QString singular(const QString &word)
{
    if (word.endsWith(u"ies") && word.size() > 4) {
        return word.chopped(3) + u'y';
    }
    if (word.endsWith(u"es") && word.size() > 3) {
        return word.chopped(2);
    }
    if (word.endsWith(u's') && !word.endsWith(u"ss") && word.size() > 2) {
        return word.chopped(1);
    }
    return word;
}

// The first three words with the last one made singular; a name without words is its own key.
QString keyOfWords(QStringList words, const QString &lowerName)
{
    constexpr qsizetype keyWords = 3;
    if (words.isEmpty()) {
        return lowerName;
    }
    if (words.size() > keyWords) {
        words.resize(keyWords);
    }
    words.last() = singular(words.last());
    return words.join(u' ');
}

// Unlike the base key, counts every word however short and ignores commas, so that "Beans, green" and
// "Beans green" give one result.
QString resultKey(const QString &name)
{
    static const EcmaRegExp separators(uR"([\s,]+)");
    const QString lower = name.toLower();
    QStringList words = separators.split(lower);
    words.removeIf([](const QString &word) { return word.isEmpty(); });
    return keyOfWords(std::move(words), lower);
}

// ----- Cleaning food-list descriptions

// A trailing clause, and the text it starts with after its comma and blanks.
struct TrailingClause
{
    EcmaRegExp pattern;
    // Empty when the pattern does not start with a plain word; such a clause is always tried.
    QString lead;
    char16_t foldedFirst = 0;
};

// The plain text at the start of a clause pattern after its ",\s*": "cooked" of ",\s*cooked\b.*$",
// "with" of ",\s*with(out)?\s+added\b.*$".
QString leadOf(QStringView pattern)
{
    constexpr QStringView commaAndBlanks = uR"(,\s*)";
    constexpr QStringView syntax = uR"(\^$.|?*+()[]{})";
    constexpr QStringView quantifiers = u"?*{";
    if (!pattern.startsWith(commaAndBlanks)) {
        return {};
    }
    const QStringView rest = pattern.sliced(commaAndBlanks.size());
    qsizetype end = 0;
    while (end < rest.size() && !syntax.contains(rest[end])) {
        ++end;
    }
    // A quantifier makes the character before it optional.
    if (end > 0 && end < rest.size() && quantifiers.contains(rest[end])) {
        --end;
    }
    return rest.first(end).toString();
}

const std::vector<TrailingClause> &trailingClauses()
{
    static const std::vector<TrailingClause> clauses = [] {
        std::vector<TrailingClause> compiled;
        compiled.reserve(trailingClausePatterns().size());
        for (QStringView pattern : trailingClausePatterns()) {
            QString lead = leadOf(pattern);
            const char16_t first = lead.isEmpty() ? 0 : lead.front().toCaseFolded().unicode();
            compiled.push_back({ EcmaRegExp(pattern, EcmaFlag::IgnoreCase), std::move(lead), first });
        }
        return compiled;
    }();
    return clauses;
}

const QSet<QString> &headWords()
{
    static const QSet<QString> words = [] {
        QSet<QString> set;
        for (QStringView word : leadingHeadWords()) {
            set.insert(word.toString());
        }
        return set;
    }();
    return words;
}

// Where the comma parts of a text start, after their blanks (a superset of what \s skips).
class CommaParts
{
public:
    explicit CommaParts(QStringView text) : m_text(text)
    {
        for (qsizetype comma = text.indexOf(u','); comma >= 0; comma = text.indexOf(u',', comma + 1)) {
            qsizetype start = comma + 1;
            while (start < text.size() && detail::isTrimmedSpace(text[start])) {
                ++start;
            }
            m_starts.append(start);
            m_foldedFirsts.append(start < text.size() ? text[start].toCaseFolded().unicode() : char16_t(0));
        }
    }

    // Every clause starts at a comma, and its lead must follow the comma and its blanks in any case
    // that the pattern's case-insensitive matching accepts; Unicode case folding accepts all of them.
    // Testing the first character alone rules out nearly every clause.
    [[nodiscard]] bool mayStart(const TrailingClause &clause) const
    {
        if (clause.lead.isEmpty()) {
            return true;
        }
        for (qsizetype i = 0; i < m_starts.size(); ++i) {
            if (m_foldedFirsts[i] == clause.foldedFirst && m_text.sliced(m_starts[i]).startsWith(clause.lead, Qt::CaseInsensitive)) {
                return true;
            }
        }
        return false;
    }

private:
    QStringView m_text;
    QVarLengthArray<qsizetype, 8> m_starts;
    QVarLengthArray<char16_t, 8> m_foldedFirsts;
};

// Removing one clause can expose another ("..., whole, separable lean and fat" needs two passes), so the
// clauses are applied again until nothing changes, at most four times. A food list holds thousands of
// descriptions, and each pass would run every one of the clauses' expressions on each; only those whose
// lead starts a comma part of the text can match, so only those run.
QString withoutTrailingClauses(QString text)
{
    constexpr int passes = 4;
    for (int pass = 0; pass < passes; ++pass) {
        const QString before = text;
        CommaParts parts(text);
        for (const TrailingClause &clause : trailingClauses()) {
            if (!parts.mayStart(clause)) {
                continue;
            }
            QString shorter = clause.pattern.replaceAll(text, QString());
            if (shorter != text) {
                text = std::move(shorter);
                parts = CommaParts(text);
            }
        }
        if (text == before) {
            break;
        }
    }
    return text;
}

// Food lists name the kind first ("Cheese, cheddar"); a shopper writes "Cheddar Cheese".
QString withHeadWordLast(const QString &text)
{
    QStringList parts;
    for (QStringView part : QStringView(text).split(u',')) {
        part = detail::trimmed(part);
        if (!part.isEmpty()) {
            parts.append(part.toString());
        }
    }
    if (parts.isEmpty()) {
        return text;
    }
    if (parts.size() == 1) {
        return parts.first();
    }
    if (headWords().contains(parts.first().toLower())) {
        return parts.at(1) + u' ' + parts.first();
    }
    return parts.join(u", ");
}

QString withCapitalFirst(const QString &text)
{
    return text.isEmpty() ? text : text.first(1).toUpper() + text.sliced(1);
}

// ----- Reading the food list (on the worker)

// One element of the food list as it was read.
struct RawEntry
{
    QString name;
    QString keywords;
    QString category;
};

// The food list holds whole menus of some restaurant chains; their dishes are no shopping items.
bool isRestaurantDish(const QString &rawName)
{
    const QString lower = rawName.toLower();
    return std::ranges::any_of(restaurantNames(), [&lower](QStringView restaurant) { return lower.contains(restaurant); });
}

// Shorter names are codes, longer ones sentences; a second comma means qualifiers that did not clean away.
bool isSuggestibleName(const QString &name)
{
    constexpr qsizetype shortest = 2;
    constexpr qsizetype longest = 60;
    return name.size() >= shortest && name.size() <= longest && name.count(u',') <= 1;
}

std::optional<IngredientEntry> entryOf(const RawEntry &raw)
{
    if (isRestaurantDish(raw.name)) {
        return std::nullopt;
    }
    QString name = cleanFoodDescription(raw.name);
    if (!isSuggestibleName(name)) {
        return std::nullopt;
    }
    QString keywords = raw.keywords.isEmpty() ? name.toLower() : raw.keywords;
    QString key = ingredientBaseKey(name);
    return IngredientEntry { std::move(name), std::move(keywords), raw.category, std::move(key) };
}

std::optional<RawEntry> rawEntryOfString(const QString &text)
{
    const QString name = trimmed(text);
    if (name.isEmpty()) {
        return std::nullopt;
    }
    return RawEntry { name, trimmed(text.toLower()), QString() };
}

// The members of a food-list object that the suggestions read. The first five are the names, in this
// order of preference.
constexpr std::array<std::string_view, 7> elementKeys = { "description", "name", "ingredient", "label", "title", "searchKeywords", "foodCategory" };
constexpr std::size_t nameKeyCount = 5;
constexpr std::size_t keywordsKey = 5;
constexpr std::size_t categoryKey = 6;
// The texts of an object's members by elementKeys; nothing where the member is missing or no text.
using ElementTexts = std::array<std::optional<QString>, elementKeys.size()>;

std::optional<RawEntry> rawEntryOfObject(const ElementTexts &texts)
{
    const auto name = std::ranges::find_if(texts.begin(), texts.begin() + nameKeyCount, [](const std::optional<QString> &text) { return text.has_value(); });
    if (name == texts.begin() + nameKeyCount || trimmed(**name).isEmpty()) {
        return std::nullopt;
    }
    return RawEntry {
        trimmed(**name),
        trimmed(texts[keywordsKey].value_or(QString()).toLower()),
        trimmed(texts[categoryKey].value_or(QString())),
    };
}

// The entries of one list of the food list, in its order. Cleaning the descriptions is most of the work
// of a load, so the reader hands the elements on in batches, which the thread pool cleans while the
// reader reads on.
class CleanedList
{
public:
    void add(RawEntry raw)
    {
        constexpr qsizetype batchSize = 256;
        m_batch.append(std::move(raw));
        if (m_batch.size() == batchSize) {
            flush();
        }
    }

    // Waits for the batches; one that has not started yet runs on the calling thread.
    [[nodiscard]] QList<IngredientEntry> take()
    {
        flush();
        QList<IngredientEntry> entries;
        for (QFuture<QList<IngredientEntry>> &batch : m_cleaned) {
            entries.append(batch.takeResult());
        }
        return entries;
    }

private:
    static QList<IngredientEntry> cleaned(const QList<RawEntry> &batch)
    {
        QList<IngredientEntry> entries;
        for (const RawEntry &raw : batch) {
            if (std::optional<IngredientEntry> entry = entryOf(raw)) {
                entries.append(std::move(*entry));
            }
        }
        return entries;
    }

    void flush()
    {
        if (!m_batch.isEmpty()) {
            m_cleaned.append(QtConcurrent::run(&CleanedList::cleaned, std::exchange(m_batch, {})));
        }
    }

    QList<RawEntry> m_batch;
    QList<QFuture<QList<IngredientEntry>>> m_cleaned;
};

// The keys under which food lists are published in an object, in this order of preference.
constexpr std::array<std::string_view, 5> listKeys = { "ingredients", "items", "data", "foods", "SRLegacyFoods" };

template<std::size_t N>
int indexOfKey(const std::array<std::string_view, N> &keys, std::string_view key)
{
    const auto found = std::ranges::find(keys, key);
    return found == keys.end() ? -1 : int(found - keys.begin());
}

// Reads the food list as the parser streams through the document, keeping only the texts that the
// entries are made of: the nutrients and other numbers of a food list of megabytes are never stored.
// It reads what reading the whole document first would: the document itself when it is a list, else
// the list under the first of listKeys whose value is one; each element a text or an object, and of an
// object the texts of elementKeys. Of repeated keys the last one counts, as in an object read whole.
class FoodListReader final : public JsonEvents
{
public:
    bool scalar() override
    {
        return value(nullptr);
    }
    bool text(std::string_view utf8) override
    {
        return value(&utf8);
    }
    bool beginObject() override
    {
        return open(Container::Object);
    }
    bool beginList() override
    {
        return open(Container::List);
    }
    bool end() override
    {
        return close();
    }
    bool key(std::string_view key) override
    {
        if (m_elementDepth != 0) {
            if (m_depth == m_elementDepth) {
                m_elementKey = indexOfKey(elementKeys, key);
            }
        } else if (m_documentIsObject && m_depth == 1) {
            m_listKey = indexOfKey(listKeys, key);
        }
        return true;
    }

    // The entries of the list that was read, before de-duplication; none for a document of another shape.
    [[nodiscard]] QList<IngredientEntry> takeEntries()
    {
        if (!m_documentIsObject) {
            return m_documentList.take();
        }
        const auto list = std::ranges::find_if(m_keyedLists, [](const std::optional<CleanedList> &entries) { return entries.has_value(); });
        return list == m_keyedLists.end() ? QList<IngredientEntry>() : (*list)->take();
    }

private:
    enum class Container { None, Object, List };

    // A value begins: a text (with its characters), another scalar, or a container.
    bool value(const std::string_view *text, Container container = Container::None)
    {
        if (m_depth == 0) {
            if (container == Container::List) {
                startList(m_documentList);
            }
            m_documentIsObject = container == Container::Object;
        } else if (m_elementDepth != 0) {
            if (m_depth == m_elementDepth && m_elementKey >= 0) {
                m_elementTexts[std::size_t(m_elementKey)] = text ? std::optional(QString::fromUtf8(text->data(), qsizetype(text->size()))) : std::nullopt;
            }
        } else if (m_listDepth != 0) {
            if (m_depth == m_listDepth) {
                if (text) {
                    add(rawEntryOfString(QString::fromUtf8(text->data(), qsizetype(text->size()))));
                } else if (container == Container::Object) {
                    m_elementDepth = m_depth + 1;
                    m_elementKey = -1;
                    m_elementTexts = {};
                }
            }
        } else if (m_documentIsObject && m_depth == 1 && m_listKey >= 0) {
            std::optional<CleanedList> &keyed = m_keyedLists[std::size_t(m_listKey)];
            keyed.reset();
            if (container == Container::List) {
                startList(keyed.emplace());
            }
        }
        return true;
    }

    // readJsonEvents refuses a document nested deeper than parseJson reads.
    bool open(Container container)
    {
        value(nullptr, container);
        ++m_depth;
        return true;
    }

    bool close()
    {
        if (m_depth == m_elementDepth) {
            add(rawEntryOfObject(m_elementTexts));
            m_elementDepth = 0;
        } else if (m_depth == m_listDepth) {
            m_listDepth = 0;
            m_list = nullptr;
        }
        --m_depth;
        return true;
    }

    void add(std::optional<RawEntry> raw)
    {
        if (raw) {
            m_list->add(std::move(*raw));
        }
    }

    // The list begins at the container that is opened next.
    void startList(CleanedList &entries)
    {
        m_list = &entries;
        m_listDepth = m_depth + 1;
    }

    // Open containers; each depth below counts the containers open inside it, 0 for none.
    int m_depth = 0;
    bool m_documentIsObject = false;
    // In an object document, the listKeys index of the member being read, -1 for another key.
    int m_listKey = -1;
    CleanedList m_documentList;
    std::array<std::optional<CleanedList>, listKeys.size()> m_keyedLists;
    // The list being read and the depth of its elements.
    CleanedList *m_list = nullptr;
    int m_listDepth = 0;
    // The object element being read.
    int m_elementDepth = 0;
    int m_elementKey = -1;
    ElementTexts m_elementTexts;
};

// Of the entries with one key the shortest name stays (the earlier one on a tie), at the place where the
// key first appeared.
QList<IngredientEntry> shortestPerKey(QList<IngredientEntry> entries)
{
    QHash<QString, qsizetype> placeOfKey;
    QList<IngredientEntry> kept;
    for (IngredientEntry &entry : entries) {
        const auto place = placeOfKey.constFind(entry.baseKey);
        if (place == placeOfKey.cend()) {
            placeOfKey.insert(entry.baseKey, kept.size());
            kept.append(std::move(entry));
        } else if (entry.name.size() < kept.at(*place).name.size()) {
            kept[*place] = std::move(entry);
        }
    }
    return kept;
}

// The entries of the food list, or why there are none.
struct FoodList
{
    QList<IngredientEntry> entries;
    QString failure;
};

// Runs on the worker: a pure function of the asset's bytes.
FoodList readFoodList(const QByteArray &bytes)
{
    FoodListReader reader;
    if (const std::optional<QString> failure = readJsonEvents(bytes, reader)) {
        return { {}, u"Invalid JSON at "_s + *failure };
    }
    return { shortestPerKey(reader.takeEntries()), QString() };
}

// ----- Merging (on the event loop)

// Runs of this many keys are sorted whole before they are merged; sorting one is a piece's step per key.
constexpr qsizetype sortedRunLength = 32;
// A piece of the merge ends once its steps are done and it has taken this long; far below the 16 ms of
// a frame, so that a frame is never late for it.
constexpr auto pieceDuration = std::chrono::milliseconds(4);
// Between two looks at the clock.
constexpr qsizetype stepsPerLook = 256;

// One piece of the merge; true once it is complete.
bool advanceForAPiece(IngredientListMerge &merge)
{
    QElapsedTimer piece;
    piece.start();
    while (!merge.advance(stepsPerLook)) {
        if (std::chrono::nanoseconds(piece.nsecsElapsed()) >= pieceDuration) {
            return false;
        }
    }
    return true;
}

// ----- Searching

// In the order in which results are given; None is also the number of tiers.
enum class Tier { Exact, Prefix, Word, Contained, None };

// A search variant and its words, split once per search.
struct Variant
{
    QString text;
    QStringList words;
};

QList<Variant> variantsOf(const QString &term)
{
    static const EcmaRegExp whitespace(uR"(\s+)");
    QList<Variant> variants;
    for (const QString &text : foodSearchVariants(term)) {
        QStringList words = whitespace.split(text);
        words.removeIf([](const QString &word) { return word.isEmpty(); });
        variants.append({ text, std::move(words) });
    }
    return variants;
}

bool hasWordStartingWithVariant(const QString &text, const QList<Variant> &variants)
{
    static const EcmaRegExp separators(uR"([\s,/()]+)");
    // Most entries hold none of the variants anywhere; only the others are worth splitting into words.
    if (std::ranges::none_of(variants, [&text](const Variant &variant) { return text.contains(variant.text); })) {
        return false;
    }
    const QStringList words = separators.split(text);
    return std::ranges::any_of(variants,
        [&words](const Variant &variant) { return std::ranges::any_of(words, [&variant](const QString &word) { return word.startsWith(variant.text); }); });
}

bool containsEveryWord(const QString &text, const Variant &variant)
{
    return std::ranges::all_of(variant.words, [&text](const QString &word) { return text.contains(word); });
}

// The best way in which one of the variants matches the folded name or keywords.
Tier tierOf(const QString &name, const QString &keywords, const QList<Variant> &variants)
{
    if (std::ranges::any_of(variants, [&](const Variant &variant) { return variant.text == name || variant.text == keywords; })) {
        return Tier::Exact;
    }
    if (std::ranges::any_of(variants, [&](const Variant &variant) { return name.startsWith(variant.text) || keywords.startsWith(variant.text); })) {
        return Tier::Prefix;
    }
    if (hasWordStartingWithVariant(name, variants) || hasWordStartingWithVariant(keywords, variants)) {
        return Tier::Word;
    }
    if (std::ranges::any_of(variants, [&](const Variant &variant) { return containsEveryWord(name, variant) || containsEveryWord(keywords, variant); })) {
        return Tier::Contained;
    }
    return Tier::None;
}

// The results of each tier before the result keys are compared.
struct Tiers
{
    std::array<QList<IngredientResult>, std::size_t(Tier::None)> results;

    void add(Tier tier, const IngredientEntry &entry)
    {
        results[std::size_t(tier)].append({ entry.name, entry.foodCategory });
    }
    [[nodiscard]] qsizetype leadingCount() const
    {
        return results[std::size_t(Tier::Exact)].size() + results[std::size_t(Tier::Prefix)].size();
    }
};

QList<IngredientResult> distinctResults(const Tiers &tiers, qsizetype limit)
{
    QList<IngredientResult> output;
    QSet<QString> keys;
    for (const QList<IngredientResult> &tier : tiers.results) {
        for (const IngredientResult &result : tier) {
            if (output.size() >= limit) {
                return output;
            }
            QString key = resultKey(result.name);
            if (!keys.contains(key)) {
                keys.insert(std::move(key));
                output.append(result);
            }
        }
    }
    return output;
}

} // namespace

// ----- Public functions

QString cleanFoodDescription(const QString &description)
{
    static const EcmaRegExp parenthesised(uR"(\s*\([^)]*\))");
    static const EcmaRegExp broilersOrFryers(uR"(,\s*broilers or fryers,?\s*)", EcmaFlag::IgnoreCase);
    static const EcmaRegExp whitespace(uR"(\s+)");
    // A food list holds thousands of descriptions; the guards skip the expressions that cannot change one.
    QString text = description.contains(u'(') ? parenthesised.replaceAll(description, QString()) : description;
    text = withoutTrailingClauses(std::move(text));
    if (text.contains(u"broilers or fryers", Qt::CaseInsensitive)) {
        text = broilersOrFryers.replaceAll(text, u" "_s);
    }
    text = withHeadWordLast(text);
    text = trimmed(hasOnlyLoneSpaces(text) ? text : whitespace.replaceAll(text, u" "_s));
    return withCapitalFirst(text);
}

QString ingredientBaseKey(const QString &name)
{
    static const EcmaRegExp whitespace(uR"(\s+)");
    const QString lower = name.toLower();
    // Between lone spaces the words are the same; the expression is for other blanks.
    QStringList words = hasOnlyLoneSpaces(lower) ? lower.split(u' ') : whitespace.split(lower);
    words.removeIf([](const QString &word) { return word.size() < 2; });
    return keyOfWords(std::move(words), lower);
}

QString ingredientSearchTerm(const QString &query)
{
    // The amount is the longest of its forms, tried in this order. The unit alternatives come longest
    // first and must end where a word ends, so "200 grams rice" loses "grams" (not just "g") and
    // "2 lemons" keeps its "l". "dash" and "box" are units in the singular as well as the plural.
    static const EcmaRegExp leadingAmount(uR"(^(?:\d+\s+\d+/\d+|\d+\.\d+|\d+/\d+|\d+\s*[½¼¾⅓⅔⅛⅜⅝⅞]?|[½¼¾⅓⅔⅛⅜⅝⅞])\s*)"
                                          uR"((?:(?:tablespoons?|containers?|teaspoons?|handfuls?|packages?|gallons?|pinch(?:es)?|bunch(?:es)?|)"
                                          uR"(bottles?|ounces?|pounds?|liters?|quarts?|cloves?|sticks?|slices?|pieces?|stalks?|sprigs?|dash(?:es)?|)"
                                          uR"(grams?|pints?|heads?|drops?|box(?:es)?|cups?|tbsp|cans?|pkgs?|bags?|jars?|tsp|lbs?|gal|oz|kg|ml|qt|pt|g|l)\b)?)"
                                          uR"(\s*(?:of\s+)?)",
        EcmaFlag::IgnoreCase);
    const QString folded = foldAccents(trimmed(query));
    const QString stripped = trimmed(leadingAmount.replace(folded, QString()));
    return stripped.isEmpty() ? folded : stripped;
}

QList<IngredientEntry> supplementaryIngredientEntries()
{
    QList<IngredientEntry> entries;
    entries.reserve(qsizetype(supplementaryIngredients().size()));
    for (const SupplementaryIngredient &record : supplementaryIngredients()) {
        const QString name = record.name.toString();
        const QString keywords = record.keywords.isNull() ? name.toLower() : record.keywords.toString().toLower();
        entries.append({ name, keywords, record.foodCategory.toString(), ingredientBaseKey(name) });
    }
    return entries;
}

QList<IngredientResult> searchIngredientEntries(const QList<IngredientEntry> &entries, const QString &query, qsizetype limit)
{
    if (limit <= 0 || trimmed(query).isEmpty()) {
        return {};
    }
    const QList<Variant> variants = variantsOf(ingredientSearchTerm(query));
    Tiers tiers;
    for (const IngredientEntry &entry : entries) {
        const Tier tier = tierOf(foldAccents(entry.name), foldAccents(entry.searchKeywords), variants);
        if (tier != Tier::None) {
            tiers.add(tier, entry);
        }
        // Short queries match many entries early; the better tiers are then full enough.
        if (tiers.leadingCount() >= 2 * limit) {
            break;
        }
    }
    return distinctResults(tiers, limit);
}

// ----- Merging

IngredientListMerge::IngredientListMerge(QList<IngredientEntry> supplementary, QList<IngredientEntry> foodList)
    : m_supplementary(std::move(supplementary)), m_foodList(std::move(foodList))
{
}

bool IngredientListMerge::advance(qsizetype steps)
{
    for (; steps > 0 && m_phase != Phase::Done; --steps) {
        switch (m_phase) {
        case Phase::BuiltIn:
            if (m_next == m_supplementary.size()) {
                m_phase = Phase::FoodList;
                m_next = 0;
                break;
            }
            if (const auto place = m_placeOfKey.constFind(m_supplementary.at(m_next).baseKey); place != m_placeOfKey.cend()) {
                m_merged[*place] = std::move(m_supplementary[m_next]);
            } else {
                m_placeOfKey.insert(m_supplementary.at(m_next).baseKey, m_merged.size());
                m_merged.append(std::move(m_supplementary[m_next]));
            }
            ++m_next;
            break;
        case Phase::FoodList:
            if (m_next == m_foodList.size()) {
                m_phase = Phase::Keys;
                m_next = 0;
                m_keys.reserve(std::size_t(m_merged.size()));
                break;
            }
            if (!m_placeOfKey.contains(m_foodList.at(m_next).baseKey)) {
                m_merged.append(std::move(m_foodList[m_next]));
            }
            ++m_next;
            break;
        case Phase::Keys:
            if (m_next == m_merged.size()) {
                m_phase = Phase::Runs;
                m_next = 0;
                break;
            }
            m_keys.emplace_back(m_merged.at(m_next).name.toLower(), m_next);
            ++m_next;
            break;
        case Phase::Runs: {
            const auto size = qsizetype(m_keys.size());
            if (m_next >= size) {
                m_width = sortedRunLength;
                startMergePass();
                break;
            }
            const qsizetype runEnd = std::min(m_next + sortedRunLength, size);
            std::stable_sort(m_keys.begin() + m_next, m_keys.begin() + runEnd, [](const SortKey &a, const SortKey &b) { return a.first < b.first; });
            steps -= runEnd - m_next - 1;
            m_next = runEnd;
            break;
        }
        case Phase::Merging:
            mergeStep();
            break;
        case Phase::Arranging:
            if (m_next == qsizetype(m_keys.size())) {
                m_phase = Phase::Done;
                break;
            }
            m_sorted.append(std::move(m_merged[m_keys[std::size_t(m_next)].second]));
            ++m_next;
            break;
        case Phase::Done:
            break;
        }
    }
    return m_phase == Phase::Done;
}

QList<IngredientEntry> IngredientListMerge::take()
{
    return std::move(m_sorted);
}

// A pass merges each pair of runs of m_width keys into one; once a run holds every key, they are sorted.
void IngredientListMerge::startMergePass()
{
    if (m_width >= qsizetype(m_keys.size())) {
        m_phase = Phase::Arranging;
        m_next = 0;
        m_sorted.reserve(m_merged.size());
        return;
    }
    m_phase = Phase::Merging;
    m_merging.clear();
    m_merging.reserve(m_keys.size());
    m_left = 0;
    m_right = std::min(m_width, qsizetype(m_keys.size()));
}

// Moves the next key of the pair of runs being merged; the left run's on a tie, so that equal names keep
// their order.
void IngredientListMerge::mergeStep()
{
    const auto size = qsizetype(m_keys.size());
    const qsizetype pairStart = qsizetype(m_merging.size()) / (2 * m_width) * (2 * m_width);
    const qsizetype middle = std::min(pairStart + m_width, size);
    const qsizetype pairEnd = std::min(pairStart + 2 * m_width, size);
    const bool fromLeft = m_left < middle && (m_right == pairEnd || !(m_keys[std::size_t(m_right)].first < m_keys[std::size_t(m_left)].first));
    m_merging.push_back(std::move(m_keys[std::size_t(fromLeft ? m_left++ : m_right++)]));
    if (qsizetype(m_merging.size()) == pairEnd) {
        m_left = pairEnd;
        m_right = std::min(pairEnd + m_width, size);
    }
    if (qsizetype(m_merging.size()) == size) {
        std::swap(m_keys, m_merging);
        m_width *= 2;
        startMergePass();
    }
}

// ----- The service

IngredientSuggestionService::IngredientSuggestionService(AssetReader readAsset, QObject *parent) : QObject(parent), m_readAsset(std::move(readAsset))
{
}

void IngredientSuggestionService::preload()
{
    if (m_loaded || m_loading) {
        return;
    }
    load();
}

QCoro::Task<> IngredientSuggestionService::load()
{
    if (m_loaded || m_loading) {
        co_return;
    }
    setLoading(true);
    QPointer<IngredientSuggestionService> guard(this);
    FoodList foodList;
    if (std::optional<QByteArray> bytes = m_readAsset(foodListAsset)) {
        try {
            foodList = co_await QtConcurrent::run(readFoodList, std::move(*bytes));
        } catch (const std::exception &error) {
            foodList.failure = QString::fromLocal8Bit(error.what());
        }
        if (!guard) {
            co_return;
        }
    } else {
        foodList.failure = u"Cannot read "_s + foodListAsset;
    }
    QList<IngredientEntry> supplementary = supplementaryIngredientEntries();
    if (foodList.failure.isEmpty()) {
        const qsizetype foodListCount = foodList.entries.size();
        const qsizetype supplementaryCount = supplementary.size();
        IngredientListMerge merge(std::move(supplementary), std::move(foodList.entries));
        // The event loop turns after the built-in entries, which took a piece's time, and after every
        // piece of the merge.
        do {
            co_await QCoro::sleepFor(std::chrono::milliseconds(0));
            if (!guard) {
                co_return;
            }
        } while (!advanceForAPiece(merge));
        publish(merge.take());
        diag(component, u"Loaded %1 ingredients (%2 USDA + %3 supplementary)"_s.arg(m_entries.size()).arg(foodListCount).arg(supplementaryCount));
    } else {
        diag(component, u"Failed to load ingredients: "_s + foodList.failure);
        publish(std::move(supplementary));
    }
    setLoading(false);
}

QList<IngredientResult> IngredientSuggestionService::search(const QString &query, qsizetype limit) const
{
    if (!m_loaded) {
        return {};
    }
    return searchIngredientEntries(m_entries, query, limit);
}

bool IngredientSuggestionService::isLoaded() const
{
    return m_loaded;
}

bool IngredientSuggestionService::isLoading() const
{
    return m_loading;
}

const QList<IngredientEntry> &IngredientSuggestionService::entries() const
{
    return m_entries;
}

qsizetype IngredientSuggestionService::entryCount() const
{
    return m_entries.size();
}

void IngredientSuggestionService::setLoading(bool loading)
{
    if (m_loading != loading) {
        m_loading = loading;
        Q_EMIT loadingChanged();
    }
}

void IngredientSuggestionService::publish(QList<IngredientEntry> entries)
{
    m_entries = std::move(entries);
    m_loaded = true;
    Q_EMIT loadedChanged();
}

} // namespace bw

#include "moc_ingredientsuggestionservice.cpp"
