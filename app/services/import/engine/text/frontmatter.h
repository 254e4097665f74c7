#pragma once

#include "app/models/importedrecipe.h"

#include <QString>
#include <QStringList>

#include <optional>

// Markdown recipe notes of note-taking programs: a front-matter block of key lines (title, times,
// servings, tags, sometimes the lists themselves) followed by the recipe text, often with plug-in
// blocks and template tags. Only the flat subset of YAML that such notes use is read: key lines, item
// lists and indented continuation lines.
namespace bw::recipetext {

struct FrontMatter
{
    QString body; // everything after the closing line
    QString block; // the lines between the two "---" lines
};

// The block and the body when the text opens with a front-matter block: "---" lines around lines of
// which at least one is a key line and every other one is blank, a comment, a list item or indented.
[[nodiscard]] std::optional<FrontMatter> splitFrontMatter(const QString &text);

// One recipe from a markdown note: what its block states, the body read by the structured text parser
// for the rest, the block winning. Without a block the whole text is the body. fileTitle names a
// recipe whose text gives no title. The picture is as written: callers keep it only when it is an
// absolute web address.
[[nodiscard]] ImportedRecipe parseObsidianMarkdown(const QString &text, const std::optional<QString> &fileTitle = std::nullopt);

// A value without its surrounding quotes, trimmed; a lone quote is empty.
[[nodiscard]] QString unquoted(const QString &value);
// The items of "[a, 'b']" or "a, b", unquoted, empty ones left out.
[[nodiscard]] QStringList inlineList(const QString &value);
// The text without its "<% … %>" template tags; an unclosed "<%" and what follows it stay.
[[nodiscard]] QString withoutTemplateTags(const QString &text);

// The target of the first markdown picture "![alt](target)" whose target is on one line; with linked,
// the first whose target starts with a web address, that address alone (a title after it dropped).
[[nodiscard]] std::optional<QString> pictureIn(const QString &text, bool linked = false);

} // namespace bw::recipetext
