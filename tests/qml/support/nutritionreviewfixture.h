#pragma once

#include "app/ui/widgets/nutrition/review/nutritionreviewmodel.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace bw::test {

// A nutrition review model and the calculations its Qt Quick Test shows: an eight-row recipe with a
// row of every kind (built-in, food list, zero calories, a linked recipe at twice its amount, a typed
// correction, an uncertain and an unfound row), whose fat and protein look implausible and whose
// potassium some counted rows lack; and a recipe without rows.
class NutritionReviewFixture : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bw::NutritionReviewModel *model READ model CONSTANT FINAL)
    // Where the screenshots go (BRINDLEWICK_SCREENSHOT_DIR); empty when none are wanted.
    Q_PROPERTY(QString screenshotDir READ screenshotDir CONSTANT FINAL)

public:
    explicit NutritionReviewFixture(QObject *parent = nullptr);

    [[nodiscard]] NutritionReviewModel *model() const;
    [[nodiscard]] QString screenshotDir() const;

    // The eight-row recipe; with edited, its ham row counts as corrected in this sheet.
    Q_INVOKABLE void showRecipe(bool edited);
    Q_INVOKABLE void showEmpty();

private:
    NutritionReviewModel *m_model;
};

} // namespace bw::test
