/*
 * Turns loosely shaped JSON values into the lines and texts a recipe needs. The readers build on
 * member(), which answers a missing key with a shared null, so lookups chain without checks.
 * Ingredients run from toStringList() through itemText() and jsonIngredient() to plain lines, and
 * jsonLdLines() then reads their markup. Instructions are first gathered by collectInstructions()
 * as InstructionEntry values in document order, and stepsWithTitles() turns these into lines at
 * the end. The recursive readers carry a depth count, which ends the descent into deeply nested
 * input.
 */
#include "jsonfieldreaders.h"

#include "pagetext.h"
#include "webtext.h"

#include "app/utils/ecmaregexp.h"
#include "app/utils/numbertext.h"

#include <cmath>
#include <initializer_list>

using namespace Qt::StringLiterals;

namespace bw::webimport {

// Line breaks are unified before trimming. A value that is no text comes out empty, so callers can
// test for emptiness alone.
QString normalizedText(const Json &value)
{
    return ecmaTrimmed(toQString(value).replace(u"\r\n"_s, u"\n"_s));
}

namespace {

// The value of the first key that is not null; only a null value moves on to the next key.
const Json &firstPresent(const Json &object, std::initializer_list<std::string_view> keys)
{
    // An empty text counts as present and ends the search: { "name": "", "food": "Salt" } gives
    // the empty name, and jsonIngredient() then falls back to jsonWords(), which yields "Salt".
    for (std::string_view key : keys) {
        const Json &value = member(object, key);
        if (!value.is_null()) {
            return value;
        }
    }
    // Static, because the caller receives a reference that must outlive this call.
    static const Json null;
    return null;
}

// A whole number without a decimal point; "-0" is written as "0".
QString wholeNumberText(double value)
{
    // Format 'f' keeps large values out of exponent form, so 1e6 becomes "1000000".
    return value == 0 ? u"0"_s : QString::number(value, 'f', 0);
}

// One list item as an ingredient line. Null, booleans and nested lists give an empty text, which
// toStringList() removes at the end.
QString itemText(const Json &item)
{
    if (item.is_string()) {
        return ecmaTrimmed(toQString(item));
    }
    if (item.is_object()) {
        return jsonIngredient(item);
    }
    return item.is_number() ? numberText(item) : QString();
}

// Walks a value of any shape and appends to entries in document order. Each list, wrapper or
// section costs one level of depth, and fromFile is handed down unchanged because it decides about
// headings and the jsonWords() fallback at each level.
void collectInstructions(const Json &value, int depth, bool fromFile, QList<InstructionEntry> &entries)
{
    // The walk starts at depth 0, so values at depths 0 to 8 are read and anything deeper is
    // dropped without a sign to the caller.
    constexpr int maxDepth = 9;
    if (depth >= maxDepth) {
        return;
    }
    // A plain text gives one entry per non-blank line, whereas the text of a step object stays a
    // single entry, line breaks included. stepsWithTitles() counts entries, so this difference
    // affects how it splits them.
    if (value.is_string()) {
        for (const QString &line : htmlToText(toQString(value)).split(u'\n')) {
            if (!isBlank(line)) {
                entries.append({ line, false });
            }
        }
        return;
    }
    if (value.is_array()) {
        for (const Json &element : value) {
            collectInstructions(element, depth + 1, fromFile, entries);
        }
        return;
    }
    if (!value.is_object()) {
        return;
    }
    // A step text of its own takes precedence: an object with both a text and child steps gives
    // only the text.
    std::optional<QString> text = stepObjectText(value);
    const std::optional<QString> type = stringAt(value, "@type");
    // A list item without its own text is just a wrapper, so the walk goes on with what "item"
    // holds.
    if (!text && type == u"ListItem"_s && !member(value, "item").is_null()) {
        collectInstructions(member(value, "item"), depth + 1, fromFile, entries);
        return;
    }
    const Json &listElements = member(value, "itemListElement");
    const Json &children = listElements.is_null() ? member(value, "steps") : listElements;
    // A type such as "HowToSection" counts as a section even without children. The recursion below
    // then receives null and adds nothing, so at most the heading remains.
    const bool section = !children.is_null() || (type && type->endsWith(u"Section"_s));
    if (!text) {
        if (section) {
            if (fromFile) {
                std::optional<QString> heading = jsonLdText(member(value, "name"));
                if (!heading) {
                    heading = jsonLdText(member(value, "title"));
                }
                if (heading) {
                    // The heading goes in before the children are walked, as stepsWithTitles()
                    // keeps the order of the entries.
                    entries.append({ *heading, true });
                }
            }
            collectInstructions(children, depth + 1, fromFile, entries);
            return;
        }
        // Weaker sources follow in order: the description, the name, and for files the object's
        // remaining words. jsonString() never gives an empty text but jsonWords() can, hence the
        // check for emptiness afterwards.
        text = jsonString(member(value, "description"));
        if (!text) {
            text = jsonString(member(value, "name"));
        }
        if (!text && fromFile) {
            text = jsonWords(value);
        }
        if (!text || text->isEmpty()) {
            return;
        }
    }
    entries.append({ htmlToText(*text), false });
}

} // namespace

// The result refers into value or to the static null, so value must outlive it; passing a
// temporary object would leave a dangling reference. A missing key and a key that holds null look
// the same to the caller.
const Json &member(const Json &value, std::string_view key)
{
    static const Json null;
    if (!value.is_object()) {
        return null;
    }
    const auto found = value.find(key);
    return found == value.end() ? null : *found;
}

QString numberText(const Json &value)
{
    // Unsigned comes first because is_number_integer() is also true for unsigned numbers, and a
    // value above the signed 64-bit range, such as 18446744073709551615, would not survive being
    // read as signed.
    if (value.is_number_unsigned()) {
        return QString::number(value.get<Json::number_unsigned_t>());
    }
    if (value.is_number_integer()) {
        return QString::number(value.get<Json::number_integer_t>());
    }
    if (value.is_number_float()) {
        return numbertext::toShortestText(value.get<double>());
    }
    return {};
}

std::optional<QString> jsonString(const Json &value)
{
    if (!value.is_string()) {
        return std::nullopt;
    }
    QString text = normalizedText(value);
    return text.isEmpty() ? std::nullopt : std::optional(text);
}

std::optional<QString> jsonLdText(const Json &value)
{
    // Only the first element of a list is looked at: when it is an object, a boolean or a list,
    // the result is nothing even if a text follows. An empty list stays a list and also ends in
    // the last branch.
    const Json &single = value.is_array() && !value.empty() ? value.front() : value;
    QString text;
    if (single.is_string()) {
        text = toQString(single);
    } else if (single.is_number()) {
        text = numberText(single);
    } else {
        return std::nullopt;
    }
    QString clean = cleanHtmlText(htmlToText(text));
    return clean.isEmpty() ? std::nullopt : std::optional(clean);
}

// Numbers and objects are passed over: ["Dinner, Quick", 5] gives "Dinner" and "Quick". Duplicates
// stay in, so callers that need distinct names have to check for themselves.
QStringList jsonLdNames(const Json &value)
{
    QStringList names;
    const auto add = [&names](const Json &element) {
        if (!element.is_string()) {
            return;
        }
        // Markup and entities are read before the split, so a comma written as an entity separates
        // names too.
        for (const QString &piece : jsonLdText(element).value_or(QString()).split(u',')) {
            QString name = ecmaTrimmed(piece);
            if (!name.isEmpty()) {
                names.append(std::move(name));
            }
        }
    };
    if (value.is_array()) {
        for (const Json &element : value) {
            add(element);
        }
    } else {
        add(value);
    }
    return names;
}

std::optional<QString> jsonName(const Json &value)
{
    return jsonString(value.is_object() ? member(value, "name") : value);
}

// A text gives its non-blank lines. In a list, each element is a group, a nested list or a single
// item. A single object outside a list gives nothing.
QStringList toStringList(const Json &value)
{
    QStringList items;
    if (value.is_string()) {
        // No "\r\n" replacement is needed here, since trimming each line also takes off a "\r"
        // left at its end.
        for (const QString &line : toQString(value).split(u'\n')) {
            QString item = ecmaTrimmed(line);
            if (!item.isEmpty()) {
                items.append(std::move(item));
            }
        }
        return items;
    }
    if (!value.is_array()) {
        return items;
    }
    for (const Json &element : value) {
        // member() gives null for an element that is no object, so texts, numbers and nested lists
        // fall through to the branches below. An object whose "ingredients" or "items" is no list
        // is read as one ingredient.
        const Json &ingredients = member(element, "ingredients");
        const Json &group = ingredients.is_null() ? member(element, "items") : ingredients;
        if (group.is_array()) {
            std::optional<QString> name = jsonString(member(element, "name"));
            if (!name) {
                name = jsonString(member(element, "title"));
            }
            // { "name": "Sauce", "items": ["1 cup milk"] } gives "Sauce:" and "1 cup milk". A
            // group without a name adds its items without a heading.
            if (name) {
                items.append(groupTitle(*name));
            }
            for (const Json &item : group) {
                items.append(itemText(item));
            }
        } else if (element.is_array()) {
            for (const Json &item : element) {
                items.append(itemText(item));
            }
        } else {
            items.append(itemText(element));
        }
    }
    // Removes the empty results of itemText() in one go; Qt compares a null and an empty QString
    // as equal, so both kinds disappear.
    items.removeAll(QString());
    return items;
}

QStringList jsonLdLines(const Json &value)
{
    QStringList lines;
    for (const QString &item : toStringList(value)) {
        // The split has to come before cleanHtmlText(), which would fold the line breaks into a
        // single line.
        for (const QString &piece : htmlToText(item).split(u'\n')) {
            QString line = cleanHtmlText(piece);
            if (!line.isEmpty()) {
                lines.append(std::move(line));
            }
        }
    }
    return lines;
}

// A ready-made line is preferred over one put together from parts. { "amount": 1.5, "unit": {
// "name": "cup" }, "name": "milk", "note": "warm" } has no such line and becomes "1.5 cup milk
// (warm)".
QString jsonIngredient(const Json &object)
{
    for (std::string_view key : { "text", "display", "original", "content" }) {
        const Json &value = member(object, key);
        if (value.is_string()) {
            if (const QString line = normalizedText(value); !line.isEmpty()) {
                return plainFractions(line);
            }
        }
    }
    // Without a name the parts would not make an ingredient, so whatever texts the object holds
    // are used instead.
    const std::optional<QString> name = jsonName(firstPresent(object, { "name", "ingredient", "item", "food" }));
    if (!name) {
        return jsonWords(object);
    }
    const std::optional<QString> note = jsonString(firstPresent(object, { "note", "preparation", "prep" }));
    // An amount of 0 or below comes back as nothing and is left out, so the line then starts with
    // the unit or the name.
    const std::optional<QString> amount = jsonAmount(firstPresent(object, { "amount", "quantity", "qty" }));
    const std::optional<QString> unit = jsonName(firstPresent(object, { "unit", "measure" }));
    QStringList parts;
    for (const std::optional<QString> &part : { amount, unit, name }) {
        if (part) {
            parts.append(*part);
        }
    }
    if (note) {
        parts.append(u'(' % *note % u')');
    }
    return parts.join(u' ');
}

// Text that reads as a number is rewritten, so "2.50" becomes "2.5", while "a pinch" is returned
// unchanged. Zero, negative and non-finite amounts give nothing, whether they arrive as number or
// text.
std::optional<QString> jsonAmount(const Json &value)
{
    std::optional<double> number;
    std::optional<QString> text;
    if (value.is_number()) {
        number = value.get<double>();
    } else {
        text = jsonString(value);
        if (text) {
            number = numbertext::parseReal(*text);
        }
    }
    if (!number) {
        return text;
    }
    if (std::isfinite(*number) && *number > 0) {
        return plainNumber(*number);
    }
    return std::nullopt;
}

QString plainNumber(double value)
{
    // An infinity equals its own truncation, so non-finite values have to leave before the
    // whole-number test.
    if (!std::isfinite(value)) {
        return numbertext::toShortestText(value);
    }
    if (value == std::trunc(value)) {
        return wholeNumberText(value);
    }
    // 2.5 goes from "2.500" to "2.5", and 9.9999 from "10.000" over "10." to "10". The decimal
    // point stops the loop, which protects the zeros of the whole part.
    QString fixed = numbertext::toFixed(value, 3);
    while (fixed.endsWith(u'0')) {
        fixed.chop(1);
    }
    if (fixed.endsWith(u'.')) {
        fixed.chop(1);
    }
    // A value like 0.0001 rounds to "0.000" and shrinks to "0"; its full text form is returned so
    // that a small amount does not read as none.
    return fixed == u"0"_s || fixed == u"-0"_s ? numbertext::toShortestText(value) : fixed;
}

QString plainFractions(const QString &text)
{
    static const EcmaRegExp raisedFraction(u"([⁰¹²³⁴⁵⁶⁷⁸⁹]{1,4})/([₀₁₂₃₄₅₆₇₈₉]{1,4})");
    static const QStringView superscripts = u"⁰¹²³⁴⁵⁶⁷⁸⁹";
    static const QStringView subscripts = u"₀₁₂₃₄₅₆₇₈₉";
    // A digit's position in the table is its value, so both tables must stay in the order 0 to 9.
    // The pattern only lets through characters from these tables, which keeps indexOf() from
    // returning -1.
    const auto plain = [](QStringView digits, QStringView table) {
        QString text;
        for (QChar digit : digits) {
            text += QChar(char16_t(u'0' + table.indexOf(digit)));
        }
        return text;
    };
    return raisedFraction.replaceAll(text, [&](const QRegularExpressionMatch &match) -> QString {
        return plain(match.capturedView(1), superscripts) % u'/' % plain(match.capturedView(2), subscripts);
    });
}

QString jsonWords(const Json &object)
{
    // The first two alternatives need only match the start of the text; the third needs the whole
    // text to be 24 or more hex digits.
    static const EcmaRegExp idLike(u"^(?:https?://|[0-9a-f]{8}-[0-9a-f]{4}-|[0-9a-f]{24,}$)", EcmaFlag::IgnoreCase);
    if (!object.is_object()) {
        return {};
    }
    QStringList words;
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QString key = QString::fromStdString(it.key());
        // The endings are compared with case, so "unitId" is skipped but a key like "grid" is
        // kept.
        if (key == u"id"_s || key == u"uuid"_s || key.startsWith(u'@') || key.endsWith(u"Id"_s) || key.endsWith(u"ID"_s) || key.endsWith(u"_id"_s)) {
            continue;
        }
        const std::optional<QString> text = jsonString(it.value());
        if (text && !idLike.test(*text)) {
            words.append(*text);
        }
    }
    return words.join(u' ');
}

