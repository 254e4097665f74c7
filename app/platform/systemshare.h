#pragma once

#include <QRectF>
#include <QString>

#include <QCoro/QCoroTask>

namespace bw {

// How a hand-over to the system's share facility ended.
enum class ShareOutcome {
    // Another program took the content.
    Handed,
    // Nothing could take it, so the text went onto the clipboard instead; callers say so ("Link copied!").
    Copied,
    // The user closed the share facility without choosing anything.
    Cancelled,
};

// How a hand-over of a file ended.
enum class FileShareOutcome {
    // The share facility took the file.
    Shared,
    // The user stored a copy at a place of their choice.
    Saved,
    // The user closed the facility without choosing anything.
    Cancelled,
    // The facility could not take the file; the result's error says why.
    Failed,
};

struct FileShareResult
{
    FileShareOutcome outcome = FileShareOutcome::Cancelled;
    // Why it failed; empty unless the outcome is Failed.
    QString error;
};

// The system's share sheet: hands content to another program the user picks.
class SystemShare
{
public:
    virtual ~SystemShare() = default;

    // Shares a text with a subject line (the mail subject where the receiver has one). The anchor is where
    // a share popup points from, in window coordinates; facilities without one ignore it. Never throws.
    [[nodiscard]] virtual QCoro::Task<ShareOutcome> shareText(QString text, QString subject, QRectF anchor) = 0;
    // Hands over one file the program has written; the file is neither changed nor deleted. The origin
    // is the anchor as for shareText, the subject names the file to the receiver. Never throws: a
    // facility that cannot take the file answers Failed with the reason.
    [[nodiscard]] virtual QCoro::Task<FileShareResult> shareOrSaveFile(QString path, QRectF origin, QString subject) = 0;
};

} // namespace bw
