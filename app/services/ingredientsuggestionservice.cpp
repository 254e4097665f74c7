#include "app/services/ingredientsuggestionservice.h"

#include "app/data/foodsynonyms.h"
#include "app/data/supplementaryingredients.h"
#include "app/utils/diagnostics.h"
#include "app/utils/ecmaregexp.h"
#include "app/utils/ingredient/trimming.h"
#include "app/utils/json.h"
#include "app/utils/text/textutils.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoro/QCoroFuture>

#include <algorithm>
#include <array>
#include <exception>
#include <string_view>
#include <vector>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

constexpr QStringView component = u"IngredientSuggestionService";
constexpr QStringView foodListAsset = u"assets/data/common_ingredients.json";

QString trimmed(QStringView text)
{
    return detail::trimmed(text).toString();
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

const std::vector<EcmaRegExp> &trailingClauses()
{
    static const std::vector<EcmaRegExp> clauses = [] {
        std::vector<EcmaRegExp> compiled;
        compiled.reserve(trailingClausePatterns().size());
        for (QStringView pattern : trailingClausePatterns()) {
            compiled.emplace_back(pattern, EcmaFlag::IgnoreCase);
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

// Removing one clause can expose another ("..., whole, separable lean and fat" needs two passes), so the
// clauses are applied again until nothing changes, at most four times.
QString withoutTrailingClauses(QString text)
{
    constexpr int passes = 4;
    for (int pass = 0; pass < passes; ++pass) {
        // Every clause starts with a comma, so a text without one has nothing left to lose.
        if (!text.contains(u',')) {
            break;
        }
        const QString before = text;
        for (const EcmaRegExp &clause : trailingClauses()) {
            text = clause.replaceAll(text, QString());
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

std::optional<RawEntry> rawEntryOfString(const QString &text)
{
    const QString name = trimmed(text);
    if (name.isEmpty()) {
        return std::nullopt;
    }
    return RawEntry { name, trimmed(text.toLower()), QString() };
}

std::optional<RawEntry> rawEntryOfObject(const Json &object)
{
    constexpr std::array<std::string_view, 5> nameKeys = { "description", "name", "ingredient", "label", "title" };
    std::optional<QString> name;
    for (std::string_view key : nameKeys) {
        name = stringAt(object, key);
        if (name) {
            break;
        }
    }
    if (!name || trimmed(*name).isEmpty()) {
        return std::nullopt;
    }
    return RawEntry {
        trimmed(*name),
        trimmed(stringAt(object, "searchKeywords").value_or(QString()).toLower()),
        trimmed(stringAt(object, "foodCategory").value_or(QString())),
    };
}

std::optional<RawEntry> rawEntryOf(const Json &element)
{
    if (element.is_string()) {
        return rawEntryOfString(toQString(element));
    }
    if (element.is_object()) {
        return rawEntryOfObject(element);
    }
    return std::nullopt;
}

// The list of foods in the document: the document itself, or the first list under one of the keys that
// food lists are published with. Nothing for any other document.
const Json *foodListOf(const Json &document)
{
    if (document.is_array()) {
        return &document;
    }
    if (!document.is_object()) {
        return nullptr;
    }
    constexpr std::array<std::string_view, 5> listKeys = { "ingredients", "items", "data", "foods", "SRLegacyFoods" };
    for (std::string_view key : listKeys) {
        const auto member = document.find(key);
        if (member != document.end() && member->is_array()) {
            return &*member;
        }
    }
    return nullptr;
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

// Runs on the worker: a pure function of the asset's text.
FoodList readFoodList(const QString &text)
{
    const JsonParseResult parsed = parseJson(QStringView(text));
    if (!parsed.value) {
        return { {}, u"Invalid JSON at "_s + parsed.error };
    }
    QList<IngredientEntry> entries;
    if (const Json *list = foodListOf(*parsed.value)) {
        for (const Json &element : *list) {
            if (const auto raw = rawEntryOf(element)) {
                if (auto entry = entryOf(*raw)) {
                    entries.append(std::move(*entry));
                }
            }
        }
    }
    return { shortestPerKey(std::move(entries)), QString() };
}

// ----- Merging (on the event loop)

void sortByLowerCaseName(QList<IngredientEntry> &entries)
{
    std::vector<std::pair<QString, qsizetype>> order;
    order.reserve(std::size_t(entries.size()));
    for (qsizetype i = 0; i < entries.size(); ++i) {
        order.emplace_back(entries.at(i).name.toLower(), i);
    }
    // Code-unit order of the lower-cased names; equal names keep their order.
    std::ranges::stable_sort(order, {}, &std::pair<QString, qsizetype>::first);
    QList<IngredientEntry> sorted;
    sorted.reserve(entries.size());
    for (const auto &[lowerName, index] : order) {
        sorted.append(std::move(entries[index]));
    }
    entries = std::move(sorted);
}

// A built-in suggestion wins over every food-list entry with its key; among built-in ones the later wins
// and takes the place of the earlier.
QList<IngredientEntry> mergedEntries(const QList<IngredientEntry> &supplementary, QList<IngredientEntry> foodList)
{
    QHash<QString, qsizetype> placeOfKey;
    QList<IngredientEntry> merged;
    for (const IngredientEntry &entry : supplementary) {
        const auto place = placeOfKey.constFind(entry.baseKey);
        if (place == placeOfKey.cend()) {
            placeOfKey.insert(entry.baseKey, merged.size());
            merged.append(entry);
        } else {
            merged[*place] = entry;
        }
    }
    for (IngredientEntry &entry : foodList) {
        if (!placeOfKey.contains(entry.baseKey)) {
            merged.append(std::move(entry));
        }
    }
    sortByLowerCaseName(merged);
    return merged;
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
    QString text = parenthesised.replaceAll(description, QString());
    text = withoutTrailingClauses(std::move(text));
    text = broilersOrFryers.replaceAll(text, u" "_s);
    text = withHeadWordLast(text);
    text = trimmed(whitespace.replaceAll(text, u" "_s));
    return withCapitalFirst(text);
}

QString ingredientBaseKey(const QString &name)
{
    static const EcmaRegExp whitespace(uR"(\s+)");
    const QString lower = name.toLower();
    QStringList words = whitespace.split(lower);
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
    if (std::optional<QString> text = m_readAsset(foodListAsset)) {
        try {
            foodList = co_await QtConcurrent::run(readFoodList, std::move(*text));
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
        publish(mergedEntries(supplementary, std::move(foodList.entries)));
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
