// What the first use of each large table of data in code costs a fresh process, against reading the
// same data from a JSON file and building the same records from it. The first use can be timed only
// once in a process, so run the probe a few times (`for i in $(seq 20); do datatables_probe; done`) and
// read the medians. The JSON files are written beforehand from the tables themselves, so both sides
// hold the same data; the JSON side is timed from opening the file to the last record built.

#include "app/data/defaultrecipedata.h"
#include "app/data/foodsynonyms.h"
#include "app/data/ingredientsubstitutions.h"
#include "app/data/ingredienttranslations.h"
#include "app/data/supplementaryingredients.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

// Used for the first use as well as for writing the JSON, so both sides cover the same
// dictionaries. A language left out here is missing from both figures.
constexpr QStringView languages[] = { u"fr", u"it", u"pt", u"nl", u"pl", u"ru", u"ja", u"ko", u"zh", u"de", u"es" };

// Runs the work exactly once and gives the elapsed wall time with its fraction: 1,500 ns come back
// as 1.5. Repeating the work for a steadier figure would spoil a first use, which happens only
// once.
double microsecondsOf(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1000.0;
}

QJsonArray stringsOf(std::span<const QStringView> strings)
{
    QJsonArray array;
    for (QStringView text : strings) {
        array.append(text.toString());
    }
    return array;
}

// Never fails: a value that is not an array gives an empty list, and an item that is not a string
// gives an empty string.
QStringList stringListOf(const QJsonValue &value)
{
    QStringList list;
    for (const QJsonValue &item : value.toArray()) {
        list.append(item.toString());
    }
    return list;
}

// --- The tables written as JSON (untimed) ---

QJsonDocument supplementaryJson()
{
    QJsonArray records;
    for (const SupplementaryIngredient &record : supplementaryIngredients()) {
        // A record is stored as an array without keys, so the order name, category, keywords is
        // the format. supplementaryFromJson reads positions 0, 1 and 2 and must change together
        // with this line.
        records.append(QJsonArray { record.name.toString(), record.foodCategory.toString(), record.keywords.toString() });
    }
    return QJsonDocument(QJsonObject { { u"records"_s, records },
        { u"restaurants"_s, stringsOf(restaurantNames()) },
        { u"trailing"_s, stringsOf(trailingClausePatterns()) },
        { u"heads"_s, stringsOf(leadingHeadWords()) } });
}

QJsonDocument translationsJson()
{
    // One object keyed by language code, each holding [term, english] pairs. translationsFromJson
    // walks the keys it finds and needs no list of languages.
    QJsonObject dictionaries;
    for (QStringView code : languages) {
        QJsonArray terms;
        for (const IngredientTerm &term : ingredientDictionary(code)) {
            terms.append(QJsonArray { term.term.toString(), term.english.toString() });
        }
        dictionaries.insert(code.toString(), terms);
    }
    return QJsonDocument(dictionaries);
}

QJsonDocument recipesJson()
{
    QJsonArray recipes;
    for (const DefaultRecipeData &recipe : defaultRecipes()) {
        QJsonArray ingredients;
        for (const DefaultIngredient &ingredient : recipe.ingredients) {
            QJsonObject line { { u"name"_s, ingredient.name }, { u"heading"_s, ingredient.isHeading } };
            // An unset amount or unit leaves its key out instead of writing an empty string.
            // recipesFromJson tests for the key, so unset and empty stay different after the round
            // trip.
            if (ingredient.amount) {
                line.insert(u"amount"_s, *ingredient.amount);
            }
            if (ingredient.unit) {
                line.insert(u"unit"_s, *ingredient.unit);
            }
            ingredients.append(line);
        }
        QJsonObject nutrition { { u"calculatedServings"_s, recipe.nutrition.calculatedServings } };
        // defaultNutrients pairs each key with a pointer to a member, so this loop and the one in
        // recipesFromJson cover the same fields without naming them. calculatedServings is read
        // back as an integer and is handled on its own on both sides.
        for (const DefaultNutrient &nutrient : defaultNutrients) {
            nutrition.insert(nutrient.key.toString(), recipe.nutrition.*nutrient.value);
        }
        recipes.append(QJsonObject { { u"id"_s, recipe.id },
            { u"title"_s, recipe.title },
            { u"description"_s, recipe.description },
            { u"servings"_s, recipe.servings },
            { u"prep"_s, recipe.prepMinutes },
            { u"cook"_s, recipe.cookMinutes },
            { u"category"_s, recipe.category },
            { u"course"_s, recipe.course },
            { u"notes"_s, recipe.notes },
            { u"ingredients"_s, ingredients },
            { u"steps"_s, QJsonArray::fromStringList(recipe.steps) },
            { u"nutrition"_s, nutrition } });
    }
    return QJsonDocument(recipes);
}

