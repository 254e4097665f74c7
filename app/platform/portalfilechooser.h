#pragma once

#include "app/platform/filechooser.h"

namespace bw {

// The desktop's file dialogs (open and save) through the XDG desktop portal (org.freedesktop.portal.FileChooser), which
// every Linux desktop provides and which sandboxes hand through; the desktop draws the dialog, so it
// looks like the user's other programs and the program needs no widget toolkit.
class PortalFileChooser final : public FileChooser
{
public:
    [[nodiscard]] QCoro::Task<FileChoice> chooseFile(QString title, QStringList mimeTypes) override;
    [[nodiscard]] QCoro::Task<FileChoice> chooseSaveLocation(QString title, QString suggestedName, QStringList mimeTypes) override;
};

} // namespace bw
