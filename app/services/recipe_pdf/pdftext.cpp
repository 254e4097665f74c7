#include "app/services/recipe_pdf/pdftext.h"

#include "app/services/recipe_pdf/codepoints.h"

#include "app/utils/ingredient/amountscaling.h"
#include "app/utils/numbertext.h"

#include <QChar>
#include <QLocale>

#include <cmath>

namespace bw::pdf {

namespace {

// Emoji pictographs and flags, the variation selectors, the joiner that glues a family or a profession
// together, the keycap mark and the tag characters of subdivision flags. Symbols from the older blocks
// (U+2764 HEAVY BLACK HEART, U+2600 sun) stay: the text faces draw them.
bool isEmojiPart(char32_t codePoint)
{
    return (codePoint >= 0x1F000 && codePoint <= 0x1FFFF) || (codePoint >= 0xFE00 && codePoint <= 0xFE0F) || codePoint == 0x200D || codePoint == 0x20E3
        || (codePoint >= 0xE0020 && codePoint <= 0xE007F);
}

} // namespace

QString stripEmoji(QStringView text)
{
    QString kept;
    kept.reserve(text.size());
    CodePointWalk codePoints(text);
    while (codePoints.hasNext()) {
        if (!isEmojiPart(codePoints.next()))
            kept.append(codePoints.units());
    }

    // A single line break or blank is the author's; only runs of white space (an empty line between two
    // paragraphs, the blanks an emoji leaves on both its sides) become one blank.
    QString collapsed;
    collapsed.reserve(kept.size());
    CodePointWalk walk(kept);
    QString run;
    int runLength = 0;
    const auto endRun = [&] {
        if (runLength == 1)
            collapsed.append(run);
        else if (runLength > 1)
            collapsed.append(u' ');
        run.clear();
        runLength = 0;
    };
    while (walk.hasNext()) {
        if (QChar::isSpace(walk.next())) {
            run.append(walk.units());
            ++runLength;
            continue;
        }
        endRun();
        collapsed.append(walk.units());
    }
    endRun();
    return collapsed.trimmed();
}

QString formatTime(int minutes)
{
    if (minutes < 60)
        return QString::number(minutes) + u" min";
    const int hours = minutes / 60;
    const int rest = minutes % 60;
    if (rest == 0)
        return QString::number(hours) + u" hr";
    return QString::number(hours) + u" hr " + QString::number(rest) + u" min";
}

QString scaleBadge(double factor)
{
    // "NaN", "Infinity": a factor that is no number still says so rather than printing a made-up one.
    if (!std::isfinite(factor))
        return numbertext::toShortestText(factor) + u'x';
    // The shortest digits that read back, always in plain decimal form: a badge "1e-07x" would not read
    // as a scale to anyone.
    QString digits = QString::number(factor, 'f', QLocale::FloatingPointShortest);
    if (!digits.contains(u'.'))
        digits += u".0";
    return digits + u'x';
}

std::optional<QString> scaleAmount(const std::optional<QString> &amount, double factor)
{
    if (!amount || factor == 1)
        return amount;
    return scaleQuantityString(*amount, QString(), factor).amount;
}

} // namespace bw::pdf