// Entries are objects with keys, while their substitutes are [name, ratio, note] arrays that
// substitutionsFromJson reads by position.
QJsonDocument substitutionsJson()
{
    QJsonArray entries;
    for (const IngredientSubEntry &entry : ingredientSubstitutions()) {
        QJsonArray substitutes;
        for (const IngredientSub &sub : entry.substitutes) {
            substitutes.append(QJsonArray { sub.name, sub.ratio, sub.note });
        }
        entries.append(QJsonObject { { u"ingredient"_s, entry.ingredient }, { u"category"_s, entry.category }, { u"substitutes"_s, substitutes } });
    }
    return QJsonDocument(entries);
}

QJsonDocument synonymsJson()
{
    QJsonArray groups;
    for (const QStringList &group : foodSynonymGroups()) {
        groups.append(QJsonArray::fromStringList(group));
    }
    return QJsonDocument(groups);
}

// --- The same records built from the files (timed) ---

QJsonDocument readJson(const QString &path)
{
    // A file that cannot be opened gives a null document, whose object and array are empty. The
    // caller then builds no records and returns 0, with the message on stderr as the only sign.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        return {};
    }
    return QJsonDocument::fromJson(file.readAll());
}

// Holds strings of its own where the table in code has views, because the text read from a file
// has no constant data behind it to point to. Allocating these strings is part of what the JSON
// side is timed for.
struct OwnedSupplementary
{
    QString name;
    QString foodCategory;
    QString keywords;
};

std::size_t supplementaryFromJson(const QString &path)
{
    const QJsonObject root = readJson(path).object();
    QList<OwnedSupplementary> records;
    for (const QJsonValue &value : root.value(u"records").toArray()) {
        const QJsonArray record = value.toArray();
        records.append({ record.at(0).toString(), record.at(1).toString(), record.at(2).toString() });
    }
    const QStringList restaurants = stringListOf(root.value(u"restaurants"));
    const QStringList trailing = stringListOf(root.value(u"trailing"));
    const QStringList heads = stringListOf(root.value(u"heads"));
    // The sum of all four lists, the same total that the first use of this table adds up in main.
    return std::size_t(records.size() + restaurants.size() + trailing.size() + heads.size());
}

std::size_t translationsFromJson(const QString &path)
{
    const QJsonObject root = readJson(path).object();
    QHash<QString, QList<std::pair<QString, QString>>> dictionaries;
    for (auto language = root.constBegin(); language != root.constEnd(); ++language) {
        // The reference stays valid through the inner loop because nothing is inserted into the
        // hash until the next language.
        QList<std::pair<QString, QString>> &terms = dictionaries[language.key()];
        for (const QJsonValue &value : language.value().toArray()) {
            const QJsonArray term = value.toArray();
            terms.append({ term.at(0).toString(), term.at(1).toString() });
        }
    }
    // Counts languages, not terms: 11 when every dictionary is written. The number only has to
    // depend on the result, and the terms have been built by then.
    return std::size_t(dictionaries.size());
}

std::size_t recipesFromJson(const QString &path)
{
    QList<DefaultRecipeData> recipes;
    // array() returns its own value, which the loop keeps alive, so the temporary document may go
    // before the first recipe is read.
    for (const QJsonValue &value : readJson(path).array()) {
        const QJsonObject object = value.toObject();
        DefaultRecipeData recipe { .id = object.value(u"id").toString(),
            .title = object.value(u"title").toString(),
            .description = object.value(u"description").toString(),
            .servings = object.value(u"servings").toString(),
            .prepMinutes = object.value(u"prep").toInt(),
            .cookMinutes = object.value(u"cook").toInt(),
            .category = object.value(u"category").toString(),
            .course = object.value(u"course").toString(),
            .notes = object.value(u"notes").toString(),
            .ingredients = {},
            .steps = stringListOf(object.value(u"steps")),
            .nutrition = {} };
        for (const QJsonValue &lineValue : object.value(u"ingredients").toArray()) {
            const QJsonObject line = lineValue.toObject();
            DefaultIngredient ingredient { .name = line.value(u"name").toString(), .isHeading = line.value(u"heading").toBool() };
            // Assigned only when the key is there, because toString() on a missing value would
            // turn an unset amount into an empty string.
            if (line.contains(u"amount")) {
                ingredient.amount = line.value(u"amount").toString();
            }
            if (line.contains(u"unit")) {
                ingredient.unit = line.value(u"unit").toString();
            }
            recipe.ingredients.append(ingredient);
        }
        const QJsonObject nutrition = object.value(u"nutrition").toObject();
        for (const DefaultNutrient &nutrient : defaultNutrients) {
            // A missing key would read as 0. recipesJson writes every nutrient of the same list,
            // so each one is found.
            recipe.nutrition.*nutrient.value = nutrition.value(nutrient.key).toDouble();
        }
        recipe.nutrition.calculatedServings = nutrition.value(u"calculatedServings").toInt();
        recipes.append(std::move(recipe));
    }
    return std::size_t(recipes.size());
}

