/*
 * Registers CookbookSharing as a QML element, keeping the QML macros out of its own header.
 */
#pragma once

#include "app/ui/screens/cookbooks/sharing/cookbooksharing.h"

#include <QtQml/qqmlregistration.h>

namespace bw {

struct CookbookSharingForeign
{
    Q_GADGET
    QML_FOREIGN(bw::CookbookSharing)
    QML_NAMED_ELEMENT(CookbookSharing)
};

} // namespace bw
