/*
 * Holds the fixed table of bundled components and assembles the licence text of one of them on
 * request. The table stores only resource paths, so listing the components reads no file;
 * licenceText looks an id up in the same table and reads that component's files each time it is
 * called.
 */
#include "app/ui/screens/settings/about/licences.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace bw::licences {

namespace {

// The full texts of the licences the components' notices name rather than quote.
constexpr QStringView apache2 = u":/assets/licenses/apache-2.0.txt";
constexpr QStringView lgpl21 = u":/assets/licenses/lgpl-2.1.txt";
constexpr QStringView lgpl3 = u":/assets/licenses/lgpl-3.0.txt";
constexpr QStringView gpl3 = u":/assets/licenses/gpl-3.0.txt";

} // namespace

const QList<Component> &components()
{
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid. The views point at string literals and own nothing; text made at run time must not be
    // put here. Ids are the lookup keys and have to be unique, since the first match wins. The
    // order of files is the order of the texts on the page: Qt lists the LGPL 3 and then the GPL
    // 3, because the former is written as additions to the latter.
    static const QList<Component> table {
        { u"qt", u"Qt", u"LGPL-3.0", { u":/assets/licenses/qt.txt", lgpl3, gpl3 } },
        { u"qcoro", u"QCoro", u"MIT", { u":/assets/licenses/qcoro.txt" } },
        { u"sqlite", u"SQLite", u"Public domain", { u":/assets/licenses/sqlite.txt" } },
        { u"zlib", u"zlib", u"Zlib", { u":/assets/licenses/zlib.txt" } },
        { u"libzip", u"libzip", u"BSD-3-Clause", { u":/assets/licenses/libzip.txt" } },
        { u"gumbo", u"Gumbo", u"Apache-2.0", { u":/assets/licenses/gumbo.txt", apache2 } },
        { u"icu", u"ICU", u"Unicode", { u":/assets/licenses/icu.txt" } },
        { u"nlohmann-json", u"JSON for Modern C++ (nlohmann-json)", u"MIT", { u":/assets/licenses/nlohmann-json.txt" } },
        { u"libqrencode", u"libqrencode", u"LGPL-2.1", { u":/assets/licenses/libqrencode.txt", lgpl21 } },
        { u"zxing-cpp", u"zxing-cpp", u"Apache-2.0", { u":/assets/licenses/zxing-cpp.txt", apache2 } },
        { u"qtkeychain", u"QtKeychain", u"BSD-3-Clause", { u":/assets/licenses/qtkeychain.txt" } },
        { u"pocketsphinx", u"PocketSphinx and SphinxBase", u"BSD-2-Clause and BSD-3-Clause", { u":/assets/licenses/pocketsphinx.txt" } },
        { u"noto-sans", u"Noto Sans", u"OFL-1.1", { u":/assets/fonts/noto_sans/OFL.txt" } },
        { u"fraunces", u"Fraunces", u"OFL-1.1", { u":/assets/fonts/fraunces/OFL.txt" } },
        { u"cormorant-garamond", u"Cormorant Garamond", u"OFL-1.1", { u":/assets/fonts/cormorant_garamond/OFL.txt" } },
        { u"uncial-antiqua", u"Uncial Antiqua", u"OFL-1.1", { u":/assets/fonts/uncial_antiqua/OFL.txt" } },
        { u"material-icons", u"Material Icons", u"Apache-2.0", { u":/assets/licenses/material-icons.txt", apache2 } },
        { u"noto-color-emoji", u"Noto Color Emoji", u"OFL-1.1 and Apache-2.0", { u":/assets/licenses/noto-color-emoji.txt", apache2 } },
        { u"usda", u"USDA FoodData Central", u"CC0-1.0", { u":/assets/licenses/usda.txt", u":/assets/licenses/cc0-1.0.txt" } },
    };
    return table;
}

// For "gumbo" this reads gumbo.txt and then the shared Apache text. If none of a component's files
// opens, the result is empty, just as for an unknown id.
QString licenceText(QStringView id)
{
    for (const Component &component : components()) {
        if (component.id != id) {
            continue;
        }
        QStringList texts;
        for (const QStringView path : component.files) {
            QFile file(path.toString());
            if (file.open(QIODevice::ReadOnly)) {
                texts.append(QString::fromUtf8(file.readAll()).trimmed());
            }
        }
        // The texts are trimmed first, so exactly two empty lines separate them whatever line
        // breaks the files end with.
        return texts.join(u"\n\n\n"_s);
    }
    return {};
}

} // namespace bw::licences
