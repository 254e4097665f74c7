/*
 * Registers the trash model and its services with QML through foreign types, so the classes
 * themselves carry no QML macros; QML can create the model but not the services.
 */
#pragma once

#include "app/ui/screens/settings/trash/trashscreenmodel.h"

#include <QtQml/qqml.h>

// The trash screen's C++ as QML types.
namespace bw::qmltypes {

struct TrashScreenModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::TrashScreenModel)
    QML_NAMED_ELEMENT(TrashScreenModel)
};

struct TrashScreenServicesForeign
{
    Q_GADGET
    QML_FOREIGN(bw::TrashScreenServices)
    QML_NAMED_ELEMENT(TrashScreenServices)
    QML_UNCREATABLE("The composition root makes the trash screen's services.")
};

} // namespace bw::qmltypes
