#pragma once

#include "app/utils/json.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <string_view>

// Readers of recipe field values in JSON, whatever shape they arrive in: schema.org JSON-LD on pages
// and the export files of other recipe programs. None of them throws: a value of an unexpected kind
// reads as absent.
namespace bw::webimport {

// The member of an object, or a null value when value is no object or has no such member.
[[nodiscard]] const Json &member(const Json &value, std::string_view key);

// The text form of a number: its digits for an integer, the shortest text that reads back the same
// for a real ("4.0", "2.5", "1e-7"). Empty for anything else.
[[nodiscard]] QString numberText(const Json &value);

// A text value with "\r\n" read as "\n", trimmed; empty for a value that is no text.
[[nodiscard]] QString normalizedText(const Json &value);
// A text with "\r\n" read as "\n", trimmed; nothing for an empty result or a value that is no text.
[[nodiscard]] std::optional<QString> jsonString(const Json &value);
// A text or a number (a non-empty list stands for its first element) as plain one-line text, its
// markup and entities read; nothing when empty.
[[nodiscard]] std::optional<QString> jsonLdText(const Json &value);
// The names in a text or in the texts of a list, split at commas.
[[nodiscard]] QStringList jsonLdNames(const Json &value);
// A text, or an object's "name".
[[nodiscard]] std::optional<QString> jsonName(const Json &value);

// Ingredient lines from a text, a list of texts, ingredient objects or groups of them (a group's name
// becomes a heading line ending in ":").
[[nodiscard]] QStringList toStringList(const Json &value);
// toStringList() with markup read and white space collapsed, one line per line break.
[[nodiscard]] QStringList jsonLdLines(const Json &value);
// One ingredient object as a line: its full text, or amount, unit, name and "(note)".
[[nodiscard]] QString jsonIngredient(const Json &object);
// A positive amount in plain decimal form; a text that is no number comes back as it is.
[[nodiscard]] std::optional<QString> jsonAmount(const Json &value);
// A whole value without a decimal point, otherwise at most 3 decimals without trailing zeros;
// numbers too small for that keep their full text form.
[[nodiscard]] QString plainNumber(double value);
// Superscript-over-subscript fractions written with plain digits: "¹/₂" gives "1/2".
[[nodiscard]] QString plainFractions(const QString &text);
// The texts of an object's members in key order, without ids, links and "@" keys, joined by spaces.
[[nodiscard]] QString jsonWords(const Json &object);

// The first image address in a text, a list, or an object's "url" or "contentUrl", at most five
// levels down.
[[nodiscard]] std::optional<QString> extractImage(const Json &value, int depth = 0);
// A yield as text: a number n gives "n servings", an object its value and unit.
[[nodiscard]] std::optional<QString> extractServings(const Json &value);
// "Nutrition: Calories: … | Protein: …" from a schema.org nutrition object.
[[nodiscard]] std::optional<QString> nutritionLine(const Json &value);

// One piece of an instructions value, in document order; a heading names a section.
struct InstructionEntry
{
    QString text;
    bool heading = false;

    friend bool operator==(const InstructionEntry &, const InstructionEntry &) = default;
};

// Step lines from texts, step objects, lists and sections. From a file (fromFile) section names
// become heading lines and objects without a step text give their words; from a page they do not.
[[nodiscard]] QStringList extractJsonInstructions(const Json &value, bool fromFile = false);
// The lines of collected entries: headings as group titles, steps without their step markers.
[[nodiscard]] QStringList stepsWithTitles(const QList<InstructionEntry> &entries);
// A group's name as a heading line: trailing ":", spaces and tabs replaced by one ":".
[[nodiscard]] QString groupTitle(const QString &text);
// The step text of a step object: the first of its text keys that holds a text other than a number.
[[nodiscard]] std::optional<QString> stepObjectText(const Json &object);

} // namespace bw::webimport
