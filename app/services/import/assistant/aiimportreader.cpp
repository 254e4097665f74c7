/*
 * Turns the free-form answer of an AI assistant into recipe objects and says what is wrong when
 * that fails. The answer is repaired and cut into JSON blocks, each block is cleaned and parsed,
 * and the objects found are normalized and collected together with their links to one another.
 * Failures on the way travel as exceptions; check turns them into one error with a message, while
 * extractRecipes turns them into an empty list. The field checks expect normalized recipes, so
 * they run after decoding. Apart from constants no state is shared: the result under construction
 * is handed from step to step.
 */
#include "app/services/import/assistant/aiimportservice.h"

#include "app/services/import/engine/text/importtext.h"
#include "app/utils/json.h"
#include "app/utils/numbertext.h"
#include "app/utils/text/textutils.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

// Whole numbers beyond this are no longer exact in a double, so no answer's count is that large.
constexpr double largestWhole = 1e15;
// Counted in UTF-16 code units after trimming. A longer tag is dropped whole, not shortened.
constexpr qsizetype longestTag = 30;
// The cuisine counts towards this limit too, since its pieces go into the same list.
constexpr qsizetype mostTags = 8;

// Accepts straight and curly quotes, single and double, because chat programs often restyle them.
// This serves only to recognize keys; readJsonValue lets nothing but the plain double quote open
// or close a string.
bool isQuote(QChar c)
{
    const char16_t u = c.unicode();
    return u == u'"' || u == u'\'' || u == 0x201C || u == 0x201D || u == 0x2018 || u == 0x2019;
}

// Every code unit an answer may carry as white space between tokens, exotic spaces and the
// byte-order mark included.
bool isJsonSpace(QChar c)
{
    // The ranges also take in zero-width characters and direction marks, which cannot be seen in
    // the answer. JSON itself allows only space, tab, line feed and carriage return between
    // tokens, so readJsonValue replaces the others with a plain space.
    const char16_t u = c.unicode();
    return u == u' ' || u == u'\n' || u == u'\r' || u == u'\t' || u == 0x0B || u == 0x0C || u == 0x85 || u == 0xA0 || (u >= 0x2000 && u <= 0x200F)
        || (u >= 0x2028 && u <= 0x202F) || (u >= 0x205F && u <= 0x206F) || u == 0x3000 || u == 0xFEFF;
}

// White space as the patterns' "\s" has it.
bool isPatternSpace(QChar c)
{
    const char16_t u = c.unicode();
    return recipetext::isBlank(c) || u == 0x0B || u == 0x0C;
}

// The length test has to come first, because sliced needs a range that lies inside the text. What
// follows the word is not looked at: "titles" matches "title" here, and the callers check the next
// character themselves.
bool wordAt(const QString &text, qsizetype at, QStringView word)
{
    return at + word.size() <= text.size() && QStringView(text).sliced(at, word.size()).compare(word, Qt::CaseInsensitive) == 0;
}

// Returns the text's size when nothing but blanks remain, so callers compare the index with the
// size before reading there.
qsizetype skipPatternSpaces(const QString &text, qsizetype at)
{
    while (at < text.size() && isPatternSpace(text[at])) {
        ++at;
    }
    return at;
}

// The end of the comment starting at i, or nothing when none starts there.
std::optional<qsizetype> skipComment(const QString &text, qsizetype i)
{
    if (text[i] != u'/' || i + 1 >= text.size()) {
        return std::nullopt;
    }
    if (text[i + 1] == u'/') {
        const qsizetype end = text.indexOf(u'\n', i + 2);
        return end < 0 ? text.size() : end;
    }
    if (text[i + 1] == u'*') {
        const qsizetype end = text.indexOf(u"*/"_s, i + 2);
        return end < 0 ? text.size() : end + 2;
    }
    return std::nullopt;
}

// These words let an object be recognized when its first key is unquoted or in curly quotes. A key
// in plain double quotes needs no entry, as opensJsonValue accepts any of those.
constexpr QStringView looseKeyWords[] = { u"title",
    u"description",
    u"servings",
    u"prepTimeMinutes",
    u"cookTimeMinutes",
    u"course",
    u"category",
    u"cuisine",
    u"tags",
    u"rating",
    u"sourceUrl",
    u"notes",
    u"ingredients",
    u"steps",
    u"recipes",
    u"links",
    u"version" };
