/*
 * Turns the text of a recipe into a title, details, ingredients and steps, with or without section
 * headings. The lines are classified first, because several guesses are held back while a real
 * heading is still ahead. One pass then tries the readings of a line in a fixed order, from
 * wrapped continuation through headings, facts and title to plain content, which the current
 * section files. Joining wrapped lines rests on state left by the lines before, so a reading that
 * interrupts an entry has to reset it. Gaps are filled only after the pass, by fallbacks that
 * depend on what it found.
 */
#include "app/services/import/engine/text/structuredtextparser.h"

#include "app/services/import/engine/text/coursedetection.h"
#include "app/services/import/engine/text/linereadings.h"
#include "app/services/import/engine/text/linescoring.h"
#include "app/services/import/engine/text/linevalidity.h"
#include "app/services/import/engine/text/listmarkers.h"
#include "app/services/import/engine/text/markdowncleanup.h"
#include "app/services/import/engine/text/parservocabulary.h"
#include "app/services/import/engine/text/recipemetadata.h"
#include "app/services/import/engine/text/sectionheadings.h"
#include "app/services/import/engine/text/servingsyields.h"
#include "app/services/import/engine/text/socialcaption.h"
#include "app/services/import/engine/text/titletests.h"
#include "app/services/import/engine/text/yieldsdurations.h"
#include "app/services/import/limits/importlimits.h"
#include "app/utils/ecmaregexp.h"

#include <QList>
#include <QSet>
#include <QStringList>

#include <algorithm>

namespace bw::recipetext {

using namespace Qt::StringLiterals;

namespace {

// Entries grow by joining wrapped lines only while they are shorter than this.
constexpr qsizetype longestJoinedEntry = MaxLineLength;
// The description takes prose only while it stays below this length.
constexpr qsizetype longestDescription = 500;

// Stays the title when the text yields none and the caller offers none, and also when
// options.titleKnown is set, since the title search is then skipped.
const QString untitled = u"Untitled Recipe"_s;

bool holdsBlank(QStringView text)
{
    return std::any_of(text.cbegin(), text.cend(), isBlank);
}

// The line as content: list markers and inline markdown removed.
QString contentText(const QString &line)
{
    return cleanMarkdown(cleanListMarkers(line));
}

// Letters and digits only, lower case: how a title line is compared with the title the caller offers.
QString comparable(const QString &text)
{
    // "Grandma's Pie!" and "grandmas pie" both become "grandmaspie", so punctuation, spacing and
    // case do not keep a title line from matching.
    return notLettersOrDigits().replaceAll(text.toLower(), QString());
}

// As the value of m_lastList, None means that no list entry may be continued: the next line opens
// a new one, unless the description is still open.
enum class List { None, Ingredients, Steps, Notes };

// One call's reading of a text. The pass walks the lines once; a summary box turns some of them into
// fact lines in place.
class Parse
{
public:
    // Fills m_kinds in parallel with m_lines and counts the headings before the pass begins. The
    // counters later stand for headings not yet reached, so openSection() and replaceByBox() have
    // to take off the ones the pass goes by.
    Parse(const QString &text, const StructuredTextOptions &options)
        : m_text(text), m_options(options), m_lines(linesOf(text)), m_titleSettled(options.titleKnown)
    {
        m_kinds.reserve(m_lines.size());
        for (const QString &line : std::as_const(m_lines)) {
            recipeimport::throwIfStopped(m_options.stop);
            const Section kind = detectSectionHeader(line);
            m_kinds.append(kind);
            if (kind == Section::Instructions)
                ++m_methodHeadingsAhead;
            else if (kind == Section::Ingredients)
                ++m_ingredientHeadingsAhead;
        }
    }

    ImportedRecipe run()
    {
        // The size is read anew each round because a summary box may change the number of lines.
        // readLine() answers with the last line it used up, and the increment moves past it.
        for (qsizetype i = 0; i < m_lines.size(); ++i) {
            recipeimport::throwIfStopped(m_options.stop);
            i = readLine(i);
        }
        // finish() has no stop test of its own, so a request that came in during the last line is
        // noticed here.
        recipeimport::throwIfStopped(m_options.stop);
        return finish();
    }

private:
    // ---- Filing

