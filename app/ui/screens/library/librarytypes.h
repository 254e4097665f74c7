#pragma once

#include "app/ui/screens/library/libraryunreadableviewmodel.h"

#include <QtQml/qqml.h>

namespace bw::qmltypes {

// The screen's model as QML names it: App.unreadableLibrary, which the composition root makes.
struct LibraryUnreadableViewModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::LibraryUnreadableViewModel)
    QML_NAMED_ELEMENT(LibraryUnreadableViewModel)
    QML_UNCREATABLE("The composition root makes the one model; QML reads it as App.unreadableLibrary.")
};

} // namespace bw::qmltypes
