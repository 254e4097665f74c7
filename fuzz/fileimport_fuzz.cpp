// A picked file: the bytes through FileImportDispatcher as the import sheet reads a file, once under a
// name that tells nothing (the roads by magic bytes and content) and once under a name with one of the
// extensions whose roads differ, chosen by the last byte. A refusal is a named FileImportException;
// any other exception escaping the import is a fault.

#include "app/services/import/files/fileimportdispatcher.h"
#include "app/services/import/files/readers/fileimporterror.h"
#include "fuzz/fuzztarget.h"

#include <QByteArray>

#include <array>

using namespace Qt::StringLiterals;

namespace {

void importOnce(const bw::fileimport::FileImportDispatcher &dispatcher, const uint8_t *data, size_t size, const QString &name)
{
    try {
        [[maybe_unused]] const bw::fileimport::FileImportResult result
            = dispatcher.importBytes(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)), name);
    } catch (const bw::fileimport::FileImportException &) {
        // a named refusal
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bw::fileimport::FileImportDispatcher dispatcher;
    static const std::array<QString, 22> names = { u"recipes.paprikarecipes"_s,
        u"recipe.paprikarecipe"_s,
        u"recipes.melarecipes"_s,
        u"recipe.melarecipe"_s,
        u"cookbook.mcb"_s,
        u"recipes.mz2"_s,
        u"recipes.fdxz"_s,
        u"recipes.zip"_s,
        u"recipes.mxp"_s,
        u"recipes.mx2"_s,
        u"recipes.csv"_s,
        u"recipe.cook"_s,
        u"recipes.fdx"_s,
        u"cookbook.xml"_s,
        u"recipe.crumb"_s,
        u"recipe.json"_s,
        u"recipe.md"_s,
        u"recipes.mmf"_s,
        u"recipe.html"_s,
        u"recipe.txt"_s,
        u"recipe.gz"_s,
        u"recipe.dat"_s };
    importOnce(dispatcher, data, size, u"picked"_s);
    const auto [choice, rest, restSize] = bw::fuzz::takeChoice(data, size);
    importOnce(dispatcher, rest, restSize, names[choice % names.size()]);
    return 0;
}
