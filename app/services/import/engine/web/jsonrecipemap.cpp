/*
 * Builds an imported recipe from one JSON object of an export file, accepting several spellings
 * for each field. buildRecipeFromJsonMap() drives the work: it picks a value with firstOf() or
 * jsonContent(), hands it to a reader for times, names, servings, ratings or notes, and collects
 * the results in the details. An object under "_brindlewick" marks the program's own export and
 * changes how category and cuisine are read. Most readers answer unusable input with nothing, so
 * the next key or source can be tried.
 */
#include "jsonrecipemap.h"

#include "jsonfieldreaders.h"
#include "pagetext.h"
#include "webtext.h"

#include "app/data/categorydata.h"
#include "app/services/import/engine/text/coursewords.h"
#include "app/services/import/engine/text/recipesource.h"
#include "app/services/import/engine/text/timevalues.h"
#include "app/utils/ecmaregexp.h"
#include "app/utils/numbertext.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace bw::webimport {

namespace {

// One shared null that lives as long as the program, so the lookups below can return it by
// reference.
const Json &nullJson()
{
    static const Json null;
    return null;
}

// The value when it is a non-blank text, trimmed, with "\r\n" read as "\n".
std::optional<QString> textOf(const Json &value)
{
    if (!value.is_string() || isBlank(toQString(value))) {
        return std::nullopt;
    }
    return normalizedText(value);
}

// A number, or a text that reads as one once trimmed.
std::optional<double> numberOf(const Json &value)
{
    if (value.is_number()) {
        return value.get<double>();
    }
    if (value.is_string()) {
        return numbertext::parseReal(ecmaTrimmed(toQString(value)));
    }
    return std::nullopt;
}

// The lowered text without blanks, "-" and "/", so that ids and names compare.
QString categoryKey(QStringView text)
{
    // "Main-Dish", "main dish" and "Main / Dish" all become "maindish".
    QString key;
    for (QChar c : text) {
        if (!isEcmaSpace(c) && c != u'-' && c != u'/') {
            key += c;
        }
    }
    return key.toLower();
}

// The categories of a text of one or more comma-separated category words, joined by ",": the id of
// each built-in category a word names, every other word lower-cased and left for the saver to resolve.
std::optional<QString> categoryWords(const std::optional<QString> &text)
{
    if (!text) {
        return std::nullopt;
    }
    QStringList words;
    for (const QString &part : text->split(u',')) {
        if (const QString word = ecmaTrimmed(part); !word.isEmpty()) {
            // The lookup runs before appendOnce(), which therefore compares ids: two words for the
            // same built-in category do not give its id twice.
            appendOnce(words, builtInCategoryId(word).value_or(word.toLower()));
        }
    }
    return words.isEmpty() ? std::nullopt : std::optional(words.join(u','));
}

} // namespace

// Stops at the first value that is not null, even an empty text or list. Use jsonContent() where
// an empty value should not hide a filled one under a later key. The result refers into object,
// which must outlive it.
const Json &firstOf(const Json &object, std::initializer_list<std::string_view> keys)
{
    for (std::string_view key : keys) {
        if (const Json &value = member(object, key); !value.is_null()) {
            return value;
        }
    }
    return nullJson();
}

// An unreadable value does not end the search: when "prepTime" holds a text without a time,
// "prep_time" still gets its turn.
std::optional<int> jsonTime(const Json &object, std::initializer_list<std::string_view> keys)
{
    for (std::string_view key : keys) {
        const Json &value = member(object, key);
        const std::optional<int> minutes = value.is_string() ? recipetext::parseTimeString(toQString(value)) : recipetext::parseTimeValue(value);
        if (minutes) {
            return minutes;
        }
    }
    return std::nullopt;
}

// Fills at most one gap from the total. With a total of 60, a preparation of 20 gives 40 for
// cooking, and with neither part known cooking gets all 60. If the known part equals or exceeds
// the total, the other stays empty instead of becoming zero or negative. When both parts are
// known, the total is ignored.
void applyTotalTime(std::optional<int> &prep, std::optional<int> &cook, std::optional<int> total)
{
    if (!total) {
        return;
    }
    if (!cook) {
        if (!prep) {
            cook = total;
        } else if (*prep < *total) {
            cook = *total - *prep;
        }
    } else if (!prep && *cook < *total) {
        prep = *total - *cook;
    }
}

