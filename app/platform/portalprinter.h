#pragma once

#include "app/platform/printer.h"

namespace bw {

// Printing through the XDG desktop portal (org.freedesktop.portal.Print): the desktop shows its own
// print dialog, and the document goes to the printer chosen there as PDF bytes behind a file
// descriptor, so the program needs no printing system of its own. Where there is no portal (no session
// bus, no portal service, or one without the print interface), the fallback prints instead, and the
// log says why.
class PortalPrinter final : public Printer
{
public:
    // The fallback must outlive the printer; none fails a print on a desktop without a portal.
    explicit PortalPrinter(Printer *fallback = nullptr);
    void setFallback(Printer *fallback);

    [[nodiscard]] QCoro::Task<bool> print(QString jobName, std::shared_ptr<const PrintableDocument> document) override;

private:
    Printer *m_fallback = nullptr;
};

} // namespace bw
