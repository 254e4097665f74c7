#pragma once

#include "app/platform/urllauncher.h"
#include "app/ui/screens/help/helpsupportmodel.h"

#include <QtQml/qqml.h>

// The help screen's C++ as QML types: its model, and the desktop's opener, which the composition
// root makes (App.urlLauncher) and Qt Quick Tests replace with a fake of their own.
namespace bw::qmltypes {

struct UrlLauncherForeign
{
    Q_GADGET
    QML_FOREIGN(bw::UrlLauncher)
    QML_NAMED_ELEMENT(UrlLauncher)
    QML_UNCREATABLE("The composition root makes the desktop's opener; QML reads it as App.urlLauncher.")
};

struct HelpSupportModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::HelpSupportModel)
    QML_NAMED_ELEMENT(HelpSupportModel)
};

} // namespace bw::qmltypes