    QStringList &listOf(List list)
    {
        Q_ASSERT(list != List::None);
        switch (list) {
        case List::Ingredients:
            return m_ingredients;
        case List::Steps:
            return m_steps;
        case List::Notes:
        case List::None:
            break;
        }
        return m_notes;
    }

    // Adds a new entry and makes it the one that wrapped lines may continue. A waiting group
    // heading goes in just before it, so a heading with no line after it never reaches a list;
    // filing a note discards the heading. With underHeader false the line is left out of
    // m_underHeading, which the final cleaning receives.
    void file(List list, const QString &line, bool underHeader = true)
    {
        QStringList &lines = listOf(list);
        if (m_pendingGroup && list != List::Notes) {
            lines.append(*m_pendingGroup);
            m_groupHeadings.insert(*m_pendingGroup);
        }
        m_pendingGroup.reset();
        lines.append(line);
        if (underHeader)
            m_underHeading.insert(line);
        m_lastList = list;
        m_previous = line;
        m_descriptionOpen = false;
    }

    // Needs a list that is not empty, which canGrow() or a matching m_lastList ensures.
    void carryOn(List list, const QString &line)
    {
        QString &last = listOf(list).last();
        const QString joined = joinWrapped(last, line);
        // The set knows entries by their text, and joining changes the text. Without adding the
        // joined form, an entry from under a heading would lose that mark as soon as it grew.
        if (m_underHeading.contains(last))
            m_underHeading.insert(joined);
        // m_previous takes only the new piece, not the joined entry: the next wrap test compares
        // neighbouring lines of the text.
        last = joined;
        m_previous = line;
    }

    // Notes go through here so that m_noteSet stays complete; takeFacts() relies on it to leave
    // out a note that is already there.
    void appendNote(const QString &note)
    {
        m_notes.append(note);
        m_noteSet.insert(note);
    }

    // Whether the last entry of the list may still grow by a wrapped line.
    bool canGrow(List list)
    {
        // m_lastList names a list only after something was added to it, so last() is valid once
        // the first test holds. Swapping the two tests would call last() on a list that may be
        // empty.
        return m_lastList == list && listOf(list).last().size() < longestJoinedEntry;
    }

    // ---- Looking ahead

    QString trimmedLine(qsizetype index) const
    {
        return trimmed(m_lines[index]);
    }

    // The line at index as content. The line being read is asked for it more than once.
    QString contentAt(qsizetype index) const
    {
        // Holds one line only, keyed by its index, so whatever rewrites m_lines during the pass
        // has to reset m_contentIndex.
        if (index != m_contentIndex) {
            m_content = contentText(trimmedLine(index));
            m_contentIndex = index;
        }
        return m_content;
    }

    // The next line that is neither empty nor a rule, or -1 at the end of the text. amountsAt()
    // and methodStartsAt() answer false for -1, so the result can be handed to them unchecked.
    qsizetype below(qsizetype index) const
    {
        for (qsizetype next = index + 1; next < m_lines.size(); ++next) {
            const QString line = trimmedLine(next);
            if (!line.isEmpty() && !isRuleLine(line))
                return next;
        }
        return -1;
    }

    // A section heading never counts as an amount line, whatever its words.
    bool amountsAt(qsizetype index) const
    {
        if (index < 0 || m_kinds[index] != Section::Unknown)
            return false;
        return readsAsAmountLine(contentAt(index));
    }

