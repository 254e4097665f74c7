#pragma once

#include "app/router/approuter.h"
#include "app/ui/screens/onboarding/onboardingflow.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace bw {

// The first-run flow as QML names it: App.onboarding, which the book and the home screen are given.
struct OnboardingFlowForeign
{
    Q_GADGET
    QML_FOREIGN(bw::OnboardingFlow)
    QML_NAMED_ELEMENT(OnboardingFlow)
    QML_UNCREATABLE("The composition root makes the one flow; QML reads it as App.onboarding.")
};

// The onboarding book's state for one showing of the screen: its ten sample pages, the page it is
// on, the turn of a page every four seconds, and the two choices, each of which closes the screen.
// The page-turn timer runs on the screen's own clock (elapsed), which the screen moves on to the next
// turn when its timer fires (so nothing runs between turns) and a test sets by hand.
class BookIntroViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The first-run flow the choices go through; set once, when the screen is made.
    Q_PROPERTY(bw::OnboardingFlow *onboarding READ onboarding WRITE setOnboarding NOTIFY onboardingChanged REQUIRED FINAL)
    // The router the screen closes itself with; set once, when the screen is made.
    Q_PROPERTY(bw::AppRouter *router READ router WRITE setRouter NOTIFY routerChanged REQUIRED FINAL)
    // The sample pages, each a map: title, blurb, picture (a URL, empty when the program lacks it),
    // leftIngredients and rightIngredients (the two columns of lines), dropCap (the preparation's first
    // character), preparationRest (the rest of it), pageNumber (in Roman numerals), and the generated
    // tile shown in place of a picture: tileStart and tileEnd (its gradient), tileLetter and tileGlyph.
    Q_PROPERTY(QVariantList pages READ pages CONSTANT FINAL)
    Q_PROPERTY(int pageCount READ pageCount CONSTANT FINAL)
    // The sample page shown, 0 to 9, whichever index of the endless page view shows it.
    Q_PROPERTY(int currentPage READ currentPage NOTIFY currentPageChanged FINAL)
    // True from the press of the add button on: the button shows a spinner and neither choice can be
    // made again.
    Q_PROPERTY(bool adding READ isAdding NOTIFY addingChanged FINAL)
    // How long the screen has been shown, in milliseconds; a page turns when it has stood for 4,000.
    Q_PROPERTY(double elapsed READ elapsed WRITE setElapsed NOTIFY elapsedChanged FINAL)
    // When, on that clock, the next page turns: 4,000 after the last change of page. Once the choice is
    // made no page turns by itself (nextTurnAt stays as it was and turnScheduled is not signalled).
    Q_PROPERTY(double nextTurnAt READ nextTurnAt NOTIFY turnScheduled FINAL)
    Q_PROPERTY(double turnInterval READ turnInterval CONSTANT FINAL)

public:
    static constexpr double pageTurnIntervalMs = 4000;

    explicit BookIntroViewModel(QObject *parent = nullptr);

    [[nodiscard]] OnboardingFlow *onboarding() const;
    void setOnboarding(OnboardingFlow *onboarding);
    [[nodiscard]] AppRouter *router() const;
    void setRouter(AppRouter *router);
    [[nodiscard]] const QVariantList &pages() const;
    [[nodiscard]] int pageCount() const;
    [[nodiscard]] int currentPage() const;
    [[nodiscard]] bool isAdding() const;
    [[nodiscard]] double elapsed() const;
    void setElapsed(double elapsed);
    [[nodiscard]] double nextTurnAt() const;
    [[nodiscard]] static double turnInterval();

    // The page view came to this index, by a swipe or by an animated turn; the page then stands for
    // another four seconds.
    Q_INVOKABLE void showIndex(int index);
    // The two choices; each is taken once, and only before adding began.
    Q_INVOKABLE void addStarterRecipes();
    Q_INVOKABLE void startEmpty();

Q_SIGNALS:
    void onboardingChanged();
    void routerChanged();
    void currentPageChanged();
    void addingChanged();
    void elapsedChanged();
    // The next turn was set anew: the screen's timer waits a whole interval from now.
    void turnScheduled();
    // Time to turn: the page view animates to this index.
    void pageTurnRequested(int index);
    // The outcome of adding, just before the screen closes: how many starters were added (0 when the
    // library held them all), or that adding failed. Why it failed goes to the diagnostic log, not to
    // the user: it is the database's own English text.
    void starterRecipesAdded(int count);
    void addingFailed();

private:
    QCoro::Task<> add();
    void close();

    QPointer<OnboardingFlow> m_onboarding;
    QPointer<AppRouter> m_router;
    QVariantList m_pages;
    int m_currentPage = 0;
    bool m_adding = false;
    bool m_chosen = false;
    double m_elapsed = 0;
    double m_turnDueAt = pageTurnIntervalMs;
};

} // namespace bw
