// Recipes per second through the whole road of a picked file: FileImportDispatcher::importFile reads the
// file on the thread pool and writes the photos into a folder, as the import sheet asks. Each export
// holds 5,000 recipes, made once per run in a temporary folder; the goal is at least 1,000 recipes a
// second for every one of them (the import runs on one worker, so one core).
//
//   --files=<folder>   imports every file of that folder instead (any export files, or the hostile
//                      ones of bench/make_hostile_files.py), each once in a process of its own, and
//                      prints a line per file: what it gave, the wall time and the peak resident memory
//                      of that whole process, as a user's import would cost them
//   --out=<folder>     writes what each of those files gave as <file name>.json there too
//   --timeout=<s>      ends a file's process after that many seconds (default 300)
//   --memory-limit=<MB> the address space a file's process may take (default 8192), so that a
//                      runaway reader fails on its own instead of taking the machine's memory

#include "app/models/importedrecipejson.h"
#include "app/services/import/files/fileimportdispatcher.h"
#include "app/services/import/files/readers/fileimporterror.h"
#include "app/utils/json.h"
#include "bench/benchoptions.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <QCoro/QCoroTask>

#include <zip.h>
#include <zlib.h>

#include <cstdio>
#include <functional>

#include <sys/resource.h>

namespace {

using namespace Qt::StringLiterals;
using namespace bw::fileimport;

// Every generator below writes this many recipes, and main hands the same number to importExport
// as the expected count, so a reader that loses or splits even one record ends its benchmark with
// an error instead of a flattering rate.
constexpr int RecipeCount = 5000;

// One entry of an archive. The generators fill it by position, so the order of the fields matters;
// an entry that leaves out the third value is deflated.
struct ArchiveFile
{
    QString name;
    QByteArray bytes;
    bool stored = false; // already packed (gzip members, pictures): kept as they are
};

// A ZIP written by libzip, as the programs' own exports are.
QByteArray zipOf(const QList<ArchiveFile> &files)
{
    // libzip writes to a path, so the archive goes through a temporary folder. That folder is
    // deleted when the function returns, which is why the bytes are read back into memory first.
    QTemporaryDir folder;
    const QString path = folder.filePath(u"export.zip"_s);
    int error = 0;
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) {
        qFatal("libzip cannot create %s", qPrintable(path));
    }
    for (const ArchiveFile &file : files) {
        // The last argument, 0, leaves the buffer with the caller: libzip neither copies nor frees
        // it. The data is read only in zip_close, so the list of files has to stay alive and
        // unchanged until then.
        zip_source_t *source = zip_source_buffer(archive, file.bytes.constData(), zip_uint64_t(file.bytes.size()), 0);
        const zip_int64_t index = zip_file_add(archive, file.name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
        // Deflating gzip members or noise again would cost time and save nothing, so stored
        // entries are copied as they are. The level 6 matters to the deflated ones only.
        zip_set_file_compression(archive, zip_uint64_t(index), file.stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 6);
    }
    // Compression and writing happen here, not in the loop above. When closing fails the archive
    // handle stays valid, so the error text can still be taken from it.
    if (zip_close(archive) != 0) {
        qFatal("libzip cannot write %s: %s", qPrintable(path), zip_strerror(archive));
    }
    QFile written(path);
    return written.open(QIODevice::ReadOnly) ? written.readAll() : QByteArray();
}

QByteArray gzipOf(const QByteArray &content)
{
    z_stream stream {};
    // 15 is the largest window; adding 16 makes zlib write a gzip header and trailer instead of
    // its own, so that the result is a complete gzip file.
    deflateInit2(&stream, 6, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    // deflateBound is asked after deflateInit2 because the bound depends on the chosen settings.
    // With room for the worst case, a single deflate call with Z_FINISH can take the whole input.
    QByteArray packed(qsizetype(deflateBound(&stream, uLong(content.size()))) + 32, Qt::Uninitialized);
    // zlib declares its input pointer without const by default, but deflate only reads through it,
    // so the caller's array is not changed.
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(content.constData()));
    stream.avail_in = uInt(content.size());
    stream.next_out = reinterpret_cast<Bytef *>(packed.data());
    stream.avail_out = uInt(packed.size());
    deflate(&stream, Z_FINISH);
    // Cuts the array to what deflate produced. Without it, uninitialized bytes would follow the
    // gzip trailer.
    packed.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return packed;
}

// A photo as a camera writes one, in size (about 24 KB); the bytes after the JPEG mark do not matter
// to the import, which only moves them into a file.
QByteArray photo(int seed)
{
    QByteArray bytes("\xFF\xD8\xFF\xE0", 4);
    bytes.reserve(24 * 1024);
    // The seed is multiplied so that neighbouring photos start far apart, and the 1 keeps seed 0
    // from starting at zero. Unsigned arithmetic wraps at 32 bits by definition, so a seed gives
    // the same bytes on each run.
    quint32 state = quint32(seed) * 2654435761U + 1;
    while (bytes.size() < 24 * 1024) {
        state = state * 1103515245U + 12345U;
        // The top byte is taken because the low bits of such a generator repeat after a short
        // period. The noise hardly compresses, much like real picture data.
        bytes.append(char(state >> 24));
    }
    return bytes + QByteArray("\xFF\xD9", 2);
}

// The number keeps titles unique, which the archive needs where they serve as entry names, since
// libzip refuses a second entry of the same name. Example: title(7) picks dish 7 % 6 = 1 and gives
// "Chicken Stew 7".
QString title(int i)
{
    // These names go unescaped into XML attributes, HTML, CSV fields and archive paths. A new one
    // must therefore do without ampersands, angle brackets, quotes, commas and slashes.
    static const QStringList dishes { u"Lemon Tart"_s, u"Chicken Stew"_s, u"Pea Soup"_s, u"Flatbread"_s, u"Beef Ragu"_s, u"Apple Crumble"_s };
    return dishes[i % dishes.size()] + u' ' + QString::number(i);
}

QByteArray jsonText(const bw::Json &value)
{
    return bw::toJsonText(value, -1).toUtf8();
}

// Two layers of packing: each recipe is JSON in a gzip member of its own, and those members lie in
// a ZIP. The reader has to start a new decompression for every recipe.
QByteArray paprikaExport()
{
    QList<ArchiveFile> files;
    for (int i = 0; i < RecipeCount; ++i) {
        const bw::Json recipe { { "uid", "uid-" + std::to_string(i) },
            { "name", title(i).toStdString() },
            { "servings", "4" },
            { "prep_time", "15 min" },
            { "cook_time", "1 hr" },
            { "categories", bw::Json::array({ "Main Dishes", "Family" }) },
            { "ingredients", "1 kg chicken thighs\n2 carrots, sliced\n1 onion, chopped\n500 ml chicken stock\nsalt and pepper" },
            { "directions", "Brown the chicken.\nAdd the vegetables and stock.\nSimmer for an hour." },
            { "notes", "Better the next day." },
            { "source_url", "https://example.org/recipe/" + std::to_string(i) } };
        files.append({ title(i) + u".paprikarecipe"_s, gzipOf(jsonText(recipe)), true });
        // 5,000 recipes give 1,000 photos of 24,578 bytes, about 24.6 MB that the import has to
        // write out. A photo's file name is its recipe's title, the same as that of the recipe's
        // entry.
        if (i % 5 == 0) {
            files.append({ u"photos/"_s + title(i) + u".jpg"_s, photo(i), true });
        }
    }
    return zipOf(files);
}

// Here the JSON entries are left to the ZIP's own compression, so in contrast to paprikaExport
// there is one layer to unpack. The entries are named by number, the title being in the JSON
// alone.
QByteArray melaExport()
{
    QList<ArchiveFile> files;
    for (int i = 0; i < RecipeCount; ++i) {
        const bw::Json recipe { { "id", "mela-" + std::to_string(i) },
            { "title", title(i).toStdString() },
            { "yield", "4" },
            { "prepTime", "10 min" },
            { "cookTime", "20 min" },
            { "categories", bw::Json::array({ "Soups" }) },
            { "ingredients", "500 g frozen peas\n1 onion\n750 ml vegetable stock\nmint leaves" },
            { "instructions", "Soften the onion.\nAdd the peas and stock and simmer.\nBlend." } };
        files.append({ u"recipe-%1.melarecipe"_s.arg(i), jsonText(recipe) });
    }
    return zipOf(files);
}

// One document of RecipeCount records between its head and its tail.
QByteArray documentOf(QByteArray head, const std::function<QByteArray(int)> &record, const QByteArray &tail)
{
    // The head was taken by value and serves as the growing document, so the caller's array stays
    // as it was. The records are asked for in rising order, which puts recipe 0 first.
    for (int i = 0; i < RecipeCount; ++i) {
        head += record(i);
    }
    return head + tail;
}

// The archive holds a single XML document with all the recipes, so the work lies in parsing one
// long file rather than in opening many entries.
QByteArray mz2Export()
{
    const QByteArray document = documentOf(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<mx2 source=\"MasterCook\">\n",
        [](int i) -> QByteArray {
            return "<RcpE name=\"" + title(i).toUtf8()
                + "\" author=\"Anna\"><Serv qty=\"4\"/><PrpT elapsed=\"0:15\"/>"
                  "<CatS><CatT>Main Dish</CatT></CatS>"
                  "<IngR name=\"olive oil\" unit=\"tablespoons\" qty=\"2\" code=\"I\"></IngR>"
                  "<IngR name=\"garlic\" unit=\"cloves\" qty=\"2\" code=\"I\"><IPrp>thinly sliced</IPrp></IngR>"
                  "<IngR name=\"chopped tomatoes\" unit=\"g\" qty=\"400\" code=\"I\"></IngR>"
                  "<DirS><DirT>Warm the oil and cook the garlic.</DirT><DirT>Add the tomatoes and simmer.</DirT></DirS></RcpE>\n";
        },
        "</mx2>\n");
    return zipOf({ { u"Export/Export.mx2"_s, document } });
}

// The two times are written differently on purpose of coverage: PT15M is an ISO 8601 duration and
// "30 min" is plain text, so the reader meets both forms in each record. Ingredients and steps
// come as list items.
QByteArray mcbExport()
{
    const QByteArray document = documentOf(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cookbook version=\"46\">\n",
        [](int i) -> QByteArray {
            return "<recipe><title>" + title(i).toUtf8()
                + "</title><preptime>PT15M</preptime><cooktime>30 min</cooktime>"
                  "<quantity>4</quantity><rating>4</rating><category>Soups, Vegetarian</category>"
                  "<ingredient><li>1 kg ripe tomatoes</li><li>1 onion, chopped</li><li>500 ml stock</li></ingredient>"
                  "<recipetext><li>Soften the onion.</li><li>Add the tomatoes and stock and simmer.</li><li>Blend.</li></recipetext>"
                  "<url>https://example.org/soup</url></recipe>\n";
        },
        "</cookbook>\n");
    return zipOf({ { u"cookbook.xml"_s, document } });
}

// The head defines chapter 10, "Suppers", and each recipe points to it by CookbookChapterID.
// Change the number in both places, or the recipes refer to a chapter that the file does not have.
// The courgettes have no unit, so a bare count is read too.
QByteArray fdxzExport()
{
    const QByteArray document = documentOf(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<fdx Source=\"Living Cookbook\" FileVersion=\"1.0\">\n"
        "<Cookbooks><Cookbook Name=\"Family\" ID=\"1\"><CookbookChapters><CookbookChapter ID=\"10\" Name=\"Suppers\"/>"
        "</CookbookChapters></Cookbook></Cookbooks>\n<Recipes>\n",
        [](int i) -> QByteArray {
            return "<Recipe Name=\"" + title(i).toUtf8()
                + "\" Servings=\"4\" PreparationTime=\"0:15\" ReadyInTime=\"1:00\" CookbookChapterID=\"10\">"
                  "<RecipeIngredients><RecipeIngredient Quantity=\"400\" Unit=\"g\" Ingredient=\"penne\"/>"
                  "<RecipeIngredient Quantity=\"2\" Ingredient=\"courgettes\"/><RecipeIngredient Quantity=\"150\" Unit=\"g\" Ingredient=\"peas\"/>"
                  "</RecipeIngredients><RecipeProcedures><RecipeProcedure><ProcedureText>Boil the pasta.</ProcedureText></RecipeProcedure>"
                  "<RecipeProcedure><ProcedureText>Fry the vegetables and toss.</ProcedureText></RecipeProcedure></RecipeProcedures></Recipe>\n";
        },
        "</Recipes>\n</fdx>\n");
    return zipOf({ { u"data.xml"_s, document } });
}

// The fields are marked by itemprop attributes in an HTML page. The steps carry their numbers in
// the text, as in "1. Heat the oven."
QByteArray recipeKeeperExport()
{
    const QByteArray page = documentOf(
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Recipe Keeper</title></head><body>\n",
        [](int i) -> QByteArray {
            return "<div class=\"recipe-details\"><h2 itemprop=\"name\">" + title(i).toUtf8()
                + "</h2>"
                  "<meta itemprop=\"recipeCourse\" content=\"Dessert\"><meta itemprop=\"recipeRating\" content=\"4\">"
                  "<div>Serves: <span itemprop=\"recipeYield\">8</span></div>"
                  "<div itemprop=\"recipeIngredients\"><p>225 g butter</p><p>225 g caster sugar</p><p>4 eggs</p><p>275 g flour</p></div>"
                  "<div itemprop=\"recipeDirections\"><p>1. Heat the oven.</p><p>2. Beat the butter and sugar.</p><p>3. Bake.</p></div></div>\n";
        },
        "</body></html>\n");
    return zipOf({ { u"recipes.html"_s, page } });
}

// The layout is the format: amount, measure and ingredient stand in columns under the dashed rule,
// so the runs of spaces in these literals must be kept. The salt line leaves the first two columns
// blank. Both genericExport and mxpExport use this record.
QByteArray mxpRecipe(int i)
{
    return "                     *  Exported from  MasterCook  *\n\n                            " + title(i).toUtf8()
        + "\n\n"
          "Recipe By     : Anna Horvath\nServing Size  : 4     Preparation Time :0:30\nCategories    : Main Dish                        Poultry\n\n"
          "  Amount  Measure       Ingredient -- Preparation Method\n--------  ------------  --------------------------------\n"
          "   1      pound         chicken -- cut up\n   1      large         onion -- finely chopped\n                        salt -- (optional)\n\n"
          "Melt the butter and soften the onion.\n\nStir in the paprika and simmer for 45 minutes.\n\n"
          "                   - - - - - - - - - - - - - - - - - - -\n\nNOTES : Freezes well.\n\n";
}

// Even numbers become Cooklang files and odd ones MasterCook text, 2,500 of each, in different
// folders. As they alternate, neighbouring entries are of different formats.
QByteArray genericExport()
{
    QList<ArchiveFile> files;
    for (int i = 0; i < RecipeCount; ++i) {
        if (i % 2 == 0) {
            files.append({ u"Export/Desserts/Cakes/%1.cook"_s.arg(i),
                "---\ntitle: " + title(i).toUtf8()
                    + "\nservings: 12\n---\n"
                      "Melt @butter{125%g}, @golden syrup{3%tbsp} and @brown sugar{100%g} in a #saucepan{}.\n"
                      "Stir in @oats{250%g}, press into a #tin{} and bake for ~{20%minutes}.\n" });
        } else {
            files.append({ u"Main Dishes/%1.mxp"_s.arg(i), mxpRecipe(i) });
        }
    }
    return zipOf(files);
}

// Neither head nor tail: the records simply follow one another, each opening with its own
// "Exported from" line.
QByteArray mxpExport()
{
    return documentOf({}, mxpRecipe, {});
}

// Each record fills the 18 columns of the header, some of them with nothing between the commas.
// The quoted ingredients and directions hold three line breaks, so one record spans four lines of
// the file, and a reader that splits at line ends would miscount.
QByteArray planToEatExport()
{
    return documentOf("Title,Course,Cuisine,Main Ingredient,Description,Source,Url,Prep Time,Cook Time,Total Time,Servings,Yield,Ingredients,Directions,"
                      "Tags,Rating,Photo Url,Notes\n",
        [](int i) -> QByteArray {
            return title(i).toUtf8()
                + ",Dessert,French,,\"Light, airy and rich.\",https://example.org/mousse,,15 minutes,,45 minutes,4,1 bowl,"
                  "\"200 g dark chocolate, chopped\n4 eggs, separated\n2 tbsp sugar\",\"1. Melt the chocolate.\n2. Fold in the yolks, then the whites.\","
                  "\"dessert, chocolate\",4,,Chill overnight.\n";
        },
        {});
}

// The exports, written once into the run's temporary folder.
struct Export
{
    const char *label;
    QString fileName;
    // Called only when a benchmark first needs its file, so a run filtered to one format does not
    // spend time building the others.
    std::function<QByteArray()> make;
};

// Created on first use and deleted when the program ends normally. The modes that measure given
// files never call it and so leave no folder behind.
QTemporaryDir &runFolder()
{
    static QTemporaryDir folder;
    return folder;
}

QString writtenExport(const Export &exported)
{
    const QString path = runFolder().filePath(exported.fileName);
    // Google Benchmark may call a benchmark function several times while it settles the number of
    // iterations. The existing file is then used again, so the export is built once, and always
    // before the timed loop begins.
    if (!QFile::exists(path)) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(exported.make()) < 0) {
            qFatal("cannot write %s", qPrintable(path));
        }
    }
    return path;
}

