/*
 * Runs command-line PDF tools as child processes and turns their printed output into values. Each
 * query builds an argument list and hands it to runTool, which blocks until the tool ends or a
 * time limit passes. Except for qpdfCheck, which hands back the whole ToolRun, the queries reduce
 * a failed run to nullopt, so its failure text is dropped there.
 */
#include "tests/support/pdftools.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace bw::test::pdf {

ToolRun runTool(const QString &program, const QStringList &arguments)
{
    ToolRun run;
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted(10'000)) {
        run.failure = program + u" could not be started: "_s + process.errorString();
        return run;
    }
    if (!process.waitForFinished(60'000)) {
        // Killing only requests the end; the second wait lets the child be gone before the
        // QProcess is destroyed.
        process.kill();
        process.waitForFinished();
        run.failure = program + u" did not finish within 60 s"_s;
        return run;
    }
    run.output = QString::fromUtf8(process.readAllStandardOutput());
    const QString errors = QString::fromUtf8(process.readAllStandardError());
    // The exit code means something only after a normal exit, so a crashed tool is ruled out
    // first.
    run.ok = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    if (!run.ok) {
        run.failure = program + u" exited with "_s + QString::number(process.exitCode()) + u": "_s + errors + run.output;
    }
    return run;
}

std::optional<PdfInfo> pdfInfo(const QString &path)
{
    const ToolRun run = runTool(u"pdfinfo"_s, { path });
    if (!run.ok) {
        return std::nullopt;
    }
    PdfInfo info;
    // MultilineOption lets ^ match at each line start, not just at the start of the output.
    // Without a match, pages stays 0.
    static const QRegularExpression pages(u"^Pages:\\s+(\\d+)"_s, QRegularExpression::MultilineOption);
    // "Page size: 612 x 792 pts" gives QSizeF(612, 792); without a match the size stays invalid.
    static const QRegularExpression size(u"^Page size:\\s+([\\d.]+) x ([\\d.]+) pts"_s, QRegularExpression::MultilineOption);
    if (const QRegularExpressionMatch match = pages.match(run.output); match.hasMatch()) {
        info.pages = match.captured(1).toInt();
    }
    if (const QRegularExpressionMatch match = size.match(run.output); match.hasMatch()) {
        info.pageSize = QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble());
    }
    return info;
}

std::optional<QList<EmbeddedFont>> pdfFonts(const QString &path)
{
    const ToolRun run = runTool(u"pdffonts"_s, { path });
    if (!run.ok) {
        return std::nullopt;
    }
    // The columns after the name and type are fixed words; the name has no blanks, the type may have
    // some ("CID TrueType"), so the row is read from its end: emb sub uni object-number generation.
    QList<EmbeddedFont> fonts;
    const QStringList lines = run.output.split(u'\n', Qt::SkipEmptyParts);
    // The first two lines are the column heads and the dashes below them.
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QStringList words = lines.at(i).split(u' ', Qt::SkipEmptyParts);
        // A name, an encoding and the five fixed columns make at least seven words.
        if (words.size() < 7) {
            continue;
        }
        EmbeddedFont font;
        font.name = words.first();
        const qsizetype n = words.size();
        font.embedded = words.at(n - 5) == u"yes"_s;
        font.subset = words.at(n - 4) == u"yes"_s;
        // With "Lato CID TrueType Identity-H yes yes no 12 0", n is 9: words 4, 5 and 6 are the
        // flags, and mid(1, 2) gives "CID TrueType".
        font.unicode = words.at(n - 3) == u"yes"_s;
        // The type sits between the name and the encoding, which is the sixth word from the end.
        font.type = words.mid(1, n - 7).join(u' ');
        fonts.append(font);
    }
    return fonts;
}

std::optional<QString> pdfText(const QString &path, bool layout, int first, int last)
{
    QStringList arguments;
    if (layout) {
        arguments << u"-layout"_s;
    }
    arguments << u"-enc"_s << u"UTF-8"_s << u"-f"_s << QString::number(first);
    if (last > 0) {
        arguments << u"-l"_s << QString::number(last);
    }
    // The "-" sends the text to standard output, where runTool collects it.
    arguments << path << u"-"_s;
    const ToolRun run = runTool(u"pdftotext"_s, arguments);
    if (!run.ok) {
        return std::nullopt;
    }
    return run.output;
}

ToolRun qpdfCheck(const QString &path)
{
    ToolRun run = runTool(u"qpdf"_s, { u"--check"_s, path });
    // qpdf answers 3 for warnings: a file it had to mend is not sound either.
    return run;
}

std::optional<QString> renderPage(const QString &path, int page, const QString &outputPrefix, int dpi)
{
    // With -singlefile the tool adds no page number to the prefix, so the file's name is known
    // beforehand.
    const ToolRun run = runTool(u"pdftoppm"_s,
        { u"-png"_s, u"-singlefile"_s, u"-r"_s, QString::number(dpi), u"-f"_s, QString::number(page), u"-l"_s, QString::number(page), path, outputPrefix });
    if (!run.ok) {
        return std::nullopt;
    }
    const QString file = outputPrefix + u".png"_s;
    return QFileInfo::exists(file) ? std::optional<QString>(file) : std::nullopt;
}

} // namespace bw::test::pdf
