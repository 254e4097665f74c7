#pragma once

#include "app/database/tables/ingredients.h"
#include "app/database/tables/recipes.h"
#include "app/database/tables/steps.h"
#include "app/l10n/applocalizations.h"
#include "app/models/importedrecipe.h"
#include "app/services/import/engine/recipeimportengine.h"
#include "app/services/import/saver/importedrecipesaver.h"
#include "app/services/recipe_pdf/pdffonts.h"
#include "app/services/recipe_pdf/recipepdfdocument.h"
#include "app/services/recipe_pdf/recipeprintout.h"
#include "app/utils/ingredient/ingredientline.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <algorithm>
#include <memory>

// Recipe files read as the file import reads them and turned into the rows the recipe documents are
// made from, as the import would have saved them: a line that reads as a section heading becomes a
// heading row, the others an amount, a unit and a name. A recipe export with linked recipes gives its
// first recipe with the others as its linked recipes, as the share sheet hands them to the document.
namespace bw::bench {

struct CorpusRecipe
{
    QString file;
    // The language the file name starts with ("ja-oyakodon.json"), else "en".
    QString language;
    pdf::LinkedRecipeData rows;
    QList<pdf::LinkedRecipeData> linked;
};

inline pdf::LinkedRecipeData recipeRows(const ImportedRecipe &imported, const QString &id)
{
    const auto minutes = [](std::optional<int> value) { return value ? std::optional<qint64>(*value) : std::nullopt; };
    pdf::LinkedRecipeData rows {
        .recipe = Recipe(Recipe::Fields {
            .id = id,
            .cookbookId = QStringLiteral("corpus"),
            .title = imported.title(),
            .description = imported.description(),
            .servings = imported.servings(),
            .prepTimeMinutes = minutes(imported.prepTimeMinutes()),
            .cookTimeMinutes = minutes(imported.cookTimeMinutes()),
            .notes = imported.notes(),
        }),
        .ingredients = {},
        .steps = {},
    };
    const QString heading = ImportedRecipeSaver::headingNotes.toString();
    int order = 0;
    for (const QString &rawLine : imported.ingredients()) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty())
            continue;
        Ingredient::Fields fields { .id = id + u"-i" + QString::number(order), .recipeId = id, .sortOrder = order };
        if (const std::optional<QString> title = ImportedRecipeSaver::headingTitle(line, false, false)) {
            fields.name = *title;
            fields.notes = heading;
        } else {
            const ParsedIngredient parsed = parseIngredient(line, { .ranges = true });
            const QString name = parsed.ingredientName.trimmed();
            if (parsed.quantity && !name.isEmpty()) {
                fields.amount = parsed.amountText();
                fields.unit = parsed.unit;
                fields.name = name;
            } else {
                fields.name = line;
            }
        }
        rows.ingredients.append(Ingredient(std::move(fields)));
        ++order;
    }
    order = 0;
    for (const QString &rawLine : imported.instructions()) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty())
            continue;
        Step::Fields fields { .id = id + u"-s" + QString::number(order), .recipeId = id, .sortOrder = order, .instruction = line };
        if (const std::optional<QString> title = ImportedRecipeSaver::headingTitle(line, false, false)) {
            fields.instruction = *title;
            fields.notes = heading;
        }
        rows.steps.append(Step(std::move(fields)));
        ++order;
    }
    return rows;
}

// Whether the text is the program's recipe export with linked recipes (version "3.0").
inline bool carriesLinkedRecipes(const QString &content)
{
    const QJsonDocument document = QJsonDocument::fromJson(content.toUtf8());
    return document.isObject() && document.object().value(u"version").toString() == u"3.0" && document.object().value(u"recipes").isArray();
}

