#pragma once

#include "app/l10n/catalogue.h"
#include "app/ui/widgets/nutrition/calculation/nutritionsheetservice.h"
#include "app/ui/widgets/oneshottimers.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace bw::test {

class ScriptedSheetBackend;

// The nutrition calculation sheet for the Qt Quick tests, as NutritionSheetFixture in the module
// BrindlewickTesting: a session over a calculation that answers only when the test says, for a recipe
// of three rows ("200 g cheddar cheese", "1 onion", "2 cup water"), and what the sheet saved.
class NutritionSheetFixture : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bw::nutrition::NutritionSheetService *service READ service CONSTANT FINAL)
    Q_PROPERTY(bw::nutrition::NutritionSheetSession *session READ session NOTIFY sessionChanged FINAL)
    Q_PROPERTY(int calculations READ calculations NOTIFY calculationsChanged FINAL)
    // The sheet answered; savedCalories and savedServings hold the record's, -1 when it answered none.
    Q_PROPERTY(bool answered READ isAnswered NOTIFY answeredChanged FINAL)
    Q_PROPERTY(double savedCalories READ savedCalories NOTIFY answeredChanged FINAL)
    Q_PROPERTY(int savedServings READ savedServings NOTIFY answeredChanged FINAL)

public:
    explicit NutritionSheetFixture(QObject *parent = nullptr);
    ~NutritionSheetFixture() override;

    [[nodiscard]] nutrition::NutritionSheetService *service() const;
    [[nodiscard]] nutrition::NutritionSheetSession *session() const;
    [[nodiscard]] int calculations() const;
    [[nodiscard]] bool isAnswered() const;
    [[nodiscard]] double savedCalories() const;
    [[nodiscard]] int savedServings() const;

    // A new session for the servings text, with a stored record of that many calories for that many
    // servings (calories below 0: none; servings 0: a record per serving).
    Q_INVOKABLE void open(const QString &servings, double storedCalories = -1, int storedServings = 0);
    // Answers the newest calculation: the recipe's total and one serving's calories; the second row
    // uncertain, the water a zero-calorie row.
    Q_INVOKABLE void answerCalculation(double totalCalories, double perServingCalories);
    Q_INVOKABLE void failCalculation(const QString &message);

Q_SIGNALS:
    void sessionChanged();
    void calculationsChanged();
    void answeredChanged();

private:
    Catalogue m_catalogue;
    ManualTimers m_timers;
    // Owned by the service.
    ScriptedSheetBackend *m_backend = nullptr;
    std::unique_ptr<nutrition::NutritionSheetService> m_service;
    nutrition::NutritionSheetSession *m_session = nullptr;
    std::optional<std::optional<NutritionData>> m_answer;
};

} // namespace bw::test
