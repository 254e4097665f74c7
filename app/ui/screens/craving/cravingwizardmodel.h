#pragma once

#include "app/services/pantry/cravingservice.h"
#include "app/services/pantry/insertionordered.h"
#include "app/ui/screens/craving/cravingrows.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <optional>

namespace bw {

class AppLocalizations;
class CravingServices;

// The craving wizard: moods (step 0), narrower choices (1), where to look (2) and the results (3), ten
// to a page. The choices are kept in the order they were made, and survive going back and "Adjust
// filters"; "Find recipes" runs a new search, and only the newest search's answer is shown.
class CravingWizardModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bw::CravingServices *services READ services WRITE setServices NOTIFY servicesChanged FINAL)
    // The page shown, 0 to 3, and its title.
    Q_PROPERTY(int step READ step NOTIFY stepChanged FINAL)
    Q_PROPERTY(QString title READ title NOTIFY drawn FINAL)
    Q_PROPERTY(bw::CravingChoices *moods READ moods CONSTANT FINAL)
    Q_PROPERTY(bw::CravingChoices *options READ options CONSTANT FINAL)
    Q_PROPERTY(bw::CravingSourceCards *sources READ sources CONSTANT FINAL)
    // The page's cards, at most ten.
    Q_PROPERTY(bw::CravingCards *cards READ cards CONSTANT FINAL)
    // The status lines of steps 0 and 1: "2 selected" (active) or the hint.
    Q_PROPERTY(QString moodStatus READ moodStatus NOTIFY drawn FINAL)
    Q_PROPERTY(bool moodStatusActive READ moodStatusActive NOTIFY drawn FINAL)
    Q_PROPERTY(QString optionStatus READ optionStatus NOTIFY drawn FINAL)
    Q_PROPERTY(bool optionStatusActive READ optionStatusActive NOTIFY drawn FINAL)
    // "Find recipes" needs a source.
    Q_PROPERTY(bool canFind READ canFind NOTIFY drawn FINAL)
    // A search runs; the last one failed (the results page offers "Retry").
    Q_PROPERTY(bool loading READ loading NOTIFY drawn FINAL)
    Q_PROPERTY(bool failed READ failed NOTIFY drawn FINAL)
    // No search runs or failed and the page is empty: the empty state.
    Q_PROPERTY(bool empty READ empty NOTIFY drawn FINAL)
    // The results header's read-only chips and "Found 50 recipes matching your vibe".
    Q_PROPERTY(QStringList filterChips READ filterChips NOTIFY drawn FINAL)
    Q_PROPERTY(QString foundText READ foundText NOTIFY drawn FINAL)

public:
    explicit CravingWizardModel(QObject *parent = nullptr);

    [[nodiscard]] CravingServices *services() const;
    void setServices(CravingServices *services);
    [[nodiscard]] int step() const
    {
        return m_step;
    }
    [[nodiscard]] QString title() const;
    [[nodiscard]] CravingChoices *moods()
    {
        return &m_moodTiles;
    }
    [[nodiscard]] CravingChoices *options()
    {
        return &m_optionChips;
    }
    [[nodiscard]] CravingSourceCards *sources()
    {
        return &m_sourceCards;
    }
    [[nodiscard]] CravingCards *cards()
    {
        return &m_cards;
    }
    [[nodiscard]] QString moodStatus() const;
    [[nodiscard]] bool moodStatusActive() const;
    [[nodiscard]] QString optionStatus() const;
    [[nodiscard]] bool optionStatusActive() const;
    [[nodiscard]] bool canFind() const;
    [[nodiscard]] bool loading() const
    {
        return m_loading;
    }
    [[nodiscard]] bool failed() const
    {
        return m_failed;
    }
    [[nodiscard]] bool empty() const;
    [[nodiscard]] QStringList filterChips() const;
    [[nodiscard]] QString foundText() const;

    // Tiles, chips and cards by their key.
    Q_INVOKABLE void toggleMood(const QString &key);
    Q_INVOKABLE void toggleOption(const QString &id);
    Q_INVOKABLE void chooseSource(const QString &key);
    // The step bar: skip empties the step's choices and goes on; back goes one step back; next goes
    // on, and on step 2 finds recipes (when a source is chosen).
    Q_INVOKABLE void skip();
    Q_INVOKABLE void back();
    Q_INVOKABLE void next();
    // The title bar's leading button: closes the wizard on step 0, else goes back.
    Q_INVOKABLE void leave();
    Q_INVOKABLE void retry();
    // The next ten results; after the last page, all of them shuffled, from the first ten.
    Q_INVOKABLE void reshuffle();
    // Back to step 0, the choices kept.
    Q_INVOKABLE void adjustFilters();
    // Opens the card and closes any other, or closes it when open.
    Q_INVOKABLE void toggleCard(const QString &id);
    // Opens the result's screen: the recipe, the community recipe or its publication.
    Q_INVOKABLE void openCard(const QString &id);

    // All results of the last search, for tests.
    [[nodiscard]] const QList<pantry::CravingResult> &results() const
    {
        return m_results;
    }

Q_SIGNALS:
    void servicesChanged();
    void stepChanged();
    // After every change of what the wizard shows.
    void drawn();

private:
    struct Search
    {
        QList<pantry::CravingMood> moods;
        QStringList categoryIds;
        pantry::CravingSource source = pantry::CravingSource::Both;
    };

    [[nodiscard]] const AppLocalizations &texts() const;
    void goToStep(int step);
    void startSearch(Search search);
    QCoro::Task<> runSearch(Search search, quint64 generation);
    void takeNextPage();
    void letCardsIn();
    void draw();
    [[nodiscard]] CravingCard cardOf(const pantry::CravingResult &result, int position) const;
    [[nodiscard]] const pantry::CravingResult *resultWithId(const QString &id) const;

    QPointer<CravingServices> m_services;
    int m_step = 0;
    QList<pantry::CravingMood> m_selectedMoods;
    pantry::InsertionOrderedSet m_selectedOptions;
    std::optional<pantry::CravingSource> m_source;
    Search m_lastSearch;
    QList<pantry::CravingResult> m_results;
    QList<pantry::CravingResult> m_page;
    qsizetype m_nextOffset = 0;
    std::optional<QString> m_expandedId;
    QList<int> m_appeared;
    bool m_loading = false;
    bool m_failed = false;
    // Bumped by every search and every page, so an older answer or card timer does nothing.
    quint64 m_searchGeneration = 0;
    quint64 m_pageGeneration = 0;
    CravingChoices m_moodTiles;
    CravingChoices m_optionChips;
    CravingSourceCards m_sourceCards;
    CravingCards m_cards;
};

} // namespace bw
