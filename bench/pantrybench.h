#pragma once

// What the pantry's benchmarks share besides the folder of real exports (bench/benchimports.h): the
// shipped ingredient lines and the pantry a user would keep.

#include "app/services/pantry/ingredientkey.h"
#include "bench/benchimports.h"

#include <QFile>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace bw::bench {

inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

// The lines of a text file that hold more than blanks, trimmed.
inline QStringList linesOfFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "Cannot read %s\n", qPrintable(path));
        return {};
    }
    QStringList lines;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
        if (!line.trimmed().isEmpty()) {
            lines.append(line.trimmed());
        }
    }
    return lines;
}

// The first foods of the lines, as a user would name them in the pantry (200 of them by default).
inline QStringList defaultPantry(const QStringList &lines, qsizetype size = 200)
{
    QStringList names;
    QSet<QString> seen;
    for (const QString &line : lines) {
        const pantry::IngredientKey key = pantry::ingredientKeyFor(line);
        if (key.alternatives.isEmpty() || seen.contains(key.displayName)) {
            continue;
        }
        seen.insert(key.displayName);
        names.append(key.displayName);
        if (names.size() == size) {
            break;
        }
    }
    return names;
}

} // namespace bw::bench