constexpr QStringView recipeWords[] = { u"title", u"ingredients", u"steps", u"recipes" };

// An optional quote, a key word of the prompt, an optional quote, spaces and a colon, at c.
bool looseKeyAt(const QString &text, qsizetype c)
{
    // The two quotes are optional independently of each other and need not match. For a
    // curly-quoted title followed by a space and a colon, the word starts at 1, the closing quote
    // is at 6 and the colon is found at 8.
    qsizetype at = c;
    if (at < text.size() && isQuote(text[at])) {
        ++at;
    }
    for (const QStringView word : looseKeyWords) {
        if (!wordAt(text, at, word)) {
            continue;
        }
        qsizetype after = at + word.size();
        if (after < text.size() && isQuote(text[after])) {
            ++after;
        }
        after = skipPatternSpaces(text, after);
        if (after < text.size() && text[after] == u':') {
            return true;
        }
    }
    return false;
}

// A quoted "title" with a colon and a quoted value, or a quoted list key with a colon and "[", at i;
// the word found.
std::optional<QString> recipeFieldAt(const QString &text, qsizetype i)
{
    if (!isQuote(text[i])) {
        return std::nullopt;
    }
    for (const QStringView word : recipeWords) {
        const qsizetype at = i + 1;
        if (!wordAt(text, at, word)) {
            continue;
        }
        qsizetype after = at + word.size();
        if (after >= text.size() || !isQuote(text[after])) {
            continue;
        }
        after = skipPatternSpaces(text, after + 1);
        if (after >= text.size() || text[after] != u':') {
            continue;
        }
        after = skipPatternSpaces(text, after + 1);
        if (after >= text.size()) {
            continue;
        }
        // Looking at the value as well keeps chat remarks from counting as lost recipe parts. A
        // quoted "steps" followed by a colon and "[" is reported, while the same word followed by
        // a colon and plain prose is not.
        const bool isTitle = word == u"title";
        if ((isTitle && isQuote(text[after])) || (!isTitle && text[after] == u'[')) {
            return text.sliced(at, word.size());
        }
    }
    return std::nullopt;
}

// Whether a recipe word appears quoted, or as a key before a colon, anywhere in the text.
bool hasRecipeKey(const QString &text)
{
    // The test runs at each position without asking for a word start, so "subtitle:" counts as
    // well. The answer decides whether an unreadable block stops the import or is skipped, and a
    // yes makes sure that a damaged recipe is not dropped in silence.
    for (qsizetype i = 0; i < text.size(); ++i) {
        for (const QStringView word : recipeWords) {
            if (!wordAt(text, i, word)) {
                continue;
            }
            qsizetype after = i + word.size();
            if (i > 0 && isQuote(text[i - 1]) && after < text.size() && isQuote(text[after])) {
                return true;
            }
            if (after < text.size() && isQuote(text[after])) {
                ++after;
            }
            after = skipPatternSpaces(text, after);
            if (after < text.size() && text[after] == u':') {
                return true;
            }
        }
    }
    return false;
}

// A lone bracket at the end of a chat sentence is no answer; one at the start of a line or after a
// comma is an answer that was cut off.
bool canBeginValue(const QString &text, qsizetype a)
{
    // isJsonSpace includes line breaks, so the loop excludes them by hand to stop at the start of
    // the line. With "look here {" it stops at the "e" and refuses; a brace alone on its line, or
    // at the very start of the text, is accepted.
    qsizetype at = a - 1;
    while (at >= 0 && isJsonSpace(text[at]) && text[at] != u'\n' && text[at] != u'\r') {
        --at;
    }
    if (at < 0) {
        return true;
    }
    const QChar c = text[at];
    return c == u'\n' || c == u'\r' || c == u',' || c == u'[' || c == u'{';
}

// Looks past spaces and comments at the first thing inside the bracket. An array must begin with
// an object, so a footnote such as "[1]" in the chat text is passed over, and so is "[]". The
// recursion goes one level at most, because it is entered only with a brace. When an outer bracket
// is refused, the caller moves on by one character and still finds an object further in.
bool opensJsonValue(const QString &text, qsizetype a)
{
    qsizetype c = a + 1;
    while (c < text.size()) {
        if (isJsonSpace(text[c])) {
            ++c;
            continue;
        }
        if (const std::optional<qsizetype> end = skipComment(text, c)) {
            c = *end;
            continue;
        }
        break;
    }
    if (c >= text.size()) {
        return canBeginValue(text, a);
    }
    if (text[a] == u'[') {
        return text[c] == u'{' && opensJsonValue(text, c);
    }
    return text[c] == u'"' || text[c] == u'}' || looseKeyAt(text, c);
}

