#pragma once

#include "app/ui/screens/community/communityscreens.h"
#include "app/ui/screens/community/publish/publishchoosermodel.h"

#include <QtQml/qqml.h>

// The publish chooser's C++ as QML types: each opening of the recipe picker makes its own model.
namespace bw::qmltypes {

struct PublishChooserModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::PublishChooserModel)
    QML_NAMED_ELEMENT(PublishChooserModel)
};

} // namespace bw::qmltypes
