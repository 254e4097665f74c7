/*
 * Holds the recipe editor's screen-free rules as plain functions, plus one small state machine for
 * the mouse wheel. Typed ingredient text goes through one pattern into parts, and a stored row is
 * joined back into such a line. The link picker's search words come out lower-cased, and the title
 * match relies on that. Apart from the wheel switch, which keeps a running sum and a lock between
 * calls, nothing here keeps changing state; the patterns and word lists are built once, on first
 * use.
 */
#include "app/ui/screens/recipe/editor/editorrules.h"

#include "app/utils/ecmaregexp.h"
#include "app/utils/numbertext.h"

#include <QSet>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace bw::editor {
namespace {

// The groups are amount, unit, name and notes, and all but the name may be missing. A unit counts
// only when a space or the end follows it, so in "2 carrots" the "c" is no unit and the name is
// "carrots". "2 cups flour (sifted)" gives "2", "cups", "flour" and "sifted".
const EcmaRegExp &linePattern()
{
    static const QStringList units = {
        u"tablespoons?"_s,
        u"teaspoons?"_s,
        u"fluid\\s*ounces?"_s,
        u"milliliters?"_s,
        u"kilograms?"_s,
        u"gallons?"_s,
        u"liters?"_s,
        u"litres?"_s,
        u"quarts?"_s,
        u"pints?"_s,
        u"cups?"_s,
        u"ounces?"_s,
        u"pounds?"_s,
        u"grams?"_s,
        u"tbsps?"_s,
        u"tbsp"_s,
        u"tsps?"_s,
        u"fl\\.?\\s*oz"_s,
        u"lbs?"_s,
        u"kgs?"_s,
        u"pkg"_s,
        u"oz"_s,
        u"ml"_s,
        u"kg"_s,
        u"tbs"_s,
        u"tsp"_s,
        u"lb"_s,
        u"qt"_s,
        u"pt"_s,
        u"c"_s,
        u"g"_s,
        u"l"_s,
        u"pinche?s?"_s,
        u"dashe?s?"_s,
        u"cloves?"_s,
        u"slices?"_s,
        u"pieces?"_s,
        u"cans?"_s,
        u"packages?"_s,
        u"bunche?s?"_s,
        u"stalks?"_s,
        u"sprigs?"_s,
        u"heads?"_s,
        u"sticks?"_s,
        u"large"_s,
        u"medium"_s,
        u"small"_s,
        u"whole"_s,
    };
    static const EcmaRegExp pattern(
        QString(u"^([\\d½¼¾⅓⅔⅛⅜⅝⅞\\s\\.\\/\\-]+)?\\s*((?:"_s + units.join(u'|') + u")(?=\\s|$))?\\s*(.+?)(?:\\s*\\(([^)]+)\\))?$"_s), EcmaFlag::IgnoreCase);
    return pattern;
}

// Keeps a group that took no part in the match apart from one that matched: the first gives no
// value, so a line without a unit has an absent unit, not an empty one.
std::optional<QString> trimmedGroup(const QRegularExpressionMatch &match, int group)
{
    if (!match.hasCaptured(group)) {
        return std::nullopt;
    }
    return match.captured(group).trimmed();
}

} // namespace

// lineTextOf has no special case for this text: a row with these notes reads with "(__header__)"
// at its end, so headings have to be told apart before it is called.
QString headingNotesText()
{
    return u"__header__"_s;
}

// The name needs at least one character, which decides short lines: in "2 cups" nothing would be
// left after the unit, so the match gives up the unit and "cups" becomes the name. Empty text does
// not match and comes back as an empty name.
ParsedLine parseIngredientLine(const QString &text)
{
    const QString line = text.trimmed();
    const QRegularExpressionMatch match = linePattern().match(line);
    if (match.hasMatch()) {
        ParsedLine parsed { trimmedGroup(match, 1), trimmedGroup(match, 2), trimmedGroup(match, 3).value_or(line), trimmedGroup(match, 4) };
        if (!parsed.name.isEmpty() || !parsed.unit) {
            return parsed;
        }
    }
    return { std::nullopt, std::nullopt, line, std::nullopt };
}

QString lineTextOf(const Ingredient &row)
{
    QStringList parts;
    if (row.amount() && !row.amount()->isEmpty()) {
        parts.append(*row.amount());
    }
    if (row.unit() && !row.unit()->isEmpty()) {
        parts.append(*row.unit());
    }
    // The name is added even when empty, unlike the other parts. Parts are joined by single
    // spaces, so a line typed with wider gaps does not read back letter for letter.
    parts.append(row.name());
    if (row.notes() && !row.notes()->isEmpty()) {
        parts.append(u'(' + *row.notes() + u')');
    }
    return parts.join(u' ');
}

void moveLine(QList<EditorLine> &lines, int from, int to)
{
    if (from < 0 || from >= lines.size()) {
        return;
    }
    // Taking the line out shifts the later ones down by one. With from 1 and to 3 the line ends at
    // index 2, just before the line that stood at 3; to 2 would leave it where it is.
    if (from < to) {
        --to;
    }
    // The list has at least one line here, since from was checked against it, so the upper bound
    // is never below 0. A target past the end means the last place.
    to = std::clamp(to, 0, int(lines.size()) - 1);
    lines.move(from, to);
}