// The end is an index into the source text, one past the closing bracket. It cannot be worked out
// from the length of the cleaned text, which may be shorter.
struct ReadBlock
{
    QString text;
    qsizetype end = 0;
};

// The block from its opening bracket, with comments, trailing commas and odd spaces cleaned out;
// nothing when it never closes.
std::optional<ReadBlock> readJsonValue(const QString &text, qsizetype start)
{
    // Only brackets of the opening kind are counted; the other kind is copied and left to the
    // parser. So {"a":[1} counts as a complete block here and fails later, when it is parsed.
    const QChar open = text[start];
    const QChar close = open == u'{' ? u'}' : u']';
    QString out;
    out.reserve(qMin<qsizetype>(text.size() - start, 1 << 16));
    int depth = 0;
    bool inString = false;
    bool pendingComma = false;
    qsizetype i = start;
    while (i < text.size()) {
        const QChar c = text[i];
        if (inString) {
            out += c;
            // An escaped character is copied together with its backslash, so an escaped quote does
            // not end the string.
            if (c == u'\\' && i + 1 < text.size()) {
                out += text[i + 1];
                i += 2;
                continue;
            }
            if (c == u'"') {
                inString = false;
            }
            ++i;
            continue;
        }
        // This comes after the string branch, so the two slashes of a web address inside a string
        // are not taken for a comment.
        if (const std::optional<qsizetype> end = skipComment(text, i)) {
            i = *end;
            continue;
        }
        if (isJsonSpace(c)) {
            out += c == u'\n' || c == u'\r' || c == u'\t' ? c : QChar(u' ');
            ++i;
            continue;
        }
        // A comma is held back until the next token shows whether it is needed. "[1, 2,]" becomes
        // "[1 ,2]": the first comma is written when the 2 arrives, after the space, and the last
        // is dropped at the bracket. With two commas in a row the first is written at once, so a
        // missing value is not hidden from the parser.
        if (c == u',') {
            if (pendingComma) {
                out += u',';
            }
            pendingComma = true;
            ++i;
            continue;
        }
        if (pendingComma && c != u'}' && c != u']') {
            out += u',';
        }
        pendingComma = false;
        out += c;
        if (c == u'"') {
            inString = true;
        } else if (c == open) {
            ++depth;
        } else if (c == close) {
            // The opening bracket raised the depth to 1, so a closing one met at depth 1 is its
            // partner. The text behind it is left for the caller.
            if (depth == 1) {
                return ReadBlock { out, i + 1 };
            }
            --depth;
        }
        ++i;
    }
    return std::nullopt;
}

// From the first opening bracket to the last closing one, or the trimmed text.
QString bracketed(const QString &text)
{
    // Serves as a fallback when no block was recognized. The two brackets need not be of the same
    // kind: "Here: {x] ok" gives "{x]", which the parser can then complain about.
    qsizetype first = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'{' || text[i] == u'[') {
            first = i;
            break;
        }
    }
    qsizetype last = -1;
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        if (text[i] == u'}' || text[i] == u']') {
            last = i;
            break;
        }
    }
    if (first >= 0 && last > first) {
        return text.sliced(first, last - first + 1);
    }
    return fileimport::trimmed(text);
}

bool couldBeRecipe(const Json &value)
{
    // Searches the whole nested value and ignores the case of keys, so {"data":{"Title":"x"}}
    // counts. Plain values and empty containers do not.
    if (value.is_object()) {
        for (auto member = value.begin(); member != value.end(); ++member) {
            const QString key = QString::fromStdString(member.key()).toLower();
            if (key == u"title" || key == u"ingredients" || key == u"steps" || key == u"recipes") {
                return true;
            }
            if (couldBeRecipe(member.value())) {
                return true;
            }
        }
        return false;
    }
    if (value.is_array()) {
        for (const Json &element : value) {
            if (couldBeRecipe(element)) {
                return true;
            }
        }
    }
    return false;
}

