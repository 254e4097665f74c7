/*
 * Splits one pasted text into several recipes. parseTextMulti normalises the text and tries JSON,
 * then front matter, then plain lines; parseMulti hands those lines to PasteLines and parses the
 * whole text as one recipe when no split comes out. PasteLines classifies the lines once, finds
 * where recipes start, moves a start up to its likely title, cuts the text there and parses the
 * pieces. After the first start, another counts only if a method has begun since the previous
 * candidate, so the table of method starts steers both the boundaries and the title search.
 */
#include "multipaste.h"

#include "textfiles.h"

#include "app/services/import/engine/text/coursedetection.h"
#include "app/services/import/engine/text/frontmatter.h"
#include "app/services/import/engine/text/linereadings.h"
#include "app/services/import/engine/text/linescoring.h"
#include "app/services/import/engine/text/listmarkers.h"
#include "app/services/import/engine/text/markdowncleanup.h"
#include "app/services/import/engine/text/parservocabulary.h"
#include "app/services/import/engine/text/recipemetadata.h"
#include "app/services/import/engine/text/scannedtext.h"
#include "app/services/import/engine/text/sectionheadings.h"
#include "app/services/import/engine/text/structuredtextparser.h"
#include "app/services/import/engine/text/titlerecovery.h"
#include "app/services/import/engine/text/titletests.h"
#include "app/services/import/engine/web/pagelines.h"
#include "app/services/import/engine/web/recipejson.h"
#include "app/utils/ecmaregexp.h"

#include <exception>
#include <vector>

using namespace Qt::StringLiterals;

namespace bw::importfiles {

namespace {

using recipetext::Section;

// A title is looked for at most this many lines above a recipe's first line.
constexpr qsizetype titleReach = 8;
// A macros line splits only when an ingredients heading follows within this many lines.
constexpr qsizetype factsReach = 6;
// A piece this short without lines is no recipe of its own but a tail or a head of its neighbour.
constexpr qsizetype fragmentLength = 60;
constexpr qsizetype titleLengthMin = 2;
constexpr qsizetype titleLengthMax = 60;
constexpr qsizetype titleWordsShort = 6;

const EcmaRegExp &macrosLine()
{
    static const EcmaRegExp pattern(u"^(?:macros?\\s+per\\s+serving|nutrition\\s*(?:facts|info|per)|\\d+\\s*(?:cal|kcal)(?:ories)?\\b)", EcmaFlag::IgnoreCase);
    return pattern;
}

const EcmaRegExp &recipeNumberLine()
{
    static const EcmaRegExp pattern(u"^recipe\\s+\\d+", EcmaFlag::IgnoreCase);
    return pattern;
}

bool isFactLine(const QString &line)
{
    return recipetext::extractMetadata(line).has_value();
}

// The tables of one paste, every line classified once.
class PasteLines
{
public:
    // The tables hold only non-blank lines and share one index; m_position leads from it back to
    // m_all, which keeps the blank ones. For "Soup", "", "Ingredients", index 1 is "Ingredients"
    // and its position is 2. buildMethodStarts comes last because it reads the finished tables.
    explicit PasteLines(const QString &text) : m_all(recipetext::linesOf(text))
    {
        for (qsizetype i = 0; i < m_all.size(); ++i) {
            QString line = recipetext::trimmed(m_all[i]);
            if (line.isEmpty()) {
                continue;
            }
            m_position.push_back(i);
            m_plain.append(withoutMarkup(line));
            m_section.push_back(recipetext::detectSectionHeader(line));
            // An ingredients heading in which a group is found does not mark the start of a
            // recipe.
            m_plainIngredientsHeading.push_back(m_section.back() == Section::Ingredients && !recipetext::groupInHeader(line));
            m_numbered.push_back(recipetext::isNumbered(line));
            m_line.append(std::move(line));
        }
        buildMethodStarts();
    }

    [[nodiscard]] qsizetype size() const
    {
        return m_line.size();
    }

