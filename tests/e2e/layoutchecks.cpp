#include "tests/e2e/layoutchecks.h"

#include <QColor>
#include <QElapsedTimer>
#include <QFont>
#include <QFontInfo>
#include <QJSValue>
#include <QQmlListReference>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QUrl>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace bw::e2e {

namespace {

// A text's box reaches past its glyphs by the font's descent below the last line and its leading
// above the first, and neighbouring lines' boxes meet there: anything smaller is no overlap a person
// would see.
constexpr qreal overlapTolerance = 4.0;
constexpr qreal edgeTolerance = 1.0;

// What kind of item an object is, by its class: found once per class, since the walk asks it of every
// item of the window many times a second and the name comparisons up the class chain are dear.
enum Kind : unsigned {
    TextKind = 1 << 0,
    TextInputKind = 1 << 1,
    TextEditKind = 1 << 2,
    ControlKind = 1 << 3,
    RectangleKind = 1 << 4,
    ItemViewKind = 1 << 5,
    BusyIndicatorKind = 1 << 6,
    ProgressBarKind = 1 << 7,
    PopupItemKind = 1 << 8,
    ToolTipKind = 1 << 9,
    ImageKind = 1 << 10,
};

unsigned kindsOf(const QObject *object)
{
    static QHash<const QMetaObject *, unsigned> known;
    const QMetaObject *type = object->metaObject();
    const auto found = known.constFind(type);
    if (found != known.cend()) {
        return *found;
    }
    unsigned kinds = 0;
    for (const auto &[name, kind] : std::initializer_list<std::pair<const char *, Kind>> { { "QQuickText", TextKind },
             { "QQuickTextInput", TextInputKind },
             { "QQuickTextEdit", TextEditKind },
             { "QQuickControl", ControlKind },
             { "QQuickRectangle", RectangleKind },
             { "QQuickItemView", ItemViewKind },
             { "QQuickBusyIndicator", BusyIndicatorKind },
             { "QQuickProgressBar", ProgressBarKind },
             { "QQuickPopupItem", PopupItemKind },
             { "QQuickToolTip", ToolTipKind },
             { "QQuickImage", ImageKind } }) {
        if (object->inherits(name)) {
            kinds |= kind;
        }
    }
    known.insert(type, kinds);
    return kinds;
}

bool is(const QObject *object, Kind kind)
{
    return object && (kindsOf(object) & kind) != 0;
}

qreal realProperty(const QQuickItem *item, const char *name)
{
    return item->property(name).toReal();
}

// Where a text item's glyphs are, in its own coordinates: its content placed by its padding and
// alignment. A single-line field scrolls its text inside its box rather than painting past it.
QRectF textArea(const QQuickItem *item)
{
    const qreal left = realProperty(item, "leftPadding");
    const qreal right = realProperty(item, "rightPadding");
    const qreal top = realProperty(item, "topPadding");
    const qreal bottom = realProperty(item, "bottomPadding");
    qreal width = realProperty(item, "contentWidth");
    const qreal height = realProperty(item, "contentHeight");
    const qreal room = item->width() - left - right;
    const qreal roomHeight = item->height() - top - bottom;
    if (is(item, TextInputKind)) {
        width = std::min(width, std::max<qreal>(room, 0));
    }
    const int horizontal = item->property("effectiveHorizontalAlignment").toInt();
    const int vertical = item->property("verticalAlignment").toInt();
    qreal x = left;
    if (horizontal & Qt::AlignRight) {
        x += room - width;
    } else if (horizontal & Qt::AlignHCenter) {
        x += (room - width) / 2;
    }
    qreal y = top;
    if (vertical & Qt::AlignBottom) {
        y += roomHeight - height;
    } else if (vertical & Qt::AlignVCenter) {
        y += (roomHeight - height) / 2;
    }
    return { x, y, width, height };
}

bool isSolid(const QQuickItem *item)
{
    if (!is(item, RectangleKind)) {
        return false;
    }
    // A gradient paints in place of the colour: solid only when every stop is (a scrim that fades
    // from clear to dark leaves the buttons under its clear end in sight).
    if (const QVariant gradient = item->property("gradient"); gradient.isValid() && !gradient.value<QJSValue>().isUndefined()) {
        const QObject *stops = gradient.value<QJSValue>().toQObject();
        if (!stops) {
            return false;
        }
        const QQmlListReference list(const_cast<QObject *>(stops), "stops");
        if (!list.isValid() || list.count() == 0) {
            return false;
        }
        for (qsizetype index = 0; index < list.count(); ++index) {
            const QColor stop = list.at(index)->property("color").value<QColor>();
            if (!stop.isValid() || stop.alpha() != 255) {
                return false;
            }
        }
        return true;
    }
    const QColor color = item->property("color").value<QColor>();
    return color.isValid() && color.alpha() == 255;
}

QSet<QQuickItem *> currentDelegates(QQuickItem *view)
{
    QSet<QQuickItem *> shown;
    for (const char *name : { "headerItem", "footerItem", "highlightItem" }) {
        if (auto *extra = view->property(name).value<QQuickItem *>()) {
            shown.insert(extra);
        }
    }
    // Only the rows about the view's window can have delegates: a long list asked row by row would
    // cost more than the rest of the walk.
    const int count = view->property("count").toInt();
    const auto indexAt = [view](qreal x, qreal y) {
        int index = -1;
        QMetaObject::invokeMethod(view, "indexAt", Q_RETURN_ARG(int, index), Q_ARG(qreal, x), Q_ARG(qreal, y));
        return index;
    };
    const qreal left = view->property("contentX").toReal();
    const qreal top = view->property("contentY").toReal();
    const int first = indexAt(left, top);
    const int last = indexAt(left + view->width() - 1, top + view->height() - 1);
    constexpr int margin = 64;
    const int from = first < 0 ? 0 : std::max(0, first - margin);
    const int to = last < 0 ? count : std::min(count, last + margin + 1);
    for (int index = from; index < to && index < from + 4 * margin + (last - first); ++index) {
        QQuickItem *delegate = nullptr;
        QMetaObject::invokeMethod(view, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, delegate), Q_ARG(int, index));
        if (delegate) {
            shown.insert(delegate);
        }
    }
    return shown;
}

