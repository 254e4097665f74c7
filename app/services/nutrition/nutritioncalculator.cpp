/*
 * Turns a recipe's rows into one result per row plus the sums. Control runs from calculate, which
 * settles linked and corrected rows itself, to resolveRow, which puts the name into English, and
 * on to resolveFood, which searches for a food under that name. A search goes from the full
 * cleaned name to shorter pieces of it, and the food's values are then scaled by the grams that
 * gramsOf reads from the row. A food without grams stays in its result but outside the sums. The
 * food list is passed down by reference, so calculate holds the shared pointer for as long as the
 * run lasts.
 */
#include "app/services/nutrition/nutritioncalculator.h"

#include "app/data/foodwords.h"
#include "app/data/generated/foodtables.h"
#include "app/data/ingredienttranslations.h"
#include "app/data/nutritiondatabase.h"
#include "app/services/nutrition/foodlistsource.h"
#include "app/services/nutrition/foreignwords.h"
#include "app/utils/diagnostics.h"
#include "app/utils/ecmaregexp.h"
#include "app/utils/numbertext.h"

#include <QDateTime>
#include <QHash>
#include <QStringList>

#include <algorithm>
#include <array>
#include <exception>
#include <initializer_list>
#include <stdexcept>

namespace bw::nutrition {

namespace {

using namespace Qt::StringLiterals;

QString quoted(const QString &text)
{
    return u'"' + text + u'"';
}

// A case-sensitive substring test, so callers lower the text first. A part also hits inside a
// longer word: "oat" is found in "goat".
bool containsAny(const QString &text, std::initializer_list<QStringView> parts)
{
    return std::any_of(parts.begin(), parts.end(), [&text](QStringView part) { return text.contains(part); });
}

bool isAny(const QString &text, std::initializer_list<QStringView> values)
{
    return std::any_of(values.begin(), values.end(), [&text](QStringView value) { return text == value; });
}

// The row's unit as the grams read it: a count or measure word of another language in English.
QString unitOf(const Ingredient &row)
{
    const QString unit = row.unit().value_or(QString());
    // A unit that englishUnitOf does not know stays as the row spells it, and an absent unit is
    // read as an empty one.
    return englishUnitOf(unit).value_or(unit);
}

ZeroCalorieRow zeroCalorieRowOf(const Ingredient &row)
{
    return { row.amount(), unitOf(row), row.notes().value_or(QString()) };
}

// The row name in English: the language's ingredient dictionary, then the foods it lacks. The
// dictionaries write "oeufs" where recipes often write the ligature.
QString englishNameOf(const QString &name, const QString &language)
{
    const QString translated = translateIngredientToEnglish(name, language);
    // The dictionary signals "unknown" by handing the name back unchanged, so a changed name is a
    // hit. For English the answer is final either way, as the steps below serve only other
    // languages.
    if (translated != name || language == u"en") {
        return translated;
    }
    if (auto food = englishFoodNameOf(name, language)) {
        return *food;
    }
    // Both cases of each ligature are replaced because the replacement is case-sensitive: "œufs"
    // becomes "oeufs" and is looked up again. That second lookup is compared with the respelled
    // name, since comparing it with the original would take the respelling itself for a
    // translation.
    QString spelled = name;
    spelled.replace(u"œ"_s, u"oe"_s).replace(u"Œ"_s, u"Oe"_s).replace(u"æ"_s, u"ae"_s).replace(u"Æ"_s, u"Ae"_s);
    if (spelled != name) {
        if (const QString again = translateIngredientToEnglish(spelled, language); again != spelled) {
            return again;
        }
    }
    // Handing back the name untouched is what resolveRow reads as "this language does not know
    // it", so a respelled but untranslated name must not be returned here.
    return name;
}

std::optional<GramsReading> gramsOf(const Ingredient &row, const QString &englishName)
{
    auto reading = parseAmountToGrams(row.amount().value_or(QString()), englishName, row.notes().value_or(QString()), unitOf(row));
    // Written as a negated "greater than" so that a NaN is turned away along with zero and
    // negative weights. Callers can therefore rely on a reading that has positive grams.
    if (!reading || !(reading->grams > 0)) {
        return std::nullopt;
    }
    return reading;
}

// An amount of blanks only counts as no amount.
bool hasAmountText(const Ingredient &row)
{
    return row.amount() && !row.amount()->trimmed().isEmpty();
}

IngredientNutritionResult zeroCalorieResult(const Ingredient &row, ZeroCalorieReason reason)
{
    diagLine(u"Negligible calorie: "_s + quoted(row.name()) + u" -> "_s + nameOf(reason));
    // The row is counted as matched with zero values and 0 grams, so it raises the count of
    // matched rows without changing the sums.
    NutritionData zero;
    for (const auto nutrient : { NutritionData::Calories,
             NutritionData::Protein,
             NutritionData::Carbohydrates,
             NutritionData::Fat,
             NutritionData::Fiber,
             NutritionData::Sugar,
             NutritionData::Sodium }) {
        zero.setValue(nutrient, 0.0);
    }
    // Designated initializers have to follow the declaration order of the struct's members, so
    // moving a member in the header means moving it in lists like this one too.
    return { .ingredient = row,
        .isMatched = true,
        .nutrition = zero,
        .grams = 0.0,
        .status = MatchStatus::Matched,
        .description = descriptionOf(reason),
        .zeroCalorieReason = reason,
        .source = NutritionSource::ZeroCalorie };
}

// A food of the food list, or the user's choice, at the row's grams.
IngredientNutritionResult foodResult(const Ingredient &row, const QString &englishName, const UsdaFoodResult &food, NutritionSource source)
{
    // The English name serves only to weigh the row; the nutrients come from the food passed in.
    // isMatched stays false until grams are known.
    IngredientNutritionResult result { .ingredient = row, .usdaFood = food, .source = source, .matchScore = food.matchScore };
    const auto reading = gramsOf(row, englishName);
    if (!reading) {
        // The food is kept in the result so that it can be shown, but without nutrition and
        // uncounted.
        result.status = MatchStatus::Uncertain;
        result.notWeighed = true;
        return result;
    }
    result.isMatched = true;
    result.nutrition = calculateNutrition(food.nutrients, reading->grams);
    result.grams = reading->grams;
    result.gramsReading = reading;
    // A low-confidence food is still counted in the totals; only its status changes.
    result.status = food.isLowConfidence ? MatchStatus::Uncertain : MatchStatus::Matched;
    return result;
}

// The built-in table's answer for the row, or nothing when it knows no such food.
std::optional<IngredientNutritionResult> builtInResult(const Ingredient &row, const QString &englishName)
{
    // Reads a fat level at the very start of the notes. The lookahead demands that the word ends
    // there, so "skim, cold" gives "skim" while "skimmed" gives nothing.
    static const EcmaRegExp fatLevel(u"^(2%|1%|nonfat|non-fat|fat-free|fat free|low-fat|lowfat|low fat|reduced-fat|skim|part-skim)(?![\\w%])");
    const QString notes = row.notes().value_or(QString());
    std::optional<food::NutritionMatch> match;
    if (const auto level = fatLevel.match(notes.trimmed().toLower()); level.hasMatch()) {
        // The level is put before the name: the row "yogurt" with the note "nonfat, plain" asks
        // for "nonfat yogurt" first. If the table has no such entry, the plain name is tried
        // below.
        match = food::NutritionDatabase::findMatch(level.captured(1) + u' ' + englishName);
    }
    if (!match) {
        match = food::NutritionDatabase::findMatch(englishName);
    }
    if (!match) {
        return std::nullopt;
    }
    // The name and the notes are both broken into tokens here, so a word about the food's state is
    // seen in either place.
    const food::BasicNutrients values = food::NutritionDatabase::forState(match->key, match->values, food::foodTokens(QString(englishName + u' ' + notes)));
    IngredientNutritionResult result { .ingredient = row, .description = match->key, .source = NutritionSource::BuiltInTable };
    const auto reading = gramsOf(row, englishName);
    if (!reading) {
        result.status = MatchStatus::Uncertain;
        result.notWeighed = true;
        return result;
    }
    const double grams = reading->grams;
    // Table values are taken as per 100 g: at 250 g the factor is 2.5, and 50 calories in the
    // table become 125 for the row.
    const double factor = grams / 100;
    NutritionData nutrition;
    nutrition.setValue(NutritionData::Calories, values.calories * factor);
    nutrition.setValue(NutritionData::Protein, values.protein * factor);
    nutrition.setValue(NutritionData::Carbohydrates, values.carbohydrates * factor);
    nutrition.setValue(NutritionData::Fat, values.fat * factor);
    nutrition.setValue(NutritionData::Fiber, values.fiber * factor);
    nutrition.setValue(NutritionData::Sugar, values.sugar * factor);
    nutrition.setValue(NutritionData::Sodium, values.sodium * factor);
    // A weight can be found even for a row without an amount. Such a row still counts toward the
    // totals, but is marked uncertain because its weight is an assumption.
    const bool defaulted = !hasAmountText(row);
    result.isMatched = true;
    result.nutrition = nutrition;
    result.grams = grams;
    result.gramsReading = reading;
    result.status = defaulted ? MatchStatus::Uncertain : MatchStatus::Matched;
    diagLine(u"Local match for "_s + quoted(row.name()) + u" -> "_s + quoted(match->key) + u": "_s + numbertext::toFixed(grams, 0) + u"g -> "_s
        + numbertext::toFixed(values.calories * factor, 0) + u" cal"_s + (defaulted ? u" (default amount)"_s : QString()));
    return result;
}

// The cleaned query made into what the food list describes best: "flour" is "flour wheat all-purpose".
QString refinedQuery(const QString &query)
{
    // Applies only when the whole query equals a key, so "milk" is rewritten here and "skim milk"
    // goes on to the rules below. Keys must be lower case and trimmed, as the lookup text is.
    static const QHash<QString, QString> rewrites {
        { u"milk"_s, u"milk whole cow"_s },
        { u"pepper"_s, u"pepper black ground spice"_s },
        { u"cream"_s, u"cream heavy whipping"_s },
        { u"cheese"_s, u"cheese cheddar"_s },
        { u"flour"_s, u"flour wheat all-purpose"_s },
        { u"oil"_s, u"oil vegetable"_s },
        { u"sugar"_s, u"sugar granulated white"_s },
        { u"broth"_s, u"broth chicken ready-to-serve"_s },
        { u"stock"_s, u"stock chicken ready-to-serve"_s },
        { u"wine"_s, u"wine table red"_s },
        { u"beer"_s, u"beer regular"_s },
        { u"vinegar"_s, u"vinegar distilled"_s },
        { u"mustard"_s, u"mustard prepared yellow"_s },
        { u"yogurt"_s, u"yogurt whole milk plain"_s },
        { u"noodle"_s, u"noodle egg cooked"_s },
        { u"bread"_s, u"bread white commercial"_s },
        { u"tortilla"_s, u"tortilla flour"_s },
        { u"tostada"_s, u"tortilla corn crispy fried"_s },
        { u"tostadas"_s, u"tortilla corn crispy fried"_s },
        { u"chocolate"_s, u"chocolate dark"_s },
        { u"cocoa"_s, u"cocoa powder unsweetened"_s },
        { u"coconut"_s, u"coconut meat raw"_s },
        { u"oat"_s, u"oats rolled regular"_s },
        { u"honey"_s, u"honey"_s },
        { u"salt"_s, u"salt table"_s },
        { u"yeast"_s, u"yeast bakers dry"_s },
        { u"rice"_s, u"rice white long-grain cooked"_s },
        { u"pasta"_s, u"pasta cooked enriched"_s },
    };
    // The stated size must equal the number of names. A spare slot would hold an empty view, which
    // every text contains, and each query without "cheese" that reached the test below would be
    // taken for a cheese.
    static constexpr std::array<QStringView, 28> cheeses { u"cheddar",
        u"mozzarella",
        u"gruyere",
        u"gruyère",
        u"gouda",
        u"colby",
        u"provolone",
        u"swiss",
        u"emmental",
        u"brie",
        u"camembert",
        u"feta",
        u"ricotta",
        u"mascarpone",
        u"gorgonzola",
        u"roquefort",
        u"stilton",
        u"manchego",
        u"havarti",
        u"fontina",
        u"asiago",
        u"pecorino",
        u"cotija",
        u"halloumi",
        u"paneer",
        u"parmigiano",
        u"monterey jack",
        u"pepper jack" };

    // From here the first rule that fits decides, so the order matters: exact rewrites come before
    // the substring rules.
    const QString t = query.toLower().trimmed();
    if (const auto rewrite = rewrites.constFind(t); rewrite != rewrites.constEnd()) {
        return *rewrite;
    }
    // "chicken broth" becomes "chicken broth ready-to-serve"; a query that already says "ready" is
    // not extended again.
    if ((t.contains(u"broth") || t.contains(u"stock")) && !t.contains(u"ready")) {
        return t + u" ready-to-serve"_s;
    }
    // "skim milk" becomes "skim milk cow". Plant milks and milks that already name an animal are
    // left out, since the added word would contradict or repeat theirs.
    if (t.contains(u"milk") && !containsAny(t, { u"coconut", u"almond", u"oat", u"soy", u"sheep", u"goat", u"cow" })) {
        return t + u" cow"_s;
    }
    if (isAny(t, { u"pepper", u"ground pepper", u"cracked pepper" })) {
        return u"pepper black ground spice"_s;
    }
    if (isAny(t, { u"chicken", u"shredded chicken", u"cooked chicken" })) {
        return t + u" breast meat cooked"_s;
    }
    if (isAny(t, { u"heavy cream", u"whipping cream" })) {
        return u"cream fluid heavy whipping"_s;
    }
    if (t == u"sour cream") {
        return u"sour cream cultured"_s;
    }
    if (t == u"cream cheese") {
        return u"cream cheese regular"_s;
    }
    // "mozzarella" becomes "cheese mozzarella". Queries that already hold "cheese" are skipped so
    // the word is not doubled.
    if (!t.contains(u"cheese") && std::any_of(cheeses.begin(), cheeses.end(), [&t](QStringView cheese) { return t.contains(cheese); })) {
        return u"cheese "_s + t;
    }
    // Returns the query itself rather than its lower-cased copy, so that resolveFood can tell by
    // comparison that nothing was refined and a second search would be pointless.
    return query;
}

// Whether a food the food list gave for the cleaned query is likely another food.
bool isLikelyBadMatch(const QString &query, const UsdaFoodResult &food)
{
    const QString q = query.toLower();
    const QString d = food.description.toLower();
    const QStringList queryTokens = food::foodTokens(q);
    const QStringList descriptionTokens = food::foodTokens(d);
    // Only the text before the first comma. Without a comma, indexOf gives -1 and left(-1) returns
    // the whole description.
    const QStringList firstPart = food::foodTokens(d.left(d.indexOf(u',')));

    // The query's head word, if it is one that changes what the food is, has to appear in the
    // description. A negative index means no head was found and the test is skipped.
    if (const qsizetype head = food::foodHeadIndex(queryTokens); head >= 0) {
        const QString &word = queryTokens[head];
        if (food::NutritionDatabase::isFoodChangingWord(word) && !descriptionTokens.contains(word)) {
            return true;
        }
    }
    // The same test the other way round: a food-changing word the query lacks rejects the match,
    // but only in the description's first part, so words after the comma do not count against it.
    if (std::any_of(firstPart.begin(), firstPart.end(), [&queryTokens](const QString &token) {
            return food::NutritionDatabase::isFoodChangingWord(token) && !queryTokens.contains(token);
        })) {
        return true;
    }
    // A search for "chicken broth" that yields "Chicken, breast" is rejected, while "Soup, chicken
    // broth" passes.
    if ((q.contains(u"broth") || q.contains(u"stock")) && !containsAny(d, { u"broth", u"stock", u"soup" })) {
        return true;
    }
    // Plain milk must not end up as another animal's milk, but "goat milk" is exempt because the
    // query asks for it.
    if (q.contains(u"milk") && !containsAny(q, { u"sheep", u"goat", u"coconut", u"almond", u"oat", u"soy" })
        && containsAny(d, { u"sheep", u"goat", u"buffalo", u"donkey", u"camel" })) {
        return true;
    }
    if (isAny(q, { u"pepper", u"black pepper", u"ground pepper" }) && containsAny(d, { u"peppermint", u"bell" })) {
        return true;
    }
    if (q.contains(u"chicken") && !containsAny(q, { u"broth", u"soup", u"stock", u"spread" })
        && containsAny(d, { u"spread", u"soup", u"nugget", u"patties" })) {
        return true;
    }
    if (q.contains(u"cream") && !q.contains(u"ice") && containsAny(d, { u"ice cream", u"soda", u"candy" })) {
        return true;
    }
    // A query ending in "oil" needs an oil: "olive oil" rejects "Olives, ripe". The test looks at
    // the end of the query, so it relies on being given the name before refinedQuery reorders it.
    return q.endsWith(u"oil") && !d.contains(u"oil");
}

// The queries tried when the cleaned name finds no food: the cleaned food phrase of the name (before a
// comma, without brackets or a purpose), then its runs of fewer words, longest first and, of one length,
// the one nearest the end (where the food word stands) first. Runs of one filler, portion or short
// word are left out.
QStringList shorterQueries(const QString &englishName, const QString &cleaned)
{
    const QString phrase = food::stripCookingModifiers(food::foodNamePhrases(englishName).value(0));
    const QStringList words = phrase.split(u' ', Qt::SkipEmptyParts);
    QStringList queries;
    // Leaves out the cleaned name, which has been searched by then, and repeats, so that no query
    // is asked twice.
    const auto add = [&queries, &cleaned](const QString &query) {
        if (query != cleaned && !queries.contains(query)) {
            queries.append(query);
        }
    };
    add(phrase);
    // "red bell pepper" gives, after the phrase itself, "bell pepper", "red bell", "pepper",
    // "bell", "red", less any single word filtered out below. Three words make up to six queries,
    // and the number grows with the square of the word count.
    for (qsizetype length = words.size() - 1; length >= 1; --length) {
        for (qsizetype start = words.size() - length; start >= 0; --start) {
            const QStringList run = words.mid(start, length);
            if (length == 1) {
                // The filter judges the word's canonical form, but the query keeps the word as it
                // was written.
                const QString word = food::canonicalFoodWord(run.front());
                if (word.size() < 3 || food::isFillerWord(word) || food::isPortionNoun(word)) {
                    continue;
                }
            }
            add(run.join(u' '));
        }
    }
    return queries;
}

NutritionData countedTotal(const NutritionData &sum, qint64 matched, qint64 rows)
{
    // The counts are set after any scaling, so a per-serving figure still carries the row counts
    // of the whole recipe.
    return sum.copyWith({ .calculatedAt = QDateTime::currentDateTime(), .isEstimated = true, .matchedIngredients = matched, .totalIngredients = rows });
}

// The food list files herbs and spices under their group ("Spices, tarragon, dried"), which a search
// of the one word passes over, since the word stands after the first comma; with the group word as a
// second word the search keeps every food holding both.
QCoro::Task<std::optional<UsdaFoodResult>> matchOf(FoodListSource &foodList, QString query)
{
    static const food::FoodWordSet herbsAndSpices(foodtables::herbAndSpiceWords);
    auto match = co_await foodList.autoMatchIngredient(query);
    // A second search is made only for a single-word query that is a known herb or spice:
    // "tarragon" is retried as "tarragon spices".
    if (!match && !query.contains(u' ') && herbsAndSpices.contains(food::canonicalFoodWord(query))) {
        match = co_await foodList.autoMatchIngredient(query + u" spices"_s);
    }
    co_return match;
}

// The built-in table, then the food list, for the row's English name.
QCoro::Task<IngredientNutritionResult> resolveFood(FoodListSource &foodList, Ingredient row, QString english)
{
    // A table entry is final even when the row could not be weighed; the food list is not asked
    // for a better answer.
    if (auto builtIn = builtInResult(row, english)) {
        co_return std::move(*builtIn);
    }

    const QString cleaned = food::stripCookingModifiers(english);
    const QString refined = refinedQuery(cleaned);
    auto match = co_await matchOf(foodList, refined);
    if (!match) {
        // A name with words the list does not hold ("kale, stems removed", "handful coriander")
        // finds its food in a shorter query; such a food is counted as uncertain.
        for (const QString &shorter : shorterQueries(english, cleaned)) {
            // Each shorter query is refined for the search but judged in its unrefined form, as
            // the full name is.
            auto found = co_await matchOf(foodList, refinedQuery(shorter));
            if (found && !isLikelyBadMatch(shorter, *found)) {
                IngredientNutritionResult result = foodResult(row, english, *found, NutritionSource::FoodList);
                // An unweighed result is uncertain already, so every food found by a shorter query
                // ends up uncertain.
                if (result.isMatched) {
                    result.status = MatchStatus::Uncertain;
                }
                co_return result;
            }
        }
        co_return IngredientNutritionResult { .ingredient = row, .status = MatchStatus::NotFound };
    }
    // Judged against the cleaned name, because the refined one holds words the row never said: for
    // "cheese" the search text is "cheese cheddar".
    if (isLikelyBadMatch(cleaned, *match)) {
        diagLine(u"Rejected likely bad USDA match: "_s + quoted(cleaned) + u" -> "_s + quoted(match->description));
        match.reset();
        // The refinement may have led the search astray, so the plain cleaned name gets one try.
        // If both are the same text, the answer would be the same and the search is spared.
        if (refined != cleaned) {
            match = co_await foodList.autoMatchIngredient(cleaned);
            if (match && isLikelyBadMatch(cleaned, *match)) {
                match.reset();
            }
        }
        // Uncertain rather than NotFound: the list did answer, but with an unlikely food. It also
        // keeps resolveRow from going on to guess other languages, which it does only for
        // NotFound.
        if (!match) {
            co_return IngredientNutritionResult { .ingredient = row, .status = MatchStatus::Uncertain };
        }
    }
    co_return foodResult(row, english, *match, NutritionSource::FoodList);
}

QCoro::Task<IngredientNutritionResult> resolveRow(FoodListSource &foodList, Ingredient row, QString language)
{
    try {
        const QString english = englishNameOf(row.name(), language);
        // Comes before the saved choice, so a row these rules cover stays at zero even if the user
        // has picked a food for its name.
        if (const auto reason = zeroCalorieReasonOf(zeroCalorieRowOf(row), english)) {
            co_return zeroCalorieResult(row, *reason);
        }
        // The user's pick is saved under the row's own name, so it applies again to a row of that name
        // whatever the built-in table or the food list would say.
        if (const auto chosen = co_await foodList.mappingFor(row.name())) {
            co_return foodResult(row, english, *chosen, NutritionSource::SavedChoice);
        }
        IngredientNutritionResult result = co_await resolveFood(foodList, row, english);
        // Other languages are tried only when no food was found and the name came through
        // untranslated. A name that did translate is taken to be in the recipe's language.
        if (result.status != MatchStatus::NotFound || english != row.name()) {
            co_return result;
        }
        // A row in another language than the rest of its recipe ("Sahne" among English rows): the
        // first other language that knows the name, counted as uncertain.
        for (const QStringView other : { u"de", u"fr", u"es", u"it", u"pt", u"nl", u"pl" }) {
            const QString translated = englishNameOf(row.name(), other.toString());
            // The recipe's own language has been tried above, and an unchanged name means that
            // this language does not know it either.
            if (other == language || translated == row.name()) {
                continue;
            }
            // The zero-calorie rules have so far seen only the untranslated name, so they are
            // asked again with the new one.
            if (const auto reason = zeroCalorieReasonOf(zeroCalorieRowOf(row), translated)) {
                co_return zeroCalorieResult(row, *reason);
            }
            IngredientNutritionResult guessed = co_await resolveFood(foodList, row, translated);
            // Only a confident match is lowered. NotFound stays as it is, and it too is returned
            // at once: the first language that knows the name settles the row, and later ones are
            // not tried.
            if (guessed.status == MatchStatus::Matched) {
                guessed.status = MatchStatus::Uncertain;
            }
            co_return guessed;
        }
        co_return result;
    } catch (...) {
        diagLine(u"Error calculating nutrition for "_s + row.name() + u": "_s + exceptionText(std::current_exception()));
    }
    // Reached only after a caught failure. The result is unmatched, so the row appears in the list
    // but adds nothing to the sums.
    co_return IngredientNutritionResult { .ingredient = row, .status = MatchStatus::Error };
}

// The run holds its own share of the food list, so the calculator and the food list may be replaced
// (a new library) while it runs: the run ends over the ones it started with.
QCoro::Task<NutritionCalculationResult> calculate(std::shared_ptr<FoodListSource> foodList,
    QList<Ingredient> rows,
    QString languageCode,
    LinkedRecipes linkedRecipes,
    std::optional<QString> servings,
    NutritionOverrides overrides)
{
    QStringList names;
    names.reserve(rows.size());
    for (const Ingredient &row : rows) {
        names.append(row.name());
    }
    // The language is decided once from all names together, linked and corrected rows included,
    // and then holds for every row.
    const QString language = ingredientLanguageOf(names, languageCode);

    NutritionCalculationResult result;
    NutritionData sum;
    qint64 matched = 0;
    for (qsizetype position = 0; position < rows.size(); ++position) {
        // The reference stays valid across the co_await below because the list is a parameter held
        // in the coroutine's own frame.
        const Ingredient &row = rows[position];
        // Rows without an id are keyed by their place in this list, so links and corrections must
        // have been keyed over the same rows in the same order.
        const IngredientRowKey key = IngredientRowKey::of(row, position);
        IngredientNutritionResult rowResult;
        // A link wins over a correction of the same row, even when the sub-recipe has no nutrition
        // to offer.
        if (const auto link = linkedRecipes.constFind(key); link != linkedRecipes.constEnd()) {
            rowResult = { .ingredient = row,
                .isLinkedRecipe = true,
                .linkedRecipeId = link->recipeId,
                .linkedRecipeTitle = link->title,
                .source = NutritionSource::LinkedRecipe,
                .linkedScale = link->scale };
            if (link->nutrition) {
                rowResult.isMatched = true;
                // The stored nutrition is for one serving: 300 calories, 4 servings and a scale of
                // 0.5 give 300 × 2 = 600 for the row.
                rowResult.nutrition = link->nutrition->scaled(double(link->servings) * link->scale);
                rowResult.status = MatchStatus::LinkedRecipe;
                rowResult.description = link->title;
            } else {
                rowResult.status = MatchStatus::LinkedRecipeMissing;
            }
        } else if (const auto correction = overrides.constFind(key); correction != overrides.constEnd()) {
            // The correction is taken as the value for the whole row; the row's amount does not
            // scale it.
            rowResult = { .ingredient = row, .isMatched = true, .nutrition = *correction, .status = MatchStatus::Matched, .source = NutritionSource::Override };
        } else {
            rowResult = co_await resolveRow(*foodList, row, language);
        }
        if (rowResult.isMatched && rowResult.nutrition) {
            sum = sum + *rowResult.nutrition;
            ++matched;
        }
        // Moved only after the sum has read it. Uncounted rows are appended as well, which keeps
        // results and rows at the same positions.
        result.ingredients.append(std::move(rowResult));
    }

    // Without a servings count the recipe is one serving, and both sums are equal. With 4 servings
    // a sum of 1200 calories is scaled by 0.25 to 300.
    const double servingsCount = double(servingsCountOf(servings).value_or(1));
    result.total = countedTotal(sum, matched, rows.size());
    result.perServing = countedTotal(sum.scaled(1 / servingsCount), matched, rows.size()).copyWith({ .servingSize = u"1 serving"_s });
    co_return result;
}

// Awaits a task that is already done, keeping its value or its failure.
QCoro::Task<> keepOutcome(QCoro::Task<NutritionCalculationResult> task, std::optional<NutritionCalculationResult> &value, std::exception_ptr &failure)
{
    // The outcome goes into the caller's variables because calculateNow does not await this task;
    // a failure left inside it would go unnoticed. Both variables must outlive the task.
    try {
        value = co_await std::move(task);
    } catch (...) {
        failure = std::current_exception();
    }
}

} // namespace

QStringView nameOf(MatchStatus status)
{
    // There is no default branch, so a compiler can warn when a new status lacks a name. The empty
    // view after the switch covers values outside the enumeration.
    switch (status) {
    case MatchStatus::Matched:
        return u"matched";
    case MatchStatus::Uncertain:
        return u"uncertain";
    case MatchStatus::NotFound:
        return u"notFound";
    case MatchStatus::Error:
        return u"error";
    case MatchStatus::LinkedRecipe:
        return u"linkedRecipe";
    case MatchStatus::LinkedRecipeMissing:
        return u"linkedRecipeMissing";
    }
    return {};
}

QString IngredientNutritionResult::displayText() const
{
    QStringList parts;
    // Amount "2", unit "cups" and name "flour" give "2 cups flour"; the name is always added.
    for (const auto &part : { ingredient.amount(), ingredient.unit() }) {
        if (part) {
            parts.append(*part);
        }
    }
    parts.append(ingredient.name());
    return parts.join(u' ');
}

qsizetype NutritionCalculationResult::matchedCount() const
{
    return std::count_if(ingredients.begin(), ingredients.end(), [](const IngredientNutritionResult &result) { return result.isMatched; });
}

double NutritionCalculationResult::matchPercentage() const
{
    // Three matched rows of four give 75. The test for an empty list avoids dividing zero by zero.
    return ingredients.isEmpty() ? 0 : double(matchedCount()) / double(ingredients.size()) * 100;
}

NutritionCalculator::NutritionCalculator(std::shared_ptr<FoodListSource> foodList, QObject *parent) : QObject(parent), m_foodList(std::move(foodList))
{
}

QCoro::Task<NutritionCalculationResult> NutritionCalculator::calculateForRecipe(
    QList<Ingredient> rows, QString languageCode, LinkedRecipes linkedRecipes, std::optional<QString> servings, NutritionOverrides overrides)
{
    // The shared pointer is copied while the other arguments are moved on, so the calculator can
    // start further runs. This is a plain function returning the task, which keeps "this" out of
    // the coroutine.
    return calculate(m_foodList, std::move(rows), std::move(languageCode), std::move(linkedRecipes), std::move(servings), std::move(overrides));
}

NutritionCalculationResult calculateNow(std::shared_ptr<FoodListSource> foodList,
    QList<Ingredient> rows,
    QString languageCode,
    LinkedRecipes linkedRecipes,
    std::optional<QString> servings,
    NutritionOverrides overrides)
{
    // Every step of the calculation awaits only answers that are ready, so the coroutine runs to its
    // end before it returns here.
    std::optional<NutritionCalculationResult> value;
    // This and the value are declared before the task that refers to them, so they are destroyed
    // after it.
    std::exception_ptr failure;
    QCoro::Task<> kept = keepOutcome(
        calculate(std::move(foodList), std::move(rows), std::move(languageCode), std::move(linkedRecipes), std::move(servings), std::move(overrides)),
        value,
        failure);
    // Checked before the value, since a failed run leaves the value empty too and would otherwise
    // be reported as one that had to wait.
    if (failure) {
        std::rethrow_exception(failure);
    }
    // No failure and no value means the coroutine is suspended at an answer that was not ready.
    if (!value) {
        throw std::logic_error("The food list made a calculation wait");
    }
    return std::move(*value);
}

} // namespace bw::nutrition
