#pragma once

#include "videolink.h"

#include "app/models/importedrecipe.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <exception>
#include <optional>

// The video import's results, failures and cancel token, as the add-recipe sheet sees them.
namespace bw {

// In this order: the import screens choose their message by a kind's position (0 the no-recipe
// message, 1 unavailable, 2 rate-limited, 3 offline, 4 timed out, 5 blocked, 6 unreadable).
enum class VideoImportFailure { notAVideo, unavailable, rateLimited, offline, timedOut, blocked, unreadable };

[[nodiscard]] QString memberName(VideoImportFailure failure);

// A failure the user should understand: what the service did, and which service.
class VideoImportException : public std::exception
{
public:
    VideoImportException(VideoImportFailure failure, VideoPlatform platform);

    [[nodiscard]] VideoImportFailure failure() const
    {
        return m_failure;
    }
    [[nodiscard]] VideoPlatform platform() const
    {
        return m_platform;
    }
    // "VideoImportException(blocked, tiktok)".
    [[nodiscard]] QString toString() const;
    [[nodiscard]] const char *what() const noexcept override;

    friend bool operator==(const VideoImportException &a, const VideoImportException &b)
    {
        return a.m_failure == b.m_failure && a.m_platform == b.m_platform;
    }

private:
    VideoImportFailure m_failure;
    VideoPlatform m_platform;
    QByteArray m_what;
};

// The import was cancelled through its token; the sheet shows nothing for it.
class VideoImportCancelled : public std::exception
{
public:
    // "VideoImportCancelled".
    [[nodiscard]] QString toString() const;
    [[nodiscard]] const char *what() const noexcept override;
};

// A one-way cancel token: once cancelled, always cancelled. cancelled() is emitted once, at the moment
// of cancelling, so that a step being awaited ends at once instead of at its own time limit.
class ImportCancellation : public QObject
{
    Q_OBJECT

public:
    explicit ImportCancellation(QObject *parent = nullptr);

    // No effect when already cancelled.
    void cancel();
    [[nodiscard]] bool isCancelled() const
    {
        return m_cancelled;
    }

Q_SIGNALS:
    void cancelled();

private:
    bool m_cancelled = false;
};

// Where a video's recipe was read.
enum class VideoTextSource {
    description, // the description or caption
    captions, // what is said in the video
};

// What a platform publishes about one video.
class VideoText
{
public:
    VideoText(VideoLink link,
        std::optional<QString> title,
        std::optional<QString> author,
        std::optional<QString> thumbnailUrl,
        QString description,
        std::optional<QString> captions = std::nullopt);

    // For a followed TikTok short link, the link it led to.
    [[nodiscard]] const VideoLink &link() const
    {
        return m_link;
    }
    // YouTube only.
    [[nodiscard]] const std::optional<QString> &title() const
    {
        return m_title;
    }
    [[nodiscard]] const std::optional<QString> &author() const
    {
        return m_author;
    }
    [[nodiscard]] const std::optional<QString> &thumbnailUrl() const
    {
        return m_thumbnailUrl;
    }
    // The YouTube description, the TikTok or Instagram caption; empty when there is none.
    [[nodiscard]] const QString &description() const
    {
        return m_description;
    }
    // What is said in the video, one cue per line; YouTube only.
    [[nodiscard]] const std::optional<QString> &captions() const
    {
        return m_captions;
    }

    [[nodiscard]] VideoText withCaptions(std::optional<QString> captions) const;

    friend bool operator==(const VideoText &, const VideoText &) = default;

private:
    VideoLink m_link;
    std::optional<QString> m_title;
    std::optional<QString> m_author;
    std::optional<QString> m_thumbnailUrl;
    QString m_description;
    std::optional<QString> m_captions;
};

// A video's texts and the recipe read from them, if any; a source exactly when there is a recipe.
class VideoImportResult
{
public:
    explicit VideoImportResult(VideoText text);
    VideoImportResult(VideoText text, ImportedRecipe recipe, VideoTextSource source);

    [[nodiscard]] const VideoText &text() const
    {
        return m_text;
    }
    [[nodiscard]] const std::optional<ImportedRecipe> &recipe() const
    {
        return m_recipe;
    }
    [[nodiscard]] const std::optional<VideoTextSource> &source() const
    {
        return m_source;
    }

    // The video's texts for the AI import of a video without a written recipe: title, author, link,
    // then the description and the captions (at most their first 20,000 characters), each labelled.
    [[nodiscard]] QString textForAi() const;
    // The description and the captions hold at least 40 characters together.
    [[nodiscard]] bool hasTextForAi() const;

private:
    VideoText m_text;
    std::optional<ImportedRecipe> m_recipe;
    std::optional<VideoTextSource> m_source;
};

} // namespace bw
