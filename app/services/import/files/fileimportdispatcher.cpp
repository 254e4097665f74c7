// The decision order of a picked file. Its steps are ordered so that the cheap and certain tests come
// first (the extension of a program's own container, the magic bytes) and guessing from text last,
// and so that a reader's refusal of a file lets the next road try, while a spent unpack budget always
// ends the whole import.

#include "app/services/import/files/fileimportdispatcher.h"

#include "app/services/import/engine/recipeimportengine.h"
#include "app/services/import/engine/text/coursewords.h"
#include "app/services/import/engine/text/importtext.h"
#include "app/services/import/engine/text/mealmaster.h"
#include "app/services/import/engine/web/htmldocument.h"
#include "app/services/import/files/readers/backupzip.h"
#include "app/services/import/files/readers/boundedunzip.h"
#include "app/services/import/files/readers/cooklangimporter.h"
#include "app/services/import/files/readers/cookmateimporter.h"
#include "app/services/import/files/readers/fileimporterror.h"
#include "app/services/import/files/readers/livingcookbookimporter.h"
#include "app/services/import/files/readers/mastercookimporter.h"
#include "app/services/import/files/readers/melaimporter.h"
#include "app/services/import/files/readers/paprikaimporter.h"
#include "app/services/import/files/readers/plantoeatimporter.h"
#include "app/services/import/files/readers/recipekeeperimporter.h"
#include "app/services/import/limits/importlimits.h"
#include "app/utils/ecmaregexp.h"
#include "app/utils/json.h"

#include <QCoro/QCoroFuture>
#include <QDir>
#include <QFile>
#include <QPromise>
#include <QThreadPool>

#include <array>

using namespace Qt::StringLiterals;