// The recipes of one file; failure says why there are none.
inline QList<CorpusRecipe> corpusRecipesOfFile(const QString &path, QString &failure)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        failure = file.errorString();
        return {};
    }
    const QString content = QString::fromUtf8(file.readAll());
    const QString name = QFileInfo(path).fileName();
    const QList<ImportedRecipe> imported = RecipeImportEngine::parseFromFileBulk(content, name);
    if (imported.isEmpty()) {
        failure = QStringLiteral("the file import reads no recipe from it");
        return {};
    }
    const qsizetype dash = name.indexOf(u'-');
    const QString prefix = dash > 0 ? name.left(dash) : QString();
    const QString language = prefix.size() == 2 ? prefix : QStringLiteral("en");
    const auto idOf = [&name](qsizetype index) -> QString { return QFileInfo(name).completeBaseName() + u'-' + QString::number(index); };

    QList<CorpusRecipe> recipes;
    if (carriesLinkedRecipes(content)) {
        CorpusRecipe first { name, language, recipeRows(imported.first(), idOf(0)), {} };
        for (qsizetype index = 1; index < imported.size(); ++index)
            first.linked.append(recipeRows(imported[index], idOf(index)));
        recipes.append(std::move(first));
        return recipes;
    }
    for (qsizetype index = 0; index < imported.size(); ++index)
        recipes.append({ name, language, recipeRows(imported[index], idOf(index)), {} });
    return recipes;
}

// The recipes of every file of the folder, in file name order; the files that give none are named.
inline QList<CorpusRecipe> corpusRecipes(const QString &folder, QStringList &leftOut)
{
    QList<CorpusRecipe> recipes;
    QStringList names = QDir(folder).entryList(QDir::Files, QDir::Name);
    for (const QString &name : names) {
        QString failure;
        const QList<CorpusRecipe> ofFile = corpusRecipesOfFile(QDir(folder).filePath(name), failure);
        if (ofFile.isEmpty())
            leftOut.append(name + u": " + failure);
        recipes.append(ofFile);
    }
    return recipes;
}

// The catalogue of the recipe's language, English where the program has none.
inline std::unique_ptr<AppLocalizations> catalogueFor(const QString &language)
{
    try {
        return lookupAppLocalizations(language);
    } catch (const UnsupportedLocaleError &) {
        return lookupAppLocalizations(u"en");
    }
}

// The printout's labels by role, from the catalogue, as the recipe screen hands them over.
inline QList<std::pair<QString, QString>> printLabels(const AppLocalizations &catalogue)
{
    return {
        { QStringLiteral("ingredients"), catalogue.ingredientsTitle() },
        { QStringLiteral("instructions"), catalogue.tabInstructions() },
        { QStringLiteral("notes"), catalogue.printLabelNotes() },
        { QStringLiteral("prep"), catalogue.printLabelPrep() },
        { QStringLiteral("cook"), catalogue.printLabelCook() },
        { QStringLiteral("footer"), catalogue.printLabelFooter() },
        { QStringLiteral("page"), catalogue.printLabelPage() },
        { QStringLiteral("of"), catalogue.printLabelOf() },
    };
}

// The A4 shared document of the recipe, its faces chosen as the share sheet chooses them.
inline std::shared_ptr<const pdf::LaidOutDocument> sharedDocument(const CorpusRecipe &recipe, const AppLocalizations &catalogue, pdf::PdfFonts &fonts)
{
    const pdf::SharedDocumentTexts texts = pdf::SharedDocumentTexts::from(catalogue);
    const pdf::FontTheme theme
        = fonts.themeFor(pdf::sharedDocumentFontText(recipe.rows.recipe, recipe.rows.ingredients, recipe.rows.steps, recipe.linked), texts.languageCode);
    return pdf::createRecipePdf(recipe.rows.recipe, recipe.rows.ingredients, recipe.rows.steps, texts, recipe.linked, theme);
}

// The US Letter printout of the recipe, unscaled and inline, as the recipe screen prints it.
inline std::shared_ptr<const pdf::LaidOutDocument> printout(const CorpusRecipe &recipe, const AppLocalizations &catalogue, pdf::PdfFonts &fonts)
{
    const pdf::PrintableRecipe printable {
        .recipe = recipe.rows.recipe,
        .ingredients = recipe.rows.ingredients,
        .steps = recipe.rows.steps,
        .scale = 1,
        .columnar = false,
        .labels = printLabels(catalogue),
    };
    const pdf::FontTheme theme = fonts.themeFor(pdf::printoutFontText(printable));
    return pdf::createRecipePrintout(printable, theme, pdf::loadPrintPhoto(printable.recipe));
}

} // namespace bw::bench