// A list gives the address of its first element that has one. In an object a "url" that is not
// null decides, and "contentUrl" is not tried after it.
std::optional<QString> extractImage(const Json &value, int depth)
{
    constexpr int maxDepth = 5;
    // Texts are handled before the depth check, so an address at depth 5 is still read while a
    // list or object there is not opened.
    if (value.is_string()) {
        QString address = ecmaTrimmed(toQString(value));
        return address.isEmpty() ? std::nullopt : std::optional(address);
    }
    if (depth >= maxDepth) {
        return std::nullopt;
    }
    if (value.is_array()) {
        for (const Json &element : value) {
            if (std::optional<QString> address = extractImage(element, depth + 1)) {
                return address;
            }
        }
        return std::nullopt;
    }
    if (value.is_object()) {
        const Json &url = member(value, "url");
        return extractImage(url.is_null() ? member(value, "contentUrl") : url, depth + 1);
    }
    return std::nullopt;
}

std::optional<QString> extractServings(const Json &value)
{
    if (value.is_number_integer()) {
        return numberText(value) % u" servings";
    }
    if (value.is_number_float()) {
        const double number = value.get<double>();
        if (!std::isfinite(number)) {
            return std::nullopt;
        }
        // A whole real loses its decimal point here, which numberText() would keep: 4.0 gives "4
        // servings" and 2.5 gives "2.5 servings".
        return (number == std::trunc(number) ? wholeNumberText(number) : numbertext::toShortestText(number)) % u" servings";
    }
    if (value.is_string()) {
        // The text is passed on untrimmed and may be empty or hold markup; both recipe builders
        // clean it afterwards.
        return toQString(value);
    }
    if (value.is_array()) {
        for (const Json &element : value) {
            // Skipping nested lists limits the recursion to one level.
            if (element.is_array()) {
                continue;
            }
            // A number in a list stays bare: [4, "4 loaves"] gives "4", without the word
            // "servings".
            const QString text = element.is_number() ? numberText(element) : extractServings(element).value_or(QString());
            if (!isBlank(text)) {
                return text;
            }
        }
        return std::nullopt;
    }
    // { "value": 4, "unitText": "loaves" } gives "4 loaves", and without a usable unit "4
    // servings". Null and booleans also arrive here and end as nothing, because member() finds no
    // "value" in them.
    const Json &amount = member(value, "value");
    if (amount.is_number() || amount.is_string()) {
        const Json &unit = member(value, "unitText");
        const QString unitText = unit.is_string() ? toQString(unit) : unit.is_number() ? numberText(unit) : u"servings"_s;
        return (amount.is_string() ? toQString(amount) : numberText(amount)) % u' ' % unitText;
    }
    return std::nullopt;
}

