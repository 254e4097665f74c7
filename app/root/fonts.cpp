#include "app/root/fonts.h"

#include "app/utils/diagnostics.h"

#include <QDirIterator>
#include <QFontDatabase>

using namespace Qt::StringLiterals;

namespace bw {

void registerBundledFonts()
{
    QDirIterator fonts(u":/assets/fonts"_s, { u"*.woff"_s, u"*.ttf"_s, u"*.otf"_s }, QDir::Files, QDirIterator::Subdirectories);
    while (fonts.hasNext()) {
        const QString path = fonts.next();
        if (QFontDatabase::addApplicationFont(path) < 0) {
            diag(u"Init", u"The font "_s + path.mid(2) + u" could not be loaded"_s);
        }
    }
}

} // namespace bw
