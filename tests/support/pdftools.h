#pragma once

#include <QByteArray>
#include <QList>
#include <QSizeF>
#include <QString>

#include <optional>

// Reads a PDF file back with the tools a reader of it would use: poppler's pdfinfo, pdffonts, pdftotext
// and pdftoppm, and qpdf's structural check. Each runs the tool on a file and answers what it printed;
// a tool that is missing or fails answers nothing, with the reason in the failure text.
namespace bw::test::pdf {

struct ToolRun
{
    bool ok = false;
    QString output;
    // What went wrong: the tool missing, its exit code and its error output.
    QString failure;
};

// Runs the tool with the arguments, up to 60 s.
[[nodiscard]] ToolRun runTool(const QString &program, const QStringList &arguments);

struct PdfInfo
{
    int pages = 0;
    // The first page's size in points.
    QSizeF pageSize;
};
[[nodiscard]] std::optional<PdfInfo> pdfInfo(const QString &path);

struct EmbeddedFont
{
    QString name;
    QString type;
    bool embedded = false;
    bool subset = false;
    bool unicode = false;
};
[[nodiscard]] std::optional<QList<EmbeddedFont>> pdfFonts(const QString &path);

// The text of the pages (all when last is 0), in reading order, or with -layout kept in place.
[[nodiscard]] std::optional<QString> pdfText(const QString &path, bool layout = false, int first = 1, int last = 0);

// Whether qpdf --check finds the file sound; the failure text holds what it found.
[[nodiscard]] ToolRun qpdfCheck(const QString &path);

// Renders the page to a PNG file at the resolution; answers the file's path.
[[nodiscard]] std::optional<QString> renderPage(const QString &path, int page, const QString &outputPrefix, int dpi = 72);

} // namespace bw::test::pdf
