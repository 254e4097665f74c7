// MasterCook's text export: a page per recipe, opened by an export line, with labelled header lines,
// an ingredient table under a rule of dashes, free directions with quoted fields, an end line of
// spaced dashes and a trailer of notes and nutrition.

#include "app/services/import/engine/text/importtext.h"
#include "app/services/import/files/readers/mastercookimporter.h"
#include "app/services/import/files/readers/mastercookrecipe.h"
#include "app/utils/ecmaregexp.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace bw::fileimport {

namespace {

const EcmaRegExp &exportLine()
{
    static const EcmaRegExp pattern(
        u"^[ \\t]*[*{][ \\t]*Exported[ \\t]+from[ \\t]+MasterCook\\b[^\\r\\n]*[*}][ \\t]*$", EcmaFlag::Multiline | EcmaFlag::IgnoreCase);
    return pattern;
}

const EcmaRegExp &tableHeader()
{
    static const EcmaRegExp pattern(u"^[ \\t]*Amount[ \\t]+Measure[ \\t]+Ingredient", EcmaFlag::Multiline | EcmaFlag::IgnoreCase);
    return pattern;
}

const EcmaRegExp &endLine()
{
    static const EcmaRegExp pattern(u"^[ \\t]*-(?:[ \\t]+-){8,}[ \\t]*$");
    return pattern;
}

const EcmaRegExp &wideGap()
{
    static const EcmaRegExp pattern(u"\\s{2,}");
    return pattern;
}

qsizetype leadingSpaceCount(const QString &line)
{
    qsizetype count = 0;
    while (count < line.size() && isTrimSpace(line[count].unicode())) {
        ++count;
    }
    return count;
}

QString expandTabs(const QString &line)
{
    if (!line.contains(u'\t')) {
        return line;
    }
    QString expanded;
    expanded.reserve(line.size() + 16);
    for (QChar c : line) {
        if (c == u'\t') {
            expanded += QString(8 - expanded.size() % 8, u' ');
        } else {
            expanded += c;
        }
    }
    return expanded;
}

// Where a column boundary falls: moved right to the end of a word it cuts.
qsizetype afterWord(const QString &line, qsizetype position)
{
    if (position >= line.size()) {
        return line.size();
    }
    if (position <= 0) {
        return 0;
    }
    while (position < line.size() && line[position - 1] != u' ' && line[position] != u' ') {
        ++position;
    }
    return position;
}

struct Cells
{
    QString amount;
    QString measure;
    QString text;
};

// The column layout of the ingredient table, taken from the rule under its header.
struct Columns
{
    qsizetype indent = 0;
    qsizetype measureStart = 0;
    qsizetype textStart = 0;
    bool wide = false;

    static std::optional<Columns> fromRule(const QString &line)
    {
        static const EcmaRegExp rule(u"^([ \\t]*)(-{4,})([ \\t]+)(-{4,})([ \\t]+)-{4,}[ \\t]*$");
        const QRegularExpressionMatch match = rule.match(line);
        if (!match.hasMatch()) {
            return std::nullopt;
        }
        Columns columns;
        columns.indent = match.capturedLength(1);
        columns.measureStart = columns.indent + match.capturedLength(2);
        columns.textStart = columns.measureStart + match.capturedLength(3) + match.capturedLength(4) + match.capturedLength(5);
        columns.wide = match.capturedLength(3) >= 2 && match.capturedLength(5) >= 2;
        return columns;
    }

    std::optional<Cells> cells(const QString &line) const
    {
        static const EcmaRegExp amountPattern(u"^[\\d /.,\\-¼½¾⅓⅔⅛⅜⅝⅞]*$");
        static const EcmaRegExp leadingAmount(u"^(?:[\\d¼½¾⅓⅔⅛⅜⅝⅞][\\d/.,\\-¼½¾⅓⅔⅛⅜⅝⅞]*(?: +|$))+");
        if (wide) {
            const qsizetype a = afterWord(line, measureStart);
            QString amount = trimmed(QStringView(line).first(a));
            if (!amountPattern.test(amount)) {
                return std::nullopt;
            }
            const qsizetype b = afterWord(line, std::max(a, textStart));
            return Cells { std::move(amount), line.sliced(a, b - a), line.sliced(b) };
        }
        const QString text = trimmed(line);
        const QRegularExpressionMatch match = leadingAmount.match(text);
        const qsizetype amountLength = match.hasMatch() ? match.capturedLength(0) : 0;
        return Cells { text.first(amountLength), QString(), text.sliced(amountLength) };
    }