// What importFile gives, or its failure's message.
std::variant<FileImportResult, QString> imported(const QString &fileName, const QString &path, const QString &photoFolder)
{
    // A coroutine lambda without captures: the strings are parameters by value, so they live in
    // the coroutine's frame and remain valid while it is suspended. Captures would live in the
    // lambda object instead.
    const auto read = [](QString fileName, QString path, QString photoFolder) -> QCoro::Task<std::variant<FileImportResult, QString>> {
        // The dispatcher lives in the same frame, so it outlasts the import that was started on
        // it.
        const FileImportDispatcher dispatcher;
        QCoro::Task<FileImportResult> reading = dispatcher.importFile(std::move(fileName), std::move(path), std::move(photoFolder));
        // An exception in the import is kept in its task and thrown again at co_await, so the
        // await itself has to stand inside the try block. Both kinds of failure end up as a
        // message in the variant.
        try {
            co_return co_await std::move(reading);
        } catch (const FileImportException &failure) {
            co_return failure.message();
        } catch (const std::exception &failure) {
            co_return QString::fromUtf8(failure.what());
        }
    };
    // Runs an event loop until the task is done, which needs the application object that main
    // creates first.
    return QCoro::waitFor(read(fileName, path, photoFolder));
}

void importExport(benchmark::State &state, const QString &fileName, const QString &path, qsizetype expected)
{
    qsizetype recipes = 0;
    // Optional, so that the old folder can be deleted and a new one made at a chosen moment, while
    // the clock is paused.
    std::optional<QTemporaryDir> photos;
    for (auto _ : state) {
        // The last photo folder's removal is the caller's work, not the import's.
        state.PauseTiming();
        photos.reset();
        photos.emplace();
        state.ResumeTiming();
        // The photo folder is a path inside the fresh temporary folder that nothing has created
        // yet, so no iteration finds photos of an earlier one.
        const std::variant<FileImportResult, QString> result = imported(fileName, path, photos->filePath(u"import_photos"_s));
        if (const QString *failure = std::get_if<QString>(&result)) {
            state.SkipWithError(failure->toStdString().c_str());
            return;
        }
        const FileImportResult &read = std::get<FileImportResult>(result);
        recipes += read.recipes.size();
        if (read.recipes.size() != expected) {
            state.SkipWithError(("read " + std::to_string(read.recipes.size()) + " recipes of " + std::to_string(expected)).c_str());
            return;
        }
    }
    // The average per iteration: three iterations of 5,000 recipes give 15,000 / 3 = 5,000. The
    // lower bound of 1 prevents a division by zero.
    state.counters["recipes"] = double(recipes) / double(std::max<benchmark::IterationCount>(1, state.iterations()));
    // The library divides a rate counter by the measured time, so the total goes in, not the
    // average. 15,000 recipes in 6 s show as 2,500 a second.
    state.counters["recipes/s"] = benchmark::Counter(double(recipes), benchmark::Counter::kIsRate);
}

