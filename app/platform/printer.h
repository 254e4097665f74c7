#pragma once

#include <QByteArray>
#include <QPageSize>
#include <QString>

#include <QCoro/QCoroTask>

#include <memory>
#include <stdexcept>

class QPagedPaintDevice;

namespace bw {

// A document ready to print: its PDF file and its pages painted onto a printer.
class PrintableDocument
{
public:
    virtual ~PrintableDocument() = default;
    [[nodiscard]] virtual QPageSize pageSize() const = 0;
    // The bytes of the PDF file; may take a while the first time, so callers ask off the UI thread.
    [[nodiscard]] virtual QByteArray pdf() const = 0;
    // Paints every page onto the device in the document's own page size; any thread.
    virtual void paint(QPagedPaintDevice &device) const = 0;
};

// A print or a save that could not be done; its text says why.
class PrintFailure : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The desktop's printing: the user chooses a printer (or a file) and the document goes there.
class Printer
{
public:
    virtual ~Printer() = default;
    // Hands the document over under the job name ("<title>.pdf"). Completes with true once handed over,
    // false when the user cancelled; throws PrintFailure when it could not be printed.
    [[nodiscard]] virtual QCoro::Task<bool> print(QString jobName, std::shared_ptr<const PrintableDocument> document) = 0;
};

} // namespace bw
