/*
 * Runs the book on a clock handed in from outside: setElapsed asks the view for the next page when
 * a turn is due, and showIndex, called when the view gets there, moves the current page and puts
 * the next turn off by a whole interval. Either choice sets m_chosen, which is never cleared and
 * stops the automatic turns. Starting empty closes the book at once, while adding waits in a
 * coroutine, signals its outcome and then closes.
 */
#include "app/ui/screens/onboarding/bookintroviewmodel.h"

#include "app/theme/qtcolor.h"
#include "app/theme/recipetile.h"
#include "app/ui/screens/onboarding/bookpages.h"
#include "app/utils/diagnostics.h"

#include <QColor>
#include <QFile>
#include <QUrl>

#include <exception>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

// Builds the maps once for the constructor; QML looks the values up by these key strings, so a
// renamed key must be renamed there too.
QVariantList pageDescriptions()
{
    QVariantList pages;
    const QList<onboarding::BookRecipe> &recipes = onboarding::bookRecipes();
    for (qsizetype index = 0; index < recipes.size(); ++index) {
        const onboarding::BookRecipe &recipe = recipes[index];
        // An empty preparation gives 1 here, which is harmless: left(1) and mid(1) of an empty
        // string are both empty.
        const auto [left, right] = onboarding::ingredientColumns(recipe.ingredients);
        // A character outside the basic plane is two units; the drop cap keeps them together.
        const qsizetype capLength = recipe.preparation.size() > 1 && recipe.preparation.at(0).isHighSurrogate() ? 2 : 1;
        const RecipeTile tile = generateRecipeTile(recipe.title);
        // QFile wants ":/assets/..." and QML wants "qrc:/assets/...", so the same path serves both
        // once "qrc" is put before it.
        const QString resource = u":/"_s + recipe.picture;
        pages.append(QVariantMap {
            { u"title"_s, recipe.title },
            { u"blurb"_s, recipe.blurb },
            { u"picture"_s, QFile::exists(resource) ? QUrl(u"qrc"_s + resource) : QUrl() },
            { u"leftIngredients"_s, left },
            { u"rightIngredients"_s, right },
            { u"dropCap"_s, recipe.preparation.left(capLength) },
            { u"preparationRest"_s, recipe.preparation.mid(capLength) },
            { u"pageNumber"_s, onboarding::toRoman(int(index) + 1) },
            { u"tileStart"_s, toQColor(tile.colors[0]) },
            { u"tileEnd"_s, toQColor(tile.colors[1]) },
            { u"tileLetter"_s, tile.letter },
            { u"tileGlyph"_s, tile.glyph },
        });
    }
    return pages;
}

} // namespace

BookIntroViewModel::BookIntroViewModel(QObject *parent) : QObject(parent), m_pages(pageDescriptions())
{
}

OnboardingFlow *BookIntroViewModel::onboarding() const
{
    return m_onboarding;
}

void BookIntroViewModel::setOnboarding(OnboardingFlow *onboarding)
{
    if (onboarding == m_onboarding) {
        return;
    }
    m_onboarding = onboarding;
    Q_EMIT onboardingChanged();
}

AppRouter *BookIntroViewModel::router() const
{
    return m_router;
}

void BookIntroViewModel::setRouter(AppRouter *router)
{
    if (router == m_router) {
        return;
    }
    m_router = router;
    Q_EMIT routerChanged();
}

const QVariantList &BookIntroViewModel::pages() const
{
    return m_pages;
}

int BookIntroViewModel::pageCount() const
{
    return int(m_pages.size());
}

int BookIntroViewModel::currentPage() const
{
    return m_currentPage;
}

bool BookIntroViewModel::isAdding() const
{
    return m_adding;
}

double BookIntroViewModel::elapsed() const
{
    return m_elapsed;
}

void BookIntroViewModel::setElapsed(double elapsed)
{
    if (elapsed == m_elapsed) {
        return;
    }
    m_elapsed = elapsed;
    Q_EMIT elapsedChanged();
    // The timer is periodic: it keeps its beat even when a turn does not change the page.
    if (!m_chosen && elapsed >= m_turnDueAt) {
        // Counted from the time passed in, not from the missed due time: a call at 4,100 sets
        // 8,100, so a late call asks for one turn and not several.
        m_turnDueAt = elapsed + pageTurnIntervalMs;
        Q_EMIT turnScheduled();
        Q_EMIT pageTurnRequested((m_currentPage + 1) % pageCount());
    }
}

double BookIntroViewModel::nextTurnAt() const
{
    return m_turnDueAt;
}

double BookIntroViewModel::turnInterval()
{
    return pageTurnIntervalMs;
}

void BookIntroViewModel::showIndex(int index)
{
    // The remainder of a negative number is negative in C++, hence the second step: with ten
    // pages, index -1 gives 9 and index 23 gives 3.
    const int page = ((index % pageCount()) + pageCount()) % pageCount();
    // Done even when the page is the same, so a swipe that falls back also restarts the wait.
    m_turnDueAt = m_elapsed + pageTurnIntervalMs;
    Q_EMIT turnScheduled();
    if (page != m_currentPage) {
        m_currentPage = page;
        Q_EMIT currentPageChanged();
    }
}

void BookIntroViewModel::addStarterRecipes()
{
    if (m_chosen || !m_onboarding) {
        return;
    }
    // Set before add starts, since the coroutine runs at once up to its first wait.
    m_chosen = true;
    m_adding = true;
    Q_EMIT addingChanged();
    // The adding finishes on its own, with the screen or without it.
    add();
}

void BookIntroViewModel::startEmpty()
{
    if (m_chosen || !m_onboarding) {
        return;
    }
    m_chosen = true;
    m_onboarding->startEmpty();
    close();
}

QCoro::Task<> BookIntroViewModel::add()
{
    // This guard and the locals below live in the coroutine's frame, so they can still be read if
    // the model is destroyed during the wait.
    QPointer<BookIntroViewModel> guard(this);
    std::optional<StarterSeedResult> result;
    QString failure;
    // An exception must not leave the coroutine here, or neither addingFailed nor close would
    // follow and the spinner would stay.
    try {
        QCoro::Task<StarterSeedResult> adding = m_onboarding->addStarterRecipes();
        result = co_await std::move(adding);
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what());
    }
    // The outcome is shown only while the screen is.
    if (!guard) {
        co_return;
    }
    if (result && !result->hasFailed()) {
        Q_EMIT starterRecipesAdded(result->inserted);
    } else {
        // The seeding has written why it failed.
        if (!result) {
            diag(u"Onboarding", u"The starter recipes could not be added: "_s % failure);
        }
        Q_EMIT addingFailed();
    }
    close();
}

void BookIntroViewModel::close()
{
    if (!m_router) {
        return;
    }
    // Only the book itself is closed: a page opened over it meanwhile stays.
    const QList<RoutePage> pages = m_router->router().pages();
    if (!pages.isEmpty() && pages.constLast().routeName == OnboardingFlow::bookRouteName) {
        m_router->pop();
    }
}

} // namespace bw

#include "moc_bookintroviewmodel.cpp"
