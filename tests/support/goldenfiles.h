#pragma once

#include <QString>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace bw::test {

// One reference case of a reader: an input file and, beside it, the expected output under the same
// base name with the extension ".json".
struct GoldenCase
{
    QString name; // the base name, which names the test
    QString inputPath;
    QString expectedPath;
};

// Test names show the case's base name rather than the bytes of the record.
void PrintTo(const GoldenCase &golden, std::ostream *out);

// Every file in folder whose name ends in inputSuffix (such as ".txt"), sorted by name.
[[nodiscard]] std::vector<GoldenCase> goldenCases(const QString &folder, const QString &inputSuffix);

// For INSTANTIATE_TEST_SUITE_P: the case's base name, with anything but letters and digits as "_".
[[nodiscard]] std::string goldenCaseName(const ::testing::TestParamInfo<GoldenCase> &info);

// The whole file as bytes; a file that cannot be read fails the calling test.
[[nodiscard]] QByteArray readTestFile(const QString &path);

// Whether actual equals the expected file's text (line ends and a final line break aside). A
// difference reports a line diff. With BRINDLEWICK_UPDATE_GOLDEN=1 in the environment the expected file
// is written from actual instead, and the comparison passes: read every rewritten file before keeping it.
[[nodiscard]] ::testing::AssertionResult matchesGolden(const QString &actual, const QString &expectedPath);

// Whether actual is byte for byte the expected file, line ends and the final line break included, for
// outputs whose exact bytes matter (files the program writes). A difference reports a line diff (and
// says when only the bytes differ) and writes actual beside the expected file as "<file>.actual", for
// comparing or copying over after review. BRINDLEWICK_UPDATE_GOLDEN=1 writes the expected file instead.
[[nodiscard]] ::testing::AssertionResult matchesGoldenBytes(const QByteArray &actual, const QString &expectedPath);

// The lines of expected and actual that differ, "-" for expected and "+" for actual, with two lines
// of context around each change.
[[nodiscard]] QString lineDiff(const QString &expected, const QString &actual);

} // namespace bw::test