namespace bw::fileimport {

namespace {

constexpr std::array<QStringView, 23> KnownExtensions = { u"paprikarecipes",
    u"paprikarecipe",
    u"melarecipes",
    u"melarecipe",
    u"mcb",
    u"mz2",
    u"fdxz",
    u"zip",
    u"mxp",
    u"mx2",
    u"csv",
    u"cook",
    u"fdx",
    u"xml",
    u"crumb",
    u"json",
    u"md",
    u"markdown",
    u"mmf",
    u"mk",
    u"html",
    u"htm",
    u"txt" };

bool isKnownExtension(const QString &extension)
{
    return std::find(KnownExtensions.begin(), KnownExtensions.end(), extension) != KnownExtensions.end();
}

QString lastExtension(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : lower(QStringView(name).sliced(dot + 1));
}

// The name as the engine must see it to take the road the dispatcher chose: its own extension
// replaced, so that a title made from the name is not made of the extension too.
QString namedFor(const QString &name, QStringView extension)
{
    if (lastExtension(name) == extension) {
        return name;
    }
    const qsizetype dot = name.lastIndexOf(u'.');
    const qsizetype folder = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    return (dot > folder + 1 ? name.first(dot) : name) + u'.' + extension;
}

[[noreturn]] void raiseProblem(FileImportProblem problem)
{
    FileImportException::of(problem).raise();
    Q_UNREACHABLE();
}

// A page whose tree is over the HTML parser's budget: this file's own failure, so that an archive goes on
// with its other files.
FileImportProblem notReadable(const QString &extension)
{
    return isKnownExtension(extension) ? FileImportProblem::NotText : FileImportProblem::Unsupported;
}

QByteArrayView withoutPadding(QByteArrayView bytes)
{
    if (isUtf16(bytes)) {
        return bytes;
    }
    qsizetype end = bytes.size();
    while (end > 0 && (bytes[end - 1] == '\0' || bytes[end - 1] == '\x1A')) {
        --end;
    }
    return bytes.first(end);
}

bool looksBinary(QByteArrayView bytes)
{
    if (isUtf16(bytes)) {
        return false;
    }
    const QByteArrayView head = bytes.first(std::min<qsizetype>(bytes.size(), 8192));
    qsizetype controls = 0;
    for (const char c : head) {
        const auto byte = uchar(c);
        if (byte == 0) {
            return true;
        }
        if (byte < 0x20 && !(byte >= 0x09 && byte <= 0x0D) && byte != 0x1A && byte != 0x1B) {
            ++controls;
        }
    }
    return controls * 50 > head.size();
}

qsizetype firstNonSpace(const QString &text)
{
    qsizetype start = 0;
    while (start < text.size() && isTrimSpace(text[start].unicode())) {
        ++start;
    }
    return start;
}

bool isJsonText(const QString &text)
{
    return parseJson(text).value.has_value();
}

QList<ImportedRecipe> withContent(QList<ImportedRecipe> recipes)
{
    recipes.removeIf([](const ImportedRecipe &recipe) { return recipe.ingredients().isEmpty() && recipe.instructions().isEmpty(); });
    return recipes;
}

FileRecipes recipesOnly(QList<ImportedRecipe> recipes)
{
    return { std::move(recipes), {} };
}

std::optional<QString> photoExtension(const QByteArray &bytes)
{
    if (bytes.startsWith("\xFF\xD8\xFF")) {
        return u".jpg"_s;
    }
    if (bytes.startsWith("\x89PNG")) {
        return u".png"_s;
    }
    if (bytes.startsWith("GIF8")) {
        return u".gif"_s;
    }
    if (bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WEBP") {
        return u".webp"_s;
    }
    if (bytes.startsWith("BM")) {
        return u".bmp"_s;
    }
    return std::nullopt;
}

std::optional<QByteArray> decodedPhoto(const QString &data)
{
    QString text = data.sliced(data.indexOf(u',') + 1);
    text.removeIf([](QChar c) { return c.isSpace(); });
    QByteArray base64 = QByteArray::fromPercentEncoding(text.toLatin1());
    base64.replace('-', '+').replace('_', '/');
    while (base64.size() % 4 != 0) {
        base64.append('=');
    }
    QByteArray::FromBase64Result decoded = QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.isEmpty()) {
        return std::nullopt;
    }
    return std::move(decoded.decoded);
}

// Folder words of a generic archive: "_" and "-" read as spaces.
QString folderWords(const QString &part)
{
    return QString(part).replace(u'_', u' ').replace(u'-', u' ');
}

// ---- Long texts

// No decoding turns more than three bytes into one UTF-16 unit (a UTF-8 sequence of three; a byte
// that decodes to nothing is no text), so a text of more bytes than this, less a byte-order mark, is
// longer than any text the import reads whole, and the byte count alone tells.
constexpr qsizetype WholeTextBytes = 3 * recipeimport::maxImportTextLength + 3;
// What the road of a long text is chosen by.
constexpr qsizetype HeadBytes = 65'536;
// The first prefix of a long collection of recipes: 20,000 to 40,000 recipes of an ordinary size, so
// that one reading mostly reaches the cap.
constexpr qsizetype FirstWindowBytes = 32 * 1'048'576;

// How a text's road reads it.
enum class TextShape {
    Plain, // one recipe, or a few, in free text, Markdown, Cooklang or a page: read whole within the text limit
    Collection, // recipe after recipe (MasterCook MXP, MealMaster): read in prefixes up to the recipe cap
    Document, // a structured document (XML, JSON, CSV) whose recipes are only known once it is read whole
};

TextShape shapeOf(const QString &extension, const QString &text)
{
    if (extension == u"mxp" || extension == u"mx2" || extension == u"mz2") {
        return MasterCookImporter::looksLikeMx2(text) ? TextShape::Document : TextShape::Collection;
    }
    if (extension == u"mmf" || extension == u"mk") {
        return TextShape::Collection;
    }
    for (const QStringView document : { u"fdx", u"fdxz", u"csv", u"crumb", u"xml", u"json" }) {
        if (extension == document) {
            return TextShape::Document;
        }
    }
    for (const QStringView plain : { u"cook", u"md", u"markdown", u"html", u"htm" }) {
        if (extension == plain) {
            return TextShape::Plain;
        }
    }
    // The roads by content, in their order.
    const QStringView start = QStringView(text).sliced(firstNonSpace(text));
    if (start.startsWith(u'<')) {
        const bool recipeXml
            = MasterCookImporter::looksLikeMx2(text) || LivingCookbookImporter::looksLikeFdx(text) || CookmateImporter::looksLikeCookbookXml(text);
        return recipeXml ? TextShape::Document : TextShape::Plain;
    }
    if (start.startsWith(u'{') || start.startsWith(u'[')) {
        return TextShape::Document;
    }
    if (MasterCookImporter::looksLikeMxp(text) || recipetext::looksLikeMealMaster(text)) {
        return TextShape::Collection;
    }
    if (PlanToEatImporter::looksLikeTextExport(text) || PlanToEatImporter::looksLikeCsv(text)) {
        return TextShape::Document;
    }
    return TextShape::Plain;
}

// The bytes up to the last line break among them (with the NUL that follows it in UTF-16), so that a
// prefix of a text ends between two lines and decodes without a broken character.
QByteArrayView wholeLines(QByteArrayView bytes)
{
    const qsizetype lineEnd = bytes.lastIndexOf('\n');
    if (lineEnd < bytes.size() / 2) {
        return bytes;
    }
    return bytes.first(lineEnd + (lineEnd + 1 < bytes.size() && bytes[lineEnd + 1] == '\0' ? 2 : 1));
}

} // namespace

