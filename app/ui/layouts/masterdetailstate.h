#pragma once

#include "app/ui/layouts/masterdetailwidth.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace bw {

// The list pane's width of one master-detail layout: the width the user chose (by dragging the
// splitter or resetting it), remembered under the layout's id, and the width shown for the space
// available. The remembered width is read once, when the layout is made; the width chosen is written
// when a drag ends and on a reset, never during a drag.
class MasterDetailLayoutState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // Where the widths are remembered: App.masterDetailWidths.
    Q_PROPERTY(bw::MasterDetailWidths *widths READ widths WRITE setWidths NOTIFY widthsChanged FINAL)
    // Names the remembered width; read when the layout is made.
    Q_PROPERTY(QString layoutId READ layoutId WRITE setLayoutId NOTIFY layoutIdChanged FINAL)
    // The layout's width, in logical pixels.
    Q_PROPERTY(double availableWidth READ availableWidth WRITE setAvailableWidth NOTIFY availableWidthChanged FINAL)
    // The list pane's width on screen.
    Q_PROPERTY(double shownWidth READ shownWidth NOTIFY shownWidthChanged FINAL)

public:
    explicit MasterDetailLayoutState(QObject *parent = nullptr);

    [[nodiscard]] MasterDetailWidths *widths() const;
    void setWidths(MasterDetailWidths *widths);
    [[nodiscard]] QString layoutId() const;
    void setLayoutId(const QString &layoutId);
    [[nodiscard]] double availableWidth() const;
    void setAvailableWidth(double width);
    [[nodiscard]] double shownWidth() const;

    // One step of a splitter drag, dx logical pixels to the right.
    Q_INVOKABLE void drag(double dx);
    // The drag has ended: the width chosen is remembered.
    Q_INVOKABLE void endDrag();
    // Back to the default width, remembered at once.
    Q_INVOKABLE void reset();

    void classBegin() override;
    void componentComplete() override;

Q_SIGNALS:
    void widthsChanged();
    void layoutIdChanged();
    void availableWidthChanged();
    void shownWidthChanged();

private:
    void restore();
    void persist();
    void setChosen(std::optional<double> width);

    QPointer<MasterDetailWidths> m_widths;
    QString m_layoutId;
    double m_availableWidth = 0;
    std::optional<double> m_chosen;
    double m_shown = 0;
    bool m_complete = false;
    bool m_restored = false;
};

} // namespace bw
