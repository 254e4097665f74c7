#pragma once

#include "app/ui/screens/settings/taxonomy/managetagsmodel.h"
#include "app/ui/screens/settings/taxonomy/taxonomymanagemodel.h"
#include "app/ui/screens/settings/taxonomy/taxonomyservices.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The category, course and tag screens' classes as QML names them; each screen makes its own model over
// App.taxonomy.
namespace bw::qmltypes {

struct TaxonomyServicesForeign
{
    Q_GADGET
    QML_FOREIGN(bw::TaxonomyServices)
    QML_NAMED_ELEMENT(TaxonomyServices)
    QML_UNCREATABLE("The composition root makes the one set; QML reads it as App.taxonomy.")
};

struct TaxonomyManageModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::TaxonomyManageModel)
    QML_NAMED_ELEMENT(TaxonomyManageModel)
};

struct ManageTagsModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::ManageTagsModel)
    QML_NAMED_ELEMENT(ManageTagsModel)
};

} // namespace bw::qmltypes
