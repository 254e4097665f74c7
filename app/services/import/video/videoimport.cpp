/*
 * Holds the values that a video import hands back: a video's texts, the recipe read from them if
 * there is one, and the exceptions and cancel token that end an import early. A VideoImportResult
 * wraps a VideoText, and a caller left without a recipe can ask hasTextForAi() whether there is
 * enough to work with and then take textForAi() as one labelled block. Nothing here fetches or
 * parses.
 */
#include "videoimport.h"

#include "app/services/import/engine/text/parservocabulary.h"
#include "app/services/import/engine/web/webtext.h"

using namespace Qt::StringLiterals;

namespace bw {

namespace {

constexpr qsizetype MaxCaptionsForAi = 20'000;
constexpr qsizetype MinTextForAi = 40;

} // namespace

QString memberName(VideoImportFailure failure)
{
    switch (failure) {
    case VideoImportFailure::notAVideo:
        return u"notAVideo"_s;
    case VideoImportFailure::unavailable:
        return u"unavailable"_s;
    case VideoImportFailure::rateLimited:
        return u"rateLimited"_s;
    case VideoImportFailure::offline:
        return u"offline"_s;
    case VideoImportFailure::timedOut:
        return u"timedOut"_s;
    case VideoImportFailure::blocked:
        return u"blocked"_s;
    case VideoImportFailure::unreadable:
        return u"unreadable"_s;
    }
    return {};
}

// m_what is built by toString(), which reads the other two members, so it must stay declared after
// them in the class. Keeping the bytes in the exception lets what() return a pointer that lives as
// long as the exception does.
VideoImportException::VideoImportException(VideoImportFailure failure, VideoPlatform platform)
    : m_failure(failure), m_platform(platform), m_what(toString().toUtf8())
{
}

QString VideoImportException::toString() const
{
    return u"VideoImportException("_s + memberName(m_failure) + u", "_s + memberName(m_platform) + u')';
}

const char *VideoImportException::what() const noexcept
{
    return m_what.constData();
}

QString VideoImportCancelled::toString() const
{
    return u"VideoImportCancelled"_s;
}

const char *VideoImportCancelled::what() const noexcept
{
    return "VideoImportCancelled";
}

ImportCancellation::ImportCancellation(QObject *parent) : QObject(parent)
{
}

void ImportCancellation::cancel()
{
    if (m_cancelled) {
        return;
    }
    // Set before the signal goes out, so a slot that asks isCancelled() sees true and one that
    // calls cancel() again returns at once.
    m_cancelled = true;
    Q_EMIT cancelled();
}

VideoText::VideoText(VideoLink link,
    std::optional<QString> title,
    std::optional<QString> author,
    std::optional<QString> thumbnailUrl,
    QString description,
    std::optional<QString> captions)
    : m_link(std::move(link))
    , m_title(std::move(title))
    , m_author(std::move(author))
    , m_thumbnailUrl(std::move(thumbnailUrl))
    , m_description(std::move(description))
    , m_captions(std::move(captions))
{
}

VideoText VideoText::withCaptions(std::optional<QString> captions) const
{
    VideoText copy = *this;
    copy.m_captions = std::move(captions);
    return copy;
}

VideoImportResult::VideoImportResult(VideoText text) : m_text(std::move(text))
{
}

VideoImportResult::VideoImportResult(VideoText text, ImportedRecipe recipe, VideoTextSource source)
    : m_text(std::move(text)), m_recipe(std::move(recipe)), m_source(source)
{
}

QString VideoImportResult::textForAi() const
{
    using webimport::ecmaTrimmed;
    using webimport::isBlank;
    QStringList lines;
    if (m_text.title() && !isBlank(*m_text.title())) {
        lines.append(u"Title: "_s + ecmaTrimmed(*m_text.title()));
    }
    if (m_text.author() && !isBlank(*m_text.author())) {
        lines.append(u"By: "_s + ecmaTrimmed(*m_text.author()));
    }
    // The link line is added unconditionally, so the block is never empty, even for a video
    // without any texts.
    lines.append(u"Link: "_s + m_text.link().url());
    const QString description = ecmaTrimmed(m_text.description());
    if (!description.isEmpty()) {
        lines.append(QString());
        lines.append(m_text.link().platform() == VideoPlatform::youtube ? u"Description:"_s : u"Caption:"_s);
        lines.append(description);
    }
    const QString captions = ecmaTrimmed(m_text.captions().value_or(QString()));
    if (!captions.isEmpty()) {
        lines.append(QString());
        lines.append(u"Captions (what is said in the video):"_s);
        // A cut through a surrogate pair would leave half a character for the assistant to choke on.
        lines.append(recipetext::leftKeepingPairs(captions, MaxCaptionsForAi));
    }
    return ecmaTrimmed(lines.join(u'\n'));
}

// Counts the trimmed description and captions only, because the title, author and link say nothing
// about how to cook. A description of 25 characters and captions of 15 make 40, which is just
// enough; missing captions count as 0.
bool VideoImportResult::hasTextForAi() const
{
    using webimport::ecmaTrimmed;
    const qsizetype description = ecmaTrimmed(m_text.description()).size();
    const qsizetype captions = m_text.captions() ? ecmaTrimmed(*m_text.captions()).size() : 0;
    return description + captions >= MinTextForAi;
}

} // namespace bw

#include "moc_videoimport.cpp"
