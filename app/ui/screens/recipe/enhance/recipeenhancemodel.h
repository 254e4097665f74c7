#pragma once

#include "app/database/tables/ingredients.h"
#include "app/database/tables/recipes.h"
#include "app/database/tables/steps.h"
#include "app/ui/screens/recipe/enhance/enhancerules.h"
#include "app/utils/json.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QVariantList>

#include <QCoro/QCoroTask>

#include <optional>

namespace bw {

class AiImportServices;
class AppLocalizations;

namespace enhance {

// A stored row's heading test, and an answer entry's: its "notes" a text that trims to "header" or
// "__header__".
[[nodiscard]] bool isStoredHeading(const std::optional<QString> &notes);
[[nodiscard]] bool isHeaderNote(const Json &entry);
// The lines compared: an ingredient as "amount unit name" (trimmed parts, empty ones left out), a
// heading as its name; a step as its trimmed instruction.
[[nodiscard]] QList<DiffLine> storedIngredientLines(const QList<Ingredient> &rows);
[[nodiscard]] QList<DiffLine> storedStepLines(const QList<Step> &rows);
[[nodiscard]] QList<DiffLine> answerIngredientLines(const Json &answer);
[[nodiscard]] QList<DiffLine> answerStepLines(const Json &answer);
[[nodiscard]] ListCounts storedCounts(const QList<Ingredient> &ingredients, const QList<Step> &steps);
[[nodiscard]] ListCounts answerCounts(const Json &answer);

} // namespace enhance

// The enhance screen of one stored recipe: it reads the recipe, copies the request for an outside
// assistant, reads the pasted answer, shows it as a result and as a line-by-line comparison with a
// summary of the changes, and on accepting rewrites the recipe. Nothing is written before that.
class RecipeEnhanceModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bw::AiImportServices *services READ services WRITE setServices NOTIFY inputsChanged FINAL)
    Q_PROPERTY(QString recipeId READ recipeId WRITE setRecipeId NOTIFY inputsChanged FINAL)
    Q_PROPERTY(bool loading READ isLoading NOTIFY stateChanged FINAL)
    // A live recipe was read.
    Q_PROPERTY(bool found READ isFound NOTIFY stateChanged FINAL)
    Q_PROPERTY(bool saving READ isSaving NOTIFY stateChanged FINAL)
    // The paste field's text.
    Q_PROPERTY(QString pasteText READ pasteText WRITE setPasteText NOTIFY pasteChanged FINAL)
    // Shown under the paste field until the user types; empty for none.
    Q_PROPERTY(QString errorText READ errorText NOTIFY pasteChanged FINAL)
    // An answer is read: the preview stage.
    Q_PROPERTY(bool previewing READ isPreviewing NOTIFY answerChanged FINAL)
    // The preview shows the comparison rather than the result.
    Q_PROPERTY(bool comparing READ isComparing WRITE setComparing NOTIFY answerChanged FINAL)
    // The change summary's chips, each { text, tone } with tone "primary", "warning", "tertiary" or
    // "plain", and whether the ingredient warning follows them.
    Q_PROPERTY(QVariantList summaryChips READ summaryChips NOTIFY answerChanged FINAL)
    Q_PROPERTY(bool ingredientWarning READ ingredientWarning NOTIFY answerChanged FINAL)
    // The result view: the title, the description (empty for none), the ingredients as
    // { isHeader, amount, name } and the steps as { isHeader, number, text }.
    Q_PROPERTY(QString resultTitle READ resultTitle NOTIFY answerChanged FINAL)
    Q_PROPERTY(QString resultDescription READ resultDescription NOTIFY answerChanged FINAL)
    Q_PROPERTY(QVariantList resultIngredients READ resultIngredients NOTIFY answerChanged FINAL)
    Q_PROPERTY(QVariantList resultSteps READ resultSteps NOTIFY answerChanged FINAL)
    // The comparison rows, each { text, isHeader, kind } with kind "same", "add" or "remove".
    Q_PROPERTY(QVariantList compareIngredients READ compareIngredients NOTIFY answerChanged FINAL)
    Q_PROPERTY(QVariantList compareSteps READ compareSteps NOTIFY answerChanged FINAL)

public:
    explicit RecipeEnhanceModel(QObject *parent = nullptr);
    ~RecipeEnhanceModel() override;

    void classBegin() override;
    void componentComplete() override;

    [[nodiscard]] AiImportServices *services() const;
    void setServices(AiImportServices *services);
    [[nodiscard]] QString recipeId() const;
    void setRecipeId(const QString &id);
    [[nodiscard]] bool isLoading() const;
    [[nodiscard]] bool isFound() const;
    [[nodiscard]] bool isSaving() const;
    [[nodiscard]] QString pasteText() const;
    // Typing takes the error away.
    void setPasteText(const QString &text);
    [[nodiscard]] QString errorText() const;
    [[nodiscard]] bool isPreviewing() const;
    [[nodiscard]] bool isComparing() const;
    void setComparing(bool comparing);
    [[nodiscard]] QVariantList summaryChips() const;
    [[nodiscard]] bool ingredientWarning() const;
    [[nodiscard]] QString resultTitle() const;
    [[nodiscard]] QString resultDescription() const;
    [[nodiscard]] QVariantList resultIngredients() const;
    [[nodiscard]] QVariantList resultSteps() const;
    [[nodiscard]] QVariantList compareIngredients() const;
    [[nodiscard]] QVariantList compareSteps() const;

    [[nodiscard]] QCoro::Task<> loadNow();
    // Puts the request on the clipboard; nothing without a recipe.
    Q_INVOKABLE void copyRequest();
    // Reads the trimmed paste; a blank one does nothing. True when the preview shows.
    Q_INVOKABLE bool preview();
    // Back to the input stage, the paste kept.
    Q_INVOKABLE void discard();
    // Rewrites the recipe from the answer; closeRequested(true) when done.
    Q_INVOKABLE void accept();
    [[nodiscard]] QCoro::Task<> acceptNow();

Q_SIGNALS:
    void inputsChanged();
    void stateChanged();
    void pasteChanged();
    void answerChanged();
    // The page closes with the result.
    void closeRequested(bool rewritten);

private:
    void start();
    // The texts of the language shown, from the services' catalogue; only while there are services.
    [[nodiscard]] const AppLocalizations &texts() const;
    [[nodiscard]] enhance::ChangeSummary summary() const;

    QPointer<AiImportServices> m_services;
    QMetaObject::Connection m_languageConnection;
    QString m_recipeId;
    bool m_complete = false;
    bool m_started = false;
    bool m_loading = true;
    bool m_saving = false;
    std::optional<Recipe> m_recipe;
    QList<Ingredient> m_ingredients;
    QList<Step> m_steps;
    QString m_paste;
    QString m_error;
    std::optional<Json> m_answer;
    bool m_comparing = false;
};

} // namespace bw
