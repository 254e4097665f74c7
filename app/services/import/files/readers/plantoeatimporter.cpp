/*
 * Turns two kinds of export, a CSV table and a labelled text listing, into recipes. Both readers
 * reduce a record to the same map of lower-case field names to text, and parseFields decides
 * whether that map is a recipe and fills it in. The table comes through a forward-only row reader
 * whose first row with content is the header; the listing is walked line by line, with the label
 * last seen deciding where loose lines belong. A record that throws is listed as skipped and the
 * reading goes on. The two format tests keep no state and look only at the header line or at three
 * labels.
 */
#include "app/services/import/files/readers/plantoeatimporter.h"

#include "app/services/import/engine/text/importtext.h"
#include "app/services/import/engine/text/recipesource.h"
#include "app/services/import/files/readers/fileimporterror.h"
#include "app/services/import/files/readers/importfields.h"
#include "app/utils/ecmaregexp.h"
#include "app/utils/numbertext.h"

#include <QHash>
#include <QScopeGuard>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace bw::fileimport {

namespace {

using Fields = QHash<QString, QString>;

// The order is the priority: a "recipe title" column wins over "name". The list serves recognition
// as well as reading, so a name added here also widens what passes for a recipe table. Names must
// be lower case, as the field keys are.
const QStringList &titleNames()
{
    static const QStringList names = { u"recipe title"_s, u"title"_s, u"name"_s, u"recipe name"_s };
    return names;
}

// The first of the names whose value is not blank, trimmed.
std::optional<QString> firstOf(const Fields &fields, std::initializer_list<QStringView> names)
{
    // A blank value does not end the search: with "prep time" empty and "preparation time" holding
    // "10 min", the second is returned.
    for (QStringView name : names) {
        const auto found = fields.constFind(name.toString());
        if (found != fields.cend()) {
            if (QString value = trimmed(*found); !value.isEmpty()) {
                return value;
            }
        }
    }
    return std::nullopt;
}

std::optional<QString> firstOf(const Fields &fields, const QStringList &names)
{
    for (const QString &name : names) {
        if (std::optional<QString> value = firstOf(fields, { QStringView(name) })) {
            return value;
        }
    }
    return std::nullopt;
}

QStringList linesOf(const std::optional<QString> &value)
{
    // The bullet must be followed by white space, so "- 2 eggs" becomes "2 eggs" while "-5 g"
    // stays as it is. The pattern is anchored, so only one bullet is taken off.
    static const EcmaRegExp listBullet(u"^[-*•▪◦·]\\s+");
    QStringList lines;
    if (!value) {
        return lines;
    }
    for (const QString &piece : value->split(u'\n')) {
        if (QString line = listBullet.replace(trimmed(piece), u""_s); !line.isEmpty()) {
            lines.append(std::move(line));
        }
    }
    return lines;
}

// Gives nothing for a record without a title, or with a title but no ingredients, steps or link.
// The order of the steps matters in places: the source may first turn into the link, and the
// course is chosen before the tags are complete.
std::optional<ImportedRecipe> parseFields(const Fields &fields, const QString &fileName)
{
    // The caret is not first in the class, so it is a plain character: "Soup^Quick, Easy" splits
    // into three tags.
    static const EcmaRegExp tagSeparator(u"[,^\\n]");

    const std::optional<QString> title = firstOf(fields, titleNames());
    if (!title) {
        return std::nullopt;
    }
    const QStringList ingredients = linesOf(firstOf(fields, { u"ingredients" }));
    QStringList steps;
    for (const QString &line : linesOf(firstOf(fields, { u"directions", u"instructions", u"steps" }))) {
        if (QString step = ImportFields::withoutStepNumber(line); !step.isEmpty()) {
            steps.append(std::move(step));
        }
    }
    std::optional<QString> link = firstOf(fields, { u"external url", u"source url", u"url" });
    std::optional<QString> source = firstOf(fields, { u"source" });
    // A source that is itself a web address moves into the empty link; the exchange clears the
    // source so that it is not credited a second time.
    if (!link && ImportFields::isWebLink(source)) {
        link = std::exchange(source, std::nullopt);
    }
    // A link alone is enough to keep a titled record at this point; importCsv is stricter for
    // tables that do not look like recipes.
    if (ingredients.isEmpty() && steps.isEmpty() && !link) {
        return std::nullopt;
    }

    QStringList tags;
    if (const std::optional<QString> tagText = firstOf(fields, { u"tags", u"categories" })) {
        for (const QString &tag : tagSeparator.split(*tagText)) {
            ImportFields::addTag(tags, tag);
        }
    }
    QStringList courseWords;
    for (QStringView name : { u"course", u"category" }) {
        if (const std::optional<QString> words = firstOf(fields, { name })) {
            courseWords.append(words->split(u','));
        }
    }
    const std::optional<QString> course = ImportFields::courseFrom(courseWords, tags);
    // Added only after the course is chosen, so the main ingredient is not among the tags that
    // choice sees.
    ImportFields::addTag(tags, firstOf(fields, { u"main ingredient" }));

    const std::optional<int> prep = ImportFields::minutes(firstOf(fields, { u"prep time", u"preparation time" }));
    std::optional<int> cook = ImportFields::minutes(firstOf(fields, { u"cook time", u"cooking time" }));
    // Without a cook time the total stands in, less the preparation: total 60 and prep 15 give 45,
    // and total 60 alone gives 60.
    if (!cook) {
        if (const std::optional<int> total = ImportFields::minutes(firstOf(fields, { u"total time" }))) {
            cook = prep ? *total - *prep : *total;
        }
    }
    // The subtraction can reach 0 or below, as with total 10 and prep 15, which gives -5; such a
    // time is dropped instead of stored.
    if (cook && *cook < 1) {
        cook.reset();
    }

    std::optional<int> rating;
    if (const std::optional<QString> ratingText = firstOf(fields, { u"rating" })) {
        // The range is tested before rounding, so "0.5" is dropped although it would round to 1,
        // while "4.5" becomes 5.
        if (const std::optional<double> stars = numbertext::parseReal(*ratingText); stars && *stars >= 1 && *stars <= 5) {
            rating = int(std::round(*stars));
        }
    }
    const std::optional<QString> servings = firstOf(fields, { u"servings", u"serves", u"serving size" });
    const std::optional<QString> yield = firstOf(fields, { u"yield" });
    std::optional<QString> photo = firstOf(fields, { u"photo url", u"image url", u"photo" });
    // The test follows the choice: the first of the three fields that is not blank is taken, and
    // if that is no web address, such as a bare file name, the recipe has no image.
    if (!ImportFields::isWebLink(photo)) {
        photo.reset();
    }

    const recipetext::RecipeSource recipeSource = recipetext::recipeSource(link, source);
    QStringList credits;
    if (recipeSource.note) {
        credits.append(*recipeSource.note);
    }
    // The yield is written out only beside a servings value, because alone it becomes the servings
    // below. Servings "4" with yield "12 rolls" gives a note "Yield: 12 rolls"; the yield alone
    // gives servings "12 rolls" and no note.
    if (servings && yield) {
        credits.append(u"Yield: "_s + *yield);
    }
    // The recipe's own notes come first, then a blank line, then the credits on lines of their
    // own.
    QStringList noteParts;
    if (const std::optional<QString> note = firstOf(fields, { u"notes", u"note" })) {
        noteParts.append(*note);
    }
    if (!credits.isEmpty()) {
        noteParts.append(credits.join(u'\n'));
    }

    ImportedRecipeDetails details;
    details.description = firstOf(fields, { u"description" });
    details.imageUrl = photo;
    details.prepTimeMinutes = prep;
    details.cookTimeMinutes = cook;
    details.servings = servings ? servings : yield;
    details.sourceUrl = recipeSource.sourceUrl;
    if (!noteParts.isEmpty()) {
        details.notes = noteParts.join(u"\n\n"_s);
    }
    if (!tags.isEmpty()) {
        details.tags = tags;
    }
    details.cuisine = firstOf(fields, { u"cuisine" });
    details.suggestedCourse = course;
    details.rating = rating;
    details.sourceApp = u"plantoeat"_s;
    details.sourceFile = fileName;
    return ImportedRecipe(*title, ingredients, steps, std::move(details));
}

// Names a failed record by its title, or by its place, such as "row 7", when it has none.
QString skippedName(const Fields &fields, const QString &place)
{
    return firstOf(fields, titleNames()).value_or(place);
}

// A table read one row at a time, so that reading it holds one row, never all of them as cells.
class CsvRows
{
public:
    // Only a view is held, so the text must outlive the reader.
    explicit CsvRows(QStringView text) : m_text(text)
    {
    }

