#include "app/services/import/files/readers/cooklangimporter.h"

#include "app/services/import/engine/text/importtext.h"
#include "app/services/import/engine/text/recipesource.h"
#include "app/services/import/files/readers/importfields.h"
#include "app/utils/ecmaregexp.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QStringList>

#include <optional>
#include <utility>

using namespace Qt::StringLiterals;

namespace bw::fileimport {

namespace {

using CooklangMetadata = QMap<QString, QStringList>;

const EcmaRegExp &cooklangBracedIngredient()
{
    static const EcmaRegExp pattern(u"@[^\\s@#~{}][^@#~{}\\n]{0,40}\\{[^{}\\n]{0,60}\\}");
    return pattern;
}

const EcmaRegExp &cooklangYamlKey()
{
    static const EcmaRegExp pattern(uR"(^([\p{L}\p{N}_][^:]{0,60}?)[ \t]*:[ \t]*(.*)$)", EcmaFlag::Unicode);
    return pattern;
}

// The ingredient lines in order of first mention. A name mentioned bare and later with an amount keeps
// its first place with the amount; a second amount is a second line, as the recipe uses it twice.
class CooklangIngredients
{
public:
    void add(const QString &name, const QString &amount, bool optional, const QString &note)
    {
        QString line = amount.isEmpty() ? name : amount + u' ' + name;
        if (!note.isEmpty()) {
            line += u", "_s + note;
        }
        if (optional) {
            line += u" (optional)"_s;
        }
        const QString key = lower(name);
        const auto known = m_positions.constFind(key);
        if (known == m_positions.cend()) {
            m_positions.insert(key, m_lines.size());
            m_lines.append(line);
        } else if (!amount.isEmpty()) {
            if (m_withAmount.contains(key)) {
                m_lines.append(line);
            } else {
                m_lines[*known] = line;
            }
        }
        if (!amount.isEmpty()) {
            m_withAmount.insert(key);
        }
    }

    [[nodiscard]] const QStringList &lines() const
    {
        return m_lines;
    }

private:
    QStringList m_lines;
    QHash<QString, qsizetype> m_positions;
    QSet<QString> m_withAmount;
};

QString cooklangAmount(const QString &text)
{
    QString amount = trimmed(text);
    if (amount.startsWith(u'=')) {
        amount.remove(0, 1);
    }
    QStringList pieces;
    for (const QString &piece : amount.split(u'%')) {
        if (const QString kept = trimmed(piece); !kept.isEmpty()) {
            pieces.append(kept);
        }
    }
    return pieces.join(u' ');
}

// A reference to another recipe file ("./sauces/Tomato Sauce") names that recipe.
QString cooklangName(const QString &text)
{
    const QString name = trimmed(text);
    if (name.startsWith(u"./") || name.startsWith(u"../")) {
        const QStringList parts = name.split(u'/', Qt::SkipEmptyParts);
        for (auto part = parts.crbegin(); part != parts.crend(); ++part) {
            if (*part != u"." && *part != u"..") {
                return trimmed(*part);
            }
        }
    }
    return name;
}

// One mark of a step: an ingredient ("@"), a piece of cookware ("#") or a timer ("~"), as its parts
// stand in the text.
struct CooklangMark
{
    enum class Kind { Ingredient, Cookware, Timer };

    Kind kind = Kind::Ingredient;
    qsizetype end = 0; // just after the mark
    QStringView modifiers;
    QStringView name;
    QStringView amount; // an ingredient's amount or a timer's duration
    QStringView note;
    bool braced = false; // a name up to "{", not one word
};

// The marks of a step, found in one pass that never goes back over the text: a run of modifiers is
// measured once for all the marks that start inside it, and each search for the end of a name, an
// amount or a note remembers where it stopped. A line of any length costs time in proportion to it.
//
// The marks, each with a name up to "{" or else one word:
//   @<modifiers of &?+@->(<name>{<amount>}[(<note>)] | <word>)   not right after a letter or a digit
//   #<modifiers of &?+->(<name>{<anything>} | <word>)
//   ~[<name>]{<duration>}
// A name starts with neither white space nor one of "@#~{}" and holds none of "@#~{}" or a line
// break; an amount none of "{}" or a line break; a note none of "()@#~{}" or a line break; a word is
// letters, marks, digits and "_" with single inner hyphens, not starting with a digit. Where neither
// starts after the whole run of modifiers (at white space or "{"), the run's last modifier, unless it
// is "@", may start a name.
class CooklangMarks
{
public:
    explicit CooklangMarks(QStringView text) : m_text(text)
    {
    }

