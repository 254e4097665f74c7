#pragma once

#include "app/services/import/engine/text/parservocabulary.h"

#include <QString>

#include <optional>

// Headings of recipe texts: section headings that open the ingredients, the method or the notes, in
// many languages ("Ingredients", "Zubereitung:", "作り方", "Tips & Variations"), and group headings that
// divide a section ("For the sauce:", "**Dough**", "## Filling", "To serve").
namespace bw::recipetext {

// The section a line opens, or Section::Unknown for every line that is no section heading.
[[nodiscard]] Section detectSectionHeader(const QString &line);

// The line without heading decoration ("##", "===", "•", bold) and inline markdown; it ends in ":"
// exactly when the line ended in a colon.
[[nodiscard]] QString undressed(const QString &line);

// A group heading a line may be.
struct GroupHeading
{
    bool marked = false; // bold, a markdown heading or ending in a colon
    bool forPart = false; // names a part of the dish: "For the filling", "To serve"
    QString heading; // the heading text followed by ":"

    friend bool operator==(const GroupHeading &, const GroupHeading &) = default;
};

// The group heading the line is, or nothing: a plain short line without colon, bold or "#" is none.
[[nodiscard]] std::optional<GroupHeading> subHeading(const QString &line);

// The group an ingredient heading names ("Ingredients for the crust" gives "For the crust:"), or
// nothing; a count ("Ingredients for 4 people") states servings and names no group.
[[nodiscard]] std::optional<QString> groupInHeader(const QString &line);

// The text of a markdown heading ("## Filling" gives "Filling"), or nothing.
[[nodiscard]] std::optional<QString> hashedHeadingText(const QString &line);

// Whether the whole line is bold ("**Lasagna**", "__Sauce__:").
[[nodiscard]] bool isBoldLine(const QString &line);

// Whether the text is a bare step label: "Step 4", "4.", "4:", "4)".
[[nodiscard]] bool isStepLabel(const QString &text);

// The text without its trailing colons (ordinary or full-width) and the blanks before them.
[[nodiscard]] QString withoutColonAtEnd(const QString &text);

} // namespace bw::recipetext