    // Whether the method seems to begin here without a heading of its own. While an Instructions
    // heading is still ahead the answer is no, so that heading, not a guess, starts the steps. The
    // tests run from the plainest sign to the weakest, and the weakest needs a new paragraph.
    bool methodStartsAt(qsizetype index, bool newParagraph) const
    {
        if (index < 0 || m_methodHeadingsAhead > 0 || m_kinds[index] != Section::Unknown)
            return false;
        const QString line = trimmedLine(index);
        const QString cleaned = contentAt(index);
        if (cleaned.isEmpty())
            return false;
        // Comes before the amount test, which would otherwise turn down a line because of the
        // number it opens with.
        if (numberedWithoutStop(cleaned))
            return true;
        if (opensWithAmount(cleaned))
            return false;
        if (readsAsStep(cleaned))
            return true;
        // A number is a sign of a step only if the lines before were not numbered too; inside a
        // numbered ingredient list it says nothing. Fewer than three words are too little to go
        // by.
        if (isNumbered(line) && !m_numberedRun && wordsOf(cleaned).size() >= 3)
            return true;
        if (!newParagraph)
            return false;
        // A paragraph of prose opens the method unless an amount line follows it.
        if (readsAsProse(cleaned) || cleaned.size() >= 70)
            return !amountsAt(below(index));
        return false;
    }

    // A waiting group heading does not count, as it enters a list only together with its first
    // line.
    bool contentBegun() const
    {
        return !m_ingredients.isEmpty() || !m_steps.isEmpty();
    }

    // ---- The pass

    // Reads the line at index and gives the index of the last line it consumed.
    qsizetype readLine(qsizetype i)
    {
        QString line = trimmedLine(i);

        if (line.isEmpty() || isRuleLine(line)) {
            // Only noted here; the next line read as content uses it to tell a new paragraph from
            // a wrapped line. A picture line leaves it untouched, so a blank line above a picture
            // still separates the text around it.
            m_paragraphBreak = true;
            return i;
        }
        if (isPictureLine(line))
            return i;

        // Tried only on a line without digits, as a box opens with a label and not with a value.
        // Within the method no box is looked for.
        if (i >= m_summarySkip && m_section != Section::Instructions && !holdsDigitOrFraction(line)) {
            if (const std::optional<SummaryBox> box = summaryBox(m_lines, i)) {
                if (box->lines.isEmpty()) {
                    // The box gave no facts, so its lines are read as ordinary text. Lines inside
                    // it must not be tried as the start of another box.
                    m_summarySkip = box->endIndex + 1;
                } else {
                    // From here on the first fact line is read in place of the label, and it
                    // passes through the remaining tests of this same call.
                    i = replaceByBox(i, *box);
                    line = trimmedLine(i);
                }
            }
        }

        if (m_options.wrapped && !m_paragraphBreak && m_kinds[i] == Section::Unknown && joinedEarly(line))
            return i;

        if (m_kinds[i] != Section::Unknown) {
            openSection(m_kinds[i], line);
            return i;
        }

        if (isNoise(line)) {
            m_paragraphBreak = false;
            return i;
        }

        // Tried before facts and title, so that a line accepted as a group heading is not used up
        // by either. Under Notes such a line stays an ordinary note.
        if (m_section != Section::Notes && acceptedGroupHeading(i, line))
            return i;

        // Facts come before the title, so a line such as "Serves 4" at the top does not become the
        // title. Clearing m_lastList keeps the line after it from being joined to the entry above
        // the facts.
        if (const std::optional<MetadataResult> facts = extractMetadata(line, { .contentBegun = contentBegun(), .section = m_section })) {
            takeFacts(*facts);
            m_lastList = List::None;
            m_descriptionOpen = false;
            m_paragraphBreak = false;
            return i;
        }

        // m_section never returns to Unknown once it has changed, so a title can only come from
        // above the first section or accepted group heading.
        if (!m_titleSettled && m_section == Section::Unknown && tookTitle(i, line)) {
            m_paragraphBreak = false;
            return i;
        }

        // A markdown heading that is neither a section, a group nor the title says nothing.
        if (hashedHeadingText(line)) {
            m_paragraphBreak = false;
            return i;
        }

        readContent(i, line);
        return i;
    }

