/*
 * Finds the ingredient rows for a cooking step by comparing word stems. Names and steps pass
 * through the same canonical form and the same stem function, so a stem need not be a real word,
 * only equal on both sides. matchIngredients first assigns rows to the heading above them and
 * steps to the section they name or continue, then scores each row against the current step. A row
 * the step does not name can still appear through its section, provided no step names it at all.
 * The word lists and patterns are built on first use and then shared.
 */
#include "app/ui/screens/recipe/cooking/stepmatching.h"

#include "app/data/foodsynonyms.h"
#include "app/utils/ecmaregexp.h"

#include <QHash>
#include <QSet>

#include <array>
#include <optional>
#include <utility>

using namespace Qt::StringLiterals;

namespace bw::cooking {

namespace {

// Words of a name that say how much or how it is cut rather than what it is, compared with the name's
// folded, lower-case words. Their forms with accents or ß never meet such a word.
const QSet<QString> &stopWords()
{
    // Words are looked up here before they are stemmed, which is why singular and plural are both
    // listed (cup, cups). Words under 3 characters need no entry, as scoredName drops them anyway.
    static const QSet<QString> words = [] {
        // The array size must follow the list: too small does not compile, too large adds empty
        // words to the set.
        static constexpr std::array<QStringView, 105> list = { u"the",
            u"and",
            u"for",
            u"with",
            u"cut",
            u"all",
            u"into",
            u"from",
            u"some",
            u"large",
            u"small",
            u"medium",
            u"whole",
            u"half",
            u"cup",
            u"cups",
            u"tablespoon",
            u"tablespoons",
            u"teaspoon",
            u"teaspoons",
            u"pound",
            u"pounds",
            u"ounce",
            u"ounces",
            u"piece",
            u"pieces",
            u"fresh",
            u"dried",
            u"frozen",
            u"canned",
            u"raw",
            u"cooked",
            u"sliced",
            u"diced",
            u"chopped",
            u"minced",
            u"grated",
            u"shredded",
            u"crushed",
            u"ground",
            u"peeled",
            u"seeded",
            u"deveined",
            u"trimmed",
            u"boneless",
            u"skinless",
            u"optional",
            u"taste",
            u"needed",
            u"purpose",
            u"divided",
            u"packed",
            u"lightly",
            u"finely",
            u"roughly",
            u"thinly",
            u"thickly",
            u"softened",
            u"melted",
            u"room",
            u"temperature",
            u"und",
            u"mit",
            u"alle",
            u"frisch",
            u"getrocknet",
            u"klein",
            u"kleine",
            u"mittel",
            u"ganz",
            u"halb",
            u"tasse",
            u"tassen",
            u"geschnitten",
            u"gehackt",
            u"fein",
            u"nach",
            u"geschmack",
            u"bedarf",
            u"con",
            u"para",
            u"todo",
            u"toda",
            u"fresco",
            u"fresca",
            u"seco",
            u"seca",
            u"grande",
            u"mediano",
            u"mediana",
            u"entero",
            u"entera",
            u"medio",
            u"media",
            u"taza",
            u"tazas",
            u"trozo",
            u"trozos",
            u"cortado",
            u"cortada",
            u"picado",
            u"picada",
            u"opcional",
            u"gusto",
            u"necesario" };
        QSet<QString> set;
        for (QStringView word : list) {
            set.insert(word.toString());
        }
        return set;
    }();
    return words;
}

// Read before the suffix rules of stem, so an entry wins over them. "knives" depends on it: the
// "ves" rule would give "knif".
const QHash<QString, QString> &irregularPlurals()
{
    static const QHash<QString, QString> plurals = {
        { u"potatoes"_s, u"potato"_s },
        { u"tomatoes"_s, u"tomato"_s },
        { u"mangoes"_s, u"mango"_s },
        { u"halves"_s, u"half"_s },
        { u"leaves"_s, u"leaf"_s },
        { u"loaves"_s, u"loaf"_s },
        { u"knives"_s, u"knife"_s },
        { u"selves"_s, u"self"_s },
        { u"calves"_s, u"calf"_s },
    };
    return plurals;
}

// The stems of the words of a text split by the pattern, words shorter than 3 characters left out.
QSet<QString> stemSet(const EcmaRegExp &separators, const QString &text)
{
    QSet<QString> stems;
    for (const QString &word : separators.split(text)) {
        if (word.size() >= 3) {
            stems.insert(stem(word));
        }
    }
    return stems;
}

// The slash separates words here, so "salt/pepper" yields two stems. The hyphen is escaped to
// stand for itself and not for a range of characters.
const EcmaRegExp &scoringStepSeparators()
{
    static const EcmaRegExp pattern(u"[\\s,.\\-—–;:!?()/]+");
    return pattern;
}

// An ingredient's name as scoring needs it, made once per match.
struct ScoredName
{
    QString name;
    QStringList stems;
};

ScoredName scoredName(const QString &ingredientName)
{
    static const EcmaRegExp separators(u"[\\s,/()]+");
    // The full name, stop words included, is kept for the phrase test in score; only the stems
    // leave them out.
    ScoredName scored { canonicalizeFoodText(ingredientName).trimmed(), {} };
    for (const QString &word : separators.split(scored.name)) {
        if (word.size() < 3 || stopWords().contains(word)) {
            continue;
        }
        QString wordStem = stem(word);
        // Checked again after stemming, so that no stem shorter than 3 characters takes part in
        // the scoring.
        if (wordStem.size() >= 3) {
            scored.stems.append(std::move(wordStem));
        }
    }
    return scored;
}

// A step as scoring needs it: its canonical text and the stems of its words.
struct ScoredStep
{
    QString text;
    QSet<QString> stems;
};

ScoredStep scoredStep(const QString &instruction)
{
    QString text = canonicalizeFoodText(instruction);
    // The stems must be taken before the text is moved into the result.
    QSet<QString> stems = stemSet(scoringStepSeparators(), text);
    return { std::move(text), std::move(stems) };
}

int score(const ScoredName &name, const ScoredStep &step)
{
    if (name.name.isEmpty()) {
        return 0;
    }
    // Limited to names with a blank, because this finds text inside longer words: "egg" would be
    // found in "eggplant". Single words go through the stems, which compare whole words. It comes
    // before the test for stems, so a name made up of stop words alone can still be found as a
    // phrase.
    if (name.name.contains(u' ') && step.text.contains(name.name)) {
        return 10;
    }
    if (name.stems.isEmpty()) {
        return 0;
    }
    qsizetype hits = 0;
    // The name's stems are a list, not a set: a stem that occurs twice in the name counts twice,
    // in the hits and in the total.
    for (const QString &nameStem : name.stems) {
        if (step.stems.contains(nameStem)) {
            ++hits;
        }
    }
    // With three stems one hit is too few (2 < 3) and two are enough (4 >= 3), scoring 6. With one
    // or two stems a single hit suffices and scores 3.
    if (hits == 0 || (name.stems.size() > 2 && hits * 2 < name.stems.size())) {
        return 0;
    }
    return int(3 * hits);
}

// "For the Sauce" becomes the one word "sauce". The result is empty when no word of 3 or more
// characters is left, and matchIngredients then leaves the section out.
QSet<QString> sectionWords(const QString &heading)
{
    static const EcmaRegExp leading(u"^(for\\s+the\\s+|para\\s+(el|la|los|las)\\s+|für\\s+(den|die|das)\\s+)", EcmaFlag::IgnoreCase);
    static const EcmaRegExp separators(u"[\\s,]+");
    return stemSet(separators, leading.replace(heading.toLower(), QString()));
}

} // namespace

// The rules run from the most specific ending to the plain "s", and the first that fits decides.
// The length tests keep short words out of the longer rules: "pies" has 4 letters, skips "ies" and
// "es", and loses only its "s" to give "pie".
QString stem(const QString &word)
{
    const QString w = word.toLower().trimmed();
    if (w.size() <= 3) {
        return w;
    }
    if (const auto irregular = irregularPlurals().constFind(w); irregular != irregularPlurals().cend()) {
        return *irregular;
    }
    if (w.endsWith(u"ies") && w.size() > 4) {
        return w.first(w.size() - 3) + u'y';
    }
    if (w.endsWith(u"ves") && w.size() > 4) {
        return w.first(w.size() - 3) + u'f';
    }
    if (w.endsWith(u"es") && w.size() > 4) {
        const QString base = w.first(w.size() - 2);
        // After these endings the plural added "es", otherwise only "s": "peaches" leaves "peach",
        // which ends in "ch" and is returned; "dates" leaves "dat", which fits none, so "date" is
        // returned.
        for (QStringView ending : { u"o", u"c", u"sh", u"ch", u"x", u"z" }) {
            if (base.endsWith(ending)) {
                return base;
            }
        }
        return w.first(w.size() - 1);
    }
    // A double s belongs to the word: "glass" stays as it is.
    if (w.endsWith(u's') && !w.endsWith(u"ss")) {
        return w.first(w.size() - 1);
    }
    return w;
}

int scoreIngredientForStep(const QString &ingredientName, const QString &instruction)
{
    return score(scoredName(ingredientName), scoredStep(instruction));
}

QStringList headerSections(const QList<MatchRow> &rows)
{
    QStringList headings;
    for (const MatchRow &row : rows) {
        // Compared exactly, so headings that differ only in case count as two sections.
        if (row.heading && !headings.contains(row.name)) {
            headings.append(row.name);
        }
    }
    return headings;
}

QList<qsizetype> matchIngredients(const QList<MatchRow> &rows, const QStringList &instructions, qsizetype currentStep)
{
    QList<qsizetype> shown;
    // Each row's section: the heading above it.
    QList<qsizetype> candidates;
    // One entry per row, so both lists share their positions; it stays empty for headings and for
    // rows above the first heading.
    QStringList rowSections(rows.size());
    QString section;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (rows[i].heading) {
            section = rows[i].name;
        } else {
            rowSections[i] = section;
            candidates.append(i);
        }
    }
    // Must come before stepSections and steps are indexed with currentStep below.
    if (candidates.isEmpty() || instructions.isEmpty() || currentStep < 0 || currentStep >= instructions.size()) {
        return shown;
    }

