#pragma once

#include "app/models/importedrecipe.h"

#include <QString>

#include <optional>

// The recipe in a video's description, caption or spoken captions, and the caption of an Instagram
// post page. Video descriptions mix the recipe with emoji bullets, chapter time stamps, links, hashtags
// and calls to follow; these are stripped before the line-based recipe builder sees the text.
namespace bw::webimport {

// The recipe written in a video text, titled with the video's title, else a title found in the text,
// else the fallback ("Recipe" without one); nothing unless the text holds ingredient lines. The caller
// sets the source link and the picture.
[[nodiscard]] std::optional<ImportedRecipe> parseVideoText(
    const QString &text, const std::optional<QString> &fallbackTitle, const std::optional<QString> &title);

struct InstagramPost
{
    std::optional<QString> author;
    // Trimmed, never blank.
    QString caption;
    std::optional<QString> picture;

    friend bool operator==(const InstagramPost &, const InstagramPost &) = default;
};

// The post's author (from "… on Instagram:" in its og:title), caption and picture; nothing for a login
// wall or a page without a caption.
[[nodiscard]] std::optional<InstagramPost> instagramPostText(const QString &page);

} // namespace bw::webimport