    [[nodiscard]] QList<ImportedRecipe> recipes() const
    {
        const std::vector<qsizetype> found = boundaries();
        if (found.size() < 2) {
            return {};
        }
        std::vector<qsizetype> tops;
        for (std::size_t k = 0; k < found.size(); ++k) {
            const qsizetype b = found[k];
            qsizetype floor = 0;
            if (k > 0 && m_methodStart[b] >= 0) {
                const qsizetype start = m_methodStart[b];
                floor = m_section[start] == Section::Instructions ? start + 2 : start + 1;
            }
            // A start can lie above its own floor: with a method heading at 8 and the start at 9,
            // the floor is 10, and the start is then its own top.
            const qsizetype top = recipeNumberLine().test(m_plain[b]) || b < floor ? b : topOf(b, floor);
            // Tops must rise strictly, or segments would cut an empty or reversed range.
            if (tops.empty() || top > tops.back()) {
                tops.push_back(top);
            }
        }
        // Lines above the first top go into the first piece instead of being lost.
        tops.front() = 0;
        return parsedSegments(segments(tops));
    }

private:
    // Entry i of m_methodStart is the last line before i that begins a method, or -1. The table
    // has one entry more than there are lines, so the entry at size() answers for the whole paste.
    void buildMethodStarts()
    {
        const qsizetype n = size();
        m_methodStart.assign(n + 1, -1);
        qsizetype latestHeading = -1;
        for (qsizetype i = 0; i < n; ++i) {
            bool begins = false;
            if (m_section[i] == Section::Instructions) {
                begins = true;
            } else if (m_section[i] == Section::Unknown && m_methodStart[i] < latestHeading) {
                // Reached only when no method has begun since the latest plain ingredients
                // heading. A number is enough to begin one, unless the line reads as an amount;
                // such lines and unnumbered ones must also read as a step. With the heading at 0
                // and the first step at 4, entry 5 holds 4, and the unheaded steps after it begin
                // no new method.
                const bool amountLine = m_numbered[i] && recipetext::readsAsAmountLine(m_plain[i]);
                begins = !m_numbered[i] || amountLine ? recipetext::readsAsStep(m_plain[i]) : true;
            }
            if (m_plainIngredientsHeading[i]) {
                latestHeading = i;
            }
            m_methodStart[i + 1] = begins ? i : m_methodStart[i];
        }
    }

    [[nodiscard]] bool isMacros(qsizetype i) const
    {
        return macrosLine().test(m_plain[i]);
    }

    [[nodiscard]] bool factsBetween(qsizetype a, qsizetype b) const
    {
        if (b - a > factsReach) {
            return false;
        }
        for (qsizetype i = a + 1; i < b; ++i) {
            if (!isMacros(i) && !isFactLine(m_line[i])) {
                return false;
            }
        }
        return true;
    }

    [[nodiscard]] std::vector<qsizetype> boundaries() const
    {
        std::vector<qsizetype> starts;
        for (qsizetype j = 0; j < size(); ++j) {
            if (recipeNumberLine().test(m_plain[j]) || m_plainIngredientsHeading[j]) {
                starts.push_back(j);
            }
        }
        std::vector<qsizetype> candidates;
        std::size_t nextStart = 0;
        for (qsizetype k = 0; k < size(); ++k) {
            if (nextStart < starts.size() && starts[nextStart] == k) {
                candidates.push_back(k);
                ++nextStart;
            } else if (isMacros(k)) {
                const bool startFollows = nextStart < starts.size();
                // With fewer than two firm starts, every macros line becomes a candidate.
                // Otherwise it must lead into the next start, which nextStart already points to,
                // with nothing but facts between.
                if (starts.size() < 2 || (startFollows && factsBetween(k, starts[nextStart]))) {
                    candidates.push_back(k);
                }
            }
        }
        std::vector<qsizetype> found;
        qsizetype previous = -1;
        for (const qsizetype x : candidates) {
            // The previous candidate counts whether it was kept or not. Take "Recipe 1" at 0, its
            // ingredients heading at 2, its method from 6, "Recipe 2" at 10 and its heading at 12:
            // 2 and 12 are passed over, as no method began after 0 or 10, and 10 is kept because 6
            // > 2.
            if (found.empty() || m_methodStart[x] > previous) {
                found.push_back(x);
            }
            previous = x;
        }
        // A last start with no method after it is dropped, which leaves its lines with the piece
        // before.
        if (!found.empty() && m_methodStart[size()] < found.back()) {
            found.pop_back();
        }
        return found;
    }

    [[nodiscard]] bool blankAbove(qsizetype i) const
    {
        return i == 0 || (m_position[i] > 0 && recipetext::trimmedView(m_all[m_position[i] - 1]).isEmpty());
    }