// The bytes of a picked file or of an archive's entry. Those of a file are read only as far as its
// road asks: the start of a long plain text that is refused, the prefix of a long collection that
// holds the recipes one import takes.
class FileImportDispatcher::FileBytes
{
public:
    explicit FileBytes(QByteArray bytes) : m_size(bytes.size()), m_bytes(std::move(bytes))
    {
    }
    explicit FileBytes(QFile &file) : m_file(&file), m_size(file.size())
    {
    }

    [[nodiscard]] qsizetype size() const
    {
        return m_size;
    }

    // The first count bytes, or all when there are fewer; valid until the next read.
    [[nodiscard]] QByteArrayView first(qsizetype count)
    {
        count = std::min(count, m_size);
        readTo(count);
        return QByteArrayView(m_bytes).first(std::min(count, m_bytes.size()));
    }

    [[nodiscard]] const QByteArray &whole()
    {
        readTo(m_size);
        return m_bytes;
    }

private:
    void readTo(qsizetype count)
    {
        if (!m_file || m_bytes.size() >= count) {
            return;
        }
        qsizetype had = m_bytes.size();
        m_bytes.resize(count);
        while (had < count) {
            const qint64 read = m_file->read(m_bytes.data() + had, count - had);
            if (read < 0 || m_file->error() != QFileDevice::NoError) {
                raiseProblem(FileImportProblem::Unreadable);
            }
            if (read == 0) {
                m_size = had; // the file became shorter while it was read
                break;
            }
            had += qsizetype(read);
        }
        m_bytes.resize(had);
    }

    QFile *m_file = nullptr;
    qsizetype m_size = 0;
    QByteArray m_bytes; // what has been read
};

FileImportEngine FileImportEngine::current()
{
    FileImportEngine engine;
    engine.parseFile = [](const QString &text, const QString &fileName, qsizetype maxRecipes) -> QList<ImportedRecipe> {
        QList<ImportedRecipe> recipes = RecipeImportEngine::parseFromFileBulk(text, fileName, maxRecipes);
        for (ImportedRecipe &recipe : recipes) {
            if (!recipe.sourceFile()) {
                recipe.setSourceFile(fileName);
            }
        }
        return recipes;
    };
    engine.paprikaRecipe = &RecipeImportEngine::parsePaprikaRecipe;
    engine.melaRecipe = &RecipeImportEngine::parseMelaRecipe;
    engine.courseId = [](const QString &word) { return recipetext::mapToCourseId(word); };
    return engine;
}

