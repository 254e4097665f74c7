#pragma once

#include "app/services/import/links/weblinks.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

// The platform a recipe's link comes from, as the import screens show it: a drawn logo, a badge and
// the name put into "Import from …". For display only; the import roads decide by themselves what
// to fetch.
namespace bw {

enum class RecipePlatform { Instagram, TikTok, YouTube, Pinterest, Facebook, Website };

struct PlatformInfo
{
    // Put after "Import from " and "Imported from ", hence "the web" for a website.
    QString displayName;
    // ARGB, the first one the platform's main colour.
    QList<quint32> colors;
};

// The platform a text mentions anywhere, tested in order (Instagram, TikTok, YouTube, Pinterest,
// Facebook, then a scheme, "www." or anything like a domain for a website); nothing for an empty
// text or a word without a dot.
[[nodiscard]] std::optional<RecipePlatform> detectPlatform(const QString &text, const weblinks::ServiceHosts &hosts = weblinks::ServiceHosts::defaults());

[[nodiscard]] const PlatformInfo &platformInfo(RecipePlatform platform);

// The source badge's own label, "Imported from " and the display name; English in every language.
[[nodiscard]] QString importedFromLabel(RecipePlatform platform);

} // namespace bw
