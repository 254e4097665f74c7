#pragma once

#include "app/ui/screens/community/publications/mypublicationsmodel.h"
#include "app/ui/screens/community/publications/mypublicationsstate.h"

#include <QtQml/qqml.h>

// The my-publications screen's C++ as QML types: the screen makes its own state over the shared
// services.
namespace bw::qmltypes {

struct MyPublicationsStateForeign
{
    Q_GADGET
    QML_FOREIGN(bw::MyPublicationsState)
    QML_NAMED_ELEMENT(MyPublicationsState)
};

struct MyPublicationsModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::MyPublicationsModel)
    QML_NAMED_ELEMENT(MyPublicationsModel)
    QML_UNCREATABLE("The my-publications state holds its list.")
};

} // namespace bw::qmltypes
