#pragma once

#include <QByteArray>
#include <QSizeF>

namespace bw::pdf {

// Mends two things Qt's PDF writer gets wrong, keeping the file sound (its cross-reference table moved to
// match):
// - it embeds only the glyphs a document uses but names the fonts without the six-letter "ABCDEF+" tag
//   that marks a subset, so readers take them for whole faces: every embedded font's three dictionaries
//   get one tag, each font another;
// - it writes each page's media box in whole points (595 × 842 for A4): the boxes get the page's own size
//   in points, to the hundredth.
// A file not laid out the way Qt writes it comes back as it was: untagged is still sound, mended wrongly
// is not.
[[nodiscard]] QByteArray finishPdf(const QByteArray &pdf, QSizeF pagePoints);

} // namespace bw::pdf
