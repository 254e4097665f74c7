#include "app/platform/mailsystemshare.h"

#include "app/platform/clipboard.h"
#include "app/platform/filechooser.h"
#include "app/platform/urllauncher.h"
#include "app/utils/diagnostics.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringBuilder>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

// The save dialog offers files of the kind first; kinds it does not know are offered among all files.
QStringList mimeTypesForSuffix(const QString &suffix)
{
    const QString lower = suffix.toLower();
    if (lower == u"json") {
        return { u"application/json"_s };
    }
    if (lower == u"md") {
        return { u"text/markdown"_s };
    }
    if (lower == u"txt") {
        return { u"text/plain"_s };
    }
    if (lower == u"pdf") {
        return { u"application/pdf"_s };
    }
    if (lower == u"zip") {
        return { u"application/zip"_s };
    }
    return {};
}

// Copies the file whole, or leaves the target as it was: the copy becomes the target only once every
// byte is written.
QString copySharedFile(const QString &from, const QString &to)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly)) {
        return u"the file cannot be read: "_s + source.errorString();
    }
    QSaveFile target(to);
    if (!target.open(QIODevice::WriteOnly)) {
        return u"the file cannot be saved there: "_s + target.errorString();
    }
    // In pieces: a full backup archive with every photo can be larger than the memory it may take.
    constexpr qint64 pieceBytes = 1 << 20;
    while (!source.atEnd()) {
        const QByteArray piece = source.read(pieceBytes);
        if (piece.isEmpty() && source.error() != QFileDevice::NoError) {
            target.cancelWriting();
            return u"the file cannot be read: "_s + source.errorString();
        }
        if (target.write(piece) != piece.size()) {
            target.cancelWriting();
            return u"the file cannot be saved there: "_s + target.errorString();
        }
    }
    if (!target.commit()) {
        return u"the file cannot be saved there: "_s + target.errorString();
    }
    return {};
}

} // namespace

MailSystemShare::MailSystemShare(UrlLauncher &launcher, Clipboard &clipboard, FileChooser &chooser)
    : m_launcher(launcher), m_clipboard(clipboard), m_chooser(chooser)
{
}

QUrl MailSystemShare::mailMessageUrl(const QString &text, const QString &subject)
{
    // Mail addresses carry line breaks of the body as CR LF; every character outside the unreserved set
    // is percent-encoded, so an "&" or "#" in the text cannot end the body early.
    QString body = text;
    body.replace(u"\r\n"_s, u"\n"_s).replace(u'\n', u"\r\n"_s);
    const QByteArray encoded = "mailto:?subject=" + QUrl::toPercentEncoding(subject) + "&body=" + QUrl::toPercentEncoding(body);
    return QUrl::fromEncoded(encoded, QUrl::StrictMode);
}

QCoro::Task<ShareOutcome> MailSystemShare::shareText(QString text, QString subject, QRectF /*anchor*/)
{
    bool opened = false;
    try {
        opened = m_launcher.launch(mailMessageUrl(text, subject), UrlLauncher::Mode::PlatformDefault);
    } catch (const UrlLaunchError &error) {
        diag(u"Share", u"No mail program took the shared text: " % error.message());
    }
    if (opened) {
        co_return ShareOutcome::Handed;
    }
    m_clipboard.setText(text);
    co_return ShareOutcome::Copied;
}

QCoro::Task<FileShareResult> MailSystemShare::shareOrSaveFile(QString path, QRectF /*origin*/, QString subject)
{
    const QFileInfo file(path);
    if (!file.isFile()) {
        co_return FileShareResult { .outcome = FileShareOutcome::Failed, .error = u"the file to hand over does not exist"_s };
    }
    QCoro::Task<FileChoice> asking = m_chooser.chooseSaveLocation(subject, file.fileName(), mimeTypesForSuffix(file.suffix()));
    const FileChoice choice = co_await std::move(asking);
    if (!choice.path) {
        if (choice.error.isEmpty()) {
            co_return FileShareResult {};
        }
        co_return FileShareResult { .outcome = FileShareOutcome::Failed, .error = choice.error };
    }
    // Saved onto itself, the file is where the user wants it already.
    if (QFileInfo(*choice.path).absoluteFilePath() != file.absoluteFilePath()) {
        if (const QString failure = copySharedFile(file.absoluteFilePath(), *choice.path); !failure.isEmpty()) {
            diag(u"Share", u"Saving a copy failed: " % failure);
            co_return FileShareResult { .outcome = FileShareOutcome::Failed, .error = failure };
        }
    }
    co_return FileShareResult { .outcome = FileShareOutcome::Saved, .error = {} };
}

} // namespace bw