    // The next row with a cell that is not blank, with at most its first `keep` cells; nothing at the
    // end of the text. The cells past those are read over without being kept.
    std::optional<QStringList> next(qsizetype keep = std::numeric_limits<qsizetype>::max())
    {
        QStringList row;
        QString cell;
        qsizetype cells = 0;
        bool content = false;
        bool quoted = false;
        // Cells beyond the limit still count as content, so a row whose only text lies in a
        // dropped column is returned, with blank cells. With keep at 2, the cells at 0 and 1 are
        // stored and the one at 2 is cleared.
        const auto endCell = [&] {
            content = content || !trimmedView(cell).isEmpty();
            if (cells++ < keep) {
                row.append(std::exchange(cell, {}));
            } else {
                cell.clear();
            }
        };
        while (m_at < m_text.size()) {
            const QChar c = m_text[m_at++];
            if (quoted) {
                if (c == u'"') {
                    // A doubled quote inside quotes stands for one quote character; a single one
                    // closes the quoting. Commas and line breaks in between are plain text, so a
                    // cell may span several lines.
                    if (m_at < m_text.size() && m_text[m_at] == u'"') {
                        cell += u'"';
                        ++m_at;
                    } else {
                        quoted = false;
                    }
                } else {
                    cell += c;
                }
            } else if (c == u'"') {
                // Quoting may open in the middle of a cell: ab"c,d"e reads as the one cell abc,de.
                quoted = true;
            } else if (c == u',') {
                endCell();
            } else if (c == u'\n' || c == u'\r') {
                // A carriage return with its line feed is one line end; either of them alone is
                // one too.
                if (c == u'\r' && m_at < m_text.size() && m_text[m_at] == u'\n') {
                    ++m_at;
                }
                endCell();
                if (content) {
                    return row;
                }
                // A blank row is passed over within the same call. The content flag needs no
                // reset, since this point is reached only while it is false.
                row.clear();
                cells = 0;
            } else {
                cell += c;
            }
        }
        // The last row may lack a line end. The cell count covers text that ends right after a
        // comma, and a quote left open simply runs to the end of the text.
        if (!cell.isEmpty() || cells > 0) {
            endCell();
            if (content) {
                return row;
            }
        }
        return std::nullopt;
    }

private:
    QStringView m_text;
    qsizetype m_at = 0;
};

// A header wider than this is no recipe table: the widest real exports have a few dozen columns.
constexpr qsizetype MaxCsvColumns = 1000;

} // namespace

