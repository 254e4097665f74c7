/*
 * Seeds two linked recipes into the test root's database and opens the real share sheets over
 * faked outside services. The root has to be set before QML makes the first fixture. Sharing,
 * signing in, link making and printing end in the fixture, which records them or answers from its
 * own members, and the test reads the records back as plain lists. The catalogue, the database and
 * the snackbar are the root's, so what is written here remains in its library.
 */
#include "recipesharefixture.h"

#include "app/database/appdatabase.h"
#include "app/database/executor.h"
#include "app/database/tables/cookbooks.h"
#include "app/database/tables/ingredients.h"
#include "app/database/tables/recipelinks.h"
#include "app/database/tables/recipes.h"
#include "app/database/tables/steps.h"
#include "app/platform/clock.h"
#include "app/platform/printer.h"
#include "app/providers/databaseproviders.h"
#include "app/root/approot.h"
#include "app/ui/widgets/sharedcontrols.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QDir>
#include <QPageSize>

using namespace Qt::StringLiterals;

namespace bw::test {
namespace {

// Not owned. It is static because QML constructs the fixture with nothing but a parent, and it
// must outlive the fixtures, since showSoup() uses it again.
AppRoot *shareRoot = nullptr;

// Stands in for the built recipe document: enough to be handed to the print callback, with nothing
// to paint.
class BlankDocument final : public PrintableDocument
{
public:
    [[nodiscard]] QPageSize pageSize() const override
    {
        return QPageSize(QPageSize::A4);
    }
    [[nodiscard]] QByteArray pdf() const override
    {
        return "%PDF-1.4";
    }
    void paint(QPagedPaintDevice &) const override
    {
    }
};

} // namespace

void RecipeShareFixture::setRoot(AppRoot *root)
{
    shareRoot = root;
}

RecipeShareFixture::RecipeShareFixture(QObject *parent) : QObject(parent)
{
    Q_ASSERT_X(shareRoot, "RecipeShareFixture", "the test program sets the root first");
    AppDatabase &database = shareRoot->databases().database();
    // The ids are fixed and the rows upserted, so another fixture on the same root resets them
    // instead of adding more; a title changed by showSoup() goes back to "Soup". The cookbook goes
    // in before its recipes, and the recipes before the rows that name them.
    QCoro::waitFor(database.run([](Executor &executor) {
        const QDateTime now = QDateTime::currentDateTime();
        CookbooksTable::upsert(executor, { .id = u"share_cb"_s, .name = u"Shared soups"_s, .createdAt = now });
        RecipesTable::upsert(
            executor, { .id = u"share_soup"_s, .cookbookId = u"share_cb"_s, .title = u"Soup"_s, .servings = u"4"_s, .createdAt = now, .updatedAt = now });
        RecipesTable::upsert(executor, { .id = u"share_bread"_s, .cookbookId = u"share_cb"_s, .title = u"Bread"_s, .createdAt = now, .updatedAt = now });
        IngredientsTable::upsert(executor, { .id = u"share_i1"_s, .recipeId = u"share_soup"_s, .sortOrder = 0, .amount = u"2"_s, .name = u"bread"_s });
        StepsTable::upsert(executor, { .id = u"share_s1"_s, .recipeId = u"share_soup"_s, .sortOrder = 0, .instruction = u"Boil."_s });
        // The link is inserted, not upserted, so the one left by an earlier fixture is removed
        // first.
        executor.execute(u"DELETE FROM recipe_links WHERE source_recipe_id = 'share_soup'"_s);
        RecipeLinksTable::insert(
            executor, { .sourceRecipeId = u"share_soup"_s, .ingredientId = u"share_i1"_s, .linkedRecipeId = u"share_bread"_s, .createdAt = now });
    }));
    // The callbacks read the fixture's members at the time of the call, so a test can change the
    // sign-in state or the link between two shares.
    m_sheets = std::make_unique<RecipeShareSheets>(RecipeShareSheets::Services { .database = database,
        .catalogue = shareRoot->catalogue(),
        .snackbar = shareRoot->controls().snackbar(),
        .share = m_share,
        .clock = systemClock(),
        .temporaryFolder = QDir::tempPath() + u"/brindlewick_share_tests"_s,
        .signedIn = [this] { return m_signedIn; },
        .promptSignIn = [this]() -> QCoro::Task<bool> {
            // The prompt is counted and then answered with false, as if the user had turned it
            // down; m_signedIn stays as it is.
            ++m_prompts;
            Q_EMIT recorded();
            co_return false;
        },
        .createLink = [this](QString) -> QCoro::Task<family::RecipeShareLinkResult> {
            // An empty link URL leaves the result without a link, which is how a test plays a link
            // that could not be made. The number or flag of photos left out is passed on in both
            // cases.
            family::RecipeShareLinkResult result;
            if (!m_linkUrl.isEmpty()) {
                result.link = family::ShareLinkInfo { .code = u"C1"_s, .url = m_linkUrl, .resourceId = {}, .expiresAt = {} };
            }
            result.photosLeftOut = m_photosLeftOut;
            co_return result;
        },
        .buildDocument
        = [](recipeshare::RecipeShareContent) -> QCoro::Task<std::shared_ptr<const PrintableDocument>> { co_return std::make_shared<BlankDocument>(); },
        .print = [this](QString jobName, std::shared_ptr<const PrintableDocument>) -> QCoro::Task<bool> {
            // Keeps the job name, drops the document and reports the print as done.
            m_printed.append(jobName);
            Q_EMIT recorded();
            co_return true;
        },
        .watchCaller = {} });
}

RecipeShareFixture::~RecipeShareFixture() = default;

RecipeShareSheets *RecipeShareFixture::sheets() const
{
    return m_sheets.get();
}

// Each record becomes a map, since QML can read map keys but not the members of a plain struct.
QVariantList RecipeShareFixture::sharedTexts() const
{
    QVariantList texts;
    for (const FakeSystemShare::SharedText &text : m_share.texts()) {
        texts.append(QVariantMap { { u"text"_s, text.text }, { u"subject"_s, text.subject } });
    }
    return texts;
}

// Gives the paths that were shared, not the contents of the files.
QVariantList RecipeShareFixture::sharedFiles() const
{
    QVariantList files;
    for (const FakeSystemShare::SharedFile &file : m_share.files()) {
        files.append(QVariantMap { { u"path"_s, file.path }, { u"subject"_s, file.subject } });
    }
    return files;
}

int RecipeShareFixture::prompts() const
{
    return m_prompts;
}

QStringList RecipeShareFixture::printed() const
{
    return m_printed;
}

// Renames the soup and asks for its sheet. The write is awaited before the signal, so a sheet that
// loads the recipe finds the same title that the request carries. The title is bound as a
// parameter, so quotes in it do no harm to the statement.
void RecipeShareFixture::showSoup(const QString &title)
{
    QCoro::waitFor(shareRoot->databases().database().run(
        [title](Executor &executor) { executor.execute(u"UPDATE recipes SET title = ? WHERE id = 'share_soup'"_s, { title }); }));
    Q_EMIT m_sheets->sheetRequested({ { u"recipeId"_s, u"share_soup"_s }, { u"title"_s, title } });
}

} // namespace bw::test

#include "moc_recipesharefixture.cpp"