    // The sections that take part, in heading order, with their words.
    QList<std::pair<QString, QSet<QString>>> sections;
    for (const QString &heading : headerSections(rows)) {
        QSet<QString> words = sectionWords(heading);
        if (!words.isEmpty()) {
            sections.append({ heading, std::move(words) });
        }
    }

    // The section of each step, and the first step that names each section.
    static const EcmaRegExp stepSeparators(u"[\\s,.\\-—–;:!?()]+");
    QHash<QString, qsizetype> firstStepOf;
    QStringList stepSections(instructions.size());
    QString previous;
    // A step that names several sections belongs to the first of them in heading order, yet counts
    // as a naming step for each. A step that names none continues the section before it; until the
    // first naming the section is empty.
    for (qsizetype s = 0; s < instructions.size(); ++s) {
        const QString text = instructions[s].toLower();
        const QSet<QString> stems = stemSet(stepSeparators, text);
        std::optional<QString> named;
        for (const auto &[heading, words] : std::as_const(sections)) {
            bool names = false;
            for (const QString &word : words) {
                // The stem finds other forms ("berries" for "berry"), the text search finds the
                // word inside compounds ("teig" in "hefeteig").
                if (stems.contains(word) || text.contains(word)) {
                    names = true;
                    break;
                }
            }
            if (names) {
                if (!named) {
                    named = heading;
                }
                if (!firstStepOf.contains(heading)) {
                    firstStepOf.insert(heading, s);
                }
            }
        }
        previous = named.value_or(previous);
        stepSections[s] = previous;
    }