// One import: the engine and the roads, on the worker.
class FileImportDispatcher::Run
{
public:
    explicit Run(const FileImportEngine &engine) : m_engine(engine)
    {
    }

    // One more than the cap: a reader that gives as many tells that the file holds more.
    static constexpr qsizetype ReadLimit = MaxRecipes + 1;

    FileRecipes import(FileBytes &file, const QString &name, int depth, const PhotoLookup &photo) const
    {
        if (file.size() == 0) {
            raiseProblem(FileImportProblem::Empty);
        }
        const QString extension = lastExtension(name);
        const QByteArrayView start = file.first(4);
        const bool zip = isZip(start);
        if (zip && depth > 1) {
            return {};
        }
        if (extension == u"paprikarecipes" || extension == u"paprikarecipe") {
            return zip ? PaprikaImporter::importArchive(file.whole(), name, m_engine.paprikaRecipe, ReadLimit)
                       : PaprikaImporter::importSingle(file.whole(), name, m_engine.paprikaRecipe);
        }
        if (extension == u"melarecipes" || extension == u"melarecipe") {
            return zip ? MelaImporter::importMulti(file.whole(), name, m_engine.melaRecipe, ReadLimit)
                       : MelaImporter::importSingle(file.whole(), name, m_engine.melaRecipe);
        }
        if (extension == u"mcb") {
            return CookmateImporter::importFile(file.whole(), name, ReadLimit);
        }
        if (extension == u"zip") {
            return importZip(file.whole(), name, depth);
        }
        if (zip && (extension == u"mz2" || extension == u"mx2")) {
            return MasterCookImporter::importMz2(file.whole(), name);
        }
        if (zip && (extension == u"fdxz" || extension == u"fdx")) {
            return LivingCookbookImporter::importFdxz(file.whole(), name, ReadLimit);
        }
        const FileImportProblem unreadable = notReadable(extension);
        if (zip) {
            FileRecipes read = importZip(file.whole(), name, depth);
            if (read.recipes.isEmpty()) {
                raiseProblem(unreadable);
            }
            return read;
        }
        if (isGzip(start)) {
            const QByteArray &bytes = file.whole();
            using Single = FileRecipes (*)(const QByteArray &, const QString &, const RecipeObjectMapper &);
            const std::array<std::pair<Single, const RecipeObjectMapper *>, 2> singles = { {
                { &PaprikaImporter::importSingle, &m_engine.paprikaRecipe },
                { &MelaImporter::importSingle, &m_engine.melaRecipe },
            } };
            for (const auto &[single, map] : singles) {
                try {
                    if (FileRecipes read = single(bytes, name, *map); !read.recipes.isEmpty()) {
                        return read;
                    }
                } catch (const ZipTooLargeException &) {
                    throw;
                } catch (const FormatError &) {
                    // the next reader may know it
                }
            }
            raiseProblem(unreadable);
        }
        return file.size() > WholeTextBytes ? importLongText(extension, file, name, photo) : importText(extension, withoutPadding(file.whole()), name, photo);
    }

private:
    // A text read whole: a plain one within the import's text limit, as pages and pastes are.
    FileRecipes importText(const QString &extension, QByteArrayView content, const QString &name, const PhotoLookup &photo) const
    {
        if (looksBinary(content)) {
            raiseProblem(notReadable(extension));
        }
        const QString text = decodeText(content);
        if (trimmedView(text).isEmpty()) {
            raiseProblem(FileImportProblem::Empty);
        }
        if (text.size() > recipeimport::maxImportTextLength && shapeOf(extension, text) == TextShape::Plain) {
            (void)recipeimport::withinImportLimit(text.size(), u"file");
            raiseProblem(FileImportProblem::TooLargeToRead);
        }
        return readText(extension, text, name, photo);
    }

