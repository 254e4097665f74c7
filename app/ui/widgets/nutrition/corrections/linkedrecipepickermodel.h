#pragma once

#include "app/models/keyedlistmodel.h"
#include "app/ui/widgets/nutrition/calculation/nutritionsheettypes.h"

#include <QFuture>
#include <QList>
#include <QObject>
#include <QPromise>
#include <QString>
#include <QVariantList>

#include <array>
#include <optional>

namespace bw {

class Catalogue;

// The linked recipes a picker offers, one row each in link order, keyed by recipe id.
// Not final: QML's type registration derives from it.
class LinkedRecipeOptionsModel : public KeyedListModel
{
    Q_OBJECT

public:
    enum Role {
        RecipeIdRole = Qt::UserRole + 1,
        TitleRole,
        ImagePathRole,
        CourseIdRole,
        CategoryIdRole,
        // The recipe's servings text; empty for none.
        ServingsRole,
        // The recipe's nutrition reads: the calorie line shows "400 cal total", else "No nutrition data".
        HasNutritionRole,
        CalorieLineRole,
        SelectedRole,
    };
    Q_ENUM(Role)

    struct Row
    {
        QString recipeId;
        QString title;
        QString imagePath;
        QString courseId;
        QString categoryId;
        QString servings;
        bool hasNutrition = false;
        QString calorieLine;
        bool selected = false;

        friend bool operator==(const Row &, const Row &) = default;
    };

    using KeyedListModel::KeyedListModel;

    void setRows(const QList<Row> &rows);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

private:
    QList<Row> m_rows;
};

// One shown linked-recipe picker: which of the recipes linked from an ingredient row stands for it and
// how much of it (the scale), with the calories and macronutrients that gives. Choices stay in the picker
// until "Apply & Recalculate" answers them; closing it any other way answers nothing. "Open <title>"
// (offered for a chosen recipe without nutrition) hands the recipe to the request's openRecipe and leaves
// the picker open: the sheet decides whether it closes.
class LinkedRecipePickerModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString ingredientName READ ingredientName CONSTANT FINAL)
    // The share of the offered height the sheet opens at: more for more than one recipe.
    Q_PROPERTY(double heightFraction READ heightFraction CONSTANT FINAL)
    // "2 recipes linked"; empty for one recipe or none.
    Q_PROPERTY(QString countText READ countText NOTIFY changed FINAL)
    Q_PROPERTY(bw::LinkedRecipeOptionsModel *options READ options CONSTANT FINAL)
    // "Nutrition from Tomato sauce", or "Nutrition from linked recipe" while none is chosen.
    Q_PROPERTY(QString previewTitle READ previewTitle NOTIFY changed FINAL)
    // The scale's text ("0.5x") while it is not 1; empty at 1.
    Q_PROPERTY(QString scaleBadge READ scaleBadge NOTIFY changed FINAL)
    // The chosen recipe's nutrition reads: the preview shows its rows, else the warning line.
    Q_PROPERTY(bool hasPreview READ hasPreview NOTIFY changed FINAL)
    // Calories, protein, fat and carbohydrates of the chosen recipe times the scale: each { key, label,
    // value, unit }, the value a whole number.
    Q_PROPERTY(QVariantList previewRows READ previewRows NOTIFY changed FINAL)
    // The scale chips, the four presets and the custom one: each { label, selected }.
    Q_PROPERTY(QVariantList chips READ chips NOTIFY changed FINAL)
    // A recipe is chosen and has no nutrition: "Open <title>" is offered.
    Q_PROPERTY(bool showsOpenButton READ showsOpenButton NOTIFY changed FINAL)
    Q_PROPERTY(QString openLabel READ openLabel NOTIFY changed FINAL)
    // The custom scale dialog's field.
    Q_PROPERTY(QString customScaleText READ customScaleText WRITE setCustomScaleText NOTIFY customScaleTextChanged FINAL)

public:
    static constexpr std::array<double, 4> presetScales { 0.25, 0.5, 1.0, 2.0 };

    // The catalogue must outlive the picker.
    LinkedRecipePickerModel(nutrition::LinkedRecipePickerRequest request, const Catalogue &catalogue, QObject *parent = nullptr);
    ~LinkedRecipePickerModel() override;

    [[nodiscard]] QString ingredientName() const;
    [[nodiscard]] double heightFraction() const;
    [[nodiscard]] QString countText() const;
    [[nodiscard]] LinkedRecipeOptionsModel *options();
    [[nodiscard]] QString previewTitle() const;
    [[nodiscard]] QString scaleBadge() const;
    [[nodiscard]] bool hasPreview() const;
    [[nodiscard]] QVariantList previewRows() const;
    [[nodiscard]] QVariantList chips() const;
    [[nodiscard]] bool showsOpenButton() const;
    [[nodiscard]] QString openLabel() const;
    [[nodiscard]] QString customScaleText() const;
    // What the user typed; only its leading decimal number stays.
    void setCustomScaleText(const QString &text);

    [[nodiscard]] const std::optional<QString> &selectedRecipeId() const;
    [[nodiscard]] double scale() const;
    // The scale was typed in or is none of the presets: the custom chip is the selected one.
    [[nodiscard]] bool isCustomScale() const;

    // A tap on an option: its recipe becomes the chosen one; the scale stays.
    Q_INVOKABLE void select(int row);
    // A tap on a chip: a preset sets its scale; the custom chip opens the custom scale dialog, which
    // starts with the scale's text (customScaleRequested).
    Q_INVOKABLE void tapChip(int chip);
    // The dialog's "Set": the typed number becomes the scale and true closes the dialog; an empty text,
    // a number not above 0 or one too large to be finite keeps it open and the scale unchanged.
    Q_INVOKABLE bool setCustomScale();
    // "Open <title>".
    Q_INVOKABLE void openRecipe();
    // "Apply & Recalculate": answers the chosen recipe and scale.
    Q_INVOKABLE void apply();
    // The close or cancel button, a dismissal, or the sheet closing the picker: answers nothing.
    Q_INVOKABLE void cancel();

    [[nodiscard]] QFuture<std::optional<nutrition::LinkedRecipeChoice>> answer();
    [[nodiscard]] bool hasAnswered() const;

Q_SIGNALS:
    void changed();
    void customScaleTextChanged();
    // The custom chip was tapped: show the custom scale dialog.
    void customScaleRequested();
    // The picker answered and closes.
    void answered();

private:
    [[nodiscard]] const RecipeLinkInfo *selectedLink() const;
    [[nodiscard]] std::optional<NutritionData> scaledNutrition() const;
    void setScale(double scale, bool custom);
    void update();
    void finish(std::optional<nutrition::LinkedRecipeChoice> choice);

    nutrition::LinkedRecipePickerRequest m_request;
    const Catalogue &m_catalogue;
    std::optional<QString> m_selectedId;
    double m_scale = 1.0;
    bool m_isCustomScale = false;
    QString m_customScaleText;
    LinkedRecipeOptionsModel m_options;
    QPromise<std::optional<nutrition::LinkedRecipeChoice>> m_answer;
    bool m_answered = false;
};

namespace nutrition {

// A linked recipe's nutrition for the whole recipe: its stored record (none when it has none or it does
// not read) made whole-recipe with the servings count of its servings text.
[[nodiscard]] std::optional<NutritionData> wholeRecipeNutritionOf(const Recipe &recipe);

} // namespace nutrition

} // namespace bw
