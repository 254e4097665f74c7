/*
 * Exchanges plain text with the clipboard of the running QGuiApplication.
 */
#include "app/platform/desktopclipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace bw {

std::optional<QString> DesktopClipboard::text() const
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    // Without this check, content that is not text would come back as an empty string.
    if (!data || !data->hasText()) {
        return std::nullopt;
    }
    return data->text();
}

void DesktopClipboard::setText(const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
}

} // namespace bw