std::size_t substitutionsFromJson(const QString &path)
{
    QList<IngredientSubEntry> entries;
    for (const QJsonValue &value : readJson(path).array()) {
        const QJsonObject object = value.toObject();
        IngredientSubEntry entry { .ingredient = object.value(u"ingredient").toString(), .category = object.value(u"category").toString(), .substitutes = {} };
        for (const QJsonValue &subValue : object.value(u"substitutes").toArray()) {
            const QJsonArray sub = subValue.toArray();
            entry.substitutes.append({ .name = sub.at(0).toString(), .ratio = sub.at(1).toString(), .note = sub.at(2).toString() });
        }
        entries.append(std::move(entry));
    }
    return std::size_t(entries.size());
}

std::size_t synonymsFromJson(const QString &path)
{
    QList<QStringList> groups;
    for (const QJsonValue &value : readJson(path).array()) {
        groups.append(stringListOf(value));
    }
    return std::size_t(groups.size());
}

// One measured table. main calls the three functions at different times: firstUse for all tables
// first, then asJson untimed, then fromJson on the file written from it. The number fromJson
// returns goes into main's sink.
struct Table
{
    const char *name;
    // The program's own first use of the table.
    std::function<void()> firstUse;
    std::function<QJsonDocument()> asJson;
    std::function<std::size_t(const QString &)> fromJson;
};

} // namespace
} // namespace bw

int main()
{
    using namespace bw;
    // Collects a number from every piece of timed work and decides the exit code at the end, so
    // the compiler cannot drop the work as unused. The lambdas hold it by reference and must run
    // while main does.
    std::size_t sink = 0;
    const Table tables[] = {
        { "supplementaryingredients",
            [&] { sink += supplementaryIngredients().size() + restaurantNames().size() + trailingClausePatterns().size() + leadingHeadWords().size(); },
            supplementaryJson,
            supplementaryFromJson },
        // The dictionaries are constant; the first translation then prepares every language's terms,
        // which it would do after reading them from JSON as well (timed apart below).
        { "ingredienttranslations",
            [&] {
                for (QStringView code : languages) {
                    sink += ingredientDictionary(code).size();
                }
            },
            translationsJson,
            translationsFromJson },
        { "defaultrecipedata", [&] { sink += std::size_t(defaultRecipes().size()); }, recipesJson, recipesFromJson },
        { "ingredientsubstitutions", [&] { sink += std::size_t(ingredientSubstitutions().size()); }, substitutionsJson, substitutionsFromJson },
        { "foodsynonyms", [&] { sink += std::size_t(foodSynonymGroups().size()); }, synonymsJson, synonymsFromJson },
    };

    // Every first use before any JSON is made, since writing the JSON uses the tables.
    double firstUse[std::size(tables)];
    for (std::size_t i = 0; i < std::size(tables); ++i) {
        firstUse[i] = microsecondsOf(tables[i].firstUse);
    }
    // Comes after the dictionaries have been touched above, so their first use is not in this
    // figure, which covers preparing the terms and translating one word.
    const double firstTranslation = microsecondsOf([&] { sink += std::size_t(translateIngredientToEnglish(u"farine"_s, u"fr").size()); });
    QTemporaryDir folder;
    std::printf("%-26s %12s %12s %10s\n", "table", "first use us", "JSON us", "JSON bytes");
    for (std::size_t i = 0; i < std::size(tables); ++i) {
        const QString path = folder.filePath(QString::fromLatin1(tables[i].name) + u".json"_s);
        // Compact form, so the byte count in the last column and the parsing time include no
        // indentation.
        const QByteArray bytes = tables[i].asJson().toJson(QJsonDocument::Compact);
        QFile file(path);
        // A short write counts as a failure too. The probe then stops with 1 rather than time a
        // file that holds only part of the data.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            return 1;
        }
        // Closing writes out what QFile still buffers. Without it the timed read below could find
        // an incomplete file.
        file.close();
        // The file was written a moment ago, so the system will usually serve it from its cache,
        // and the figure is mostly parsing and building rather than disk access.
        const double json = microsecondsOf([&] { sink += tables[i].fromJson(path); });
        std::printf("%-26s %12.1f %12.1f %10lld\n", tables[i].name, firstUse[i], json, static_cast<long long>(bytes.size()));
    }
    // Has no JSON columns, as this preparation would be needed whichever way the terms were
    // loaded.
    std::printf("%-26s %12.1f\n", "first translation", firstTranslation);
    return sink == 0 ? 1 : 0;
}
