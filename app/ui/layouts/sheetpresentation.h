#pragma once

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

namespace bw {

class NearestAncestor;

// How the sheet around a body is presented, published by the sheets on the item that holds the
// body: as a bottom sheet or not, and whether the bottom sheet's frame already draws the grab handle.
// Bodies read it through the attached Sheet.
class SheetPresentation : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("SheetPresentation is published as an attached value by the sheets.")
    QML_ATTACHED(bw::SheetPresentation)
    Q_PROPERTY(bool bottomSheet READ isBottomSheet WRITE setBottomSheet NOTIFY changed FINAL)
    Q_PROPERTY(bool framePaintsHandle READ framePaintsHandle WRITE setFramePaintsHandle NOTIFY changed FINAL)
    // The sheet that closes when the body asks it to: an object with closeWith(result).
    Q_PROPERTY(QObject *sheet READ sheet WRITE setSheet NOTIFY changed FINAL)
    // The most height the body may take, in logical pixels.
    Q_PROPERTY(double availableHeight READ availableHeight WRITE setAvailableHeight NOTIFY changed FINAL)

public:
    explicit SheetPresentation(QObject *parent = nullptr);

    static SheetPresentation *qmlAttachedProperties(QObject *object);

    [[nodiscard]] bool isBottomSheet() const;
    void setBottomSheet(bool bottomSheet);
    [[nodiscard]] bool framePaintsHandle() const;
    void setFramePaintsHandle(bool paints);
    [[nodiscard]] QObject *sheet() const;
    void setSheet(QObject *sheet);
    [[nodiscard]] double availableHeight() const;
    void setAvailableHeight(double height);

Q_SIGNALS:
    void changed();

private:
    double m_availableHeight = 0;
    bool m_bottomSheet = false;
    bool m_framePaintsHandle = false;
    QPointer<QObject> m_sheet;
};

// What a sheet body knows of the sheet it is shown in, from the nearest SheetPresentation above it:
// Sheet.isBottomSheet, Sheet.framePaintsHandle, Sheet.surfaceRadius, Sheet.availableHeight and
// Sheet.close(result). Outside every sheet it is not a bottom sheet, paints no handle, has no height
// to offer and nothing to close.
class Sheet : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Sheet is an attached value that sheet bodies read.")
    QML_ATTACHED(bw::Sheet)
    Q_PROPERTY(bool isBottomSheet READ isBottomSheet NOTIFY changed FINAL)
    Q_PROPERTY(bool framePaintsHandle READ framePaintsHandle NOTIFY changed FINAL)
    // The radius of the body surface's top corners: 20 in a bottom sheet (its bottom corners stay
    // square), none elsewhere, where the dialog rounds itself.
    Q_PROPERTY(double surfaceRadius READ surfaceRadius NOTIFY changed FINAL)
    // The most height the sheet gives its body.
    Q_PROPERTY(double availableHeight READ availableHeight NOTIFY changed FINAL)
    // Set by the body while a page lies over the page the sheet was shown on: the sheet stays open and
    // keeps its body, but shows nothing and takes no input until it is cleared.
    Q_PROPERTY(bool aside READ aside WRITE setAside NOTIFY asideChanged FINAL)

public:
    explicit Sheet(QQuickItem *item);

    static Sheet *qmlAttachedProperties(QObject *object);

    [[nodiscard]] bool isBottomSheet() const;
    [[nodiscard]] bool framePaintsHandle() const;
    [[nodiscard]] double surfaceRadius() const;
    [[nodiscard]] double availableHeight() const;
    [[nodiscard]] bool aside() const;
    void setAside(bool aside);

    // Closes the sheet, which then finishes with the result; nothing outside a sheet.
    Q_INVOKABLE void close(const QVariant &result = {});

Q_SIGNALS:
    void changed();
    void asideChanged();

private:
    [[nodiscard]] SheetPresentation *presentation() const;
    void follow();
    // Hands the aside flag to the sheet that shows the body, once the body has set it: the attached
    // values of the body's other items leave the sheet as it is.
    void applyAside();

    NearestAncestor *m_nearest = nullptr;
    QPointer<SheetPresentation> m_followed;
    bool m_aside = false;
    bool m_asideWritten = false;
};

} // namespace bw
