#pragma once

#include "app/ui/screens/settings/allergies/allergysettingsmodel.h"
#include "app/ui/screens/settings/allergies/allergysettingsservices.h"
#include "app/ui/screens/settings/allergies/disabledwarningsmodel.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The allergy settings screen's classes as QML names them.
namespace bw::qmltypes {

struct AllergySettingsServicesForeign
{
    Q_GADGET
    QML_FOREIGN(bw::AllergySettingsServices)
    QML_NAMED_ELEMENT(AllergySettingsServices)
    QML_UNCREATABLE("The composition root makes the one set; QML reads it as App.allergySettings.")
};

// Each screen makes its own choice and its own list.
struct AllergySettingsModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::AllergySettingsModel)
    QML_NAMED_ELEMENT(AllergySettingsModel)
};

struct DisabledWarningsModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::DisabledWarningsModel)
    QML_NAMED_ELEMENT(DisabledWarningsModel)
};

} // namespace bw::qmltypes