// Holds every row at once, unlike importCsv. Blank rows are left out, so an index here is not a
// line number.
QList<QStringList> PlanToEatImporter::parseCsv(const QString &text)
{
    QList<QStringList> rows;
    CsvRows reader(text);
    while (std::optional<QStringList> row = reader.next()) {
        rows.append(*std::move(row));
    }
    return rows;
}

// Judges by the first line that is not blank: it needs a cell that is exactly "ingredients" and
// one that is exactly a title name, whatever the case.
bool PlanToEatImporter::looksLikeCsv(const QString &text)
{
    static const EcmaRegExp lineEnd(u"[\\r\\n]");
    QStringView start(text);
    while (!start.isEmpty() && isTrimSpace(start[0].unicode())) {
        start = start.sliced(1);
    }
    // This holds all the text from its first visible character on; the cut to one line comes with
    // the header below.
    const QString firstLine = start.toString();
    const QRegularExpressionMatch end = lineEnd.match(firstLine);
    const QString header = end.hasMatch() ? firstLine.first(end.capturedStart()) : firstLine;
    // Turned down before any parsing, so a long text without line breaks is not split into cells.
    if (header.size() > 4096) {
        return false;
    }
    const QList<QStringList> rows = parseCsv(header);
    if (rows.isEmpty() || rows.first().size() > MaxCsvColumns) {
        return false;
    }
    QStringList names;
    for (const QString &cell : rows.first()) {
        names.append(lower(trimmedView(cell)));
    }
    return names.contains(u"ingredients"_s)
        && std::any_of(titleNames().cbegin(), titleNames().cend(), [&names](const QString &title) { return names.contains(title); });
}