    bool isIndented(const QString &line) const
    {
        return leadingSpaceCount(line) > indent;
    }
};

// Whether a blank line inside a wide table separates two ingredient groups: the next line is
// indented under the table and holds an amount, a measure or a decorated heading.
bool tableGoesOn(const QStringList &lines, qsizetype from, qsizetype end, const Columns &columns)
{
    for (qsizetype i = from; i < end; ++i) {
        const QString line = expandTabs(lines[i]);
        const QString text = trimmed(line);
        if (text.isEmpty()) {
            continue;
        }
        if (!columns.isIndented(line) || endLine().test(text)) {
            return false;
        }
        if (MasterCookRecipe::undecorated(text)) {
            return true;
        }
        const std::optional<Cells> cells = columns.cells(line);
        return cells && (!trimmed(cells->amount).isEmpty() || !trimmed(cells->measure).isEmpty());
    }
    return false;
}

struct QuotedValue
{
    QString value;
    qsizetype lastLine = 0;
};

QuotedValue quotedValue(const QStringList &lines, qsizetype start, qsizetype end)
{
    bool closed = false;
    if (trimmed(lines[start]).startsWith(u'"')) {
        for (qsizetype k = start; k < end; ++k) {
            const QString text = trimmed(lines[k]);
            if (endLine().test(text)) {
                break;
            }
            if (text.endsWith(u'"') && (k > start || text.size() > 1)) {
                closed = true;
                break;
            }
        }
    }
    QStringList items;
    qsizetype collected = 0;
    qsizetype last = start;
    for (qsizetype k = start; k < end; ++k) {
        const QString text = trimmed(lines[k]);
        if (text.isEmpty()) {
            if (closed && collected > 0) {
                if (items.constLast() != u"\n") {
                    items.append(u"\n"_s);
                }
                continue;
            }
            break;
        }
        if (endLine().test(text)) {
            break;
        }
        items.append(text);
        last = k;
        ++collected;
        if (text.endsWith(u'"') && (collected > 1 || text.size() > 1)) {
            break;
        }
    }
    QString value = items.join(u' ').replace(u" \n "_s, u"\n\n"_s);
    if (value.startsWith(u'"')) {
        value.remove(0, 1);
    }
    if (value.endsWith(u'"')) {
        value.chop(1);
    }
    return { trimmed(value), last };
}

enum class TrailerSection { None, Ignored, Notes, ServingIdeas, SuggestedWine };

TrailerSection trailerLabel(const QString &label)
{
    const QString key = lower(trimmed(label));
    if (key == u"notes") {
        return TrailerSection::Notes;
    }
    if (key == u"serving ideas") {
        return TrailerSection::ServingIdeas;
    }
    if (key == u"suggested wine") {
        return TrailerSection::SuggestedWine;
    }
    if (key == u"per serving" || key.startsWith(u"per serving (") || key == u"food exchanges" || key == u"nutr. assoc.") {
        return TrailerSection::Ignored;
    }
    return TrailerSection::None;
}

void addCategories(MasterCookRecipe &recipe, const QString &text)
{
    for (const QString &category : wideGap().split(text)) {
        recipe.addCategory(category);
    }
}

// The header up to the table's rule; the index of the table's first line, or nothing when the block
// has no title or no rule.
std::optional<std::pair<qsizetype, Columns>> readHeader(MasterCookRecipe &recipe, const QStringList &lines, qsizetype start, qsizetype end)
{
    static const EcmaRegExp leadingDigits(u"^\\d+");
    static const EcmaRegExp preparationTime(u"Preparation[ \\t]+Time[ \\t]*:[ \\t]*(\\d{1,3}:\\d{1,2})", EcmaFlag::IgnoreCase);

    bool afterCategories = false;
    for (qsizetype i = start; i < end; ++i) {
        const QString &raw = lines[i];
        const QString text = trimmed(raw);
        if (text.isEmpty()) {
            afterCategories = false;
            continue;
        }
        if (recipe.title) {
            if (const std::optional<Columns> columns = Columns::fromRule(expandTabs(raw))) {
                return std::pair { i + 1, *columns };
            }
        }
        if (tableHeader().test(raw)) {
            afterCategories = false;
            continue;
        }
        const qsizetype colon = text.indexOf(u':');
        const QString label = colon < 0 ? QString() : lower(trimmedView(QStringView(text).first(colon)));
        const QString value = colon < 0 ? QString() : trimmed(QStringView(text).sliced(colon + 1));
        if (label == u"recipe by") {
            recipe.author = value;
        } else if (label == u"serving size") {
            const QRegularExpressionMatch digits = leadingDigits.match(value);
            recipe.servings = std::nullopt;
            if (digits.hasMatch()) {
                bool ok = false;
                const double count = digits.capturedView(0).toDouble(&ok);
                recipe.servings = ok ? MasterCookRecipe::quantityText(count) : std::nullopt;
            }
            const QRegularExpressionMatch time = preparationTime.match(value);
            recipe.prepMinutes = time.hasMatch() ? MasterCookRecipe::minutesOf(time.captured(1)) : std::nullopt;
        } else if (label == u"preparation time") {
            recipe.prepMinutes = MasterCookRecipe::minutesOf(value);
        } else if (label == u"categories") {
            addCategories(recipe, value);
        } else if (afterCategories && (recipe.title || (!raw.isEmpty() && isTrimSpace(raw[0].unicode())))) {
            addCategories(recipe, text);
            continue; // a continuation keeps the flag
        } else if (!recipe.title && !MasterCookRecipe::isOnlyRules(text)) {
            recipe.title = text;
        }
        afterCategories = label == u"categories";
    }
    return std::nullopt;
}

// The ingredient table; answers the index of the first line after it.
qsizetype readTable(MasterCookRecipe &recipe, const QStringList &lines, qsizetype i, qsizetype end, const Columns &columns)
{
    bool blankBeforeFirstRow = false;
    for (; i < end; ++i) {
        const QString line = expandTabs(lines[i]);
        const QString text = trimmed(line);
        if (text.isEmpty()) {
            if (!recipe.rows().isEmpty() && columns.wide && tableGoesOn(lines, i + 1, end, columns)) {
                continue;
            }
            if (!recipe.rows().isEmpty() || !columns.wide) {
                return i;
            }
            blankBeforeFirstRow = true;
            continue;
        }
        if (endLine().test(text)) {
            return i;
        }
        if (MasterCookRecipe::isOnlyRules(text)) {
            continue;
        }
        if (MasterCookRecipe::undecorated(text)) {
            recipe.addRow({}, {}, text);
            continue;
        }
        if (const std::optional<Cells> cells = columns.cells(line)) {
            recipe.addRow(cells->amount, cells->measure, cells->text);
            continue;
        }
        if (!columns.isIndented(line) || blankBeforeFirstRow) {
            return i;
        }
        recipe.addRow({}, {}, line);
    }
    return i;
}

// Directions with quoted fields and ratings, up to and with the end line; answers the index after it.
qsizetype readDirections(MasterCookRecipe &recipe, const QStringList &lines, qsizetype i, qsizetype end)
{
    static const EcmaRegExp fieldLabel(u"^(?:Description|Cuisine|Source|Copyright|Yield|Start to Finish Time|[ST]\\([^)]*\\))$", EcmaFlag::IgnoreCase);
    static const EcmaRegExp ratingsLine(u"^Ratings[ \\t]*:", EcmaFlag::IgnoreCase);

    QString buffer;
    const auto flush = [&] {
        recipe.addDirections(buffer);
        buffer.clear();
    };
    while (i < end) {
        const QString text = trimmed(lines[i]);
        if (endLine().test(text)) {
            ++i;
            break;
        }
        if (text.endsWith(u':') && i + 1 < end && trimmed(lines[i + 1]).startsWith(u'"')) {
            const QString label = trimmed(text.chopped(1));
            if (fieldLabel.test(label)) {
                flush();
                const QuotedValue quoted = quotedValue(lines, i + 1, end);
                recipe.setField(label, quoted.value);
                i = quoted.lastLine + 1;
                continue;
            }
        }
        if (ratingsLine.test(text)) {
            flush();
            for (++i; i < end; ++i) {
                const QString rating = trimmed(lines[i]);
                if (rating.isEmpty() || rating.endsWith(u':') || endLine().test(rating)) {
                    break;
                }
            }
            continue;
        }
        buffer += text + u'\n';
        ++i;
    }
    flush();
    return i;
}

void readTrailer(MasterCookRecipe &recipe, const QStringList &lines, qsizetype i, qsizetype end)
{
    QHash<TrailerSection, QString> sections;
    TrailerSection current = TrailerSection::None;
    bool blank = false;
    const auto append = [&](const QString &text, const QString &separator) {
        QString &section = sections[current];
        if (!section.isEmpty()) {
            section += separator;
        }
        section += text;
    };
    for (; i < end; ++i) {
        const QString text = trimmed(lines[i]);
        if (text.isEmpty()) {
            blank = true;
            continue;
        }
        const qsizetype colon = text.indexOf(u':');
        const TrailerSection label = colon < 0 ? TrailerSection::None : trailerLabel(text.first(colon));
        if (label == TrailerSection::None) {
            if (MasterCookRecipe::isOnlyRules(text)) {
                current = TrailerSection::None;
            } else if (current != TrailerSection::None && current != TrailerSection::Ignored) {
                append(text, blank ? u"\n\n"_s : u" "_s);
            }
        } else {
            current = label;
            const QString rest = trimmed(QStringView(text).sliced(colon + 1));
            if (current != TrailerSection::Ignored && !rest.isEmpty()) {
                append(rest, u"\n\n"_s);
            }
        }
        blank = false;
    }
    recipe.notes = MasterCookRecipe::textOf(sections.value(TrailerSection::Notes));
    recipe.servingIdeas = MasterCookRecipe::textOf(sections.value(TrailerSection::ServingIdeas));
    recipe.suggestedWine = MasterCookRecipe::textOf(sections.value(TrailerSection::SuggestedWine));
}

std::optional<MasterCookRecipe> parseBlock(const QStringList &lines, qsizetype start, qsizetype end)
{
    MasterCookRecipe recipe;
    const std::optional<std::pair<qsizetype, Columns>> table = readHeader(recipe, lines, start, end);
    if (!table) {
        return std::nullopt;
    }
    qsizetype i = readTable(recipe, lines, table->first, end, table->second);
    i = readDirections(recipe, lines, i, end);
    readTrailer(recipe, lines, i, end);
    return recipe;
}

} // namespace

