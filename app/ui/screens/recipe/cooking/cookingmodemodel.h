#pragma once

#include "app/database/tables/ingredients.h"
#include "app/database/tables/recipes.h"
#include "app/database/tables/steps.h"
#include "app/models/nutritiondata.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace bw {

class AppLocalizations;
class CookingChecklistModel;
class CookingModeServices;
class CookingTimerListModel;

namespace cooking {
class CookingTimers;
class TimerTicker;
} // namespace cooking

// One cooking mode screen: the recipe read once by id, its steps (headings left out) as pages with
// the ingredients and timers each uses, the checklist of all ingredients, the per-serving nutrition,
// the running timers and voice control. While it lives the screen is kept awake and the system bars
// are hidden; it goes with the page, and nothing of it is stored but a finished cook.
//
// The inputs are set once, when the page is made; the screen opens when the component is complete.
class CookingModeModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(bw::CookingModeServices *services READ services WRITE setServices NOTIFY inputsChanged FINAL)
    Q_PROPERTY(QString recipeId READ recipeId WRITE setRecipeId NOTIFY inputsChanged FINAL)
    // 1 shows the recipe as written.
    Q_PROPERTY(double scale READ scale WRITE setScale NOTIFY inputsChanged FINAL)

    // Until the recipe has been read (or the read failed).
    Q_PROPERTY(bool loading READ isLoading NOTIFY loaded FINAL)
    // The read failed for another reason than a missing recipe: the screen says so and offers to close.
    Q_PROPERTY(bool failed READ hasFailed NOTIFY loaded FINAL)
    Q_PROPERTY(QString title READ title NOTIFY loaded FINAL)
    // One map per step page: number, header ("Step 1 / 3  ·  2.0x"), text, pills (the ingredient
    // labels it uses) and timers (maps of seconds, label and tooltip).
    Q_PROPERTY(QVariantList stepPages READ stepPages NOTIFY loaded FINAL)
    Q_PROPERTY(int stepCount READ stepCount NOTIFY loaded FINAL)
    Q_PROPERTY(int currentStep READ currentStep NOTIFY currentStepChanged FINAL)
    Q_PROPERTY(bool canGoBack READ canGoBack NOTIFY currentStepChanged FINAL)
    Q_PROPERTY(bool canGoNext READ canGoNext NOTIFY currentStepChanged FINAL)
    // The finish button replaces Next on the last step.
    Q_PROPERTY(bool onLastStep READ isOnLastStep NOTIFY currentStepChanged FINAL)
    Q_PROPERTY(bw::CookingChecklistModel *checklist READ checklist CONSTANT FINAL)
    // The checklist replaces the step pages.
    Q_PROPERTY(bool ingredientsShown READ ingredientsShown NOTIFY togglesChanged FINAL)
    Q_PROPERTY(bool nutritionShown READ nutritionShown NOTIFY togglesChanged FINAL)
    // The per-serving nutrition holds one of the strip's eight values: the toggle shows.
    Q_PROPERTY(bool hasNutrition READ hasNutrition NOTIFY loaded FINAL)
    // The strip's pills: maps of value ("413", "30g") and label.
    Q_PROPERTY(QVariantList nutritionPills READ nutritionPills NOTIFY loaded FINAL)
    Q_PROPERTY(bw::CookingTimerListModel *timers READ timers CONSTANT FINAL)
    // The picker's lengths: maps of text ("5 min") and seconds.
    Q_PROPERTY(QVariantList timerChoices READ timerChoices NOTIFY loaded FINAL)
    // The end dialog of timers that finished: shown until dismissed, one at a time.
    Q_PROPERTY(bool timerDoneShown READ timerDoneShown NOTIFY timerDoneChanged FINAL)
    Q_PROPERTY(QString timerDoneTitle READ timerDoneTitle NOTIFY timerDoneChanged FINAL)
    Q_PROPERTY(QString timerDoneText READ timerDoneText NOTIFY timerDoneChanged FINAL)
    // Voice control is on.
    Q_PROPERTY(bool listening READ isListening NOTIFY voiceChanged FINAL)
    // The last words heard, lower case; empty until something was heard.
    Q_PROPERTY(QString heardWords READ heardWords NOTIFY voiceChanged FINAL)
    // The listening strip: the heard words in double quotation marks, or the hint.
    Q_PROPERTY(QString voiceStripText READ voiceStripText NOTIFY voiceChanged FINAL)