// With several blocks, an object without any recipe key is dropped as a side remark. A lone block
// is kept whatever it holds, so that checkSingleRecipe can later name the field it lacks.
void takeObject(Json object, bool manyBlocks, AiDecodeResult &result)
{
    if (manyBlocks && !couldBeRecipe(object)) {
        return;
    }
    const auto recipes = object.find("recipes");
    if (recipes == object.end() || !recipes->is_array()) {
        AiImportService::normalizeRecipe(object);
        result.recipes.append(std::move(object));
        return;
    }
    AiLinkedBlob set;
    for (Json &element : *recipes) {
        if (element.is_object()) {
            AiImportService::normalizeRecipe(element);
            // The position is noted before the append, so it is exactly where the recipe will
            // land. With two recipes already collected, a set of three notes 2, 3 and 4. These
            // positions hold only as long as nobody reorders or removes entries in the result's
            // recipes.
            set.recipes.append(result.recipes.size());
            result.recipes.append(element);
        }
    }
    const auto links = object.find("links");
    if (links != object.end() && links->is_object()) {
        for (auto link = links->begin(); link != links->end(); ++link) {
            QStringList titles;
            if (link->is_string()) {
                titles.append(toQString(*link));
            } else if (link->is_array()) {
                for (const Json &title : *link) {
                    if (title.is_string()) {
                        titles.append(toQString(title));
                    }
                }
            }
            if (!titles.isEmpty()) {
                set.links.append({ QString::fromStdString(link.key()), titles });
            }
        }
    }
    // A set without usable links is not recorded, but its recipes are already in the result and
    // stay there as separate ones.
    if (!set.recipes.isEmpty() && !set.links.isEmpty()) {
        result.linkedSets.append(std::move(set));
    }
}

bool isTagSeparator(QChar c)
{
    // Besides the Latin signs, this covers the full-width comma and semicolon, the ideographic
    // comma, and the Arabic comma and semicolon, so tag lists in those scripts split as well.
    const char16_t u = c.unicode();
    return u == u',' || u == u';' || u == u'\n' || u == u'\r' || u == 0xFF0C || u == 0x3001 || u == 0xFF1B || u == 0x060C || u == 0x061B;
}

// Both indexes count from 1, as they are shown to the user. With recipe index 2 the message starts
// with "Recipe #2: "; without an index the prefix is left out.
std::optional<AiImportError> failure(
    AiImportProblem problem, const QString &message, std::optional<int> recipeIndex, std::optional<int> itemIndex = std::nullopt)
{
    const QString prefix = recipeIndex ? u"Recipe #%1: "_s.arg(*recipeIndex) : QString();
    return AiImportError { .problem = problem, .message = prefix + message, .recipeIndex = recipeIndex, .itemIndex = itemIndex };
}

// Only a string passes, so a number as a title would fail here if normalizeRecipe had not already
// turned it into text.
bool isFilledText(const Json &object, std::string_view key)
{
    const auto member = object.find(key);
    return member != object.end() && member->is_string() && !fileimport::trimmed(toQString(*member)).isEmpty();
}

} // namespace

QString toString(AiImportProblem problem)
{
    // The enum value is used as the position in this list, so the order must follow the enum's
    // declaration. A value past the end gives an empty name.
    static const QStringList names = { u"noRecipes"_s,
        u"invalidJson"_s,
        u"cutOff"_s,
        u"outsideBrackets"_s,
        u"blockUnreadable"_s,
        u"missingTitle"_s,
        u"missingIngredients"_s,
        u"noIngredients"_s,
        u"ingredientInvalid"_s,
        u"ingredientNoName"_s,
        u"missingSteps"_s,
        u"noSteps"_s,
        u"stepInvalid"_s,
        u"stepNoInstruction"_s };
    return u"AiImportProblem."_s + names.value(static_cast<int>(problem));
}

// The text goes to the base class and the details stay here. Where this is thrown, the message
// inside the error is left empty, and check fills it in.
AiJsonException::AiJsonException(QString message, AiImportError error) : FormatError(std::move(message)), m_error(std::move(error))
{
}

const AiImportError &AiJsonException::error() const
{
    return m_error;
}

// Throwing from this class keeps the full type and its details; the base class's version would
// throw only the base part. A further subclass needs its own raise and clone for the same reason.
void AiJsonException::raise() const
{
    throw *this;
}

AiJsonException *AiJsonException::clone() const
{
    return new AiJsonException(*this);
}

// The base class is initialized before the members, so both strings are still whole when they are
// joined for what(); only afterwards are they moved.
AiImportArgumentError::AiImportArgumentError(QString name, QString message)
    : std::invalid_argument(QString(name + u": "_s + message).toStdString()), m_name(std::move(name)), m_message(std::move(message))
{
}