    // A text longer than any the import reads whole, chosen a road by its start: a plain text is
    // refused unread, a collection read in growing prefixes until it has given more recipes than the
    // cap (or is read whole), a document read whole as any other.
    FileRecipes importLongText(const QString &extension, FileBytes &file, const QString &name, const PhotoLookup &photo) const
    {
        const QByteArrayView head = file.first(HeadBytes);
        if (looksBinary(head)) {
            raiseProblem(notReadable(extension));
        }
        switch (shapeOf(extension, decodeText(wholeLines(head)))) {
        case TextShape::Plain:
            diag(u"Import"_s, u"the file is too large to read: %1 bytes"_s.arg(file.size()));
            raiseProblem(FileImportProblem::TooLargeToRead);
        case TextShape::Document:
            return importText(extension, withoutPadding(file.whole()), name, photo);
        case TextShape::Collection:
            break;
        }
        for (qsizetype window = FirstWindowBytes;; window *= 2) {
            if (window >= file.size()) {
                return importText(extension, withoutPadding(file.whole()), name, photo);
            }
            FileRecipes read = readText(extension, decodeText(wholeLines(file.first(window))), name, photo);
            if (read.recipes.size() >= ReadLimit) {
                return read;
            }
        }
    }

    FileRecipes readText(const QString &extension, const QString &text, const QString &name, const PhotoLookup &photo) const
    {
        if (extension == u"mxp" || extension == u"mx2" || extension == u"mz2") {
            return MasterCookImporter::looksLikeMx2(text) ? MasterCookImporter::importMx2(text, name, photo)
                                                          : MasterCookImporter::importMxp(text, name, ReadLimit);
        }
        if (extension == u"fdx" || extension == u"fdxz") {
            return LivingCookbookImporter::importFdx(text, name, photo, ReadLimit);
        }
        if (extension == u"csv") {
            return PlanToEatImporter::importCsv(text, name, ReadLimit);
        }
        if (extension == u"cook") {
            return importCooklang(text, name);
        }
        if (extension == u"crumb") {
            return importCrumbJson(text, name);
        }
        if (extension == u"xml") {
            if (std::optional<FileRecipes> read = importXml(text, name, photo)) {
                return *std::move(read);
            }
            raiseProblem(FileImportProblem::UnknownXml);
        }
        if (extension == u"html" || extension == u"htm") {
            return importHtml(text, name, photo);
        }
        if (extension == u"json") {
            return importJson(text, name);
        }
        if (extension == u"md" || extension == u"markdown" || extension == u"mmf" || extension == u"mk") {
            return fromEngine(text, name);
        }
        return importByContent(text, name, photo);
    }

    FileRecipes importByContent(const QString &text, const QString &name, const PhotoLookup &photo) const
    {
        static const EcmaRegExp htmlStart(u"<!doctype\\s+html|<html[\\s>]", EcmaFlag::IgnoreCase);
        const qsizetype start = firstNonSpace(text);
        const QString head = text.sliced(start, std::min<qsizetype>(text.size() - start, 512));
        if (head.startsWith(u"{\\rtf")) {
            raiseProblem(FileImportProblem::RichText);
        }
        if (head.startsWith(u'<')) {
            if (std::optional<FileRecipes> read = importXml(text, name, photo)) {
                return *std::move(read);
            }
            if (htmlStart.test(head)) {
                return importHtml(text, name, photo);
            }
            if (head.startsWith(u"<?xml")) {
                raiseProblem(FileImportProblem::UnknownXml);
            }
        }
        if (head.startsWith(u'{') || head.startsWith(u'[')) {
            FileRecipes read = importJson(text, name);
            if (!read.recipes.isEmpty() || isJsonText(text)) {
                return read;
            }
        }
        if (MasterCookImporter::looksLikeMxp(text)) {
            if (FileRecipes read = MasterCookImporter::importMxp(text, name, ReadLimit); !read.recipes.isEmpty()) {
                return read;
            }
        }
        if (PlanToEatImporter::looksLikeTextExport(text)) {
            if (FileRecipes read = PlanToEatImporter::importText(text, name); !read.recipes.isEmpty()) {
                return read;
            }
        }
        if (PlanToEatImporter::looksLikeCsv(text)) {
            if (FileRecipes read = PlanToEatImporter::importCsv(text, name, ReadLimit); !read.recipes.isEmpty()) {
                return read;
            }
        }
        if (CooklangImporter::looksLikeCooklang(text)) {
            if (FileRecipes read = importCooklang(text, name); !read.recipes.isEmpty()) {
                return read;
            }
        }
        return fromEngine(text, name, u"txt");
    }