    // Puts the box's fact lines in place of the lines it covers and gives the index of the first of
    // them. They take the last places of the stretch, which is at least twice as long (a label and a
    // value line per fact), so nothing moves: the pass goes on from there, and the places before are
    // left behind it.
    qsizetype replaceByBox(qsizetype start, const SummaryBox &box)
    {
        // The lines under the cached index are about to change.
        m_contentIndex = -1;
        // The pass will not meet the headings inside the box, so they are taken off the counters
        // here. Left in, they would hold back the guesses about unheaded ingredients and steps to
        // the end of the text.
        for (qsizetype k = start; k <= box.endIndex; ++k) {
            if (m_kinds[k] == Section::Instructions)
                --m_methodHeadingsAhead;
            else if (m_kinds[k] == Section::Ingredients)
                --m_ingredientHeadingsAhead;
        }
        const qsizetype covered = box.endIndex + 1 - start;
        if (box.lines.size() > covered) {
            // Never so for pairs of label and value lines; should a box ever say more than it covers,
            // its lines are spliced in.
            m_lines.remove(start, covered);
            m_kinds.remove(start, covered);
            for (qsizetype k = 0; k < box.lines.size(); ++k) {
                m_lines.insert(start + k, box.lines[k]);
                m_kinds.insert(start + k, Section::Unknown);
            }
            return start;
        }
        const qsizetype first = box.endIndex + 1 - box.lines.size();
        for (qsizetype k = 0; k < box.lines.size(); ++k) {
            m_lines[first + k] = box.lines[k];
            m_kinds[first + k] = Section::Unknown;
        }
        return first;
    }

    // A wrapped layout's line that goes on with the sentence above, joined before the line is read as
    // anything else. An ingredient line is never continued this early.
    bool joinedEarly(const QString &line)
    {
        // Ingredients are mapped to None, which otherwise stands for the description. Filing an
        // ingredient closes the description, so the test below then turns the line down.
        const List target = m_lastList == List::Ingredients ? List::None : m_lastList;
        if (target == List::None) {
            if (!m_descriptionOpen || !m_description || m_description->size() >= longestJoinedEntry)
                return false;
        } else if (listOf(target).last().size() >= longestJoinedEntry) {
            return false;
        }
        if (!runsOn(m_previous, line))
            return false;
        const QString cleaned = cleanMarkdown(line);
        if (target == List::None) {
            m_description = joinWrapped(*m_description, cleaned);
            m_previous = cleaned;
        } else {
            carryOn(target, cleaned);
        }
        m_paragraphBreak = false;
        return true;
    }

    // Starts a section with a clean slate: no entry to continue, no numbered run, no group left
    // over from the section before. A serving count in an ingredient heading is used only if none
    // was found earlier.
    void openSection(Section kind, const QString &line)
    {
        if (kind == Section::Instructions)
            --m_methodHeadingsAhead;
        m_pendingGroup.reset();
        m_lastList = List::None;
        m_descriptionOpen = false;
        m_numberedRun = false;
        if (kind == Section::Ingredients) {
            if (!m_servings)
                m_servings = servingsInHeader(line);
            m_pendingGroup = groupInHeader(line); // "Ingredients for the dough" heads the group "For the dough:"
            --m_ingredientHeadingsAhead;
        }
        m_bareNumberRun = false;
        // A heading separates like a blank line, so the first line below it is not taken for a
        // wrapped one.
        m_paragraphBreak = true;
        m_titleTries = 0;
        m_section = kind;
    }

    bool isNoise(const QString &line) const
    {
        // The length limit keeps a longer line that merely contains a call to follow, as it may
        // hold recipe text as well.
        if (line.size() < 80 && isFollowLine(line))
            return true;
        // A single "#Word" may still be the title.
        if (line.startsWith(u'#') && hashtagLine().test(line) && (m_titleSettled || holdsBlank(line)))
            return true;
        return isScaleButtonsLine(line);
    }