const QString &AiImportArgumentError::name() const
{
    return m_name;
}

const QString &AiImportArgumentError::message() const
{
    return m_message;
}

// Walks through the chat text, takes out each block and jumps behind it, so the test for stray
// fields sees only text outside the blocks. The list returned has at least one entry; a bracket
// that never closes, or a recipe field outside the brackets, raises AiJsonException instead.
QStringList AiImportService::splitMultipleJson(const QString &answer)
{
    const QString text = repairMojibake(answer);
    const qsizetype lastCommentEnd = text.lastIndexOf(u"*/"_s);
    QStringList blocks;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        if ((c == u'{' || c == u'[') && opensJsonValue(text, i)) {
            std::optional<ReadBlock> block = readJsonValue(text, i);
            if (!block) {
                throw AiJsonException(u"A bracket is opened and never closed. The answer may have been cut off."_s, { .problem = AiImportProblem::cutOff });
            }
            blocks.append(std::move(block->text));
            i = block->end;
            continue;
        }
        // A slash after a colon or another slash belongs to a web link of the chat text.
        if (c == u'/' && (i == 0 || (text[i - 1] != u':' && text[i - 1] != u'/'))) {
            const bool blockComment = i + 1 < text.size() && text[i + 1] == u'*';
            if (!blockComment || lastCommentEnd >= i + 2) {
                if (const std::optional<qsizetype> end = skipComment(text, i)) {
                    i = *end;
                    continue;
                }
            }
        }
        if (const std::optional<QString> field = recipeFieldAt(text, i)) {
            QString message = u"\""_s + *field + u"\" stands outside the brackets of a recipe"_s;
            if (!blocks.isEmpty()) {
                message += u", after block "_s + QString::number(blocks.size());
            }
            message += u". A bracket or a quote may be missing, or it is a remark to take out."_s;
            throw AiJsonException(message, { .problem = AiImportProblem::outsideBrackets, .fieldName = *field });
        }
        ++i;
    }
    // With no block found, the likeliest stretch is passed on anyway, so that the parser's own
    // message tells the user what is wrong.
    if (blocks.isEmpty()) {
        blocks.append(bracketed(text));
    }
    return blocks;
}

// A block that cannot be parsed stops the import only if there are others and it contains a recipe
// word. Otherwise its error is remembered and raised at the end, provided no recipe was found at
// all.
AiDecodeResult AiImportService::decodeMultipleBlobs(const QString &text)
{
    const QStringList blocks = splitMultipleJson(text);
    const bool manyBlocks = blocks.size() >= 2;
    AiDecodeResult result;
    std::optional<QString> firstFailure;
    for (qsizetype index = 0; index < blocks.size(); ++index) {
        JsonParseResult parsed = parseJson(blocks[index]);
        if (!parsed.value) {
            if (manyBlocks && hasRecipeKey(blocks[index])) {
                const int number = int(index + 1);
                const int count = int(blocks.size());
                throw AiJsonException(u"Block %1 of %2 could not be read (%3)"_s.arg(number).arg(count).arg(parsed.error),
                    { .problem = AiImportProblem::blockUnreadable, .itemIndex = number, .blockCount = count });
            }
            if (!firstFailure) {
                firstFailure = parsed.error;
            }
            continue;
        }
        if (parsed.value->is_array()) {
            for (Json &element : *parsed.value) {
                if (element.is_object()) {
                    takeObject(std::move(element), manyBlocks, result);
                }
            }
        } else if (parsed.value->is_object()) {
            takeObject(std::move(*parsed.value), manyBlocks, result);
        }
    }
    // Reaching this without a remembered error means that everything parsed but held no recipe.
    // Unless the second look at the whole answer fails to parse, the empty result is returned, and
    // check reports noRecipes.
    if (result.recipes.isEmpty()) {
        if (firstFailure) {
            throw fileimport::FormatError(*firstFailure);
        }
        if (manyBlocks) {
            // Only so that the decoder's complaint about the whole answer surfaces.
            const QString whole = bracketed(repairMojibake(text));
            if (hasRecipeKey(whole)) {
                const JsonParseResult parsed = parseJson(whole);
                if (!parsed.value) {
                    throw fileimport::FormatError(parsed.error);
                }
            }
        }
    }
    return result;
}

