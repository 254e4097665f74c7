#pragma once

#include <QString>

#include <optional>

namespace bw {

// Lower case with accented Latin letters replaced by plain ones ("Crème" and "creme" compare equal);
// the one form in which ingredient texts are compared. Other scripts and combining marks stay.
[[nodiscard]] QString foldAccents(const QString &text);
// foldAccents of a text that is the lower case (QString::toLower) of another: for a caller that needs
// that lower case too, so that the text is lower-cased once.
[[nodiscard]] QString foldLowerCasedAccents(const QString &lower);
// True when every unit is ASCII: such a text folds to its lower case.
[[nodiscard]] bool isAscii(QStringView text);

// Restores text that was UTF-8 but was read as Windows-1252 on its way in ("CrÃ¨me" back to "Crème").
// Anything that is not plainly such a misreading is returned as it is.
[[nodiscard]] QString repairMojibake(const QString &text);

// A recipe title as the screens show it, with an optional trailing qualifier split off.
struct DisplayTitle
{
    QString title;
    std::optional<QString> qualifier;

    friend bool operator==(const DisplayTitle &, const DisplayTitle &) = default;
};

struct NormalizeTitleOptions
{
    // Splits a trailing parenthesised part off as the qualifier: "Soup (for two)" gives "Soup" and "For two".
    bool extractQualifier = false;
};

// Drops a leading "[tag]" and parentheses around the whole title, and writes dashes as "-".
[[nodiscard]] DisplayTitle normalizeTitle(const QString &title, NormalizeTitleOptions options = {});

// A tooltip's text with the shortcut three spaces after it; the text alone without a shortcut.
[[nodiscard]] QString withShortcut(const QString &text, const std::optional<QString> &shortcut);

} // namespace bw
