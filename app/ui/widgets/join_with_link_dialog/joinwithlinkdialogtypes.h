#pragma once

#include "app/ui/widgets/join_with_link_dialog/joinwithlinkdialogmodel.h"
#include "app/ui/widgets/join_with_link_dialog/joinwithlinkdialogs.h"

#include <QtQml/qqml.h>

// The join-with-link dialog's C++ as QML types: the opener the window's host listens to and each
// shown dialog.
namespace bw::qmltypes {

struct JoinWithLinkDialogsForeign
{
    Q_GADGET
    QML_FOREIGN(bw::JoinWithLinkDialogs)
    QML_NAMED_ELEMENT(JoinWithLinkDialogs)
    QML_UNCREATABLE("The composition root makes the join-with-link opener; QML reads it as App.joinWithLink.")
};

struct JoinWithLinkDialogModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::JoinWithLinkDialogModel)
    QML_NAMED_ELEMENT(JoinWithLinkDialogModel)
    QML_UNCREATABLE("The opener makes a model for each dialog.")
};

} // namespace bw::qmltypes
