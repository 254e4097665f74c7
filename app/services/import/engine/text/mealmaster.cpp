/*
 * Cuts a text at its header and end lines and reads each piece between them as one recipe. Within
 * a piece, field lines are taken wherever they stand, while flags carried from line to line decide
 * whether the rest goes to the ingredients or to the directions. A blank line, or a line not
 * shaped like an entry, leads from the first to the second, and a named section line leads back.
 * The direction lines are joined into steps at the end, and a piece without a title yields
 * nothing.
 */
#include "mealmaster.h"

#include "parservocabulary.h"

#include "app/utils/ecmaregexp.h"
#include "app/utils/ingredient/ingredientline.h"

using namespace Qt::StringLiterals;

namespace bw::recipetext {

namespace {

// A piece shorter than this between delimiters is no recipe (a stray end line, a blank page).
constexpr qsizetype minMealMasterPiece = 20;
// Ingredient lines longer than this may hold a second ingredient from this column on.
constexpr qsizetype mealMasterColumnLine = 42;
// Counted from 0, so the first entry fills units 0 to 40. A line longer than 42 has at least two
// units left for the second.
constexpr qsizetype mealMasterSecondColumn = 41;

bool holdsDigit(QStringView text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

bool isLowerLetter(QChar c)
{
    // Digits, signs and letters of scripts without case are the same in both forms, so the second
    // comparison rules them out.
    return c.toLower() == c && c.toUpper() != c;
}

QString trimmedEnd(const QString &line)
{
    // The start stays untouched because the indent and the fixed columns are read from it later. A
    // carriage return at the end counts as blank and goes too.
    qsizetype end = line.size();
    while (end > 0 && isBlank(line[end - 1])) {
        --end;
    }
    return line.first(end);
}

// Meal-Master writers put ":" alone in an amount column for an entry without a quantity (a
// continuation line or an item such as "salt to taste"). Blanks it in the column that starts at
// `column`; whether there was one.
bool blankAmountPlaceholder(QString &raw, qsizetype column)
{
    constexpr qsizetype amountWidth = 7;
    qsizetype at = column;
    while (at < raw.size() && at - column < amountWidth && raw[at] == u' ') {
        ++at;
    }
    if (at < raw.size() && raw[at] == u':' && (at + 1 == raw.size() || raw[at + 1] == u' ')) {
        // Overwritten, not removed, so that everything to its right keeps its column.
        raw[at] = u' ';
        return true;
    }
    return false;
}

void appendIngredient(const QString &entry, QStringList &ingredients)
{
    if (const QString clean = trimmed(entry); !clean.isEmpty()) {
        ingredients.append(mealMasterIngredient(clean));
    }
}

std::optional<ImportedRecipe> mealMasterRecipe(const QString &piece)
{
    static const EcmaRegExp section(u"^(?:MMMMM-*|-{5,})\\s*(.*?)\\s*-*$");
    static const EcmaRegExp leadingDigit(u"^\\s{0,7}\\d");
    static const EcmaRegExp deepIndent(u"^\\s{7,}");
    static const EcmaRegExp leadingHyphens(u"^-+\\s*");

    std::optional<QString> title;
    std::optional<QString> categories;
    std::optional<QString> servings;
    QStringList ingredients;
    QStringList directions;
    bool ingredientBlock = true;
    bool inDirections = false;
    // Set by a named section line until the next line of content, so that blank lines right under
    // the heading do not end the block it opened.
    bool afterSection = false;

    for (const QString &source : piece.split(u'\n')) {
        QString raw = trimmedEnd(source);
        bool placeholder = false;
        bool secondEntry = false;
        if (ingredientBlock && !inDirections) {
            placeholder = blankAmountPlaceholder(raw, 0);
            secondEntry = raw.size() > mealMasterColumnLine && blankAmountPlaceholder(raw, mealMasterSecondColumn);
        }
        const QString line = trimmed(raw);
        if (placeholder && line.isEmpty()) {
            continue; // an empty entry, no blank line that would end the ingredients
        }
        const QString lowered = line.toLower();
        // Cut at the first colon, so "Title: Soup: hot" gives "Soup: hot".
        const auto fieldValue = [&] { return trimmed(QStringView(raw).sliced(raw.indexOf(u':') + 1)); };
        if (lowered.startsWith(u"title:")) {
            title = fieldValue();
            continue;
        }
        if (lowered.startsWith(u"categories:")) {
            categories = fieldValue();
            continue;
        }
        if (lowered.startsWith(u"yield:") || lowered.startsWith(u"servings:")) {
            servings = fieldValue();
            continue;
        }
        // Tested before the continuation lines below: five or more hyphens make a section line,
        // fewer a continuation. "MMMMM-----SAUCE-----" gives "— SAUCE —"; a line without a name is
        // skipped and leaves the state unchanged.
        if (const QRegularExpressionMatch heading = section.match(line); heading.hasMatch()) {
            if (const QString name = trimmed(heading.captured(1)); !name.isEmpty()) {
                ingredients.append(u"— "_s % name % u" —"_s);
                afterSection = true;
                inDirections = false;
                ingredientBlock = true;
            }
            continue;
        }
        if (line.isEmpty()) {
            // Blank lines before the first ingredient, such as those after the header fields,
            // change nothing.
            if (ingredientBlock && !ingredients.isEmpty() && !afterSection) {
                inDirections = true;
            }
            continue;
        }
        if (!ingredientBlock || inDirections) {
            if (line.size() > 3) {
                directions.append(line);
            }
            ingredientBlock = false;
        } else if (line.startsWith(u'-')) {
            if (!ingredients.isEmpty()) {
                ingredients.last() += u' ' % leadingHyphens.replace(line, QString());
            }
        } else if (leadingDigit.test(raw) || (deepIndent.test(raw) && line.size() > 2)) {
            // A long line is split only when its right part shows an amount: a blanked ":" or a
            // digit anywhere from unit 41 on. Otherwise it is one entry with a long name, which a
            // cut at the column could break inside a word.
            if (raw.size() <= mealMasterColumnLine) {
                appendIngredient(line, ingredients);
            } else if (secondEntry || holdsDigit(QStringView(raw).sliced(mealMasterSecondColumn))) {
                appendIngredient(raw.first(mealMasterSecondColumn), ingredients);
                appendIngredient(raw.sliced(mealMasterSecondColumn), ingredients);
            } else {
                appendIngredient(line, ingredients);
            }
        } else {
            // Neither an amount nor a deep indent: the directions have begun without a blank line
            // before them.
            directions.append(line);
            inDirections = true;
        }
        afterSection = false;
    }

    const QStringList steps = mergeMealMasterInstructions(directions);
    if (!title || (ingredients.isEmpty() && steps.isEmpty())) {
        return std::nullopt;
    }
    ImportedRecipeDetails details;
    details.servings = servings;
    if (categories) {
        QStringList tags;
        for (const QString &category : categories->split(u',')) {
            if (QString tag = trimmed(category); !tag.isEmpty()) {
                tags.append(std::move(tag));
            }
        }
        details.tags = tags;
    }
    details.sourceApp = u"mealmaster"_s;
    return ImportedRecipe(*title, ingredients, steps, std::move(details));
}

} // namespace

bool looksLikeMealMaster(const QString &text)
{
    static const EcmaRegExp banner(u"^(?:MMMMM-{2,}|(?:MMMMM|-{5})[^\\n]{0,40}Meal-?Master)", EcmaFlag::Multiline | EcmaFlag::IgnoreCase);
    static const EcmaRegExp fields(u"^[ \\t]*Title:[ \\t]*\\S[^\\n]*\\n[ \\t]*Categories:", EcmaFlag::Multiline | EcmaFlag::IgnoreCase);
    return banner.test(text) || fields.test(text);
}

QList<ImportedRecipe> parseMealMaster(const QString &text, qsizetype maxRecipes)
{
    // Named section lines such as "MMMMM-----SAUCE-----" must not match here, or their recipe
    // would be cut in two.
    static const EcmaRegExp delimiter(
        u"^(?:(?:MMMMM|-{5,})-*[ \\t]*(?:Recipe via\\b|[^\\n]{0,40}Meal-?Master)[^\\n]*|-{5,}[ \\t]*Exported from[^\\n]*|MMMMM[ \\t]*\\r?|-----[ \\t]*\\r?)$",
        EcmaFlag::Multiline | EcmaFlag::IgnoreCase);
    QList<ImportedRecipe> recipes;
    qsizetype from = 0;
    // Reads from the end of the last delimiter up to `end`. Text before the first delimiter is
    // tried as a piece too.
    const auto readPiece = [&](qsizetype end) {
        const QString piece = trimmed(QStringView(text).sliced(from, end - from));
        if (piece.size() >= minMealMasterPiece) {
            if (std::optional<ImportedRecipe> recipe = mealMasterRecipe(piece)) {
                recipes.append(*std::move(recipe));
            }
        }
    };
    for (const QRegularExpressionMatch &line : delimiter.matchAll(text)) {
        if (recipes.size() >= maxRecipes) {
            return recipes;
        }
        readPiece(line.capturedStart());
        from = line.capturedEnd();
    }
    // What follows the last delimiter is also a piece, so a recipe without an end line is kept.
    if (recipes.size() < maxRecipes) {
        readPiece(text.size());
    }
    return recipes;
}

QStringList mergeMealMasterInstructions(const QStringList &lines)
{
    QStringList steps;
    if (lines.isEmpty()) {
        return steps;
    }
    QString current = lines.front();
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString &line = lines[i];
        const bool closed = current.endsWith(u'.') || current.endsWith(u'!') || current.endsWith(u'?');
        // "Bake until" followed by "golden." becomes one step; a "Serve hot" after it opens the
        // next.
        if (!closed && !line.isEmpty() && isLowerLetter(line.front())) {
            current += u' ' % line;
            continue;
        }
        if (!current.isEmpty()) {
            steps.append(current);
        }
        current = line;
    }
    if (!current.isEmpty()) {
        steps.append(current);
    }
    return steps;
}

} // namespace bw::recipetext
