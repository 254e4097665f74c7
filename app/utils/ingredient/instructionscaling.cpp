#include "app/utils/ingredient/instructionscaling.h"

#include "app/utils/ecmaregexp.h"
#include "app/utils/ingredient/amount.h"
#include "app/utils/ingredient/amountscaling.h"
#include "app/utils/ingredient/ingredientline.h"
#include "app/utils/ingredient/trimming.h"
#include "app/utils/numbertext.h"
#include "app/utils/text/textutils.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>

namespace bw {

using namespace Qt::StringLiterals;

namespace {

// Words are compared folded (foldAccents), so every entry is lower case and without accents.
using WordSet = QSet<QString>;

WordSet wordSet(std::initializer_list<QStringView> words)
{
    WordSet set;
    set.reserve(qsizetype(words.size()));
    for (const QStringView word : words)
        set.insert(word.toString());
    return set;
}

// Descriptions and states that are never the ingredient an amount counts ("fresh", "melted").
const WordSet &nameStopWords()
{
    static const WordSet words = wordSet({
        u"fresh",
        u"freshly",
        u"dried",
        u"frozen",
        u"canned",
        u"chopped",
        u"diced",
        u"minced",
        u"sliced",
        u"shredded",
        u"grated",
        u"crushed",
        u"ground",
        u"whole",
        u"raw",
        u"cooked",
        u"boneless",
        u"skinless",
        u"organic",
        u"large",
        u"medium",
        u"small",
        u"extra",
        u"virgin",
        u"unsalted",
        u"salted",
        u"ripe",
        u"peeled",
        u"softened",
        u"melted",
        u"cold",
        u"warm",
        u"hot",
        u"room",
        u"temperature",
        u"packed",
        u"level",
        u"heaping",
        u"optional",
        u"plus",
        u"more",
        u"about",
        u"baking",
        u"cooking",
        u"pure",
        u"light",
        u"dark",
        u"low",
        u"reduced",
        u"beaten",
        u"divided",
        u"separated",
        u"seeded",
        u"deseeded",
        u"deveined",
        u"drained",
        u"rinsed",
        u"trimmed",
        u"halved",
        u"quartered",
        u"cubed",
        u"julienned",
        u"toasted",
        u"roasted",
        u"crumbled",
        u"zested",
        u"juiced",
        u"mashed",
        u"pitted",
        u"cored",
        u"stemmed",
    });
    return words;
}

// A number right after one of these is an oven or mixer setting ("gas mark 4", "speed 2", "th. 6").
const WordSet &settingWords()
{
    static const WordSet words = wordSet({
        u"gas",
        u"mark",
        u"speed",
        u"setting",
        u"level",
        u"power",
        u"stufe",
        u"thermostat",
        u"th",
        u"th.",
        u"vitesse",
        u"velocidad",
        u"velocidade",
        u"velocita",
        u"vel",
        u"vel.",
    });
    return words;
}

// A number right before one of these is a time, temperature, length, percentage or power.
const WordSet &nonQuantityWords()
{
    static const WordSet words = wordSet({
        u"min",
        u"mins",
        u"minute",
        u"minutes",
        u"sec",
        u"secs",
        u"second",
        u"seconds",
        u"h",
        u"hr",
        u"hrs",
        u"hour",
        u"hours",
        u"day",
        u"days",
        u"week",
        u"weeks",
        u"month",
        u"months",
        u"year",
        u"years",
        u"deg",
        u"degree",
        u"degrees",
        u"fahrenheit",
        u"celsius",
        u"inch",
        u"inches",
        u"cm",
        u"mm",
        u"ft",
        u"foot",
        u"feet",
        u"percent",
        u"watt",
        u"watts",
        u"minuten",
        u"sek",
        u"sekunde",
        u"sekunden",
        u"std",
        u"stunde",
        u"stunden",
        u"tag",
        u"tage",
        u"tagen",
        u"woche",
        u"wochen",
        u"grad",
        u"minuto",
        u"minutos",
        u"seg",
        u"segundo",
        u"segundos",
        u"hora",
        u"horas",
        u"dia",
        u"dias",
        u"semana",
        u"semanas",
        u"grado",
        u"grados",
        u"grau",
        u"graus",
        u"mn",
        u"seconde",
        u"secondes",
        u"heure",
        u"heures",
        u"jour",
        u"jours",
        u"semaine",
        u"semaines",
        u"degre",
        u"degres",
        u"minuti",
        u"secondo",
        u"secondi",
        u"ora",
        u"ore",
        u"giorno",
        u"giorni",
        u"settimana",
        u"settimane",
        u"gradi",
        u"minuut",
        u"seconden",
        u"uur",
        u"uren",
        u"dagen",
        u"weken",
        u"graden",
        u"minut",
        u"minuta",
        u"minuty",
        u"sekund",
        u"sekunda",
        u"sekundy",
        u"godz",
        u"godzina",
        u"godzin",
        u"godziny",
        u"godzine",
        u"dzien",
        u"dni",
        u"stopni",
    });
    return words;
}

// Words that open a new clause rather than name an ingredient ("then", "with", "bis", "pendant").
const WordSet &clauseWords()
{
    static const WordSet words = wordSet({
        u"then",
        u"until",
        u"with",
        u"for",
        u"in",
        u"into",
        u"on",
        u"over",
        u"at",
        u"per",
        u"while",
        u"before",
        u"after",
        u"dann",
        u"mit",
        u"bis",
        u"im",
        u"auf",
        u"bei",
        u"fur",
        u"con",
        u"hasta",
        u"por",
        u"para",
        u"luego",
        u"durante",
        u"puis",
        u"avec",
        u"dans",
        u"pendant",
        u"pour",
        u"poi",
        u"fino",
        u"dan",
        u"met",
        u"tot",
        u"voor",
        u"z",
        u"w",
        u"na",
        u"przez",
        u"do",
        u"potem",
        u"com",
        u"em",
        u"ate",
        u"depois",
    });
    return words;
}

const WordSet &connectorWords()
{
    static const WordSet words = wordSet({ u"and", u"to", u"und", u"y", u"e", u"a", u"et", u"en", u"i" });
    return words;
}

// What "a 2 quart ..." may be the size of, so that the number measures the vessel, not its contents.
const WordSet &vesselWords()
{
    static const WordSet words = wordSet({
        u"dish",
        u"tin",
        u"pan",
        u"saucepan",
        u"pot",
        u"stockpot",
        u"casserole",
        u"skillet",
        u"bowl",
        u"basin",
        u"jug",
        u"pitcher",
        u"jar",
        u"mould",
        u"mold",
        u"ramekin",
        u"cooker",
        u"oven",
        u"container",
        u"cup",
        u"measure",
    });
    return words;
}

bool startsClause(const QString &foldedWord)
{
    return clauseWords().contains(foldedWord) || connectorWords().contains(foldedWord);
}

const EcmaRegExp &stepToken()
{
    static const EcmaRegExp pattern(u"[A-Za-zÀ-ɏ'’-]+|\\d|[.,;:!?()]");
    return pattern;
}

bool startsWithLetter(const QString &text)
{
    static const EcmaRegExp pattern(u"^[A-Za-zÀ-ɏ]");
    return pattern.test(text);
}

// The words, digits and punctuation marks of a text, one at a time and folded.
class StepTokens
{
public:
    explicit StepTokens(const QString &text) : m_text(text)
    {
    }