struct Walk
{
    QList<VisibleItem> items;
    int order = 0;

    void visit(QQuickItem *item, QRectF clip, qreal opacity)
    {
        if (!item->isVisible()) {
            return;
        }
        opacity *= item->opacity();
        if (opacity < 0.01) {
            return;
        }
        const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        if (item->clip()) {
            clip = clip.intersected(box);
        }
        QList<QQuickItem *> children = item->childItems();
        if (QQuickItem *view = item->parentItem(); view && is(view, ItemViewKind) && item == view->property("contentItem").value<QQuickItem *>()) {
            // A view keeps delegates it no longer shows (released, pooled or cached ones, which it
            // only culls from painting): a person sees the delegates of its current rows.
            // Only delegates are left out: a child of another kind than the current delegates (a
            // section's heading, an item placed in the view by hand) stays.
            const QSet<QQuickItem *> shown = currentDelegates(view);
            QSet<const QMetaObject *> delegateTypes;
            for (const QQuickItem *delegate : shown) {
                delegateTypes.insert(delegate->metaObject());
            }
            children.removeIf([&](QQuickItem *child) { return !shown.contains(child) && delegateTypes.contains(child->metaObject()); });
        }
        std::stable_sort(children.begin(), children.end(), [](const QQuickItem *a, const QQuickItem *b) { return a->z() < b->z(); });
        auto child = children.cbegin();
        for (; child != children.cend() && (*child)->z() < 0; ++child) {
            visit(*child, clip, opacity);
        }
        paint(item, box, clip, opacity);
        for (; child != children.cend(); ++child) {
            visit(*child, clip, opacity);
        }
    }

    void paint(QQuickItem *item, const QRectF &box, const QRectF &clip, qreal opacity)
    {
        VisibleItem seen;
        seen.item = item;
        seen.paintOrder = order++;
        seen.opacity = opacity;
        seen.isText = isTextItem(item);
        seen.isControl = is(item, ControlKind);
        seen.isSolid = isSolid(item);
        seen.isCover = seen.isSolid && opacity >= 0.999;
        if (seen.isText) {
            seen.text = item->property("text").toString();
            // An empty field still stands there to be clicked; it only paints no text.
            seen.isText = !seen.text.trimmed().isEmpty();
        }
        if (seen.isText) {
            seen.painted = item->mapRectToScene(textArea(item)).intersected(clip);
        } else {
            seen.painted = box.intersected(clip);
        }
        if (seen.painted.width() <= 0 || seen.painted.height() <= 0) {
            return;
        }
        items.append(seen);
    }
};