QStringList jsonLines(const Json &value)
{
    // "\r\n" stands first so that the pair counts as one break; a lone "\r" separates lines as
    // well.
    static const EcmaRegExp lineBreak(u"\\r\\n|\\n|\\r");
    QStringList lines;
    const auto add = [&](const Json &item) {
        if (!item.is_string()) {
            return;
        }
        for (const QString &piece : lineBreak.split(toQString(item))) {
            if (!isBlank(piece)) {
                lines.append(ecmaTrimmed(piece));
            }
        }
    };
    if (value.is_array()) {
        for (const Json &item : value) {
            add(item);
        }
    } else {
        add(value);
    }
    return lines;
}

// In a list, each text or object "name" is one name, and its commas are kept. Any other value is
// read by jsonLines(), so a single text gives one name per line.
QStringList jsonNames(const Json &value)
{
    QStringList texts;
    if (value.is_array()) {
        for (const Json &item : value) {
            const Json &name = item.is_object() ? member(item, "name") : item;
            if (name.is_string()) {
                texts.append(toQString(name));
            }
        }
    } else {
        texts = jsonLines(value);
    }
    QStringList names;
    for (const QString &text : texts) {
        const QString name = ecmaTrimmed(QString(text).replace(u"\r\n"_s, u"\n"_s));
        if (!name.isEmpty()) {
            appendOnce(names, name);
        }
    }
    return names;
}

const Json &jsonContent(const Json &object, std::initializer_list<std::string_view> keys)
{
    for (std::string_view key : keys) {
        const Json &value = member(object, key);
        // Blank texts, empty lists, empty objects, numbers and booleans are all passed over, so an
        // empty "instructions" does not hide a filled "directions".
        if ((value.is_string() && !isBlank(toQString(value))) || ((value.is_array() || value.is_object()) && !value.empty())) {
            return value;
        }
    }
    return nullJson();
}

std::optional<QString> jsonServings(const Json &value)
{
    // A bare number stays without a unit: 4 gives "4", not the "4 servings" of extractServings().
    // Zero and negative numbers give nothing.
    if (value.is_number()) {
        return jsonAmount(value);
    }
    const std::optional<QString> servings = extractServings(value);
    if (!servings) {
        return std::nullopt;
    }
    QString text = cleanHtmlText(htmlToText(*servings));
    return text.isEmpty() ? std::nullopt : std::optional(text);
}

std::optional<int> jsonRating(const Json &value)
{
    const std::optional<double> number = numberOf(value);
    if (!number || !std::isfinite(*number)) {
        return std::nullopt;
    }
    // Rounding comes before the range check: 4.5 becomes 5, while 0.4 becomes 0 and 5.5 becomes 6,
    // both of which are refused. The check also keeps the conversion to int within range.
    const double stars = std::round(*number);
    return stars >= 1 && stars <= 5 ? std::optional(int(stars)) : std::nullopt;
}

// Accepts an aggregate rating only if it can be one person's vote. A missing count is let through,
// but a count above 1 or a fractional value such as 4.6 points to an average and gives nothing.
std::optional<int> ownRating(const Json &value)
{
    if (!value.is_object()) {
        return std::nullopt;
    }
    const std::optional<double> votes = numberOf(firstOf(value, { "ratingCount", "reviewCount" }));
    if (votes && *votes > 1) {
        return std::nullopt;
    }
    const std::optional<double> stars = numberOf(member(value, "ratingValue"));
    if (!stars || !std::isfinite(*stars) || *stars != std::trunc(*stars)) {
        return std::nullopt;
    }
    // Wrapped as JSON again so that the limits of 1 to 5 are kept in one place.
    return jsonRating(Json(*stars));
}

// A list gives one piece per usable item, joined by line breaks. An object with both a title and a
// text becomes "title: text"; if one of them is missing, the other stands alone without a colon.
std::optional<QString> jsonNotes(const Json &value)
{
    if (!value.is_array()) {
        return textOf(value);
    }
    QStringList pieces;
    for (const Json &item : value) {
        if (item.is_object()) {
            QStringList parts;
            for (std::string_view key : { "title", "text" }) {
                if (const std::optional<QString> part = textOf(member(item, key))) {
                    parts.append(*part);
                }
            }
            if (!parts.isEmpty()) {
                pieces.append(parts.join(u": "_s));
            }
        } else if (const std::optional<QString> text = textOf(item)) {
            pieces.append(*text);
        }
    }
    return pieces.isEmpty() ? std::nullopt : std::optional(pieces.join(u'\n'));
}

std::optional<QString> ownComment(const Json &value)
{
    if (value.is_string()) {
        return textOf(value);
    }
    // A single object is put into a list of one so that the loop handles both shapes. The list
    // needs a name of its own because the loop refers to it throughout.
    const Json items = value.is_array() ? Json() : Json::array({ value });
    QList<std::optional<QString>> notes;
    for (const Json &item : value.is_array() ? value : items) {
        // Of the comment objects only those named "Author Notes" are kept; those under other names
        // do not reach the notes.
        if (item.is_object() && stringAt(item, "name") == u"Author Notes"_s) {
            notes.append(textOf(member(item, "text")));
        }
    }
    return joinNotes(notes);
}