FileRecipes PlanToEatImporter::importCsv(const QString &text, const QString &fileName, qsizetype maxRecipes)
{
    // A leading byte order mark would otherwise become part of the first header cell.
    CsvRows rows(text.startsWith(QChar::ByteOrderMark) ? QStringView(text).sliced(1) : QStringView(text));
    FileRecipes read;
    // One cell more than allowed is kept, which is enough to tell a header that is too wide from
    // one of exactly the limit.
    const std::optional<QStringList> names = rows.next(MaxCsvColumns + 1);
    if (!names) {
        return read;
    }
    if (names->size() > MaxCsvColumns) {
        FileImportException::noRecipes(u"CSV").raise();
    }
    QStringList header;
    for (const QString &cell : *names) {
        header.append(lower(trimmedView(cell)));
    }
    // A table with columns such as "name" and "url" may list anything, and each of its rows would
    // pass as a title with a link. Without a recipe-like column, a row must therefore bring
    // ingredients or steps.
    const bool recipeLike = std::any_of(header.cbegin(), header.cend(), [](const QString &name) {
        return name.contains(u"recipe") || name == u"ingredients" || name == u"directions" || name == u"instructions" || name == u"steps";
    });
    // The header counts as row 1, so the first record is "row 2". Blank rows are not counted, as
    // the reader never returns them.
    qsizetype position = 1;
    while (read.recipes.size() < maxRecipes) {
        // Limiting the row to the header's width keeps header[column] below in range; a shorter
        // row just leaves fields out.
        const std::optional<QStringList> row = rows.next(header.size());
        if (!row) {
            break;
        }
        ++position;
        Fields fields;
        for (qsizetype column = 0; column < row->size(); ++column) {
            // Of two columns with the same name the first one wins, even when its cell is blank.
            if (!fields.contains(header[column])) {
                fields.insert(header[column], (*row)[column]);
            }
        }
        try {
            std::optional<ImportedRecipe> recipe = parseFields(fields, fileName);
            if (recipe && (recipeLike || !recipe->ingredients().isEmpty() || !recipe->instructions().isEmpty())) {
                read.recipes.append(*std::move(recipe));
            }
        } catch (const std::exception &) {
            read.skipped.append({ skippedName(fields, u"row %1"_s.arg(position)), SkipReason::Unparsable });
        }
    }
    return read;
}

// All three labels are required, in any order. Title needs text on its own line, while the other
// two must stand alone; the optional carriage return lets that work with Windows line ends, as the
// text is not unified yet.
bool PlanToEatImporter::looksLikeTextExport(const QString &text)
{
    static const EcmaRegExp titleLine(u"^[ \\t\\uFEFF]*Title:[ \\t]*\\S", EcmaFlag::Multiline);
    static const EcmaRegExp ingredientsLine(u"^[ \\t]*Ingredients:[ \\t]*\\r?$", EcmaFlag::Multiline);
    static const EcmaRegExp directionsLine(u"^[ \\t]*Directions:[ \\t]*\\r?$", EcmaFlag::Multiline);
    return titleLine.test(text) && ingredientsLine.test(text) && directionsLine.test(text);
}

