#pragma once

#include "app/models/importedrecipe.h"

#include <QString>

#include <optional>

// Captions of recipe posts and videos: free text padded with hashtags, mentions, links, emoji and
// calls to action, with the title buried in the first line or in the platform's page title.
namespace bw::recipetext {

// The caption without trailing hashtags and noise lines; empty lines inside it stay.
[[nodiscard]] QString withoutCaptionNoise(const QString &caption);

// Whether a caption line says nothing about the recipe: only hashtags and mentions, a bare link, or a
// call to follow, save, share or comment.
[[nodiscard]] bool isCaptionNoise(const QString &line);

// The line without the hashtags at its end; a hashtag glued to the word before it stays.
[[nodiscard]] QString withoutTrailingHashtags(const QString &line);

// A title out of the caption's first line: its first sentence without emoji, hashtags and mentions.
[[nodiscard]] std::optional<QString> captionTitle(const QString &caption);

// A title out of a social caption or a platform's page title ("name on Instagram: "…"", "@name: …",
// or the words before the first "Ingredients:"-like label of a long text).
[[nodiscard]] std::optional<QString> extractSocialTitle(const QString &text);

// The title without platform names, hashtags and mentions; possibly empty.
[[nodiscard]] QString cleanSocialTitle(const QString &title);

// A caption read line by line into ingredient and step lines, for captions the structured parser
// finds nothing in. Nothing when the caption has fewer than three lines or yields no line of either.
[[nodiscard]] std::optional<ImportedRecipe> parseSocialCaption(const QString &caption, const QString &fallbackTitle, const std::optional<QString> &pictureUrl);

} // namespace bw::recipetext