bool MasterCookImporter::looksLikeMxp(const QString &text)
{
    return !looksLikeMx2(text) && (exportLine().test(text) || tableHeader().test(text));
}

FileRecipes MasterCookImporter::importMxp(const QString &text, const QString &fileName, qsizetype maxRecipes)
{
    QString unified = text;
    unified.replace(u"\r\r\n"_s, u"\n"_s).replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n');

    // A recipe runs from an export line to the next, and a text without one is one recipe. The lines
    // are taken a recipe at a time, so that a long export costs its text and the recipes read, and the
    // reading ends once it has the recipes asked for.
    FileRecipes read;
    QStringList block;
    bool exported = false;
    qsizetype number = 0;
    const auto readBlock = [&] {
        ++number;
        std::optional<MasterCookRecipe> recipe;
        try {
            recipe = parseBlock(block, 0, block.size());
            if (std::optional<ImportedRecipe> imported = recipe ? recipe->toImported(fileName) : std::nullopt) {
                read.recipes.append(*std::move(imported));
            }
        } catch (const std::exception &) {
            const QString title = recipe && recipe->title ? *recipe->title : QString();
            read.skipped.append({ title.isEmpty() ? u"recipe %1"_s.arg(number) : title, SkipReason::Unparsable });
        }
        block.clear();
    };
    qsizetype from = 0;
    while (read.recipes.size() < maxRecipes) {
        const qsizetype end = unified.indexOf(u'\n', from);
        QString line = unified.sliced(from, (end < 0 ? unified.size() : end) - from);
        if (exportLine().test(line)) {
            if (exported) {
                readBlock();
            }
            exported = true;
            block.clear(); // what stands before the first export line is no recipe
        } else {
            block.append(std::move(line));
        }
        if (end < 0) {
            if (read.recipes.size() < maxRecipes) {
                readBlock();
            }
            break;
        }
        from = end + 1;
    }
    return read;
}

} // namespace bw::fileimport
