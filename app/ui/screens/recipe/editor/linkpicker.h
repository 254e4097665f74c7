#pragma once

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

public:
    // The candidates of one line, as the page opens with them.
    struct Lists
    {
        QList<Recipe> linked;
        QList<Recipe> sameCookbook;
        QList<Recipe> otherCookbooks;
        QString cookbookId;
    };

    // From every live recipe in title order: the edited recipe, its cookbook's id (empty when it cannot
    // be read) and the recipes linked to the line now, in link order. Neither the edited recipe nor a
    // recipe linked now is a candidate.
    [[nodiscard]] static Lists candidates(
        const QList<Recipe> &allRecipes, const std::optional<Recipe> &edited, const QString &editedId, const QList<Recipe> &linkedNow);

    explicit RecipeLinkPicker(RecipeEditor &editor);

    // Reads the lists for the line and shows the page; nothing for a recipe that is not stored yet.
    [[nodiscard]] QCoro::Task<> open(QString lineId, QString lineText);
    // Closes the page; the editor reads its links again.
    Q_INVOKABLE void close();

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
    // The candidates that match the search, in list order.
    [[nodiscard]] QList<Recipe> filteredAvailable() const;
    [[nodiscard]] QList<Recipe> filteredOtherCookbooks() const;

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

private:
    QCoro::Task<> reloadLinks();
    QCoro::Task<bool> whileBusy(std::function<QCoro::Task<>()> change);
    [[nodiscard]] QList<Recipe> filtered(const QList<Recipe> &recipes) const;
    void setBusy(bool busy);

    RecipeEditor &m_editor;
    bool m_shown = false;
    bool m_busy = false;
    QString m_lineId;
    QString m_lineText;
    QString m_searchText;
    bool m_expanded = false;
    QString m_cookbookId;
    QList<Recipe> m_linked;
    QList<Recipe> m_available;
    QList<Recipe> m_otherCookbooks;
};

} // namespace bw