    // Accepts a line as the name of a group and, where needed, changes the section to fit what
    // follows. Outside a section this needs more evidence, since a short line there may just as
    // well be the title or part of the introduction.
    bool acceptedGroupHeading(qsizetype i, const QString &line)
    {
        const std::optional<GroupHeading> heading = subHeading(line);
        if (!heading)
            return false;
        const qsizetype next = below(i);
        switch (m_section) {
        case Section::Instructions:
            // A heading followed by amount lines starts a new ingredient group.
            if (amountsAt(next)) {
                m_numberedRun = false;
                m_section = Section::Ingredients;
            }
            break;
        case Section::Ingredients:
            break;
        case Section::Unknown: {
            // The heading itself counts as the paragraph break, hence true.
            const bool method = methodStartsAt(next, true);
            // A "for the …" kind of heading needs its own marking or a settled title. Any other
            // needs the settled title and fitting content below: amount lines, or a method once
            // there are ingredients.
            const bool accepted
                = heading->forPart ? heading->marked || m_titleSettled : m_titleSettled && (amountsAt(next) || (method && !m_ingredients.isEmpty()));
            if (!accepted)
                return false;
            m_numberedRun = false;
            m_section = method ? Section::Instructions : Section::Ingredients;
            break;
        }
        case Section::Notes:
            return false;
        }
        // Kept until a line is filed under it. A second heading straight after replaces the first.
        m_pendingGroup = heading->heading;
        m_lastList = List::None;
        m_descriptionOpen = false;
        m_paragraphBreak = true;
        m_titleTries = 0;
        return true;
    }

    // The first value found wins, so a later mention in the text does not overwrite an earlier
    // one.
    void takeFacts(const MetadataResult &facts)
    {
        if (!m_servings)
            m_servings = facts.metadata.servings;
        if (!m_prep)
            m_prep = facts.metadata.prepTimeMinutes;
        if (!m_cook)
            m_cook = facts.metadata.cookTimeMinutes;
        if (!m_total)
            m_total = facts.totalMinutes;
        for (const QString &note : facts.notes) {
            if (!m_noteSet.contains(note))
                appendNote(note);
        }
    }

    // A markdown heading is taken at once. A plain line has to come before any ingredient or step,
    // carry no list marker and be among the few lines still allowed as candidates.
    bool tookTitle(qsizetype i, const QString &line)
    {
        if (const std::optional<QString> heading = hashedHeadingText(line)) {
            const QString cleaned = cleanMarkdown(*heading);
            // A heading of nothing but markup ("# **") names nothing; it is dropped below.
            if (cleaned.isEmpty())
                return false;
            settleTitle(cleaned);
            return true;
        }
        if (m_titleTries <= 0 || contentBegun() || isMarked(line))
            return false;
        // Spent even if the line is turned down, so the search ends after a few lines and does not
        // pick a short line from deep in the introduction.
        --m_titleTries;
        if (std::optional<QString> social = extractSocialTitle(line)) {
            settleTitle(*social);
            return true;
        }
        // Fact lines between the line and a section heading do not count.
        qsizetype stop = i;
        // For "Apple Pie", "Serves 4", "Ingredients" the search from the first line steps over the
        // serving line and stops at the heading, so headingNext is true for "Apple Pie".
        do {
            stop = below(stop);
        } while (stop >= 0 && m_kinds[stop] == Section::Unknown && extractMetadata(trimmedLine(stop)));
        const bool headingNext = stop >= 0 && m_kinds[stop] != Section::Unknown;
        if (line.size() >= 150 || !canBeTitle(line, headingNext))
            return false;
        const QString candidate = withoutColonAtEnd(cleanMarkdown(line));
        // When the caller offers a title, a plain line has to match it to be taken; bold lines,
        // markdown headings and social titles are exempt. If nothing is taken, finish() uses the
        // offered title.
        if (m_options.titleIfNone && !isBoldLine(line) && comparable(candidate) != comparable(*m_options.titleIfNone))
            return false;
        settleTitle(candidate);
        return true;
    }

    void settleTitle(const QString &title)
    {
        m_title = title;
        m_titleSettled = true;
    }

