/*
 * Gives an item live layout values from two sources: the size of its window and the content width
 * of the nearest shell above it, while that shell is active. followWindow() and followShell() swap
 * the connections when a source is replaced, and both end in update(), which takes a new Snapshot
 * and signals the values that differ. The getters compute from that snapshot through the functions
 * of bw::responsive. showAdaptiveSheet() uses the same state to pick a sheet's form and its host
 * item.
 */
#include "app/ui/layouts/responsiveattached.h"

#include "app/ui/layouts/nearestancestor.h"
#include "app/ui/layouts/responsive.h"
#include "app/ui/layouts/shellmetrics.h"
#include "app/utils/diagnostics.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqml.h>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

// Stands for a size not known yet; update() also reads it as the sign that the item has never had
// a window.
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

// The probe for NearestAncestor. The false argument asks only for metrics that already exist;
// creating them here would make the first item probed look like a shell.
QObject *shellMetricsOf(QQuickItem *item)
{
    return qmlAttachedPropertiesObject<ShellMetrics>(item, false);
}

// Equal, or both not numbers; used to report only real changes.
bool same(double a, double b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

// No value equals only no value, so a cap that goes from none to 1200 counts as a change.
bool same(std::optional<double> a, std::optional<double> b)
{
    return a.has_value() == b.has_value() && (!a || same(*a, *b));
}

} // namespace

// The shell is looked up before the window is followed, so the first snapshot with a real width
// already holds the published content width. Without an item nothing is connected and the width
// stays not a number.
Responsive::Responsive(QQuickItem *item) : QObject(item), m_item(item), m_state { notANumber, notANumber, std::nullopt }
{
    if (!item) {
        return;
    }
    connect(item, &QQuickItem::windowChanged, this, &Responsive::followWindow);
    m_shell = new NearestAncestor(item, &shellMetricsOf, this);
    connect(m_shell, &NearestAncestor::objectChanged, this, &Responsive::followShell);
    followShell();
    followWindow(item->window());
}

Responsive *Responsive::qmlAttachedProperties(QObject *object)
{
    return new Responsive(qobject_cast<QQuickItem *>(object));
}

void Responsive::followWindow(QQuickWindow *window)
{
    // Drops both size connections at once; otherwise a window the item has left would go on
    // triggering update().
    if (m_window) {
        disconnect(m_window, nullptr, this, nullptr);
    }
    m_window = window;
    if (window) {
        connect(window, &QWindow::widthChanged, this, &Responsive::update);
        connect(window, &QWindow::heightChanged, this, &Responsive::update);
    }
    update();
}

void Responsive::followShell()
{
    if (m_followedShell) {
        disconnect(m_followedShell, nullptr, this, nullptr);
    }
    // Null when no shell encloses the item; published() then answers nothing and contentWidth()
    // falls back to the window's width.
    m_followedShell = m_shell ? qobject_cast<ShellMetrics *>(m_shell->object()) : nullptr;
    if (m_followedShell) {
        connect(m_followedShell, &ShellMetrics::contentWidthChanged, this, &Responsive::update);
        connect(m_followedShell, &ShellMetrics::activeChanged, this, &Responsive::update);
    }
    update();
}

std::optional<double> Responsive::published() const
{
    // An inactive shell counts as none, which is why activeChanged is followed as well as the
    // width.
    if (m_followedShell && m_followedShell->isActive()) {
        return m_followedShell->contentWidth();
    }
    return std::nullopt;
}

void Responsive::update()
{
    // An item taken out of its window keeps what it had there: a page the navigation takes away is
    // unparented before it is deleted, and would otherwise lay itself out anew, for no window, on its
    // way out (building the narrow layout of a screen no one sees).
    if (!m_window && !std::isnan(m_state.width)) {
        return;
    }
    // The whole snapshot is replaced before the first signal, so a handler that reads another
    // property gets its new value too.
    const Snapshot before = m_state;
    m_state = { m_window ? double(m_window->width()) : notANumber, m_window ? double(m_window->height()) : notANumber, published() };

    // Runs one query on the old and the new snapshot; flags and counts are turned into double to
    // share the comparison. With no shell, going from 890 to 910 signals width, isMedium,
    // useExpandedSidebar, contentWidth (890 to 666) and cookbookColumns (3 to 4), but not
    // useTwoPane, as 666 is still below 820.
    const auto changed = [&](auto query) { return !same(query(before), query(m_state)); };
    const auto widthOf = [](const Snapshot &s) { return s.width; };
    if (changed(widthOf)) {
        Q_EMIT widthChanged();
    }
    if (changed([](const Snapshot &s) { return s.height; })) {
        Q_EMIT heightChanged();
    }
    if (changed([](const Snapshot &s) { return double(responsive::isCompact(s.width)); })) {
        Q_EMIT isCompactChanged();
    }
    if (changed([](const Snapshot &s) { return double(responsive::isMedium(s.width)); })) {
        Q_EMIT isMediumChanged();
    }
    if (changed([](const Snapshot &s) { return double(responsive::useNavRail(s.width)); })) {
        Q_EMIT useNavRailChanged();
    }
    if (changed([](const Snapshot &s) { return double(responsive::useExpandedSidebar(s.width)); })) {
        Q_EMIT useExpandedSidebarChanged();
    }
    if (changed([](const Snapshot &s) { return responsive::contentWidth(s.width, s.published); })) {
        Q_EMIT contentWidthChanged();
    }
    if (changed([](const Snapshot &s) { return double(responsive::useTwoPane(s.width, s.published)); })) {
        Q_EMIT useTwoPaneChanged();
    }
    if (changed([](const Snapshot &s) { return double(responsive::cookbookColumns(s.width)); })) {
        Q_EMIT cookbookColumnsChanged();
    }
    if (!same(responsive::maxContentWidth(before.width), responsive::maxContentWidth(m_state.width))) {
        Q_EMIT maxContentWidthChanged();
    }
}

