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

// The marks of a step. Named groups, since a miscounted position among nine would read a cookware
// name as an amount without any test noticing at once.
const EcmaRegExp &cooklangToken()
{
    static const EcmaRegExp pattern(
        uR"((?<![\p{L}\p{N}])@(?<mods>[&?+@-]*)(?:(?<name>[^\s@#~{}][^@#~{}\n]*?)\{(?<amount>[^{}\n]*)\}(?:\((?<note>[^()@#~{}\n]*)\))?|(?<word>[\p{L}\p{M}_][\p{L}\p{M}\p{N}_]*(?:-[\p{L}\p{M}\p{N}_]+)*))|#[&?+-]*(?:(?<tool>[^\s@#~{}][^@#~{}\n]*?)\{[^{}\n]*\}|(?<toolWord>[\p{L}\p{M}_][\p{L}\p{M}\p{N}_]*(?:-[\p{L}\p{M}\p{N}_]+)*))|~(?<timer>[^\s@#~{}][^@#~{}\n]*?)?\{(?<duration>[^{}\n]*)\})",
        EcmaFlag::Unicode);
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

QString cooklangRender(const QString &text, CooklangIngredients *ingredients)
{
    static const EcmaRegExp spaceRun(u"[ \\t]{2,}");
    const QString replaced = cooklangToken().replaceAll(text, [ingredients](const QRegularExpressionMatch &match) -> QString {
        const bool braced = match.hasCaptured(u"name");
        if (braced || match.hasCaptured(u"word")) {
            const QString name = cooklangName(match.captured(braced ? u"name" : u"word"));
            const QString note = trimmed(match.captured(u"note"));
            if (ingredients) {
                ingredients->add(name, cooklangAmount(match.captured(u"amount")), match.captured(u"mods").contains(u'?'), note);
            }
            return note.isEmpty() ? name : name + u" ("_s + note + u')';
        }
        if (match.hasCaptured(u"tool") || match.hasCaptured(u"toolWord")) {
            return cooklangName(match.captured(match.hasCaptured(u"tool") ? u"tool" : u"toolWord"));
        }
        const QString duration = cooklangAmount(match.captured(u"duration"));
        return duration.isEmpty() ? trimmed(match.captured(u"timer")) : duration;
    });
    return trimmed(spaceRun.replaceAll(replaced, u" "_s));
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

    for (const QString &rawLine : body.split(u'\n')) {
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
