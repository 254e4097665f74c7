#include "app/services/recipe_pdf/recipeprintservice.h"

#include "app/platform/printer.h"

#include <QCoro/QCoroFuture>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>
#include <utility>

using namespace Qt::StringLiterals;

namespace bw::pdf {

namespace {

// What the pool made: the document, or what went wrong there, thrown again on the caller's thread with
// its own type.
struct Built
{
    std::shared_ptr<const LaidOutDocument> document;
    std::exception_ptr failure;
};

template<typename Make>
Built buildNow(Make make)
{
    try {
        std::shared_ptr<const LaidOutDocument> document = make();
        // The file is written here too, so that nothing heavy is left for whoever asks for its bytes.
        static_cast<void>(document->pdf());
        return { std::move(document), nullptr };
    } catch (...) {
        return { nullptr, std::current_exception() };
    }
}

template<typename Make>
QCoro::Task<std::shared_ptr<const LaidOutDocument>> onPool(Make make)
{
    QFuture<Built> building = QtConcurrent::run([make = std::move(make)]() { return buildNow(make); });
    const Built built = co_await building;
    if (built.failure) {
        std::rethrow_exception(built.failure);
    }
    co_return built.document;
}

} // namespace

RecipePrintService::RecipePrintService(PdfFonts &fonts, Printer &printer, PrintoutMaker makePrintout)
    : m_fonts(fonts), m_printer(printer), m_makePrintout(std::move(makePrintout))
{
}

QCoro::Task<std::shared_ptr<const LaidOutDocument>> RecipePrintService::buildPrintout(PrintableRecipe recipe)
{
    // The faces are added to the font database, which belongs to this thread.
    FontTheme theme = m_fonts.themeFor(printoutFontText(recipe));
    auto make
        = [maker = m_makePrintout, recipe = std::move(recipe), theme = std::move(theme)]() { return maker(recipe, theme, loadPrintPhoto(recipe.recipe)); };
    // Named, not awaited as temporaries: GCC 12 destroys the captures of a temporary in a co_await twice.
    QCoro::Task<std::shared_ptr<const LaidOutDocument>> building = onPool(std::move(make));
    std::shared_ptr<const LaidOutDocument> document = co_await std::move(building);
    co_return document;
}

QCoro::Task<bool> RecipePrintService::printRecipe(PrintableRecipe recipe)
{
    const QString jobName = recipe.recipe.title() + u".pdf"_s;
    QCoro::Task<std::shared_ptr<const LaidOutDocument>> building = buildPrintout(std::move(recipe));
    const std::shared_ptr<const LaidOutDocument> document = co_await std::move(building);
    QCoro::Task<bool> printing = m_printer.print(jobName, document);
    const bool handedOver = co_await std::move(printing);
    co_return handedOver;
}

QCoro::Task<std::shared_ptr<const LaidOutDocument>> RecipePrintService::buildSharedDocument(
    Recipe recipe, QList<Ingredient> ingredients, QList<Step> steps, SharedDocumentTexts texts, QList<LinkedRecipeData> linkedRecipes)
{
    FontTheme theme = m_fonts.themeFor(sharedDocumentFontText(recipe, ingredients, steps, linkedRecipes), texts.languageCode);
    auto make = [recipe = std::move(recipe),
                    ingredients = std::move(ingredients),
                    steps = std::move(steps),
                    texts = std::move(texts),
                    linkedRecipes = std::move(linkedRecipes),
                    theme = std::move(theme)]() { return createRecipePdf(recipe, ingredients, steps, texts, linkedRecipes, theme); };
    QCoro::Task<std::shared_ptr<const LaidOutDocument>> building = onPool(std::move(make));
    std::shared_ptr<const LaidOutDocument> document = co_await std::move(building);
    co_return document;
}

} // namespace bw::pdf