    [[nodiscard]] qsizetype topOf(qsizetype boundary, qsizetype floor) const
    {
        qsizetype a = boundary;
        // Macros and fact lines directly above the start go with the new recipe, so the title
        // search begins above them, and a is the top when no title turns up.
        while (a > floor && (isMacros(a - 1) || isFactLine(m_line[a - 1]))) {
            --a;
        }
        qsizetype best = -1;
        int bestScore = -1;
        for (qsizetype i = a - 1; i >= floor && i >= a - titleReach; --i) {
            // A heading, a numbered line or a step ends the search, while a line that is merely
            // not shaped like a title is stepped over.
            if (m_section[i] != Section::Unknown || m_numbered[i] || recipetext::readsAsStep(m_plain[i])) {
                break;
            }
            const bool above = blankAbove(i);
            bool proseBelow = above;
            for (qsizetype j = i + 1; j < a && proseBelow; ++j) {
                proseBelow = recipetext::readsAsProse(m_plain[j]);
            }
            if (!titleShaped(m_plain[i], proseBelow)) {
                continue;
            }
            const int score
                = (recipetext::titleCased(m_plain[i]) ? 2 : 0) + (above ? 2 : 0) + (recipetext::wordsOf(m_plain[i]).size() <= titleWordsShort ? 1 : 0);
            // A title-cased line of two words under a blank line scores 2 + 2 + 1 = 5, the highest
            // possible. On a tie the upper line wins, because the loop runs upwards and accepts an
            // equal score.
            if (score >= bestScore) {
                best = i;
                bestScore = score;
            }
        }
        return best >= 0 ? best : a;
    }

    [[nodiscard]] QStringList segments(const std::vector<qsizetype> &tops) const
    {
        QStringList pieces;
        QString carried;
        for (std::size_t k = 0; k < tops.size(); ++k) {
            const qsizetype from = m_position[tops[k]];
            const qsizetype to = k + 1 < tops.size() ? m_position[tops[k + 1]] : m_all.size();
            QString piece = m_all.mid(from, to - from).join(u'\n');
            if (!carried.isNull()) {
                piece = carried % u'\n' % piece;
                carried = QString();
            }
            if (isFragment(piece)) {
                // A fragment at the head of the paste has no piece to join yet, so it is put
                // before the next one.
                if (pieces.isEmpty()) {
                    carried = piece;
                } else {
                    pieces.last() += u'\n' % piece;
                }
                continue;
            }
            pieces.append(piece);
        }
        // Still set only when every piece was a fragment; the single entry then makes
        // parsedSegments return nothing.
        if (!carried.isNull()) {
            pieces.append(carried);
        }
        return pieces;
    }

    [[nodiscard]] static bool isFragment(const QString &piece)
    {
        if (recipetext::trimmedView(piece).size() > fragmentLength) {
            return false;
        }
        const ImportedRecipe parsed = recipetext::parseStructuredText(piece);
        return parsed.ingredients().isEmpty() && parsed.instructions().isEmpty();
    }

    [[nodiscard]] static QList<ImportedRecipe> parsedSegments(const QStringList &pieces)
    {
        QList<ImportedRecipe> recipes;
        if (pieces.size() < 2) {
            return recipes;
        }
        for (const QString &piece : pieces) {
            try {
                ImportedRecipe recipe = recipetext::parseStructuredText(piece);
                if (recipe.ingredients().isEmpty() && recipe.instructions().isEmpty()) {
                    continue;
                }
                if (recipetext::titleNeedsRecovery(recipe.title())) {
                    recipe = withRecoveredTitle(recipe, piece);
                }
                recipes.append(std::move(recipe));
            } catch (const std::exception &) {
                // one piece that cannot be read costs only that piece
            }
        }
        return recipes;
    }

    [[nodiscard]] static ImportedRecipe withRecoveredTitle(const ImportedRecipe &recipe, const QString &piece)
    {
        QStringList plainLines;
        for (const QString &line : piece.split(u'\n')) {
            plainLines.append(withoutMarkup(line));
        }
        const std::optional<QString> title = recipetext::recoverTitleFromSegment(plainLines.join(u'\n'), recipe.instructions());
        if (!title) {
            return recipe;
        }
        ImportedRecipeDetails details = webimport::recipeDetails(recipe);
        QStringList ingredients = recipe.ingredients();
        const qsizetype at = ingredients.indexOf(*title);
        // The title may also have been read as an ingredient. With "2 eggs", "salt", "Lemon Tart",
        // "A sharp dessert" and the title "Lemon Tart", at is 2; if no line from there on starts
        // with an amount, the list is cut to the first two and "A sharp dessert" becomes the
        // description, unless there is one. Index 0 is left alone, since cutting there would empty
        // the list.
        if (at > 0) {
            const bool amounts
                = std::any_of(ingredients.cbegin() + at, ingredients.cend(), [](const QString &line) { return recipetext::startsWithAmount().test(line); });
            if (!amounts) {
                const QString joined = ingredients.mid(at + 1).join(u' ');
                ingredients.resize(at);
                if (!joined.isEmpty() && !details.description) {
                    details.description = joined;
                }
            }
        }
        recipetext::detectCourseAndCategory(*title, details);
        return webimport::rebuiltRecipe(recipe, *title, ingredients, recipe.instructions(), std::move(details));
    }

