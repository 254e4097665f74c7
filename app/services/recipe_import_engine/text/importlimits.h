#pragma once

#include "app/utils/diagnostics.h"

#include <QString>
#include <QStringView>

#include <exception>
#include <stop_token>

// What bounds one import's reading: how much text it reads, and the stop that ends it early.
namespace bw::recipeimport {

// The longest text an import reads, in UTF-16 units: a web page after decoding, a pasted text or a text
// file. The largest real recipe pages reach about 8 MB, mostly script and markup; 16 Mi units leaves them
// room twice over while every reader's time and memory stay bounded (the readers take about a second
// per megabyte of list items). Longer input is refused as a whole, never cut, so no half-read recipe
// looks complete. The page decoder applies the same figure to the bytes it decodes.
inline constexpr qsizetype maxImportTextLength = qsizetype(16) << 20;

// Whether a text of this length may be read; when not, writes one "Import" line that names what was
// refused (what: "page", "text"), its length and the limit.
[[nodiscard]] inline bool withinImportLimit(qsizetype length, QStringView what)
{
    if (length <= maxImportTextLength) {
        return true;
    }
    using namespace Qt::StringLiterals;
    diag(u"Import", u"the %1 is too large to read: %2 characters, over the limit of %3"_s.arg(what).arg(length).arg(maxImportTextLength));
    return false;
}

// Thrown inside a reader whose stop was requested, at its next check: between the readers of a page
// and every few lines of a text. It never leaves the import road, which reports the import as cancelled.
class ImportCancelled : public std::exception
{
public:
    [[nodiscard]] const char *what() const noexcept override
    {
        return "import cancelled";
    }
};

inline void throwIfStopped(const std::stop_token &stop)
{
    if (stop.stop_requested()) {
        throw ImportCancelled();
    }
}

} // namespace bw::recipeimport
