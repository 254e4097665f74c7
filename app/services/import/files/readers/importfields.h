#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The field readers that the importers of other programs' exports share, so that a duration, a
// course word or a tag means the same whichever program wrote it. They never throw.
namespace bw::fileimport {

struct ImportFields
{
    // Whole minutes from 1 to 527,040 (366 days) read from whatever a time field holds: a plain number,
    // an ISO 8601 duration, a clock time, or amounts with hour, minute or day words in several
    // languages ("1 h 30", "1½ hours", "3 jours"); nothing for anything else.
    [[nodiscard]] static std::optional<int> minutes(const std::optional<QString> &text);

    // The course among course and category words; the other words are added to tags.
    [[nodiscard]] static std::optional<QString> courseFrom(const QStringList &values, QStringList &tags);

    // Appends the one-line form of value unless it is empty or a tag equal to it ignoring case is
    // already there.
    static void addTag(QStringList &tags, const std::optional<QString> &value);

    // Without zero-width characters, white-space runs as one space, trimmed.
    [[nodiscard]] static QString oneLine(const QString &text);

    [[nodiscard]] static bool isWebLink(const std::optional<QString> &text);

    // Without a leading "2)", "3." or "Step 4:".
    [[nodiscard]] static QString withoutStepNumber(const QString &text);

    // A whole number as other programs write one in their XML: an optional sign and decimal digits,
    // or "0x" and hexadecimal digits, trimmed; nothing for another shape or a value beyond 64 bits.
    [[nodiscard]] static std::optional<qint64> wholeNumber(QStringView text);

    // Zero-width space, non-joiner and joiner, word joiner and the byte-order mark.
    [[nodiscard]] static bool isInvisible(QChar c);
};

} // namespace bw::fileimport
