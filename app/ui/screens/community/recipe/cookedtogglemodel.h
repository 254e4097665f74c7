#pragma once

#include "app/ui/screens/community/communityscreens.h"
#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

namespace bw {

// The "I cooked this" mark of a community recipe: how many cooked it, and whether this account did.
// A tap shows its outcome at once and sends it; the answer's state replaces the guess, and without an
// answer the mark goes back and an error banner says so. While a change is out, taps are ignored.
class CookedToggleModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bw::CommunityScreens *services READ services WRITE setServices NOTIFY servicesChanged FINAL)
    Q_PROPERTY(QString recipeId READ recipeId WRITE setRecipeId NOTIFY recipeIdChanged FINAL)
    // The recipe's count as its page has it, shown until the catalogue's answer.
    Q_PROPERTY(int initialCount READ initialCount WRITE setInitialCount NOTIFY stateChanged FINAL)
    Q_PROPERTY(bool cooked READ cooked NOTIFY stateChanged FINAL)
    Q_PROPERTY(bool busy READ busy NOTIFY stateChanged FINAL)
    Q_PROPERTY(int count READ count NOTIFY stateChanged FINAL)
    Q_PROPERTY(QString label READ label NOTIFY stateChanged FINAL)
    // "· <count>" when anyone cooked it, else empty.
    Q_PROPERTY(QString countText READ countText NOTIFY stateChanged FINAL)

public:
    explicit CookedToggleModel(QObject *parent = nullptr);
    ~CookedToggleModel() override;

    [[nodiscard]] CommunityScreens *services() const
    {
        return m_services;
    }
    void setServices(CommunityScreens *services);
    [[nodiscard]] QString recipeId() const
    {
        return m_recipeId;
    }
    void setRecipeId(const QString &id);
    [[nodiscard]] int initialCount() const
    {
        return m_initialCount;
    }
    void setInitialCount(int count);

    [[nodiscard]] bool cooked() const
    {
        return m_cooked;
    }
    [[nodiscard]] bool busy() const
    {
        return m_busy;
    }
    [[nodiscard]] int count() const
    {
        return m_count.value_or(m_initialCount);
    }
    [[nodiscard]] QString label() const;
    [[nodiscard]] QString countText() const;

    // Reads this account's state of the recipe once the mark shows, and again for each recipe id it is
    // given after that; no answer changes nothing.
    Q_INVOKABLE void start();
    [[nodiscard]] QCoro::Task<> readState();
    // Marks or unmarks the recipe as cooked.
    Q_INVOKABLE void toggle();
    [[nodiscard]] QCoro::Task<> sendToggle();

Q_SIGNALS:
    void servicesChanged();
    void recipeIdChanged();
    void stateChanged();
    // A change came back without an answer and was undone; the message is the banner's.
    void failed(const QString &message);

private:
    void apply(bool cooked, int count);

    QPointer<CommunityScreens> m_services;
    QString m_recipeId;
    int m_initialCount = 0;
    std::optional<int> m_count;
    bool m_cooked = false;
    bool m_busy = false;
    bool m_started = false;
    int m_reads = 0;
};

} // namespace bw
