#include "app/services/import/files/readers/mastercookrecipe.h"

#include "app/services/import/engine/text/importtext.h"
#include "app/services/import/engine/text/recipesource.h"
#include "app/services/import/files/readers/importsupport.h"
#include "app/utils/ecmaregexp.h"
#include "app/utils/numbertext.h"

#include <algorithm>
#include <array>
#include <cmath>

using namespace Qt::StringLiterals;

namespace bw::fileimport {

namespace {

constexpr qsizetype LongRow = 300;

bool isDecoration(QChar c)
{
    return c == u'#' || c == u'*' || c == u'-' || c == u'=' || c == u'_' || c == u'~';
}

QString collapsed(const QString &text)
{
    static const EcmaRegExp spaces(u"\\s+");
    return trimmed(spaces.replaceAll(text, u" "_s));
}

QString rightTrimmed(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && isTrimSpace(text[end - 1].unicode())) {
        --end;
    }
    return text.left(end);
}

bool hasLetter(const QString &text)
{
    static const EcmaRegExp letter(u"[^\\W\\d_]|[^\\x00-\\x7F]");
    return letter.test(text);
}

std::optional<QString> sectionTitle(const QString &text)
{
    const std::optional<QString> plain = MasterCookRecipe::undecorated(text);
    QString title = plain.value_or(text);
    if (title.endsWith(u':')) {
        title = rightTrimmed(title.chopped(1));
    } else if (!plain) {
        return std::nullopt;
    }
    return hasLetter(title) ? std::optional<QString>(title) : std::nullopt;
}

bool continues(const QString &previous, const QString &text)
{
    static const EcmaRegExp carriesOn(u"^(?:[),;]|(?:and|or|with|into|in|plus)(?=\\s|$))", EcmaFlag::IgnoreCase);
    static const EcmaRegExp unfinished(u"(?:[,&]|\\b(?:and|or|with|plus)|\\bsuch as)$", EcmaFlag::IgnoreCase);
    return text.startsWith(u"--") || text.startsWith(u'=') || carriesOn.test(text) || unfinished.test(previous) || previous.count(u'(') > previous.count(u')');
}

} // namespace

bool MasterCookRecipe::isOnlyRules(const QString &text)
{
    static const EcmaRegExp onlyRules(u"^[\\s\\-_=*~#.]*$");
    return onlyRules.test(text);
}

std::optional<QString> MasterCookRecipe::undecorated(const QString &text)
{
    qsizetype lead = 0;
    while (lead < text.size() && isDecoration(text[lead])) {
        ++lead;
    }
    qsizetype trail = 0;
    while (text.size() - trail > lead && isDecoration(text[text.size() - trail - 1])) {
        ++trail;
    }
    if (lead < 2 || trail < 2) {
        return std::nullopt;
    }
    return trimmed(QStringView(text).sliced(lead, text.size() - lead - trail));
}

QString MasterCookRecipe::Row::line() const
{
    if (isHeading) {
        return text + u':';
    }
    QString body = text;
    if (body.startsWith(u"-- ")) {
        body = body.sliced(3);
    }
    if (body.endsWith(u" --")) {
        body.chop(3);
    }
    QStringList pieces;
    for (const QString &piece : body.split(u" -- "_s)) {
        if (QString part = trimmed(piece); !part.isEmpty()) {
            pieces.append(std::move(part));
        }
    }
    QString name = pieces.isEmpty() ? QString() : pieces.takeFirst();
    if (name.endsWith(u" -")) {
        name = rightTrimmed(name.chopped(2));
    }
    if (const QString rest = pieces.join(u", "_s); !rest.isEmpty()) {
        name += (rest.startsWith(u'(') ? u" "_s : u", "_s) + rest;
    }
    QStringList parts;
    for (const QString &part : { amount, measure, name }) {
        if (!part.isEmpty()) {
            parts.append(part);
        }
    }
    return parts.join(u' ');
}

const QStringList &MasterCookRecipe::categories() const
{
    return m_categories;
}

const QList<MasterCookRecipe::Row> &MasterCookRecipe::rows() const
{
    return m_rows;
}

const QStringList &MasterCookRecipe::steps() const
{
    return m_steps;
}

