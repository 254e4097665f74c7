#include "app/root/fonts.h"

#include "app/utils/diagnostics.h"

#include <QDirIterator>
#include <QFontDatabase>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

// The faces of the printed and shared documents. Added before the first window, Noto Sans wins the
// font configuration's match for the desktop's generic sans and every screen's text changes face; the
// documents' faces holder adds them when the first document is made.
constexpr QStringView documentFaces = u"/noto_sans/";

} // namespace

void registerBundledFonts()
{
    QDirIterator fonts(u":/assets/fonts"_s, { u"*.woff"_s, u"*.ttf"_s, u"*.otf"_s }, QDir::Files, QDirIterator::Subdirectories);
    while (fonts.hasNext()) {
        const QString path = fonts.next();
        if (path.contains(documentFaces)) {
            continue;
        }
        if (QFontDatabase::addApplicationFont(path) < 0) {
            diag(u"Init", u"The font "_s + path.mid(2) + u" could not be loaded"_s);
        }
    }
}

} // namespace bw
