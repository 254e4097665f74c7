#pragma once

#include "htmldocument.h"

#include "app/models/importedrecipe.h"
#include "app/services/import/links/weblinks.h"
#include "app/utils/jsonfwd.h"

#include <QString>

#include <optional>

// Social and video platforms rarely carry recipe markup: their recipe is a caption in a meta tag, an
// embedded JSON value or an oEmbed answer. These readers find it when the page markup gives nothing,
// and tell the best picture of a page, a pin's outbound source link and a login wall. Pure functions of
// a parsed page or a decoded oEmbed object; they never fetch anything and never throw.
namespace bw::webimport {

// The platform's page reader: Instagram, TikTok, Pinterest, YouTube or Squarespace; nothing for others.
[[nodiscard]] std::optional<ImportedRecipe> tryPlatformSpecific(const HtmlNode &page, weblinks::Platform platform);

[[nodiscard]] std::optional<ImportedRecipe> tryInstagram(const HtmlNode &page);
[[nodiscard]] std::optional<ImportedRecipe> tryTiktok(const HtmlNode &page);
[[nodiscard]] std::optional<ImportedRecipe> tryPinterest(const HtmlNode &page);
[[nodiscard]] std::optional<ImportedRecipe> tryYoutube(const HtmlNode &page);
[[nodiscard]] std::optional<ImportedRecipe> trySquarespace(const HtmlNode &page);

// The recipe in a TikTok oEmbed answer's caption: parsed, else read as a social caption, else the
// caption as the only step under "<author>'s Recipe". Nothing for a caption under 30 characters.
[[nodiscard]] std::optional<ImportedRecipe> parseTiktokOEmbed(const Json &answer, const QString &link, const std::optional<QString> &picture);
// The recipe in a Pinterest oEmbed answer's description, its sourceUrl the first non-Pinterest link of
// the description, else the pin link. A description of 50 characters or fewer gives a recipe without
// lines that carries only the description and the source link.
[[nodiscard]] std::optional<ImportedRecipe> parsePinterestOEmbed(
    const Json &answer, const QString &link, const std::optional<QString> &picture, const weblinks::ServiceHosts &hosts = weblinks::ServiceHosts::defaults());

// The page's best picture as written there (possibly relative): og:image, twitter:image, a recipe
// card's picture, else the largest img with sizes that is no icon, avatar or logo and at least 100
// pixels wide.
[[nodiscard]] std::optional<QString> findBestImage(const HtmlNode &page);
// A pin page's outbound link that may be imported as its source (weblinks::isFollowableSource).
[[nodiscard]] std::optional<QString> extractPinterestSourceUrl(const HtmlNode &page, const weblinks::ServiceHosts &hosts = weblinks::ServiceHosts::defaults());
// A login or sign-up page: titled "Instagram" in both title and og:title, described as "Create an
// account or log in", or titled "Log in", "Sign in" or "Sign up".
[[nodiscard]] bool isLoginWall(const HtmlNode &page);

// The caption an Instagram page title or description quotes after "on Instagram:" (or a date).
[[nodiscard]] std::optional<QString> instagramCaption(const QString &text);
// The caption with an "Instructions:" line where its unheaded method begins after an ingredients heading.
[[nodiscard]] QString withMethodHeading(const QString &caption);
// A pin title cut before " | " when that comes at index 4 or later.
[[nodiscard]] QString pinTitle(const QString &title);
// A pin description without its leading date and Pinterest's sentence about who found the pin.
[[nodiscard]] std::optional<QString> pinDescription(const std::optional<QString> &description);
// The video description in a YouTube watch page's "shortDescription" string.
[[nodiscard]] std::optional<QString> youtubeDescription(const HtmlNode &page);

} // namespace bw::webimport
