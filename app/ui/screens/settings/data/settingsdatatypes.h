#pragma once

#include "app/ui/screens/settings/data/exportoptionssheetstate.h"
#include "app/ui/screens/settings/data/settingsdataactions.h"
#include "app/ui/screens/settings/data/settingsdataservices.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The settings data section's classes as QML names them.
namespace bw::qmltypes {

struct SettingsDataServicesForeign
{
    Q_GADGET
    QML_FOREIGN(bw::SettingsDataServices)
    QML_NAMED_ELEMENT(SettingsDataServices)
    QML_UNCREATABLE("The composition root makes the one set; QML reads it as App.settingsData.")
};

// Each settings screen makes its own actions over App.settingsData.
struct SettingsDataActionsForeign
{
    Q_GADGET
    QML_FOREIGN(bw::SettingsDataActions)
    QML_NAMED_ELEMENT(SettingsDataActions)
};

// Each export sheet makes its own choices.
struct ExportOptionsSheetStateForeign
{
    Q_GADGET
    QML_FOREIGN(bw::ExportOptionsSheetState)
    QML_NAMED_ELEMENT(ExportOptionsSheetState)
};

} // namespace bw::qmltypes