    // The steps are read once for the whole match; a step is scored again only for the rows it does
    // not name.
    QList<ScoredStep> steps;
    steps.reserve(instructions.size());
    for (const QString &instruction : instructions) {
        steps.append(scoredStep(instruction));
    }
    const QString &currentSection = stepSections[currentStep];
    for (qsizetype i : std::as_const(candidates)) {
        const ScoredName name = scoredName(rows[i].name);
        const QString &rowSection = rowSections[i];
        if (score(name, steps[currentStep]) >= 1) {
            // An empty section on either side fits any other. If both are set and differ, the row
            // is left out for good: the continue below also skips the way through its section.
            if (currentSection.isEmpty() || rowSection.isEmpty() || currentSection == rowSection) {
                shown.append(i);
            }
            continue;
        }
        // The default -1 equals no valid step, so a row whose section is never named is not shown
        // this way.
        if (rowSection.isEmpty() || firstStepOf.value(rowSection, -1) != currentStep) {
            continue;
        }
        // With "salt" under "For the sauce" and no step mentioning salt, the row appears on the
        // first step that names the sauce. A mention in any step prevents this, whatever section
        // that step is in.
        bool namedElsewhere = false;
        for (const ScoredStep &step : std::as_const(steps)) {
            if (score(name, step) > 0) {
                namedElsewhere = true;
                break;
            }
        }
        if (!namedElsewhere) {
            shown.append(i);
        }
    }
    return shown;
}

} // namespace bw::cooking
