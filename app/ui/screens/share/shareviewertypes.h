/*
 * Makes the share viewer's model and its services known to QML through foreign gadgets; QML may
 * create the model but not the services object.
 */
#pragma once

#include "app/ui/screens/share/shareviewermodel.h"

#include <QtQml/qqml.h>

// The share viewer's C++ as QML types.
namespace bw::qmltypes {

struct ShareViewerModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::ShareViewerModel)
    QML_NAMED_ELEMENT(ShareViewerModel)
};

struct ShareViewerServicesForeign
{
    Q_GADGET
    QML_FOREIGN(bw::ShareViewerServices)
    QML_NAMED_ELEMENT(ShareViewerServices)
    QML_UNCREATABLE("The composition root makes the share viewer's services.")
};

} // namespace bw::qmltypes