bool isAncestor(const QQuickItem *ancestor, const QQuickItem *item)
{
    for (const QQuickItem *up = item->parentItem(); up; up = up->parentItem()) {
        if (up == ancestor) {
            return true;
        }
    }
    return false;
}

// The opaque item painted after `after` that covers the whole of `area`: not one of the item's own
// ancestors, which it sits on, nor one of its own parts (a card's background). `opaque` names what
// counts: a cover that hides, or any solid item, which also takes clicks while it fades.
const VisibleItem *coverOver(
    const QList<VisibleItem> &items, const QRectF &area, int after, const QQuickItem *item, bool VisibleItem::*opaque = &VisibleItem::isCover)
{
    const auto cover = std::find_if(items.cbegin(), items.cend(), [&](const VisibleItem &cover) {
        return cover.*opaque && cover.paintOrder > after && !isAncestor(cover.item, item) && !isAncestor(item, cover.item)
            && cover.painted.adjusted(-edgeTolerance, -edgeTolerance, edgeTolerance, edgeTolerance).contains(area);
    });
    return cover == items.cend() ? nullptr : &*cover;
}

bool covered(const QList<VisibleItem> &items, const QRectF &area, int after, const QQuickItem *item)
{
    return coverOver(items, area, after, item) != nullptr;
}

QString rectText(const QRectF &rect)
{
    return u"(%1,%2 %3x%4)"_s.arg(qRound(rect.x())).arg(qRound(rect.y())).arg(qRound(rect.width())).arg(qRound(rect.height()));
}

QString shortened(QString text)
{
    text.replace(u'\n', u' ');
    return text.size() > 60 ? text.left(57) + u"..."_s : text;
}

} // namespace

bool isTextItem(const QQuickItem *item)
{
    return is(item, TextKind) || is(item, TextInputKind) || is(item, TextEditKind);
}

QList<VisibleItem> visibleItems(QQuickWindow &window)
{
    Walk walk;
    QQuickItem *root = window.contentItem();
    walk.visit(root, QRectF(QPointF(0, 0), window.size()), 1.0);
    return walk.items;
}

bool hiddenUnderCover(const QList<VisibleItem> &items, const VisibleItem &item)
{
    return covered(items, item.painted, item.paintOrder, item.item);
}

const QQuickItem *coverAt(const QList<VisibleItem> &items, const QQuickItem *item, QPointF point)
{
    const auto seen = std::find_if(items.cbegin(), items.cend(), [&](const VisibleItem &each) { return each.item == item; });
    if (seen == items.cend()) {
        return nullptr;
    }
    const VisibleItem *cover = coverOver(items, QRectF(point, QSizeF(1, 1)), seen->paintOrder, item, &VisibleItem::isSolid);
    return cover ? cover->item : nullptr;
}

const QQuickItem *coverOf(const QList<VisibleItem> &items, const VisibleItem &item)
{
    const VisibleItem *cover = coverOver(items, item.painted, item.paintOrder, item.item);
    return cover ? cover->item : nullptr;
}

QString describe(const QQuickItem *item)
{
    if (!item) {
        return u"nothing"_s;
    }
    QString name = QString::fromLatin1(item->metaObject()->className());
    name = name.section(u"_QML"_s, 0, 0);
    if (!item->objectName().isEmpty()) {
        name += u" \""_s + item->objectName() + u'"';
    }
    const QString text = item->property("text").toString();
    if (!text.isEmpty()) {
        name += u" '"_s + shortened(text) + u'\'';
    }
    return name;
}

namespace {

// Whether the item is part of a tooltip, which the pointer resting on a control shows by itself.
bool inToolTip(const QQuickItem *item)
{
    for (const QQuickItem *up = item; up; up = up->parentItem()) {
        if (is(up, PopupItemKind) && is(up->parent(), ToolTipKind)) {
            return true;
        }
    }
    return false;
}

} // namespace

