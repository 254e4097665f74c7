#pragma once

#include "app/ui/screens/settings/about/aboutscreenmodel.h"

#include <QtQml/qqml.h>

// The about screen's C++ as QML types: the root's services (App.about) and the model the screen makes
// over them.
namespace bw::qmltypes {

struct AboutServicesForeign
{
    Q_GADGET
    QML_FOREIGN(bw::AboutServices)
    QML_NAMED_ELEMENT(AboutServices)
    QML_UNCREATABLE("The composition root makes the about screen's services; QML reads them as App.about.")
};

struct AboutScreenModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::AboutScreenModel)
    QML_NAMED_ELEMENT(AboutScreenModel)
};

} // namespace bw::qmltypes