// What a file gave, as one line of the table or as the JSON of --out.
struct Outcome
{
    // This text travels from child to parent as the part of a line before a tab, so the wording
    // added to it here contains no tab or line break.
    QString summary;
    bw::Json document;
};

// A failure gives a document with the one key "failure"; a success gives "recipes", "skipped" and
// "overRecipeCap". The summary mentions left-out records and the cap only when they apply, as in
// "4990 recipes, 10 left out".
Outcome outcomeOf(const std::variant<FileImportResult, QString> &result)
{
    if (const QString *failure = std::get_if<QString>(&result)) {
        return { u"refused: "_s + *failure, bw::Json { { "failure", bw::jsonString(*failure) } } };
    }
    const FileImportResult &read = std::get<FileImportResult>(result);
    bw::Json recipes = bw::Json::array();
    for (const bw::ImportedRecipe &recipe : read.recipes) {
        recipes.push_back(bw::importedRecipeToJson(recipe));
    }
    bw::Json skipped = bw::Json::array();
    for (const SkippedRecord &record : read.skipped) {
        skipped.push_back(bw::jsonString(record.name));
    }
    QString summary = QString::number(read.recipes.size()) + u" recipes"_s;
    if (!read.skipped.isEmpty()) {
        summary += u", "_s + QString::number(read.skipped.size()) + u" left out"_s;
    }
    if (read.overRecipeCap) {
        summary += u", more in the file than one import takes"_s;
    }
    return { summary, bw::Json { { "recipes", recipes }, { "skipped", skipped }, { "overRecipeCap", read.overRecipeCap } } };
}

