#pragma once

#include "app/ui/screens/settings/notifications/notificationsettingsmodel.h"

#include <QtQml/qqml.h>

// The notification settings screen's C++ as QML types: the root's services (App.notificationSettings)
// and the model the screen makes over them.
namespace bw::qmltypes {

struct NotificationSettingsServicesForeign
{
    Q_GADGET
    QML_FOREIGN(bw::NotificationSettingsServices)
    QML_NAMED_ELEMENT(NotificationSettingsServices)
    QML_UNCREATABLE("The composition root makes the notification settings' services; QML reads them as App.notificationSettings.")
};

struct NotificationSettingsModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::NotificationSettingsModel)
    QML_NAMED_ELEMENT(NotificationSettingsModel)
};

} // namespace bw::qmltypes
