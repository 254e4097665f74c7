#pragma once

#include "app/platform/printer.h"

#include <QList>
#include <QString>

class QPrinter;

namespace bw::printing {

// A printer of this computer as the printer dialog lists it.
struct PrinterEntry
{
    // The printing system's name of the printer, which a print goes to.
    QString name;
    // What the printing system says of it (its description, else its make and model); may be empty.
    QString description;
    bool isDefault = false;

    friend bool operator==(const PrinterEntry &, const PrinterEntry &) = default;
};

// The printers of this computer and the painting of a document onto one of them; a seam, so that tests
// list printers of their own where the machine has none.
class Printers
{
public:
    virtual ~Printers() = default;
    [[nodiscard]] virtual QList<PrinterEntry> available() const = 0;
    // Paints every page of the document onto the printer under the job name, in the document's own page
    // size whatever paper the printer holds. Runs off the UI thread; throws PrintFailure.
    virtual void printOn(const QString &printerName, const QString &jobName, const PrintableDocument &document) const = 0;
};

// The printers of the printing system (CUPS) through Qt Print Support; none where it has none.
class SystemPrinters final : public Printers
{
public:
    [[nodiscard]] QList<PrinterEntry> available() const override;
    void printOn(const QString &printerName, const QString &jobName, const PrintableDocument &document) const override;
};

// Paints the document onto the printer under the job name: the printer takes the document's page size
// and no margins of its own, whatever paper it was set to. Any thread; throws PrintFailure.
void paintOnPrinter(QPrinter &printer, const QString &jobName, const PrintableDocument &document);

} // namespace bw::printing