std::optional<QString> nutritionLine(const Json &value)
{
    if (!value.is_object()) {
        return std::nullopt;
    }
    const struct
    {
        std::string_view key;
        QStringView label;
    } fields[] = {
        { "calories", u"Calories" },
        { "proteinContent", u"Protein" },
        { "carbohydrateContent", u"Carbs" },
        { "fatContent", u"Fat" },
        { "fiberContent", u"Fiber" },
    };
    QStringList parts;
    // The order of the table is the order of the output, and absent values leave no gap: calories
    // "250 kcal" and fat "9 g" give "Nutrition: Calories: 250 kcal | Fat: 9 g".
    for (const auto &field : fields) {
        if (const std::optional<QString> text = jsonLdText(member(value, field.key))) {
            parts.append(field.label % u": " % *text);
        }
    }
    return parts.isEmpty() ? std::nullopt : std::optional(u"Nutrition: "_s % parts.join(u" | "_s));
}

QStringList extractJsonInstructions(const Json &value, bool fromFile)
{
    QList<InstructionEntry> entries;
    collectInstructions(value, 0, fromFile, entries);
    const auto headings = std::count_if(entries.cbegin(), entries.cend(), [](const InstructionEntry &entry) { return entry.heading; });
    // A lone heading in front covers the whole list and divides nothing, so it is dropped; one
    // further down separates steps and stays. A count of 1 also guarantees that first() has an
    // entry to return.
    if (headings == 1 && entries.first().heading) {
        entries.removeFirst();
    }
    return stepsWithTitles(entries);
}