    FileRecipes fromEngine(const QString &text, const QString &name) const
    {
        try {
            return recipesOnly(m_engine.parseFile(text, name, ReadLimit));
        } catch (const webimport::HtmlTooLarge &) {
            // A page whose tree outgrows the parser's budget is too large to read, as a long text is.
            raiseProblem(FileImportProblem::TooLargeToRead);
        } catch (...) {
            return {};
        }
    }

    // The engine picks its road by the extension of the name it is given, so a file whose road differs
    // from its extension goes in under a borrowed name; its recipes still name the file the user chose.
    FileRecipes fromEngine(const QString &text, const QString &name, QStringView extension) const
    {
        const QString borrowed = namedFor(name, extension);
        FileRecipes read = fromEngine(text, borrowed);
        if (borrowed != name) {
            for (ImportedRecipe &recipe : read.recipes) {
                if (recipe.sourceFile() == borrowed) {
                    recipe.setSourceFile(name);
                }
            }
        }
        return read;
    }

    FileRecipes importJson(const QString &text, const QString &name) const
    {
        return recipesOnly(withContent(fromEngine(text, name, u"json").recipes));
    }

    FileRecipes importCrumbJson(const QString &text, const QString &name) const
    {
        FileRecipes read = importJson(text, name);
        for (ImportedRecipe &recipe : read.recipes) {
            if (!recipe.sourceApp()) {
                recipe.setSourceApp(u"crouton"_s);
            }
            if (!recipe.sourceFile()) {
                recipe.setSourceFile(name);
            }
        }
        return read;
    }

    static FileRecipes importCooklang(const QString &text, const QString &name)
    {
        ImportedRecipe recipe = CooklangImporter::importRecipe(text, name);
        if (recipe.ingredients().isEmpty() && recipe.instructions().isEmpty()) {
            return {};
        }
        return recipesOnly({ std::move(recipe) });
    }

    static std::optional<FileRecipes> importXml(const QString &text, const QString &name, const PhotoLookup &photo)
    {
        if (MasterCookImporter::looksLikeMx2(text)) {
            return MasterCookImporter::importMx2(text, name, photo);
        }
        if (LivingCookbookImporter::looksLikeFdx(text)) {
            return LivingCookbookImporter::importFdx(text, name, photo, ReadLimit);
        }
        if (CookmateImporter::looksLikeCookbookXml(text)) {
            return CookmateImporter::importXml(text, name, photo, ReadLimit);
        }
        return std::nullopt;
    }

    FileRecipes importHtml(const QString &text, const QString &name, const PhotoLookup &photo) const
    {
        if (RecipeKeeperImporter::looksLikeExport(text)) {
            const bool marked = text.contains(u"itemprop=\"recipeIngredients\"") || text.contains(u"itemprop=\"recipeDirections\"");
            if (!marked && text.contains(u"application/ld+json")) {
                return fromEngine(text, name, u"html");
            }
            FileRecipes read;
            try {
                read = RecipeKeeperImporter::importHtml(text, name, photo);
            } catch (const webimport::HtmlTooLarge &) {
                raiseProblem(FileImportProblem::TooLargeToRead);
            }
            if (!read.recipes.isEmpty()) {
                return read;
            }
        }
        return fromEngine(text, name, u"html");
    }