    // The mark at the position, when one starts there.
    std::optional<CooklangMark> at(qsizetype start)
    {
        switch (m_text[start].unicode()) {
        case u'@':
            return isWordBefore(start) ? std::nullopt : marked(CooklangMark::Kind::Ingredient, start);
        case u'#':
            return marked(CooklangMark::Kind::Cookware, start);
        case u'~':
            return timer(start);
        default:
            return std::nullopt;
        }
    }

private:
    // The first position at or after a start that holds one of a set, or the end of the text. It
    // keeps the span it last searched, which no position of its set lies inside.
    class NextOf
    {
    public:
        explicit NextOf(QStringView set) : m_set(set)
        {
        }

        qsizetype from(QStringView text, qsizetype start)
        {
            if (start < m_start || start > m_found) {
                m_start = start;
                m_found = start;
                while (m_found < text.size() && !m_set.contains(text[m_found])) {
                    ++m_found;
                }
            }
            return m_found;
        }

    private:
        QStringView m_set;
        qsizetype m_start = -1;
        qsizetype m_found = -1;
    };

    static bool isNameStop(QChar c)
    {
        return c == u'@' || c == u'#' || c == u'~' || c == u'{' || c == u'}' || c == u'\n';
    }

    // The code point at a position and its length; an unpaired surrogate reads as U+FFFD.
    std::pair<char32_t, qsizetype> codePointAt(qsizetype k) const
    {
        const QChar c = m_text[k];
        if (c.isHighSurrogate() && k + 1 < m_text.size() && m_text[k + 1].isLowSurrogate()) {
            return { QChar::surrogateToUcs4(c, m_text[k + 1]), 2 };
        }
        return { c.isSurrogate() ? char32_t(QChar::ReplacementCharacter) : char32_t(c.unicode()), 1 };
    }

    // Whether a letter or a digit stands just before the position.
    bool isWordBefore(qsizetype k) const
    {
        if (k == 0) {
            return false;
        }
        const QChar c = m_text[k - 1];
        char32_t before = c.isSurrogate() ? char32_t(QChar::ReplacementCharacter) : char32_t(c.unicode());
        if (c.isLowSurrogate() && k >= 2 && m_text[k - 2].isHighSurrogate()) {
            before = QChar::surrogateToUcs4(m_text[k - 2], c);
        }
        return QChar::isLetterOrNumber(before);
    }

    static bool isWordCharacter(char32_t u, bool first)
    {
        return u == U'_' || QChar::isLetter(u) || QChar::isMark(u) || (!first && QChar::isNumber(u));
    }

    // The end of the word at the position, or the position itself when none starts there.
    qsizetype wordEnd(qsizetype start) const
    {
        qsizetype k = start;
        const auto wordCharacters = [this, &k](bool first) {
            const qsizetype from = k;
            while (k < m_text.size()) {
                const auto [u, length] = codePointAt(k);
                if (!isWordCharacter(u, first && k == from)) {
                    break;
                }
                k += length;
            }
            return k > from;
        };
        if (!wordCharacters(true)) {
            return start;
        }
        while (k + 1 < m_text.size() && m_text[k] == u'-') {
            const qsizetype hyphen = k;
            ++k;
            if (!wordCharacters(false)) {
                return hyphen;
            }
        }
        return k;
    }

