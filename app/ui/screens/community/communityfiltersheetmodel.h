#pragma once

#include "app/services/community/communityrecords.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

namespace bw {

class CommunityScreenState;

// The filter sheet's working state, made fresh for each opening from the screen's filters and dropped
// when the sheet closes: the pending tags and photos-only flag, the trending tags (asked once, in the
// context of the mode at opening), the tag search 350 ms after the last edit and the live count 300 ms
// after the last change of the pending filters. The count asks the first page of the screen's mode and
// order with the pending filters and without the applied search. An answer older than the newest
// request of its kind is dropped, and nothing reaches the screen before Apply.
class CommunityFilterSheetModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bw::CommunityScreenState *screen READ screen WRITE setScreen NOTIFY screenChanged FINAL)
    Q_PROPERTY(QStringList pendingTags READ pendingTags NOTIFY pendingChanged FINAL)
    // The pending tags as chips: { tag, label } ("🌱 Vegan" for a built-in tag, "#name" for another).
    Q_PROPERTY(QVariantList pendingChips READ pendingChips NOTIFY pendingChanged FINAL)
    Q_PROPERTY(bool pendingPhotosOnly READ pendingPhotosOnly NOTIFY pendingChanged FINAL)
    Q_PROPERTY(QString searchText READ searchText NOTIFY listChanged FINAL)
    Q_PROPERTY(bool searching READ searching NOTIFY listChanged FINAL)
    // The tag rows shown: { tagName, displayName, emoji, useCount, ticked }; the search results while a
    // search text is set, else the trending tags, else the built-in ones.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY listChanged FINAL)
    // -1 until a count is known; the last answer's total.
    Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)
    Q_PROPERTY(bool counting READ counting NOTIFY countChanged FINAL)
    // The last count request failed: the number is unknown, and Apply still applies.
    Q_PROPERTY(bool countUnknown READ countUnknown NOTIFY countChanged FINAL)
    Q_PROPERTY(int applyLabel READ applyLabel NOTIFY countChanged FINAL)
    Q_PROPERTY(bool applyEnabled READ applyEnabled NOTIFY countChanged FINAL)

public:
    // The apply button's text: "Show <n> results", "No matches", "Show results".
    enum ApplyLabel { ShowCount, NoMatches, ShowResults };
    Q_ENUM(ApplyLabel)

    static constexpr int searchWaitMs = 350;
    static constexpr int countWaitMs = 300;

    explicit CommunityFilterSheetModel(QObject *parent = nullptr);
    ~CommunityFilterSheetModel() override;

    [[nodiscard]] CommunityScreenState *screen() const
    {
        return m_screen;
    }
    // Takes the screen's filters, asks the trending tags and starts the first count, once.
    void setScreen(CommunityScreenState *screen);

    [[nodiscard]] QStringList pendingTags() const
    {
        return m_pendingTags;
    }
    [[nodiscard]] QVariantList pendingChips() const;
    [[nodiscard]] bool pendingPhotosOnly() const
    {
        return m_pendingPhotosOnly;
    }
    [[nodiscard]] QString searchText() const
    {
        return m_searchText;
    }
    [[nodiscard]] bool searching() const
    {
        return m_searching;
    }
    [[nodiscard]] QVariantList rows() const;
    [[nodiscard]] int count() const
    {
        return m_count.value_or(-1);
    }
    [[nodiscard]] bool counting() const
    {
        return m_counting;
    }
    [[nodiscard]] bool countUnknown() const
    {
        return m_countFailed;
    }
    [[nodiscard]] int applyLabel() const;
    [[nodiscard]] bool applyEnabled() const;

    Q_INVOKABLE void toggleTag(const QString &tagName);
    Q_INVOKABLE void removeTag(const QString &tagName);
    Q_INVOKABLE void togglePhotosOnly();
    // Every edit of the tag search field.
    Q_INVOKABLE void searchChanged(const QString &text);
    // Empties the pending tags and photos-only; the search text stays.
    Q_INVOKABLE void clear();
    // Hands the pending filters to the screen, which loads.
    Q_INVOKABLE void apply();

Q_SIGNALS:
    void screenChanged();
    void pendingChanged();
    void listChanged();
    void countChanged();
    // Apply closes the sheet.
    void applied();

private:
    void refreshCount();
    void askTrending(QString context);
    void askCount(int request);
    void askSearch(int request, QString text);

    QPointer<CommunityScreenState> m_screen;
    bool m_started = false;
    QStringList m_pendingTags;
    bool m_pendingPhotosOnly = false;
    QList<community::CommunityTagItem> m_trending;
    QList<community::CommunityTagItem> m_results;
    QString m_searchText;
    bool m_searching = false;
    std::optional<int> m_count;
    bool m_counting = false;
    bool m_countFailed = false;
    // The newest request of each kind; a wait or an answer of an older one is dropped.
    int m_searchRequest = 0;
    int m_countRequest = 0;
};

} // namespace bw