QStringList overlappingTexts(const QList<VisibleItem> &items)
{
    QList<const VisibleItem *> texts;
    for (const VisibleItem &item : items) {
        if (item.isText) {
            texts.append(&item);
        }
    }
    QStringList problems;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        for (qsizetype j = i + 1; j < texts.size(); ++j) {
            const VisibleItem &a = *texts.at(i);
            const VisibleItem &b = *texts.at(j);
            const QRectF both = a.painted.intersected(b.painted);
            if (both.width() <= overlapTolerance || both.height() <= overlapTolerance) {
                continue;
            }
            if (isAncestor(a.item, b.item) || isAncestor(b.item, a.item)) {
                continue;
            }
            // A tooltip shows over whatever lies beside the control the pointer rests on, for a moment.
            if (inToolTip(a.item) || inToolTip(b.item)) {
                continue;
            }
            // Where the two cross, the one drawn first is hidden if an opaque sheet, popup or banner was
            // drawn over it there, whatever is drawn on that sheet.
            const VisibleItem &lower = a.paintOrder < b.paintOrder ? a : b;
            if (covered(items, both, lower.paintOrder, lower.item)) {
                continue;
            }
            problems.append(
                u"texts drawn over each other: %1 %2 and %3 %4"_s.arg(describe(a.item), rectText(a.painted), describe(b.item), rectText(b.painted)));
        }
    }
    return problems;
}

QStringList outsideWindow(const QList<VisibleItem> &items, const QSizeF &window)
{
    const QRectF bounds = QRectF(QPointF(0, 0), window).adjusted(-edgeTolerance, -edgeTolerance, edgeTolerance, edgeTolerance);
    QStringList problems;
    for (const VisibleItem &item : items) {
        if (!(item.isText || item.isControl)) {
            continue;
        }
        // The painted area is already cut to the window; the item's own box says whether it reached past.
        const QRectF box
            = item.isText ? item.item->mapRectToScene(textArea(item.item)) : item.item->mapRectToScene(QRectF(0, 0, item.item->width(), item.item->height()));
        QRectF clipped = box;
        for (const QQuickItem *up = item.item->parentItem(); up; up = up->parentItem()) {
            if (up->clip()) {
                clipped = clipped.intersected(up->mapRectToScene(QRectF(0, 0, up->width(), up->height())));
            }
        }
        if (clipped.width() > 0 && clipped.height() > 0 && !bounds.contains(clipped)) {
            problems.append(
                u"outside the window (%1x%2): %3 %4"_s.arg(qRound(window.width())).arg(qRound(window.height())).arg(describe(item.item), rectText(clipped)));
        }
    }
    return problems;
}

namespace {

// The width a text could take in its parent: from the nearest sibling on its left to the nearest on its
// right among those on the same band of lines, within the parent.
qreal freeWidth(const QQuickItem *item, qreal keptGap)
{
    const QQuickItem *parent = item->parentItem();
    if (!parent) {
        return item->width();
    }
    // A positioner's or a control's padding is room the text does not get.
    qreal left = parent->property("leftPadding").toReal();
    qreal right = parent->width() - parent->property("rightPadding").toReal();
    const qreal top = item->y();
    const qreal bottom = item->y() + item->height();
    // Nor is the spacing a row keeps between its items, nor in any parent the gap, up to keptGap, that the
    // item keeps to a sibling beside it (an icon 10 pixels before a name, a chevron 4 after it): the
    // layout's own spacing, not room the text was denied. Only what lies past it is.
    const qreal spacing = std::max<qreal>(0, parent->property("spacing").toReal());
    const auto kept = [spacing, keptGap](qreal gap) { return std::max(spacing, std::min(gap, keptGap)); };
    for (const QQuickItem *sibling : parent->childItems()) {
        if (sibling == item || !sibling->isVisible() || sibling->width() <= 0 || sibling->height() <= 0 || sibling->opacity() < 0.01) {
            continue;
        }
        if (sibling->y() + sibling->height() <= top || sibling->y() >= bottom) {
            continue;
        }
        const qreal end = sibling->x() + sibling->width();
        if (end <= item->x() + edgeTolerance) {
            left = std::max(left, end + kept(item->x() - end));
        } else if (sibling->x() >= item->x() + item->width() - edgeTolerance) {
            right = std::min(right, sibling->x() - kept(sibling->x() - item->x() - item->width()));
        }
    }
    return right - left;
}

} // namespace