    // A name from the position up to "{", and the amount from there to "}".
    std::optional<CooklangMark> braced(qsizetype start, qsizetype nameStart)
    {
        if (nameStart >= m_text.size() || isNameStop(m_text[nameStart]) || recipetext::isBlank(m_text[nameStart])) {
            return std::nullopt;
        }
        const qsizetype open = m_nameEnd.from(m_text, nameStart + 1);
        if (open >= m_text.size() || m_text[open] != u'{') {
            return std::nullopt;
        }
        const qsizetype close = m_amountEnd.from(m_text, open + 1);
        if (close >= m_text.size() || m_text[close] != u'}') {
            return std::nullopt;
        }
        CooklangMark mark;
        mark.modifiers = m_text.sliced(start + 1, nameStart - start - 1);
        mark.name = m_text.sliced(nameStart, open - nameStart);
        mark.amount = m_text.sliced(open + 1, close - open - 1);
        mark.end = close + 1;
        mark.braced = true;
        return mark;
    }

    std::optional<CooklangMark> marked(CooklangMark::Kind kind, qsizetype start)
    {
        const bool ingredient = kind == CooklangMark::Kind::Ingredient;
        const QStringView modifiers = ingredient ? u"&?+@-" : u"&?+-";
        // A mark that starts inside the run of the one before it shares that run.
        if (!(m_run.start <= start + 1 && start + 1 <= m_run.end && m_run.ingredient == ingredient)) {
            m_run = { start + 1, start + 1, -1, ingredient };
            while (m_run.end < m_text.size() && modifiers.contains(m_text[m_run.end])) {
                if (m_text[m_run.end] == u'@') {
                    m_run.lastAt = m_run.end;
                }
                ++m_run.end;
            }
        }
        const qsizetype runEnd = m_run.end;
        std::optional<CooklangMark> mark = braced(start, runEnd);
        if (!mark) {
            if (const qsizetype end = wordEnd(runEnd); end > runEnd) {
                mark = CooklangMark { .end = end, .modifiers = m_text.sliced(start + 1, runEnd - start - 1), .name = m_text.sliced(runEnd, end - runEnd) };
            }
        }
        if (!mark && runEnd - 1 > std::max(start, m_run.lastAt)) {
            mark = braced(start, runEnd - 1);
        }
        if (!mark) {
            return std::nullopt;
        }
        mark->kind = kind;
        if (ingredient && mark->end < m_text.size() && m_text[mark->end] == u'(' && mark->braced) {
            if (const qsizetype close = m_noteEnd.from(m_text, mark->end + 1); close < m_text.size() && m_text[close] == u')') {
                mark->note = m_text.sliced(mark->end + 1, close - mark->end - 1);
                mark->end = close + 1;
            }
        }
        return mark;
    }

    std::optional<CooklangMark> timer(qsizetype start)
    {
        std::optional<CooklangMark> mark = braced(start, start + 1);
        if (!mark && start + 1 < m_text.size() && m_text[start + 1] == u'{') {
            if (const qsizetype close = m_amountEnd.from(m_text, start + 2); close < m_text.size() && m_text[close] == u'}') {
                mark = CooklangMark { .end = close + 1, .amount = m_text.sliced(start + 2, close - start - 2) };
            }
        }
        if (mark) {
            mark->kind = CooklangMark::Kind::Timer;
        }
        return mark;
    }

    struct ModifierRun
    {
        qsizetype start = -1;
        qsizetype end = -1;
        qsizetype lastAt = -1; // its last "@", or -1
        bool ingredient = false;
    };

