#pragma once

#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QQmlComponent;
class QQuickItem;
class QQuickWindow;

namespace bw {

class NearestAncestor;
class ShellMetrics;

// The layout breakpoints as every item sees them: Responsive.isCompact, Responsive.useTwoPane and
// the rest follow the width of the item's window and the content width that the nearest enclosing
// shell publishes (ShellMetrics), and change only when their own value does. Also presents sheets
// adaptively for the item (showAdaptiveSheet). An item that has not been in a window has a width
// that is not a number, so every lower-bound test fails for it; one taken out of its window keeps
// the values it had there until it is in a window again.
class Responsive : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Responsive is an attached value of every item.")
    QML_ATTACHED(bw::Responsive)
    // The window's logical width and height.
    Q_PROPERTY(double width READ width NOTIFY widthChanged FINAL)
    Q_PROPERTY(double height READ height NOTIFY heightChanged FINAL)
    // Below 600: bottom tabs.
    Q_PROPERTY(bool isCompact READ isCompact NOTIFY isCompactChanged FINAL)
    // From 600 and below 900.
    Q_PROPERTY(bool isMedium READ isMedium NOTIFY isMediumChanged FINAL)
    // From 600: the navigation rail instead of bottom tabs.
    Q_PROPERTY(bool useNavRail READ useNavRail NOTIFY useNavRailChanged FINAL)
    // From 900: the desktop sidebar, and sheets become dialogs.
    Q_PROPERTY(bool useExpandedSidebar READ useExpandedSidebar NOTIFY useExpandedSidebarChanged FINAL)
    // The published content width inside the desktop shell; else the window width less the expanded
    // sidebar's 244 when that applies; else the window width.
    Q_PROPERTY(double contentWidth READ contentWidth NOTIFY contentWidthChanged FINAL)
    // Whether a list and its detail fit side by side: the expanded sidebar and a content width of at
    // least 820.
    Q_PROPERTY(bool useTwoPane READ useTwoPane NOTIFY useTwoPaneChanged FINAL)
    Q_PROPERTY(int cookbookColumns READ cookbookColumns NOTIFY cookbookColumnsChanged FINAL)
    // The cap of readable content: 1200 from 600 on; undefined (no cap) on a compact window.
    Q_PROPERTY(QVariant maxContentWidth READ maxContentWidth NOTIFY maxContentWidthChanged FINAL)

public:
    explicit Responsive(QQuickItem *item);

    static Responsive *qmlAttachedProperties(QObject *object);

    [[nodiscard]] double width() const;
    [[nodiscard]] double height() const;
    [[nodiscard]] bool isCompact() const;
    [[nodiscard]] bool isMedium() const;
    [[nodiscard]] bool useNavRail() const;
    [[nodiscard]] bool useExpandedSidebar() const;
    [[nodiscard]] double contentWidth() const;
    [[nodiscard]] bool useTwoPane() const;
    [[nodiscard]] int cookbookColumns() const;
    [[nodiscard]] QVariant maxContentWidth() const;

    // The cap beside the expanded sidebar, Infinity otherwise.
    Q_INVOKABLE [[nodiscard]] double desktopCap(double cap) const;
    // The insets of a scrolling list whose content is centred and capped at maxWidth within
    // availableWidth, at least minSidePadding at the sides: { left, top, right, bottom }.
    Q_INVOKABLE [[nodiscard]] QVariantMap capPadding(
        double availableWidth, double maxWidth, double bottom = 0, double minSidePadding = 0, double top = 0) const;
    // The largest body a sheet's dialog holds in a window of that size, with the given maxima.
    Q_INVOKABLE [[nodiscard]] QSizeF dialogBodyLimit(QSizeF window, double maxWidth, double maxHeight) const;
    // A dragged sheet's size as a share of room, and whether the drag closes it (see
    // responsive::draggedSheetSize).
    Q_INVOKABLE [[nodiscard]] double draggedSheetSize(double startSize, double rise, double room, double minSize, double maxSize, bool centred = false) const;
    Q_INVOKABLE [[nodiscard]] bool draggedSheetCloses(double startSize, double rise, double room, double minSize, double maxSize, bool centred = false) const;

    // Shows the body modally: from the expanded-sidebar width on as a centred dialog (at most
    // desktopMaxWidth 480 wide and min(desktopMaxHeight 600, 0.88 × window height) high), below it as
    // a bottom sheet. Options: backgroundColor, constraints ({ minWidth, maxWidth, minHeight,
    // maxHeight }), shape (the top corners' radius), isScrollControlled (true), desktopMaxWidth,
    // desktopMaxHeight and useRootNavigator (absent: the dialog stays over the shell's page area, the
    // bottom sheet covers the window). Returns the sheet, whose finished(result) comes once when it
    // closes: with the value the body closes it with (Sheet.close), undefined when dismissed. Null,
    // with a diagnostic line, when the item is not in a window.
    Q_INVOKABLE QObject *showAdaptiveSheet(QQmlComponent *body, const QVariantMap &options = {});

Q_SIGNALS:
    void widthChanged();
    void heightChanged();
    void isCompactChanged();
    void isMediumChanged();
    void useNavRailChanged();
    void useExpandedSidebarChanged();
    void contentWidthChanged();
    void useTwoPaneChanged();
    void cookbookColumnsChanged();
    void maxContentWidthChanged();

private:
    struct Snapshot
    {
        double width;
        double height;
        std::optional<double> published;
    };

    void followWindow(QQuickWindow *window);
    void followShell();
    void update();
    [[nodiscard]] std::optional<double> published() const;

    QPointer<QQuickItem> m_item;
    QPointer<QQuickWindow> m_window;
    NearestAncestor *m_shell = nullptr;
    QPointer<ShellMetrics> m_followedShell;
    Snapshot m_state;
};

} // namespace bw