void MasterCookRecipe::addRow(const QString &amount, const QString &measure, const QString &text, bool isTitle)
{
    static const EcmaRegExp leadingDashes(u"^-{2,}\\s*");
    static const EcmaRegExp leadingEquals(u"^=+\\s*");

    const QString rowAmount = collapsed(amount);
    const QString rowMeasure = collapsed(measure);
    QString rowText = collapsed(text);
    if (rowAmount.isEmpty() && rowMeasure.isEmpty()) {
        if (isOnlyRules(rowText)) {
            return;
        }
        if (std::optional<QString> heading = sectionTitle(rowText); heading || isTitle) {
            m_rows.append({ {}, {}, true, heading.value_or(rowText) });
            return;
        }
        if (undecorated(rowText)) {
            return;
        }
        const bool carriesOn
            = !m_rows.isEmpty() && !m_rows.constLast().isHeading && m_rows.constLast().text.size() < LongRow && continues(m_rows.constLast().text, rowText);
        rowText = leadingDashes.replace(leadingEquals.replace(rowText, u""_s), u"-- "_s);
        if (carriesOn) {
            m_rows.last().text += u' ' + rowText;
            return;
        }
    }
    m_rows.append({ rowAmount, rowMeasure, false, rowText });
}

void MasterCookRecipe::addCategory(const QString &category)
{
    const QString name = trimmed(category);
    if (!name.isEmpty() && !m_categories.contains(name)) {
        m_categories.append(name);
    }
}

void MasterCookRecipe::addDirections(const QString &text)
{
    static const EcmaRegExp stepNumber(u"^\\d{1,2}[.)]\\s+");
    QString paragraph;
    const auto endParagraph = [&] {
        const QString step = trimmed(paragraph);
        if (!isOnlyRules(step)) {
            m_steps.append(step);
        }
        paragraph.clear();
    };
    for (const QString &rawLine : text.split(u'\n')) {
        QString line = trimmed(rawLine);
        if (line.isEmpty()) {
            endParagraph();
            continue;
        }
        if (const QRegularExpressionMatch number = stepNumber.match(line); number.hasMatch()) {
            endParagraph();
            line = line.sliced(number.capturedLength());
        }
        if (!paragraph.isEmpty()) {
            paragraph += u' ';
        }
        paragraph += line;
    }
    endParagraph();
}

void MasterCookRecipe::setField(const QString &label, const QString &value)
{
    if (value.isEmpty()) {
        return;
    }
    const QString key = lower(label);
    if (key == u"description") {
        description = value;
    } else if (key == u"cuisine") {
        cuisine = value;
    } else if (key == u"source") {
        source = value;
    } else if (key == u"copyright") {
        copyright = value;
    } else if (key == u"yield") {
        yield = value;
    } else if (key == u"start to finish time") {
        totalMinutes = minutesOf(value);
    } else if (label.size() >= 3) {
        const QString name = trimmed(QStringView(label).sliced(2, label.size() - 3));
        if (key.startsWith(u't')) {
            cookMinutes += minutesOf(value).value_or(0);
        } else if (key.startsWith(u's')) {
            extraFields.append({ name, value });
        }
    }
}

std::optional<int> MasterCookRecipe::minutesOf(const std::optional<QString> &text)
{
    static const EcmaRegExp clock(u"^(\\d{1,3}):(\\d{1,2})$");
    if (!text) {
        return std::nullopt;
    }
    const QRegularExpressionMatch match = clock.match(trimmed(*text));
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    const int minutes = match.capturedView(1).toInt() * 60 + match.capturedView(2).toInt();
    return minutes > 0 ? std::optional<int>(minutes) : std::nullopt;
}

