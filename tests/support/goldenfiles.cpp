/*
 * Finds reference cases on disk and compares a test's output with their expected files.
 * goldenCases pairs each input with its expected path, and the two match functions either compare
 * or, in update mode, rewrite the expected file and pass. Both lean on linesOf: the text
 * comparison to decide equality, lineDiff to align lines, and the byte comparison to tell a change
 * of content from one of line ends. Failures travel back as assertion results that carry the diff,
 * except in readTestFile, which fails the running test directly.
 */
#include "goldenfiles.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <algorithm>
#include <cctype>

using namespace Qt::StringLiterals;

namespace bw::test {

namespace {

// Brings CRLF to LF and drops a single final break, so "a\r\nb\n" and "a\nb" both give [a, b].
// Further empty lines at the end count: "a\n\n" gives [a, ""]. An empty text gives one empty line,
// not an empty list.
QStringList linesOf(QString text)
{
    text.replace(u"\r\n"_s, u"\n"_s);
    if (text.endsWith(u'\n'))
        text.chop(1);
    return text.split(u'\n');
}

// Any value other than exactly "1", or no value at all, leaves the files alone and compares.
bool updating()
{
    return qEnvironmentVariable("BRINDLEWICK_UPDATE_GOLDEN") == u"1";
}

} // namespace

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// GoldenCase.
void PrintTo(const GoldenCase &golden, std::ostream *out)
{
    *out << golden.name.toStdString();
}

std::vector<GoldenCase> goldenCases(const QString &folder, const QString &inputSuffix)
{
    const QDir dir(folder);
    QStringList names = dir.entryList({ u'*' + inputSuffix }, QDir::Files, QDir::Name);
    std::vector<GoldenCase> cases;
    for (const QString &file : names) {
        // With the suffix ".txt", "soup.txt" gives the base "soup" and the expected path
        // "soup.json". Whether that file exists is not checked here; a missing one shows when the
        // outputs are compared.
        const QString base = file.chopped(inputSuffix.size());
        cases.push_back({ base, dir.filePath(file), dir.filePath(base + u".json"_s) });
    }
    return cases;
}

std::string goldenCaseName(const ::testing::TestParamInfo<GoldenCase> &info)
{
    std::string name = info.param.name.toStdString();
    // The cast matters: std::isalnum is undefined for a negative char, which the bytes of a
    // non-ASCII name can be. "tomato-soup 2" becomes "tomato_soup_2"; names that become equal this
    // way would clash, as GoogleTest needs them unique.
    std::replace_if(
        name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

QByteArray readTestFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << path.toStdString();
        return {};
    }
    return file.readAll();
}

QString lineDiff(const QString &expected, const QString &actual)
{
    const QStringList a = linesOf(expected);
    const QStringList b = linesOf(actual);
    const auto n = a.size();
    const auto m = b.size();
    // Past this size the table would be too large; show where the texts part.
    if (n * m > 4'000'000) {
        qsizetype i = 0;
        while (i < n && i < m && a[i] == b[i])
            ++i;
        return u"first difference at line %1:\n-%2\n+%3\n"_s.arg(i + 1).arg(i < n ? a[i] : QString(), i < m ? b[i] : QString());
    }
    // Longest common subsequence from the end, then a walk from the start.
    std::vector<std::vector<int>> common(n + 1, std::vector<int>(m + 1, 0));
    // common[i][j] is the length of the longest common subsequence of a from line i and b from
    // line j. The extra row and column of zeros stand for an ended text, so the last lines need no
    // special case.
    for (qsizetype i = n - 1; i >= 0; --i)
        for (qsizetype j = m - 1; j >= 0; --j)
            common[i][j] = a[i] == b[j] ? common[i + 1][j + 1] + 1 : std::max(common[i + 1][j], common[i][j + 1]);
    struct Row
    {
        QChar mark;
        QString text;
    };
    std::vector<Row> rows;
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < n || j < m) {
        // Equal lines advance both texts. Otherwise the side whose removal keeps the longer common
        // rest advances; a tie takes the expected line, so a changed line shows its "-" before its
        // "+".
        if (i < n && j < m && a[i] == b[j]) {
            rows.push_back({ u' ', a[i++] });
            ++j;
        } else if (i < n && (j == m || common[i + 1][j] >= common[i][j + 1])) {
            rows.push_back({ u'-', a[i++] });
        } else {
            rows.push_back({ u'+', b[j++] });
        }
    }
    QString out;
    const auto count = static_cast<qsizetype>(rows.size());
    qsizetype lastShown = -1;
    for (qsizetype k = 0; k < count; ++k) {
        bool near = false;
        for (qsizetype d = std::max<qsizetype>(0, k - 2); d <= std::min(count - 1, k + 2) && !near; ++d)
            near = rows[d].mark != u' ';
        if (!near)
            continue;
        // The dots stand between two shown groups only, not before the first or after the last.
        if (lastShown >= 0 && k > lastShown + 1)
            out += u"...\n"_s;
        out += rows[k].mark + rows[k].text + u'\n';
        lastShown = k;
    }
    return out;
}

