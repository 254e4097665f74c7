#pragma once

#include <QImage>

namespace bw::community {

// The frosted backdrop's blur: three box passes each way, whose sum comes close to a Gaussian blur
// of the sigma, over a premultiplied copy of the picture. Edges repeat their last pixel, so the
// border does not darken. A null picture or a sigma of 0 or less gives the picture as it is.
[[nodiscard]] QImage frostedBlur(QImage picture, double sigma);

} // namespace bw::community
