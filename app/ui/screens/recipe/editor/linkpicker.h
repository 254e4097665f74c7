#pragma once

#include "app/database/daos/recipelistpages.h"
#include "app/database/tables/recipes.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>

#include <QCoro/QCoroTask>

#include <functional>

namespace bw {

class RecipeEditor;

// The page on which one ingredient line of a stored recipe is linked to other recipes of the library
// as its sub-recipes. The links are written at once through the editor; the page's three lists (the
// recipes linked now, the candidates of the edited recipe's cookbook and those of other cookbooks,
// which are copied into it when linked) change only through the page's own actions while it is open.
// The candidates, by title, are those whose title holds every word of the search; the database finds
// and counts them, and a list holds a page of them at a time, the next one read as the view nears its
// end (showMore), so that a library of any size opens the page at once.
class RecipeLinkPicker final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool shown READ isShown NOTIFY shownChanged FINAL)
    Q_PROPERTY(bool busy READ isBusy NOTIFY busyChanged FINAL)
    Q_PROPERTY(QString lineText READ lineText NOTIFY shownChanged FINAL)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY listsChanged FINAL)
    Q_PROPERTY(bool expanded READ isExpanded WRITE setExpanded NOTIFY expandedChanged FINAL)
    // Each recipe as { id, title, description, imagePath, courseId, categoryId, time }.
    Q_PROPERTY(QVariantList linked READ linkedRows NOTIFY listsChanged FINAL)
    Q_PROPERTY(QVariantList available READ availableRows NOTIFY listsChanged FINAL)
    Q_PROPERTY(QVariantList otherCookbooks READ otherCookbookRows NOTIFY listsChanged FINAL)
    // How many candidates each list has in all, shown or not yet.
    Q_PROPERTY(int availableCount READ availableCount NOTIFY listsChanged FINAL)
    Q_PROPERTY(int otherCookbooksCount READ otherCookbooksCount NOTIFY listsChanged FINAL)

public:
    // The candidates a list read a page at a time.
    static constexpr int pageSize = 50;

    explicit RecipeLinkPicker(RecipeEditor &editor);

    // Reads the lists for the line and shows the page; nothing for a recipe that is not stored yet.
    [[nodiscard]] QCoro::Task<> open(QString lineId, QString lineText);
    // Closes the page; the editor reads its links again.
    Q_INVOKABLE void close();
    // Reads the next page of the candidates of the edited recipe's cookbook, or once they are all
    // shown, of the other cookbooks' while that list is expanded.
    Q_INVOKABLE void showMore();
    [[nodiscard]] QCoro::Task<> showMoreNow();
    // The search as setSearchText starts it, done when its lists have come.
    [[nodiscard]] QCoro::Task<> search(QString text);

    // Links a recipe of the edited recipe's cookbook; the page stays open.
    Q_INVOKABLE void link(const QString &recipeId);
    // Copies a recipe of another cookbook into the edited recipe's cookbook, links the copy and closes.
    Q_INVOKABLE void copyAndLink(const QString &recipeId);
    Q_INVOKABLE void unlink(const QString &recipeId);
    [[nodiscard]] QCoro::Task<> linkNow(QString recipeId);
    [[nodiscard]] QCoro::Task<> copyAndLinkNow(QString recipeId);
    [[nodiscard]] QCoro::Task<> unlinkNow(QString recipeId);

    [[nodiscard]] bool isShown() const;
    [[nodiscard]] bool isBusy() const;
    [[nodiscard]] QString lineId() const;
    [[nodiscard]] QString lineText() const;
    [[nodiscard]] QString searchText() const;
    void setSearchText(const QString &text);
    [[nodiscard]] bool isExpanded() const;
    void setExpanded(bool expanded);

    [[nodiscard]] const QList<Recipe> &linked() const;
    // The candidates shown, those that match the search read so far, in list order; the recipes
    // unlinked since the page opened come at the end of the first list.
    [[nodiscard]] QList<Recipe> filteredAvailable() const;
    [[nodiscard]] QList<Recipe> filteredOtherCookbooks() const;
    [[nodiscard]] int availableCount() const;
    [[nodiscard]] int otherCookbooksCount() const;

    [[nodiscard]] QVariantList linkedRows() const;
    [[nodiscard]] QVariantList availableRows() const;
    [[nodiscard]] QVariantList otherCookbookRows() const;

Q_SIGNALS:
    void shownChanged();
    void busyChanged();
    void listsChanged();
    void expandedChanged();
    // A link could not be written: the banner's message.
    void failed(const QString &message);

public:
    // One list's candidates read so far, and how many it has in all.
    struct Candidates
    {
        QList<ListedRecipe> rows;
        qint64 count = 0;
    };

private:
    QCoro::Task<> reloadLinks();
    QCoro::Task<bool> whileBusy(std::function<QCoro::Task<>()> change);
    // The query of the candidates of the edited recipe's cookbook, or of the other cookbooks'.
    [[nodiscard]] RecipePageQuery candidateQuery(bool otherCookbooks) const;
    // Both lists' first pages for the search now.
    QCoro::Task<bool> readLists();
    [[nodiscard]] QList<Recipe> unlinkedMatching() const;
    void setBusy(bool busy);

    RecipeEditor &m_editor;
    bool m_shown = false;
    bool m_busy = false;
    QString m_lineId;
    QString m_lineText;
    QString m_searchText;
    bool m_expanded = false;
    QString m_editedId;
    QString m_cookbookId;
    QList<Recipe> m_linked;
    Candidates m_available;
    Candidates m_otherCookbooks;
    // Unlinked while the page is open: candidates again, whatever their cookbook, after the others.
    QList<Recipe> m_unlinked;
    // Counts the searches, so that a read made for an earlier one is dropped.
    quint64 m_generation = 0;
    bool m_readingMore = false;
};

} // namespace bw
