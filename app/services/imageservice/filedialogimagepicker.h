#pragma once

#include "app/platform/imagepicker.h"

#include <QString>

namespace bw {
class FileChooser;
}

namespace bw::images {

// The desktop's photo picker: the user chooses a picture file in the system's file dialog, and the
// picture is re-encoded on the thread pool, through the image service's own codec road, as a JPEG
// that fits the size asked, into a scratch file of its own under the temporary folder's
// "picked_photos". The chosen file itself is only read.
class FileDialogImagePicker final : public ImagePicker
{
public:
    // The chooser must outlive the picker.
    FileDialogImagePicker(FileChooser &chooser, QString temporaryFolder);

    // Answers no path when the user cancelled, and no path with the reason when the file cannot be
    // read or is no picture, or the scratch file cannot be written.
    [[nodiscard]] QCoro::Task<ImagePick> pickImage(int maxWidth, int maxHeight, int quality) override;

private:
    FileChooser &m_chooser;
    QString m_scratchFolder;
};

} // namespace bw::images