::testing::AssertionResult matchesGolden(const QString &actual, const QString &expectedPath)
{
    if (updating()) {
        QFile file(expectedPath);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return ::testing::AssertionFailure() << "cannot write " << expectedPath.toStdString();
        QByteArray bytes = actual.toUtf8();
        if (!bytes.endsWith('\n'))
            bytes.append('\n');
        file.write(bytes);
        return ::testing::AssertionSuccess();
    }
    QFile file(expectedPath);
    if (!file.open(QIODevice::ReadOnly))
        return ::testing::AssertionFailure() << "no expected file " << expectedPath.toStdString()
                                             << " (BRINDLEWICK_UPDATE_GOLDEN=1 writes it); the actual output:\n"
                                             << actual.toStdString();
    const QString expected = QString::fromUtf8(file.readAll());
    if (linesOf(expected) == linesOf(actual))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << expectedPath.toStdString() << " differs (- expected, + actual):\n" << lineDiff(expected, actual).toStdString();
}

::testing::AssertionResult matchesGoldenBytes(const QByteArray &actual, const QString &expectedPath)
{
    const QString actualPath = expectedPath + u".actual"_s;
    if (updating()) {
        QFile file(expectedPath);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(actual) != actual.size())
            return ::testing::AssertionFailure() << "cannot write " << expectedPath.toStdString();
        QFile::remove(actualPath);
        return ::testing::AssertionSuccess();
    }
    QFile file(expectedPath);
    // A missing file and an empty one both leave expected empty; isOpen() tells them apart, so
    // that empty output does not pass against a missing file.
    const QByteArray expected = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    if (file.isOpen() && expected == actual) {
        // A match removes the output an earlier failure left behind, so an ".actual" file does not
        // outlive its mismatch.
        QFile::remove(actualPath);
        return ::testing::AssertionSuccess();
    }
    QFile written(actualPath);
    const bool kept = written.open(QIODevice::WriteOnly | QIODevice::Truncate) && written.write(actual) == actual.size();
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    if (!file.isOpen())
        failure << "no expected file " << expectedPath.toStdString() << " (BRINDLEWICK_UPDATE_GOLDEN=1 writes it)";
    else
        failure << expectedPath.toStdString() << " differs (- expected, + actual):\n"
                << lineDiff(QString::fromUtf8(expected), QString::fromUtf8(actual)).toStdString();
    // The line diff is empty in this case, and without the note the failure would show no reason.
    if (file.isOpen() && linesOf(QString::fromUtf8(expected)) == linesOf(QString::fromUtf8(actual)))
        failure << "(only the line ends or the final line break differ)";
    failure << "\n" << (kept ? "the actual output is in " : "the actual output could not be written to ") << actualPath.toStdString();
    return failure;
}

} // namespace bw::test