    FileRecipes importZip(const QByteArray &bytes, const QString &name, int depth) const
    {
        std::optional<ZipArchive> archive;
        try {
            archive = ZipArchive::fromBytes(bytes);
        } catch (const ZipTooLargeException &) {
            throw;
        } catch (const std::exception &) {
            raiseProblem(FileImportProblem::DamagedZip);
        }
        if (BackupZip::isBackup(*archive)) {
            raiseProblem(FileImportProblem::OwnBackup);
        }
        const std::array<std::pair<bool (*)(const QByteArray &), std::function<FileRecipes()>>, 4> readers = { {
            { &RecipeKeeperImporter::canHandle, [&] { return RecipeKeeperImporter::importArchive(bytes, name); } },
            { &PaprikaImporter::canHandle, [&] { return PaprikaImporter::importArchive(bytes, name, m_engine.paprikaRecipe, ReadLimit); } },
            { &CookmateImporter::canHandle, [&] { return CookmateImporter::importFile(bytes, name, ReadLimit); } },
            { &MelaImporter::canHandleZip, [&] { return MelaImporter::importMulti(bytes, name, m_engine.melaRecipe, ReadLimit); } },
        } };
        for (const auto &[canHandle, read] : readers) {
            try {
                if (canHandle(bytes)) {
                    if (FileRecipes recipes = read(); !recipes.recipes.isEmpty()) {
                        return recipes;
                    }
                }
            } catch (const ZipTooLargeException &) {
                throw;
            } catch (...) {
                // the next reader, or the generic one, may read it
            }
        }
        BoundedUnzip budget = BoundedUnzip::forArchive(bytes.size());
        return importGenericZip(*archive, depth, budget);
    }

    FileRecipes importGenericZip(const ZipArchive &archive, int depth, BoundedUnzip &budget) const
    {
        const PhotoLookup photos = photosIn(archive, budget);
        FileRecipes result;
        for (const ZipEntry &entry : archive.entries()) {
            if (result.recipes.size() >= ReadLimit) {
                break;
            }
            if (entry.isFolder || entry.size == 0) {
                continue;
            }
            const QString path = QString(entry.name).replace(u'\\', u'/');
            const QString base = lower(path.section(u'/', -1));
            if (base.section(u'.', 0, 0) == u"readme" || isHiddenEntry(path)) {
                continue;
            }
            const QString extension = lastExtension(path);
            if (!isKnownExtension(extension)) {
                continue;
            }
            if (!entry.isReadable()) {
                result.skipped.append({ entry.name, SkipReason::Unreadable });
                continue;
            }
            FileRecipes read;
            try {
                FileBytes content(budget.bytesOf(archive, entry));
                const BoundedUnzip::Enclosing within(budget);
                read = import(content, entry.name, depth + 1, photos);
            } catch (const ZipTooLargeException &) {
                throw;
            } catch (const FileImportException &failure) {
                result.skipped.append({ entry.name, failure.problem() == FileImportProblem::OwnBackup ? SkipReason::Backup : SkipReason::Damaged });
                continue;
            } catch (...) {
                result.skipped.append({ entry.name, SkipReason::Unparsable });
                continue;
            }
            for (SkippedRecord &skipped : read.skipped) {
                skipped.name = entry.name + u'/' + skipped.name;
            }
            placeInFolders(read.recipes, path, extension);
            result.append(std::move(read));
        }
        if (result.recipes.size() == 1 && !result.recipes[0].imageData() && !result.recipes[0].imageUrl()) {
            if (const std::optional<QByteArray> photo = onlyPhotoIn(archive, budget)) {
                result.recipes[0].setImageData(QString::fromLatin1(photo->toBase64()));
            }
        }
        return result;
    }

    // Folders of loose recipe files name a course (Desserts/lemon.txt) and, three deep, a tag
    // (Export/Desserts/Cakes/lemon.txt).
    void placeInFolders(QList<ImportedRecipe> &recipes, const QString &path, const QString &extension) const
    {
        const QStringList parts = path.split(u'/', Qt::SkipEmptyParts);
        if (recipes.isEmpty() || parts.size() < 2) {
            return;
        }
        const std::optional<QString> course = m_engine.courseId(folderWords(parts.size() == 2 ? parts[0] : parts[1]));
        const bool plainText = extension == u"md" || extension == u"markdown" || extension == u"txt";
        for (ImportedRecipe &recipe : recipes) {
            if (course && ((plainText && !recipe.sourceApp()) || !recipe.suggestedCourse())) {
                recipe.setSuggestedCourse(course);
            }
            if (parts.size() >= 4) {
                const QString tag = folderWords(parts[2]);
                QStringList tags = recipe.tags().value_or(QStringList());
                if (!tags.contains(tag, Qt::CaseInsensitive)) {
                    tags.append(tag);
                }
                recipe.setTags(tags);
            }
        }
    }