    QStringView m_text;
    ModifierRun m_run;
    NextOf m_nameEnd { u"@#~{}\n" };
    NextOf m_amountEnd { u"{}\n" };
    NextOf m_noteEnd { u"()@#~{}\n" };
};

// Runs of two or more spaces and tabs made one space and the ends trimmed, in place, since a step may
// be as long as its file.
QString withSingleSpaces(QString text)
{
    qsizetype kept = 0;
    for (qsizetype k = 0; k < text.size();) {
        qsizetype run = k;
        while (run < text.size() && (text[run] == u' ' || text[run] == u'\t')) {
            ++run;
        }
        if (run - k >= 2) {
            text[kept++] = u' ';
            k = run;
        } else {
            text[kept++] = text[k++];
        }
    }
    while (kept > 0 && isTrimSpace(text[kept - 1].unicode())) {
        --kept;
    }
    text.truncate(kept);
    qsizetype start = 0;
    while (start < text.size() && isTrimSpace(text[start].unicode())) {
        ++start;
    }
    text.remove(0, start);
    return text;
}

QString cooklangRender(const QString &text, CooklangIngredients *ingredients)
{
    CooklangMarks marks(text);
    QString rendered;
    rendered.reserve(text.size());
    qsizetype copied = 0;
    for (qsizetype k = 0; k < text.size(); ++k) {
        const std::optional<CooklangMark> mark = marks.at(k);
        if (!mark) {
            continue;
        }
        rendered += QStringView(text).sliced(copied, k - copied);
        switch (mark->kind) {
        case CooklangMark::Kind::Ingredient: {
            const QString name = cooklangName(mark->name.toString());
            const QString note = trimmed(mark->note);
            if (ingredients) {
                ingredients->add(name, cooklangAmount(mark->amount.toString()), mark->modifiers.contains(u'?'), note);
            }
            rendered += note.isEmpty() ? name : name + u" ("_s + note + u')';
            break;
        }
        case CooklangMark::Kind::Cookware:
            rendered += cooklangName(mark->name.toString());
            break;
        case CooklangMark::Kind::Timer: {
            const QString duration = cooklangAmount(mark->amount.toString());
            rendered += duration.isEmpty() ? trimmed(mark->name) : duration;
            break;
        }
        }
        copied = mark->end;
        k = mark->end - 1;
    }
    rendered += QStringView(text).sliced(copied);
    return withSingleSpaces(std::move(rendered));
}

QStringList cooklangYamlValues(const QString &text)
{
    const QString value = trimmed(text);
    QStringList pieces;
    if (value.size() >= 2 && value.startsWith(u'[') && value.endsWith(u']')) {
        pieces = value.mid(1, value.size() - 2).split(u',');
    } else {
        pieces.append(value);
    }
    QStringList values;
    for (const QString &piece : std::as_const(pieces)) {
        QString kept = trimmed(piece);
        if (kept.size() >= 2 && (kept.front() == u'"' || kept.front() == u'\'') && kept.back() == kept.front()) {
            kept = kept.mid(1, kept.size() - 2);
        }
        if (!kept.isEmpty()) {
            values.append(kept);
        }
    }
    return values;
}

// The small part of YAML that recipe front matter uses: keys with plain, quoted or bracketed values,
// lists, one level of nested keys and "|" or ">" blocks. Anything else makes it unreadable, so that
// the text is not lost but read as recipe text.
std::optional<CooklangMetadata> cooklangFrontMatter(const QString &text)
{
    static const EcmaRegExp textMark(u"^[|>][+-]?$");
    CooklangMetadata values;
    std::optional<QString> key;
    std::optional<QString> separator; // of the open block value
    const auto close = [&] {
        if (key && separator) {
            values[*key] = QStringList { values.value(*key).join(*separator) };
        }
    };
    for (const QString &line : text.split(u'\n')) {
        const QString content = trimmed(line);
        const bool indented = line.startsWith(u' ') || line.startsWith(u'\t');
        const bool inBlock = separator && indented;
        if (content.isEmpty() || (content.startsWith(u'#') && !inBlock)) {
            continue;
        }
        const bool listItem = content == u"-" || content.startsWith(u"- ");
        if (!key || (!indented && !listItem)) {
            const QRegularExpressionMatch match = cooklangYamlKey().match(line);
            if (indented || !match.hasMatch()) {
                return std::nullopt;
            }
            close();
            key = lower(match.captured(1));
            if (textMark.test(match.captured(2))) {
                separator = match.captured(2).startsWith(u'|') ? u"\n"_s : u" "_s;
                values[*key] = {};
            } else {
                separator.reset();
                values[*key] = cooklangYamlValues(match.captured(2));
            }
            continue;
        }
        QStringList &current = values[*key];
        if (inBlock) {
            current.append(content);
        } else if (listItem) {
            current.append(cooklangYamlValues(content.mid(1)));
        } else if (const QRegularExpressionMatch nested = cooklangYamlKey().match(content); nested.hasMatch() && current.isEmpty()) {
            values[*key + u'.' + lower(nested.captured(1))] = cooklangYamlValues(nested.captured(2));
        } else if (current.size() == 1) {
            separator = u" "_s;
            current.append(content);
        }
    }
    close();
    if (values.isEmpty()) {
        return std::nullopt;
    }
    return values;
}

QString cooklangWithoutComments(const QString &text)
{
    if (!text.contains(u"[-")) {
        return text;
    }
    QString kept;
    kept.reserve(text.size());
    qsizetype from = 0;
    while (true) {
        const qsizetype open = text.indexOf(u"[-", from);
        const qsizetype close = open < 0 ? -1 : text.indexOf(u"-]", open + 2);
        if (close < 0) {
            kept += QStringView(text).sliced(from);
            return kept;
        }
        kept += QStringView(text).sliced(from, open - from);
        from = close + 2;
    }
}

QString cooklangTitle(const QString &fileName)
{
    static const EcmaRegExp wordStart(u"(^|\\s)(\\w)");
    QString base = fileName.section(u'/', -1).section(u'\\', -1);
    if (const qsizetype dot = base.lastIndexOf(u'.'); dot > 0) {
        base.truncate(dot);
    }
    base.replace(u'_', u' ').replace(u'-', u' ');
    return trimmed(wordStart.replaceAll(base, [](const QRegularExpressionMatch &match) -> QString { return match.captured(1) + match.captured(2).toUpper(); }));
}

std::optional<QString> cooklangFirst(const CooklangMetadata &metadata, std::initializer_list<QStringView> keys)
{
    for (const QStringView key : keys) {
        for (const QString &value : metadata.value(key.toString())) {
            if (const QString kept = trimmed(value); !kept.isEmpty()) {
                return kept;
            }
        }
    }
    return std::nullopt;
}

QStringList cooklangSplit(const CooklangMetadata &metadata, QStringView key)
{
    QStringList pieces;
    for (const QString &value : metadata.value(key.toString())) {
        pieces.append(value.split(u','));
    }
    return pieces;
}

std::optional<QString> cooklangPresent(const QString &text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

} // namespace

bool CooklangImporter::looksLikeCooklang(const QString &text)
{
    return cooklangBracedIngredient().test(text);
}

ImportedRecipe CooklangImporter::importRecipe(const QString &text, const QString &fileName)
{
    static const EcmaRegExp frontMatter(u"^\\s*---[ \\t]*\\n([\\s\\S]*?)\\n---[ \\t]*(?:\\n|$)");

    QString source = text;
    source.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n');
    if (source.startsWith(QChar(0xFEFF))) {
        source.remove(0, 1);
    }

    CooklangMetadata metadata;
    QString body = source;
    if (const QRegularExpressionMatch match = frontMatter.match(source); match.hasMatch() && match.capturedStart() == 0) {
        if (std::optional<CooklangMetadata> read = cooklangFrontMatter(match.captured(1))) {
            metadata = *std::move(read);
            body = source.sliced(match.capturedEnd());
        }
    }
    body = cooklangWithoutComments(body);

    CooklangIngredients ingredients;
    QStringList steps;
    QStringList noteParagraphs;
    QString paragraph;
    QChar separator = u' ';
    bool inNote = false;
    const auto endParagraph = [&] {
        const QString rendered = cooklangRender(paragraph, inNote ? nullptr : &ingredients);
        if (!rendered.isEmpty()) {
            (inNote ? noteParagraphs : steps).append(rendered);
        }
        paragraph.clear();
        inNote = false;
        separator = u' ';
    };

    for (const QStringView rawLine : QStringView(body).tokenize(u'\n')) {
        QString line = trimmed(rawLine);
        if (line.startsWith(u"--")) {
            continue;
        }
        if (const qsizetype comment = line.indexOf(u"--"); comment >= 0) {
            line = trimmed(QStringView(line).first(comment));
        }
        if (line.startsWith(u">>")) {
            const QString rest = trimmed(QStringView(line).sliced(2));
            if (const qsizetype colon = rest.indexOf(u':'); colon > 0) {
                metadata[lower(trimmed(QStringView(rest).first(colon)))] = QStringList { trimmed(QStringView(rest).sliced(colon + 1)) };
            }
            continue;
        }
        if (line.isEmpty()) {
            endParagraph();
            continue;
        }
        if (line.startsWith(u'=')) {
            endParagraph();
            qsizetype start = 0;
            qsizetype end = line.size();
            while (start < end && line[start] == u'=') {
                ++start;
            }
            while (end > start && line[end - 1] == u'=') {
                --end;
            }
            QString name = trimmed(QStringView(line).sliced(start, end - start));
            if (!name.isEmpty()) {
                if (!name.endsWith(u':')) {
                    name += u':';
                }
                steps.append(name);
            }
            continue;
        }
        if (inNote && !line.startsWith(u'>')) {
            endParagraph();
        }
        if (line.startsWith(u'>')) {
            if (!inNote) {
                endParagraph();
            }
            inNote = true;
            line = trimmed(QStringView(line).sliced(1));
        }
        const bool continued = line.endsWith(u'\\');
        if (continued) {
            line.chop(1);
            line = trimmed(line);
        }
        if (!paragraph.isEmpty()) {
            paragraph += separator;
        }
        paragraph += line;
        separator = continued ? u'\n' : u' ';
    }
    endParagraph();

    ImportedRecipeDetails details;
    const QString title = cooklangFirst(metadata, { u"title" }).value_or(cooklangTitle(fileName));
    std::optional<QString> servings = cooklangFirst(metadata, { u"servings", u"serves" });
    QStringList yields;
    for (const QString &value : metadata.value(u"yield"_s)) {
        yields.append(trimmed(QString(value).replace(u'%', u' ')));
    }
    const QString yieldText = yields.join(u", ");

    details.prepTimeMinutes = ImportFields::minutes(cooklangFirst(metadata, { u"prep time", u"time.prep", u"prep" }));
    details.cookTimeMinutes = ImportFields::minutes(cooklangFirst(metadata, { u"cook time", u"time.cook", u"cook" }));
    if (!details.cookTimeMinutes) {
        if (const std::optional<int> total = ImportFields::minutes(cooklangFirst(metadata, { u"time required", u"time", u"duration", u"total time" }))) {
            const int prep = details.prepTimeMinutes.value_or(0);
            if (prep < *total) {
                details.cookTimeMinutes = *total - prep;
            }
        }
    }

    const recipetext::RecipeSource recipeSource
        = recipetext::recipeSource(cooklangFirst(metadata, { u"source.url", u"url" }), cooklangFirst(metadata, { u"source.name", u"source" }));
    const std::optional<QString> author = cooklangFirst(metadata, { u"author", u"source.author" });

    QStringList tags;
    for (const QString &tag : cooklangSplit(metadata, u"tags")) {
        ImportFields::addTag(tags, tag);
    }
    details.suggestedCourse = ImportFields::courseFrom(cooklangSplit(metadata, u"course") + cooklangSplit(metadata, u"category"), tags);

    for (const QStringView key : { u"image", u"images", u"picture", u"pictures" }) {
        const QStringList values = metadata.value(key.toString());
        if (!values.isEmpty() && ImportFields::isWebLink(values.front())) {
            details.imageUrl = trimmed(values.front());
            break;
        }
    }

    QStringList credits;
    if (author) {
        credits.append(u"Recipe by "_s + *author);
    }
    if (recipeSource.note) {
        credits.append(*recipeSource.note);
    }
    if (servings && !yieldText.isEmpty()) {
        credits.append(u"Yield: "_s + yieldText);
    }
    QStringList blocks;
    for (const QString &block : { (metadata.value(u"notes"_s) + noteParagraphs).join(u'\n'), credits.join(u'\n') }) {
        if (!trimmed(block).isEmpty()) {
            blocks.append(block);
        }
    }
    details.notes = cooklangPresent(blocks.join(u"\n\n"));
    if (!servings && !yieldText.isEmpty()) {
        servings = yieldText;
    }

    details.description = cooklangFirst(metadata, { u"description", u"introduction" });
    details.servings = servings;
    details.sourceUrl = recipeSource.sourceUrl;
    if (!tags.isEmpty()) {
        details.tags = tags;
    }
    details.cuisine = cooklangFirst(metadata, { u"cuisine" });
    details.sourceApp = u"cooklang"_s;
    details.sourceFile = fileName;
    return ImportedRecipe(title, ingredients.lines(), steps, std::move(details));
}

} // namespace bw::fileimport
