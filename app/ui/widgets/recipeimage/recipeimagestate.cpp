/*
 * Keeps two states for QML in step with their inputs. In both, a setter that changes a value emits
 * inputChanged, which the constructor has connected to the recomputation; the results are stored
 * first and then announced by a single signal. RecipeImageChoice stays silent when its results are
 * the same as before, while RecipeTileState announces each recomputation. Inputs changed one after
 * another each cause a recomputation of their own.
 */
#include "app/ui/widgets/recipeimage/recipeimagestate.h"

#include "app/data/defaultrecipeimages.h"
#include "app/theme/qtcolor.h"
#include "app/theme/recipetile.h"
#include "app/ui/widgets/recipeimage/recipeimagechoice.h"
#include "app/utils/files/fileexistscache.h"

using namespace Qt::StringLiterals;

namespace bw {

// Chooses nothing yet: the initial Fallback and Placeholder stand until an input changes, and they
// are what an empty reference and title call for.
RecipeImageChoice::RecipeImageChoice(QObject *parent) : QObject(parent)
{
    // Connected before anyone else can be, so a direct listener of inputChanged already finds the
    // new choice.
    connect(this, &RecipeImageChoice::inputChanged, this, &RecipeImageChoice::choose);
}

QString RecipeImageChoice::reference() const
{
    return m_reference;
}

void RecipeImageChoice::setReference(const QString &reference)
{
    // The same reference again emits nothing and so does not make the file cache answer anew.
    if (m_reference != reference) {
        m_reference = reference;
        Q_EMIT inputChanged();
    }
}

QString RecipeImageChoice::recipeId() const
{
    return m_recipeId;
}

// The id affects only the fallback, but choose runs as a whole, so a local reference is tested
// again as well.
void RecipeImageChoice::setRecipeId(const QString &recipeId)
{
    if (m_recipeId != recipeId) {
        m_recipeId = recipeId;
        Q_EMIT inputChanged();
    }
}

QString RecipeImageChoice::title() const
{
    return m_title;
}

void RecipeImageChoice::setTitle(const QString &title)
{
    if (m_title != title) {
        m_title = title;
        Q_EMIT inputChanged();
    }
}

RecipeImageChoice::Branch RecipeImageChoice::branch() const
{
    return m_branch;
}

RecipeImageChoice::FallbackKind RecipeImageChoice::fallbackKind() const
{
    return m_fallback;
}

QUrl RecipeImageChoice::fileSource() const
{
    return m_fileSource;
}

QUrl RecipeImageChoice::starterSource() const
{
    return m_starterSource;
}

void RecipeImageChoice::choose()
{
    const RecipeImageBranch branch = chooseRecipeImage(m_reference, [](const QString &reference) { return FileExistsCache::shared().exists(reference); });
    const RecipeImageFallback fallback = chooseRecipeImageFallback(m_recipeId, m_title);
    // Mapped value by value, so the order of the plain enums need not match that of the QML ones.
    const Branch newBranch = branch == RecipeImageBranch::Server ? Server : branch == RecipeImageBranch::File ? File : Fallback;
    const FallbackKind newFallback = fallback == RecipeImageFallback::Starter ? Starter : fallback == RecipeImageFallback::Tile ? Tile : Placeholder;
    const QUrl fileSource = newBranch == File ? photoImageUrl(m_reference) : QUrl();
    // Starter is chosen only for an id that has an asset, so the empty default is not expected to
    // be used.
    const QUrl starterSource = newFallback == Starter ? QUrl(u"qrc:/"_s + defaultRecipeImageAsset(m_recipeId).value_or(QString())) : QUrl();
    // All four results are compared: going from one local file to another keeps the branch at File
    // and differs only in fileSource.
    if (newBranch == m_branch && newFallback == m_fallback && fileSource == m_fileSource && starterSource == m_starterSource) {
        return;
    }
    // Stored together before the signal, so a listener never sees a new branch with an old
    // address.
    m_branch = newBranch;
    m_fallback = newFallback;
    m_fileSource = fileSource;
    m_starterSource = starterSource;
    Q_EMIT choiceChanged();
}

RecipeTileState::RecipeTileState(QObject *parent) : QObject(parent)
{
    connect(this, &RecipeTileState::inputChanged, this, &RecipeTileState::generate);
    // Run once here because no input may ever change, and the colours would then stay invalid.
    generate();
}

QString RecipeTileState::title() const
{
    return m_title;
}

void RecipeTileState::setTitle(const QString &title)
{
    if (m_title != title) {
        m_title = title;
        Q_EMIT inputChanged();
    }
}

QString RecipeTileState::courseId() const
{
    return m_courseId;
}

void RecipeTileState::setCourseId(const QString &courseId)
{
    if (m_courseId != courseId) {
        m_courseId = courseId;
        Q_EMIT inputChanged();
    }
}

QString RecipeTileState::categoryId() const
{
    return m_categoryId;
}

void RecipeTileState::setCategoryId(const QString &categoryId)
{
    if (m_categoryId != categoryId) {
        m_categoryId = categoryId;
        Q_EMIT inputChanged();
    }
}

QColor RecipeTileState::startColor() const
{
    return m_start;
}

QColor RecipeTileState::endColor() const
{
    return m_end;
}

QString RecipeTileState::glyph() const
{
    return m_glyph;
}

QString RecipeTileState::letter() const
{
    return m_letter;
}

// QML passes plain numbers, so 0 or less becomes a missing height here. contentSize(0, 100) uses
// the given 100 and returns 42; contentSize(200, 100) uses the bounded 200 and returns the limit
// of 72.
double RecipeTileState::contentSize(double boundedHeight, double givenHeight) const
{
    return recipeTileContentSize(
        boundedHeight > 0 ? std::optional<double>(boundedHeight) : std::nullopt, givenHeight > 0 ? std::optional<double>(givenHeight) : std::nullopt);
}

// Recomputes the whole tile from all three inputs, whichever of them changed.
void RecipeTileState::generate()
{
    const RecipeTile tile = generateRecipeTile(m_title, m_courseId, m_categoryId);
    m_start = toQColor(tile.colors[0]);
    m_end = toQColor(tile.colors[1]);
    m_glyph = tile.glyph;
    m_letter = tile.letter;
    // Emitted without a comparison, so bindings are evaluated again even if the tile came out the
    // same.
    Q_EMIT tileChanged();
}

} // namespace bw

#include "moc_recipeimagestate.cpp"