QStringList needlesslyElided(const QList<VisibleItem> &items)
{
    QStringList problems;
    for (const VisibleItem &seen : items) {
        const QQuickItem *item = seen.item;
        if (!is(item, TextKind) || !item->property("truncated").toBool() || item->property("elide").toInt() == Qt::ElideNone) {
            continue;
        }
        // A text that wraps is cut by its lines, which its unwrapped width does not tell.
        if (item->property("wrapMode").toInt() != 0 && item->property("maximumLineCount").toInt() != 1) {
            continue;
        }
        const qreal needed = item->implicitWidth() - realProperty(item, "leftPadding") - realProperty(item, "rightPadding");
        // A layout sets a text apart from its neighbours by about its font's size.
        const qreal keptGap = QFontInfo(item->property("font").value<QFont>()).pixelSize();
        // The room its parent leaves it, and, for a text alone in its parent (a button's label), what the
        // parent's own parent leaves the parent: a button handed less than it asked for, beside room it
        // could have had, cuts its label as surely as the label's own width.
        const qreal free = freeWidth(item, keptGap);
        qreal room = free - realProperty(item, "leftPadding") - realProperty(item, "rightPadding");
        const QQuickItem *parent = item->parentItem();
        // Only a parent that wanted more than it was given counts: a card's text block set in from the
        // card's edges is laid out so on purpose.
        if (parent && !parent->clip() && free >= parent->width() - 0.5 && parent->implicitWidth() > parent->width() + 0.5) {
            room += std::max<qreal>(0, freeWidth(parent, keptGap) - parent->width());
        }
        if (needed <= room + 0.5) {
            problems.append(u"cut short with room to spare (needs %1, has room for %2): %3"_s.arg(qCeil(needed)).arg(qFloor(room)).arg(describe(item)));
        }
    }
    return problems;
}

QStringList BusyWatch::stuck(const QList<VisibleItem> &items, std::chrono::milliseconds limit)
{
    // Only what is busy now is remembered, so an indicator that stopped and started again counts afresh.
    QHash<QQuickItem *, QElapsedTimer> busyNow;
    QStringList problems;
    for (const VisibleItem &seen : items) {
        QQuickItem *item = seen.item;
        const bool busy
            = (is(item, BusyIndicatorKind) && item->property("running").toBool()) || (is(item, ProgressBarKind) && item->property("indeterminate").toBool());
        if (!busy) {
            continue;
        }
        QElapsedTimer since = m_since.value(item);
        if (!since.isValid()) {
            since.start();
        }
        busyNow.insert(item, since);
        if (since.elapsed() > limit.count()) {
            problems.append(u"still busy after %1 s: %2"_s.arg(limit.count() / 1000).arg(describe(item)));
        }
    }
    m_since = busyNow;
    return problems;
}

QString visibleState(QQuickWindow &window)
{
    QStringList parts;
    for (const VisibleItem &seen : visibleItems(window)) {
        const QQuickItem *item = seen.item;
        if (inToolTip(item)) {
            continue;
        }
        if (seen.isText) {
            // Tenths of opacity: a page still fading in has not settled.
            parts.append(
                u"T %1 %2 %3"_s.arg(seen.text, rectText(seen.painted.toAlignedRect() & QRect(QPoint(), window.size()))).arg(qRound(seen.opacity * 10)));
        }
        for (const char *name : { "checked", "selected", "highlighted", "opened", "currentIndex" }) {
            const QVariant value = item->property(name);
            if (value.isValid()) {
                parts.append(u"%1 %2=%3"_s.arg(describe(item), QString::fromLatin1(name), value.toString()));
            }
        }
        if (is(item, ImageKind)) {
            parts.append(u"I %1 %2"_s.arg(item->property("source").toUrl().toString(), rectText(seen.painted)));
        }
    }
    return parts.join(u'\n');
}

void forEachItem(QQuickItem *root, const std::function<void(QQuickItem *)> &visit)
{
    visit(root);
    const QList<QQuickItem *> children = root->childItems();
    for (QQuickItem *child : children) {
        forEachItem(child, visit);
    }
}

namespace {

void dump(QQuickItem *item, int depth, QString &out)
{
    const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    out += QString(depth * 2, u' ') + describe(item) + u' ' + rectText(box);
    if (!item->isVisible()) {
        out += u" hidden"_s;
    }
    if (item->opacity() < 1) {
        out += u" opacity=%1"_s.arg(item->opacity());
    }
    if (item->z() != 0) {
        out += u" z=%1"_s.arg(item->z());
    }
    if (item->clip()) {
        out += u" clip"_s;
    }
    out += u'\n';
    if (!item->isVisible()) {
        return;
    }
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children) {
        dump(child, depth + 1, out);
    }
}

} // namespace

QString itemTree(QQuickWindow &window)
{
    QString out;
    dump(window.contentItem(), 0, out);
    return out;
}

} // namespace bw::e2e