public:
    explicit CookingModeModel(QObject *parent = nullptr);
    ~CookingModeModel() override;

    [[nodiscard]] CookingModeServices *services() const;
    void setServices(CookingModeServices *services);
    [[nodiscard]] QString recipeId() const;
    void setRecipeId(const QString &recipeId);
    [[nodiscard]] double scale() const;
    void setScale(double scale);

    [[nodiscard]] bool isLoading() const;
    [[nodiscard]] bool hasFailed() const;
    [[nodiscard]] QString title() const;
    [[nodiscard]] QVariantList stepPages() const;
    [[nodiscard]] int stepCount() const;
    [[nodiscard]] int currentStep() const;
    [[nodiscard]] bool canGoBack() const;
    [[nodiscard]] bool canGoNext() const;
    [[nodiscard]] bool isOnLastStep() const;
    [[nodiscard]] CookingChecklistModel *checklist() const;
    [[nodiscard]] bool ingredientsShown() const;
    [[nodiscard]] bool nutritionShown() const;
    [[nodiscard]] bool hasNutrition() const;
    [[nodiscard]] QVariantList nutritionPills() const;
    [[nodiscard]] CookingTimerListModel *timers() const;
    [[nodiscard]] QVariantList timerChoices() const;
    [[nodiscard]] bool timerDoneShown() const;
    [[nodiscard]] QString timerDoneTitle() const;
    [[nodiscard]] QString timerDoneText() const;
    [[nodiscard]] bool isListening() const;
    [[nodiscard]] QString heardWords() const;
    [[nodiscard]] QString voiceStripText() const;

    void classBegin() override;
    void componentComplete() override;

    // One step on or back, from the keys, the buttons and voice: asks the pager to move (pageRequested)
    // with a light impact; nothing on the last or first step.
    Q_INVOKABLE void nextStep();
    Q_INVOKABLE void previousStep();
    // The pager shows another page: the current step follows, with a selection click.
    Q_INVOKABLE void showPage(int index);
    Q_INVOKABLE void toggleIngredients();
    Q_INVOKABLE void toggleNutrition();
    Q_INVOKABLE void startTimer(int seconds);
    Q_INVOKABLE void startStepTimer(int stepIndex, int seconds);
    Q_INVOKABLE void stopTimer(quint64 timerId);
    Q_INVOKABLE void dismissTimerDone();
    Q_INVOKABLE void toggleVoice();
    // The program came back to the foreground: timers that ran out meanwhile end now.
    Q_INVOKABLE void resumed();
    // Leaves without recording anything.
    Q_INVOKABLE void leave();
    // Records the cook and leaves.
    Q_INVOKABLE void finish();

    // The words a recogniser heard, as its result callback hands them over.
    void handleVoiceResult(const QString &words);

Q_SIGNALS:
    void inputsChanged();
    void loaded();
    void currentStepChanged();
    void togglesChanged();
    void timerDoneChanged();
    void voiceChanged();
    // The pager should move to this page.
    void pageRequested(int index);
    // The screen should close.
    void closeRequested();
    // For a message of 4 seconds at the bottom of the screen.
    void voiceUnavailable(const QString &message);

private:
    struct RecipeRead;

    void open();
    QCoro::Task<> load();
    QCoro::Task<> turnVoiceOn();
    void listenAgain();
    void buildPages();
    void announceTimersDone(const QStringList &labels);
    // The texts of the language shown, from the services' catalogue; only while there are services.
    [[nodiscard]] const AppLocalizations &texts() const;
    // The catalogue's language changed: the pages and texts are made again.
    void retext();
    void close();

    QPointer<CookingModeServices> m_services;
    QString m_recipeId;
    double m_scale = 1;
    bool m_completed = false;
    bool m_open = false;
    bool m_closed = false;

    bool m_loading = true;
    bool m_failed = false;
    std::optional<bw::Recipe> m_recipe;
    QList<Ingredient> m_ingredients;
    QList<Step> m_steps;
    std::optional<NutritionData> m_nutrition;
    QVariantList m_stepPages;
    int m_currentStep = 0;
    bool m_ingredientsShown = false;
    bool m_nutritionShown = false;
    QStringList m_timerDoneTexts;

    bool m_recognizerReady = false;
    bool m_listening = false;
    bool m_turningOn = false;
    QString m_heardWords;

    QMetaObject::Connection m_languageConnection;
    std::unique_ptr<CookingChecklistModel> m_checklist;
    std::unique_ptr<cooking::TimerTicker> m_ticker;
    std::unique_ptr<cooking::CookingTimers> m_timers;
    std::unique_ptr<CookingTimerListModel> m_timerBars;
};

} // namespace bw