// Gives the text of a string or number and the first string in an array. Null, booleans, objects
// and arrays without a string give nothing.
std::optional<QString> AiImportService::asText(const Json &value)
{
    if (value.is_string()) {
        return toQString(value);
    }
    if (value.is_number_integer()) {
        return value.is_number_unsigned() ? QString::number(value.get<quint64>()) : QString::number(value.get<qint64>());
    }
    if (value.is_number_float()) {
        const double number = value.get<double>();
        if (number == 0) {
            return u"0"_s;
        }
        // Below the limit the cast to a 64-bit integer is exact, so 4.0 becomes "4". A value such
        // as 2.5 goes on to the shortest form.
        if (std::abs(number) < largestWhole && number == std::trunc(number)) {
            return QString::number(qint64(number));
        }
        QString shortest = numbertext::toShortestText(number);
        if (shortest.endsWith(u".0"_s)) {
            shortest.chop(2);
        }
        return shortest;
    }
    if (value.is_array()) {
        for (const Json &element : value) {
            if (element.is_string()) {
                return toQString(element);
            }
        }
    }
    return std::nullopt;
}

std::optional<qint64> AiImportService::asInt(const Json &value)
{
    std::optional<double> number;
    if (value.is_number()) {
        number = value.get<double>();
    } else if (value.is_string()) {
        if (const std::optional<qint64> parsed = numbertext::parseInteger(fileimport::trimmed(toQString(value)))) {
            number = double(*parsed);
        }
    }
    // Converting a double that is not finite or too large for the integer type is undefined, so
    // such values are refused before the cast. Rounding takes halves away from zero: 2.5 gives 3
    // and -2.5 gives -3.
    if (!number || !std::isfinite(*number) || std::abs(*number) >= largestWhole) {
        return std::nullopt;
    }
    return qint64(std::round(*number));
}

// A missing key, null, an unusable value and blank text all come back as nothing, so callers have
// one case of absence to handle.
std::optional<QString> AiImportService::optString(const Json &object, std::string_view key)
{
    const auto member = object.find(key);
    if (member == object.end() || member->is_null()) {
        return std::nullopt;
    }
    const std::optional<QString> text = asText(*member);
    if (!text) {
        return std::nullopt;
    }
    QString trimmed = fileimport::trimmed(*text);
    return trimmed.isEmpty() ? std::nullopt : std::optional(trimmed);
}

std::optional<qint64> AiImportService::optInt(const Json &object, std::string_view key)
{
    const auto member = object.find(key);
    return member == object.end() ? std::nullopt : asInt(*member);
}