    const FileImportEngine &m_engine;
};

FileImportDispatcher::FileImportDispatcher(FileImportEngine engine) : m_engine(std::move(engine))
{
}

QCoro::Task<FileImportResult> FileImportDispatcher::importFile(QString fileName, QString path, std::optional<QString> photoFolder) const
{
    auto promise = std::make_shared<QPromise<FileImportResult>>();
    QFuture<FileImportResult> future = promise->future();
    promise->start();
    // The worker gets its own copy of the engine, so that nothing of the caller is shared with it.
    QThreadPool::globalInstance()->start(
        [promise, engine = m_engine, fileName = std::move(fileName), path = std::move(path), photoFolder = std::move(photoFolder)] {
            try {
                promise->addResult(FileImportDispatcher(engine).importPath(fileName, path, photoFolder));
            } catch (const QException &failure) {
                promise->setException(failure);
            } catch (...) {
                promise->setException(std::current_exception());
            }
            promise->finish();
        });
    co_await future;
    co_return future.result();
}

FileImportResult FileImportDispatcher::importPath(const QString &fileName, const QString &path, const std::optional<QString> &photoFolder) const
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        raiseProblem(FileImportProblem::Unreadable);
    }
    // A video or disk image picked by mistake is refused before it is read into memory.
    if (file.size() > MaxFileSize) {
        raiseProblem(FileImportProblem::TooLargeToRead);
    }
    FileBytes bytes(file);
    FileImportResult result = importFrom(bytes, fileName);
    if (photoFolder) {
        photosToFiles(result.recipes, *photoFolder);
    }
    return result;
}

FileImportResult FileImportDispatcher::importBytes(const QByteArray &bytes, const QString &fileName) const
{
    FileBytes file(bytes);
    return importFrom(file, fileName);
}

// Where every road's recipes come together, and so where the cap holds.
FileImportResult FileImportDispatcher::importFrom(FileBytes &file, const QString &fileName) const
{
    FileImportResult result = Run(m_engine).import(file, fileName, 0, {});
    if (result.recipes.size() > MaxRecipes) {
        diag(u"Import"_s, u"the file holds more than %1 recipes; the rest is not read"_s.arg(MaxRecipes));
        result.recipes.remove(MaxRecipes, result.recipes.size() - MaxRecipes);
        result.overRecipeCap = true;
    }
    return result;
}

void FileImportDispatcher::photosToFiles(QList<ImportedRecipe> &recipes, const QString &folder)
{
    bool folderMade = false;
    for (qsizetype i = 0; i < recipes.size(); ++i) {
        ImportedRecipe &recipe = recipes[i];
        if (!recipe.imageData() || trimmedView(*recipe.imageData()).isEmpty() || recipe.imagePath()) {
            continue;
        }
        const std::optional<QByteArray> bytes = decodedPhoto(*recipe.imageData());
        const std::optional<QString> extension = bytes ? photoExtension(*bytes) : std::nullopt;
        if (!extension) {
            continue;
        }
        if (!folderMade && !QDir().mkpath(folder)) {
            raiseProblem(FileImportProblem::Unreadable);
        }
        folderMade = true;
        const QString path = QDir(folder).filePath(u"photo_"_s + QString::number(i) + *extension);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(*bytes) != bytes->size()) {
            raiseProblem(FileImportProblem::Unreadable);
        }
        recipe.setImagePath(path);
        recipe.setImageData(std::nullopt);
    }
}

bool hasKnownExtension(const QString &fileName)
{
    return isKnownExtension(lastExtension(fileName));
}

} // namespace bw::fileimport
