#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace bw::recipelist {

// The recipe list's multi-selection: the mode, the selected ids in the order they were added, and the
// anchor of Shift ranges (the recipe last clicked or marked). The set is kept when recipes leave the
// visible list, so the title counts them and the bulk actions act on them too.
class RecipeListSelection
{
public:
    // What a click or tap leaves for the screen to do.
    enum class Outcome { Done, Open };

    [[nodiscard]] bool isActive() const;
    [[nodiscard]] const QStringList &ids() const;
    [[nodiscard]] bool contains(const QString &recipeId) const;
    [[nodiscard]] int count() const;
    [[nodiscard]] const std::optional<QString> &anchor() const;
    void setAnchor(const QString &recipeId);

    void enter(const QString &recipeId);
    // Removes a selected id (the mode ends with the last), adds any other.
    void toggle(const QString &recipeId);
    void selectAll(const QStringList &visibleIds);
    void exit();

    // A tap of the narrow layout: toggles while selecting, else opens.
    [[nodiscard]] Outcome tap(const QString &recipeId);
    // A long press of the narrow layout starts the selection; while selecting it does nothing. True when
    // it started the selection.
    bool longPress(const QString &recipeId);
    // A click of the desktop layouts. With Shift and a range (the visible recipes from the anchor to
    // the clicked one, when both are visible), the range joins the selection (nothing leaves it, the
    // anchor stays); otherwise the clicked recipe becomes the anchor and, with Control or while
    // selecting, is toggled (or starts the selection), else opens.
    [[nodiscard]] Outcome desktopClick(const QString &recipeId, const std::optional<QStringList> &range, bool shift, bool control);
    // The recipes of visibleIds from the anchor to recipeId, both included; nothing without an anchor
    // or when either is not among them.
    [[nodiscard]] std::optional<QStringList> rangeTo(const QString &recipeId, const QStringList &visibleIds) const;

private:
    void add(const QString &recipeId);

    bool m_active = false;
    QStringList m_ids;
    // The same ids, looked up: selecting every recipe of a long list adds each in constant time.
    QSet<QString> m_set;
    std::optional<QString> m_anchor;
};

// Whether the screen puts a newly built bar into the shell's slot, empties it, or leaves it: a bar is built
// anew only when the slot was emptied or the number of selected recipes changed.
enum class BarStep { Keep, Publish, Withdraw };
// publishedCount is the count of the screen's last published bar; it is updated here.
[[nodiscard]] BarStep selectionBarStep(bool selecting, int selectedCount, bool slotHoldsBar, int &publishedCount);

} // namespace bw::recipelist