double Responsive::width() const
{
    return m_state.width;
}

double Responsive::height() const
{
    return m_state.height;
}

bool Responsive::isCompact() const
{
    return responsive::isCompact(m_state.width);
}

bool Responsive::isMedium() const
{
    return responsive::isMedium(m_state.width);
}

bool Responsive::useNavRail() const
{
    return responsive::useNavRail(m_state.width);
}

bool Responsive::useExpandedSidebar() const
{
    return responsive::useExpandedSidebar(m_state.width);
}

double Responsive::contentWidth() const
{
    return responsive::contentWidth(m_state.width, m_state.published);
}

bool Responsive::useTwoPane() const
{
    return responsive::useTwoPane(m_state.width, m_state.published);
}

int Responsive::cookbookColumns() const
{
    return responsive::cookbookColumns(m_state.width);
}

QVariant Responsive::maxContentWidth() const
{
    const std::optional<double> cap = responsive::maxContentWidth(m_state.width);
    return cap ? QVariant(*cap) : QVariant();
}

double Responsive::desktopCap(double cap) const
{
    return responsive::desktopCap(m_state.width, cap);
}

QVariantMap Responsive::capPadding(double availableWidth, double maxWidth, double bottom, double minSidePadding, double top) const
{
    const QMarginsF insets = responsive::capPadding(availableWidth, maxWidth, bottom, minSidePadding, top);
    return { { u"left"_s, insets.left() }, { u"top"_s, insets.top() }, { u"right"_s, insets.right() }, { u"bottom"_s, insets.bottom() } };
}

QSizeF Responsive::dialogBodyLimit(QSizeF window, double maxWidth, double maxHeight) const
{
    return responsive::dialogBodyLimit(window, maxWidth, maxHeight);
}

double Responsive::draggedSheetSize(double startSize, double rise, double room, double minSize, double maxSize, bool centred) const
{
    return responsive::draggedSheetSize(startSize, rise, room, minSize, maxSize, centred).size;
}

// Computes the drag afresh instead of remembering it, so it agrees with draggedSheetSize() only
// when both get the same arguments.
bool Responsive::draggedSheetCloses(double startSize, double rise, double room, double minSize, double maxSize, bool centred) const
{
    return responsive::draggedSheetSize(startSize, rise, room, minSize, maxSize, centred).closes;
}

QObject *Responsive::showAdaptiveSheet(QQmlComponent *body, const QVariantMap &options)
{
    QQmlEngine *engine = m_item ? qmlEngine(m_item) : nullptr;
    if (!m_window || !engine || !body) {
        diag(u"Sheet", u"No window to show the sheet in — sheet skipped"_s);
        return nullptr;
    }

    const bool dialog = responsive::sheetForm(m_state.width) == responsive::SheetForm::Dialog;
    // The dialog stays over the shell's page area unless it is asked to cover the window; the bottom
    // sheet covers the window unless it is asked to stay.
    const QVariant root = options.value(u"useRootNavigator"_s);
    // An absent option means false for a dialog and true for a bottom sheet; an explicit value
    // decides for both forms.
    const bool coverWindow = dialog ? (root.isValid() && root.toBool()) : (!root.isValid() || root.toBool());
    // The shell's item can be the host only while the shell publishes; in the other cases the
    // sheet goes on the window's content item.
    QQuickItem *host = (!coverWindow && m_shell && published()) ? m_shell->carrier() : nullptr;
    if (!host) {
        host = m_window->contentItem();
    }

    // Options pass through as the sheet's initial properties. useRootNavigator is left out because
    // it has been used up in choosing the host, and body and parent are inserted last, so options
    // of the same names cannot replace them.
    QVariantMap properties = options;
    properties.remove(u"useRootNavigator"_s);
    properties.insert(u"body"_s, QVariant::fromValue(body));
    properties.insert(u"parent"_s, QVariant::fromValue(host));

    QQmlComponent component(
        engine, QUrl(dialog ? u"qrc:/qt/qml/Brindlewick/ui/layouts/SheetDialog.qml"_s : u"qrc:/qt/qml/Brindlewick/ui/layouts/BottomSheet.qml"_s));
    // The root context keeps the sheet independent of the caller's context; the body reaches it as
    // a property.
    QObject *sheet = component.createWithInitialProperties(properties, engine->rootContext());
    if (!sheet) {
        diag(u"Sheet", u"The sheet could not be created: "_s + component.errorString());
        return nullptr;
    }
    // The sheet lives until it has closed, whatever becomes of the caller's reference to it.
    QQmlEngine::setObjectOwnership(sheet, QQmlEngine::CppOwnership);
    // Connected by name because finished is looked up on the created object at run time, and
    // before open() so that an early finish is not missed. deleteLater() puts the deletion off
    // until the signal's other handlers have run.
    connect(sheet, SIGNAL(finished(QVariant)), sheet, SLOT(deleteLater()));
    QMetaObject::invokeMethod(sheet, "open");
    return sheet;
}

} // namespace bw

#include "moc_responsiveattached.cpp"
