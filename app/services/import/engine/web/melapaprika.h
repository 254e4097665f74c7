#pragma once

#include "app/models/importedrecipe.h"
#include "app/utils/json.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

// The recipe objects of Mela and Paprika, whose exports hold one JSON object per recipe. Mela's
// texts may carry light markdown, which is read away; Paprika's ingredient lines may name another
// recipe as "[recipe: Name]", which becomes a linked sub-recipe title.
namespace bw::webimport {

// One Mela recipe object; always a recipe, "Mela Recipe" when it has no title.
[[nodiscard]] ImportedRecipe parseMelaRecipe(const Json &object);
// One Paprika recipe object; always a recipe, "Paprika Recipe" when it has no name.
[[nodiscard]] ImportedRecipe parsePaprikaRecipe(const Json &object);

// A Mela text without heading marks, with links reduced to their labels and without bold and italic
// marks; nothing for a value that is no text or is blank.
[[nodiscard]] std::optional<QString> melaText(const Json &value);
// The lines of a Mela text through melaText(); a line that was a "#" heading becomes a group heading.
[[nodiscard]] QStringList melaLines(const Json &value);
// Step lines without their step numbers or bullets; lines left empty are dropped.
[[nodiscard]] QStringList withoutStepNumbers(const QStringList &lines);

struct PaprikaLinks
{
    QStringList lines; // one per line given, each reference written as the plain name
    QMap<int, QString> titles; // line position → the first recipe the line refers to
};

// Paprika's recipe references read out of lines.
[[nodiscard]] PaprikaLinks paprikaLinks(const QStringList &lines);

} // namespace bw::webimport
