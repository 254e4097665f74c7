/*
 * Connects a sheet body with the sheet around it. The sheet publishes its form, height and closing
 * object in a SheetPresentation on an item around the body; each Sheet finds the nearest one
 * through NearestAncestor, follows its changes and forwards its values. Two things travel the
 * other way, from body to sheet: the aside flag, set as a property, and close(), invoked by name.
 */
#include "app/ui/layouts/sheetpresentation.h"

#include "app/ui/layouts/nearestancestor.h"
#include "app/utils/diagnostics.h"

#include <QQuickItem>
#include <QtQml/qqml.h>

using namespace Qt::StringLiterals;

namespace bw {

SheetPresentation::SheetPresentation(QObject *parent) : QObject(parent)
{
}

SheetPresentation *SheetPresentation::qmlAttachedProperties(QObject *object)
{
    return new SheetPresentation(object);
}

bool SheetPresentation::isBottomSheet() const
{
    return m_bottomSheet;
}

void SheetPresentation::setBottomSheet(bool bottomSheet)
{
    if (bottomSheet == m_bottomSheet) {
        return;
    }
    m_bottomSheet = bottomSheet;
    Q_EMIT changed();
}

bool SheetPresentation::framePaintsHandle() const
{
    return m_framePaintsHandle;
}

void SheetPresentation::setFramePaintsHandle(bool paints)
{
    if (paints == m_framePaintsHandle) {
        return;
    }
    m_framePaintsHandle = paints;
    Q_EMIT changed();
}

QObject *SheetPresentation::sheet() const
{
    return m_sheet;
}

void SheetPresentation::setSheet(QObject *sheet)
{
    if (sheet == m_sheet) {
        return;
    }
    m_sheet = sheet;
    // Besides refreshing readers, this makes a following Sheet hand its aside flag to the new
    // sheet object.
    Q_EMIT changed();
}

double SheetPresentation::availableHeight() const
{
    return m_availableHeight;
}

void SheetPresentation::setAvailableHeight(double height)
{
    if (height == m_availableHeight) {
        return;
    }
    m_availableHeight = height;
    Q_EMIT changed();
}

namespace {

// Only looks up an existing presentation; creating one would make the body's own item hide the
// real one above it.
QObject *presentationOf(QQuickItem *item)
{
    return qmlAttachedPropertiesObject<SheetPresentation>(item, false);
}

} // namespace

Sheet::Sheet(QQuickItem *item) : QObject(item)
{
    if (item) {
        m_nearest = new NearestAncestor(item, &presentationOf, this);
        connect(m_nearest, &NearestAncestor::objectChanged, this, &Sheet::follow);
        follow();
    }
}

Sheet *Sheet::qmlAttachedProperties(QObject *object)
{
    return new Sheet(qobject_cast<QQuickItem *>(object));
}

SheetPresentation *Sheet::presentation() const
{
    return m_followed;
}

void Sheet::follow()
{
    if (m_followed) {
        // Without this, a presentation left behind would still trigger applyAside() and changed.
        disconnect(m_followed, nullptr, this, nullptr);
    }
    m_followed = m_nearest ? qobject_cast<SheetPresentation *>(m_nearest->object()) : nullptr;
    if (m_followed) {
        connect(m_followed, &SheetPresentation::changed, this, &Sheet::changed);
        connect(m_followed, &SheetPresentation::changed, this, &Sheet::applyAside);
    }
    applyAside();
    Q_EMIT changed();
}

bool Sheet::aside() const
{
    return m_aside;
}

void Sheet::setAside(bool aside)
{
    // The first write counts even when it is false, the value already held: it marks this Sheet as
    // one that controls the flag and passes false on to the sheet.
    const bool first = !m_asideWritten;
    m_asideWritten = true;
    if (aside == m_aside && !first) {
        return;
    }
    m_aside = aside;
    applyAside();
    Q_EMIT asideChanged();
}

void Sheet::applyAside()
{
    if (!m_asideWritten) {
        return;
    }
    // With no sheet published yet the flag just stays in m_aside; follow() and the presentation's
    // changed signal call this again later.
    if (QObject *sheet = m_followed ? m_followed->sheet() : nullptr) {
        sheet->setProperty("aside", m_aside);
    }
}

bool Sheet::isBottomSheet() const
{
    // Every bottom sheet of the application is presented by this module, which always publishes.
    return m_followed && m_followed->isBottomSheet();
}

bool Sheet::framePaintsHandle() const
{
    return m_followed && m_followed->framePaintsHandle();
}

double Sheet::surfaceRadius() const
{
    return isBottomSheet() ? 20 : 0;
}

double Sheet::availableHeight() const
{
    return m_followed ? m_followed->availableHeight() : 0;
}

void Sheet::close(const QVariant &result)
{
    QObject *sheet = m_followed ? m_followed->sheet() : nullptr;
    if (!sheet) {
        diag(u"Sheet", u"close() outside a sheet does nothing"_s);
        return;
    }
    QMetaObject::invokeMethod(sheet, "closeWith", Q_ARG(QVariant, result));
}

} // namespace bw

#include "moc_sheetpresentation.cpp"
