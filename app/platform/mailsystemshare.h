#pragma once

#include "app/platform/systemshare.h"

#include <QUrl>

namespace bw {

class Clipboard;
class FileChooser;
class UrlLauncher;

// The desktop has no share sheet: a text goes to the mail program as a new message, and when none opens
// it is copied, so the user can paste it wherever it was meant to go; a file is offered in the save
// dialog, and the copy the user places there is the hand-over (answered as Saved).
class MailSystemShare final : public SystemShare
{
public:
    MailSystemShare(UrlLauncher &launcher, Clipboard &clipboard, FileChooser &chooser);

    QCoro::Task<ShareOutcome> shareText(QString text, QString subject, QRectF anchor) override;
    QCoro::Task<FileShareResult> shareOrSaveFile(QString path, QRectF origin, QString subject) override;

    // The "mailto:" address of a new message with the subject and the text as its body.
    [[nodiscard]] static QUrl mailMessageUrl(const QString &text, const QString &subject);

private:
    UrlLauncher &m_launcher;
    Clipboard &m_clipboard;
    FileChooser &m_chooser;
};

} // namespace bw