    QStringList m_all;
    std::vector<qsizetype> m_position;
    QStringList m_line;
    QStringList m_plain;
    std::vector<Section> m_section;
    std::vector<bool> m_plainIngredientsHeading;
    std::vector<bool> m_numbered;
    std::vector<qsizetype> m_methodStart;
};

} // namespace

QString withoutCodeFence(const QString &text)
{
    const QString trimmedText = recipetext::trimmed(text);
    // At least six characters, so that the opening and closing marks cannot overlap.
    if (!trimmedText.startsWith(u"```"_s) || trimmedText.size() < 6 || !trimmedText.endsWith(u"```"_s) || !trimmedText.contains(u'\n')) {
        return text;
    }
    const qsizetype firstLineEnd = trimmedText.indexOf(u'\n');
    const qsizetype closing = trimmedText.size() - 3;
    if (closing < firstLineEnd) {
        return text;
    }
    QStringView inner = QStringView(trimmedText).sliced(firstLineEnd + 1, closing - firstLineEnd - 1);
    while (!inner.isEmpty() && recipetext::isBlank(inner.back())) {
        inner.chop(1);
    }
    return inner.toString();
}

QString withoutMarkup(const QString &line)
{
    static const EcmaRegExp headingMarks(u"^#{1,6}\\s*");
    // Heading marks go first: in "## 1. Tart" the number stands at the start of the line only once
    // they are gone.
    return recipetext::cleanMarkdown(recipetext::cleanListMarkers(headingMarks.replace(recipetext::trimmed(line), QString())));
}

bool titleShaped(const QString &line, bool proseBelow)
{
    if (line.size() < titleLengthMin || line.size() > titleLengthMax || !recipetext::hasLetter(line) || recipetext::lowerStart().test(line)) {
        return false;
    }
    const QChar last = line.back();
    // Prose below lets through a final "!" and, in the next test, more than one comma: "Ham,
    // Cheese, Leek" has two and is refused without it.
    if (QStringView(u".,:;?").contains(last) || (last == u'!' && !proseBelow)) {
        return false;
    }
    if (!proseBelow && line.count(u',') > 1) {
        return false;
    }
    if (recipetext::recipeCounter().test(line) || recipetext::readsAsAmountLine(line) || isFactLine(line)) {
        return false;
    }
    // A dish name can open with a verb too, so such a line still passes when it is title-cased.
    return !recipetext::startsWithActionVerb(line.toLower()) || recipetext::titleCased(line);
}

QList<ImportedRecipe> parseMulti(const QString &text)
{
    if (QList<ImportedRecipe> recipes = PasteLines(text).recipes(); !recipes.isEmpty()) {
        return recipes;
    }
    return { parseFromText(text) };
}

QList<ImportedRecipe> parseTextMulti(const QString &text)
{
    // The pair "\r\n" must be replaced first: taking "\r" alone before it would make two line
    // breaks of one, and the blank line so made would count in the title score.
    QString plain = QString(text).replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n').replace(u'\t', u' ');
    plain = withoutCodeFence(plain);
    if (webimport::looksLikeJson(plain)) {
        // JSON that yields no recipe falls through and is read as text.
        if (QList<ImportedRecipe> recipes = parseFromFileBulk(plain, u"pasted.json"_s); !recipes.isEmpty()) {
            return recipes;
        }
    }
    if (recipetext::splitFrontMatter(plain)) {
        return { parseFrontMatterNote(plain) };
    }
    QStringList kept;
    for (const QString &line : recipetext::linesOf(plain)) {
        // Dropped before the tables are built, so page furniture can neither pass for a title nor
        // use up the reach of the title search.
        if (!recipetext::isPageFurniture(recipetext::trimmed(line))) {
            kept.append(line);
        }
    }
    return parseMulti(kept.join(u'\n'));
}

} // namespace bw::importfiles