std::optional<QString> MasterCookRecipe::quantityText(double number)
{
    if (!std::isfinite(number) || number <= 0 || number >= 1'000'000) {
        return std::nullopt;
    }
    const double whole = std::floor(number);
    const double fraction = number - whole;
    if (fraction < 0.005) {
        return QString::number(qint64(whole));
    }
    if (fraction > 0.995) {
        return QString::number(qint64(whole) + 1);
    }
    struct KitchenFraction
    {
        double value;
        QStringView text;
    };
    static constexpr std::array<KitchenFraction, 9> fractions = { { { 1.0 / 8, u"1/8" },
        { 1.0 / 4, u"1/4" },
        { 1.0 / 3, u"1/3" },
        { 3.0 / 8, u"3/8" },
        { 1.0 / 2, u"1/2" },
        { 5.0 / 8, u"5/8" },
        { 2.0 / 3, u"2/3" },
        { 3.0 / 4, u"3/4" },
        { 7.0 / 8, u"7/8" } } };
    for (const KitchenFraction &kitchen : fractions) {
        if (std::abs(fraction - kitchen.value) <= 0.005) {
            return whole == 0 ? kitchen.text.toString() : QString::number(qint64(whole)) + u' ' + kitchen.text;
        }
    }
    return numbertext::toShortestText(number);
}

std::optional<QString> MasterCookRecipe::servingCount(const std::optional<QString> &text)
{
    if (!text) {
        return std::nullopt;
    }
    const std::optional<double> number = numbertext::parseReal(trimmed(*text));
    return number ? quantityText(*number) : std::nullopt;
}

std::optional<QString> MasterCookRecipe::textOf(const std::optional<QString> &text)
{
    if (!text) {
        return std::nullopt;
    }
    QString value = trimmed(*text);
    return value.isEmpty() ? std::nullopt : std::optional<QString>(std::move(value));
}

std::optional<ImportedRecipe> MasterCookRecipe::toImported(const QString &fileName) const
{
    static const EcmaRegExp webAddress(u"^https?://\\S+$", EcmaFlag::IgnoreCase);

    const QString recipeTitle = trimmed(title.value_or(QString()));
    QStringList lines;
    for (const Row &row : m_rows) {
        lines.append(row.line());
    }
    if (recipeTitle.isEmpty() || (lines.isEmpty() && m_steps.isEmpty())) {
        return std::nullopt;
    }

    std::optional<QString> link;
    QStringList extraCredits;
    for (const auto &[name, value] : extraFields) {
        if (!link && webAddress.test(value)) {
            link = value;
        } else {
            extraCredits.append(name.isEmpty() ? value : name + u": "_s + value);
        }
    }
    QStringList credits;
    if (const QString by = trimmed(author.value_or(QString())); !by.isEmpty() && lower(by) != u"n/a") {
        credits.append(u"Recipe by "_s + by);
    }
    const recipetext::RecipeSource recipeSource = recipetext::recipeSource(link, source);
    if (recipeSource.note) {
        credits.append(*recipeSource.note);
    }
    credits.append(extraCredits);
    if (copyright) {
        credits.append(u"Copyright: "_s + *copyright);
    }
    if (servings && yield) {
        credits.append(u"Yield: "_s + *yield);
    }
    QStringList noteParts;
    if (notes) {
        noteParts.append(*notes);
    }
    if (servingIdeas) {
        noteParts.append(u"Serving ideas: "_s + *servingIdeas);
    }
    if (suggestedWine) {
        noteParts.append(u"Suggested wine: "_s + *suggestedWine);
    }
    if (!credits.isEmpty()) {
        noteParts.append(credits.join(u'\n'));
    }

    std::optional<int> cook;
    if (cookMinutes >= 1) {
        cook = cookMinutes;
    } else if (totalMinutes && prepMinutes.value_or(0) < *totalMinutes) {
        cook = *totalMinutes - prepMinutes.value_or(0);
    }

    ImportedRecipeDetails details;
    details.description = description;
    details.imageData = imageData;
    details.prepTimeMinutes = prepMinutes;
    details.cookTimeMinutes = cook;
    details.servings = servings ? servings : yield;
    details.sourceUrl = recipeSource.sourceUrl;
    if (!noteParts.isEmpty()) {
        details.notes = noteParts.join(u"\n\n"_s);
    }
    if (!m_categories.isEmpty()) {
        details.tags = m_categories;
    }
    details.cuisine = cuisine;
    details.suggestedCourse = courseFor(m_categories);
    details.sourceApp = u"mastercook"_s;
    details.sourceFile = fileName;
    return ImportedRecipe(recipeTitle, lines, m_steps, std::move(details));
}

} // namespace bw::fileimport