// Walks the lines with two pieces of state: the field that loose lines are added to, and whether a
// section is open. Values collect as lists of lines per field until a dash line, a second title or
// the end of the text closes the recipe.
FileRecipes PlanToEatImporter::importText(const QString &text, const QString &fileName)
{
    // A label is letters, spaces and parentheses, at most 41 characters up to the colon, so "Step
    // 2: mix" is no label because of its digit.
    static const EcmaRegExp label(u"^([A-Za-z][A-Za-z ()]{0,40}?)[ \\t]*:[ \\t]*(.*)$");
    static const EcmaRegExp dashes(u"^-{10,}$");
    static const EcmaRegExp spaces(u"\\s+");
    static const QStringList knownLabels = { u"title"_s,
        u"course"_s,
        u"cuisine"_s,
        u"main ingredient"_s,
        u"description"_s,
        u"source"_s,
        u"url"_s,
        u"url host"_s,
        u"prep time"_s,
        u"cook time"_s,
        u"total time"_s,
        u"serves"_s,
        u"servings"_s,
        u"yield"_s,
        u"ingredients"_s,
        u"directions"_s,
        u"instructions"_s,
        u"tags"_s,
        u"rating"_s,
        u"photo url"_s,
        u"public url"_s,
        u"notes"_s,
        u"private"_s,
        u"created at"_s,
        u"updated at"_s };
    static const QStringList sectionLabels = { u"ingredients"_s, u"directions"_s, u"instructions"_s, u"notes"_s };

    QString unified = text;
    // The pair has to go first; replacing single carriage returns before it would make two line
    // breaks of each pair.
    unified.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n');

    FileRecipes read;
    QHash<QString, QStringList> fields;
    std::optional<QString> current;
    bool inSection = false;
    qsizetype position = 0;
    const auto endRecipe = [&] {
        // The guard clears the state on every way out, the early return included, so nothing
        // carries over into the next recipe.
        const auto reset = qScopeGuard([&] {
            fields.clear();
            current.reset();
            inSection = false;
        });
        // Nothing collected means a dash line at the start or two in a row; this is not counted as
        // a recipe.
        if (fields.isEmpty()) {
            return;
        }
        ++position;
        Fields joined;
        for (auto field = fields.cbegin(); field != fields.cend(); ++field) {
            joined.insert(field.key(), field.value().join(u'\n'));
        }
        try {
            if (std::optional<ImportedRecipe> recipe = parseFields(joined, fileName)) {
                read.recipes.append(*std::move(recipe));
            }
        } catch (const std::exception &) {
            read.skipped.append({ skippedName(joined, u"recipe %1"_s.arg(position)), SkipReason::Unparsable });
        }
    };
    const auto unquoted = [](const QString &title) {
        // The length test keeps a lone quote from serving as both the opening and the closing one,
        // which would ask for a slice of length -1.
        return title.size() >= 2 && title.startsWith(u'"') && title.endsWith(u'"') ? trimmed(QStringView(title).sliced(1, title.size() - 2)) : title;
    };

    for (const QString &rawLine : unified.split(u'\n')) {
        QString line = rawLine;
        // A label must begin with a letter, so a mark left at the start of a line would hide it.
        line.remove(QChar::ByteOrderMark);
        line = trimmed(line);
        if (line.isEmpty()) {
            continue;
        }
        if (dashes.test(line)) {
            endRecipe();
            continue;
        }
        const QRegularExpressionMatch match = label.match(line);
        const std::optional<QString> name = match.hasMatch() ? std::optional<QString>(lower(spaces.replaceAll(match.captured(1), u" "_s))) : std::nullopt;
        const QString value = match.hasMatch() ? trimmed(match.captured(2)) : QString();
        // A section label with nothing after it opens a section. "Notes: freezes well" does not;
        // it is stored as a plain value below.
        if (name && value.isEmpty() && sectionLabels.contains(*name)) {
            current = name;
            inSection = true;
            continue;
        }
        if (name && knownLabels.contains(*name)) {
            // A second title starts a new recipe even without a dash line between the two.
            if (*name == u"title" && !value.isEmpty() && !fields.value(u"title"_s).isEmpty()) {
                endRecipe();
            }
            if (!value.isEmpty()) {
                fields[*name].append(*name == u"title" ? unquoted(value) : value);
            }
            // A known label inside a section stores its value but does not close the section:
            // after "Source: Grandma" among the ingredients, the next lines are still ingredients.
            // Outside a section, the lines that follow continue the label's own value.
            if (!inSection) {
                current = name;
            }
            continue;
        }
        // Inside a section even an unknown label is content, so "For the sauce: 2 eggs" stays
        // whole among the ingredients. Lines before the first label have no field to go to and are
        // dropped.
        if (!name || value.isEmpty() || inSection) {
            if (current) {
                fields[*current].append(line);
            }
        } else {
            // An unknown label with a value, such as "Calories: 200", is kept whole as a note, and
            // loose lines after it follow it there.
            fields[u"notes"_s].append(line);
            current = u"notes"_s;
        }
    }
    // The last recipe need not be followed by a dash line, so it is closed here.
    endRecipe();
    return read;
}

} // namespace bw::fileimport
