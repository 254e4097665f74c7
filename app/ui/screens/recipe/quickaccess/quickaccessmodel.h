#pragma once

#include "app/ui/screens/recipe/libraryscreenstate.h"
#include "app/ui/screens/recipe/quickaccess/quickaccessitems.h"

#include <QAbstractListModel>
#include <QCoro/QCoroTask>
#include <QDate>
#include <QPointer>

#include <functional>

namespace bw {

class LibraryLists;

// Quick access as rows for its views: the items of the selected cookbook (its id when the library was
// given, else "starter"), loaded when the library is given, after a favourite is toggled here and on
// every emission of the recently viewed recipes of all cookbooks, and shown through the state's filter
// and sort. Each row carries the recipe's fields and its source (LibraryEnums.ItemSource). A load
// replaces the items silently; only the first shows the spinner.
class QuickAccessModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(bw::LibraryLists *library READ library WRITE setLibrary NOTIFY libraryChanged FINAL)
    Q_PROPERTY(bw::QuickAccessState *state READ state CONSTANT FINAL)
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged FINAL)

public:
    enum Role { SourceRole = Qt::UserRole + 100 };

    explicit QuickAccessModel(QObject *parent = nullptr);
    ~QuickAccessModel() override;

    [[nodiscard]] LibraryLists *library() const;
    // Taken once.
    void setLibrary(LibraryLists *library);
    [[nodiscard]] QuickAccessState *state();
    // The day the loads take as today; the calendar's by default.
    void setToday(std::function<QDate()> today);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;
    [[nodiscard]] const QList<QuickAccessItem> &items() const;
    [[nodiscard]] QStringList shownIds() const;

    // A card's heart, given the flag as shown: the flag the other way, then a new load.
    Q_INVOKABLE void toggleFavorite(const QString &recipeId, bool current);
    QCoro::Task<> load();

Q_SIGNALS:
    void libraryChanged();
    void countChanged();
    // A load has replaced the items.
    void loaded();

private:
    void show();
    QCoro::Task<> writeFavorite(QString recipeId, bool favorite);

    QPointer<LibraryLists> m_library;
    QuickAccessState m_state;
    QString m_cookbookId;
    std::function<QDate()> m_today;
    QList<QuickAccessItem> m_items;
    QList<QuickAccessItem> m_shown;
    int m_loads = 0;
};

} // namespace bw
