/*
 * Builds the text-size sheet's QML body in the engine of the given item and hands it to that
 * item's responsive helper, which shows it.
 */
#include "app/ui/screens/recipe/fontsizesheets.h"

#include "app/ui/layouts/responsiveattached.h"
#include "app/utils/diagnostics.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

using namespace Qt::StringLiterals;

namespace bw {

FontSizeSheets::FontSizeSheets(QObject *parent) : QObject(parent)
{
}

QObject *FontSizeSheets::showFontSizeSheet(QQuickItem *context)
{
    QQmlEngine *engine = context ? qmlEngine(context) : nullptr;
    auto *responsive = context ? qobject_cast<Responsive *>(qmlAttachedPropertiesObject<Responsive>(context, true)) : nullptr;
    // A null context leaves both pointers null, so it ends here too.
    if (!engine || !responsive) {
        diag(u"Sheets", u"The text size sheet needs an item of a window"_s);
        return nullptr;
    }
    // Created without a parent, so this method must settle its ownership on both outcomes below.
    auto *body = new QQmlComponent(engine, QUrl(u"qrc:/qt/qml/Brindlewick/ui/screens/recipe/FontSizeSheet.qml"_s), QQmlComponent::PreferSynchronous);
    QObject *sheet = responsive->showAdaptiveSheet(body);
    // The body's component lives as long as the sheet made from it.
    if (sheet) {
        body->setParent(sheet);
    } else {
        // With no sheet to own it, the component would leak.
        delete body;
    }
    return sheet;
}

} // namespace bw

#include "moc_fontsizesheets.cpp"
