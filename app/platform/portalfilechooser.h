#pragma once

#include "app/platform/filechooser.h"

namespace bw {

// The desktop's file dialogs (open and save) through the XDG desktop portal (org.freedesktop.portal.FileChooser), which
// every Linux desktop provides and which sandboxes hand through; the desktop draws the dialog, so it
// looks like the user's other programs and the program needs no widget toolkit. Where there is no
// portal (no session bus, no portal service, or one without a file chooser), the fallback's dialog
// opens instead, and the log says why.
class PortalFileChooser final : public FileChooser
{
public:
    // The fallback must outlive the chooser; none leaves a desktop without a portal with no dialog.
    explicit PortalFileChooser(FileChooser *fallback = nullptr);
    void setFallback(FileChooser *fallback);

    [[nodiscard]] QCoro::Task<FileChoice> chooseFile(QString title, QStringList mimeTypes) override;
    [[nodiscard]] QCoro::Task<FileChoice> chooseSaveLocation(QString title, QString suggestedName, QStringList mimeTypes) override;

private:
    FileChooser *m_fallback = nullptr;
};

} // namespace bw
