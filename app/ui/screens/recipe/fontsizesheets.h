#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;
class QQuickItem;

namespace bw {

// Opens the recipe text-size sheet from anywhere: FontSizeSheets.showFontSizeSheet(item).
class FontSizeSheets final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit FontSizeSheets(QObject *parent = nullptr);

    // Shows the sheet for the item's window as the adaptive sheets show: a bottom sheet on narrow
    // windows, a dialog of at most 480 × 600 from the expanded-sidebar width on. Returns the sheet;
    // null, with a diagnostic line, when the item is not shown in a window of an engine.
    Q_INVOKABLE QObject *showFontSizeSheet(QQuickItem *context);
};

} // namespace bw
