#pragma once

#include "app/platform/platformbrightness.h"
#include "app/ui/screens/settings/theme/customthemeeditormodel.h"
#include "app/ui/screens/settings/theme/themepreviewcolors.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The custom theme editor's classes as QML names them.
namespace bw::qmltypes {

// Each editor makes its own working copy.
struct CustomThemeEditorModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::CustomThemeEditorModel)
    QML_NAMED_ELEMENT(CustomThemeEditorModel)
};

// What a preview card draws, read by name.
struct ThemePreviewColorsForeign
{
    Q_GADGET
    QML_FOREIGN(bw::ThemePreviewColors)
    QML_VALUE_TYPE(themePreviewColors)
};

// The desktop's light or dark preference the editor's tabs follow.
struct PlatformBrightnessForeign
{
    Q_GADGET
    QML_FOREIGN(bw::PlatformBrightness)
    QML_NAMED_ELEMENT(PlatformBrightness)
    QML_UNCREATABLE("The composition root reads the desktop's preference; QML reads it as App.platformBrightness.")
};

} // namespace bw::qmltypes