    // Files a line that no earlier reading claimed. The section may still change from Ingredients
    // to Instructions here, before the switch, so the line that reveals the method is itself filed
    // as a step.
    void readContent(qsizetype i, const QString &line)
    {
        Q_ASSERT(line == trimmedLine(i));
        QString text = contentAt(i);
        if (text.isEmpty()) {
            m_paragraphBreak = false;
            return;
        }
        const bool marked = isMarked(line);
        bool numbered = isNumbered(line);

        // The number is cut only if the rest reads as a step, or if a run of such numbers is
        // already under way in the method. Otherwise "2 eggs" could lose its amount.
        const QRegularExpressionMatch bareNumber = mayOpenWithBareStepNumber(text) ? bareStepNumber().match(text) : QRegularExpressionMatch();
        if (bareNumber.hasMatch() && (readsAsStep(text.sliced(bareNumber.capturedEnd())) || (m_bareNumberRun && m_section == Section::Instructions))) {
            text = text.sliced(bareNumber.capturedEnd()); // "2 Add the flour"
            numbered = true;
            m_bareNumberRun = true;
        } else if (!(m_section == Section::Instructions && numbered)) {
            m_bareNumberRun = false;
        }

        // A calorie line becomes a note without ending the section: the list goes on with the next
        // line, which is filed as a new entry.
        if (!marked && m_section != Section::Notes && opensWithCalories(text)) {
            appendNote(text);
            m_lastList = List::None;
            m_descriptionOpen = false;
            m_paragraphBreak = false;
            return;
        }

        // Needs at least one ingredient, so an Ingredients heading is not overruled by the very
        // first line under it.
        if (m_section == Section::Ingredients && !m_ingredients.isEmpty() && methodStartsAt(i, m_paragraphBreak)) {
            m_numberedRun = false;
            m_lastList = List::None;
            m_section = Section::Instructions;
        }

        switch (m_section) {
        case Section::Notes:
            if (m_options.wrapped && !marked && canGrow(List::Notes) && goesOnStep(m_previous, text, m_paragraphBreak, false)) {
                carryOn(List::Notes, text);
            } else {
                m_pendingGroup.reset();
                appendNote(text);
                m_lastList = List::Notes;
                m_previous = text;
                m_descriptionOpen = false;
            }
            break;
        case Section::Instructions:
            if (isStepLabel(text)) {
                // "Step 1" on a line of its own: the step follows.
                m_numberedRun = true;
                // Keeps the text after the label from being joined to the step before it.
                m_lastList = List::None;
            } else if (m_options.wrapped && !marked && canGrow(List::Steps) && goesOnStep(m_previous, text, m_paragraphBreak, m_numberedRun)) {
                carryOn(List::Steps, text);
            } else {
                file(List::Steps, text);
                if (numbered)
                    m_numberedRun = true;
            }
            break;
        case Section::Ingredients:
            // Compares with both the whole entry and its last piece, since after a join the two
            // differ.
            if (m_options.wrapped && !marked && canGrow(List::Ingredients) && goesOnIngredient(m_ingredients.last(), m_previous, text, m_paragraphBreak)) {
                carryOn(List::Ingredients, text);
            } else {
                file(List::Ingredients, text);
                if (numbered)
                    m_numberedRun = true;
            }
            break;
        case Section::Unknown:
            readUnheaded(i, text, marked, numbered);
            break;
        }
        m_paragraphBreak = false;
    }

