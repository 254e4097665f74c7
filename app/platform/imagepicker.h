#pragma once

#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

namespace bw {

// What the user picked from their photos: the file of the pick, already scaled down as asked.
struct ImagePick
{
    // The picked photo's file; none when the user cancelled.
    std::optional<QString> path;
    // Why the pick failed; empty when it did not.
    QString error;
};

// The system's photo picker.
class ImagePicker
{
public:
    virtual ~ImagePicker() = default;

    // Lets the user choose one photo; a larger one is scaled to fit maxWidth × maxHeight and stored
    // as JPEG at the quality (1..100) in a scratch file.
    [[nodiscard]] virtual QCoro::Task<ImagePick> pickImage(int maxWidth, int maxHeight, int quality) = 0;
};

} // namespace bw