QStringList stepsWithTitles(const QList<InstructionEntry> &entries)
{
    // When there is just one step, its line breaks are taken as the borders between steps, so one
    // object text of three lines gives three steps. With two or more steps each entry stays whole.
    // Headings do not count.
    const auto steps = std::count_if(entries.cbegin(), entries.cend(), [](const InstructionEntry &entry) { return !entry.heading; });
    QStringList lines;
    for (const InstructionEntry &entry : entries) {
        const QStringList pieces = entry.heading ? QStringList { groupTitle(entry.text) } : steps == 1 ? entry.text.split(u'\n') : QStringList { entry.text };
        for (const QString &piece : pieces) {
            QString line = stepText(piece);
            if (!line.isEmpty()) {
                lines.append(std::move(line));
            }
        }
    }
    return lines;
}

QString groupTitle(const QString &text)
{
    qsizetype end = text.size();
    // "Sauce : " becomes "Sauce:". The test for end > 0 comes first because a text of nothing but
    // colons and blanks is used up entirely and gives ":".
    while (end > 0 && (text[end - 1] == u':' || text[end - 1] == u' ' || text[end - 1] == u'\t')) {
        --end;
    }
    return text.first(end) % u':';
}

std::optional<QString> stepObjectText(const Json &object)
{
    for (std::string_view key : { "text", "instruction", "direction", "content", "step_text", "step" }) {
        const Json &value = member(object, key);
        if (!value.is_string()) {
            continue;
        }
        QString text = normalizedText(value);
        // A text that is only a number is taken as a step's number, not its wording: { "step":
        // "2", "description": "Stir" } gives nothing here, and collectInstructions() goes on to
        // the description.
        if (text.isEmpty() || numbertext::parseInteger(text) || numbertext::parseReal(text)) {
            continue;
        }
        return text;
    }
    return std::nullopt;
}

} // namespace bw::webimport