    // Content before the first heading, or in a text without headings.
    void readUnheaded(qsizetype i, const QString &text, bool marked, bool numbered)
    {
        // Joining is tried before any scoring: the second half of a wrapped sentence, judged
        // alone, could pass for an ingredient or a step. A line that opens with an amount is kept
        // out of the description so that it can start the list.
        if (m_options.wrapped && !marked && !m_paragraphBreak) {
            if (m_descriptionOpen && m_description && m_description->size() < longestJoinedEntry && !opensWithAmount(text)) {
                m_description = joinWrapped(*m_description, text);
                m_previous = text;
                return;
            }
            if (canGrow(List::Ingredients) && goesOnIngredient(m_ingredients.last(), m_previous, text, false)) {
                carryOn(List::Ingredients, text);
                return;
            }
        }

        const bool step = readsAsStep(text);
        if (!step) {
            // With an Ingredients heading still ahead, a good score is not enough and the line
            // must open with an amount too. With none ahead, a line directly below an ingredient
            // may also pass on mayEndList() despite a low score.
            const bool unheadedIngredient = m_ingredientHeadingsAhead == 0
                ? ingredientScore(text) > 0.4 || (m_lastList == List::Ingredients && !m_paragraphBreak && mayEndList(text))
                : opensWithAmount(text) && ingredientScore(text) > 0.4;
            if (unheadedIngredient) {
                file(List::Ingredients, text, false);
                if (numbered)
                    m_numberedRun = true;
                return;
            }
        }

        // Only the introduction is searched. The result is kept apart from m_servings, because a
        // count stated as a fact has precedence over one found in prose, even if it comes later.
        if (!contentBegun() && !m_proseServings)
            m_proseServings = proseServingsIn(text);

        if (m_methodHeadingsAhead == 0 && (step || ((!m_ingredients.isEmpty() || m_unheadedStepsBegun) && stepLike(i, text)))) {
            if (m_options.wrapped && !marked && canGrow(List::Steps) && goesOnStep(m_previous, text, m_paragraphBreak, m_numberedRun)) {
                carryOn(List::Steps, text);
            } else {
                // The run may stem from a numbered ingredient list; the first step must not be
                // read as part of it.
                if (!m_unheadedStepsBegun)
                    m_numberedRun = false;
                file(List::Steps, text, false);
                if (numbered)
                    m_numberedRun = true;
                m_unheadedStepsBegun = true;
            }
            return;
        }

        readDescription(text, marked);
    }

    // Whether an unheaded line that is not plainly a step still continues the method.
    bool stepLike(qsizetype i, const QString &text) const
    {
        // The last test covers a list of two or more ingredients followed by a paragraph that
        // opens the method without scoring as an instruction.
        return instructionScore(text) > 0.4 || (m_unheadedStepsBegun && readsAsProse(text))
            || (m_ingredients.size() >= 2 && methodStartsAt(i, m_paragraphBreak));
    }

    // "This salad serves 6 as a side": servings stated in the introduction.
    static std::optional<QString> proseServingsIn(const QString &text)
    {
        const QRegularExpressionMatch yield = proseYield().match(text);
        // A number followed by a measuring unit is an amount, not a count of servings.
        if (!yield.hasMatch() || measureUnitAt(text, yield.capturedEnd()))
            return std::nullopt;
        return servingsFrom(yield.capturedStart(1) >= 0 ? yield.capturedView(1) : yield.capturedView(2));
    }

    // Builds the description from lines that are neither ingredient nor step. The first needs 21
    // to 499 characters; a shorter or longer one is dropped. After that only prose is added, with
    // a space inside a paragraph and an empty line between paragraphs.
    void readDescription(const QString &text, bool marked)
    {
        if (!m_description) {
            if (text.size() >= 21 && text.size() <= 499) {
                m_description = text;
                m_descriptionOpen = true;
                m_previous = text;
                m_lastList = List::None;
            }
            return;
        }
        if (m_descriptionOpen && !marked && !m_paragraphBreak && readsAsProse(text) && m_description->size() + text.size() < longestDescription) {
            *m_description += u' ' + text;
            m_previous = text;
            return;
        }
        if (m_paragraphBreak && !marked && !contentBegun() && readsAsProse(text)) {
            // The 2 stands for the two line breaks. With 300 characters so far, a paragraph of 197
            // gives 499 and is added, while one of 198 gives 500 and becomes a note, so its text
            // is not lost.
            if (m_description->size() + 2 + text.size() >= longestDescription) {
                appendNote(text);
            } else {
                *m_description += u"\n\n"_s + text;
                m_descriptionOpen = true;
                m_previous = text;
                m_lastList = List::None;
            }
        }
    }

    // ---- After the pass

