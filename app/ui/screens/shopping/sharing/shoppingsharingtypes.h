/*
 * Makes the list sharing object creatable from QML under its own class name.
 */
#pragma once

#include "app/ui/screens/shopping/sharing/shoppinglistsharing.h"

#include <QtQml/qqmlregistration.h>

namespace bw {

struct ShoppingListSharingForeign
{
    Q_GADGET
    QML_FOREIGN(bw::ShoppingListSharing)
    QML_NAMED_ELEMENT(ShoppingListSharing)
};

} // namespace bw