QStringList searchWords(const QString &searchText)
{
    static const EcmaRegExp parentheses(u"\\([^)]*\\)"_s);
    static const EcmaRegExp separators(u"[\\s,.\\-—–;:!?/]+"_s);
    static const QSet<QString> stopWords
        = { u"see"_s, u"the"_s, u"a"_s, u"an"_s, u"and"_s, u"or"_s, u"for"_s, u"of"_s, u"to"_s, u"in"_s, u"recipe"_s, u"recipes"_s };
    // Lower case comes before the stop words are compared, as those are stored in lower case. "Pie
    // Crust (see the recipe)" loses its bracket and gives "pie" and "crust".
    const QString text = parentheses.replaceAll(searchText, QString()).toLower().trimmed();
    QStringList words;
    for (const QString &word : separators.split(text)) {
        // The length test also drops the empty pieces that a split leaves at a leading or trailing
        // separator.
        if (word.size() >= 2 && !stopWords.contains(word)) {
            words.append(word);
        }
    }
    return words;
}

// Words match anywhere in the title, so "pie" finds "Pies". The words must already be lower case,
// as searchWords returns them. An empty list matches every title, so a search made of stop words
// alone filters nothing.
bool matchesSearch(const QStringList &words, const QString &title)
{
    const QString lower = title.toLower();
    return std::all_of(words.begin(), words.end(), [&lower](const QString &word) { return lower.contains(word); });
}

QString formatMinutes(int minutes)
{
    if (minutes < 60) {
        return QString::number(minutes) + u" min"_s;
    }
    const int hours = minutes / 60;
    const int rest = minutes % 60;
    // 120 gives "2 hr" and 95 gives "1 hr 35 min".
    return rest == 0 ? QString(QString::number(hours) + u" hr"_s) : QString(QString::number(hours) + u" hr "_s + QString::number(rest) + u" min"_s);
}

QString safeFileId(QStringView id)
{
    QString safe;
    safe.reserve(id.size());
    for (const QChar c : id) {
        // Compared by ASCII range because QChar's own letter test also accepts letters outside
        // ASCII. Each UTF-16 unit is mapped by itself, so the result is as long as the id.
        const bool kept = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' || c == u'-' || c == u'~';
        safe.append(kept ? c : u'_');
    }
    return safe;
}

std::optional<QString> pictureExtension(const QByteArray &bytes)
{
    if (bytes.startsWith("\xFF\xD8\xFF")) {
        return u".jpg"_s;
    }
    if (bytes.startsWith("\x89PNG\r\n\x1A\n")) {
        return u".png"_s;
    }
    if (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a")) {
        return u".gif"_s;
    }
    // RIFF is a container for other formats too, so the kind at bytes 8 to 11 must be read as
    // well; the four bytes between hold a length.
    if (bytes.size() >= 12 && bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WEBP") {
        return u".webp"_s;
    }
    return std::nullopt;
}

QString pathExtension(QStringView path)
{
    const qsizetype slash = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    const QStringView name = path.mid(slash + 1);
    const qsizetype dot = name.lastIndexOf(u'.');
    // The dot is looked for after the last slash or backslash, so a dot in a folder name does not
    // count. A leading dot (".photo") or a trailing one ("photo.") also gives ".jpg". Otherwise
    // the case stays: "a.PNG" gives ".PNG".
    if (dot <= 0 || dot == name.size() - 1) {
        return u".jpg"_s;
    }
    return name.mid(dot).toString();
}

int ratingAfterTap(int rating, int star)
{
    return rating == star ? 0 : star;
}

QString macroValueText(std::optional<double> grams)
{
    // NaN and infinity read as absent. Exactly 1 already counts as whole, so 1 gives "1" while 0.5
    // gives "0.5".
    if (!grams || !std::isfinite(*grams)) {
        return u"-"_s;
    }
    return numbertext::toFixed(*grams, *grams >= 1 ? 0 : 1);
}

qint64 wholeCalories(std::optional<double> calories)
{
    // The finite check has to come before the cast: converting NaN or infinity to an integer is
    // undefined in C++.
    if (!calories || !std::isfinite(*calories)) {
        return 0;
    }
    return static_cast<qint64>(std::trunc(*calories));
}

// Steps add up only while the view stands within one pixel of the end they push against. Three
// steps of 60 at the bottom give 60, 120 and 180, and the third passes 130 and turns the tab; a
// sum of exactly 130 does not. A step the other way starts a new sum, and a step away from the
// ends clears it. Content without scroll room is at both ends at once.
std::optional<int> WheelTabSwitch::wheel(double delta, double offset, double minOffset, double maxOffset, int currentTab, int tabCount)
{
    if (m_switching || delta == 0) {
        return std::nullopt;
    }
    if (delta > 0 && offset >= maxOffset - 1) {
        m_accumulated = m_accumulated >= 0 ? m_accumulated + delta : delta;
        if (m_accumulated > threshold) {
            return advance(1, currentTab, tabCount);
        }
        return std::nullopt;
    }
    if (delta < 0 && offset <= minOffset + 1) {
        m_accumulated = m_accumulated <= 0 ? m_accumulated + delta : delta;
        if (m_accumulated < -threshold) {
            return advance(-1, currentTab, tabCount);
        }
        return std::nullopt;
    }
    m_accumulated = 0;
    return std::nullopt;
}

// The caller must call this after each answered tab: until then wheel ignores every step.
void WheelTabSwitch::switchSettled()
{
    m_switching = false;
}

std::optional<int> WheelTabSwitch::advance(int direction, int currentTab, int tabCount)
{
    m_accumulated = 0;
    // Without tabs the clamp below would have an upper bound under its lower one, which is
    // undefined.
    if (tabCount <= 0) {
        return std::nullopt;
    }
    const int target = std::clamp(currentTab + direction, 0, tabCount - 1);
    // On the first or last tab there is nowhere to go. The lock stays off, so the wheel keeps
    // working, but the sum has been cleared and must build up anew.
    if (target == currentTab) {
        return std::nullopt;
    }
    m_switching = true;
    return target;
}

} // namespace bw::editor