    ImportedRecipe finish()
    {
        // A total of 45 minutes with 15 of preparation gives 30 of cooking. If nothing is left, as
        // with 15 and 15, the cook time stays unset. A total next to a known cook time is not
        // used.
        if (!m_cook && m_total) {
            const int cooking = *m_total - m_prep.value_or(0);
            if (cooking > 0)
                m_cook = cooking;
        }
        // A method written as one paragraph without a heading may have ended up as the
        // description. Moving it to the steps comes before the fallback below, which would
        // otherwise run although the pass had found the method.
        if (!contentBegun() && m_description && looksLikeInstruction(*m_description)) {
            m_steps = { *m_description };
            m_description.reset();
        }
        if (!contentBegun()) {
            const ImportedRecipe fallback = aggressiveParse(m_text);
            m_ingredients = fallback.ingredients();
            m_steps = fallback.instructions();
        }
        if (m_ingredients.isEmpty() && m_steps.size() > 2)
            splitIngredientsFromSteps();
        // The title has to be final before detectCourseAndCategory() is called, which reads it.
        if (!m_titleSettled && m_options.titleIfNone)
            m_title = *m_options.titleIfNone;

        ImportedRecipeDetails details;
        details.description = m_description;
        details.prepTimeMinutes = m_prep;
        details.cookTimeMinutes = m_cook;
        details.servings = m_servings ? m_servings : m_proseServings;
        if (!m_notes.isEmpty())
            details.notes = m_notes.join(u'\n');
        detectCourseAndCategory(m_title, details);
        // Group headings sit in the lists as ordinary lines, so both cleaning functions are given
        // m_groupHeadings to tell them apart. Idle headings are removed after cleaning, because
        // cleaning may change what stands below a heading.
        return ImportedRecipe(m_title,
            withoutIdleHeadings(cleanIngredients(m_ingredients, m_underHeading, m_groupHeadings), m_groupHeadings),
            withoutIdleHeadings(cleanInstructions(m_steps, m_underHeading, m_groupHeadings), m_groupHeadings),
            std::move(details));
    }

    // Unheaded lines all taken as steps, of which some are plainly ingredient lines.
    void splitIngredientsFromSteps()
    {
        QStringList ingredients;
        QStringList steps;
        for (const QString &line : std::as_const(m_steps))
            (isLikelyIngredientLine(line) ? ingredients : steps).append(line);
        // Of five steps with three likely ingredient lines, three move and two stay. A single
        // match is too weak a sign, and both lists are left as they were.
        if (ingredients.size() >= 2) {
            m_ingredients = std::move(ingredients);
            m_steps = std::move(steps);
        }
    }

    // Both references have to outlive the object, which holds as long as it is used within one
    // call. The untouched text is kept for the fallback parse, since m_lines may have been
    // rewritten by summary boxes.
    const QString &m_text;
    const StructuredTextOptions &m_options;

    QStringList m_lines;
    QList<Section> m_kinds;
    mutable qsizetype m_contentIndex = -1;
    mutable QString m_content;
    int m_methodHeadingsAhead = 0;
    int m_ingredientHeadingsAhead = 0;

    QStringList m_ingredients;
    QStringList m_steps;
    QStringList m_notes;
    QSet<QString> m_noteSet;
    QSet<QString> m_underHeading;
    QSet<QString> m_groupHeadings;

    std::optional<QString> m_pendingGroup;
    List m_lastList = List::None;
    bool m_descriptionOpen = false;
    QString m_previous;
    // Set once the current list has shown a numbered entry. It is handed to the wrap test for
    // steps and keeps methodStartsAt() from taking the next number for the start of the method.
    bool m_numberedRun = false;
    bool m_paragraphBreak = false;

    QString m_title = untitled;
    bool m_titleSettled = false;
    int m_titleTries = 5;

    std::optional<QString> m_description;
    std::optional<QString> m_servings;
    std::optional<QString> m_proseServings;
    std::optional<int> m_prep;
    std::optional<int> m_cook;
    std::optional<int> m_total;

    Section m_section = Section::Unknown;
    bool m_unheadedStepsBegun = false;
    bool m_bareNumberRun = false;
    qsizetype m_summarySkip = 0;
};

} // namespace

ImportedRecipe parseStructuredText(const QString &text, const StructuredTextOptions &options)
{
    // The temporary lives until run() has returned, so the references it holds stay valid. A Parse
    // serves one run only, as the pass uses up its counters and state.
    return Parse(text, options).run();
}

} // namespace bw::recipetext