    std::optional<QString> next()
    {
        const QRegularExpressionMatch token = stepToken().match(m_text, m_position);
        if (!token.hasMatch())
            return std::nullopt;
        m_position = token.capturedEnd();
        return foldAccents(token.captured(0));
    }

private:
    const QString &m_text;
    qsizetype m_position = 0;
};

// The word and its plural or singular forms, written as crudely as cooks' plurals need ("tomatoes" gives
// "tomato" and "tomatoe", "onion" gives "onions" and "oniones").
QStringList withInflections(const QString &word)
{
    if (word.endsWith(u"ies"_s) && word.size() > 3)
        return { word, word.chopped(3) + u'y' };
    if (word.endsWith(u"es"_s) && word.size() > 2)
        return { word, word.chopped(2), word.chopped(1) };
    if (word.endsWith(u's') && word.size() > 1)
        return { word, word.chopped(1) };
    return { word, word + u's', word + u"es"_s };
}

// The last word of the name that says what the ingredient is: "all-purpose flour" gives "flour",
// "butter, melted" gives "butter".
std::optional<QString> headNoun(const QString &ingredientName)
{
    static const EcmaRegExp nonLetters(u"[^a-z]+");
    constexpr qsizetype shortestWord = 3;
    const QStringList words = nonLetters.split(foldAccents(ingredientName));
    const auto head
        = std::find_if(words.crbegin(), words.crend(), [](const QString &word) { return word.size() >= shortestWord && !nameStopWords().contains(word); });
    if (head == words.crend())
        return std::nullopt;
    return *head;
}

QSet<QString> ingredientNameTokens(const QStringList &ingredientLines)
{
    QSet<QString> tokens;
    for (const QString &line : ingredientLines) {
        const std::optional<QString> head = headNoun(parseIngredient(line, { .ranges = true }).ingredientName);
        if (!head)
            continue;
        for (const QString &form : withInflections(*head))
            tokens.insert(form);
    }
    return tokens;
}

// One number of the step text and what surrounds it.
struct Candidate
{
    QString number;
    QString before; // at most 40 units of the step text before the number
    QString after; // at most 200 units after it
    QString rest; // after, without its leading blanks and tabs
};

Candidate candidateAt(const QString &text, const QRegularExpressionMatch &match)
{
    static const EcmaRegExp leadingBlanks(u"^[ \\t]+");
    constexpr qsizetype beforeWindow = 40;
    constexpr qsizetype afterWindow = 200;
    const qsizetype start = match.capturedStart();
    const qsizetype beforeStart = std::max<qsizetype>(0, start - beforeWindow);
    Candidate candidate {
        .number = text.sliced(start, match.capturedLength()),
        .before = text.sliced(beforeStart, start - beforeStart),
        .after = text.mid(match.capturedEnd(), afterWindow),
    };
    candidate.rest = leadingBlanks.replace(candidate.after, QString());
    return candidate;
}

// Signs and shapes that a quantity never has: "200°C", "50%", "Step 2:", "12:30", "2-inch".
bool isMarkedAsNoQuantity(const Candidate &candidate)
{
    static const EcmaRegExp degreeOrPercent(u"^[°º˚%]");
    static const EcmaRegExp hyphenatedWord(u"^[-\\u2010\\u2011]\\p{L}", EcmaFlag::Unicode);
    return degreeOrPercent.test(candidate.rest) || candidate.after.startsWith(u':') || hyphenatedWord.test(candidate.after);
}

std::optional<QString> leadingUnit(const QString &rest)
{
    const QRegularExpressionMatch unit = unitPattern().match(rest);
    if (!unit.hasMatch())
        return std::nullopt;
    return unit.captured(0);
}

// A lone C or F after the number. F is always Fahrenheit; C is Celsius from 30 on, before a Fahrenheit
// value ("180C/350F", "25 C (77 F)") and when written straight after the number at the end of a clause
// ("Heat 25C. Then rest"); otherwise it is a cup ("Add 2C flour", "Heat to 25 c").
bool isBareTemperature(const Candidate &candidate, double high, const std::optional<QString> &unit)
{
    static const EcmaRegExp bareDegrees(u"^([CcFf])(?![\\p{LC}\\p{Lm}\\p{M}])\\.?[ \\t]*(\\(|[A-Za-zÀ-ɏ]+)?", EcmaFlag::Unicode);
    static const EcmaRegExp thenFahrenheit(
        u"^C\\.?[ \\t]*[/(][ \\t]*-?\\d+(?:[.,]\\d+)?[ \\t]*°?F(?![\\p{LC}\\p{Lm}\\p{M}])", EcmaFlag::IgnoreCase | EcmaFlag::Unicode);
    constexpr double lowestCelsiusTemperature = 30;

    const QRegularExpressionMatch degrees = bareDegrees.match(candidate.rest);
    if (!degrees.hasMatch())
        return false;
    if (degrees.captured(1).compare(u"f"_s, Qt::CaseInsensitive) == 0 || high >= lowestCelsiusTemperature || thenFahrenheit.test(candidate.rest))
        return true;
    if (!unit || normalizeUnit(*unit) != u"cup"_s || !candidate.after.startsWith(u'C'))
        return false;
    // "(" after the letter takes part in the match too, and then the C is a cup: "Add 2C (250 g) flour".
    return !degrees.hasCaptured(2) || startsClause(foldAccents(degrees.captured(2)));
}

// "½ the sugar", "1/2 of the sugar": a share of something, not an amount of it.
bool isShareOfThe(const Candidate &candidate, double high)
{
    static const EcmaRegExp shareOfThe(u"^(?:of[ \\t]+)?the\\b", EcmaFlag::IgnoreCase);
    return high < 1 && shareOfThe.test(candidate.rest);
}

bool followsSettingWord(const Candidate &candidate)
{
    static const EcmaRegExp lastWord(u"([A-Za-zÀ-ɏ]+\\.?)[ \\t]*$");
    const QRegularExpressionMatch word = lastWord.match(candidate.before);
    return word.hasMatch() && settingWords().contains(foldAccents(word.captured(1)));
}

bool precedesNonQuantityWord(const Candidate &candidate)
{
    static const EcmaRegExp wordAfterNumber(u"^([A-Za-zÀ-ɏ'’-]+)");
    const QRegularExpressionMatch word = wordAfterNumber.match(candidate.rest);
    return word.hasMatch() && nonQuantityWords().contains(foldAccents(word.captured(1)));
}

// How much of the text an alternative measure ("/ 2 l") or a parenthesis group ("(2 l)") takes at its start.
qsizetype leadingMeasureLength(const QString &text)
{
    static const EcmaRegExp bracketed(u"^\\([^()]*\\)");
    if (const QRegularExpressionMatch measure = otherMeasurePattern().match(text); measure.hasMatch())
        return measure.capturedEnd();
    if (const QRegularExpressionMatch group = bracketed.match(text); group.hasMatch())
        return group.capturedEnd();
    return 0;
}

// Whether the words after a unit name the vessel that the unit measures: "quart saucepan and ..." does,
// "cup measure of flour" does not (that measure is filled with the flour).
bool namesVessel(const QString &textAfterUnit)
{
    constexpr qsizetype tokensRead = 4;
    constexpr qsizetype tokensLookedAt = 3;
    const QString text = detail::leftTrimmed(textAfterUnit).toString();
    const QString afterMeasure = text.sliced(leadingMeasureLength(text));
    QStringList tokens;
    StepTokens reader(afterMeasure);
    while (tokens.size() < tokensRead) {
        std::optional<QString> token = reader.next();
        if (!token)
            break;
        tokens << std::move(*token);
    }
    const qsizetype lookedAt = std::min(tokens.size(), tokensLookedAt);
    for (qsizetype i = 0; i < lookedAt; ++i) {
        if (!startsWithLetter(tokens[i]) || startsClause(tokens[i]))
            return false;
        if (vesselWords().contains(tokens[i])) {
            if (i + 1 == tokens.size())
                return true;
            return !startsWithLetter(tokens[i + 1]) || startsClause(tokens[i + 1]);
        }
    }
    return false;
}

// "a 2 quart saucepan", "an 8 cup bowl": the size of the vessel.
bool isVesselSize(const Candidate &candidate, const QString &unit)
{
    static const EcmaRegExp articleBefore(u"\\ban?[ \\t]+(?:[A-Za-z-]+[ \\t]+){0,3}$", EcmaFlag::IgnoreCase);
    return articleBefore.test(candidate.before) && namesVessel(candidate.rest.sliced(unit.size()));
}

// Whether one of the recipe's ingredients follows within four words, before the clause ends: "2 big
// carrots" does, "2 pans", "2, eggs" and "2 and 3 eggs" (for the 2) do not.
bool followedByIngredient(const QString &rest, const QSet<QString> &ingredientTokens)
{
    constexpr int wordsExamined = 4;
    constexpr qsizetype shortestIngredient = 3;
    if (ingredientTokens.isEmpty())
        return false;
    int words = 0;
    StepTokens reader(rest);
    while (words < wordsExamined) {
        const std::optional<QString> token = reader.next();
        if (!token || token->front().isDigit())
            return false;
        if (token->size() == 1 && u".;:!?"_s.contains(token->front()))
            return false;
        if (token->size() == 1 && u",()"_s.contains(token->front())) {
            if (words == 0)
                return false;
            continue;
        }
        if (token->size() >= shortestIngredient && ingredientTokens.contains(*token))
            return true;
        if (clauseWords().contains(*token) || (words == 0 && connectorWords().contains(*token)) || nonQuantityWords().contains(*token))
            return false;
        ++words;
    }
    return false;
}

// A bare number is a quantity only as a spoon that the unit words leave out ("2 c. de sopa", "2 c.s.")
// or before an ingredient of the recipe.
bool countsIngredient(const Candidate &candidate, const QSet<QString> &ingredientTokens)
{
    static const EcmaRegExp spoonWithC(u"^c(?:\\.?\\s*(?:à|a\\s+dessert|(?:de\\s+(?:sopa|ch[áa]|sobremesa|caf[ée]|postre)|sopa|chá|sobremesa|soperas?"
                                       u"|da\\s+(?:tavola|t[èe]|minestra|caff[èe]|dessert))(?![\\p{L}\\p{M}]))|\\.\\p{L}(?!\\p{L})|/\\p{L})",
        EcmaFlag::IgnoreCase | EcmaFlag::Unicode);
    return spoonWithC.test(candidate.rest) || followedByIngredient(candidate.rest, ingredientTokens);
}

bool isIngredientQuantity(const Candidate &candidate, const AmountRange &bounds, const QSet<QString> &ingredientTokens)
{
    if (isMarkedAsNoQuantity(candidate))
        return false;
    const std::optional<QString> unit = leadingUnit(candidate.rest);
    if (isBareTemperature(candidate, bounds.high, unit) || isShareOfThe(candidate, bounds.high) || followsSettingWord(candidate)
        || precedesNonQuantityWord(candidate))
        return false;
    if (unit)
        return !isVesselSize(candidate, *unit);
    return countsIngredient(candidate, ingredientTokens);
}

QString wholeNumberText(double value)
{
    return numbertext::toFixed(value, 0);
}

// A scaled range in whole numbers, or "~" and one number when the ends would lie within 2 of each other
// without the top landing on a whole number: "2-3" × 1.5 gives "~4", "10-12" × 1.5 gives "15-18".
QString scaleRange(double low, double high, double factor)
{
    constexpr double largestRangeEnd = 1e15;
    constexpr double wholeTolerance = 1e-9;
    constexpr double widestApproximateRange = 2;

    const double scaledHigh = high * factor;
    if (!std::isfinite(scaledHigh) || std::abs(scaledHigh) >= largestRangeEnd)
        return formatAmount(low * factor) % u'-' % formatAmount(scaledHigh);
    const double roundedHigh = std::round(scaledHigh);
    const bool highIsWhole = std::abs(scaledHigh - roundedHigh) < wholeTolerance;
    const double first = std::round(low * factor);
    const double last = std::max(highIsWhole ? roundedHigh : std::floor(scaledHigh), first);
    if (highIsWhole || last - first > widestApproximateRange)
        return wholeNumberText(first) % u'-' % wholeNumberText(last);
    return u'~' % wholeNumberText(last);
}

// The candidate's replacement: its scaled amount when it is a quantity of an ingredient, else its text.
QString scaledCandidate(const Candidate &candidate, const QSet<QString> &ingredientTokens, double factor)
{
    // "1 (14 oz) can": the 14 describes the can.
    if (detail::trimmed(candidate.before).endsWith(u'('))
        return candidate.number;
    const std::optional<AmountRange> bounds = amountBounds(candidate.number, candidate.rest);
    if (!bounds || !isIngredientQuantity(candidate, *bounds, ingredientTokens))
        return candidate.number;
    if (bounds->high > bounds->low)
        return scaleRange(bounds->low, bounds->high, factor);
    return formatAmount(bounds->low * factor);
}

// A number or a range of numbers that is not glued to a word, a point, a slash, a comma or a superscript
// digit before it ("B12", "1.5.2", "350/180", "x²3" are not amounts here).
const EcmaRegExp &instructionQuantity()
{
    static const EcmaRegExp pattern(
        QString(u"(?<![\\w./,⁰¹²³⁴⁵⁶⁷⁸⁹])(?:" % amountNumberPattern % amountRangeSeparatorPattern % amountNumberPattern % u'|' % amountNumberPattern % u')'),
        EcmaFlag::IgnoreCase);
    return pattern;
}

} // namespace

QString scaleInstructionText(const QString &text, const QStringList &ingredientLines, double factor)
{
    if (factor == 1 || text.isEmpty())
        return text;
    const QSet<QString> ingredientTokens = ingredientNameTokens(ingredientLines);
    return instructionQuantity().replaceAll(
        text, [&](const QRegularExpressionMatch &match) { return scaledCandidate(candidateAt(text, match), ingredientTokens, factor); });
}

} // namespace bw
