#pragma once

#include "app/platform/windowmanager.h"

#include <QtQml/qqml.h>

// The platform's window managers as QML types: the title bar acts on a WindowManager, the application
// gives it a NativeWindowManager over its window, and Qt Quick Tests give it a fake of their own.
namespace bw::qmltypes {

struct WindowManagerForeign
{
    Q_GADGET
    QML_FOREIGN(bw::WindowManager)
    QML_NAMED_ELEMENT(WindowManager)
    QML_UNCREATABLE("A WindowManager is a NativeWindowManager, or a test's own.")
};

struct NativeWindowManagerForeign
{
    Q_GADGET
    QML_FOREIGN(bw::NativeWindowManager)
    QML_NAMED_ELEMENT(NativeWindowManager)
};

} // namespace bw::qmltypes
