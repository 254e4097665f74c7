#pragma once

#include "app/theme/appcolortheme.h"
#include "app/theme/placeholdermode.h"
#include "app/theme/themepalette.h"

#include <QImage>
#include <QList>
#include <QMutex>
#include <QSize>
#include <QString>

#include <functional>

namespace bw {

enum class PlaceholderSubject { Recipe, Cookbook };

// The settings a placeholder is drawn with.
struct PlaceholderStyle
{
    PlaceholderImageMode mode = PlaceholderImageMode::Custom;
    AppColorTheme theme = AppColorTheme::Brindlewick;
    Brightness brightness = Brightness::Light;

    friend bool operator==(const PlaceholderStyle &, const PlaceholderStyle &) = default;
};

// Gives the picture of an "assets/..." path, or a null image when it cannot be loaded.
using PictureLoader = std::function<QImage(const QString &assetPath)>;

// The picture the program ships under the asset path; a null image when it ships none.
[[nodiscard]] QImage loadShippedPicture(const QString &assetPath);

// The asset path of the picture shipped for recipes or for cookbooks.
[[nodiscard]] QString placeholderPicture(PlaceholderSubject subject);

// A picture of `size` pixels in place of a missing one. A picture covers the size, cropped to it around
// its centre. The shipped picture falls back to the theme's banner and the banner to the gradient, which
// runs from the top-left to the bottom-right corner from the primary to the secondary colour of the
// theme's own palette for the brightness, with a white restaurant or open-book symbol in the middle.
[[nodiscard]] QImage placeholderImage(PlaceholderSubject subject, const PlaceholderStyle &style, QSize size, const PictureLoader &load = loadShippedPicture);

// The last few placeholders drawn, handed out again for the same subject, style and size (a QImage
// copy shares its pixels): every card without a photo asks for one at the same size, and drawing it
// decodes and scales the shipped picture. Safe to use from several threads.
class KeptPlaceholders
{
public:
    // The most kept: a few sizes of both subjects.
    static constexpr qsizetype keptImages = 8;

    explicit KeptPlaceholders(PictureLoader load = loadShippedPicture);

    [[nodiscard]] QImage image(PlaceholderSubject subject, const PlaceholderStyle &style, QSize size);

private:
    struct Drawn
    {
        PlaceholderSubject subject;
        PlaceholderStyle style;
        QSize size;
        QImage image;
    };

    PictureLoader m_load;
    QMutex m_lock;
    // The most recently asked for first.
    QList<Drawn> m_drawn;
};

} // namespace bw
