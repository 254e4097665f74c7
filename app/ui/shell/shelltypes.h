/*
 * Registers the shell's list models with QML through foreign gadgets, which keeps the registration
 * macros out of the model classes. QML can name the types but not create them; it gets the
 * instances from the view models that the messages mention.
 */
#pragma once

#include "app/ui/shell/cookbookmenumodel.h"
#include "app/ui/shell/mobiletabsmodel.h"
#include "app/ui/shell/sidebarrowsmodel.h"

#include <QtQml/qqml.h>

// The shell's list models as QML types; the shell's view models make them.
namespace bw::qmltypes {

struct MobileTabsModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::MobileTabsModel)
    QML_NAMED_ELEMENT(MobileTabsModel)
    QML_UNCREATABLE("AppShellModel.tabs gives the tabs.")
};

struct SidebarRowsModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::SidebarRowsModel)
    QML_NAMED_ELEMENT(SidebarRowsModel)
    QML_UNCREATABLE("DesktopSidebarModel gives the sidebar's rows.")
};

struct CookbookMenuModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::CookbookMenuModel)
    QML_NAMED_ELEMENT(CookbookMenuModel)
    QML_UNCREATABLE("DesktopSidebarModel.cookbooks gives the switcher's cookbooks.")
};

} // namespace bw::qmltypes