std::optional<QString> labelledNote(const QString &label, const std::optional<QString> &text)
{
    if (!text) {
        return std::nullopt;
    }
    // A text of one line follows its label, as in "Nutrition: 200 kcal", while a text with line
    // breaks starts on the line below the label.
    return label % (text->contains(u'\n') || text->contains(u'\r') ? u":\n" : u": ") % *text;
}

// Absent parts are left out before joining, so they leave no extra blank lines. If nothing
// remains, the result is nothing and not an empty text.
std::optional<QString> joinNotes(const QList<std::optional<QString>> &parts)
{
    QStringList present;
    for (const std::optional<QString> &part : parts) {
        if (part) {
            present.append(*part);
        }
    }
    QString joined = present.join(u"\n\n"_s);
    return joined.isEmpty() ? std::nullopt : std::optional(joined);
}

// The order of the candidates is their priority; one that maps to no course is skipped.
std::optional<QString> courseAmong(const QList<std::optional<QString>> &candidates)
{
    for (const std::optional<QString> &candidate : candidates) {
        if (candidate) {
            if (std::optional<QString> course = recipetext::mapToCourseId(*candidate)) {
                return course;
            }
        }
    }
    return std::nullopt;
}

std::optional<QString> firstImageData(const Json &value)
{
    if (!value.is_array()) {
        return std::nullopt;
    }
    for (const Json &item : value) {
        // An item is either the data itself or an object with a "data" member. The text is
        // returned as it stands, without trimming.
        const Json &data = item.is_object() ? member(item, "data") : item;
        if (data.is_string() && !isBlank(toQString(data))) {
            return toQString(data);
        }
    }
    return std::nullopt;
}

// Rows with a number under key come first, sorted by it, and the others follow in their original
// order: positions 2, none, 1 come back as 1, 2, none. The pointers refer into value, which must
// outlive them.
std::vector<const Json *> rowsInOrder(const Json &value, std::string_view key)
{
    std::vector<const Json *> ordered;
    std::vector<const Json *> rest;
    if (!value.is_array()) {
        return ordered;
    }
    for (const Json &item : value) {
        (member(item, key).is_number() ? ordered : rest).push_back(&item);
    }
    // A stable sort keeps rows with equal numbers in file order. The comparison can read a double
    // without a check because only rows with a number are in ordered.
    std::stable_sort(ordered.begin(), ordered.end(), [key](const Json *left, const Json *right) {
        return member(*left, key).get<double>() < member(*right, key).get<double>();
    });
    ordered.insert(ordered.end(), rest.begin(), rest.end());
    return ordered;
}

std::optional<QString> builtInCategoryId(const QString &text)
{
    const QString key = categoryKey(text);
    if (key.isEmpty()) {
        return std::nullopt;
    }
    for (const BuiltInCategory &category : CategoryData::categories()) {
        for (const QString &form : { categoryKey(category.id), categoryKey(category.name) }) {
            // The plural is allowed on the given word only: "soups" matches a category form
            // "soup", but "soup" does not match a form "soups". The first category that fits wins.
            if (key == form || key == form % u's' || key == form % u"es") {
                return category.id.toString();
            }
        }
    }
    return std::nullopt;
}

