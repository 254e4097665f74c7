/*
 * Cleans text read from scans and screenshots line by line before it is parsed as a recipe.
 * cleanOcrText first filters and strips the lines, remembering for each kept one its page and
 * whether a break came before it. If "---" lines separated pages, it then marks short capital
 * lines that recur at page edges, and finally joins what is left. The line tests build on each
 * other: isScreenClutter falls back on isPageFurniture, which asks isButtonRow. They expect a
 * trimmed line, since their patterns are mostly anchored at both ends.
 */
#include "scannedtext.h"

#include "listmarkers.h"
#include "parservocabulary.h"
#include "sectionheadings.h"
#include "servingsyields.h"

#include "app/utils/ecmaregexp.h"

#include <QList>
#include <QSet>

using namespace Qt::StringLiterals;

namespace bw::recipetext {

namespace {

// Button rows and short cookie notices are short; a longer line is prose that mentions them.
constexpr qsizetype maxButtonRowLength = 80;
constexpr qsizetype maxCookieNoticeLength = 200;
// A yield label this many kept lines back still takes a lone number as its value.
constexpr int yieldValueReach = 4;

// The page is the number of "---" lines seen so far. The break flag means that a blank line or
// "---" came after the previously kept line, even when discarded lines stood between.
struct KeptLine
{
    QString text;
    int page = 0;
    bool breakBefore = false;
};

bool hasAnyDigit(QStringView text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

} // namespace

// The line must come in lower case, because the patterns do not fold case. Punctuation becomes
// blanks, so "print | save | pin" is tested as "print save pin", and the whole row has to consist
// of labels.
bool isButtonRow(const QString &loweredLine)
{
    static const EcmaRegExp buttonLabels(
        u"^(?:(?:home|back|menu|search|recipes|saved|tweet|email|subscribe|facebook|pinterest|twitter|instagram|whatsapp|youtube|tiktok|log ?in|sign "
        u"?in|sign ?up|read more|see more|show more|pin it|back to top|skip to content|skip to recipe|jump to recipe|jump to video|jump to comments|leave "
        u"a review|leave a comment|i made it|cook mode|prevent your screen from going dark|add to (?:shopping list|meal "
        u"plan|collection|cart|favou?rites)|us customary(?: metric)?|privacy policy|cookie policy|terms of use|terms of service|terms (?:and "
        u")?conditions|contact "
        u"us|about us|(?:share|save|print|rate|pin)(?: this)?(?: recipe)?(?: on (?:facebook|pinterest|twitter|instagram|whatsapp))?)(?: |$))+$");
    static const EcmaRegExp notAsciiWord(u"[^a-z0-9]+");
    static const EcmaRegExp notWord(u"[^\\p{L}\\p{N}]+", EcmaFlag::Unicode);
    const QString ascii = trimmed(notAsciiWord.replaceAll(loweredLine, u" "_s));
    const QString any = trimmed(notWord.replaceAll(loweredLine, u" "_s));
    // The ASCII form alone would lose letters of other scripts: "save 保存" would shrink to "save"
    // and pass. The second form keeps them and fails.
    return buttonLabels.test(ascii) && buttonLabels.test(any);
}

bool isPageFurniture(const QString &line)
{
    static const EcmaRegExp breadcrumb(u"^(?:home|recipes)\\s*[>›»/|→]\\s*\\S|^[a-z]+\\s*/\\.{3}", EcmaFlag::IgnoreCase);
    // Takes whole lines such as "1.2k shares", "4.8 from 120 votes" or "4.5 out of 5 stars". The
    // anchored end keeps an ingredient like "2 star anise" out.
    static const EcmaRegExp counter(u"^\\d[\\d.,]*\\s?[km]?\\s*(?:shares?|likes?|comments?|pins?|saves?|views?|followers?|reviews?|ratings?|photos?)$"
                                    u"|^\\d(?:[.,]\\d+)?\\s+from\\s+\\d[\\d.,]*\\s+(?:votes?|reviews?|ratings?)$"
                                    u"|^(?:a\\s+star\\s+rating\\s+of\\s+)?\\d(?:[.,]\\d+)?\\s*(?:stars?|out\\s+of\\s+\\d{1,2}(?:\\s+stars?)?)\\W*$"
                                    u"|^no\\s+(?:ratings|reviews)\\s+yet\\W*$",
        EcmaFlag::IgnoreCase);
    static const EcmaRegExp consentButton(u"^(?:(?:accept|reject|decline|deny)(?: all)?(?: cookies)?|allow (?:all(?: cookies)?|cookies)|cookies? "
                                          u"(?:policy|settings|preferences|notice|consent)|(?:manage|change|privacy|consent) (?:(?:cookies?|consent|privacy) "
                                          u")?(?:preferences|settings|choices|options)|your privacy choices)\\W*$",
        EcmaFlag::IgnoreCase);
    static const EcmaRegExp cookieNotice(u"^(?:we|(?:this|our)\\s+(?:web)?site)\\s+uses?\\s+cookies\\W*$", EcmaFlag::IgnoreCase);
    static const EcmaRegExp usesCookies(u"\\b(?:uses?|using|use\\s+of)\\s+(?:\\w+\\s+)?cookies\\b", EcmaFlag::IgnoreCase);
    static const EcmaRegExp siteTalk(u"\\b(?:(?:web)?sites?|(?:your|best|browsing|user|online)\\s+experience|browsing|consent|privacy|policy|personali[sz]\\w*"
                                     u"|analytics|advertising|ads|traffic|partners)\\b",
        EcmaFlag::IgnoreCase);
    static const EcmaRegExp copyright(
        u"^(?:©|\\(c\\)\\s*(?:copyright\\b|\\d{4})|copyright\\b|all rights reserved|powered by\\s+\\S+(?:\\s+\\S+){0,3}$)", EcmaFlag::IgnoreCase);
    static const EcmaRegExp advert(u"^(?:advertisements?|sponsored(?:\\s+(?:content|post|links?))?|ads?(?:\\s+by\\s+\\w+)?)\\W*$", EcmaFlag::IgnoreCase);
    if (breadcrumb.test(line)) {
        return true;
    }
    if (line.size() < maxButtonRowLength && isButtonRow(line.toLower())) {
        return true;
    }
    if (counter.test(line) || consentButton.test(line) || cookieNotice.test(line)) {
        return true;
    }
    // Both patterns have to match, as baked cookies are food: "Crust made using chocolate cookies"
    // meets the first but holds no word about websites, so it stays.
    if (line.size() < maxCookieNoticeLength && usesCookies.test(line) && siteTalk.test(line)) {
        return true;
    }
    return copyright.test(line) || advert.test(line);
}

bool isScreenClutter(const QString &line)
{
    // One or more status items and nothing else, for example "9:41 5G 80%".
    static const EcmaRegExp statusBar(
        u"^(?:(?:\\d{1,2}:\\d{2}(?:\\s*[AP]M)?|5G\\+?|4G|3G|LTE|Wi-?Fi|AT&T|T-Mobile|Verizon|Sprint|Vodafone|\\d{1,3}\\s?%)(?:\\s+|$))+$",
        EcmaFlag::IgnoreCase);
    static const EcmaRegExp addressBar(
        u"^(?:https?://)?(?:[a-z0-9-]+\\.)+(?:com|org|net|edu|gov|info|blog|kitchen|recipes|food|cooking|app|io|tv|co|uk|us|ca|au|"
        u"nz|ie|eu|de|at|ch|be|fr|es|it|nl|se|no|dk|fi|pl|pt|br|mx|ru|jp|kr|cn|in)(?::\\d+)?(?:[/?#]\\S*)?$",
        EcmaFlag::IgnoreCase);
    // Without the word "page" the "of" is required, as in "2 of 5".
    static const EcmaRegExp pageNumber(u"^(?:page\\s+\\d{1,4}(?:\\s*(?:of|/)\\s*\\d{1,4})?|\\d{1,4}\\s+of\\s+\\d{1,4})$", EcmaFlag::IgnoreCase);
    static const EcmaRegExp missingImage(
        u"^(?:(?:the|this)\\s+)?(?:requested\\s+)?(?:image|photo|picture|page|file|video|link|resource)\\b[^.!?]{0,40}\\bcould not be found\\W*$",
        EcmaFlag::IgnoreCase);
    // A line without letters counts as clutter too, so a lone serving count survives only because
    // cleanOcrText skips this test for it.
    if (statusBar.test(line) || !hasLetter(line)) {
        return true;
    }
    return addressBar.test(line) || pageNumber.test(line) || missingImage.test(line) || isPageFurniture(line);
}

bool isShortCapsLine(const QString &line)
{
    // Differing from its lower case proves that the line has a cased letter; scripts without case
    // equal both forms and fail. Recognised section headings are excluded, so one repeated on a
    // later page is not dropped.
    return line.size() >= 4 && line.size() <= 19 && line.toUpper() == line && line.toLower() != line && !hasAnyDigit(line)
        && detectSectionHeader(line) == Section::Unknown;
}

QString withoutLeadingMarks(const QString &line)
{
    // None of these characters can start a run of leading marks, so this only saves the costlier
    // Unicode match.
    static const EcmaRegExp plainStart(u"^[A-Za-z0-9(]");
    // The run stops before letters, numbers including "½", opening brackets, and a full stop with
    // a digit behind it, so ".5 cup" keeps its point.
    static const EcmaRegExp leadingMarks(u"^(?:[^\\p{L}\\p{N}(\\[.]|\\.(?!\\d))+", EcmaFlag::Unicode);
    // A straight closing quote must follow a letter or punctuation, so the inch sign in "Use a 9"
    // pan" does not close a quotation.
    static const EcmaRegExp quotedOpening(
        u"^(?:\"\\p{L}(?:[^\"\\n]*[\\p{L}.,!?])?\"|“\\p{L}[^”\\n]*”|„\\p{L}[^“”\\n]*[“”]|«\\p{L}[^»\\n]*»)", EcmaFlag::Unicode);
    if (plainStart.test(line)) {
        return line;
    }
    const QRegularExpressionMatch marks = leadingMarks.match(line);
    if (!marks.hasMatch()) {
        return line;
    }
    const qsizetype end = marks.capturedEnd();
    const QChar last = line[end - 1];
    // An opening quote is kept when its quotation is closed: * "Best" cake becomes "Best" cake,
    // but an unclosed quote goes with the other marks.
    if (last == u'"' || last == u'“' || last == u'„' || last == u'«') {
        if (quotedOpening.test(line.sliced(end - 1))) {
            return line.sliced(end - 1);
        }
    }
    return line.sliced(end);
}

QString cleanOcrText(const QString &text)
{
    static const EcmaRegExp yieldValue(u"^\\d{1,3}(?:\\s*[-–]\\s*\\d{1,3})?$");
    static const EcmaRegExp shortTail(u"^[a-z]{1,2}[.,;!?]?$");
    QList<KeptLine> kept;
    int page = 0;
    bool pendingBreak = false;
    bool separated = false;
    for (const QString &raw : linesOf(text)) {
        const QString line = trimmed(raw);
        if (line.isEmpty()) {
            pendingBreak = true;
            continue;
        }
        // Has to come before the clutter test, which would discard this letterless line without
        // counting the page.
        if (line == u"---") {
            pendingBreak = true;
            separated = true;
            ++page;
            continue;
        }
        bool yieldNumber = false;
        if (yieldValue.test(line)) {
            // Looks back over at most four kept lines, so with ten kept it reads indexes 9 down to
            // 6. Discarded lines between label and number do not count.
            for (qsizetype i = kept.size() - 1; i >= 0 && i >= kept.size() - yieldValueReach && !yieldNumber; --i) {
                yieldNumber = bareYieldLabel().test(kept[i].text);
            }
        }
        if (!yieldNumber) {
            // One or two lower-case letters directly below a kept line may be its wrapped end, so
            // they escape the length rule; after a break they do not.
            const bool tail = !pendingBreak && !kept.isEmpty() && shortTail.test(line);
            if (line.size() < 3 && !nonLatinLetter().test(line) && !tail) {
                continue;
            }
            if (isScreenClutter(line)) {
                continue;
            }
        }
        const QString stripped = withoutLeadingMarks(line);
        if (stripped.isEmpty()) {
            continue;
        }
        kept.append({ stripped, page, pendingBreak });
        // Cleared only once a line is kept. The lines skipped above leave the break pending for
        // the next one that stays.
        pendingBreak = false;
    }

    QList<bool> dropped(kept.size(), false);
    if (separated) {
        QHash<QString, int> firstPage;
        for (qsizetype i = 0; i < kept.size(); ++i) {
            // Edges are judged among kept lines, so clutter above a running title does not hide
            // it.
            const bool pageStart = i == 0 || kept[i - 1].page != kept[i].page;
            const bool pageEnd = i + 1 == kept.size() || kept[i + 1].page != kept[i].page;
            if ((pageStart || pageEnd) && isShortCapsLine(kept[i].text)) {
                const auto seen = firstPage.constFind(kept[i].text);
                if (seen == firstPage.constEnd()) {
                    firstPage.insert(kept[i].text, kept[i].page);
                } else if (*seen != kept[i].page) {
                    // The first occurrence stays and those at the edges of other pages go. A
                    // repeat on the same page is kept.
                    dropped[i] = true;
                }
            }
        }
    }

    QString cleaned;
    bool breakCarried = false;
    bool first = true;
    for (qsizetype i = 0; i < kept.size(); ++i) {
        if (dropped[i]) {
            // Hands the break of a dropped line on to the next written one, so the paragraphs or
            // pages around it do not run together.
            breakCarried = breakCarried || kept[i].breakBefore;
            continue;
        }
        if (!first) {
            cleaned += kept[i].breakBefore || breakCarried ? u"\n\n"_s : u"\n"_s;
        }
        cleaned += kept[i].text;
        breakCarried = false;
        first = false;
    }
    return cleaned;
}

} // namespace bw::recipetext