// Builds the form in which tags are compared: lower case, with each run of other characters
// reduced to one space and none at the ends. "Gluten-Free!" and "gluten free" both give "gluten
// free", and a tag of punctuation alone gives an empty key.
QString AiImportService::tagKey(const QString &text)
{
    const QString lower = text.toLower();
    QString key;
    bool inRun = false;
    for (qsizetype i = 0; i < lower.size(); ++i) {
        char32_t code = lower[i].unicode();
        qsizetype units = 1;
        // A letter outside the basic plane takes two code units, and neither half counts as a
        // letter alone. They are joined for the test, and the loop then steps over both.
        if (lower[i].isHighSurrogate() && i + 1 < lower.size() && lower[i + 1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(lower[i], lower[i + 1]);
            units = 2;
        }
        if (QChar::isLetterOrNumber(code)) {
            if (!inRun && !key.isEmpty()) {
                key += u' ';
            }
            key += QStringView(lower).sliced(i, units);
            inRun = true;
        } else {
            inRun = false;
        }
        i += units - 1;
    }
    return key;
}

QString AiImportService::titleKey(const Json &value)
{
    return value.is_string() ? fileimport::trimmed(toQString(value)).toLower() : QString();
}

// Raises the first letter of each word and leaves the others as they are, so "gluten-free BBQ"
// becomes "Gluten-Free BBQ".
QString AiImportService::tagTitle(const QString &name)
{
    QString title = name;
    for (qsizetype i = 0; i < title.size(); ++i) {
        const bool wordStart = i == 0 || title[i - 1].isSpace() || title[i - 1] == u'-';
        if (wordStart && title[i].isLower()) {
            title[i] = title[i].toUpper();
        }
    }
    return title;
}

// The cuisine goes first, so a long tag list cannot push it out at the limit. For the tags "quick,
// Quick;easy" the result is "quick" and "easy": the second spelling has a key that is already
// taken, and the first one met is kept.
QStringList AiImportService::tagNames(const std::optional<QString> &cuisine, const Json *tags)
{
    QStringList sources;
    if (cuisine) {
        sources.append(*cuisine);
    }
    if (tags) {
        if (tags->is_array()) {
            for (const Json &tag : *tags) {
                if (tag.is_string()) {
                    sources.append(toQString(tag));
                }
            }
        } else if (tags->is_string()) {
            sources.append(toQString(*tags));
        }
    }
    QStringList names;
    QSet<QString> keys;
    for (const QString &source : sources) {
        qsizetype start = 0;
        // The index runs one past the last character, so the final piece is closed even though no
        // separator follows it.
        for (qsizetype i = 0; i <= source.size(); ++i) {
            if (i < source.size() && !isTagSeparator(source[i])) {
                continue;
            }
            const QString piece = fileimport::trimmed(QStringView(source).sliced(start, i - start));
            start = i + 1;
            if (piece.size() > longestTag) {
                continue;
            }
            const QString key = tagKey(piece);
            if (key.isEmpty() || keys.contains(key)) {
                continue;
            }
            keys.insert(key);
            names.append(piece);
            if (names.size() == mostTags) {
                return names;
            }
        }
    }
    return names;
}

// Changes the recipe in place so that later code finds text, whole numbers and lists where it
// expects them. A value that cannot be converted becomes null, and apart from "tags" a missing key
// is not added.
void AiImportService::normalizeRecipe(Json &recipe)
{
    if (!recipe.is_object()) {
        return;
    }
    // This has to run before the text conversion, which would keep only the first string of an
    // array. ["Pasta", "Soup"] becomes "Pasta, Soup" here.
    if (const auto category = recipe.find("category"); category != recipe.end() && category->is_array()) {
        QStringList parts;
        for (const Json &part : *category) {
            if (part.is_string()) {
                parts.append(toQString(part));
            }
        }
        *category = parts.isEmpty() ? Json() : jsonString(parts.join(u", "_s));
    }
    const auto textify = [](Json &object, std::initializer_list<const char *> keys) {
        for (const char *key : keys) {
            if (const auto member = object.find(key); member != object.end()) {
                const std::optional<QString> text = asText(*member);
                *member = text ? jsonString(*text) : Json();
            }
        }
    };
    const auto wholeNumbers = [](Json &object, std::initializer_list<const char *> keys) {
        for (const char *key : keys) {
            if (const auto member = object.find(key); member != object.end()) {
                const std::optional<qint64> number = asInt(*member);
                *member = number ? Json(*number) : Json();
            }
        }
    };
    textify(recipe, { "title", "description", "servings", "course", "category", "cuisine", "sourceUrl", "notes" });
    wholeNumbers(recipe, { "prepTimeMinutes", "cookTimeMinutes", "rating" });
    const auto cuisine = recipe.find("cuisine");
    const bool hasCuisine = cuisine != recipe.end() && cuisine->is_string();
    if (recipe.contains("tags") || hasCuisine) {
        const auto tags = recipe.find("tags");
        // The names are copied out before "tags" is assigned below, since that assignment replaces
        // the value the pointer refers to. Tags that yield no names leave an empty list.
        const QStringList names = tagNames(hasCuisine ? std::optional(toQString(*cuisine)) : std::nullopt, tags == recipe.end() ? nullptr : &*tags);
        Json list = Json::array();
        for (const QString &name : names) {
            list.push_back(jsonString(name));
        }
        recipe["tags"] = std::move(list);
    }
    if (const auto ingredients = recipe.find("ingredients"); ingredients != recipe.end() && ingredients->is_array()) {
        for (Json &ingredient : *ingredients) {
            if (ingredient.is_object()) {
                textify(ingredient, { "amount", "unit", "name", "notes" });
            }
        }
    }
    if (const auto steps = recipe.find("steps"); steps != recipe.end() && steps->is_array()) {
        for (Json &step : *steps) {
            if (step.is_object()) {
                textify(step, { "instruction", "notes" });
                wholeNumbers(step, { "durationMinutes" });
            }
        }
    }
}

// Stops at the first problem, in the order title, ingredients, steps. Section headers are checked
// like other entries, so they too need a name or an instruction.
std::optional<AiImportError> AiImportService::checkSingleRecipe(const Json &recipe, std::optional<int> recipeIndex)
{
    if (!isFilledText(recipe, "title")) {
        return failure(AiImportProblem::missingTitle, u"Missing required field: \"title\""_s, recipeIndex);
    }
    const auto ingredients = recipe.find("ingredients");
    if (ingredients == recipe.end() || !ingredients->is_array()) {
        return failure(AiImportProblem::missingIngredients, u"Missing required field: \"ingredients\" (must be an array)"_s, recipeIndex);
    }
    if (ingredients->empty()) {
        return failure(AiImportProblem::noIngredients, u"\"ingredients\" array is empty. A recipe needs at least one ingredient."_s, recipeIndex);
    }
    int k = 0;
    for (const Json &ingredient : *ingredients) {
        ++k;
        if (!ingredient.is_object()) {
            return failure(AiImportProblem::ingredientInvalid, u"Ingredient #%1 is not a valid object."_s.arg(k), recipeIndex, k);
        }
        if (!isFilledText(ingredient, "name")) {
            return failure(AiImportProblem::ingredientNoName, u"Ingredient #%1 is missing a \"name\" field."_s.arg(k), recipeIndex, k);
        }
    }
    const auto steps = recipe.find("steps");
    if (steps == recipe.end() || !steps->is_array()) {
        return failure(AiImportProblem::missingSteps, u"Missing required field: \"steps\" (must be an array)"_s, recipeIndex);
    }
    if (steps->empty()) {
        return failure(AiImportProblem::noSteps, u"\"steps\" array is empty. A recipe needs at least one step."_s, recipeIndex);
    }
    k = 0;
    for (const Json &step : *steps) {
        ++k;
        if (!step.is_object()) {
            return failure(AiImportProblem::stepInvalid, u"Step #%1 is not a valid object."_s.arg(k), recipeIndex, k);
        }
        if (!isFilledText(step, "instruction")) {
            return failure(AiImportProblem::stepNoInstruction, u"Step #%1 is missing an \"instruction\" field."_s.arg(k), recipeIndex, k);
        }
    }
    return std::nullopt;
}

std::optional<QString> AiImportService::validateSingleRecipe(const Json &recipe, std::optional<int> recipeIndex)
{
    const std::optional<AiImportError> error = checkSingleRecipe(recipe, recipeIndex);
    return error ? std::optional(error->message) : std::nullopt;
}

// Returns nothing when every recipe passes, otherwise the first problem. No exception from
// decoding leaves this method. The recipe number counts across all blocks of the answer, not
// within one.
std::optional<AiImportError> AiImportService::check(const QString &text)
{
    try {
        const AiDecodeResult decoded = decodeMultipleBlobs(text);
        if (decoded.recipes.isEmpty()) {
            return AiImportError { .problem = AiImportProblem::noRecipes, .message = u"No recipes found. The answer needs at least one recipe."_s };
        }
        for (qsizetype index = 0; index < decoded.recipes.size(); ++index) {
            if (std::optional<AiImportError> error = checkSingleRecipe(decoded.recipes[index], int(index + 1))) {
                return error;
            }
        }
        return std::nullopt;
    } catch (const AiJsonException &failure) {
        // AiJsonException derives from FormatError, so its handler must stand first; behind the
        // other one it would not be reached, and the kind of problem and the block number would be
        // lost.
        AiImportError error = failure.error();
        error.recipeIndex.reset();
        error.message = u"Invalid JSON: "_s + failure.message();
        return error;
    } catch (const fileimport::FormatError &failure) {
        return AiImportError { .problem = AiImportProblem::invalidJson, .message = u"Invalid JSON: "_s + failure.message() };
    } catch (const std::exception &failure) {
        return AiImportError { .problem = AiImportProblem::invalidJson, .message = u"Error parsing recipe: "_s + QString::fromUtf8(failure.what()) };
    } catch (...) {
        return AiImportError { .problem = AiImportProblem::invalidJson, .message = u"Error parsing recipe: unknown failure"_s };
    }
}

// An empty list can mean a failure or an answer without recipes; check tells which. The recipes
// are normalized but not validated, so one without a title or steps may be among them, and the
// linked sets are left out.
QList<Json> AiImportService::extractRecipes(const QString &text)
{
    try {
        return decodeMultipleBlobs(text).recipes;
    } catch (...) {
        return {};
    }
}

} // namespace bw