// The steps depend on one another in places: the category names feed both the tags and the course,
// the total time is applied after both partial times, and the source's note is kept until the
// notes are joined.
ImportedRecipe buildRecipeFromJsonMap(const Json &object)
{
    static const EcmaRegExp imageDataPrefix(u"^data:image/[a-z0-9.+-]{1,20};base64,", EcmaFlag::IgnoreCase);
    static const EcmaRegExp bracketedName(u"^\\[[^\\[\\]]+\\]$");

    const bool ownExport = member(object, "_brindlewick").is_object();
    ImportedRecipeDetails details;

    // In an own export "recipeCategory" holds a category id, which must not turn up as a tag or
    // serve as a course name, so it is left out here and read further down.
    QStringList categoryNames = ownExport ? QStringList() : jsonLdNames(member(object, "recipeCategory"));
    categoryNames += jsonNames(member(object, "categories"));
    const Json &tagValue = firstOf(object, { "tags", "keywords" });
    QStringList tags;
    // A single text of tags is split at commas, while the entries of a list are taken whole. The
    // category names come after the tags.
    for (const QString &name : (tagValue.is_string() ? jsonLdNames(tagValue) : jsonNames(tagValue)) + categoryNames) {
        appendOnce(tags, name);
    }
    if (!tags.isEmpty()) {
        details.tags = tags;
    }

    details.prepTimeMinutes = jsonTime(object, { "prepTime", "prep_time", "prepTimeMinutes", "prep_time_minutes" });
    details.cookTimeMinutes = jsonTime(object, { "cookTime", "cook_time", "cookTimeMinutes", "cook_time_minutes", "performTime" });
    applyTotalTime(details.prepTimeMinutes, details.cookTimeMinutes, jsonTime(object, { "totalTime", "total_time", "totalTimeMinutes", "total_time_minutes" }));

    const Json &cuisine = ownExport ? member(object, "cuisine") : firstOf(object, { "cuisine", "recipeCuisine" });
    if (const QStringList cuisines = jsonLdNames(cuisine); !cuisines.isEmpty()) {
        details.cuisine = cuisines.join(u", "_s);
    }

    std::optional<QString> link;
    // A blank link does not end the search, because textOf() gives nothing for it and the next key
    // is tried.
    for (std::string_view key : { "url", "sourceUrl", "source_url", "isBasedOn" }) {
        if ((link = textOf(member(object, key)))) {
            break;
        }
    }
    std::optional<QString> sourceText = textOf(member(object, "source"));
    if (!sourceText) {
        sourceText = textOf(member(object, "creditText"));
    }
    const recipetext::RecipeSource source = recipetext::recipeSource(link, sourceText);
    details.sourceUrl = source.sourceUrl;

    if (const std::optional<QString> image = extractImage(firstOf(object, { "image", "imageUrl", "photo" }))) {
        // An embedded picture is stored without its prefix: of "data:image/png;base64," and what
        // follows, only the part after the comma goes to imageData. Anything else is treated as an
        // address.
        if (const QRegularExpressionMatch prefix = imageDataPrefix.match(*image); prefix.hasMatch()) {
            details.imageData = image->sliced(prefix.capturedEnd());
        } else {
            details.imageUrl = absoluteUrl(image);
        }
    }

    std::optional<QString> title = jsonLdText(member(object, "title"));
    if (!title) {
        title = jsonLdText(member(object, "name"));
    }
    details.description = jsonLdText(member(object, "description"));
    if (!details.description) {
        details.description = jsonLdText(member(object, "summary"));
    }

    QStringList ingredients = jsonLdLines(jsonContent(object, { "ingredients", "recipeIngredient" }));
    for (QString &line : ingredients) {
        // "[For the sauce]" becomes "For the sauce:", the heading form that toStringList() gives
        // to named groups. The pattern requires a single pair of brackets around the whole line
        // with something between them, so cutting one character from each end is always possible.
        if (bracketedName.test(line)) {
            line = groupTitle(ecmaTrimmed(QStringView(line).sliced(1, line.size() - 2)));
        }
    }
    // Passing true keeps section names as headings, and step objects without a known text key
    // still give their words.
    const QStringList instructions = extractJsonInstructions(jsonContent(object, { "instructions", "recipeInstructions", "directions", "steps" }), true);

    details.servings = jsonServings(firstOf(object, { "servings", "yield", "serves", "recipeYield" }));

    // The explicit fields are tried before the category names.
    QList<std::optional<QString>> courseCandidates { textOf(member(object, "course")), textOf(member(object, "type")) };
    for (const QString &name : categoryNames) {
        courseCandidates.append(name);
    }
    details.suggestedCourse = courseAmong(courseCandidates);
    // This program's own files name the category by its id, one the user made as well as a built-in one.
    details.suggestedCategory = ownExport ? textOf(member(object, "recipeCategory")) : categoryWords(textOf(member(object, "category")));

    const Json &nutrition = member(object, "nutrition");
    std::optional<QString> nutritionNote = nutrition.is_object() ? nutritionLine(nutrition) : std::nullopt;
    // Reached with an object too when nutritionLine() found none of its fields; textOf() then
    // gives nothing and no note is added.
    if (!nutritionNote) {
        nutritionNote = labelledNote(u"Nutrition"_s, textOf(nutrition));
    }
    details.notes = joinNotes({ jsonNotes(firstOf(object, { "notes", "note", "tips" })), ownComment(member(object, "comment")), source.note, nutritionNote });

    details.rating = jsonRating(member(object, "rating"));
    // The recipe's own rating takes precedence, and the aggregate one is read only when that is
    // missing or out of range.
    if (!details.rating) {
        details.rating = ownRating(member(object, "aggregateRating"));
    }

    return ImportedRecipe(title.value_or(u"Imported Recipe"_s), ingredients, instructions, std::move(details));
}

} // namespace bw::webimport
