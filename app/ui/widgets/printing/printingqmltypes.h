#pragma once

#include "app/ui/widgets/printing/dialogprinter.h"
#include "app/ui/widgets/printing/printerdialogmodel.h"

#include <QtQml/qqml.h>

// The printer dialog's C++ as QML types: the printer the window's host listens to and each shown dialog.
namespace bw::qmltypes {

struct DialogPrinterForeign
{
    Q_GADGET
    QML_FOREIGN(bw::DialogPrinter)
    QML_NAMED_ELEMENT(DialogPrinter)
    QML_UNCREATABLE("The composition root makes the printer dialog; QML reads it as App.printerDialog.")
};

struct PrinterDialogModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::PrinterDialogModel)
    QML_NAMED_ELEMENT(PrinterDialogModel)
    QML_UNCREATABLE("The printer makes a dialog for each print.")
};

} // namespace bw::qmltypes
