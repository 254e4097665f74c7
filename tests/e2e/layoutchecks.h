#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>

class QQuickItem;
class QQuickWindow;

namespace bw::e2e {

// What a person sees of one item: where it is painted in the window, after every clip above it.
struct VisibleItem
{
    QQuickItem *item = nullptr;
    // In window coordinates; for a text, the area its glyphs take, not its box.
    QRectF painted;
    // Where the item stands in the window's painting order: higher is painted later, over lower ones.
    int paintOrder = 0;
    // How opaque it is drawn, its own opacity times its parents'.
    qreal opacity = 1;
    bool isText = false;
    bool isControl = false;
    // An opaque rectangle: whatever it covers and was painted before it is hidden.
    bool isCover = false;
    // An opaque rectangle at any opacity: one still fading in or out takes the clicks it lies under.
    bool isSolid = false;
    QString text;
};

// Whether the item shows text of its own: a text, a text field or a text area.
[[nodiscard]] bool isTextItem(const QQuickItem *item);

// The items of a window that paint something a person can see, in painting order: popups and sheets
// (the window's overlay) last.
[[nodiscard]] QList<VisibleItem> visibleItems(QQuickWindow &window);

// Whether an opaque item painted after it (a sheet, a popup, cooking mode over the recipe) hides the
// whole of what it paints.
[[nodiscard]] bool hiddenUnderCover(const QList<VisibleItem> &items, const VisibleItem &item);
// The opaque item drawn over a point of it (a banner over a search field, also while it fades out),
// which a click there would hit instead; null when nothing is.
[[nodiscard]] const QQuickItem *coverAt(const QList<VisibleItem> &items, const QQuickItem *item, QPointF point);
// The opaque item that hides it, for the failure report; null when nothing does.
[[nodiscard]] const QQuickItem *coverOf(const QList<VisibleItem> &items, const VisibleItem &item);

// A name for an item in a failure message: its QML type, its object name and its text.
[[nodiscard]] QString describe(const QQuickItem *item);

// The checks of the window as it stands; each problem is one line for a person to read.
// Two texts whose painted areas cross, unless an opaque item above both covers one of them.
[[nodiscard]] QStringList overlappingTexts(const QList<VisibleItem> &items);
// A text or control that lies, even in part, outside the window.
[[nodiscard]] QStringList outsideWindow(const QList<VisibleItem> &items, const QSizeF &window);
// A text cut short with an ellipsis although the free room around it in its parent would hold it whole;
// the spacing it keeps to its neighbours and its parent's padding are no free room.
[[nodiscard]] QStringList needlesslyElided(const QList<VisibleItem> &items);

// The busy indicators and indeterminate progress bars a person sees, and since when: a wait that never
// ends is a fault even when nothing else is.
class BusyWatch
{
public:
    // The busy items shown now that have been shown for longer than `limit` without a break.
    [[nodiscard]] QStringList stuck(const QList<VisibleItem> &items, std::chrono::milliseconds limit);

private:
    QHash<QQuickItem *, QElapsedTimer> m_since;
};

// What a person sees, reduced to a value: the texts with where they stand, which items are checked or
// open. Changes when pressing something had a visible effect; hovering does not change it (tooltips are
// left out), nor does a button taking the keyboard focus when pressed.
[[nodiscard]] QString visibleState(QQuickWindow &window);

// The item tree as indented lines, for the failure report.
[[nodiscard]] QString itemTree(QQuickWindow &window);

// Every item below `root` (root included), depth first, in the order the tree holds them.
void forEachItem(QQuickItem *root, const std::function<void(QQuickItem *)> &visit);

} // namespace bw::e2e
