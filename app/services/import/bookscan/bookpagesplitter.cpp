/*
 * Tells cookbook section titles from amounts by matching patterns on the trimmed line. The heading
 * test runs the quantity test as its last condition, so a change to the quantity patterns also
 * changes which lines count as headings. Each pattern is built once, on first use, and shared by
 * later calls.
 */
#include "app/services/import/bookscan/bookpagesplitter.h"

#include "app/services/import/engine/text/importtext.h"
#include "app/utils/ecmaregexp.h"

using namespace Qt::StringLiterals;

namespace bw::BookPageSplitter {

namespace {

constexpr qsizetype longestHeading = 48;

const EcmaRegExp &quantityStart()
{
    // "a" and "an" need a listed measure word behind them, because they can open a title too: "A
    // pinch of salt" matches, "A Simple Stew:" does not.
    static const EcmaRegExp pattern(
        uR"(^(?:\d|[½⅓⅔¼¾⅕⅖⅗⅘⅙⅚⅛⅜⅝⅞]|(?:one|two|three|four|five|six|seven|eight|nine|ten|eleven|twelve|half|several)\s|(?:a|an)\s+(?:pinch|handful|dash|knob|splash|bunch|few|little|squeeze|drizzle|sprig|couple|good|generous|small|large|big|pat|slice|thumb|piece|can|tin|jar|packet|bag|cup|glass|quarter|half|dozen|scant|heaped|heaping)\b))",
        EcmaFlag::IgnoreCase);
    return pattern;
}

const EcmaRegExp &numberWord()
{
    static const EcmaRegExp pattern(uR"(^(?:one|two|three|four|five|six|seven|eight|nine|ten|eleven|twelve|half|several|a|an)\s+(\S+))", EcmaFlag::IgnoreCase);
    return pattern;
}

const EcmaRegExp &unitWord()
{
    static const EcmaRegExp pattern(
        uR"(\d\s?(?:g|kg|mg|ml|l|dl|cl|oz|lb|lbs)\b|\b(?:cups?|tablespoons?|tbsps?|tbs|tbl|teaspoons?|tsps?|fl\.?\s?oz|ounces?|pounds?|grams?|kilos?|kilograms?|millilit(?:er|re)s?|lit(?:er|re)s?|pints?|quarts?|gallons?|sticks?|cloves?|pinch(?:es)?|dash(?:es)?|bunch(?:es)?|sprigs?|slices?|cans?|tins?|jars?|packets?|packages?|handfuls?|heads?|stalks?|rashers?|fillets?)\b)",
        EcmaFlag::IgnoreCase);
    return pattern;
}

} // namespace

bool startsWithQuantity(const QString &line)
{
    const QString text = fileimport::trimmed(line);
    if (!quantityStart().test(text)) {
        return false;
    }
    const QRegularExpressionMatch word = numberWord().match(text);
    if (!word.hasMatch()) {
        return true;
    }
    // The pattern captures at least one character, so at(0) is valid. "Two Cups:" captures
    // "Cups:", which the unit pattern finds whatever its case, so the line stays a quantity.
    const QString next = word.captured(1);
    // A capitalised word after a number word reads as a title ("Two Sauces:"), unless it is a unit.
    if (next.at(0).isLetter() && !next.at(0).isLower()) {
        return unitWord().test(next);
    }
    return true;
}

bool isSectionHeading(const QString &line)
{
    const QString text = fileimport::trimmed(line);
    // The length includes the colon, so a lone ":" is refused. "2 eggs:" passes the first three
    // conditions and fails on its quantity.
    if (text.size() < 2 || text.size() > longestHeading || !text.endsWith(u':') || startsWithQuantity(text)) {
        return false;
    }
    const QStringView beforeColon = QStringView(text).chopped(1);
    return !beforeColon.contains(u'.') && !beforeColon.contains(u'!') && !beforeColon.contains(u'?');
}

QString sectionHeadingTitle(const QString &line)
{
    const QString text = fileimport::trimmed(line);
    if (!text.endsWith(u':')) {
        return text;
    }
    return fileimport::trimmed(QStringView(text).chopped(1));
}

} // namespace bw::BookPageSplitter