// The child's work: one import of one file, then one line "<recipes or failure>\t<peak MB>" on stdout.
int measureOne(const QString &path, const QString &outFolder)
{
    const QFileInfo file(path);
    QTemporaryDir photos;
    const std::variant<FileImportResult, QString> result = imported(file.fileName(), path, photos.filePath(u"import_photos"_s));
    const Outcome outcome = outcomeOf(result);
    if (!outFolder.isEmpty()) {
        QFile out(QDir(outFolder).filePath(file.fileName() + u".json"_s));
        if (!out.open(QIODevice::WriteOnly) || out.write(bw::toJsonText(outcome.document, 2).toUtf8()) < 0) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(out.fileName()));
        }
    }
    // Linux reports ru_maxrss in KiB, so 204,800 is printed as 200. It is the highest value so
    // far, not the present one: memory already freed still counts, and so does the JSON document
    // built above.
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%s\t%.0f\n", qPrintable(outcome.summary), double(usage.ru_maxrss) / 1024.0);
    return 0;
}

// Every file of the folder in a process of its own, so that each peak is that file's alone.
int measureFolder(const QString &program, const QString &filesFolder, const QString &outFolder, int timeoutSeconds, int memoryLimitMb)
{
    // The folder is made here once, because the child only opens its output file and does not
    // create the folder for it.
    if (!outFolder.isEmpty()) {
        QDir().mkpath(outFolder);
    }
    std::printf("%-40s %10s %8s %9s  %s\n", "file", "size MB", "wall s", "peak MB", "outcome");
    for (const QFileInfo &file : QDir(filesFolder).entryInfoList(QDir::Files, QDir::Name)) {
        QProcess child;
        // Runs in the child between fork and exec, so the limit binds the reader and not this
        // process, and it survives the start of the program. Only calls that are allowed after a
        // fork belong here, as setrlimit is.
        child.setChildProcessModifier([memoryLimitMb] {
            // The cast comes before the shift, since 8192 << 20 is 8,589,934,592 and does not fit
            // an int. The soft and hard limits are equal, so the child cannot raise its own.
            const rlim_t bytes = rlim_t(memoryLimitMb) << 20;
            const rlimit limit { bytes, bytes };
            setrlimit(RLIMIT_AS, &limit);
        });
        QElapsedTimer clock;
        clock.start();
        // Starts this same program in its single-file mode. The arguments go as a list without a
        // shell, so spaces in a path need no quoting. The clock already runs, so the wall time
        // includes the start of the process and the writing of its JSON.
        child.start(program, { u"--measure-one="_s + file.filePath(), u"--out="_s + outFolder });
        const bool ended = child.waitForFinished(timeoutSeconds * 1000);
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        QString peak = u"-"_s;
        QString outcome;
        if (!ended) {
            // Waiting after the kill makes sure that the process is gone before the next file
            // starts, so that two readers never compete for the machine. The peak stays "-"
            // because the child did not get to report one.
            child.kill();
            child.waitForFinished();
            outcome = u"still running after "_s + QString::number(timeoutSeconds) + u" s: ended"_s;
        } else if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
            // The last line it wrote says why (std::bad_alloc past the address space, a sanitizer's report).
            const QString last = QString::fromUtf8(child.readAllStandardError()).trimmed().section(u'\n', -1);
            // After a crash on Unix the exit code is the signal's number, as in "signal 6". The
            // child's own text is filled in last, so a percent sign and digit in it are not taken
            // for a placeholder.
            outcome = u"the process failed (%1 %2): %3"_s.arg(child.exitStatus() == QProcess::CrashExit ? u"signal"_s : u"status"_s)
                          .arg(child.exitCode())
                          .arg(last);
        } else {
            // Takes apart the line measureOne printed: "5000 recipes", a tab and "210" become the
            // outcome and the peak. A line without a tab keeps "-" as its peak.
            const QStringList fields = QString::fromUtf8(child.readAllStandardOutput()).trimmed().split(u'\t');
            outcome = fields.value(0);
            peak = fields.value(1, u"-"_s);
        }
        std::printf("%-40s %10.1f %8.2f %9s  %s\n", qPrintable(file.fileName()), double(file.size()) / 1e6, seconds, qPrintable(peak), qPrintable(outcome));
        // Shows each row as soon as its file is done, even when the output goes to a pipe or a
        // file, where it would otherwise wait in the buffer.
        std::fflush(stdout);
    }
    return 0;
}

} // namespace

