#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace bw::community {

// One of the tags the community offers ready-made: the stored form that is chosen, sent and compared,
// the label of its chip and the emoji before it.
struct CommunityTagData
{
    QString tag;
    QString displayName;
    QString emoji;

    friend bool operator==(const CommunityTagData &, const CommunityTagData &) = default;
};

// The 20 preset tags in the order their chips show.
[[nodiscard]] const QList<CommunityTagData> &communityTagPresets();
// The preset whose stored form is the tag; none for any other tag.
[[nodiscard]] std::optional<CommunityTagData> communityTagPreset(const QString &tag);
// "🌱 Vegan" for a preset, the tag as it is otherwise.
[[nodiscard]] QString communityTagLabel(const QString &tag);

// The stored form of a typed tag: trimmed, lower-cased, every run of characters that are not letters,
// marks or numbers made one "-", then no "-" at either end. May be empty.
[[nodiscard]] QString normalizeCustomTag(const QString &text);

// At most this many tags, preset and custom together.
inline constexpr qsizetype communityTagLimit = 5;

// Chooses or unchooses the tag: a chosen one goes, another is appended while fewer than the limit are
// chosen. False when nothing changed (a tag past the limit).
bool toggleCommunityTag(QStringList &chosen, const QString &tag);

// What adding the typed text did to the choice.
enum class CustomTagOutcome {
    // Appended: the field is cleared.
    Added,
    // The limit is reached, the text has no stored form or its tag is already chosen: the field keeps it.
    Refused,
};

[[nodiscard]] CustomTagOutcome addCustomCommunityTag(QStringList &chosen, const QString &typed);

} // namespace bw::community
