#pragma once

#include "app/l10n/catalogue.h"
#include "app/ui/widgets/nutrition/corrections/ingredienteditdialogmodel.h"
#include "app/ui/widgets/nutrition/corrections/linkedrecipepickermodel.h"
#include "app/ui/widgets/oneshottimers.h"
#include "tests/ui/widgets/nutrition/corrections/scriptedfoodlist.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace bw::test {

// The row corrections' view models for the Qt Quick tests, as CorrectionsFixture in the module
// BrindlewickTesting: edit dialogs over a food list whose searches the test answers, with timers that
// move only when the test says, and pickers over linked recipes the test describes. The fixture owns
// what it opens.
class CorrectionsFixture : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The queries searched so far, in order.
    Q_PROPERTY(QStringList queries READ queries NOTIFY searched FINAL)
    // The recipes the pickers' "Open <title>" handed over, in order.
    Q_PROPERTY(QStringList openedRecipes READ openedRecipes NOTIFY opened FINAL)

public:
    explicit CorrectionsFixture(QObject *parent = nullptr);
    ~CorrectionsFixture() override;

    [[nodiscard]] QStringList queries() const;
    [[nodiscard]] QStringList openedRecipes() const;

    // A dialog for the term, its row text and the row's nutrition ({ calories: 99.5, ... }).
    Q_INVOKABLE bw::IngredientEditDialogModel *openDialog(const QString &term, const QString &rowText, const QVariantMap &nutrition);
    // Ends the search of that index with foods, each { fdcId, description, category, calories }.
    Q_INVOKABLE void answerSearch(int search, const QVariantList &foods);
    Q_INVOKABLE void advance(int milliseconds);
    // What the dialog answered: { answered, chosen, isManual, fdcId, nutrition: { key: value } }.
    Q_INVOKABLE QVariantMap dialogAnswer(bw::IngredientEditDialogModel *dialog) const;

    // A picker over linked recipes, each { id, title, servings, nutritionJson, imagePath }; an empty
    // selected id chooses none.
    Q_INVOKABLE bw::LinkedRecipePickerModel *openPicker(const QString &ingredientName, const QVariantList &links, const QString &selectedId, double scale);
    // What the picker answered: { answered, chosen, recipeId, scale }.
    Q_INVOKABLE QVariantMap pickerAnswer(bw::LinkedRecipePickerModel *picker) const;

Q_SIGNALS:
    void searched();
    void opened();

private:
    [[nodiscard]] const Catalogue &catalogue() const;

    ScriptedFoodList m_foods;
    ManualTimers m_timers;
    Catalogue m_catalogue;
    QStringList m_opened;
};

} // namespace bw::test