// One program with three modes: a single file measured in a child, a folder measured through such
// children, or the benchmarks. The program's own options are read before Google Benchmark sees the
// arguments, because an option unknown to it ends the run with status 1.
int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QString filesFolder = bw::bench::takeOption(argc, argv, "--files=");
    const QString outFolder = bw::bench::takeOption(argc, argv, "--out=");
    const QString one = bw::bench::takeOption(argc, argv, "--measure-one=");
    const QString timeout = bw::bench::takeOption(argc, argv, "--timeout=");
    const QString memoryLimit = bw::bench::takeOption(argc, argv, "--memory-limit=");
    if (!one.isEmpty()) {
        return measureOne(one, outFolder);
    }
    if (!filesFolder.isEmpty()) {
        return measureFolder(QCoreApplication::applicationFilePath(),
            filesFolder,
            outFolder,
            timeout.isEmpty() ? 300 : timeout.toInt(),
            memoryLimit.isEmpty() ? 8192 : memoryLimit.toInt());
    }

    // The benchmarks registered below keep references to these elements and use them only when
    // they run, so the list must outlive the loop and must not change after it.
    static const std::vector<Export> exports {
        { "paprika archive, a photo in every fifth recipe", u"recipes.paprikarecipes"_s, paprikaExport },
        { "mela archive", u"recipes.melarecipes"_s, melaExport },
        { "mastercook mz2", u"recipes.mz2"_s, mz2Export },
        { "cookmate mcb", u"recipes.mcb"_s, mcbExport },
        { "living cookbook fdxz", u"recipes.fdxz"_s, fdxzExport },
        { "recipe keeper zip", u"recipekeeper.zip"_s, recipeKeeperExport },
        { "generic zip of cooklang and mastercook files", u"loose-files.zip"_s, genericExport },
        { "mastercook mxp", u"recipes.mxp"_s, mxpExport },
        { "plan to eat csv", u"recipes.csv"_s, planToEatExport },
    };
    for (const Export &exported : exports) {
        // The label becomes part of the benchmark's name, so a filter on "mela" picks that one.
        // Real time is used because the import works on a pool thread: the CPU time of the main
        // thread, which mostly waits, would make the rate far too high.
        benchmark::RegisterBenchmark((std::string("importFile/") + exported.label).c_str(),
            [&exported](benchmark::State &state) { importExport(state, exported.fileName, writtenExport(exported), RecipeCount); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
